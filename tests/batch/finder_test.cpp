#include "batchtesting.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The name search: --family, --want-destiny, --want-soul, --want-personality, the groups,
// --birth with --want-life-path and --want-maturity, --given-names and its filters; and --pair.

namespace {

using velmoth_test::PrintTo;

// Groups 1, 2 and 3 as the starter groups count: the Pythagorean table (A to I 1 to 9, J to R
// 1 to 9, S to Z 1 to 8) over all letters, the vowels alone, the consonants alone; no special
// numbers.
class FinderGroups : public GroupFolders {
public:
    FinderGroups()
    {
        for (int group = 1; group <= 3; ++group) {
            GroupData data;
            for (int letter = 0; letter < 26; ++letter) {
                const bool vowel = QStringLiteral("AEIOU").contains(QChar(u'A' + letter));
                const bool counts = group == 1 || (group == 2) == vowel;
                data.Values[std::size_t(letter)]
                    = counts ? QString::number(letter % 9 + 1) : QString();
            }
            save(group, data);
        }
    }

    QStringList arguments(const QStringList &more) const
    {
        return QStringList { QStringLiteral("--groups"), root() } + more;
    }
};

// The numbers of a spelled name worked out by hand: digital roots of the letters' values.
QList<QByteArray> referenceNumbers(const QByteArray &fullName)
{
    int sums[3] = {};
    for (const char c : fullName) {
        if (c < 'A' || c > 'Z')
            continue;
        const int value = (c - 'A') % 9 + 1;
        sums[0] += value;
        sums[QByteArray("AEIOU").contains(c) ? 1 : 2] += value;
    }
    QList<QByteArray> numbers;
    for (const int sum : sums)
        numbers.append(QByteArray::number(sum == 0 ? 0 : 1 + (sum - 1) % 9));
    return numbers;
}

struct SearchCase {
    const char *name;
    QStringList options;
    QList<QByteArray> expected; // the records after the header
};

class BatchFinder : public testing::TestWithParam<SearchCase> { };

// YAMADA HANAKO: destiny 41 -> 5, soul 11 -> 2, personality 30 -> 3; YAMADA TARO: 36 -> 9,
// 10 -> 1, 26 -> 8.
TEST_P(BatchFinder, KeepsTheNamesWhoseEveryNumberIsWanted)
{
    const FinderGroups groups;
    const ToolRun run = RunTool(groups.arguments(GetParam().options), "はなこ\nTARO, 鬼瓦\n");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QList<QByteArray> lines = run.lines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.takeFirst(), "name\treading\tspelling\tdestiny\tsoul\tpersonality");
    EXPECT_EQ(lines, GetParam().expected);
}

const QByteArray Hanako = QStringLiteral("はなこ\tハナコ\tYAMADA HANAKO\t5\t2\t3").toUtf8();
const QByteArray Taro = "TARO\t\tYAMADA TARO\t9\t1\t8";

INSTANTIATE_TEST_SUITE_P(Rows, BatchFinder,
    testing::Values(
        SearchCase { "family alone keeps all", { "--family", "やまだ" }, { Hanako, Taro } },
        SearchCase {
            "one condition", { "--family", "ヤマダ", "--want-destiny", "5,11" }, { Hanako } },
        SearchCase { "all conditions must hold",
            { "--family", "YAMADA", "--want-destiny", "5,9", "--want-soul", "1",
                "--want-personality", "8,3" },
            { Taro } },
        SearchCase { "other groups",
            { "--family", "やまだ", "--soul-group", "1", "--personality-group", "1" },
            { QStringLiteral("はなこ\tハナコ\tYAMADA HANAKO\t5\t5\t5").toUtf8(),
                "TARO\t\tYAMADA TARO\t9\t9\t9" } }),
    RowNameOf<SearchCase>);

