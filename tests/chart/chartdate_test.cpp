#include "chart/chartdate.h"
#include "wording/datewords.h"

#include "gtestrows.h"

#include <gtest/gtest.h>

namespace {

using velmoth_test::PrintTo;

struct DateRow {
    const char *name;
    const char16_t *text;
    QDate expected; // invalid: refused
    const char16_t *problemPart = u""; // a part of the reason, for a refused text
};

class ParseChartDateTest : public testing::TestWithParam<DateRow> { };

TEST_P(ParseChartDateTest, ReadsTheDateOrSaysWhyNot)
{
    const DateRow &row = GetParam();
    const ParsedDate parsed = ParseChartDate(QString::fromUtf16(row.text));
    // The reason as the windows and the batch tool word it.
    const QString problem = DateProblemText(parsed);
    if (row.expected.isValid()) {
        ASSERT_TRUE(parsed.ok()) << problem.toStdString();
        EXPECT_EQ(*parsed.date, row.expected);
        EXPECT_TRUE(problem.isEmpty());
    } else {
        EXPECT_FALSE(parsed.ok());
        EXPECT_TRUE(problem.contains(QString::fromUtf16(row.problemPart))) << problem.toStdString();
        EXPECT_FALSE(problem.isEmpty());
        // The fault tells a text that is no date from a day that does not exist, for callers
        // that word the reason themselves.
        EXPECT_EQ(parsed.fault,
            problem.contains(u"読めません") ? DateFault::Unreadable : DateFault::NoSuchDay);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ParseChartDateTest,
    testing::Values(DateRow { "iso", u"1990-10-11", QDate(1990, 10, 11) },
        DateRow { "slashes short", u"1990/1/2", QDate(1990, 1, 2) },
        DateRow { "kanji western", u"1990年10月11日", QDate(1990, 10, 11) },
        DateRow { "blanks around", u"  1990-10-11\t", QDate(1990, 10, 11) },
        DateRow { "full width", u"１９９０－１０－１１", QDate(1990, 10, 11) },
        DateRow { "eight digits", u"19901011", QDate(1990, 10, 11) },
        DateRow { "eight full width digits", u"１９９００１０２", QDate(1990, 1, 2) },
        DateRow { "before 1900", u"1899-12-31", QDate(1899, 12, 31) },
        DateRow { "leap day", u"2024-02-29", QDate(2024, 2, 29) },
        DateRow { "heisei kanji", u"平成2年5月15日", QDate(1990, 5, 15) },
        DateRow { "heisei letter dots", u"H2.5.15", QDate(1990, 5, 15) },
        DateRow { "heisei lower letter", u"h2/5/15", QDate(1990, 5, 15) },
        DateRow { "era sign", u"㍻2年5月15日", QDate(1990, 5, 15) },
        DateRow { "heisei gannen first day", u"平成元年1月8日", QDate(1989, 1, 8) },
        DateRow { "showa 64 last day", u"昭和64年1月7日", QDate(1989, 1, 7) },
        DateRow { "S64 letter", u"S64.1.7", QDate(1989, 1, 7) },
        DateRow { "heisei 31 last day", u"平成31年4月30日", QDate(2019, 4, 30) },
        DateRow { "reiwa gannen", u"R1.5.1", QDate(2019, 5, 1) },
        DateRow { "reiwa gannen kanji", u"令和元年5月1日", QDate(2019, 5, 1) },
        DateRow { "taisho first day", u"T1.7.30", QDate(1912, 7, 30) },
        DateRow { "showa first day", u"昭和元年12月25日", QDate(1926, 12, 25) },
        DateRow { "refused heisei gannen before start", u"平成元年1月7日", QDate(), u"1月8日から" },
        DateRow {
            "refused showa 64 after end", u"昭和64年1月8日", QDate(), u"昭和64年は1月7日まで" },
        DateRow { "refused heisei 31 in reiwa", u"H31.5.1", QDate(), u"平成31年は4月30日まで" },
        DateRow { "refused taisho 15 after end", u"大正15年12月25日", QDate(), u"12月24日まで" },
        DateRow { "refused february 30", u"2023-02-30", QDate(), u"2023年2月30日" },
        DateRow { "refused february 29 not leap", u"2023-02-29", QDate(), u"ありません" },
        DateRow { "refused month 13", u"1990-13-01", QDate(), u"13月" },
        DateRow { "refused era day", u"平成2年2月30日", QDate(), u"平成2年2月30日" },
        DateRow { "refused era year 0", u"平成0年1月1日", QDate(), u"平成0年" },
        DateRow { "refused words", u"きのう", QDate(), u"日付として読めません" },
        DateRow { "refused unknown era letter", u"M45.7.29", QDate(), u"日付として読めません" },
        DateRow { "refused two digit year", u"90-10-11", QDate(), u"日付として読めません" },
        DateRow { "refused eight digits february 30", u"20230230", QDate(), u"2023年2月30日" },
        DateRow { "refused seven digits", u"1990101", QDate(), u"日付として読めません" },
        DateRow { "refused nine digits", u"199010110", QDate(), u"日付として読めません" }),
    RowNameOf<DateRow>);

TEST(ParseChartDate, BlankTextIsNoDateAndNoProblem)
{
    for (const QString &text : { QString(), QStringLiteral(" \t"), QStringLiteral("\u3000") }) {
        const ParsedDate parsed = ParseChartDate(text);
        EXPECT_FALSE(parsed.ok());
        EXPECT_TRUE(DateProblemText(parsed).isEmpty());
    }
}

struct JapaneseRow {
    const char *name;
    QDate date;
    const char16_t *text;
};

class JapaneseDateTextTest : public testing::TestWithParam<JapaneseRow> { };

TEST_P(JapaneseDateTextTest, NamesTheEraAndItsYear)
{
    EXPECT_EQ(JapaneseDateText(GetParam().date), QString::fromUtf16(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Table, JapaneseDateTextTest,
    testing::Values(JapaneseRow { "heisei", QDate(1990, 5, 15), u"平成2年5月15日" },
        JapaneseRow { "heisei gannen", QDate(1989, 1, 8), u"平成元年1月8日" },
        JapaneseRow { "showa last", QDate(1989, 1, 7), u"昭和64年1月7日" },
        JapaneseRow { "reiwa gannen", QDate(2019, 5, 1), u"令和元年5月1日" },
        JapaneseRow { "taisho last", QDate(1926, 12, 24), u"大正15年12月24日" },
        JapaneseRow { "before taisho", QDate(1912, 7, 29), u"" }),
    RowNameOf<JapaneseRow>);

// Every day from before 大正 to well into 令和 reads back as itself from both of its texts.
TEST(ChartDate, EveryDayReadsBackFromBothCalendars)
{
    for (QDate day(1912, 7, 30); day <= QDate(2040, 12, 31); day = day.addDays(1)) {
        const ParsedDate japanese = ParseChartDate(JapaneseDateText(day));
        ASSERT_TRUE(japanese.ok()) << day.toString(Qt::ISODate).toStdString() << " "
                                   << DateProblemText(japanese).toStdString();
        ASSERT_EQ(*japanese.date, day);
        const ParsedDate western = ParseChartDate(WesternDateText(day));
        ASSERT_TRUE(western.ok());
        ASSERT_EQ(*western.date, day);
    }
}

} // namespace
