#include "chart/timeline.h"

#include "enginefixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

const std::vector<SpecialSlot> Masters { { 1, u"11" }, { 1, u"22" }, { 1, u"33" } };

GroupData groupWithMasters(bool masters)
{
    return GroupWith({}, masters ? Masters : std::vector<SpecialSlot> {});
}

std::vector<std::int64_t> numbersOf(const auto &numbers)
{
    std::vector<std::int64_t> values;
    for (const ChartNumber &number : numbers)
        values.push_back(number.number.value_or(-1));
    return values;
}

TEST(Root, SumsDigitsToOneDigitAndKeepsNoSpecialNumber)
{
    EXPECT_EQ(RootOf(0), 0);
    EXPECT_EQ(RootOf(9), 9);
    EXPECT_EQ(RootOf(11), 2);
    EXPECT_EQ(RootOf(29), 2);
    EXPECT_EQ(RootOf(1978), 7);
    EXPECT_EQ(RootOf(-12), 3);
    const ChartStep step = RootStep(1999);
    EXPECT_EQ(step.number, 1);
    EXPECT_EQ(std::vector<std::int64_t>(
                  step.passes.sums.begin(), step.passes.sums.begin() + step.passes.count),
        (std::vector<std::int64_t> { 28, 10, 1 }));
}

struct PeriodRow {
    const char *name;
    QDate birth;
    bool masters;
    std::vector<std::int64_t> pinnacles, challenges;
    std::array<int, 3> ends;
    const char16_t *firstPinnacleWorking;
    const char16_t *firstChallengeWorking;
};

class PeriodsTest : public testing::TestWithParam<PeriodRow> { };

TEST_P(PeriodsTest, PinnaclesChallengesAndTheirAges)
{
    const PeriodRow &row = GetParam();
    const GroupData group = groupWithMasters(row.masters);
    const ChartNumber lifePath = LifePathNumber(group, row.birth, LifePathMethod::AllDigits);
    const ChartPeriods periods = PeriodsOf(group, row.birth, lifePath);
    EXPECT_EQ(numbersOf(periods.pinnacles), row.pinnacles);
    EXPECT_EQ(numbersOf(periods.challenges), row.challenges);
    ASSERT_TRUE(periods.ends);
    EXPECT_EQ(*periods.ends, row.ends);
    EXPECT_EQ(WorkingText(periods.pinnacles[0]), QString::fromUtf16(row.firstPinnacleWorking));
    EXPECT_EQ(
        ChallengeWorkingText(periods.challenges[0]), QString::fromUtf16(row.firstChallengeWorking));
}

INSTANTIATE_TEST_SUITE_P(Table, PeriodsTest,
    testing::Values(PeriodRow { "published 1978-12-28 life path 11 first pinnacle ends at 34",
                        QDate(1978, 12, 28), true, { 4, 8, 3, 1 }, { 2, 6, 4, 4 }, { 34, 43, 52 },
                        u"12 → 3, 28 → 10 → 1; 3 + 1 = 4", u"12 → 3, 28 → 10 → 1; |3 − 1| = 2" },
        PeriodRow { "published 1970-11-18 first challenge 7 special month kept in pinnacle",
            QDate(1970, 11, 18), true, { 2, 8, 1, 1 }, { 7, 1, 6, 6 }, { 35, 44, 53 },
            u"18 → 9; 11 + 9 = 20 → 2", u"11 → 2, 18 → 9; |2 − 9| = 7" },
        PeriodRow { "special month and day give a special first pinnacle", QDate(1970, 11, 22),
            true, { 33, 3, 9, 1 }, { 2, 4, 2, 6 }, { 31, 40, 49 }, u"11 + 22 = 33",
            u"11 → 2, 22 → 4; |2 − 4| = 2" },
        PeriodRow { "same date without special numbers reduces them", QDate(1970, 11, 22), false,
            { 6, 3, 9, 1 }, { 2, 4, 2, 6 }, { 31, 40, 49 }, u"11 → 2, 22 → 4; 2 + 4 = 6",
            u"11 → 2, 22 → 4; |2 − 4| = 2" },
        PeriodRow { "P1 plus P2 special stays as third pinnacle", QDate(2006, 1, 1), true,
            { 2, 9, 11, 9 }, { 0, 7, 7, 7 }, { 35, 44, 53 }, u"1 + 1 = 2", u"|1 − 1| = 0" },
        PeriodRow { "P1 plus P2 without special numbers", QDate(2006, 1, 1), false, { 2, 9, 2, 9 },
            { 0, 7, 7, 7 }, { 35, 44, 53 }, u"1 + 1 = 2", u"|1 − 1| = 0" },
        PeriodRow { "29 February special day rooted in challenges", QDate(1992, 2, 29), true,
            { 4, 5, 9, 5 }, { 0, 1, 1, 1 }, { 29, 38, 47 }, u"29 → 11; 2 + 11 = 13 → 4",
            u"29 → 11 → 2; |2 − 2| = 0" }),
    RowNameOf<PeriodRow>);

