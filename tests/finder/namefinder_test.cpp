/*
 * Checks the name search against numbers worked out by a second, simpler calculation. A small
 * dictionary built in memory feeds GivenNameCandidates, typed or filed text becomes candidates
 * through functions of its own, and NameFinder turns each list into rows, whose counts and numbers
 * are compared with bruteForceCount and referenceNumbers. The tests share one parsed dictionary,
 * and the table-driven ones take their cases from arrays. The last test reads candidates from real
 * files in a temporary folder.
 */
#include "finder/namefinder.h"

#include "gtestrows.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// Given names in the dictionary's format and encoding: 美咲 has two readings, ユウコ two written
// forms, さくら and かほり are written in kana; two surnames.
const char *const GivenNames[][2] = {
    { "花子", "ハナコ" }, { "太郎", "タロウ" }, { "美咲", "ミサキ" }, { "美咲", "ミサ" },
    { "由美", "ユミ" }, { "優子", "ユウコ" }, { "裕子", "ユウコ" }, { "翔太", "ショウタ" },
    { "健", "ケン" }, { "直美", "ナオミ" }, { "さくら", "サクラ" }, { "陽菜", "ヒナ" },
    { "大輔", "ダイスケ" }, { "雄一郎", "ユウイチロウ" },
    { "かほり", "かほり" }, // a reading in hiragana, as a few are
};

// The eighth column says 姓, 名 or 一般 and the twelfth holds the kana reading. Of the 19 lines built
// here, 15 are to survive as given names.
QByteArray fixtureBytes()
{
    QString lines
        = QStringLiteral("山田,1290,1290,2000,名詞,固有名詞,人名,姓,*,*,山田,ヤマダ,ヤマダ\n"
                         "河野,1290,1290,3000,名詞,固有名詞,人名,姓,*,*,河野,コウノ,コウノ\n");
    int cost = 5000;
    for (const auto &[written, kana] : GivenNames) {
        const QString w = QString::fromUtf8(written);
        const QString k = QString::fromUtf8(kana);
        // arg() fills every place that carries the lowest number left, so the written name goes in
        // twice, and so does the kana.
        lines += QStringLiteral("%1,1291,1291,%2,名詞,固有名詞,人名,名,*,*,%1,%3,%3\n")
                     .arg(w)
                     .arg(cost++)
                     .arg(k);
    }
    // The same pair twice (the dictionary has such lines): one candidate.
    lines += QStringLiteral("健,1291,1291,9999,名詞,固有名詞,人名,名,*,*,健,ケン,ケン\n");
    // A whole name (一般) is no given name.
    lines += QStringLiteral(
        "僧旻,1289,1289,7438,名詞,固有名詞,人名,一般,*,*,僧旻,ソウミン,ソーミン\n");
    QStringEncoder encoder("EUC-JP");
    return encoder(lines);
}

const NameDictionary &fixture()
{
    // Parsed on first use and kept to the end of the program, so the pointers handed to the
    // finders stay valid and no test pays for a second parse.
    static const NameDictionary dictionary = NameDictionary::FromBytes(fixtureBytes());
    return dictionary;
}

// The Pythagorean table (A to I 1 to 9, J to R 1 to 9, S to Z 1 to 8) for the letters that
// count, no special numbers: destiny all letters, soul the vowels, personality the consonants.
bool isVowel(QChar c)
{
    return QStringLiteral("AEIOU").contains(c);
}

// Index 0 is destiny, 1 soul and 2 personality. Each letter has its value in the first group and
// in exactly one of the other two, so the unreduced soul and personality sums add up to the
// destiny sum: for HANAKO 8 + 15 = 23.
std::array<GroupData, FinderNameNumberCount> pythagoreanGroups()
{
    std::array<GroupData, FinderNameNumberCount> groups;
    for (int letter = 0; letter < 26; ++letter) {
        const QString value = QString::number(letter % 9 + 1);
        const bool vowel = isVowel(QChar(u'A' + letter));
        groups[0].Values[std::size_t(letter)] = value;
        groups[1].Values[std::size_t(letter)] = vowel ? value : QString();
        groups[2].Values[std::size_t(letter)] = vowel ? QString() : value;
    }
    return groups;
}

