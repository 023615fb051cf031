#include "chart/chart.h"

#include "enginefixture.h"
#include "starter/startergroups.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using velmoth_test::PrintTo;

const std::vector<SpecialSlot> Masters { { 1, u"11" }, { 1, u"22" }, { 1, u"33" } };

// The shipped starter groups: 1 the whole name, 2 the vowels, 3 the consonants (default letter
// values, special numbers 11, 22 and 33).
const GroupData &Starter(int group)
{
    static const std::array<GroupData, 3> groups { Starter::Group(1), Starter::Group(2),
        Starter::Group(3) };
    return groups.at(group - 1);
}

struct DateNumberRow {
    const char *name;
    QDate birth;
    bool masters; // special numbers 11, 22 and 33, or none
    std::int64_t expected;
    const char16_t *working;
};

// 誕生数 by all digits and by parts, 誕生日数 and 個人年数 share one table shape.
class LifePathDigitsTest : public testing::TestWithParam<DateNumberRow> { };
class LifePathPartsTest : public testing::TestWithParam<DateNumberRow> { };
class BirthdayTest : public testing::TestWithParam<DateNumberRow> { };

void expectNumber(const ChartNumber &number, const DateNumberRow &row)
{
    EXPECT_EQ(number.number, std::optional<std::int64_t>(row.expected));
    EXPECT_EQ(WorkingText(number), QString::fromUtf16(row.working));
}

GroupData groupOf(const DateNumberRow &row)
{
    return GroupWith({}, row.masters ? Masters : std::vector<SpecialSlot> {});
}

TEST_P(LifePathDigitsTest, PassesOverAllEightDigits)
{
    expectNumber(LifePathNumber(groupOf(GetParam()), GetParam().birth, LifePathMethod::AllDigits),
        GetParam());
}

TEST_P(LifePathPartsTest, ValueOfTheValuesOfYearMonthAndDay)
{
    expectNumber(
        LifePathNumber(groupOf(GetParam()), GetParam().birth, LifePathMethod::Parts), GetParam());
}