TEST(Periods, BothLifePathMethodsGiveTheSameAgesAsTheRootIgnoresSpecialNumbers)
{
    const GroupData group = groupWithMasters(true);
    for (const QDate birth : { QDate(1978, 12, 28), QDate(1989, 11, 2), QDate(1990, 10, 11) }) {
        const ChartNumber allDigits = LifePathNumber(group, birth, LifePathMethod::AllDigits);
        const ChartNumber parts = LifePathNumber(group, birth, LifePathMethod::Parts);
        EXPECT_EQ(PeriodsOf(group, birth, allDigits).ends, PeriodsOf(group, birth, parts).ends)
            << birth.toString(Qt::ISODate).toStdString();
    }
    // 1989-11-02: 31 → 4 by all digits, 22 by parts; both end the first period at 32.
    const QDate birth(1989, 11, 2);
    EXPECT_EQ(*LifePathNumber(group, birth, LifePathMethod::Parts).number, 22);
    EXPECT_EQ(PeriodsOf(group, birth, LifePathNumber(group, birth, LifePathMethod::Parts)).ends,
        (std::array<int, 3> { 32, 41, 50 }));
}

TEST(Periods, EmptyWithoutADateAndNoAgesWithoutALifePath)
{
    const GroupData group = groupWithMasters(true);
    const ChartPeriods none = PeriodsOf(group, QDate(), {});
    EXPECT_FALSE(none.pinnacles[0].number);
    EXPECT_FALSE(none.challenges[3].number);
    EXPECT_FALSE(none.ends);
    EXPECT_EQ(ChallengeWorkingText(none.challenges[0]), QString());
    EXPECT_FALSE(PeriodsOf(group, QDate(1978, 12, 28), {}).ends);
}

TEST(PeriodAt, EachEndIsTheLastAgeOfItsPeriod)
{
    const std::array<int, 3> ends { 34, 43, 52 };
    const std::vector<std::pair<int, int>> ageAndPeriod { { 0, 0 }, { 34, 0 }, { 35, 1 }, { 43, 1 },
        { 44, 2 }, { 52, 2 }, { 53, 3 }, { 99, 3 } };
    for (const auto &[age, period] : ageAndPeriod)
        EXPECT_EQ(PeriodAt(ends, age), period) << age;
}

