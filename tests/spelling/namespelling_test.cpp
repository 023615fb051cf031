#include "spelling/namespelling.h"

#include "gtestrows.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <algorithm>
#include <limits>
#include <sys/stat.h>

namespace {

// A few lines in the dictionary's own format and encoding: 河野 has two readings, the likelier
// (lower cost) last in the file; 大野 is both a surname and a given name.
QByteArray fixtureBytes()
{
    const QString lines = QStringLiteral(
        "河野,1290,1290,7000,名詞,固有名詞,人名,姓,*,*,河野,カワノ,カワノ\n"
        "河野,1290,1290,3000,名詞,固有名詞,人名,姓,*,*,河野,コウノ,コーノ\n"
        "太郎,1291,1291,2500,名詞,固有名詞,人名,名,*,*,太郎,タロウ,タロー\n"
        "山田,1290,1290,2000,名詞,固有名詞,人名,姓,*,*,山田,ヤマダ,ヤマダ\n"
        "大野,1290,1290,4000,名詞,固有名詞,人名,姓,*,*,大野,オオノ,オーノ\n"
        "大野,1291,1291,9000,名詞,固有名詞,人名,名,*,*,大野,ヒロノ,ヒロノ\n"
        "a broken line\n"
        "山本,1290,1290,not a cost,名詞,固有名詞,人名,姓,*,*,山本,ヤマモト,ヤマモト\n");
    QStringEncoder encoder("EUC-JP");
    return encoder(lines);
}

const NameDictionary &fixture()
{
    static const NameDictionary dictionary = NameDictionary::FromBytes(fixtureBytes());
    return dictionary;
}

TEST(NameDictionary, ReadsTheLinesLikeliestFirst)
{
    // The broken lines are passed over.
    EXPECT_EQ(fixture().size(), 6);
    const auto readings = fixture().readings(u"河野");
    ASSERT_EQ(readings.size(), 2);
    EXPECT_EQ(readings[0].kana, QStringLiteral("コウノ"));
    EXPECT_EQ(readings[1].kana, QStringLiteral("カワノ"));
    EXPECT_EQ(fixture().readings(u"大野", NameDictionary::Part::GivenName).size(), 1);
    EXPECT_TRUE(fixture().readings(u"鬼瓦").isEmpty());
}

TEST(NameDictionary, AMissingFileSaysHowToInstallIt)
{
    QTemporaryDir dir;
    QString message;
    EXPECT_EQ(NameDictionary::Load(dir.filePath(QStringLiteral("none.csv")), message), nullptr);
    EXPECT_TRUE(message.contains(QStringLiteral("apt install mecab-ipadic")))
        << message.toStdString();

    const QString empty = dir.filePath(QStringLiteral("empty.csv"));
    QFile file(empty);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    message.clear();
    EXPECT_EQ(NameDictionary::Load(empty, message), nullptr);
    EXPECT_TRUE(message.contains(empty)) << message.toStdString();
}

// A FIFO is never opened for reading (it would wait for a writer for ever), and a dictionary
// converted to UTF-8 is named as such instead of holding no names.
TEST(NameDictionary, RefusesAFifoAndNamesAUtf8File)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo.csv"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QString message;
    EXPECT_EQ(NameDictionary::Load(fifo, message), nullptr);
    EXPECT_TRUE(message.contains(QStringLiteral("not a regular file"))) << message.toStdString();

    const QString utf8 = dir.filePath(QStringLiteral("utf8.csv"));
    QFile file(utf8);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("山田,1290,1290,2000,名詞,固有名詞,人名,姓,*,*,山田,ヤマダ,ヤマダ\n")
                   .toUtf8());
    file.close();
    message.clear();
    EXPECT_EQ(NameDictionary::Load(utf8, message), nullptr);
    EXPECT_TRUE(message.contains(QStringLiteral("UTF-8"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("EUC-JP"))) << message.toStdString();
}

struct NameCase {
    const char *name;
    const char *text;
    SpellingStyle style;
    const char *spelled; // what counts
    const char *unread; // the kanji that could not be read
};

class SpellNameTest : public testing::TestWithParam<NameCase> { };

TEST_P(SpellNameTest, ReadsKanjiThenSpells)
{
    const NameCase &row = GetParam();
    const NameSpelling spelling = SpellName(QString::fromUtf8(row.text), row.style, &fixture());
    EXPECT_EQ(spelling.text, QString::fromUtf8(row.spelled));
    EXPECT_EQ(spelling.unread, QString::fromUtf8(row.unread));
}

