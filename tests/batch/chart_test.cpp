/*
 * Runs the batch tool in its chart mode and compares exit status, standard output, standard error
 * and written files with values worked out by hand. Each test first builds its own group folders,
 * then passes their root to the tool with options and tab-separated lines of name and date. The
 * plain tests share one input of four people and read the result as TSV, JSON or CSV; the two
 * tables vary the options, one for changed numbers and one for refusals. The year is given
 * wherever a personal year or a cycle is compared, so that those numbers do not depend on the day
 * of the run.
 */
#include "batchtesting.h"

#include "starter/startergroups.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// velmoth-batch --chart against the starter groups 1..3 saved by the store's own writer, and a
// group 5 with the default values and no special numbers.

namespace {

using velmoth_test::PrintTo;

// Groups 4 and 9 are not saved. A row below relies on 9 having no folder, so a group added here
// must not take that number.
class ChartFolders {
public:
    ChartFolders()
    {
        for (int group = 1; group <= 3; ++group)
            m_folders.save(group, Starter::Group(group));
        // The rows that want a total reduced to one digit name this group: with it 11 becomes 2
        // and 22 becomes 4, where the starter groups keep both.
        m_folders.save(5, DefaultGroup());
    }
    QString root() const { return m_folders.root(); }

private:
    GroupFolders m_folders;
};

// The argument list is taken by value, so the prepends change a copy and the caller's list stays
// as it was.
ToolRun RunChart(const ChartFolders &folders, QStringList arguments, const QByteArray &input)
{
    // Prepending goes backwards: the root first, then --groups, then --chart, which gives --chart
    // --groups ROOT followed by the caller's options.
    arguments.prepend(folders.root());
    arguments.prepend(QStringLiteral("--groups"));
    arguments.prepend(QStringLiteral("--chart"));
    return RunTool(arguments, input);
}

// The order matters, since the JSON tests pick people by index: 0 is ANNA, 2 has no date, 3 has no
// Latin letters. The second and fourth lines write their dates in Japanese eras, H2 being 1990 and
// 昭和64年 being 1989, and the output is expected in ISO form.
const QByteArray People = QByteArrayLiteral("ANNA\t1990-10-11\n"
                                            "FUN FUN\tH2.5.15\n"
                                            "NODATE\n"
                                            "山田 花子\t昭和64年1月7日\n");

TEST(BatchChart, WritesEveryNumberOfEveryLineAsTsv)
{
    const ChartFolders folders;
    const ToolRun run = RunChart(folders, { "--year", "2026" }, People);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty());
    // ANNA: the digits of 1990-10-11 add up to 22, which is kept; the letters are 1 + 5 + 5 + 1 =
    // 12 -> 3, the vowels 1 + 1 = 2, the consonants 5 + 5 = 10 -> 1. Maturity is life path and
    // destiny, 22 + 3 = 25 -> 7. The personal year adds month, day and year digits, 1 + 0 + 1 + 1
    // + 2 + 0 + 2 + 6 = 13 -> 4. FUN FUN counts 8 + 6 + 5 twice, 38 -> 11, which is kept as well.
    const QList<QByteArray> expected {
        "name\tdate\tlife_path\tbirthday\tdestiny\tsoul\tpersonality\tmaturity\tpersonal_year\t"
        "missing\tmost",
        "ANNA\t1990-10-11\t22\t11\t3\t2\t1\t7\t4\t2 3 4 6 7 8 9\t1 5",
        "FUN FUN\t1990-05-15\t3\t6\t11\t3\t8\t5\t3\t1 2 3 4 7 9\t5 6 8",
        // No date: the date numbers and maturity are empty, never 0.
        "NODATE\t\t\t\t8\t4\t4\t\t\t2 3 6 8 9\t4 5",
        // No letters: the name numbers are empty.
        "山田 花子\t1989-01-07\t8\t7\t\t\t\t\t9\t\t",
    };
    EXPECT_EQ(run.lines(), expected);
}