TEST_P(BirthdayTest, ValueOfTheDay)
{
    expectNumber(BirthdayNumber(groupOf(GetParam()), GetParam().birth), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Table, LifePathDigitsTest,
    testing::Values(DateNumberRow { "published 1990-10-11 gives 22", QDate(1990, 10, 11), true, 22,
                        u"19901011 → 22" },
        DateNumberRow { "1990-10-11 without special numbers", QDate(1990, 10, 11), false, 4,
            u"19901011 → 22 → 4" },
        DateNumberRow { "before 1900", QDate(1899, 12, 29), true, 5, u"18991229 → 41 → 5" },
        DateNumberRow {
            "special number in second pass", QDate(1989, 11, 20), true, 4, u"19891120 → 31 → 4" },
        DateNumberRow { "year below 1000", QDate(794, 11, 8), true, 3, u"07941108 → 30 → 3" }),
    RowNameOf<DateNumberRow>);

INSTANTIATE_TEST_SUITE_P(Table, LifePathPartsTest,
    testing::Values(DateNumberRow { "published 1990-10-11 gives 4", QDate(1990, 10, 11), true, 4,
                        u"1990 → 19 → 10 → 1, 10 → 1; 1 + 1 + 11 = 13 → 4" },
        DateNumberRow { "1990-10-11 without special numbers", QDate(1990, 10, 11), false, 4,
            u"1990 → 19 → 10 → 1, 10 → 1, 11 → 2; 1 + 1 + 2 = 4" },
        DateNumberRow { "sum of parts is a special number", QDate(1989, 11, 2), true, 22,
            u"1989 → 27 → 9; 9 + 11 + 2 = 22" },
        DateNumberRow { "before 1900 with the 29th", QDate(1899, 12, 29), true, 5,
            u"1899 → 27 → 9, 12 → 3, 29 → 11; 9 + 3 + 11 = 23 → 5" }),
    RowNameOf<DateNumberRow>);

INSTANTIATE_TEST_SUITE_P(Table, BirthdayTest,
    testing::Values(DateNumberRow { "29th gives 11", QDate(2000, 1, 29), true, 11, u"29 → 11" },
        DateNumberRow { "29th without 11", QDate(2000, 1, 29), false, 2, u"29 → 11 → 2" },
        DateNumberRow { "22nd stays", QDate(2000, 1, 22), true, 22, u"22" },
        DateNumberRow { "22nd reduced without 22", QDate(2000, 1, 22), false, 4, u"22 → 4" },
        DateNumberRow { "10th", QDate(2000, 1, 10), true, 1, u"10 → 1" },
        DateNumberRow { "7th stays", QDate(2000, 1, 7), true, 7, u"7" }),
    RowNameOf<DateNumberRow>);

TEST(PersonalYear, PassesOverTheYearThenMonthAndDay)
{
    const GroupData group = GroupWith({}, Masters);
    const QDate birth(1990, 10, 11);
    const ChartNumber ahead = PersonalYearNumber(group, birth, 2026);
    EXPECT_EQ(ahead.number, 4);
    EXPECT_EQ(WorkingText(ahead), QStringLiteral("20261011 → 13 → 4"));
    const ChartNumber special = PersonalYearNumber(group, birth, 2024);
    EXPECT_EQ(special.number, 11);
    EXPECT_EQ(WorkingText(special), QStringLiteral("20241011 → 11"));
}

struct MaturityRow {
    const char *name;
    std::optional<std::int64_t> lifePath, destiny;
    bool masters;
    std::optional<std::int64_t> expected;
    const char16_t *working;
};

class MaturityTest : public testing::TestWithParam<MaturityRow> { };

TEST_P(MaturityTest, ValueOfLifePathPlusDestiny)
{
    const MaturityRow &row = GetParam();
    const GroupData group = GroupWith({}, row.masters ? Masters : std::vector<SpecialSlot> {});
    ChartNumber lifePath, destiny;
    lifePath.number = row.lifePath;
    destiny.number = row.destiny;
    const ChartNumber maturity = MaturityNumber(group, lifePath, destiny);
    EXPECT_EQ(maturity.number, row.expected);
    EXPECT_EQ(WorkingText(maturity), QString::fromUtf16(row.working));
}

INSTANTIATE_TEST_SUITE_P(Table, MaturityTest,
    testing::Values(MaturityRow { "sum is special", 4, 7, true, 11, u"4 + 7 = 11" },
        MaturityRow { "sum is special without it", 4, 7, false, 2, u"4 + 7 = 11 → 2" },
        MaturityRow { "reduces to special", 22, 7, true, 11, u"22 + 7 = 29 → 11" },
        MaturityRow { "plain", 3, 4, true, 7, u"3 + 4 = 7" },
        MaturityRow { "no life path", std::nullopt, 4, true, std::nullopt, u"" },
        MaturityRow { "no destiny", 3, std::nullopt, true, std::nullopt, u"" }),
    RowNameOf<MaturityRow>);

struct NameRow {
    const char *name;
    const char16_t *text;
    int group; // starter group 1, 2 or 3
    NameMethod method;
    std::optional<std::int64_t> expected;
    const char16_t *working;
};

class NameNumberTest : public testing::TestWithParam<NameRow> { };

TEST_P(NameNumberTest, RulingNumberOfTheWholeNameOrValueOfItsParts)
{
    const NameRow &row = GetParam();
    const ChartNumber number
        = NameNumber(Starter(row.group), QString::fromUtf16(row.text), row.method);
    EXPECT_EQ(number.number, row.expected);
    EXPECT_EQ(WorkingText(number), QString::fromUtf16(row.working));
}

constexpr NameMethod Whole = NameMethod::WholeName;
constexpr NameMethod Parts = NameMethod::Parts;

INSTANTIATE_TEST_SUITE_P(Table, NameNumberTest,
    testing::Values(NameRow { "destiny ANNA", u"ANNA", 1, Whole, 3, u"1551 → 12 → 3" },
        NameRow { "destiny lower case", u"anna", 1, Whole, 3, u"1551 → 12 → 3" },
        NameRow { "soul ANNA", u"ANNA", 2, Whole, 2, u"11 → 2" },
        NameRow { "personality ANNA", u"ANNA", 3, Whole, 1, u"55 → 10 → 1" },
        NameRow { "no vowels has no soul", u"RHYTHM", 2, Whole, std::nullopt, u"" },
        NameRow { "no vowels parts has no soul", u"RHYTHM GLYPH", 2, Parts, std::nullopt, u"" },
        NameRow { "personality RHYTHM", u"RHYTHM", 3, Whole, 3, u"251454 → 21 → 3" },
        NameRow { "no consonants has no personality", u"AEIOU", 3, Whole, std::nullopt, u"" },
        NameRow { "kanji counts nothing", u"山田 花子", 1, Whole, std::nullopt, u"" },
        NameRow { "kanji parts count nothing", u"山田 花子", 1, Parts, std::nullopt, u"" },
        NameRow { "whole name reaches 11", u"FUN FUN", 1, Whole, 11, u"865865 → 38 → 11" },
        NameRow { "parts do not", u"FUN FUN", 1, Parts, 2,
            u"865 → 19 → 10 → 1, 865 → 19 → 10 → 1; 1 + 1 = 2" },
        NameRow { "parts by ideographic space", u"FUN\u3000FUN", 1, Parts, 2,
            u"865 → 19 → 10 → 1, 865 → 19 → 10 → 1; 1 + 1 = 2" },
        NameRow { "a part without vowels adds nothing", u"RHYTHM AEIOU", 2, Parts, 2,
            u"15176 → 20 → 2; 2 = 2" }),
    RowNameOf<NameRow>);

struct DigitCountRow {
    const char *name;
    const char16_t *text;
    std::vector<ValueOverride> values;
    std::optional<std::vector<int>> missing, most;
};

class MissingAndMostTest : public testing::TestWithParam<DigitCountRow> { };

TEST_P(MissingAndMostTest, CountsTheDigitsTheLettersGive)
{
    const DigitCountRow &row = GetParam();
    const auto counts = DigitCounts(GroupWith(row.values), QString::fromUtf16(row.text));
    ASSERT_EQ(counts.has_value(), row.missing.has_value());
    if (!counts)
        return;
    EXPECT_EQ(MissingNumbers(*counts), *row.missing);
    EXPECT_EQ(MostNumbers(*counts), *row.most);
}

INSTANTIATE_TEST_SUITE_P(Table, MissingAndMostTest,
    testing::Values(DigitCountRow { "ANNA", u"ANNA", {}, std::vector { 2, 3, 4, 6, 7, 8, 9 },
                        std::vector { 1, 5 } },
        DigitCountRow { "three tied", u"FUN FUN", {}, std::vector { 1, 2, 3, 4, 7, 9 },
            std::vector { 5, 6, 8 } },
        DigitCountRow { "digits are no letters", u"12345", {}, std::nullopt, std::nullopt },
        DigitCountRow { "kanji", u"山田", {}, std::nullopt, std::nullopt },
        DigitCountRow { "a two digit value gives no digit", u"A B",
            { { 'A', QStringLiteral("10") } }, std::vector { 1, 3, 4, 5, 6, 7, 8, 9 },
            std::vector { 2 } },
        DigitCountRow { "letters that give nothing", u"AB",
            { { 'A', QString() }, { 'B', QStringLiteral("0") } },
            std::vector { 1, 2, 3, 4, 5, 6, 7, 8, 9 }, std::vector<int> {} }),
    RowNameOf<DigitCountRow>);

ChartGroups starterGroups()
{
    return ChartGroups { &Starter(1), &Starter(2), &Starter(3), &Starter(1) };
}

TEST(MakeChart, ChartsNameAndDateWithTheStarterGroups)
{
    ChartInput input;
    input.name = QStringLiteral("ANNA");
    input.currentName = QStringLiteral("ANNA SMITH");
    input.birth = QDate(1990, 10, 11);
    input.year = 2026;
    const Chart chart = MakeChart(input, starterGroups());
    EXPECT_EQ(chart.lifePath.number, 22);
    EXPECT_EQ(chart.birthday.number, 11);
    EXPECT_EQ(chart.personalYear.number, 4);
    EXPECT_EQ(chart.name.destiny.number, 3);
    EXPECT_EQ(chart.name.soul.number, 2);
    EXPECT_EQ(chart.name.personality.number, 1);
    EXPECT_EQ(chart.name.maturity.number, 7); // 22 + 3 = 25
    ASSERT_TRUE(chart.currentName.has_value());
    EXPECT_EQ(chart.currentName->destiny.number, 11); // 1551 34145: 29
    EXPECT_EQ(chart.currentName->maturity.number, 33); // 22 + 11
}

TEST(MakeChart, MissingPiecesLeaveTheirNumbersEmpty)
{
    ChartInput noDate;
    noDate.name = QStringLiteral("ANNA");
    noDate.year = 2026;
    const Chart withoutDate = MakeChart(noDate, starterGroups());
    EXPECT_FALSE(withoutDate.lifePath.number);
    EXPECT_FALSE(withoutDate.birthday.number);
    EXPECT_FALSE(withoutDate.personalYear.number);
    EXPECT_FALSE(withoutDate.name.maturity.number);
    EXPECT_EQ(withoutDate.name.destiny.number, 3);
    EXPECT_FALSE(withoutDate.currentName.has_value());

    ChartInput noName;
    noName.name = QStringLiteral("山田 花子");
    noName.birth = QDate(1990, 10, 11);
    const Chart withoutLetters = MakeChart(noName, starterGroups());
    EXPECT_EQ(withoutLetters.lifePath.number, 22);
    EXPECT_FALSE(withoutLetters.name.destiny.number);
    EXPECT_FALSE(withoutLetters.name.maturity.number);
    EXPECT_FALSE(withoutLetters.name.missing.has_value());
    EXPECT_FALSE(withoutLetters.name.most.has_value());
}

TEST(ShownItem, ChosenItemOrTheFirstWithAMeaning)
{
    GroupData group;
    group.meaning(2, 5) = QStringLiteral("five");
    group.meaning(1, 6) = QStringLiteral(" \r\n");
    group.meaning(4, 6) = QStringLiteral("six");
    EXPECT_EQ(ShownItem(group, 3, 5), 3);
    EXPECT_EQ(ShownItem(group, 0, 5), 2);
    EXPECT_EQ(ShownItem(group, 0, 6), 4); // a blank meaning is none
    EXPECT_EQ(ShownItem(group, 0, 7), 0);
    EXPECT_EQ(ShownItem(group, 0, 100), 0);
    EXPECT_EQ(MeaningOf(group, 2, 5), QStringLiteral("five"));
    EXPECT_TRUE(MeaningOf(group, 2, 0).isEmpty());
    EXPECT_TRUE(MeaningOf(group, 8, 5).isEmpty());
}

} // namespace
