#include "batchtesting.h"

#include "starter/startergroups.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QStringEncoder>

// --spelling and --readings: names typed in kana, kanji or full-width letters counted by their
// Latin spelling, by the plain run, --chart and --pair.

namespace {

using velmoth_test::PrintTo;

// The fields of one output line.
QList<QByteArray> fieldsOf(const QByteArray &line)
{
    return line.split('\t');
}

// What the tool gives for a name typed in Latin letters, without --spelling.
QList<QByteArray> plainRecord(const QString &name)
{
    const ToolRun run = RunTool({ "--default-values", name });
    EXPECT_EQ(run.exitCode, 0);
    return fieldsOf(run.lines().value(1));
}

struct SpellingCase {
    const char *name;
    const char *style;
    const char *typed;
    const char *spelled;
};

class BatchSpelling : public testing::TestWithParam<SpellingCase> { };

// The spelling column holds what counted, and the numbers are those of the spelling typed in
// Latin letters.
TEST_P(BatchSpelling, CountsTheSpelling)
{
    const SpellingCase &row = GetParam();
    const QString typed = QString::fromUtf8(row.typed);
    const ToolRun run = RunTool({ "--default-values", "--spelling", row.style, typed });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QByteArray());
    const QList<QByteArray> lines = run.lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(
        lines[0], "name\tspelling\ttranslation\truling\tvalid\teven\todd\tpass1\tpass2\tpass3");
    QList<QByteArray> fields = fieldsOf(lines[1]);
    ASSERT_EQ(fields.size(), 10);
    EXPECT_EQ(fields.takeAt(0), typed.toUtf8());
    const QByteArray spelled = fields.takeAt(0);
    EXPECT_EQ(spelled, row.spelled);
    QList<QByteArray> plain = plainRecord(QString::fromUtf8(row.spelled));
    plain.removeFirst();
    EXPECT_EQ(fields, plain);
}

INSTANTIATE_TEST_SUITE_P(Styles, BatchSpelling,
    testing::Values(SpellingCase { "passport", "passport", "さとう しゅんいち", "SATO SHUNICHI" },
        SpellingCase { "oh", "oh", "オオノ ユウコ", "OHNO YUKO" },
        SpellingCase { "long", "long", "ｻﾄｳ ﾕｳｺ", "SATOU YUUKO" },
        SpellingCase { "full width", "passport", "ＫＡＮＮＯ　じゅんぺい", "KANNO JUMPEI" },
        SpellingCase { "romaji unchanged", "passport", "Ono Yuko", "Ono Yuko" },
        SpellingCase { "decomposed kana", "passport", "\u3053\u3099\u3068\u3046", "GOTO" }),
    RowNameOf<SpellingCase>);

// An emoji or another symbol is no kanji for the dictionary: the warning names the character.
TEST(BatchSpellingWarnings, NameACharacterThatIsNoPartOfAName)
{
    const ToolRun run = RunTool({ "--default-values", "--spelling", "passport" },
        QStringLiteral("やまだ😀\nゆうこ\n").toUtf8());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(fieldsOf(run.lines().value(1)).value(1), QStringLiteral("YAMADA😀").toUtf8());
    EXPECT_EQ(fieldsOf(run.lines().value(2)).value(1), "YUKO");
    EXPECT_EQ(run.err,
        QStringLiteral("velmoth-batch: input line 1: \"😀\" is not a character of a name; "
                       "counted as it is\n")
            .toUtf8());
}

// A name whose kanji cannot be read counts as typed (the kanji as blanks) and gets one line on
// standard error with its input line; the names around it are spelled.
TEST(BatchSpellingWarnings, NameTheLineOfAnUnreadName)
{
    const ToolRun run = RunTool({ "--default-values", "--spelling", "passport" },
        QStringLiteral("おおの\n鬼瓦鬼瓦鬼瓦\nゆうこ\n").toUtf8());
    EXPECT_EQ(run.exitCode, 0);
    const QList<QByteArray> lines = run.lines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(fieldsOf(lines[1]).value(1), "ONO");
    EXPECT_EQ(fieldsOf(lines[2]).value(1), QStringLiteral("鬼瓦鬼瓦鬼瓦").toUtf8());
    EXPECT_EQ(fieldsOf(lines[2]).value(3), "0");
    EXPECT_EQ(fieldsOf(lines[3]).value(1), "YUKO");
    const QByteArray warning = "velmoth-batch: input line 2: the name dictionary cannot read";
    EXPECT_TRUE(run.err.contains(warning)) << run.err.toStdString();
    if (!QFileInfo::exists(QStringLiteral("/usr/share/mecab/dic/ipadic/Noun.name.csv"))) {
        EXPECT_TRUE(run.err.contains("apt install mecab-ipadic")) << run.err.toStdString();
    }

    // On one terminal the record before the unread name comes before its warning.
    QProcess merged;
    merged.setProcessChannelMode(QProcess::MergedChannels);
    merged.start(QStringLiteral(VELMOTH_BATCH), { "--default-values", "--spelling", "passport" });
    ASSERT_TRUE(merged.waitForStarted());
    merged.write(QStringLiteral("おおの\n鬼瓦鬼瓦鬼瓦\nゆうこ\n").toUtf8());
    merged.closeWriteChannel();
    ASSERT_TRUE(merged.waitForFinished(30000));
    const QByteArray both = merged.readAll();
    EXPECT_LT(both.indexOf("\tONO\t"), both.indexOf(warning)) << both.toStdString();
    EXPECT_GE(both.indexOf("\tONO\t"), 0) << both.toStdString();
}