// The dictionary's given names, filtered by reading: every record starts with the kana asked
// for, has three kana, and carries the numbers of its spelling.
TEST(BatchFinderGivenNames, FiltersTheDictionaryAndCountsEachName)
{
    if (!QFileInfo::exists(QStringLiteral("/usr/share/mecab/dic/ipadic/Noun.name.csv")))
        GTEST_SKIP() << "mecab-ipadic is not installed";
    const FinderGroups groups;
    const ToolRun run
        = RunTool(groups.arguments({ "--family", "山田", "--given-names", "--starts-with", "はな",
            "--kana-length", "3", "--want-destiny", "3,5,7", "--format", "csv" }));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QList<QByteArray> lines = run.out.split('\n');
    lines.removeAll(QByteArray());
    ASSERT_GE(lines.size(), 3) << run.out.toStdString();
    EXPECT_EQ(lines.takeFirst(), "name,reading,spelling,destiny,soul,personality\r");
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.chopped(1).split(',');
        ASSERT_EQ(fields.size(), 6) << line.toStdString();
        const QString reading = QString::fromUtf8(fields[1]);
        EXPECT_TRUE(reading.startsWith(QStringLiteral("ハナ")) && reading.size() == 3)
            << line.toStdString();
        EXPECT_TRUE(fields[2].startsWith("YAMADA HANA")) << line.toStdString();
        EXPECT_EQ(fields.mid(3), referenceNumbers(fields[2])) << line.toStdString();
        EXPECT_TRUE(QByteArray("357").contains(fields[3])) << line.toStdString();
    }
}

// Without the dictionary: --given-names ends with the message that says how to install it,
// and typed kana still count (a typed kanji name is left out with a line on standard error).
TEST(BatchFinderGivenNames, AMissingDictionarySaysHowToInstallIt)
{
    const FinderGroups groups;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QProcess process;
    environment.insert(QStringLiteral("VELMOTH_NAME_DICTIONARY"), groups.root() + "/none.csv");
    process.setProcessEnvironment(environment);
    process.start(
        QStringLiteral(VELMOTH_BATCH), groups.arguments({ "--family", "やまだ", "--given-names" }));
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_TRUE(process.readAllStandardError().contains("apt install mecab-ipadic"));

    process.start(QStringLiteral(VELMOTH_BATCH),
        groups.arguments({ "--family", "やまだ", "はなこ", "美咲" }));
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0);
    const QByteArray err = process.readAllStandardError();
    EXPECT_TRUE(err.contains("apt install mecab-ipadic")) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("美咲").toUtf8())) << err.toStdString();
    EXPECT_EQ(process.readAllStandardOutput().split('\n').value(1), Hanako);
}

struct RefusedCase {
    const char *name;
    QStringList arguments;
    const char *message;
};

class BatchFinderRefuses : public testing::TestWithParam<RefusedCase> { };

TEST_P(BatchFinderRefuses, SaysWhy)
{
    const ToolRun run = RunTool(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(GetParam().message)) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, BatchFinderRefuses,
    testing::Values(RefusedCase { "names with the dictionary", { "--given-names", "ANNA" },
                        "--given-names takes no names" },
        RefusedCase { "filter without the dictionary", { "--family", "X", "--starts-with", "は" },
            "--starts-with goes with --given-names" },
        RefusedCase { "a single group", { "--family", "X", "--group", "3" },
            "--group does not go with the name search" },
        RefusedCase { "a list that is not numbers", { "--want-soul", "1,x" },
            "--want-soul takes whole numbers" },
        RefusedCase { "a date condition without a date",
            { "--family", "X", "--want-maturity", "1" }, "--want-maturity goes with --birth DATE" },
        RefusedCase { "a date that does not exist", { "--family", "X", "--birth", "2023-02-30" },
            "--birth takes a date" },
        RefusedCase { "pair with names", { "--pair", "ANNA" }, "--pair reads NAME1" },
        RefusedCase {
            "pair with all items", { "--pair", "--item", "all" }, "--pair takes one item" },
        RefusedCase { "pair with a record per reading",
            { "--pair", "--spelling", "oh", "--readings" }, "--readings does not go with --pair" },
        RefusedCase { "relation item without its group", { "--pair", "--relation-item", "2" },
            "--relation-item goes with --relation-group" },
        RefusedCase { "relation group without a pair", { "--chart", "--relation-group", "5" },
            "--relation-group goes with --pair" },
        RefusedCase { "a length of nothing", { "--given-names", "--kana-length", "0" },
            "--kana-length takes a length" },
        RefusedCase {
            "a missing group", { "--groups", "/", "--family", "X", "A" }, "no group folder" },
        RefusedCase { "a date after its era ended",
            { "--family", "X", "--birth", "平成31年5月1日" }, "4月30日までです" },
        RefusedCase { "a family name longer than a name", { "--family", QString(101, u'あ'), "A" },
            "--family is longer than 100 characters" }),
    RowNameOf<RefusedCase>);