TEST(BatchChart, JsonHasNumbersNullsAndArrays)
{
    const ChartFolders folders;
    const ToolRun run = RunChart(folders, { "--year", "2026", "--format", "json" }, People);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QJsonParseError error;
    // The parse error is checked before any record is read, because a failed parse gives an empty
    // array, and the size check then guards the indexes below.
    const QJsonArray records = QJsonDocument::fromJson(run.out, &error).array();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    ASSERT_EQ(records.size(), 4);
    const QJsonObject anna = records[0].toObject();
    // toInt() gives 0 for a JSON string, so this also fails if the number was written as text.
    EXPECT_EQ(anna.value("life_path").toInt(), 22);
    EXPECT_EQ(anna.value("missing").toArray(), QJsonArray({ 2, 3, 4, 6, 7, 8, 9 }));
    EXPECT_EQ(anna.value("most").toArray(), QJsonArray({ 1, 5 }));
    const QJsonObject noDate = records[2].toObject();
    // A key that is absent reads as undefined, not null, so isNull() also proves that the field
    // was written.
    EXPECT_TRUE(noDate.value("date").isNull());
    EXPECT_TRUE(noDate.value("life_path").isNull());
    EXPECT_TRUE(noDate.value("maturity").isNull());
    const QJsonObject noLetters = records[3].toObject();
    EXPECT_EQ(noLetters.value("name").toString(), QStringLiteral("山田 花子"));
    EXPECT_TRUE(noLetters.value("destiny").isNull());
    EXPECT_TRUE(noLetters.value("missing").isNull());
    for (const char *key : { "name", "date", "life_path", "birthday", "destiny", "soul",
             "personality", "maturity", "personal_year", "missing", "most" })
        EXPECT_TRUE(anna.contains(QLatin1String(key))) << key;
}

TEST(BatchChart, CsvQuotesTheNameAndEndsRecordsInCrLf)
{
    const ChartFolders folders;
    const ToolRun run
        = RunChart(folders, { "--year", "2026", "--format", "csv" }, "ANNA, B\t1990-10-11\n");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The whole output is compared byte by byte, so the CR LF after the header and after the last
    // record counts too. Only the name holds a comma, and only it is quoted. The B adds 2 to
    // ANNA's 12, hence destiny 14 -> 5 and maturity 22 + 5 = 27 -> 9.
    EXPECT_EQ(run.out,
        QByteArray("name,date,life_path,birthday,destiny,soul,personality,maturity,personal_year,"
                   "missing,most\r\n\"ANNA, B\",1990-10-11,22,11,5,2,3,9,4,3 4 6 7 8 9,1 5\r\n"));
}

// A date that does not exist is one line on standard error, naming its input line; the lines
// around it are charted, and the exit status says that some were left out.
TEST(BatchChart, BadDateIsOneLineOnStandardErrorAndTheRunGoesOn)
{
    const ChartFolders folders;
    const ToolRun run = RunChart(folders, { "--year", "2026" },
        "ANNA\t1990-10-11\nBAD\t2023-02-30\nFUN FUN\t1990-05-15\nOLD\t平成元年1月7日\n"
        "WORDS\tyesterday\n");
    EXPECT_EQ(run.exitCode, 1);
    // Trimming drops the last line feed, which would otherwise give an empty fourth element.
    const QList<QByteArray> errors = run.err.trimmed().split('\n');
    ASSERT_EQ(errors.size(), 3) << run.err.toStdString();
    EXPECT_TRUE(errors[0].startsWith("velmoth-batch: input line 2: ")) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].startsWith("velmoth-batch: input line 4: ")) << errors[1].toStdString();
    // 平成 began on 8 January 1989, so 7 January of its first year is refused, and the message must
    // name the day from which the era counts.
    EXPECT_TRUE(QString::fromUtf8(errors[1]).contains(QStringLiteral("1月8日から")));
    EXPECT_TRUE(errors[2].startsWith("velmoth-batch: input line 5: ")) << errors[2].toStdString();
    const QList<QByteArray> lines = run.lines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith("ANNA\t"));
    EXPECT_TRUE(lines[2].startsWith("FUN FUN\t"));
}