// With the installed dictionary: a name with kanji becomes one record per reading, the likeliest
// first, in the chosen style.
TEST(BatchReadings, ARecordForEveryReading)
{
    if (!QFileInfo::exists(QStringLiteral("/usr/share/mecab/dic/ipadic/Noun.name.csv")))
        GTEST_SKIP() << "mecab-ipadic is not installed";
    const ToolRun one = RunTool({ "--default-values", "--spelling", "oh", "佐藤" });
    ASSERT_EQ(one.lines().size(), 2);
    EXPECT_EQ(fieldsOf(one.lines()[1]).value(1), "SATOH");

    const ToolRun all
        = RunTool({ "--default-values", "--spelling", "passport", "--readings", "河野", "ONO" });
    EXPECT_EQ(all.exitCode, 0);
    const QList<QByteArray> lines = all.lines();
    ASSERT_GE(lines.size(), 4) << all.out.toStdString();
    QList<QByteArray> spellings;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        EXPECT_EQ(fieldsOf(lines[i]).value(0), QStringLiteral("河野").toUtf8());
        spellings.append(fieldsOf(lines[i]).value(1));
    }
    EXPECT_TRUE(spellings.contains("KONO"));
    EXPECT_TRUE(spellings.contains("KAWANO"));
    EXPECT_EQ(fieldsOf(lines.last()).value(1), "ONO");
}

// The starter groups 1 to 3 (the chart's and the pair's groups unless others are given) and a
// name dictionary of a few lines in EUC-JP, as mecab-ipadic writes it, given to the tool through
// VELMOTH_NAME_DICTIONARY: 河野 is likelier コウノ than カワノ, and 山田花子, which it does not
// hold, is read as the surname 山田 and the given name 花子.
class SpellingFolders : public GroupFolders {
public:
    SpellingFolders()
    {
        for (int group = 1; group <= 3; ++group)
            save(group, Starter::Group(group));
        QFile file(dictionaryPath());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        QStringEncoder encoder("EUC-JP");
        file.write(encoder(
            QStringLiteral("河野,1290,1290,3000,名詞,固有名詞,人名,姓,*,*,河野,コウノ,コーノ\n"
                           "河野,1290,1290,6000,名詞,固有名詞,人名,姓,*,*,河野,カワノ,カワノ\n"
                           "山田,1290,1290,4000,名詞,固有名詞,人名,姓,*,*,山田,ヤマダ,ヤマダ\n"
                           "花子,1291,1291,4000,名詞,固有名詞,人名,名,*,*,花子,ハナコ,ハナコ\n")));
    }

    ToolRun run(const QStringList &arguments, const QByteArray &input) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VELMOTH_NAME_DICTIONARY"), dictionaryPath());
        return RunTool(
            QStringList { QStringLiteral("--groups"), root() } + arguments, input, environment);
    }

private:
    QString dictionaryPath() const { return root() + QStringLiteral("/Noun.name.csv"); }
};

QList<QByteArray> recordFields(const ToolRun &run, qsizetype line)
{
    return fieldsOf(run.lines().value(line));
}

// The name search's --starts-with reads half-width katakana as the katakana they stand for.
TEST(BatchFinderStartsWith, ReadsHalfWidthKatakana)
{
    const SpellingFolders folders;
    for (const char *start : { "は", "ハ", "ﾊ", "ﾊﾅ" }) {
        const ToolRun run
            = folders.run({ "--family", "やまだ", "--given-names", "--starts-with", start }, {});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        ASSERT_EQ(run.lines().size(), 2) << start << ": " << run.out.toStdString();
        EXPECT_EQ(recordFields(run, 1).value(2), "YAMADA HANAKO") << start;
    }
}

