#include "engine/ruling.h"

#include "enginefixture.h"
#include "recordingpacer.h"

#include <gtest/gtest.h>

namespace {

using velmoth_test::PrintTo;

struct Expected {
    std::int64_t valid, even, odd, pass1, pass2, pass3;
};

// One calculation with the default values, some of them changed, and some special numbers.
struct WorkedCase {
    const char *name;
    const char16_t *input;
    std::vector<ValueOverride> values;
    std::vector<SpecialSlot> specials;
    const char16_t *translation;
    std::int64_t ruling;
    Expected report;
};

class WorkedExampleTest : public testing::TestWithParam<WorkedCase> { };

TEST_P(WorkedExampleTest, GivesRulingNumberTranslationAndReport)
{
    const WorkedCase &c = GetParam();
    const GroupData group = GroupWith(c.values, c.specials);
    RecordingPacer pacer;

    const Calculation calculation = Calculate(group, pacer, QString::fromUtf16(c.input));
    EXPECT_EQ(calculation.ruling, c.ruling);
    EXPECT_EQ(calculation.translation, QString::fromUtf16(c.translation));

    const Report report = MakeReport(group, pacer, calculation.translation.value_or(QString()));
    const Expected &e = c.report;
    EXPECT_EQ(report.validCount, e.valid);
    EXPECT_EQ(report.evenCount, e.even);
    EXPECT_EQ(report.oddCount, e.odd);
    EXPECT_EQ(report.passSums, (std::array<std::int64_t, 3> { e.pass1, e.pass2, e.pass3 }));

    // Every pass sum, as the chart shows the working: the report's first three and the ruling
    // number last, read from the translation with its blanks.
    const PassSums all = PassSumsUnpaced(group, calculation.translation.value_or(QString()));
    EXPECT_EQ(all.last(), c.ruling);
    const std::array<std::int64_t, 3> reported = { e.pass1, e.pass2, e.pass3 };
    for (int pass = 0; pass < 3; ++pass)
        EXPECT_EQ(pass < all.count ? all.sums[std::size_t(pass)] : 0, reported[std::size_t(pass)])
            << "pass " << pass + 1;
}

const SpecialSlot Eleven { 1, u"11" };

INSTANTIATE_TEST_SUITE_P(Table, WorkedExampleTest,
    testing::Values(WorkedCase { "ANNA", u"ANNA", {}, {}, u"1551", 3, { 4, 0, 4, 12, 3, 0 } },
        WorkedCase { "anna lower case", u"anna", {}, {}, u"1551", 3, { 4, 0, 4, 12, 3, 0 } },
        WorkedCase { "ANNA running sum passes 11", u"ANNA", {}, { Eleven }, u"1551", 3,
            { 4, 0, 4, 12, 3, 0 } },
        WorkedCase { "FUN three passes", u"FUN", {}, {}, u"865", 1, { 3, 2, 1, 19, 10, 1 } },
        WorkedCase { "FUN special in second pass", u"FUN", {}, { { 1, u"10" } }, u"865", 10,
            { 3, 2, 1, 19, 10, 0 } },
        WorkedCase { "FC with 11", u"FC", {}, { Eleven }, u"83", 11, { 2, 1, 1, 11, 0, 0 } },
        WorkedCase { "FC without 11", u"FC", {}, {}, u"83", 2, { 2, 1, 1, 11, 2, 0 } },
        WorkedCase { "FC 11 in a later slot", u"FC", {}, { { 0, u"11" }, { 1, u"7" }, Eleven },
            u"83", 11, { 2, 1, 1, 11, 0, 0 } },
        WorkedCase {
            "FC flag 2 is inactive", u"FC", {}, { { 2, u"11" } }, u"83", 2, { 2, 1, 1, 11, 2, 0 } },
        WorkedCase { "FC flag minus 1 is inactive", u"FC", {}, { { -1, u"11" } }, u"83", 2,
            { 2, 1, 1, 11, 2, 0 } },
        WorkedCase {
            "FC 011 never matches", u"FC", {}, { { 1, u"011" } }, u"83", 2, { 2, 1, 1, 11, 2, 0 } },
        WorkedCase { "FC blank 11 never matches", u"FC", {}, { { 1, u" 11" } }, u"83", 2,
            { 2, 1, 1, 11, 2, 0 } },
        WorkedCase { "FC full width 11 never matches", u"FC", {}, { { 1, u"\uFF11\uFF11" } }, u"83",
            2, { 2, 1, 1, 11, 2, 0 } },
        WorkedCase {
            "ZZZ1 with 22", u"ZZZ1", {}, { { 1, u"22" } }, u"7771", 22, { 4, 0, 4, 22, 0, 0 } },
        WorkedCase { "ZZZ1 without 22", u"ZZZ1", {}, {}, u"7771", 4, { 4, 0, 4, 22, 4, 0 } },
        WorkedCase { "11 is not compared before a pass", u"11", {}, { Eleven }, u"11", 2,
            { 2, 0, 2, 2, 0, 0 } },
        WorkedCase { "29 with 11", u"29", {}, { Eleven }, u"29", 11, { 2, 1, 1, 11, 0, 0 } },
        WorkedCase {
            "A-B hyphen becomes a dropped space", u"A-B", {}, {}, u"1 2", 3, { 2, 1, 1, 3, 0, 0 } },
        WorkedCase { "0 gives no result", u"0", {}, {}, u"0", 0, { 1, 1, 0, 0, 0, 0 } },
        WorkedCase { "punctuation only", u"!?.", {}, {}, u"   ", 0, { 0, 0, 0, 0, 0, 0 } },
        WorkedCase { "empty special never matches", u"!?", {}, { { 1, u"" } }, u"  ", 0,
            { 0, 0, 0, 0, 0, 0 } },
        WorkedCase { "P inside a value ends the first pass", u"AB", { { 'A', "1P2" } }, {}, u"1P22",
            1, { 4, 3, 1, 1, 0, 0 } },
        WorkedCase { "lower case p counts 0", u"AB", { { 'A', "1p9" } }, {}, u"1p92", 3,
            { 4, 2, 2, 12, 3, 0 } },
        WorkedCase { "letter in a value counts even and adds 0", u"AB", { { 'A', "1a" } }, {},
            u"1a2", 3, { 3, 2, 1, 3, 0, 0 } },
        WorkedCase {
            "empty value adds nothing", u"AB", { { 'A', "" } }, {}, u"2", 2, { 1, 1, 0, 2, 0, 0 } },
        WorkedCase {
            "only empty values", u"A A", { { 'A', "" } }, {}, u" ", 0, { 0, 0, 0, 0, 0, 0 } },
        WorkedCase { "value 11 adds two digits", u"A", { { 'A', "11" } }, {}, u"11", 2,
            { 2, 0, 2, 2, 0, 0 } },
        WorkedCase { "full width digit in a value counts 0", u"AB", { { 'A', "\uFF19" } }, {},
            u"\uFF192", 2, { 2, 2, 0, 2, 0, 0 } },
        WorkedCase {
            "digits stand for themselves", u"1999", {}, {}, u"1999", 1, { 4, 0, 4, 28, 10, 1 } }),
    [](const auto &row) { return RowName(row); });

struct TranslationCase {
    const char *name;
    const char16_t *input;
    const char16_t *translation;
    QStringList paced;
};

class TranslationTest : public testing::TestWithParam<TranslationCase> { };

TEST_P(TranslationTest, ReplacesEveryCharacterAndPacesEachOnce)
{
    const TranslationCase &c = GetParam();
    RecordingPacer pacer;
    EXPECT_EQ(Translate(GroupWith(), pacer, QString::fromUtf16(c.input)),
        QString::fromUtf16(c.translation));
    EXPECT_EQ(pacer.pacedCharacters(), c.paced);
}

INSTANTIATE_TEST_SUITE_P(Table, TranslationTest,
    testing::Values(TranslationCase { "line break kept", u"AB\r\nC", u"12\r\n3",
                        { "A", "B", "\r", "\n", "C" } },
        TranslationCase { "lone line feed", u"A\nB", u"1\n2", { "A", "\n", "B" } },
        TranslationCase { "tab becomes a space", u"A\tB", u"1 2", { "A", "\t", "B" } },
        TranslationCase { "space kept", u"a b", u"1 2", { "a", " ", "b" } },
        TranslationCase {
            "full width letter and digit", u"\uFF21\uFF11", u"  ", { "\uFF21", "\uFF11" } },
        TranslationCase { "kana and kanji", u"\u30A2\u6F22", u"  ", { "\u30A2", "\u6F22" } },
        TranslationCase { "accented letter", u"\u00E9", u" ", { "\u00E9" } },
        TranslationCase { "surrogate pair is one character", u"A\U0001F600B", u"1 2",
            { "A", "\U0001F600", "B" } },
        TranslationCase { "lone surrogate is one character",
            u"A\xD800"
            u"B",
            u"1 2", { "A", QString(QChar(0xD800)), "B" } }),
    [](const auto &row) { return RowName(row); });

// The batch calculator refuses a translation beyond its limit before making it: the count must be
// the length that the translation then has.
TEST(TranslationLength, IsTheLengthOfTheTranslation)
{
    const GroupData group = GroupWith({ { 'A', QStringLiteral("123") }, { 'N', QString() } });
    for (const char16_t *input :
        { u"", u"ANNA", u"A-B\r\nz", u"A\U0001F600\xD800N", u"\u30A2\uFF21" }) {
        const QString text = QString::fromUtf16(input);
        const qsizetype expected
            = CalculateUnpaced(group, text).translation.value_or(QString()).size();
        EXPECT_EQ(TranslationLength(group, text, 1000), expected) << text.toStdString();
    }
    // Counting stops soon after the limit: a number above it, not the whole length.
    const qsizetype stopped = TranslationLength(group, QString(1000, u'A'), 10);
    EXPECT_GT(stopped, 10);
    EXPECT_LT(stopped, 20);
}

TEST(Calculate, EmptyTextDoesNothingAtAll)
{
    RecordingPacer pacer;
    const Calculation calculation = Calculate(GroupWith(), pacer, QString());
    EXPECT_EQ(calculation.ruling, 0);
    EXPECT_EQ(calculation.translation, std::nullopt);
    EXPECT_TRUE(pacer.log.isEmpty());
}

TEST(Calculate, EmptyGroupGivesNoResult)
{
    const GroupData group; // no group loaded: every value text is empty
    RecordingPacer pacer;
    const Calculation calculation = Calculate(group, pacer, QStringLiteral("ANNA 1"));
    EXPECT_EQ(calculation.ruling, 0);
    EXPECT_EQ(calculation.translation, QStringLiteral(" "));
}

// The order of the calls: one pause per character while translating, then one event processing
// before every character of every pass, the end mark included.
TEST(Pacing, CallsArePausesThenEventsBeforeEveryCharacterOfEveryPass)
{
    struct Case {
        const char *name;
        const char16_t *input;
        std::vector<ValueOverride> values;
        int pauses;
        int calcEvents;
    } cases[] = {
        { "ANNA: 1551P then 12P", u"ANNA", {}, 4, 5 + 3 },
        { "FUN: 865P, 19P, 10P", u"FUN", {}, 3, 4 + 3 + 3 },
        { "blanks are not read", u"A \r\nB", {}, 5, 3 },
        { "surrogate pair: one pause", u"\U0001F600A", {}, 2, 2 },
        { "no digits: only the end mark", u"!?", {}, 2, 1 },
        { "P ends the first pass", u"AB", { { 'A', "1P2" } }, 2, 2 },
    };
    for (const Case &c : cases) {
        const GroupData group = GroupWith(c.values);
        RecordingPacer pacer;
        const Calculation calculation = Calculate(group, pacer, QString::fromUtf16(c.input));
        EXPECT_EQ(pacer.pauses, c.pauses) << c.name;
        EXPECT_EQ(pacer.events, c.calcEvents) << c.name;
        EXPECT_EQ(pacer.log.indexOf(RecordingPacer::EventMark), c.pauses) << c.name;

        RecordingPacer reportPacer;
        MakeReport(group, reportPacer, *calculation.translation);
        EXPECT_EQ(reportPacer.pauses, 0) << c.name;
        EXPECT_EQ(reportPacer.events, c.calcEvents) << c.name;
    }
}

TEST(Pacing, ShowsTheInputCharacterItselfWhateverItsReplacement)
{
    RecordingPacer pacer;
    const Calculation calculation
        = Calculate(GroupWith({ { 'N', "" } }), pacer, QStringLiteral("ANNA"));
    EXPECT_EQ(pacer.pacedCharacters(), (QStringList { "A", "N", "N", "A" }));
    EXPECT_EQ(calculation.translation, QStringLiteral("11"));
}

TEST(Report, CaptionsAndTitles)
{
    const GroupData group = GroupWith();
    NullPacer pacer;
    const Calculation calculation = Calculate(group, pacer, QStringLiteral("ANNA"));
    ASSERT_EQ(calculation.ruling, 3);
    const auto captions = MakeReport(group, pacer, *calculation.translation).captions();
    EXPECT_EQ(captions,
        (std::array<QString, 6> { "有効文字数 = 4", "偶数 = 0", "奇数 = 4", "計算一回目 = 12",
            "計算二回目 = 3", "計算三回目 = 0" }));
    EXPECT_EQ(ReportTitles(),
        (std::array<QString, 6> {
            "有効文字数", "偶数", "奇数", "計算一回目", "計算二回目", "計算三回目" }));
}

// Nothing is held in 16 bits: a first pass above 32767 is reported as it is, and a special
// number above 32767 that matches is the ruling number.
TEST(Widths, SumsAndRulingNumberAreNotLimitedTo16Bits)
{
    const QString nines(3641, u'9'); // first pass 32769
    struct Case {
        const char *name;
        std::vector<SpecialSlot> specials;
        std::int64_t ruling;
        std::array<std::int64_t, 3> passSums;
    } cases[] = {
        { "no special", {}, 9, { 32769, 27, 9 } },
        { "special 32769", { { 1, u"32769" } }, 32769, { 32769, 0, 0 } },
    };
    for (const Case &c : cases) {
        const GroupData group = GroupWith({ { 'A', nines } }, c.specials);
        NullPacer pacer;
        const Calculation calculation = Calculate(group, pacer, QStringLiteral("A"));
        EXPECT_EQ(calculation.ruling, c.ruling) << c.name;
        const Report report = MakeReport(group, pacer, *calculation.translation);
        EXPECT_EQ(report.passSums, c.passSums) << c.name;
        EXPECT_EQ(report.validCount, 3641) << c.name;
        EXPECT_EQ(report.captions()[3], QStringLiteral("計算一回目 = 32769")) << c.name;
    }
}

TEST(Widths, TextLongerThan32767CharactersIsTranslatedWhole)
{
    const GroupData group = GroupWith();
    NullPacer pacer;
    const QString text(40000, u'A'); // 40000 ones: 40000 -> 4
    const Calculation calculation = Calculate(group, pacer, text);
    EXPECT_EQ(calculation.ruling, 4);
    ASSERT_TRUE(calculation.translation);
    EXPECT_EQ(calculation.translation->size(), 40000);
    EXPECT_EQ(MakeReport(group, pacer, *calculation.translation).passSums,
        (std::array<std::int64_t, 3> { 40000, 4, 0 }));
}

// The batch calculator's entry points run the same code without calling out.
TEST(Unpaced, GivesTheSameNumbersAsThePacedCalculation)
{
    const char16_t *inputs[] = { u"ANNA", u"FUN", u"FC", u"ZZZ1", u"A-B", u"!?", u"" };
    for (const char16_t *input : inputs) {
        const GroupData group = GroupWith({}, { Eleven });
        NullPacer pacer;
        const QString text = QString::fromUtf16(input);
        const Calculation paced = Calculate(group, pacer, text);
        const Calculation unpaced = CalculateUnpaced(group, text);
        EXPECT_EQ(unpaced.ruling, paced.ruling);
        EXPECT_EQ(RulingNumberOf(group, text), paced.ruling);
        EXPECT_EQ(unpaced.translation, paced.translation);
        const QString translation = paced.translation.value_or(QString());
        EXPECT_EQ(MakeReportUnpaced(group, translation).captions(),
            MakeReport(group, pacer, translation).captions());
    }
}

// One name against several groups at once, as a chart of groups computes it: each group gives its
// own number, and none disturbs another.
TEST(RulingNumberOf, OneNameAgainstSeveralGroups)
{
    const GroupData plain = GroupWith();
    const GroupData withEleven = GroupWith({}, { Eleven });
    const GroupData empty;
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(RulingNumberOf(plain, QStringLiteral("FC")), 2);
        EXPECT_EQ(RulingNumberOf(withEleven, QStringLiteral("FC")), 11);
        EXPECT_EQ(RulingNumberOf(empty, QStringLiteral("FC")), 0);
    }
}

} // namespace
