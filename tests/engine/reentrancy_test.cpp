#include "engine/ruling.h"

#include "enginefixture.h"
#include "recordingpacer.h"

#include <gtest/gtest.h>

// Any command can run to its end inside a pause or an event processing. These tests run such a
// command from the recording pacer and check that the interrupted calculation sees its effects
// where it must and is not disturbed where it must not be.

namespace {

using velmoth_test::PrintTo;

// A reload replaces the group object that the calculation was given, as the group chooser
// replaces the run state's calculation copy.
void ReloadGroup(GroupData &group, const std::vector<ValueOverride> &values,
    const std::vector<SpecialSlot> &specials = {})
{
    group = GroupWith(values, specials);
}

TEST(Reentrancy, GroupReloadDuringTranslationAppliesToTheRemainingCharacters)
{
    GroupData group = GroupWith();
    RecordingPacer pacer;
    // After the first N has been translated and is being shown.
    pacer.atPause(2, [&] { ReloadGroup(group, { { 'A', "9" }, { 'N', "2" } }); });
    const Calculation calculation = Calculate(group, pacer, QStringLiteral("ANNA"));
    EXPECT_EQ(calculation.ruling, 8); // 1529: 17, 8
    EXPECT_EQ(calculation.translation, QStringLiteral("1529"));
}

// The special numbers are read at each check, after the pass, so a reload during a pass counts.
struct SpecialReloadCase {
    const char *name;
    std::vector<SpecialSlot> before;
    std::vector<SpecialSlot> after;
    int atEvent;
    std::int64_t ruling;
};

class SpecialReloadTest : public testing::TestWithParam<SpecialReloadCase> { };

TEST_P(SpecialReloadTest, CalculateReadsTheSpecialNumbersAtEachCheck)
{
    const SpecialReloadCase &c = GetParam();
    GroupData group = GroupWith({}, c.before);
    RecordingPacer pacer;
    pacer.atEvent(c.atEvent, [&] { ReloadGroup(group, {}, c.after); });
    EXPECT_EQ(Calculate(group, pacer, QStringLiteral("FC")).ruling, c.ruling);
}

TEST_P(SpecialReloadTest, MakeReportReadsTheSpecialNumbersAtEachCheck)
{
    const SpecialReloadCase &c = GetParam();
    GroupData group = GroupWith({}, c.before);
    RecordingPacer pacer;
    pacer.atEvent(c.atEvent, [&] { ReloadGroup(group, {}, c.after); });
    const Report report = MakeReport(group, pacer, QStringLiteral("83"));
    EXPECT_EQ(report.passSums[1], c.ruling == 11 ? 0 : 2);
}

// "FC" reads "83P" in its first pass (events 1 to 3), then "11P" (events 4 to 6).
INSTANTIATE_TEST_SUITE_P(Table, SpecialReloadTest,
    testing::Values(
        SpecialReloadCase { "activated during the first pass", {}, { { 1, u"11" } }, 2, 11 },
        SpecialReloadCase { "activated at the end mark", {}, { { 1, u"11" } }, 3, 11 },
        SpecialReloadCase { "deactivated during the first pass", { { 1, u"11" } }, {}, 1, 2 },
        SpecialReloadCase { "activated too late, in the second pass", {}, { { 1, u"11" } }, 4, 2 }),
    [](const auto &row) { return RowName(row); });

TEST(Reentrancy, ValueReloadDuringReductionDoesNotChangeTheDigitString)
{
    GroupData group = GroupWith();
    RecordingPacer pacer;
    pacer.atEvent(1, [&] { ReloadGroup(group, { { 'A', "9" } }); });
    const Calculation calculation = Calculate(group, pacer, QStringLiteral("ANNA"));
    EXPECT_EQ(calculation.ruling, 3);
    EXPECT_EQ(calculation.translation, QStringLiteral("1551"));
}

TEST(Reentrancy, SecondCalculationInsideAPauseRunsWholeAndTheFirstGoesOn)
{
    const GroupData group = GroupWith();
    RecordingPacer pacer;
    std::int64_t inner = -1;
    Report innerReport;
    pacer.atPause(2, [&] {
        const Calculation calculation = Calculate(group, pacer, QStringLiteral("FUN"));
        inner = calculation.ruling;
        innerReport = MakeReport(group, pacer, *calculation.translation);
    });
    const Calculation outer = Calculate(group, pacer, QStringLiteral("ANNA"));
    EXPECT_EQ(outer.ruling, 3);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(innerReport.passSums, (std::array<std::int64_t, 3> { 19, 10, 1 }));
    EXPECT_EQ(outer.translation, QStringLiteral("1551"));
    EXPECT_EQ(pacer.pacedCharacters(), (QStringList { "A", "N", "F", "U", "N", "N", "A" }));
}

TEST(Reentrancy, CallersTextChangedInsideAPauseDoesNotChangeTheCalculation)
{
    QString input = QStringLiteral("ANNA");
    RecordingPacer pacer;
    pacer.atPause(1, [&] { input = QStringLiteral("Z"); });
    EXPECT_EQ(Calculate(GroupWith(), pacer, input).ruling, 3);
    EXPECT_EQ(pacer.pauses, 4);
}

// The last translation, kept by the caller, given again as the text (as a second Direct
// translation does) and cleared meanwhile.
TEST(Reentrancy, LastTranslationPassedAsTheInputAndChangedMeanwhile)
{
    QString lastTranslation = QStringLiteral("AB");
    RecordingPacer pacer;
    pacer.atPause(1, [&] { lastTranslation.clear(); });
    const Calculation calculation = Calculate(GroupWith(), pacer, lastTranslation);
    EXPECT_EQ(calculation.ruling, 3);
    EXPECT_EQ(calculation.translation, QStringLiteral("12"));
}

TEST(Reentrancy, ClearDuringMakeReportLeavesTheReportWhole)
{
    const GroupData group = GroupWith();
    QString lastTranslation = QStringLiteral("1551");
    RecordingPacer pacer;
    pacer.atEvent(1, [&] { lastTranslation.clear(); });
    const Report report = MakeReport(group, pacer, lastTranslation);
    EXPECT_EQ(report.captions()[0], QStringLiteral("有効文字数 = 4"));
    EXPECT_EQ(report.passSums, (std::array<std::int64_t, 3> { 12, 3, 0 }));
}

// A Calculate run inside the report's event processing makes its own report; the interrupted
// report is still its own.
TEST(Reentrancy, NestedReportInsideMakeReportLeavesTheOuterReportWhole)
{
    const GroupData group = GroupWith();
    NullPacer quiet;
    RecordingPacer pacer;
    pacer.atEvent(2, [&] {
        const Calculation inner = Calculate(group, quiet, QStringLiteral("FUN"));
        MakeReport(group, quiet, *inner.translation);
    });
    const Report report = MakeReport(group, pacer, QStringLiteral("1551"));
    EXPECT_EQ(report.passSums, (std::array<std::int64_t, 3> { 12, 3, 0 }));
    EXPECT_EQ(
        (std::array<std::int64_t, 3> { report.validCount, report.evenCount, report.oddCount }),
        (std::array<std::int64_t, 3> { 4, 0, 4 }));
}

// Exit ends the program inside a wait: the calculation stops at once and gives no result.
TEST(Ending, StopsTheCalculationRightAfterThePacerCall)
{
    struct Case {
        const char *name;
        int atPause;
        int atEvent;
        int calls; // the calls made in all, the one that ended the program included
        const char16_t *translation; // none when the translation did not end
    } cases[] = {
        { "first pause", 1, 0, 1, nullptr },
        { "last pause", 4, 0, 4, nullptr },
        { "first event", 0, 1, 5, u"1551" },
        { "end mark of the first pass", 0, 5, 9, u"1551" },
        { "second pass", 0, 6, 10, u"1551" },
        { "end mark of the last pass", 0, 8, 12, u"1551" },
    };
    for (const Case &c : cases) {
        RecordingPacer pacer;
        const auto end = [&] { pacer.ending = true; };
        if (c.atPause)
            pacer.atPause(c.atPause, end);
        else
            pacer.atEvent(c.atEvent, end);
        const Calculation calculation = Calculate(GroupWith(), pacer, QStringLiteral("ANNA"));
        EXPECT_EQ(calculation.ruling, 0) << c.name;
        EXPECT_EQ(pacer.log.size(), c.calls) << c.name;
        const std::optional<QString> expected = c.translation
            ? std::optional<QString>(QString::fromUtf16(c.translation))
            : std::nullopt;
        EXPECT_EQ(calculation.translation, expected) << c.name;
    }
}

TEST(Ending, StopsMakeReportRightAfterTheEventCall)
{
    RecordingPacer pacer;
    pacer.atEvent(2, [&] { pacer.ending = true; });
    const Report report = MakeReport(GroupWith(), pacer, QStringLiteral("865"));
    EXPECT_EQ(pacer.events, 2);
    EXPECT_EQ(report.passSums, (std::array<std::int64_t, 3> {}));
}

} // namespace