TEST(PersonalMonthsAndDays, ValueOfTheYearOrMonthPlusItsIndex)
{
    const GroupData masters = groupWithMasters(true);
    const GroupData plain = groupWithMasters(false);
    const QDate birth(1990, 10, 11);
    // 2026 is a personal year 4: month 7 gives 11, kept only with the special numbers.
    EXPECT_EQ(numbersOf(PersonalMonths(masters, PersonalYearNumber(masters, birth, 2026))),
        (std::vector<std::int64_t> { 5, 6, 7, 8, 9, 1, 11, 3, 4, 5, 6, 7 }));
    EXPECT_EQ(numbersOf(PersonalMonths(plain, PersonalYearNumber(plain, birth, 2026))),
        (std::vector<std::int64_t> { 5, 6, 7, 8, 9, 1, 2, 3, 4, 5, 6, 7 }));
    // 2024 is a personal year 11 (kept): its months add to 11.
    const auto months = PersonalMonths(masters, PersonalYearNumber(masters, birth, 2024));
    EXPECT_EQ(
        numbersOf(months), (std::vector<std::int64_t> { 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 22, 5 }));
    EXPECT_EQ(WorkingText(months[7]), QStringLiteral("11 + 8 = 19 → 10 → 1"));

    const std::vector<ChartNumber> days = PersonalDays(masters, months[10], 30);
    ASSERT_EQ(days.size(), 30u);
    EXPECT_EQ(*days[0].number, 5); // 22 + 1
    EXPECT_EQ(*days[10].number, 33); // 22 + 11
    EXPECT_EQ(*days[29].number, 7); // 22 + 30 = 52
    EXPECT_EQ(PersonalDays(masters, ChartNumber {}, 31).size(), 0u);
    for (const ChartNumber &month : PersonalMonths(masters, ChartNumber {}))
        EXPECT_FALSE(month.number);
}

TEST(AgeOn, BirthdaysPassedWithTwentyNinthFebruaryOnFirstMarch)
{
    const QDate leap(1992, 2, 29);
    EXPECT_EQ(AgeOn(leap, leap), 0);
    EXPECT_EQ(AgeOn(leap, QDate(1992, 2, 28)), std::nullopt);
    EXPECT_EQ(AgeOn(leap, QDate(2023, 2, 28)), 30);
    EXPECT_EQ(AgeOn(leap, QDate(2023, 3, 1)), 31);
    EXPECT_EQ(AgeOn(leap, QDate(2024, 2, 28)), 31);
    EXPECT_EQ(AgeOn(leap, QDate(2024, 2, 29)), 32);
    const QDate birth(1978, 12, 28);
    EXPECT_EQ(AgeOn(birth, QDate(2026, 12, 27)), 47);
    EXPECT_EQ(AgeOn(birth, QDate(2026, 12, 28)), 48);
    EXPECT_EQ(AgeInYear(birth, 2026), 48);
    EXPECT_EQ(AgeInYear(birth, 1978), 0);
    EXPECT_EQ(AgeInYear(birth, 1977), std::nullopt);
}

struct TransitRow {
    const char *name;
    QString counted;
    int age;
    std::vector<TransitLetter> letters;
    std::optional<std::int64_t> essence;
};

class TransitsTest : public testing::TestWithParam<TransitRow> { };

TEST_P(TransitsTest, LetterOfEachPartAndTheirEssence)
{
    // Default letter values, O valued 29 (lasts 2 + 9 = 11 → 2 years) and B valued 0 (passed
    // over); the essence keeps 11, 22 and 33.
    const GroupData destiny
        = GroupWith({ { 'O', QStringLiteral("29") }, { 'B', QStringLiteral("0") } });
    const GroupData date = groupWithMasters(true);
    const ChartTransits transits = TransitsAt(destiny, date, GetParam().counted, GetParam().age);
    EXPECT_EQ(transits.letters, GetParam().letters);
    EXPECT_EQ(transits.essence.number, GetParam().essence);
}

