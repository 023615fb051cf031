#pragma once

#include "engine/pacer.h"
#include "state/runstate.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>

// The ruling number of a text against state.CalcData. 0 means no result (an empty text, or a
// first pass that sums to 0). A non-empty text is translated first: every character gets one
// pause through the pacer and TranslatedText takes the translation. Values and special numbers
// are read from state.CalcData afresh at every character and at every check, because a command
// run inside a pause may reload it. Stops early (giving 0) when state.Ending is set.
std::int64_t CalcRulingNumber(RunState &state, Pacer &pacer, const QString &text);

// What the report labels show after a calculation.
struct Report {
    std::int64_t validCount = 0;
    std::int64_t evenCount = 0;
    std::int64_t oddCount = 0;
    std::array<std::int64_t, 3> passSums {}; // passes 1..3; a pass that did not happen is 0

    // The six captions, "有効文字数 = 4" and so on, in label order.
    std::array<QString, 6> captions() const;
};

// The six bare titles the report labels show when reset ("有効文字数", ..., "計算三回目").
const std::array<QString, 6> &ReportTitles();

// Repeats the reduction on state.TranslatedText, sets ValidCount, EvenCount and OddCount in the
// state and gives the report. Processes pending events before every character of every pass.
Report MakeReport(RunState &state, Pacer &pacer);

// The length, in UTF-16 units, of the translation of a text against data, counted without making
// it; stops counting once it passes `limit` and gives a number above it.
qsizetype TranslationLength(const GroupData &data, QStringView text, qsizetype limit);

// The same two operations, the same code, without pauses and without event processing: for the
// batch calculator, where nothing can run in between.
std::int64_t CalcRulingNumberUnpaced(RunState &state, const QString &text);
Report MakeReportUnpaced(RunState &state);