const NameCase nameCases[] = {
    { "likeliest reading of each part", "河野 太郎", SpellingStyle::Passport, "KONO TARO", "" },
    { "in the OH style", "河野　太郎", SpellingStyle::Oh, "KOHNO TAROH", "" },
    { "surname and given name run together", "山田太郎", SpellingStyle::Long, "YAMADA TAROU", "" },
    { "kanji, kana and romaji mixed", "大野 ゆうこ Ｘ", SpellingStyle::Passport, "ONO YUKO X", "" },
    { "an unknown part keeps the text", "山田 鬼瓦", SpellingStyle::Passport, "山田 鬼瓦", "鬼瓦" },
    { "kana alone needs no dictionary", "さとう", SpellingStyle::Passport, "SATO", "" },
    { "a kanji beyond U+FFFF is kanji", "𠮷田", SpellingStyle::Passport, "𠮷田", "𠮷田" },
    { "an emoji is no kanji", "山田😀", SpellingStyle::Passport, "YAMADA😀", "" },
};
INSTANTIATE_TEST_SUITE_P(Names, SpellNameTest, testing::ValuesIn(nameCases), RowNameOf<NameCase>);

// Names as they arrive from files made on macOS and from web forms: decomposed (こ and the
// combining voiced mark U+3099 for ご) and with variation selectors, which choose a glyph of a
// kanji but not its reading. Every way into the spelling reads them as the composed name.
struct ComposedCase {
    const char *name;
    const char16_t *typed;
    const char *spelled;
};

class ComposedNameTest : public testing::TestWithParam<ComposedCase> { };

TEST_P(ComposedNameTest, SpellsAsTheComposedName)
{
    const ComposedCase &row = GetParam();
    const QString typed = QString::fromUtf16(row.typed);
    const QString spelled = QString::fromUtf8(row.spelled);
    EXPECT_TRUE(NeedsSpelling(typed));
    EXPECT_EQ(SpellName(typed, SpellingStyle::Passport, &fixture()).text, spelled);
    const QList<SpellingChoice> choices = SpellingChoices(typed, &fixture());
    ASSERT_FALSE(choices.isEmpty());
    EXPECT_EQ(choices.front().text, spelled);
    const KanjiReadings readings = ReadKanji(typed, &fixture());
    ASSERT_FALSE(readings.texts.isEmpty());
    EXPECT_EQ(SpellKana(readings.texts.front(), SpellingStyle::Passport), spelled);
    if (!HoldsKanji(typed)) {
        EXPECT_EQ(SpellKana(typed, SpellingStyle::Passport), spelled);
    }
}

const ComposedCase composedCases[] = {
    { "decomposed hiragana", u"こ\u3099とう", "GOTO" },
    { "decomposed katakana with the semi-voiced mark", u"ヘ\u309Aタ\u3099", "PEDA" },
    { "half-width kana with the combining mark", u"ｺ\u3099ﾄｳ", "GOTO" },
    { "decomposed kana after kanji", u"山田 こ\u3099ろう", "YAMADA GORO" },
    { "an ideographic variation selector", u"山\U000E0100田太郎", "YAMADA TARO" },
    { "a standardized variation selector", u"山\uFE00田", "YAMADA" },
    { "a decomposed Latin letter", u"Jose\u0301", "Jose" },
    { "a combining mark that composes with nothing", u"か\u0301", "KA" },
};
INSTANTIATE_TEST_SUITE_P(
    Names, ComposedNameTest, testing::ValuesIn(composedCases), RowNameOf<ComposedCase>);

// A name that cannot be read is kept as typed, its variation selector included; the run that is
// named unread is the composed one.
TEST(ComposedName, KeepsTheTypedTextForDisplay)
{
    const QString typed = QStringLiteral("鬼\U000E0100瓦");
    const NameSpelling spelling = SpellName(typed, SpellingStyle::Passport, &fixture());
    EXPECT_EQ(spelling.text, typed);
    EXPECT_EQ(spelling.unread, QStringLiteral("鬼瓦"));
}

