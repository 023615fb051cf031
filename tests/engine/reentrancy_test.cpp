#include "engine/ruling.h"

#include "enginefixture.h"
#include "recordingpacer.h"

#include <gtest/gtest.h>

// Any command can run to its end inside a pause or an event processing. These tests run such a
// command from the recording pacer and check that the interrupted calculation sees its effects
// where it must and is not disturbed where it must not be.

namespace {

using velmoth_test::PrintTo;

void ReloadGroup(RunState &state, const std::vector<ValueOverride> &values,
    const std::vector<SpecialSlot> &specials = {})
{
    state.CalcData = StateWith(values, specials).CalcData;
}

TEST(Reentrancy, GroupReloadDuringTranslationAppliesToTheRemainingCharacters)
{
    RunState state = StateWith();
    RecordingPacer pacer;
    // After the first N has been translated and is being shown.
    pacer.atPause(2, [&] { ReloadGroup(state, { { 'A', "9" }, { 'N', "2" } }); });
    EXPECT_EQ(CalcRulingNumber(state, pacer, QStringLiteral("ANNA")), 8); // 1529: 17, 8
    EXPECT_EQ(state.TranslatedText, QStringLiteral("1529"));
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

TEST_P(SpecialReloadTest, CalcRulingNumberReadsTheSpecialNumbersAtEachCheck)
{
    const SpecialReloadCase &c = GetParam();
    RunState state = StateWith({}, c.before);
    RecordingPacer pacer;
    pacer.atEvent(c.atEvent, [&] { ReloadGroup(state, {}, c.after); });
    EXPECT_EQ(CalcRulingNumber(state, pacer, QStringLiteral("FC")), c.ruling);
}

TEST_P(SpecialReloadTest, MakeReportReadsTheSpecialNumbersAtEachCheck)
{
    const SpecialReloadCase &c = GetParam();
    RunState state = StateWith({}, c.before);
    state.TranslatedText = QStringLiteral("83");
    RecordingPacer pacer;
    pacer.atEvent(c.atEvent, [&] { ReloadGroup(state, {}, c.after); });
    const Report report = MakeReport(state, pacer);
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
    RunState state = StateWith();
    RecordingPacer pacer;
    pacer.atEvent(1, [&] { ReloadGroup(state, { { 'A', "9" } }); });
    EXPECT_EQ(CalcRulingNumber(state, pacer, QStringLiteral("ANNA")), 3);
    EXPECT_EQ(state.TranslatedText, QStringLiteral("1551"));
}

TEST(Reentrancy, SecondCalculationInsideAPauseRunsWholeAndTheFirstGoesOn)
{
    RunState state = StateWith();
    RecordingPacer pacer;
    std::int64_t inner = -1;
    Report innerReport;
    pacer.atPause(2, [&] {
        inner = CalcRulingNumber(state, pacer, QStringLiteral("FUN"));
        innerReport = MakeReport(state, pacer);
    });
    EXPECT_EQ(CalcRulingNumber(state, pacer, QStringLiteral("ANNA")), 3);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(innerReport.passSums, (std::array<std::int64_t, 3> { 19, 10, 1 }));
    EXPECT_EQ(state.TranslatedText, QStringLiteral("1551"));
    EXPECT_EQ(pacer.pacedCharacters(), (QStringList { "A", "N", "F", "U", "N", "N", "A" }));
}

TEST(Reentrancy, CallersTextChangedInsideAPauseDoesNotChangeTheCalculation)
{
    RunState state = StateWith();
    QString input = QStringLiteral("ANNA");
    RecordingPacer pacer;
    pacer.atPause(1, [&] { input = QStringLiteral("Z"); });
    EXPECT_EQ(CalcRulingNumber(state, pacer, input), 3);
    EXPECT_EQ(pacer.pauses, 4);
}

TEST(Reentrancy, TranslatedTextPassedAsTheInputAndChangedMeanwhile)
{
    RunState state = StateWith();
    state.TranslatedText = QStringLiteral("AB");
    RecordingPacer pacer;
    pacer.atPause(1, [&] { state.TranslatedText.clear(); });
    EXPECT_EQ(CalcRulingNumber(state, pacer, state.TranslatedText), 3);
    EXPECT_EQ(state.TranslatedText, QStringLiteral("12"));
}

TEST(Reentrancy, ClearDuringMakeReportLeavesTheReportWhole)
{
    RunState state = StateWith();
    NullPacer quiet;
    ASSERT_EQ(CalcRulingNumber(state, quiet, QStringLiteral("ANNA")), 3);
    RecordingPacer pacer;
    pacer.atEvent(1, [&] { state.TranslatedText.clear(); });
    const Report report = MakeReport(state, pacer);
    EXPECT_EQ(report.captions()[0], QStringLiteral("有効文字数 = 4"));
    EXPECT_EQ(report.passSums, (std::array<std::int64_t, 3> { 12, 3, 0 }));
}

// A Calculate run inside the report's event processing makes its own report; the interrupted
// report is written last, and the counts in the state are then its own.
TEST(Reentrancy, NestedReportInsideMakeReportLeavesTheOuterCountsLast)
{
    RunState state = StateWith();
    NullPacer quiet;
    ASSERT_EQ(CalcRulingNumber(state, quiet, QStringLiteral("ANNA")), 3);
    RecordingPacer pacer;
    pacer.atEvent(2, [&] {
        CalcRulingNumber(state, quiet, QStringLiteral("FUN"));
        MakeReport(state, quiet);
    });
    const Report report = MakeReport(state, pacer);
    EXPECT_EQ(report.passSums, (std::array<std::int64_t, 3> { 12, 3, 0 }));
    EXPECT_EQ((std::array<std::int64_t, 3> { state.ValidCount, state.EvenCount, state.OddCount }),
        (std::array<std::int64_t, 3> { 4, 0, 4 }));
}

// Exit sets Ending inside a wait: the calculation stops at once and gives no result.
TEST(Ending, StopsTheCalculationRightAfterThePacerCall)
{
    struct Case {
        const char *name;
        int atPause;
        int atEvent;
        int calls; // the calls made in all, the one that set Ending included
        const char16_t *translatedText;
    } cases[] = {
        { "first pause", 1, 0, 1, u"old" },
        { "last pause", 4, 0, 4, u"old" },
        { "first event", 0, 1, 5, u"1551" },
        { "end mark of the first pass", 0, 5, 9, u"1551" },
        { "second pass", 0, 6, 10, u"1551" },
        { "end mark of the last pass", 0, 8, 12, u"1551" },
    };
    for (const Case &c : cases) {
        RunState state = StateWith();
        state.TranslatedText = QStringLiteral("old");
        RecordingPacer pacer;
        const auto end = [&] { state.Ending = true; };
        if (c.atPause)
            pacer.atPause(c.atPause, end);
        else
            pacer.atEvent(c.atEvent, end);
        EXPECT_EQ(CalcRulingNumber(state, pacer, QStringLiteral("ANNA")), 0) << c.name;
        EXPECT_EQ(pacer.log.size(), c.calls) << c.name;
        EXPECT_EQ(state.TranslatedText, QString::fromUtf16(c.translatedText)) << c.name;
    }
}

TEST(Ending, StopsMakeReportRightAfterTheEventCall)
{
    RunState state = StateWith();
    state.TranslatedText = QStringLiteral("865");
    RecordingPacer pacer;
    pacer.atEvent(2, [&] { state.Ending = true; });
    MakeReport(state, pacer);
    EXPECT_EQ(pacer.events, 2);
}

} // namespace