// The arguments leave out --chart and --groups, which RunChart adds.
struct OptionRow {
    const char *name;
    QStringList arguments;
    QByteArray line;
    QByteArray record; // the record without its name and date
};

class BatchChartOptionTest : public testing::TestWithParam<OptionRow> { };

TEST_P(BatchChartOptionTest, ChangesTheNumbersItShould)
{
    const ChartFolders folders;
    QStringList arguments = GetParam().arguments;
    // filter() matches part of an argument, so it also finds "--year=2024", which
    // contains("--year") would miss; a second year would then be added to that row.
    if (arguments.filter(QStringLiteral("--year")).isEmpty())
        arguments += { QStringLiteral("--year"), QStringLiteral("2026") };
    const ToolRun run = RunChart(folders, arguments, GetParam().line);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(run.lines().size(), 2);
    const QByteArray record = run.lines()[1];
    // The inner indexOf finds the tab after the name, the outer one the tab after the date; what
    // follows is the numbers alone.
    EXPECT_EQ(record.mid(record.indexOf('\t', record.indexOf('\t') + 1) + 1), GetParam().record);
}

// Each row differs from the defaults only where its option reaches. By parts, 1990 -> 1, 10 -> 1
// and 11 -> 2 make life path 4 instead of 22, while maturity stays 7 since 4 + 3 = 7. Names by
// parts turn each FUN, 19, into 1, so destiny is 1 + 1 = 2 and the 11 of the whole sum never
// arises; maturity follows, 22 + 2 = 24 -> 6. For 2024 the personal year is 3 + 8 = 11, which is
// kept.
INSTANTIATE_TEST_SUITE_P(Table, BatchChartOptionTest,
    testing::Values(OptionRow { "defaults", {}, "ANNA\t1990-10-11\n",
                        "22\t11\t3\t2\t1\t7\t4\t2 3 4 6 7 8 9\t1 5" },
        OptionRow { "life path by parts", { "--life-path-method", "parts" }, "ANNA\t1990-10-11\n",
            "4\t11\t3\t2\t1\t7\t4\t2 3 4 6 7 8 9\t1 5" },
        OptionRow { "date group without special numbers", { "--date-group", "5" },
            "ANNA\t1990-10-11\n", "4\t2\t3\t2\t1\t7\t4\t2 3 4 6 7 8 9\t1 5" },
        OptionRow { "soul from the whole name group", { "--soul-group", "1" }, "ANNA\t1990-10-11\n",
            "22\t11\t3\t3\t1\t7\t4\t2 3 4 6 7 8 9\t1 5" },
        OptionRow { "personality from the vowel group", { "--personality-group", "2" },
            "ANNA\t1990-10-11\n", "22\t11\t3\t2\t2\t7\t4\t2 3 4 6 7 8 9\t1 5" },
        OptionRow { "destiny without special numbers", { "--destiny-group", "5" },
            "FUN FUN\t1990-10-11\n", "22\t11\t2\t3\t8\t6\t4\t1 2 3 4 7 9\t5 6 8" },
        OptionRow { "names by parts", { "--name-method", "parts" }, "FUN FUN\t1990-10-11\n",
            "22\t11\t2\t3\t8\t6\t4\t1 2 3 4 7 9\t5 6 8" },
        OptionRow { "another year", { "--year=2024" }, "ANNA\t1990-10-11\n",
            "22\t11\t3\t2\t1\t7\t11\t2 3 4 6 7 8 9\t1 5" }),
    RowNameOf<OptionRow>);

// Here the arguments are complete except for the group folders, so a row without --chart can test
// options that need it.
struct RefusedRow {
    const char *name;
    QStringList arguments;
    const char *messagePart;
};

class BatchChartRefusedTest : public testing::TestWithParam<RefusedRow> { };

TEST_P(BatchChartRefusedTest, SaysWhyOnOneLine)
{
    const ChartFolders folders;
    QStringList arguments = GetParam().arguments;
    // Only chart rows get the folders; the others are run with exactly the arguments they list.
    if (arguments.contains(QStringLiteral("--chart")))
        arguments += { QStringLiteral("--groups"), folders.root() };
    const ToolRun run = RunTool(arguments, "ANNA\t1990-10-11\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.isEmpty());
    // One line feed means one message, with no usage text after it.
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(GetParam().messagePart)) << run.err.toStdString();
}

