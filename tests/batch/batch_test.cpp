#include "batchtesting.h"

#include "store/cp932.h"
#include "store/grouplocation.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

// The batch calculator, run as a separate process against group folders saved by the store.

namespace {

using velmoth_test::PrintTo;

const QByteArray Header = "name\ttranslation\truling\tvalid\teven\todd\tpass1\tpass2\tpass3";

enum class Source { Group3, Group4, Group5, Defaults };

// Group 3: the default values, "11", "99" and "100" active, "22" present but off, and some
// meanings. Group 4: A is "1P2" and N is empty. Group 5: A is a hundred "1", B ten thousand "2",
// to reach the limit on the size of one translation. Every test saves its own copy.
class BatchTest : public testing::Test {
protected:
    void SetUp() override
    {
        GroupData three = DefaultGroup();
        const std::pair<int, const char16_t *> specials[]
            = { { 1, u"11" }, { 0, u"22" }, { 1, u"99" }, { 1, u"100" } };
        for (int slot = 0; slot < 4; ++slot) {
            three.SpecialOn[slot] = specials[slot].first;
            three.SpecialNum[slot] = QString::fromUtf16(specials[slot].second);
        }
        three.meaning(2, 1) = QStringLiteral("one");
        three.meaning(2, 3) = QStringLiteral("三の意味");
        three.meaning(2, 11) = QStringLiteral("十一\r\n二行目");
        three.meaning(2, 99) = QStringLiteral("九十九");
        three.meaning(7, 3) = QStringLiteral("seven three");
        folders.save(3, three);

        GroupData four = DefaultGroup();
        four.Values[0] = QStringLiteral("1P2");
        four.Values[13] = QString();
        folders.save(4, four);

        GroupData five = DefaultGroup();
        five.Values[0] = QString(100, u'1');
        five.Values[1] = QString(10000, u'2');
        folders.save(5, five);
        before = folders.snapshot();
    }

    void TearDown() override
    {
        EXPECT_EQ(folders.snapshot(), before) << "the group folders changed";
    }

    QStringList sourceArguments(Source source) const
    {
        switch (source) {
        case Source::Group3:
            return { "--groups", folders.root(), "--group", "3" };
        case Source::Group4:
            return { "--groups", folders.root(), "--group", "4" };
        case Source::Group5:
            return { "--groups", folders.root(), "--group", "5" };
        case Source::Defaults:
            break;
        }
        return { "--default-values" };
    }

    GroupFolders folders;
    QMap<QString, QString> before;
};

struct WorkedCase {
    const char *name;
    Source source;
    const char16_t *input;
    QByteArray record;
};

class WorkedExampleTest : public BatchTest, public testing::WithParamInterface<WorkedCase> { };

TEST_P(WorkedExampleTest, PrintsWhatCalculateShows)
{
    const WorkedCase &c = GetParam();
    const ToolRun run = RunTool(sourceArguments(c.source) << QString::fromUtf16(c.input));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, QByteArray());
    EXPECT_EQ(run.lines(), (QList<QByteArray> { Header, c.record }));
}

INSTANTIATE_TEST_SUITE_P(Table, WorkedExampleTest,
    testing::Values(
        WorkedCase { "ANNA", Source::Group3, u"ANNA", "ANNA\t1551\t3\t4\t0\t4\t12\t3\t0" },
        WorkedCase { "anna", Source::Group3, u"anna", "anna\t1551\t3\t4\t0\t4\t12\t3\t0" },
        WorkedCase { "FUN", Source::Group3, u"FUN", "FUN\t865\t1\t3\t2\t1\t19\t10\t1" },
        WorkedCase { "FC with 11", Source::Group3, u"FC", "FC\t83\t11\t2\t1\t1\t11\t0\t0" },
        WorkedCase { "FC default values", Source::Defaults, u"FC", "FC\t83\t2\t2\t1\t1\t11\t2\t0" },
        WorkedCase {
            "ZZZ1 with 22 off", Source::Group3, u"ZZZ1", "ZZZ1\t7771\t4\t4\t0\t4\t22\t4\t0" },
        WorkedCase { "29 with 11", Source::Group3, u"29", "29\t29\t11\t2\t1\t1\t11\t0\t0" },
        WorkedCase { "11 with 11", Source::Group3, u"11", "11\t11\t2\t2\t0\t2\t2\t0\t0" },
        WorkedCase { "special 99", Source::Group3, u"99999999999",
            "99999999999\t99999999999\t99\t11\t0\t11\t99\t0\t0" },
        WorkedCase { "special 100", Source::Group3, u"999999999991",
            "999999999991\t999999999991\t100\t12\t0\t12\t100\t0\t0" },
        WorkedCase { "A-B", Source::Defaults, u"A-B", "A-B\t1 2\t3\t2\t1\t1\t3\t0\t0" },
        WorkedCase { "0", Source::Defaults, u"0", "0\t0\t0\t\t\t\t\t\t" },
        WorkedCase { "punctuation", Source::Defaults, u"!?", "!?\t  \t0\t\t\t\t\t\t" },
        WorkedCase { "empty name", Source::Defaults, u"", "\t\t0\t\t\t\t\t\t" },
        WorkedCase { "kana", Source::Defaults, u"ゆき", "ゆき\t  \t0\t\t\t\t\t\t" },
        WorkedCase { "P in a value", Source::Group4, u"AB", "AB\t1P22\t1\t4\t3\t1\t1\t0\t0" },
        WorkedCase { "empty values", Source::Group4, u"NN", "NN\t\t0\t\t\t\t\t\t" }),
    [](const auto &row) { return RowName(row); });