class BatchChartPairSpelling : public testing::TestWithParam<SpellingCase> { };

// --chart: the field spelling follows the name and holds what counted, and the numbers are those
// of the spelling typed in Latin letters.
TEST_P(BatchChartPairSpelling, ChartCountsTheSpelling)
{
    const SpellingCase &row = GetParam();
    const SpellingFolders folders;
    const QByteArray typed = QByteArray(row.typed);
    const QStringList chart { "--chart", "--year", "2026" };
    const ToolRun run
        = folders.run(chart + QStringList { "--spelling", row.style }, typed + "\t1990-10-11\n");
    const ToolRun reference = folders.run(chart, QByteArray(row.spelled) + "\t1990-10-11\n");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QByteArray());
    ASSERT_EQ(run.lines().size(), 2);
    ASSERT_EQ(reference.lines().size(), 2);
    QList<QByteArray> header = recordFields(reference, 0);
    header.insert(1, "spelling");
    EXPECT_EQ(recordFields(run, 0), header);
    QList<QByteArray> expected = recordFields(reference, 1);
    expected.insert(0, typed);
    EXPECT_EQ(recordFields(run, 1), expected);
}

// --pair: the spelled name first on one line and second on the next, the other person ANNA;
// spelling1 and spelling2 follow their names, and the numbers are those of the spelling.
TEST_P(BatchChartPairSpelling, PairCountsTheSpellingOfEitherPerson)
{
    const SpellingCase &row = GetParam();
    const SpellingFolders folders;
    const auto lines = [](const QByteArray &name) {
        return name + "\t1990-10-11\tANNA\t1985-05-03\nANNA\t1990-10-11\t" + name
            + "\t1985-05-03\n";
    };
    const ToolRun run = folders.run({ "--pair", "--spelling", row.style }, lines(row.typed));
    const ToolRun reference = folders.run({ "--pair" }, lines(row.spelled));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QByteArray());
    ASSERT_EQ(run.lines().size(), 3);
    ASSERT_EQ(reference.lines().size(), 3);
    // Each spelling goes in after its name, the second first: name2 is the reference's ninth
    // field until spelling1 moves it.
    QList<QByteArray> header = recordFields(reference, 0);
    header.insert(9, "spelling2");
    header.insert(1, "spelling1");
    EXPECT_EQ(recordFields(run, 0), header);
    for (qsizetype line = 1; line <= 2; ++line) {
        QList<QByteArray> expected = recordFields(reference, line);
        expected.insert(9, expected[8]);
        expected.insert(1, expected[0]);
        expected[line == 1 ? 0 : 9] = row.typed;
        EXPECT_EQ(recordFields(run, line), expected) << "line " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, BatchChartPairSpelling,
    testing::Values(SpellingCase { "hiragana", "passport", "さとう ゆうこ", "SATO YUKO" },
        SpellingCase { "katakana", "oh", "オオノ ユウコ", "OHNO YUKO" },
        SpellingCase { "half width", "long", "ｻﾄｳ ﾕｳｺ", "SATOU YUUKO" },
        SpellingCase { "full width", "passport", "ＫＡＮＮＯ　じゅんぺい", "KANNO JUMPEI" },
        SpellingCase { "kanji by the likeliest reading", "oh", "河野", "KOHNO" },
        SpellingCase { "kanji as surname and given name", "passport", "山田花子", "YAMADA HANAKO" },
        SpellingCase { "romaji unchanged", "long", "Ono Yuko", "Ono Yuko" },
        SpellingCase { "decomposed kana", "passport", "\u3053\u3099\u3068\u3046", "GOTO" },
        SpellingCase {
            "kanji with a variation selector", "passport", "山\U000E0100田花子", "YAMADA HANAKO" }),
    RowNameOf<SpellingCase>);

struct UnreadNameCase {
    const char *name;
    QStringList arguments;
    // The first line's date does not exist; the second holds 鬼瓦, which the dictionary does not
    // know; the third おおの.
    const char *input;
    qsizetype spellingField; // of the second and the third name
    qsizetype destinyField; // of the second name
};

class BatchChartPairUnreadName : public testing::TestWithParam<UnreadNameCase> { };