// The same numbers worked out independently: the digital root of the letters' values (the
// date's numbers 0: no birth date).
std::array<std::int64_t, FinderNumberCount> referenceNumbers(const QString &fullName)
{
    // The sums beyond the first three are never added to, so they stay 0 and match the life path
    // and maturity of a row without a birth date.
    std::array<std::int64_t, FinderNumberCount> sums {};
    for (const QChar c : fullName) {
        // The space between the names is skipped, and so are small letters; a name such as Ken
        // must therefore not be checked with this function.
        if (c < u'A' || c > u'Z')
            continue;
        const int value = (c.unicode() - u'A') % 9 + 1;
        sums[0] += value;
        sums[isVowel(c) ? 1 : 2] += value;
    }
    // Subtracting 1 before the remainder makes multiples of nine come out as 9 and not 0: 18 gives
    // 1 + 17 % 9 = 9, and 41 gives 1 + 40 % 9 = 5. A sum of 0 is kept apart because a name without
    // such letters has no root.
    for (auto &sum : sums)
        sum = sum == 0 ? 0 : 1 + (sum - 1) % 9;
    return sums;
}

// How many candidates of a list meet the conditions, counted one by one.
qsizetype bruteForceCount(const QString &family, const QList<FinderCandidate> &candidates,
    const FinderConditions &conditions)
{
    qsizetype count = 0;
    for (const FinderCandidate &candidate : candidates) {
        // The spelling comes from SpellKana, not from a second implementation, so this count is
        // independent in its arithmetic and conditions but not in its romanization. The family
        // name must arrive already in capitals, as YAMADA.
        const auto numbers = referenceNumbers(
            family + u' ' + SpellKana(candidate.reading, SpellingStyle::Passport));
        // An empty set asks nothing of its number. Within a set one match is enough, but every
        // number that has a set must match.
        bool kept = true;
        for (std::size_t n = 0; n < numbers.size(); ++n)
            kept = kept && (conditions[n].empty() || conditions[n].contains(numbers[n]));
        count += kept ? 1 : 0;
    }
    return count;
}

struct ConditionRow {
    const char *name;
    FinderConditions conditions;
};

// The sets stand in the order destiny, soul, personality; the date's numbers are not written and
// so have empty sets. With no special numbers the roots run from 1 to 9, so 11 and 22 must give no
// row at all.
const ConditionRow ConditionRows[] = {
    { "no conditions", {} },
    { "destiny alone", { { { 3, 5, 7 }, {}, {} } } },
    { "destiny and soul", { { { 1, 2, 3, 4, 5 }, { 1, 3, 5, 7, 9 }, {} } } },
    { "all three", { { { 1, 2, 3, 4, 5, 6 }, { 1, 2, 3, 4, 5, 6, 7 }, { 2, 4, 6, 8 } } } },
    { "a number no name reaches", { { { 11, 22 }, {}, {} } } },
};

class FinderConditionsTest : public testing::TestWithParam<ConditionRow> { };

TEST_P(FinderConditionsTest, KeepExactlyTheCandidatesABruteForceCountKeeps)
{
    const auto candidates = GivenNameCandidates(fixture(), {});
    ASSERT_EQ(candidates.size(), std::size(GivenNames));
    const NameFinder finder(pythagoreanGroups(), SpellingStyle::Passport, &fixture());
    const FinderResult result
        = finder.find(QStringLiteral("山田"), candidates, GetParam().conditions);
    EXPECT_EQ(result.familySpelling, QStringLiteral("YAMADA"));
    EXPECT_EQ(result.spellingsCounted, candidates.size());
    EXPECT_EQ(result.rows.size(),
        bruteForceCount(QStringLiteral("YAMADA"), candidates, GetParam().conditions));
    for (const FinderRow &row : result.rows)
        EXPECT_EQ(row.numbers, referenceNumbers(row.fullName)) << row.fullName.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FinderConditionsTest, testing::ValuesIn(ConditionRows), RowNameOf<ConditionRow>);

// The whole dictionary as Debian installs it, when it is there: 山田 and two conditions.
TEST(NameFinder, TheInstalledDictionaryAgreesWithABruteForceCount)
{
    QString message;
    const auto dictionary = NameDictionary::Load(NameDictionary::DefaultPath(), message);
    if (!dictionary)
        GTEST_SKIP() << message.toStdString();
    const auto candidates = GivenNameCandidates(*dictionary, {});
    EXPECT_GT(candidates.size(), 15000);
    EXPECT_LE(candidates.size(), 18986); // the lines marked 名
    const FinderConditions conditions { { { 3, 11 }, { 1, 5 }, {} } };
    const NameFinder finder(pythagoreanGroups(), SpellingStyle::Passport, dictionary.get());
    const FinderResult result = finder.find(QStringLiteral("山田"), candidates, conditions);
    EXPECT_EQ(
        result.rows.size(), bruteForceCount(QStringLiteral("YAMADA"), candidates, conditions));
    // Two counts of zero would agree and prove nothing, so at least one name has to pass.
    EXPECT_GT(result.rows.size(), 0);
}