struct MeaningCase {
    const char *name;
    int item;
    const char16_t *input;
    QByteArray meaning; // as TSV writes it
};

class MeaningTest : public BatchTest, public testing::WithParamInterface<MeaningCase> { };

TEST_P(MeaningTest, AddsTheMeaningOfTheItem)
{
    const MeaningCase &c = GetParam();
    const ToolRun run = RunTool(sourceArguments(Source::Group3)
        << "--item" << QString::number(c.item) << QString::fromUtf16(c.input));
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines().size(), 2);
    EXPECT_EQ(run.lines()[0], Header + "\tmeaning");
    EXPECT_EQ(run.lines()[1].split('\t').value(9), c.meaning);
}

INSTANTIATE_TEST_SUITE_P(Table, MeaningTest,
    testing::Values(MeaningCase { "ANNA item 2", 2, u"ANNA", "三の意味" },
        MeaningCase { "ANNA item 7", 7, u"ANNA", "seven three" },
        MeaningCase { "ANNA item 1 empty", 1, u"ANNA", "" },
        MeaningCase { "line break escaped", 2, u"FC", "十一\\r\\n二行目" },
        MeaningCase { "99 has a meaning", 2, u"99999999999", "九十九" },
        MeaningCase { "100 has none", 2, u"999999999991", "" },
        MeaningCase { "0 has none", 2, u"!?", "" }),
    [](const auto &row) { return RowName(row); });

// A name with every character that a format must escape or quote.
const QString Awkward = QStringLiteral("a\tb\"c,d\\e\rf\ng");
// Its translation, with the same CR and LF: "1 2 3 4 5", CR, "8", LF, "3"; the digits add up to
// 26, then 8.
const QByteArray AwkwardTranslation = "1 2 3 4 5\r8\n3";

TEST_F(BatchTest, TsvEscapesBackslashTabAndLineBreaks)
{
    const ToolRun run = RunTool(sourceArguments(Source::Defaults) << Awkward);
    EXPECT_EQ(run.out,
        Header + "\n" + "a\\tb\"c,d\\\\e\\rf\\ng\t1 2 3 4 5\\r8\\n3\t8\t7\t3\t4\t26\t8\t0\n");
}

TEST_F(BatchTest, CsvQuotesAsRfc4180)
{
    const ToolRun run = RunTool(sourceArguments(Source::Defaults) << "--format"
                                                                  << "csv" << Awkward << "A B"
                                                                  << "!?");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out,
        "name,translation,ruling,valid,even,odd,pass1,pass2,pass3\r\n"
        "\"a\tb\"\"c,d\\e\rf\ng\",\"1 2 3 4 5\r8\n3\",8,7,3,4,26,8,0\r\n"
        "A B,1 2,3,2,1,1,3,0,0\r\n"
        "!?,  ,0,,,,,,\r\n");
}