// A name whose kanji cannot be read counts as written (no letters: no name numbers) with one line
// on standard error that names its input line, also after a line left out; the next name is
// spelled.
TEST_P(BatchChartPairUnreadName, CountsAsWrittenAndNamesItsInputLine)
{
    const UnreadNameCase &row = GetParam();
    const SpellingFolders folders;
    const ToolRun run = folders.run(
        row.arguments + QStringList { "--spelling", "passport" }, QByteArray(row.input));
    EXPECT_EQ(run.exitCode, 1); // for the date that does not exist
    const QList<QByteArray> errors = run.err.trimmed().split('\n');
    ASSERT_EQ(errors.size(), 2) << run.err.toStdString();
    EXPECT_TRUE(errors[0].startsWith("velmoth-batch: input line 1: ")) << errors[0].toStdString();
    EXPECT_EQ(QString::fromUtf8(errors[1]),
        QStringLiteral("velmoth-batch: input line 2: the name dictionary cannot read \"鬼瓦\"; "
                       "counted as it is"));
    ASSERT_EQ(run.lines().size(), 3) << run.out.toStdString();
    const QList<QByteArray> unread = recordFields(run, 1);
    EXPECT_EQ(unread.value(row.spellingField), QStringLiteral("鬼瓦").toUtf8());
    EXPECT_EQ(unread.value(row.destinyField), "");
    EXPECT_EQ(recordFields(run, 2).value(row.spellingField), "ONO");
}

INSTANTIATE_TEST_SUITE_P(Runs, BatchChartPairUnreadName,
    testing::Values(UnreadNameCase { "chart", { "--chart" },
                        "BAD\t2023-02-30\n鬼瓦\t1990-10-11\nおおの\t1990-10-11\n", 1, 5 },
        UnreadNameCase { "pair", { "--pair" },
            "ANNA\t2023-02-30\tANNA\t\nANNA\t1990-10-11\t鬼瓦\t1985-05-03\n"
            "ANNA\t\tおおの\t\n",
            10, 14 }),
    RowNameOf<UnreadNameCase>);

struct SpelledFormatCase {
    const char *name;
    QStringList arguments;
    const char *input;
    QList<QByteArray> fragments; // found in the output in this order
};

class BatchChartPairSpellingFormats : public testing::TestWithParam<SpelledFormatCase> { };

// The spelling fields stand right after their names in the header of csv and in the keys of
// json.
TEST_P(BatchChartPairSpellingFormats, PutTheSpellingAfterTheName)
{
    const SpelledFormatCase &row = GetParam();
    const SpellingFolders folders;
    const ToolRun run = folders.run(
        row.arguments + QStringList { "--spelling", "passport" }, QByteArray(row.input));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    qsizetype from = 0;
    for (const QByteArray &fragment : row.fragments) {
        const qsizetype at = run.out.indexOf(fragment, from);
        EXPECT_GE(at, from) << fragment.toStdString() << " in " << run.out.toStdString();
        if (at >= 0)
            from = at + fragment.size();
    }
    if (row.arguments.contains(QStringLiteral("json"))) {
        QJsonParseError error;
        QJsonDocument::fromJson(run.out, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, BatchChartPairSpellingFormats,
    testing::Values(
        SpelledFormatCase { "chart csv", { "--chart", "--format", "csv" }, "さとう\t1990-10-11\n",
            { "name,spelling,date,life_path,birthday,destiny,soul,personality,maturity,"
              "personal_year,missing,most\r\n",
                QStringLiteral("さとう,SATO,1990-10-11,").toUtf8() } },
        SpelledFormatCase { "chart json", { "--chart", "--format", "json" }, "さとう\t1990-10-11\n",
            { QStringLiteral("[\n{\"name\":\"さとう\",\"spelling\":\"SATO\",\"date\":")
                    .toUtf8() } },
        SpelledFormatCase { "pair csv", { "--pair", "--format", "csv" },
            "さとう\t1990-10-11\tおおの\t\n",
            { "name1,spelling1,birth1,life_path1,", ",maturity1,name2,spelling2,birth2,",
                QStringLiteral("\r\nさとう,SATO,1990-10-11,").toUtf8(),
                QStringLiteral(",おおの,ONO,,").toUtf8() } },
        SpelledFormatCase { "pair json", { "--pair", "--format", "json" },
            "さとう\t1990-10-11\tおおの\t\n",
            { QStringLiteral("{\"name1\":\"さとう\",\"spelling1\":\"SATO\",\"birth1\":").toUtf8(),
                QStringLiteral(",\"name2\":\"おおの\",\"spelling2\":\"ONO\",\"birth2\":")
                    .toUtf8() } }),
    RowNameOf<SpelledFormatCase>);

} // namespace