// The filter's parts are the start of the reading, the least and the most kana, and a text the
// written name must contain; 0 leaves a bound open, as in the row with 4 and 0.
struct FilterRow {
    const char *name;
    ReadingFilter filter;
    QStringList expected; // written and reading, ordered by reading, then by written name
};

// Small kana count towards the length: ショウタ has four and is left out of the three-kana row. The
// half-width ﾀﾞ is two characters but one kana, so it has to be joined to ダ before it can match
// the start of ダイスケ. かほり is expected as カホリ: readings come out in katakana even where the
// dictionary has hiragana.
const FilterRow FilterRows[] = {
    { "reading starts with hiragana", { QStringLiteral("ゆう"), 0, 0, {} },
        { QStringLiteral("雄一郎 ユウイチロウ"), QStringLiteral("優子 ユウコ"),
            QStringLiteral("裕子 ユウコ") } },
    { "three kana exactly", { {}, 3, 3, {} },
        { QStringLiteral("かほり カホリ"), QStringLiteral("さくら サクラ"),
            QStringLiteral("太郎 タロウ"), QStringLiteral("直美 ナオミ"),
            QStringLiteral("花子 ハナコ"), QStringLiteral("美咲 ミサキ"),
            QStringLiteral("優子 ユウコ"), QStringLiteral("裕子 ユウコ") } },
    { "a kanji in the written name", { {}, 0, 0, QStringLiteral("美") },
        { QStringLiteral("直美 ナオミ"), QStringLiteral("美咲 ミサ"), QStringLiteral("美咲 ミサキ"),
            QStringLiteral("由美 ユミ") } },
    { "all three together", { QStringLiteral("ミ"), 2, 2, QStringLiteral("美") },
        { QStringLiteral("美咲 ミサ") } },
    { "reading starts with half-width katakana", { QStringLiteral("ﾕｳ"), 0, 0, {} },
        { QStringLiteral("雄一郎 ユウイチロウ"), QStringLiteral("優子 ユウコ"),
            QStringLiteral("裕子 ユウコ") } },
    { "half-width katakana with a voiced mark", { QStringLiteral("ﾀﾞｲ"), 0, 0, {} },
        { QStringLiteral("大輔 ダイスケ") } },
    { "length bounds", { {}, 4, 0, {} },
        { QStringLiteral("翔太 ショウタ"), QStringLiteral("大輔 ダイスケ"),
            QStringLiteral("雄一郎 ユウイチロウ") } },
};

class ReadingFilterTest : public testing::TestWithParam<FilterRow> { };