// What a spreadsheet program reads: Python's csv module, with the encoding that takes the byte
// order mark away, gives back every field of every record, Japanese text and line breaks
// inside a field included.
TEST_F(BatchTest, CsvReadsBackInASpreadsheetsWay)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "no python3";
    const QString hanako = QStringLiteral("山田 花子");
    const ToolRun run = RunTool(sourceArguments(Source::Group3) << "--format"
                                                                << "csv"
                                                                << "--spreadsheet"
                                                                << "--item"
                                                                << "2" << hanako << "ANNA"
                                                                << "FC" << Awkward);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_TRUE(run.out.startsWith("\xEF\xBB\xBF"));
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("names.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(run.out);
    file.close();
    QProcess reader;
    reader.start(python,
        { QStringLiteral("-c"),
            QStringLiteral("import csv, json, sys\n"
                           "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                           "    print(json.dumps(list(csv.reader(f))))\n"),
            file.fileName() });
    ASSERT_TRUE(reader.waitForFinished(60000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
    const QList<QStringList> expected = {
        { "name", "translation", "ruling", "valid", "even", "odd", "pass1", "pass2", "pass3",
            "meaning" },
        { hanako, QString(5, u' '), "0", "", "", "", "", "", "", "" },
        { "ANNA", "1551", "3", "4", "0", "4", "12", "3", "0", QStringLiteral("三の意味") },
        { "FC", "83", "11", "2", "1", "1", "11", "0", "0", QStringLiteral("十一\r\n二行目") },
        { Awkward, QString::fromLatin1(AwkwardTranslation), "8", "7", "3", "4", "26", "8", "0",
            "" },
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].toVariant().toStringList(), expected[i]) << "row " << i;
}

// For spreadsheet programs only on request: a byte order mark first and CR LF after every record,
// in both delimited formats; without the option the output is unchanged, and JSON refuses it.
TEST_F(BatchTest, SpreadsheetOptionAddsByteOrderMarkAndCrLf)
{
    struct Case {
        const char *format;
        bool forSpreadsheet;
        QByteArray expected;
    };
    const Case cases[] = {
        { "tsv", false,
            "name\ttranslation\truling\tvalid\teven\todd\tpass1\tpass2\tpass3\n"
            "A B\t1 2\t3\t2\t1\t1\t3\t0\t0\n" },
        { "tsv", true,
            "\xEF\xBB\xBF"
            "name\ttranslation\truling\tvalid\teven\todd\tpass1\tpass2\tpass3\r\n"
            "A B\t1 2\t3\t2\t1\t1\t3\t0\t0\r\n" },
        { "csv", false,
            "name,translation,ruling,valid,even,odd,pass1,pass2,pass3\r\n"
            "A B,1 2,3,2,1,1,3,0,0\r\n" },
        { "csv", true,
            "\xEF\xBB\xBF"
            "name,translation,ruling,valid,even,odd,pass1,pass2,pass3\r\n"
            "A B,1 2,3,2,1,1,3,0,0\r\n" },
    };
    for (const Case &c : cases) {
        QStringList arguments = sourceArguments(Source::Defaults) << "--format" << c.format;
        if (c.forSpreadsheet)
            arguments << "--spreadsheet";
        const ToolRun run = RunTool(arguments << "A B");
        EXPECT_EQ(run.exitCode, 0) << c.format;
        EXPECT_EQ(run.out, c.expected) << c.format << " " << c.forSpreadsheet;
    }
    const ToolRun json = RunTool(sourceArguments(Source::Defaults) << "--format"
                                                                   << "json"
                                                                   << "--spreadsheet"
                                                                   << "A B");
    EXPECT_EQ(json.exitCode, 2);
    EXPECT_TRUE(json.err.contains("--spreadsheet goes with --format csv or tsv"))
        << json.err.toStdString();
}

// For spreadsheet programs a name that one would run as a formula is shown as text (a leading
// apostrophe), in both delimited formats, while the numbers stay numbers; without the option
// the output stays exactly as it was, for the programs that read it.
TEST_F(BatchTest, SpreadsheetOutputShowsFormulaNamesAsText)
{
    const QByteArray names = "=A\n+A\n-A\n@A\n\tA\nA=\n";
    struct Case {
        const char *format;
        bool forSpreadsheet;
        QList<QByteArray> starts; // the name cell of each record after the header
    };
    const Case cases[] = {
        { "csv", true, { "'=A,", "'+A,", "'-A,", "'@A,", "'\tA,", "A=," } },
        { "tsv", true, { "'=A\t", "'+A\t", "'-A\t", "'@A\t", "'\\tA\t", "A=\t" } },
        { "csv", false, { "=A,", "+A,", "-A,", "@A,", "\tA,", "A=," } },
        { "tsv", false, { "=A\t", "+A\t", "-A\t", "@A\t", "\\tA\t", "A=\t" } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.format) + (c.forSpreadsheet ? " for a spreadsheet" : ""));
        QStringList arguments = sourceArguments(Source::Defaults) << "--format" << c.format;
        if (c.forSpreadsheet)
            arguments << "--spreadsheet";
        const ToolRun run = RunTool(arguments, names);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QList<QByteArray> records = run.lines().mid(1);
        ASSERT_EQ(records.size(), c.starts.size());
        for (qsizetype i = 0; i < records.size(); ++i) {
            EXPECT_TRUE(records[i].startsWith(c.starts[i])) << records[i].toStdString();
            // The name's apostrophe is the only one: no number cell gets one.
            EXPECT_EQ(records[i].count('\''), c.starts[i].startsWith('\'') ? 1 : 0);
        }
    }
}

// A list that a spreadsheet program saved as text on a Japanese system is in Shift_JIS (code
// page 932): with the option it gives the names the same list gives in UTF-8; without it, or
// with a line that is no text in either, the run stops, and the message says what to do.
TEST_F(BatchTest, InputInCodePage932NeedsItsOption)
{
    // Half-width katakana are single bytes; 表 ends in the byte of a backslash.
    const QString names = QStringLiteral("ANNA\r\nｱﾝﾅ 表\r\nFUN\r\n");
    const ToolRun utf8 = RunTool(sourceArguments(Source::Group3), names.toUtf8());
    ASSERT_EQ(utf8.exitCode, 0);
    struct Case {
        const char *name;
        QStringList options;
        QByteArray input;
        int exitCode;
        QByteArray out;
        QByteArray err;
    } cases[] = {
        { "cp932 read as cp932", { "--input-encoding", "cp932" }, EncodeCp932(names), 0, utf8.out,
            "" },
        { "another name for it", { "--input-encoding=Shift_JIS" }, EncodeCp932(names), 0, utf8.out,
            "" },
        { "cp932 read as UTF-8", {}, EncodeCp932(names), 2,
            Header + "\nANNA\t1551\t3\t4\t0\t4\t12\t3\t0\n",
            "velmoth-batch: input line 2 is not UTF-8 text (for a list in Shift_JIS, as a "
            "spreadsheet program saves it: --input-encoding cp932)\n" },
        { "a pair that is no character", { "--input-encoding", "cp932" }, "ANNA\r\n\x85\x40\r\n", 2,
            Header + "\nANNA\t1551\t3\t4\t0\t4\t12\t3\t0\n",
            "velmoth-batch: input line 2 is not code page 932 (Shift_JIS) text\n" },
    };
    for (const Case &c : cases) {
        const ToolRun run = RunTool(sourceArguments(Source::Group3) << c.options, c.input);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        EXPECT_EQ(run.out, c.out) << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
    }
}

TEST_F(BatchTest, JsonIsOneArrayOfObjectsWithNullForAnEmptyResult)
{
    const QString control = QStringLiteral("x\x01y");
    const ToolRun run = RunTool(sourceArguments(Source::Group3) << "--format=json"
                                                                << "--item"
                                                                << "2" << Awkward << "ANNA"
                                                                << "!?" << control);
    EXPECT_EQ(run.exitCode, 0);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonArray records = document.array();
    ASSERT_EQ(records.size(), 4);

    const QJsonObject awkward = records[0].toObject();
    EXPECT_EQ(awkward["name"].toString(), Awkward);
    EXPECT_EQ(awkward["translation"].toString(), QString::fromLatin1(AwkwardTranslation));
    EXPECT_EQ(awkward["ruling"].toInteger(), 8);
    EXPECT_EQ(awkward["meaning"].toString(), QString());

    const QJsonObject anna = records[1].toObject();
    EXPECT_EQ(anna.keys().size(), 10);
    const char *numbers[] = { "ruling", "valid", "even", "odd", "pass1", "pass2", "pass3" };
    const int annaNumbers[] = { 3, 4, 0, 4, 12, 3, 0 };
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(anna[numbers[i]].isDouble()) << numbers[i];
        EXPECT_EQ(anna[numbers[i]].toInt(), annaNumbers[i]) << numbers[i];
    }
    EXPECT_EQ(anna["meaning"].toString(), QStringLiteral("三の意味"));

    const QJsonObject none = records[2].toObject();
    EXPECT_EQ(none["ruling"].toInt(-1), 0);
    for (int i = 1; i < 7; ++i)
        EXPECT_TRUE(none[numbers[i]].isNull()) << numbers[i];
    EXPECT_EQ(records[3].toObject()["name"].toString(), control);
}