// Standard input is read up to the batch tool's line limit, and no further; a candidate is no
// longer than a name.
TEST(BatchFinderLimits, InputsLongerThanTheirLimits)
{
    const FinderGroups groups;
    const ToolRun candidate
        = RunTool(groups.arguments({ "--family", "X", "A", QString(101, u'B') }));
    EXPECT_EQ(candidate.exitCode, 2);
    EXPECT_TRUE(candidate.err.contains("candidate 2 is longer than 100 characters"))
        << candidate.err.toStdString();
    EXPECT_TRUE(candidate.out.isEmpty());

    const ToolRun run = RunTool(groups.arguments({ "--family", "X" }), QByteArray(10'000'001, 'A'));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("the input is longer than 10000000 bytes"))
        << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
}

// A family name that no name is written with stops the search, saying which character it is.
TEST(BatchFinderNames, AFamilyNameWithASymbolIsRefused)
{
    const FinderGroups groups;
    const ToolRun run = RunTool(groups.arguments({ "--family", "やまだ☆", "A" }));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("\"☆\", which is not a character").toUtf8()))
        << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
}

// Decomposed kana count as the composed name (ご, not こ and a mark), and a candidate with an
// emoji is left out with its reason.
TEST(BatchFinderNames, DecomposedKanaAndSymbols)
{
    const FinderGroups groups;
    const ToolRun run = RunTool(groups.arguments({ "--family", "やまた\u3099", "--format", "csv" }),
        QStringLiteral("こ\u3099ろう\nはなこ😀\n").toUtf8());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QList<QByteArray> lines = run.out.split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[1].contains(",ゴロウ,YAMADA GORO,")) << lines[1].toStdString();
    EXPECT_TRUE(
        run.err.contains(QStringLiteral("\"😀\", which is not a character of a name").toUtf8()))
        << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("dictionary")) << run.err.toStdString();
}

// JSON and a spreadsheet's CSV carry the same records: numbers as numbers, texts as texts.
TEST(BatchFinderFormats, JsonAndSpreadsheetCsvHoldTheSameRecords)
{
    const FinderGroups groups;
    const QStringList search { "--family", "やまだ", "はなこ", "TARO" };
    const ToolRun json = RunTool(groups.arguments(search + QStringList { "--format", "json" }));
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    QJsonParseError error;
    const QJsonArray records = QJsonDocument::fromJson(json.out, &error).array();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out.toStdString();
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].toObject().value("name").toString(), QStringLiteral("はなこ"));
    EXPECT_EQ(records[0].toObject().value("destiny").toInteger(), 5);
    EXPECT_EQ(records[1].toObject().value("reading").toString(), QString());
    EXPECT_EQ(records[1].toObject().value("personality").toInteger(), 8);

    const ToolRun csv
        = RunTool(groups.arguments(search + QStringList { "--format", "csv", "--spreadsheet" }));
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    EXPECT_TRUE(
        csv.out.startsWith("\xEF\xBB\xBFname,reading,spelling,destiny,soul,personality\r\n"));
    EXPECT_TRUE(csv.out.endsWith("TARO,,YAMADA TARO,9,1,8\r\n")) << csv.out.toStdString();
}

