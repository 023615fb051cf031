#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

// Birth dates as a practitioner writes them: in the Western calendar (1990-10-11, 1990/10/11,
// 1990年10月11日, 19901011) or in the Japanese one, by era name or its letter (平成2年5月15日,
// H2.5.15, 平成元年, R1-05-01). Full-width digits and letters and the one-character era signs (㍻)
// are read as their plain forms. The eras are 大正 (T), 昭和 (S), 平成 (H) and 令和 (R), each from
// the day it began to the day before the next one began.

// Why a text gives no date: it is no date of the forms read, or it names a day that does not
// exist (30 February, a month 13, a year outside its era).
enum class DateFault { None, Unreadable, NoSuchDay };

// A date read from a text, or what was refused, with what a message about it names (the windows
// and the batch tool word it: DateProblemText).
struct ParsedDate {
    std::optional<QDate> date;
    DateFault fault = DateFault::None;
    QString written; // the text refused, blanks folded
    // A day that does not exist, as written: the era's name (empty for the Western calendar) and
    // its year (1 for 元年), or the Western year; the month and the day.
    QString era;
    int year = 0;
    int month = 0;
    int day = 0;
    // A day of its era's years outside the era: the era's first day (the day is before it) or its
    // last day (the day is after it).
    std::optional<QDate> eraFirst;
    std::optional<QDate> eraLast;

    bool ok() const { return date.has_value(); }
};

// Reads a date. An empty or blank text gives neither a date nor a problem: the date was left out.
ParsedDate ParseChartDate(QStringView text);

// "1990年10月11日".
QString WesternDateText(QDate date);

// "平成2年10月11日", "平成元年1月8日"; empty for a day before 大正 began (1912-07-30).
QString JapaneseDateText(QDate date);

// "平成2年", "平成元年": the year of an era (1 for 元年).
QString EraYearText(QStringView era, int eraYear);

// The year of the era a day falls in ("平成31年"); empty before 大正 began.
QString JapaneseYearText(QDate date);