TEST_F(BatchTest, JsonWithoutNamesIsAnEmptyArray)
{
    const ToolRun run = RunTool(sourceArguments(Source::Defaults) << "--format"
                                                                  << "json");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(QJsonDocument::fromJson(run.out).array(), QJsonArray());
}

TEST_F(BatchTest, WantPrintsOnlyTheNamesWithTheseRulingNumbers)
{
    struct Case {
        const char *want;
        QList<QByteArray> names;
    } cases[] = {
        { "3,11", { "ANNA", "FC", "29" } },
        { "0", { "!?" } },
        { "5", {} },
    };
    for (const Case &c : cases) {
        const ToolRun run = RunTool(sourceArguments(Source::Group3) << "--want" << c.want << "ANNA"
                                                                    << "FUN"
                                                                    << "FC"
                                                                    << "29"
                                                                    << "!?");
        EXPECT_EQ(run.exitCode, 0) << c.want;
        QList<QByteArray> names;
        for (const QByteArray &line : run.lines().mid(1))
            names.append(line.split('\t').first());
        EXPECT_EQ(names, c.names) << c.want;
    }
}

TEST_F(BatchTest, StandardInputGivesOneNamePerLine)
{
    // A byte order mark, Windows and Unix line ends, an empty line, a CR inside a line, two CRs
    // at the end of a line (one is dropped) and a last line without a line end.
    const QByteArray input = "\xEF\xBB\xBF"
                             "ANNA\r\nFUN\n\nx\ry\nA\r\r\nFC";
    const ToolRun run = RunTool(sourceArguments(Source::Group3), input);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.lines(),
        (QList<QByteArray> { Header, "ANNA\t1551\t3\t4\t0\t4\t12\t3\t0",
            "FUN\t865\t1\t3\t2\t1\t19\t10\t1", "\t\t0\t\t\t\t\t\t",
            "x\\ry\t6\\r1\t7\t2\t1\t1\t7\t0\t0", "A\\r\t1\\r\t1\t1\t0\t1\t1\t0\t0",
            "FC\t83\t11\t2\t1\t1\t11\t0\t0" }));
}

