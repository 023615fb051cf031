#include "spelling/namespelling.h"

#include "gtestrows.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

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
};
INSTANTIATE_TEST_SUITE_P(Names, SpellNameTest, testing::ValuesIn(nameCases), RowNameOf<NameCase>);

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