// ANNA: A 1, N 5, N 5, A 1 (12 years); BOD: B passed over, O 2, D 4 (6 years).
INSTANTIATE_TEST_SUITE_P(Table, TransitsTest,
    testing::Values(TransitRow { "age 0 first letters", QStringLiteral("ANNA BOD"), 0,
                        { { u'A', 1 }, { u'O', 2 } }, 3 },
        TransitRow {
            "letters end to end", QStringLiteral("ANNA BOD"), 5, { { u'N', 5 }, { u'D', 4 } }, 9 },
        TransitRow { "each part starts again", QStringLiteral("ANNA BOD"), 12,
            { { u'A', 1 }, { u'O', 2 } }, 3 },
        TransitRow {
            "lower case letters", QStringLiteral("anna bod"), 11, { { u'A', 1 }, { u'D', 4 } }, 5 },
        TransitRow {
            "special essence kept", QStringLiteral("F C"), 40, { { u'F', 8 }, { u'C', 3 } }, 11 },
        TransitRow { "part without a letter of any value is left out",
            QStringLiteral("ANNA BB 123"), 1, { { u'N', 5 } }, 5 },
        TransitRow { "no letters at all", QStringLiteral("123 ー"), 3, {}, std::nullopt }),
    RowNameOf<TransitRow>);

TEST(BirthGrid, CountsTheNonZeroDigitsOfTheEightDigitDate)
{
    EXPECT_EQ(BirthGrid(QDate(1978, 12, 28)), (std::array<int, 9> { 2, 2, 0, 0, 0, 0, 1, 2, 1 }));
    EXPECT_EQ(BirthGrid(QDate(794, 11, 8)), (std::array<int, 9> { 2, 0, 0, 1, 0, 0, 1, 1, 1 }));
    EXPECT_EQ(BirthGrid(QDate(2000, 2, 29)), (std::array<int, 9> { 0, 3, 0, 0, 0, 0, 0, 0, 1 }));
}

TEST(BirthGrid, FullAndEmptyLines)
{
    // 1978-12-28: 1 2 7 8 9 appear; 3 4 5 6 do not.
    const std::array<int, 9> counts = BirthGrid(QDate(1978, 12, 28));
    using Line = std::array<int, 3>;
    EXPECT_EQ(GridLinesIn(counts, GridLineState::Full), (std::vector<Line> { { 7, 8, 9 } }));
    EXPECT_EQ(GridLinesIn(counts, GridLineState::Empty), (std::vector<Line> { { 4, 5, 6 } }));
    EXPECT_EQ(GridLineStateOf(counts, { 1, 5, 9 }), GridLineState::Partial);
    EXPECT_EQ(GridLinesIn({}, GridLineState::Empty).size(), 8u);
}

TEST(Karmic, MarksCoreNumbersWhoseWorkingHoldsAKarmicNumber)
{
    const GroupData group = groupWithMasters(true);
    const ChartGroups groups { &group, &group, &group, &group };
    ChartInput input;
    input.name = QStringLiteral("FFC"); // 8 + 8 + 3 = 19 → 10 → 1
    input.birth = QDate(2000, 2, 16); // the day 16; all digits 20000216 → 11
    input.year = 2026;
    EXPECT_EQ(KarmicText(KarmicMarks(MakeChart(input, groups))),
        QStringLiteral("birthday:16 destiny:19 soul:19 personality:19"));
    // By parts the day 16 starts a reduction of the 誕生数 too; parts' sums are marked once.
    input.methods = { LifePathMethod::Parts, NameMethod::Parts };
    input.name = QStringLiteral("FFC FFC");
    EXPECT_EQ(KarmicText(KarmicMarks(MakeChart(input, groups))),
        QStringLiteral("life_path:16 birthday:16 destiny:19 soul:19 personality:19"));
    input.name.clear();
    input.birth = QDate(2000, 1, 1);
    EXPECT_EQ(KarmicText(KarmicMarks(MakeChart(input, groups))), QString());
}