TEST_F(BatchTest, NamesAsArgumentsLeaveStandardInputUnread)
{
    const ToolRun run = RunTool(sourceArguments(Source::Defaults) << "--"
                                                                  << "-ANNA",
        "FUN\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.lines(), (QList<QByteArray> { Header, "-ANNA\t 1551\t3\t4\t0\t4\t12\t3\t0" }));
}

// More input than the reader's block, with lines of different lengths across its boundaries.
TEST_F(BatchTest, LongInputIsReadWhole)
{
    const QByteArray pattern[] = { "ANNA", "FUN", "", "Zz" };
    const QByteArray records[] = { "ANNA\t1551\t3\t4\t0\t4\t12\t3\t0",
        "FUN\t865\t1\t3\t2\t1\t19\t10\t1", "\t\t0\t\t\t\t\t\t", "Zz\t77\t5\t2\t0\t2\t14\t5\t0" };
    constexpr int count = 400000;
    QByteArray input;
    for (int i = 0; i < count; ++i)
        input += pattern[i % 4] + '\n';
    const ToolRun run = RunTool(sourceArguments(Source::Defaults), input);
    EXPECT_EQ(run.exitCode, 0);
    const QList<QByteArray> lines = run.lines();
    ASSERT_EQ(lines.size(), count + 1);
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(lines[i + 1], records[i % 4]) << "record " << i;
}

TEST_F(BatchTest, HelpExplainsEveryOptionAndField)
{
    const ToolRun run = RunTool({ "--help" });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, QByteArray());
    for (const char *word : { "--groups DIR", "--group N", "--default-values", "--item I",
             "--item all", "--reading DIR", "--force", "sheet", "meanings", "--format F",
             "--want LIST", "tsv", "--input-encoding E", "cp932", "byte order mark", "csv", "json",
             "translation", "ruling", "valid", "even", "odd", "pass1", "pass2", "pass3", "meaning",
             "carriage return", "null", "10,000,000 characters", "--spelling S", "--readings",
             "mecab-ipadic" })
        EXPECT_TRUE(run.out.contains(word)) << word;
}

// The entries of the help's option list: "--groups DIR", "--item all", "-h, --help".
QStringList HelpOptionEntries(const QString &help)
{
    QStringList entries;
    const QStringList lines = help.split(u'\n');
    const qsizetype from = lines.indexOf(QStringLiteral("Options:"));
    for (qsizetype i = from + 1; from >= 0 && i < lines.size() && lines[i].startsWith(u' '); ++i) {
        static const QRegularExpression entry(QStringLiteral("^  (-\\S.*?)(  |$)"));
        if (const QRegularExpressionMatch match = entry.match(lines[i]); match.hasMatch())
            entries.append(match.captured(1));
    }
    return entries;
}