TEST(FirstCharacterOfNoName, FindsSymbolsButNoLetterOrMarkOfAName)
{
    const struct {
        const char16_t *text;
        const char16_t *found;
    } rows[] = { { u"やまだ 😀", u"😀" }, { u"山田☆", u"☆" }, { u"\uE000", u"\uE000" },
        { u"a\xD800-", u"\xD800" }, { u"山田 太郎・ヤマダ　ー々〆ｶﾞ゛", u"" },
        { u"辻\U000E0100本", u"" }, { u"𠮷田", u"" }, { u"O'Neil-Smith", u"" } };
    for (const auto &row : rows) {
        EXPECT_EQ(
            FirstCharacterOfNoName(QString::fromUtf16(row.text)), QString::fromUtf16(row.found))
            << QString::fromUtf16(row.text).toStdString();
    }
}

// The fastest of a few runs, in nanoseconds.
template<typename Work> qint64 fastestRun(Work work)
{
    qint64 fastest = std::numeric_limits<qint64>::max();
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        fastest = std::min(fastest, timer.nsecsElapsed());
    }
    return fastest;
}

// Reading a name takes time in proportion to its length: a run of kanji that no split can read,
// and many readable parts between kana, each eight times as long take less than forty times as
// long. A reading in quadratic time takes sixty-four times as long; a busy machine (caches shared
// with other work) or a sanitized build stretch the longer run's time well beyond eight, hence
// the wide margin.
TEST(ReadKanji, TakesTimeInProportionToTheLength)
{
    const struct {
        const char *name;
        QString unit;
    } texts[] = { { "one run of kanji", QStringLiteral("山") },
        { "kanji parts between kana", QStringLiteral("山田の") } };
    for (const auto &text : texts) {
        const qsizetype units = 50'000 / text.unit.size();
        const QString once = text.unit.repeated(units);
        const QString eightTimes = text.unit.repeated(8 * units);
        const qint64 onceTime = fastestRun([&] { ReadKanji(once, &fixture()); });
        const qint64 eightTimesTime = fastestRun([&] { ReadKanji(eightTimes, &fixture()); });
        EXPECT_LT(double(eightTimesTime) / double(onceTime), 40.0)
            << text.name << ": " << onceTime << " ns, then " << eightTimesTime << " ns";
    }
}

TEST(SpellName, WithoutADictionaryKanjiAreUnread)
{
    const NameSpelling spelling = SpellName(u"大野 ゆうこ", SpellingStyle::Passport, nullptr);
    EXPECT_EQ(spelling.text, QStringLiteral("大野 ゆうこ"));
    EXPECT_EQ(spelling.unread, QStringLiteral("大野"));
}

TEST(SpellingChoices, EveryReadingInEveryStyleOnceEach)
{
    QStringList texts;
    QStringList captions;
    for (const SpellingChoice &choice : SpellingChoices(u"河野", &fixture())) {
        texts << choice.text;
        captions << choice.caption;
    }
    EXPECT_EQ(texts,
        QStringList({ QStringLiteral("KONO"), QStringLiteral("KOHNO"), QStringLiteral("KOUNO"),
            QStringLiteral("KAWANO") }));
    EXPECT_EQ(captions.front(), QStringLiteral("コウノ・パスポート式"));

    QStringList kana;
    for (const SpellingChoice &choice : SpellingChoices(u"おおの", nullptr))
        kana << choice.text;
    EXPECT_EQ(kana,
        QStringList({ QStringLiteral("ONO"), QStringLiteral("OHNO"), QStringLiteral("OONO") }));
}

// The installed dictionary, when it is there: common names are read as their bearers read them.
TEST(InstalledNameDictionary, ReadsCommonNames)
{
    QString message;
    const auto dictionary = NameDictionary::Load(NameDictionary::DefaultPath(), message);
    if (!dictionary)
        GTEST_SKIP() << message.toStdString();
    EXPECT_GT(dictionary->size(), 30000);
    const struct {
        const char *kanji;
        const char *spelled;
    } names[] = { { "佐藤", "SATO" }, { "鈴木", "SUZUKI" }, { "高橋", "TAKAHASHI" },
        { "伊藤", "ITO" }, { "渡辺", "WATANABE" }, { "太郎", "TARO" }, { "花子", "HANAKO" } };
    for (const auto &name : names) {
        const NameSpelling spelling
            = SpellName(QString::fromUtf8(name.kanji), SpellingStyle::Passport, dictionary.get());
        EXPECT_EQ(spelling.text, QString::fromUtf8(name.spelled)) << name.kanji;
    }
}

} // namespace