TEST_P(ReadingFilterTest, KeepsTheGivenNamesItDescribes)
{
    QStringList found;
    for (const FinderCandidate &c : GivenNameCandidates(fixture(), GetParam().filter))
        found.append(c.written + u' ' + c.reading);
    // The lists are compared in order, so this also checks the sorting: ミサ before ミサキ, and for the
    // shared reading ユウコ, 優子 before 裕子.
    EXPECT_EQ(found, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReadingFilterTest, testing::ValuesIn(FilterRows), RowNameOf<FilterRow>);

TEST(NameFinder, TypedCandidatesInEveryScriptAndEverySpellingOfAnAmbiguousOne)
{
    // Seven names are typed with commas, spaces, a tab and line ends of both kinds between them;
    // the second はなこ is a duplicate and leaves six. Ken and KEN differ as written and both stay.
    const auto candidates
        = CandidatesFromText(QStringLiteral("はなこ, Ken\n美咲、鬼瓦\tはなこ　KEN\r\nゆうこ"));
    ASSERT_EQ(candidates.size(), 6);
    EXPECT_EQ(
        candidates[0], (FinderCandidate { QStringLiteral("はなこ"), QStringLiteral("ハナコ") }));
    EXPECT_EQ(candidates[1], (FinderCandidate { QStringLiteral("Ken"), QString() }));

    const NameFinder finder(pythagoreanGroups(), SpellingStyle::Passport, &fixture());
    const FinderResult result = finder.find(QStringLiteral("やまだ"), candidates, {});
    QStringList rows;
    for (const FinderRow &row : result.rows)
        rows.append(row.written + u'|' + row.reading + u'|' + row.fullName);
    // 美咲 has two readings: both rows; Ken and KEN are two candidates with one spelling each.
    EXPECT_EQ(rows,
        (QStringList { QStringLiteral("はなこ|ハナコ|YAMADA HANAKO"),
            QStringLiteral("Ken||YAMADA Ken"), QStringLiteral("美咲|ミサキ|YAMADA MISAKI"),
            QStringLiteral("美咲|ミサ|YAMADA MISA"), QStringLiteral("KEN||YAMADA KEN"),
            QStringLiteral("ゆうこ|ユウコ|YAMADA YUKO") }));
    EXPECT_EQ(result.unread, QStringList { QStringLiteral("鬼瓦") });
    // Letters of either case count alike.
    EXPECT_EQ(result.rows[1].numbers, result.rows[4].numbers);
}

// Names as they arrive from other systems: decomposed kana and variation selectors are read as
// the composed name; a candidate with an emoji is left out and named, a family name with a
// symbol stops the search.
TEST(NameFinder, DecomposedNamesAreReadAndSymbolsRefused)
{
    // The first and last names are both ゴロウ, one in hiragana and one in half-width katakana, each
    // with its voiced mark as a separate character. They are written differently, so they stay two
    // candidates.
    const auto candidates
        = CandidatesFromText(QStringLiteral("こ\u3099ろう 花子😀 美\U000E0100咲 ｺ\u3099ﾛｳ"));
    ASSERT_EQ(candidates.size(), 4);
    EXPECT_EQ(candidates[0].reading, QStringLiteral("ゴロウ"));
    const NameFinder finder(pythagoreanGroups(), SpellingStyle::Passport, &fixture());
    const FinderResult result = finder.find(QStringLiteral("やまた\u3099"), candidates, {});
    ASSERT_EQ(result.problem, FinderProblem::None) << result.problemPart.toStdString();
    QStringList rows;
    for (const FinderRow &row : result.rows)
        rows.append(row.written + u'|' + row.fullName);
    // Only the reading is normalized: the rows carry the written name exactly as typed, with the
    // loose mark or the variation selector still in it.
    EXPECT_EQ(rows,
        (QStringList { QStringLiteral("こ\u3099ろう|YAMADA GORO"),
            QStringLiteral("美\U000E0100咲|YAMADA MISAKI"),
            QStringLiteral("美\U000E0100咲|YAMADA MISA"),
            QStringLiteral("ｺ\u3099ﾛｳ|YAMADA GORO") }));
    // 花子 alone is in the dictionary, so it is the emoji that refuses this candidate; it belongs in
    // notNames, and unread stays empty.
    EXPECT_EQ(result.notNames, QStringList { QStringLiteral("花子😀") });
    EXPECT_TRUE(result.unread.isEmpty());

    const FinderResult symbol = finder.find(QStringLiteral("山田☆"), candidates, {});
    EXPECT_TRUE(symbol.rows.isEmpty());
    EXPECT_EQ(symbol.problem, FinderProblem::FamilyNotAName);
    EXPECT_TRUE(symbol.problemPart.contains(QStringLiteral("☆")))
        << symbol.problemPart.toStdString();
}

TEST(NameFinder, WithoutTheDictionaryTypedKanaAndRomajiStillCount)
{
    const auto candidates = CandidatesFromText(QStringLiteral("はなこ 美咲 TARO"));
    const NameFinder finder(pythagoreanGroups(), SpellingStyle::Passport, nullptr);
    const FinderResult kana = finder.find(QStringLiteral("やまだ"), candidates, {});
    EXPECT_EQ(kana.problem, FinderProblem::None);
    ASSERT_EQ(kana.rows.size(), 2);
    EXPECT_EQ(kana.rows[1].fullName, QStringLiteral("YAMADA TARO"));
    EXPECT_EQ(kana.unread, QStringList { QStringLiteral("美咲") });

    // A family name in kanji cannot be read: nothing is counted, and the message says what to do.
    const FinderResult kanji = finder.find(QStringLiteral("山田"), candidates, {});
    // An unread candidate costs only itself, but every row needs the family name, so here the
    // readable はなこ and TARO give no rows either.
    EXPECT_TRUE(kanji.rows.isEmpty());
    EXPECT_EQ(kanji.problem, FinderProblem::FamilyUnread);
    EXPECT_TRUE(kanji.problemPart.contains(QStringLiteral("山田")))
        << kanji.problemPart.toStdString();
}

TEST(NameFinder, TheSpellingStyleDecidesTheNumbers)
{
    const auto candidates = CandidatesFromText(QStringLiteral("ゆうこ"));
    const NameFinder passport(pythagoreanGroups(), SpellingStyle::Passport, &fixture());
    const NameFinder long_(pythagoreanGroups(), SpellingStyle::Long, &fixture());
    const FinderRow a = passport.find(QStringLiteral("さとう"), candidates, {}).rows.value(0);
    const FinderRow b = long_.find(QStringLiteral("さとう"), candidates, {}).rows.value(0);
    EXPECT_EQ(a.fullName, QStringLiteral("SATO YUKO"));
    EXPECT_EQ(b.fullName, QStringLiteral("SATOU YUUKO"));
    // The two extra letters U add 6 to the destiny sum: SATO YUKO is 28 and gives 1, SATOU YUUKO
    // is 34 and gives 7.
    EXPECT_EQ(a.numbers, referenceNumbers(a.fullName));
    EXPECT_EQ(b.numbers, referenceNumbers(b.fullName));
}

// With a birth date the life path is the same for every name and the maturity is the digital
// root of life path and destiny; conditions on them keep rows as the others do.
TEST(NameFinder, ABirthDateAddsTheLifePathAndTheMaturity)
{
    const auto candidates = GivenNameCandidates(fixture(), {});
    const FinderBirth birth { QDate(1990, 10, 11), pythagoreanGroups()[0] }; // 22 -> 4
    const NameFinder finder(pythagoreanGroups(), SpellingStyle::Passport, &fixture(), birth);
    const FinderResult all = finder.find(QStringLiteral("山田"), candidates, {});
    ASSERT_EQ(all.rows.size(), candidates.size());
    qsizetype maturityFive = 0;
    for (const FinderRow &row : all.rows) {
        const std::int64_t destiny = referenceNumbers(row.fullName)[0];
        EXPECT_EQ(row.number(FinderNumber::LifePath), 4);
        EXPECT_EQ(row.number(FinderNumber::Maturity), 1 + (destiny + 4 - 1) % 9)
            << row.fullName.toStdString();
        maturityFive += row.number(FinderNumber::Maturity) == 5 ? 1 : 0;
    }
    FinderConditions conditions;
    conditions[std::size_t(FinderNumber::Maturity)] = { 5 };
    EXPECT_EQ(
        finder.find(QStringLiteral("山田"), candidates, conditions).rows.size(), maturityFive);
    // The maturity set stays in place. The life path is 4 for every row, so asking for 3 must
    // empty the list whatever the maturity is.
    conditions[std::size_t(FinderNumber::LifePath)] = { 3 };
    EXPECT_TRUE(finder.find(QStringLiteral("山田"), candidates, conditions).rows.isEmpty());

    // Without a birth date, a condition on its numbers keeps nothing.
    const NameFinder undated(pythagoreanGroups(), SpellingStyle::Passport, &fixture());
    EXPECT_TRUE(undated.find(QStringLiteral("山田"), candidates, conditions).rows.isEmpty());
}

TEST(CandidatesFromFile, ReadsUtf8WithABomAndCodePage932AndSaysWhatIsWrong)
{
    QTemporaryDir dir;
    // Returns the path of a finished file: the QFile closes as the lambda ends, before the reader
    // opens it. The check is EXPECT because ASSERT returns without a value and would not compile
    // here.
    const auto write = [&dir](const char *name, const QByteArray &bytes) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QList<FinderCandidate> expected { { QStringLiteral("花子"), QString() },
        { QStringLiteral("ゆうこ"), QStringLiteral("ユウコ") } };
    QString message;
    EXPECT_EQ(CandidatesFromFile(
                  write("utf8.txt", "\xEF\xBB\xBF" + QStringLiteral("花子\r\nゆうこ\r\n").toUtf8()),
                  message),
        expected);
    QStringEncoder sjis("Shift_JIS");
    const QByteArray cp932 = sjis(QStringLiteral("花子\r\nゆうこ\r\n"));
    EXPECT_EQ(CandidatesFromFile(write("sjis.txt", cp932), message), expected);
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();

    EXPECT_TRUE(CandidatesFromFile(write("binary.txt", QByteArray("\x81\xFF\x80\x82", 4)), message)
                    .isEmpty());
    EXPECT_TRUE(message.contains(QStringLiteral("Shift_JIS"))) << message.toStdString();
    EXPECT_TRUE(CandidatesFromFile(dir.filePath(QStringLiteral("none.txt")), message).isEmpty());
    EXPECT_TRUE(message.contains(QStringLiteral("none.txt"))) << message.toStdString();
    // A FIFO is refused at once, not waited for.
    const QString fifo = dir.filePath(QStringLiteral("fifo.txt"));
    // A plain open for reading waits until something opens the FIFO for writing, so a reader that
    // did not look at the file type first would hang this test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_TRUE(CandidatesFromFile(fifo, message).isEmpty());
    EXPECT_TRUE(message.contains(QStringLiteral("not a regular file"))) << message.toStdString();
}

} // namespace