// The same entries of a manual page: the line after each ".TP", its font macro taken away
// (".BI \-\-groups " DIR"" is "--groups DIR", ".B \-\-item all" is "--item all").
QStringList ManualOptionEntries(const QString &page)
{
    QStringList entries;
    const QStringList lines = page.split(u'\n');
    static const QRegularExpression argument(QStringLiteral("\"([^\"]*)\"|(\\S+)"));
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] != u".TP")
            continue;
        const QString line = lines[i + 1];
        const QString macro = line.section(u' ', 0, 0);
        QStringList arguments;
        for (auto it = argument.globalMatch(line.section(u' ', 1)); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            arguments.append(match.captured(1) + match.captured(2));
        }
        // .B and .I join their arguments with blanks, the alternating ones without.
        QString entry = arguments.join(macro.size() == 2 ? QStringLiteral(" ") : QString());
        entries.append(entry.replace(QStringLiteral("\\-"), QStringLiteral("-")));
    }
    return entries;
}

// The manual page and --help list the same options, so that one is not changed without the
// other.
TEST(BatchManualPage, ListsTheOptionsOfTheHelp)
{
    const ToolRun run = RunTool({ "--help" });
    const QStringList help = HelpOptionEntries(QString::fromLocal8Bit(run.out));
    ASSERT_GE(help.size(), 10) << run.out.toStdString();
    QFile page(QStringLiteral(VELMOTH_BATCH_MANUAL));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QStringList manual = ManualOptionEntries(QString::fromUtf8(page.readAll()));
    EXPECT_EQ(manual.join(u'\n').toStdString(), help.join(u'\n').toStdString());
}

// Without --groups the tool reads the program's own group folders: beside its executable when
// the portable marker is there, else in the user's data folder; --groups still wins.
TEST(BatchDefaultFolder, FollowsThePortableMarkerAndGivesWayToGroups)
{
    GroupFolders beside; // holds the copied tool
    GroupFolders data; // $XDG_DATA_HOME
    GroupFolders named;
    const QString tool = beside.root() + QStringLiteral("/velmoth-batch");
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMOTH_BATCH), tool));
    GroupData two = DefaultGroup();
    two.Values.fill(QStringLiteral("2"));
    GroupData three = DefaultGroup();
    three.Values.fill(QStringLiteral("3"));
    beside.save(3, DefaultGroup()); // ANNA: 1551 -> 12 -> 3
    ASSERT_TRUE(QDir().mkpath(data.root() + QStringLiteral("/velmoth")));
    {
        const QString folder = data.root() + QStringLiteral("/velmoth/");
        ASSERT_TRUE(QDir().mkpath(GroupFolderPath(folder, 3)));
        FailOnMessage sink;
        SaveGroup(folder, 3, two, sink); // ANNA: 2222 -> 8
    }
    named.save(3, three); // ANNA: 3333 (the translation tells the three groups apart)

    const auto translation = [&](const QStringList &arguments) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), data.root());
        process.setProcessEnvironment(env);
        process.start(tool, arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput().split('\n').value(1).split('\t').value(1);
    };
    const QStringList group3
        = { QStringLiteral("--group"), QStringLiteral("3"), QStringLiteral("ANNA") };
    EXPECT_EQ(translation(group3), "2222"); // installed: the user's data folder
    EXPECT_EQ(
        translation(QStringList { QStringLiteral("--groups"), named.root() } + group3), "3333");
    QFile marker(beside.root() + u'/' + PortableMarkerName);
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    EXPECT_EQ(translation(group3), "1551"); // portable: beside the executable
    EXPECT_EQ(
        translation(QStringList { QStringLiteral("--groups"), named.root() } + group3), "3333");
}

// The records and the help alike: output that cannot be written is status 2 with a message.
TEST_F(BatchTest, OutputThatCannotBeWrittenIsAnError)
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full here";
    for (const QStringList &arguments :
        { sourceArguments(Source::Defaults) << "ANNA", QStringList { "--help" } }) {
        QProcess process;
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QStringLiteral(VELMOTH_BATCH), arguments);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 2) << arguments.join(u' ').toStdString();
        const QByteArray err = process.readAllStandardError();
        EXPECT_TRUE(err.startsWith("velmoth-batch: cannot write")) << err.toStdString();
        EXPECT_EQ(err.count('\n'), 1);
    }
}