TEST(TimelineCalculator, TheChartsYearAndNothingWithoutADate)
{
    const GroupData group = groupWithMasters(true);
    const ChartGroups groups { &group, &group, &group, &group };
    ChartInput input;
    input.name = QStringLiteral("ANNA");
    input.birth = QDate(1978, 12, 28);
    input.year = 2026;
    TimelineCalculator calculator(groups);
    const TimelineNumbers numbers = calculator.numbers(MakeChart(input, groups));
    EXPECT_EQ(numbers.age, 48);
    EXPECT_EQ(numbers.ends, (std::array<int, 3> { 34, 43, 52 }));
    EXPECT_EQ(numbers.pinnacles, (std::array<std::int64_t, 4> { 4, 8, 3, 1 }));
    EXPECT_EQ(QString(numbers.transits.data(), numbers.transits.size()), QStringLiteral("A"));
    EXPECT_EQ(numbers.essence, 1);

    input.birth.reset();
    input.name = QStringLiteral("FFC"); // 19: a karmic mark without a date
    const TimelineNumbers undated = calculator.numbers(MakeChart(input, groups));
    EXPECT_FALSE(undated.age);
    EXPECT_FALSE(undated.birthGrid);
    EXPECT_FALSE(undated.pinnacles);
    EXPECT_FALSE(undated.personalMonths);
    EXPECT_TRUE(undated.transits.empty());
    EXPECT_FALSE(undated.essence);
    EXPECT_EQ(KarmicText(undated.karmic), QStringLiteral("destiny:19 soul:19 personality:19"));
}

// The calculator's tables give what the rules with their working give, over every day of
// several years (each month, each day, leap days), names with letters of many values and none,
// with and without special numbers, and years far from the tables (before 1000, after 2100).
TEST(TimelineCalculator, GivesTheNumbersOfTheRulesWithTheirWorking)
{
    const GroupData destiny
        = GroupWith({ { 'O', QStringLiteral("29") }, { 'B', QStringLiteral("0") } }, Masters);
    for (const bool masters : { true, false }) {
        const GroupData date = groupWithMasters(masters);
        const ChartGroups groups { &destiny, &destiny, &destiny, &date };
        TimelineCalculator calculator(groups);
        std::vector<QDate> days;
        for (QDate day(1999, 1, 1); day <= QDate(2000, 12, 31); day = day.addDays(1))
            days.push_back(day);
        days.insert(days.end(), { QDate(794, 11, 8), QDate(2150, 7, 29), QDate(1, 1, 1) });
        int index = 0;
        for (const QDate &birth : days) {
            ChartInput input;
            const QStringList names { "ANNA BOD", "FUN FUN", "BB", "ZYX QW ETR", "" };
            input.name = names[index++ % names.size()];
            input.birth = birth;
            input.year = 2026 + index % 40;
            const Chart chart = MakeChart(input, groups);
            const TimelineNumbers fast = calculator.numbers(chart);
            const ChartPeriods periods = PeriodsOf(date, birth, chart.lifePath);
            const auto months = PersonalMonths(date, chart.personalYear);
            const ChartTransits transits
                = TransitsAt(destiny, date, chart.name.counted, *AgeInYear(birth, chart.year));
            const std::string where = birth.toString(Qt::ISODate).toStdString();
            ASSERT_TRUE(fast.pinnacles && fast.challenges && fast.personalMonths) << where;
            for (int i = 0; i < PeriodCount; ++i) {
                EXPECT_EQ(
                    (*fast.pinnacles)[std::size_t(i)], periods.pinnacles[std::size_t(i)].number)
                    << where;
                EXPECT_EQ(
                    (*fast.challenges)[std::size_t(i)], periods.challenges[std::size_t(i)].number)
                    << where;
            }
            EXPECT_EQ(fast.ends, periods.ends) << where;
            for (int k = 0; k < 12; ++k)
                EXPECT_EQ((*fast.personalMonths)[std::size_t(k)], months[std::size_t(k)].number)
                    << where;
            QString letters;
            for (const TransitLetter &letter : transits.letters)
                letters += letter.letter;
            EXPECT_EQ(QString(fast.transits.data(), fast.transits.size()), letters) << where;
            EXPECT_EQ(fast.essence, transits.essence.number) << where;
        }
    }
}

} // namespace