// 26 is the first number past the allowed range, while 9 is within it but has no folder, so the
// two rows reach different messages.
INSTANTIATE_TEST_SUITE_P(Table, BatchChartRefusedTest,
    testing::Values(
        RefusedRow { "group", { "--chart", "--group", "1" }, "--group goes without --chart" },
        RefusedRow { "names as arguments", { "--chart", "ANNA" }, "standard input" },
        RefusedRow { "chart option alone", { "--default-values", "--year", "2026" },
            "--year goes with --chart" },
        RefusedRow {
            "unknown method", { "--chart", "--life-path-method", "both" }, "digits or parts" },
        RefusedRow { "group out of range", { "--chart", "--soul-group", "26" }, "1 to 25" },
        RefusedRow { "a record per reading", { "--chart", "--spelling", "passport", "--readings" },
            "--readings goes without --chart" },
        RefusedRow {
            "missing group folder", { "--chart", "--date-group", "9" }, "no group folder" },
        RefusedRow { "cycles without a chart", { "--default-values", "--cycles" },
            "--cycles goes with --chart" },
        RefusedRow { "cycles with pairs", { "--pair", "--cycles" }, "--cycles goes with --chart" }),
    RowNameOf<RefusedRow>);

// --reading with --chart: one chart sheet per person, named with the chart's title.
TEST(BatchChart, ReadingWritesChartSheets)
{
    const ChartFolders folders;
    QTemporaryDir out;
    // The folder does not exist yet; the tool has to create it inside the temporary one.
    const QString sheets = out.filePath(QStringLiteral("sheets"));
    const ToolRun run = RunChart(folders, { "--year", "2026", "--reading", sheets },
        "ANNA\t1990-10-11\n山田 花子\tH2.5.15\n");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString day = QDate::currentDate().toString(Qt::ISODate);
    const QStringList expected { QStringLiteral("ANNA_数秘チャート_%1.pdf").arg(day),
        QStringLiteral("山田 花子_数秘チャート_%1.pdf").arg(day) };
    QStringList files = QDir(sheets).entryList(QDir::Files);
    files.sort();
    // The sorted copy is for comparing with the folder listing. The unsorted list keeps the order
    // of the input, which the sheet check on the first record needs.
    QStringList sortedExpected = expected;
    sortedExpected.sort();
    EXPECT_EQ(files, sortedExpected);
    const QList<QByteArray> lines = run.lines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith("\tmost\tsheet"));
    EXPECT_TRUE(QString::fromUtf8(lines[1]).endsWith(sheets + u'/' + expected[0]));
    QFile pdf(sheets + u'/' + expected[0]);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Only the signature at the start of a PDF is checked, not what the sheet shows.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

