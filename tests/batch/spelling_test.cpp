#include "batchtesting.h"

#include <QFileInfo>

// --spelling and --readings: names typed in kana, kanji or full-width letters counted by their
// Latin spelling.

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
        SpellingCase { "romaji unchanged", "passport", "Ono Yuko", "Ono Yuko" }),
    RowNameOf<SpellingCase>);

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

} // namespace