// One rule for names from arguments and from standard input: a byte order mark is skipped only at
// the very start of standard input (anywhere else it is a character of the name), and bytes that
// are not UTF-8 are refused with status 2.
TEST_F(BatchTest, ArgumentsAndInputFollowOneRuleForMarksAndBadBytes)
{
    const QByteArray mark = "\xEF\xBB\xBF";
    const ToolRun input
        = RunTool(sourceArguments(Source::Defaults), mark + "ANNA\n" + mark + "ANNA\n");
    ASSERT_EQ(input.exitCode, 0) << input.err.toStdString();
    ASSERT_EQ(input.lines().size(), 3);
    EXPECT_TRUE(input.lines()[1].startsWith("ANNA\t"));
    EXPECT_TRUE(input.lines()[2].startsWith(mark + "ANNA\t")) << input.lines()[2].toStdString();
    const ToolRun argument
        = RunTool(sourceArguments(Source::Defaults) << QStringLiteral("\uFEFFANNA"));
    ASSERT_EQ(argument.exitCode, 0);
    EXPECT_EQ(argument.lines().value(1), input.lines()[2]);

    // Bytes that no QString argument can carry: through the shell.
    for (const char *bytes : { "\\377\\376", "A\\343\\201" }) {
        QProcess process;
        process.start(QStringLiteral("/bin/sh"),
            { "-c",
                QStringLiteral("exec \"$0\" --default-values \"$(printf '%1')\"")
                    .arg(QString::fromLatin1(bytes)),
                QStringLiteral(VELMOTH_BATCH) });
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 2) << bytes;
        EXPECT_EQ(process.readAllStandardOutput(), QByteArray()) << bytes;
        EXPECT_EQ(process.readAllStandardError().toStdString(),
            "velmoth-batch: argument 2 is not UTF-8 text\n");
    }
}

// One name of ten million characters, and one whose translation has ten million: both are
// calculated in full.
TEST_F(BatchTest, NamesAndTranslationsUpToTheLimitAreCalculated)
{
    constexpr qsizetype Limit = 10'000'000;
    const struct {
        Source source;
        QByteArray name;
        qsizetype translationSize;
        QByteArray ruling;
    } cases[] = {
        { Source::Group5, QByteArray(100'000, 'A'), Limit, "1" }, // ten million "1"
        { Source::Group4, QByteArray(Limit, 'N'), 0, "0" }, // N is empty
    };
    for (const auto &c : cases) {
        const ToolRun run = RunTool(sourceArguments(c.source), c.name + '\n');
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        ASSERT_EQ(run.lines().size(), 2);
        const QList<QByteArray> fields = run.lines()[1].split('\t');
        EXPECT_EQ(fields.value(0).size(), c.name.size());
        EXPECT_EQ(fields.value(1).size(), c.translationSize);
        EXPECT_EQ(fields.value(2), c.ruling);
    }
}

// On a machine with less memory than a run within the limits needs, the run ends with a message
// like any other failure, not with an abort. Here the process may have 100 MiB of address space:
// enough to start (about 60), not for a translation of ten million characters (about 150).
TEST_F(BatchTest, TooLittleMemoryIsAMessage)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
    QProcess process;
    process.setChildProcessModifier([] {
        const rlimit limit { 100 << 20, 100 << 20 };
        ::setrlimit(RLIMIT_AS, &limit);
    });
    process.start(QStringLiteral(VELMOTH_BATCH), sourceArguments(Source::Group5));
    ASSERT_TRUE(process.waitForStarted());
    process.write(QByteArray(100'000, 'A') + '\n');
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_EQ(process.readAllStandardError().toStdString(), "velmoth-batch: not enough memory\n");
}

// A failing write says the same, and stops the run, wherever the names come from. The output is
// larger than one block (a name of ten "B" translates to a hundred thousand "2"), so that the
// first write fails in the middle of the names.
TEST_F(BatchTest, WriteFailureSaysTheSameForArgumentsAndInput)
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full here";
    const QString name(10, u'B');
    QStringList arguments = sourceArguments(Source::Group5);
    QByteArray input;
    for (int i = 0; i < 12; ++i) {
        arguments << name;
        input += name.toLatin1() + '\n';
    }
    QList<std::string> messages;
    for (const bool fromArguments : { true, false }) {
        QProcess process;
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QStringLiteral(VELMOTH_BATCH),
            fromArguments ? arguments : sourceArguments(Source::Group5));
        ASSERT_TRUE(process.waitForStarted());
        if (!fromArguments)
            process.write(input);
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 2) << fromArguments;
        messages.append(process.readAllStandardError().toStdString());
    }
    EXPECT_EQ(messages[0], "velmoth-batch: cannot write the output: No space left on device\n");
    EXPECT_EQ(messages[1], messages[0]);
}

struct ErrorCase {
    const char *name;
    QStringList arguments; // "{root}" stands for the application folder
    QByteArray input = {};
    bool inputIsFolder = false;
};

class ErrorTest : public BatchTest, public testing::WithParamInterface<ErrorCase> { };