// --cycles: the timeline's fields after most, for the year of --year (the age reached in it).
TEST(BatchChart, CyclesAddTheTimelineFields)
{
    const ChartFolders folders;
    const ToolRun run = RunChart(folders, { "--cycles", "--year", "2026" }, People);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // For ANNA month, day and year reduce to 1, 2 and 1. The pinnacles are 1 + 2 = 3, 2 + 1 = 3, 3
    // + 3 = 6 and 1 + 1 = 2; the first ends at 36 - 4 = 32 and the next two nine years apart. The
    // challenges are the differences 1, 1, 0 and 0. The birth grid counts the date's digits 1 to
    // 9, here four 1s and two 9s, leaving out zeros. The personal months add 1 to 12 to the
    // personal year 4: 5, 6 and on to 4 + 7 = 11, which is kept.
    const QList<QByteArray> expected {
        "name\tdate\tlife_path\tbirthday\tdestiny\tsoul\tpersonality\tmaturity\tpersonal_year\t"
        "missing\tmost\tpinnacles\tpinnacle_ends\tchallenges\tbirth_grid\tkarmic\t"
        "personal_months\tessence\ttransits",
        // 誕生数 22 (root 4) ends the first period at 32; age 36 is A again in ANNA (12 years).
        "ANNA\t1990-10-11\t22\t11\t3\t2\t1\t7\t4\t2 3 4 6 7 8 9\t1 5\t3 3 6 2\t32 41 50\t"
        "1 1 0 0\t4 0 0 0 0 0 0 0 2\t\t5 6 7 8 9 1 11 3 4 5 6 7\t1\tA",
        // 5 + 6 keeps 11 as the first pinnacle; each FUN (19 years) is at N at 36.
        "FUN FUN\t1990-05-15\t3\t6\t11\t3\t8\t5\t3\t1 2 3 4 7 9\t5 6 8\t11 7 9 6\t33 42 51\t"
        "1 5 4 4\t2 0 0 0 2 0 0 0 2\t\t4 5 6 7 8 9 1 11 3 4 5 6\t1\tN N",
        // No date: only the karmic marks of the name (O A E = 13, N D T = 13).
        "NODATE\t\t\t\t8\t4\t4\t\t\t2 3 6 8 9\t4 5\t\t\t\t\tsoul:13 personality:13\t\t\t",
        // No letters: no transits and no essence.
        "山田 花子\t1989-01-07\t8\t7\t\t\t\t\t9\t\t\t8 7 6 1\t28 37 46\t6 2 4 8\t"
        "2 0 0 0 0 0 1 1 2\t\t1 11 3 4 5 6 7 8 9 1 2 3\t\t",
    };
    EXPECT_EQ(run.lines(), expected);
}

TEST(BatchChart, CyclesInJsonAreArraysAndNulls)
{
    const ChartFolders folders;
    const ToolRun run
        = RunChart(folders, { "--cycles", "--year", "2026", "--format", "json" }, People);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QJsonParseError error;
    const QJsonArray records = QJsonDocument::fromJson(run.out, &error).array();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    ASSERT_EQ(records.size(), 4);
    const QJsonObject fun = records[1].toObject();
    EXPECT_EQ(fun.value("pinnacles").toArray(), QJsonArray({ 11, 7, 9, 6 }));
    EXPECT_EQ(fun.value("pinnacle_ends").toArray(), QJsonArray({ 33, 42, 51 }));
    // A name without karmic marks gives an empty array, not null, since the marks could be worked
    // out and there were none.
    EXPECT_EQ(fun.value("karmic").toArray(), QJsonArray());
    EXPECT_EQ(fun.value("essence").toInt(), 1);
    EXPECT_EQ(fun.value("transits").toArray(), QJsonArray({ "N", "N" }));
    const QJsonObject noDate = records[2].toObject();
    // These fields need the birth date. The essence and transits are null too, although the name
    // has letters, because they depend on the age.
    for (const char *key : { "pinnacles", "pinnacle_ends", "challenges", "birth_grid",
             "personal_months", "essence", "transits" })
        EXPECT_TRUE(noDate.value(key).isNull()) << key;
    EXPECT_EQ(noDate.value("karmic").toArray(), QJsonArray({ "soul:13", "personality:13" }));
}

// --reading with --cycles: a forecast sheet (年運鑑定書) of the year per person.
TEST(BatchChart, CyclesWithReadingWriteForecastSheets)
{
    const ChartFolders folders;
    QTemporaryDir out;
    const QString sheets = out.filePath(QStringLiteral("sheets"));
    const ToolRun run = RunChart(
        folders, { "--cycles", "--year", "2028", "--reading", sheets }, "ANNA\t1990-10-11\n");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The file name carries the day of the run, not the year 2028 that was asked for.
    const QString file
        = QStringLiteral("ANNA_年運鑑定書_%1.pdf").arg(QDate::currentDate().toString(Qt::ISODate));
    // The listing must hold this one file, so the forecast sheet takes the place of the chart
    // sheet instead of joining it.
    EXPECT_EQ(QDir(sheets).entryList(QDir::Files), QStringList { file });
    ASSERT_EQ(run.lines().size(), 2);
    EXPECT_TRUE(run.lines()[0].endsWith("\ttransits\tsheet"));
    QFile pdf(sheets + u'/' + file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

} // namespace