// For a spreadsheet program a candidate that it would run as a formula is shown as text; the
// numbers stay numbers, and plain CSV keeps the text as it is.
TEST(BatchFinderFormats, SpreadsheetCsvShowsFormulaCandidatesAsText)
{
    const FinderGroups groups;
    const QStringList search { "--family", "やまだ", "--format", "csv" };
    const ToolRun spreadsheet
        = RunTool(groups.arguments(search + QStringList { "--spreadsheet", "--", "@TARO" }));
    ASSERT_EQ(spreadsheet.exitCode, 0) << spreadsheet.err.toStdString();
    EXPECT_TRUE(spreadsheet.out.contains("\r\n'@TARO,,YAMADA @TARO,"))
        << spreadsheet.out.toStdString();
    EXPECT_EQ(spreadsheet.out.count('\''), 1); // none in the numbers
    const ToolRun plain = RunTool(groups.arguments(search + QStringList { "--", "@TARO" }));
    EXPECT_TRUE(plain.out.contains("\r\n@TARO,,YAMADA @TARO,")) << plain.out.toStdString();
    EXPECT_EQ(plain.out.count('\''), 0);
}

// With --birth: the life path of 1990-10-11 is 22 -> 4 (no special numbers here) for every name,
// and the maturity is life path and destiny: HANAKO 4 + 5 = 9, TARO 4 + 9 = 13 -> 4.
TEST(BatchFinderBirth, AddsTheLifePathAndTheMaturityAndTheirConditions)
{
    const FinderGroups groups;
    const QStringList base { "--family", "やまだ", "--birth", "平成2年10月11日", "はなこ", "TARO" };
    ToolRun run = RunTool(groups.arguments(base));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.lines(),
        (QList<QByteArray> {
            "name\treading\tspelling\tdestiny\tsoul\tpersonality\tlife_path\tmaturity",
            Hanako + "\t4\t9", Taro + "\t4\t4" }));
    run = RunTool(groups.arguments(base + QStringList { "--want-maturity", "4" }));
    EXPECT_EQ(run.lines().mid(1), QList<QByteArray> { Taro + "\t4\t4" });
    run = RunTool(groups.arguments(base + QStringList { "--want-life-path", "1,2,3" }));
    EXPECT_EQ(run.lines().size(), 1); // the header alone
}