TEST_P(ErrorTest, ExitsWithStatus2AndOneLineOnStandardError)
{
    const ErrorCase &c = GetParam();
    QStringList arguments = c.arguments;
    arguments.replaceInStrings(QStringLiteral("{root}"), folders.root());
    QProcess process;
    if (c.inputIsFolder)
        process.setStandardInputFile(folders.root());
    process.start(QStringLiteral(VELMOTH_BATCH), arguments);
    ASSERT_TRUE(process.waitForStarted());
    if (!c.inputIsFolder) {
        process.write(c.input);
        process.closeWriteChannel();
    }
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 2);
    const QByteArray err = process.readAllStandardError();
    EXPECT_TRUE(err.startsWith("velmoth-batch: ")) << err.toStdString();
    EXPECT_TRUE(err.endsWith('\n'));
    EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, ErrorTest,
    testing::Values(ErrorCase { "no source", { "ANNA" } },
        ErrorCase { "both sources", { "--groups", "{root}", "--group", "3", "--default-values" } },
        ErrorCase { "missing folder", { "--groups", "{root}/nowhere", "--group", "3", "A" } },
        ErrorCase { "missing group folder", { "--groups", "{root}", "--group", "7", "A" } },
        ErrorCase { "group 0", { "--groups", "{root}", "--group", "0", "A" } },
        ErrorCase { "group 26", { "--groups", "{root}", "--group", "26", "A" } },
        ErrorCase { "group not a number", { "--groups", "{root}", "--group", "three", "A" } },
        ErrorCase { "group empty", { "--groups", "{root}", "--group=", "A" } },
        ErrorCase { "group without groups", { "--default-values", "--group", "3", "A" } },
        ErrorCase { "groups without group", { "--groups", "{root}", "A" } },
        ErrorCase { "item 0", { "--default-values", "--item", "0", "A" } },
        ErrorCase { "item 8", { "--default-values", "--item", "8", "A" } },
        ErrorCase { "item All", { "--default-values", "--item", "All", "A" } },
        ErrorCase { "reading without a folder", { "--default-values", "--reading=", "A" } },
        ErrorCase { "force without reading", { "--default-values", "--force", "A" } },
        ErrorCase { "format xml", { "--default-values", "--format", "xml", "A" } },
        ErrorCase {
            "input encoding unknown", { "--default-values", "--input-encoding", "latin1" } },
        ErrorCase { "input encoding with names as arguments",
            { "--default-values", "--input-encoding", "cp932", "A" } },
        ErrorCase { "want with an empty entry", { "--default-values", "--want", "3,,11", "A" } },
        ErrorCase { "want negative", { "--default-values", "--want", "-1", "A" } },
        ErrorCase { "unknown option", { "--default-values", "--frobnicate", "A" } },
        ErrorCase { "spelling style unknown", { "--default-values", "--spelling", "kunrei", "A" } },
        ErrorCase { "readings without spelling", { "--default-values", "--readings", "A" } },
        ErrorCase { "value missing", { "--default-values", "--format" } },
        ErrorCase { "option twice", { "--default-values", "--item", "1", "--item", "2", "A" } },
        ErrorCase { "line break in a bad value", { "--default-values", "--format", "x\ny" } },
        ErrorCase {
            "input not UTF-8", { "--groups", "{root}", "--group", "3" }, "ANNA\n\xff\xfe\n" },
        ErrorCase { "input cut inside a character", { "--default-values" }, "ANNA\n\xe3\x81" },
        ErrorCase { "input is a folder", { "--groups", "{root}", "--group", "3" }, {}, true },
        // A hundred thousand "B" of ten thousand characters each: a translation of a billion.
        ErrorCase { "translation beyond the limit", { "--groups", "{root}", "--group", "5" },
            QByteArray(100'000, 'B') + '\n' },
        ErrorCase { "translation beyond the limit from an argument",
            { "--groups", "{root}", "--group", "5", QString(100'000, u'B') } },
        ErrorCase { "translation one beyond the limit", { "--groups", "{root}", "--group", "5" },
            QByteArray(100'000, 'A') + "Z\n" },
        ErrorCase { "pair translation beyond the limit",
            { "--groups", "{root}", "--pair", "--destiny-group", "5", "--soul-group", "5",
                "--personality-group", "5", "--date-group", "5" },
            "A\t2000-01-01\t" + QByteArray(100'000, 'B') + "\t2000-01-01\n" },
        ErrorCase { "name beyond the limit", { "--groups", "{root}", "--group", "4" },
            QByteArray(10'000'001, 'N') }),
    [](const auto &row) { return RowName(row); });

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv); // QProcess wants an application object
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
