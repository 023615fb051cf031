/*
 * Checks the comparison of two persons: the number their two birth dates give together, how two
 * numbers stand to each other, and which meaning text a relation gets. Most cases are rows of a
 * table run through parameterized tests, so a new case is usually a new row with its own name. The
 * tests of numbers take their group from dateGroup, with or without special numbers, while the
 * tests of meanings take theirs from relationGroup, which holds texts only. A last test keeps the
 * user's choices in a temporary folder and reads them back.
 */
#include "pair/pair.h"

#include "engine/letters.h"
#include "pair/pairchoices.h"
#include "store/lastchoice.h"

#include <QSettings>
#include <QTemporaryDir>

#include "gtestrows.h"

namespace {

using velmoth_test::PrintTo;

// Both kinds of group share the default letter values and differ only in the three special
// numbers, so a different result can only come from those. With them a sum of 22 stays 22; without
// them it goes on to 2 + 2 = 4.
GroupData dateGroup(bool specials)
{
    GroupData group;
    group.Values = DefaultValues();
    if (specials) {
        const char *numbers[] = { "11", "22", "33" };
        for (int slot = 0; slot < 3; ++slot) {
            group.SpecialOn[std::size_t(slot)] = 1;
            group.SpecialNum[std::size_t(slot)] = QString::fromLatin1(numbers[slot]);
        }
    }
    return group;
}

// One pair of dates with the result expected under each kind of group. The two results differ only
// where a sum on the way is special: 1990-10-11 and 2000-01-04 give 22 + 7 = 29, then 11, which
// stays with special numbers and becomes 2 without.
struct PairNumberRow {
    const char *name;
    QDate first;
    QDate second;
    std::int64_t withSpecials;
    std::int64_t withoutSpecials;
};

// The digit sums worked out by hand: 1990-10-11 gives 22, 1985-05-03 31, 1990-01-01 21,
// 2000-01-09 12, 2000-01-01 4, 1900-01-07 18, 2000-01-04 7.
const PairNumberRow PairNumberRows[] = {
    { "plain", QDate(1990, 10, 11), QDate(1985, 5, 3), 8, 8 }, // 53 -> 8
    { "equal dates count twice", QDate(1990, 10, 11), QDate(1990, 10, 11), 8, 8 }, // 44 -> 8
    { "special on the first pass", QDate(2000, 1, 1), QDate(1900, 1, 7), 22, 4 }, // 22
    { "special thirty three", QDate(1990, 1, 1), QDate(2000, 1, 9), 33, 6 }, // 33
    { "special on the second pass", QDate(1990, 10, 11), QDate(2000, 1, 4), 11, 2 }, // 29 -> 11
    { "a one digit sum", QDate(2000, 1, 1), QDate(2000, 1, 1), 8, 8 }, // 8
};

class PairNumberTest : public testing::TestWithParam<PairNumberRow> { };

TEST_P(PairNumberTest, PassesOverBothDatesWithTheDateGroupsSpecialNumbers)
{
    const PairNumberRow &row = GetParam();
    EXPECT_EQ(PairNumber(dateGroup(true), row.first, row.second).number, row.withSpecials);
    EXPECT_EQ(PairNumber(dateGroup(false), row.first, row.second).number, row.withoutSpecials);
    // The order of the persons changes the digits' order, not their sum.
    EXPECT_EQ(PairNumber(dateGroup(true), row.second, row.first).number, row.withSpecials);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PairNumberTest, testing::ValuesIn(PairNumberRows), RowNameOf<PairNumberRow>);

TEST(PairNumber, ShowsTheSixteenDigitsItRead)
{
    // The digits of both dates stand in one row and are summed together: 22 + 31 = 53, then 5 + 3
    // = 8. The passes hold the first sum as well as the reduced one, which makes two.
    const ChartNumber number = PairNumber(dateGroup(true), QDate(1990, 10, 11), QDate(1985, 5, 3));
    EXPECT_EQ(number.total.digits, QStringLiteral("1990101119850503"));
    EXPECT_EQ(number.total.passes.sums[0], 53);
    EXPECT_EQ(number.total.passes.count, 2);
}

// An empty number stands for one the chart could not give. If either side is empty the expected
// relation is empty too, not one of the four relations.
struct RelationRow {
    const char *name;
    std::optional<std::int64_t> first;
    std::optional<std::int64_t> second;
    std::optional<PairRelation> expected;
};

const RelationRow RelationRows[] = {
    { "equal", 3, 3, PairRelation::Equal },
    { "equal special numbers", 11, 11, PairRelation::Equal },
    { "both odd", 3, 5, PairRelation::BothOdd },
    { "both odd with a special number", 11, 7, PairRelation::BothOdd },
    { "both even", 22, 4, PairRelation::BothEven },
    { "odd and even", 2, 9, PairRelation::OddAndEven },
    { "special numbers odd and even", 33, 22, PairRelation::OddAndEven },
    { "first missing", std::nullopt, 3, std::nullopt },
    { "second missing", 4, std::nullopt, std::nullopt },
};

class RelationTest : public testing::TestWithParam<RelationRow> { };

TEST_P(RelationTest, TellsHowTwoNumbersStand)
{
    const RelationRow &row = GetParam();
    EXPECT_EQ(RelationOf(row.first, row.second), row.expected);
    // The relation must not depend on who is named first, so each row is asked both ways round.
    EXPECT_EQ(RelationOf(row.second, row.first), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RelationTest, testing::ValuesIn(RelationRows), RowNameOf<RelationRow>);

// ANNA is 1551 -> 12 -> 3 with the default values. 1990-10-11: life path 22, birthday 11,
// maturity 22 + 3 = 25 -> 7; 1985-05-03: life path 31 -> 4, birthday 3, maturity 4 + 3 = 7.
TEST(MakePair, ComparesEveryCoreNumberAndLeavesOutWhatIsMissing)
{
    const GroupData group = dateGroup(true);
    // The same group serves in all four places. Only its address is handed over, so it has to
    // outlive the groups built here.
    const ChartGroups groups { &group, &group, &group, &group };
    ChartInput first;
    first.name = QStringLiteral("ANNA");
    first.birth = QDate(1990, 10, 11);
    // The second person is a copy with the same name, so the numbers that come from the name alone
    // are equal, and only those that use the birth date can differ.
    ChartInput second = first;
    second.birth = QDate(1985, 5, 3);
    const Pair pair = MakePair(first, second, groups);
    EXPECT_EQ(pair.pair.number, 8);
    // Life path 22 against 4 is both even and birthday 11 against 3 is both odd. The last place,
    // maturity, is equal although the life paths differ, because 25 and 7 both end at 7.
    const std::array<std::optional<PairRelation>, 6> expected { PairRelation::BothEven,
        PairRelation::BothOdd, PairRelation::Equal, PairRelation::Equal, PairRelation::Equal,
        PairRelation::Equal };
    EXPECT_EQ(pair.relations, expected);
    EXPECT_EQ(ChartNumberOf(pair.first, ChartNumberKind::Maturity), 7);

    // Maturity adds the life path to a number of the name, so it goes missing together with the
    // birth date, while destiny needs the name only and is still compared.
    second.birth.reset();
    const Pair undated = MakePair(first, second, groups);
    EXPECT_FALSE(undated.pair.number);
    EXPECT_FALSE(undated.relations[0]); // life path
    EXPECT_FALSE(undated.relations[5]); // maturity
    EXPECT_EQ(undated.relations[2], PairRelation::Equal); // destiny
}

TEST(RelationMeaningNumber, GeneralOnesAreOneToFourAndOwnOnesAddTheComparedNumbersPlace)
{
    EXPECT_EQ(RelationMeaningNumber(PairRelation::Equal), 1);
    EXPECT_EQ(RelationMeaningNumber(PairRelation::OddAndEven), 4);
    // An own meaning's number is ten times the compared number's place plus the general number:
    // life path has place 1, so equal gives 10 + 1 = 11, and maturity has place 6, so odd and even
    // gives 60 + 4 = 64. A personal year is not among the compared numbers and gives 0.
    EXPECT_EQ(RelationMeaningNumber(ChartNumberKind::LifePath, PairRelation::Equal), 11);
    EXPECT_EQ(RelationMeaningNumber(ChartNumberKind::Destiny, PairRelation::BothEven), 33);
    EXPECT_EQ(RelationMeaningNumber(ChartNumberKind::Maturity, PairRelation::OddAndEven), 64);
    EXPECT_EQ(RelationMeaningNumber(ChartNumberKind::PersonalYear, PairRelation::Equal), 0);
}

// A group of relation meanings: item 1 has the general 同じ and the destiny's own 同じ (31);
// item 2 only the general ともに奇数; item 3 the soul's own 奇数と偶数 (44) alone.
GroupData relationGroup()
{
    GroupData group;
    // The item comes first and the number of the relation's meaning second, the latter as
    // RelationMeaningNumber counts it.
    group.meaning(1, 1) = QStringLiteral("同じ数");
    group.meaning(1, 31) = QStringLiteral("運命数が同じ");
    group.meaning(2, 2) = QStringLiteral("奇数どうし");
    group.meaning(3, 44) = QStringLiteral("ソウル数が奇数と偶数");
    // Three is the general number of both even, which the last row of the table asks this item
    // for.
    group.meaning(3, 3) = QStringLiteral("  "); // blank: no meaning
    return group;
}

// A chosen item of 0 means that none is chosen and the items are searched in order. An expected
// item and number of 0 with an empty text mean that nothing was found.
struct RelationMeaningRow {
    const char *name;
    int chosenItem;
    ChartNumberKind kind;
    PairRelation relation;
    int item;
    int number;
    const char16_t *text;
};

// Within an item the own meaning is tried before the general one: destiny and equal looks for 31,
// then 1. A chosen item is not left for another, so item 2 gives nothing for equal although item 1
// has a text. With no item chosen, soul and odd and even passes items 1 and 2, which have neither
// 44 nor 4, and stops at item 3.
const RelationMeaningRow RelationMeaningRows[] = {
    { "own meaning before the general one", 1, ChartNumberKind::Destiny, PairRelation::Equal, 1, 31,
        u"運命数が同じ" },
    { "general meaning for another number", 1, ChartNumberKind::Soul, PairRelation::Equal, 1, 1,
        u"同じ数" },
    { "chosen item without it has none", 2, ChartNumberKind::Soul, PairRelation::Equal, 0, 0, u"" },
    { "first item with a meaning", 0, ChartNumberKind::Birthday, PairRelation::BothOdd, 2, 2,
        u"奇数どうし" },
    { "own meaning alone in a later item", 0, ChartNumberKind::Soul, PairRelation::OddAndEven, 3,
        44, u"ソウル数が奇数と偶数" },
    { "own meaning of another number is not used", 0, ChartNumberKind::Destiny,
        PairRelation::OddAndEven, 0, 0, u"" },
    { "a blank meaning is none", 3, ChartNumberKind::Soul, PairRelation::BothEven, 0, 0, u"" },
};

class RelationMeaningTest : public testing::TestWithParam<RelationMeaningRow> { };

TEST_P(RelationMeaningTest, FindsTheMeaningOfARelation)
{
    const RelationMeaningRow &row = GetParam();
    const RelationMeaning found
        = RelationMeaningOf(relationGroup(), row.chosenItem, row.kind, row.relation);
    EXPECT_EQ(found.item, row.item);
    EXPECT_EQ(found.number, row.number);
    EXPECT_EQ(found.text, QString::fromUtf16(row.text));
}

INSTANTIATE_TEST_SUITE_P(Rows, RelationMeaningTest, testing::ValuesIn(RelationMeaningRows),
    RowNameOf<RelationMeaningRow>);

// The choices come back as kept; a value out of range or not a number reads as its default.
TEST(PairChoices, ReadBackAsKeptAndOutOfRangeAsDefault)
{
    QTemporaryDir dir;
    const QString appDir = dir.path() + u'/';
    // Nothing has been kept yet, so a missing settings file has to read as the defaults.
    EXPECT_EQ(ReadPairChoices(appDir), PairChoices {});
    KeepPairChoices(appDir, { 7, 25, 1 });
    EXPECT_EQ(ReadPairChoices(appDir), (PairChoices { 7, 25, 1 }));
    EXPECT_EQ(QFile::permissions(SettingsFilePath(appDir))
            & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                | QFileDevice::WriteOther),
        QFileDevice::Permissions());
    {
        // The block ends the life of this QSettings, which writes its pending values to the file,
        // before the choices are read again. The three values are one too large, one that is no
        // number and one below zero.
        QSettings settings(SettingsFilePath(appDir), QSettings::IniFormat);
        settings.setValue(QStringLiteral("pair/pair_item"), 8);
        settings.setValue(QStringLiteral("pair/relation_group"), QStringLiteral("five"));
        settings.setValue(QStringLiteral("pair/relation_item"), -1);
    }
    EXPECT_EQ(ReadPairChoices(appDir), PairChoices {});
}

} // namespace
