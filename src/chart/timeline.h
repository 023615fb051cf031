#pragma once

#include "chart/chart.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <QVarLengthArray>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The timeline of a life: the periods (pinnacles and challenges with their ages), the personal
// months and days, the transits and essence of the name, the birth grid and the karmic marks.
// Every number uses the chart's two reductions (ReduceValue, ReduceByPasses) with the date
// group's special numbers, and one more, the root, that never keeps a special number.

// The digit sum repeated to one digit: 1..9, and 0 for 0. Negative numbers count as positive.
std::int64_t RootOf(std::int64_t number);
// The root with its working: from the number, each digit sum down to one digit.
ChartStep RootStep(std::int64_t number);

inline constexpr int PeriodCount = 4;

// ピナクル数 and チャレンジ数 with their ages. All empty without a birth date.
struct ChartPeriods {
    // P1..P4: value(M + D), value(D + Y), value(P1 + P2), value(M + Y), where M and D are the
    // values of the month and the day and Y the passes over the year's four digits; each with
    // its two addends as parts.
    std::array<ChartNumber, PeriodCount> pinnacles;
    // C1..C4: |a − b|, |b − c|, |C1 − C2|, |a − c| of the roots a, b, c of month, day and year;
    // each with its two terms as parts (ChallengeWorkingText shows them).
    std::array<ChartNumber, PeriodCount> challenges;
    // The last age of the first three periods: E = 36 − root(誕生数), E + 9, E + 18; the fourth
    // runs on from E + 19. Nothing without a 誕生数.
    std::optional<std::array<int, PeriodCount - 1>> ends;
};

ChartPeriods PeriodsOf(const GroupData &date, QDate birth, const ChartNumber &lifePath);

// The period (0..3) that holds an age, by the ends.
int PeriodAt(const std::array<int, PeriodCount - 1> &ends, int age);

// "|2 − 9| = 7" with the roots' working in front: "11 → 2, 18 → 9; |2 − 9| = 7". Empty for an
// empty number.
QString ChallengeWorkingText(const ChartNumber &challenge);

// 個人月数 of months 1..12: value(個人年数 + k). Empty numbers for an empty 個人年数.
std::array<ChartNumber, 12> PersonalMonths(const GroupData &date, const ChartNumber &personalYear);
// 個人日数 of days 1..dayCount of a month: value(個人月数 + j).
std::vector<ChartNumber> PersonalDays(
    const GroupData &date, const ChartNumber &personalMonth, int dayCount);

// The age reached on a date: the birthdays passed, the day of birth counting as age 0. A birthday
// on 29 February is reached on 1 March in a year without one. Nothing before the birth.
std::optional<int> AgeOn(QDate birth, QDate date);
// The age reached in a calendar year (on the birthday of that year); nothing before the birth year.
std::optional<int> AgeInYear(QDate birth, int year);

// The letter of one name part at an age, and how many years it lasts.
struct TransitLetter {
    QChar letter;
    int years = 0;

    bool operator==(const TransitLetter &) const = default;
};

// トランジット and エッセンス at one age.
struct ChartTransits {
    // One letter per part of the counted name (parted by blanks) that has a letter of any value.
    std::vector<TransitLetter> letters;
    // value(sum of the letters' years); empty when no part has a letter of any value.
    ChartNumber essence;
};

// The years a letter lasts in a transit: the root of the digit sum of its value text in the
// group; 0 for a character that is no letter A–Z.
int TransitYearsOf(const GroupData &destiny, QChar letter);
// Each part's letters A–Z laid end to end from age 0, each for TransitYearsOf years (a letter
// giving 0 is passed over), the part starting again when it ends; the letters holding `age`.
ChartTransits TransitsAt(
    const GroupData &destiny, const GroupData &date, const QString &counted, int age);

// 誕生数の表: how many times each of 1..9 appears among the eight digits YYYYMMDD ([0] counts
// the 1s; zeros are not counted).
std::array<int, 9> BirthGrid(QDate birth);

// The 3×3 grid as it is drawn, top row first: 3 6 9 / 2 5 8 / 1 4 7.
inline constexpr std::array<std::array<int, 3>, 3> BirthGridRows { { { 3, 6, 9 }, { 2, 5, 8 },
    { 1, 4, 7 } } };
// Its eight lines: the three rows, the three columns and the two diagonals.
inline constexpr std::array<std::array<int, 3>, 8> BirthGridLines { { { 3, 6, 9 }, { 2, 5, 8 },
    { 1, 4, 7 }, { 1, 2, 3 }, { 4, 5, 6 }, { 7, 8, 9 }, { 1, 5, 9 }, { 3, 5, 7 } } };
// A line whose three numbers all appear is full; one where none does is empty.
enum class GridLineState { Partial, Full, Empty };
GridLineState GridLineStateOf(const std::array<int, 9> &counts, const std::array<int, 3> &line);
// The full and the empty lines of a grid, in BirthGridLines' order.
std::vector<std::array<int, 3>> GridLinesIn(const std::array<int, 9> &counts, GridLineState state);

// カルマ数: a core number whose working holds 13, 14, 16 or 19 (a whole number a reduction starts
// from, or a pass sum).
struct KarmicMark {
    ChartNumberKind kind;
    int number = 0;

    bool operator==(const KarmicMark &) const = default;
};
// The marks of the birth name's 誕生数, 誕生日数, 運命数, ソウル数 and パーソナリティ数, in the
// chart's order, each karmic number once per core number.
std::vector<KarmicMark> KarmicMarks(const Chart &chart);
bool IsKarmicNumber(std::int64_t number);
// "birthday:13 destiny:19".
QString KarmicText(const std::vector<KarmicMark> &marks);

// The timeline's numbers alone, without their working, as the batch tool writes them: those of
// the chart's year (its personal months, and the essence and transits at the age reached in it).
struct TimelineNumbers {
    std::optional<std::array<std::int64_t, PeriodCount>> pinnacles, challenges;
    std::optional<std::array<int, PeriodCount - 1>> ends;
    std::optional<std::array<std::int64_t, 12>> personalMonths;
    std::optional<int> age;
    std::optional<std::int64_t> essence; // empty when no part has a letter of any value
    QVarLengthArray<QChar, 8> transits; // a letter per part, in order
    std::optional<std::array<int, 9>> birthGrid;
    std::vector<KarmicMark> karmic;
};

// Works out the timelines of many charts with the same groups by the same rules as the functions
// above, without their working: the value of each small whole number is looked up in a table
// made once with ReduceValue, the passes over each year's digits kept once made, and each
// letter's years in the destiny group read once. The groups must outlive it and not change.
class TimelineCalculator {
public:
    explicit TimelineCalculator(const ChartGroups &groups);
    TimelineNumbers numbers(const Chart &chart);

private:
    const GroupData &m_date;
    const GroupData &m_destiny;
    std::array<std::int64_t, 128> m_values {};
    std::vector<std::int64_t> m_yearPasses; // by year 0..9999; -1 until made
    std::array<int, 26> m_letterYears {};

    friend class NumberReductions;
};