// --pair: both persons' numbers, the pair number and the relations; a line that cannot be read is
// said and skipped. ANNA is 1551 -> 12 -> 3 in the Pythagorean table; 1990-10-11 and 1985-05-03
// give 53 -> 8, life paths 4 and 4, birthdays 11 -> 2 and 3.
TEST(BatchPair, WritesBothPersonsThePairNumberAndTheRelations)
{
    const FinderGroups groups;
    const ToolRun run = RunTool(groups.arguments({ "--pair", "--format", "csv" }),
        "ANNA\t1990-10-11\tANNA\t1985-05-03\nBOB\t1990-02-30\tANNA\t\nANNA\t\tBOB\t2000-01-01\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("input line 2")) << run.err.toStdString();
    QList<QByteArray> lines = run.out.split('\n');
    lines.removeAll(QByteArray());
    ASSERT_EQ(lines.size(), 3) << run.out.toStdString();
    EXPECT_EQ(lines[0],
        "name1,birth1,life_path1,birthday1,destiny1,soul1,personality1,maturity1,name2,birth2,"
        "life_path2,birthday2,destiny2,soul2,personality2,maturity2,pair,life_path_relation,"
        "birthday_relation,destiny_relation,soul_relation,personality_relation,"
        "maturity_relation\r");
    const QList<QByteArray> first = lines[1].chopped(1).split(',');
    ASSERT_EQ(first.size(), 23);
    EXPECT_EQ(first.mid(0, 4), (QList<QByteArray> { "ANNA", "1990-10-11", "4", "2" }));
    EXPECT_EQ(first.mid(8, 4), (QList<QByteArray> { "ANNA", "1985-05-03", "4", "3" }));
    EXPECT_EQ(first[16], "8");
    EXPECT_EQ(first.mid(17),
        (QList<QByteArray> { "equal", "odd_even", "equal", "equal", "equal", "equal" }));
    // Without the first date: no pair number, no relation of the date's numbers.
    const QList<QByteArray> undated = lines[2].chopped(1).split(',');
    ASSERT_EQ(undated.size(), 23);
    EXPECT_EQ(undated[16], "");
    EXPECT_EQ(undated[17], "");
    EXPECT_EQ(undated[19], "both_odd"); // destiny 3 and BOB 2 + 6 + 2 = 10 -> 1
}

// --pair with the meanings and the sheets: item 2's meaning of the pair number from the date
// group, each relation's from the relation group (the destiny's own 同じ, 31, before the general
// one), and a compatibility sheet per line named after both names.
TEST(BatchPair, AddsTheMeaningsAndWritesACompatibilitySheetPerLine)
{
    FinderGroups groups;
    GroupData dates;
    for (int letter = 0; letter < 26; ++letter)
        dates.Values[std::size_t(letter)] = QString::number(letter % 9 + 1);
    dates.meaning(2, 8) = QStringLiteral("八の相性");
    groups.save(1, dates);
    GroupData relations;
    relations.meaning(1, 1) = QStringLiteral("同じ数");
    relations.meaning(1, 31) = QStringLiteral("運命数が同じ");
    relations.meaning(1, 4) = QStringLiteral("奇数と偶数の意味");
    groups.save(5, relations);
    QTemporaryDir sheets;
    const ToolRun run = RunTool(groups.arguments({ "--pair", "--item", "2", "--relation-group", "5",
                                    "--reading", sheets.path(), "--format", "json" }),
        "ANNA\t1990-10-11\tANNA\t1985-05-03\nANNA\t\tANNA\t1985-05-03\n");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QJsonParseError error;
    const QJsonArray records = QJsonDocument::fromJson(run.out, &error).array();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    ASSERT_EQ(records.size(), 2);
    const QJsonObject record = records[0].toObject();
    EXPECT_EQ(record.value("pair_meaning").toString(), QStringLiteral("八の相性"));
    EXPECT_EQ(record.value("life_path_relation_meaning").toString(), QStringLiteral("同じ数"));
    EXPECT_EQ(
        record.value("birthday_relation_meaning").toString(), QStringLiteral("奇数と偶数の意味"));
    EXPECT_EQ(record.value("destiny_relation_meaning").toString(), QStringLiteral("運命数が同じ"));
    const QString sheet = record.value("sheet").toString();
    EXPECT_EQ(QFileInfo(sheet).fileName(),
        QStringLiteral("ANNAとANNA_相性鑑定書_%1.pdf")
            .arg(QDate::currentDate().toString(Qt::ISODate)));
    EXPECT_GT(QFileInfo(sheet).size(), 1000) << sheet.toStdString();

    // Without the first date what cannot be had is null, as --chart writes it; a relation that
    // is there keeps its meaning.
    const QJsonObject undated = records[1].toObject();
    for (const char *key : { "birth1", "life_path1", "pair", "life_path_relation", "pair_meaning",
             "life_path_relation_meaning" })
        EXPECT_TRUE(undated.value(QLatin1String(key)).isNull()) << key;
    EXPECT_EQ(undated.value("destiny_relation").toString(), QStringLiteral("equal"));
    EXPECT_EQ(undated.value("destiny_relation_meaning").toString(), QStringLiteral("運命数が同じ"));
}

} // namespace
