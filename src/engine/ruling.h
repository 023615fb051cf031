#pragma once

#include "engine/pacer.h"
#include "state/groupdata.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

// The calculation of a name against a group: its translation (each letter or digit replaced by
// its value text, CR and LF kept, every other character a space) and the reduction of the
// translation's digits to the ruling number.
//
// The paced functions take the group by reference and read its values and special numbers
// afresh at every character and at every check: a command run inside a pause may reload the
// very group object they were given (pass the run state's calculation copy itself), and they see
// the reload. They keep no other reference across a pause. They stop early when the pacer says
// that the program is ending.

// The translation of a text, one pause through the pacer per character. Nothing for an empty
// text, or when the program ends meanwhile.
std::optional<QString> Translate(const GroupData &group, Pacer &pacer, const QString &text);

// The ruling number of a translation: 0 means no result (a first pass that sums to 0, or the
// program ending). Pending events are processed before every character of every pass.
std::int64_t RulingOfTranslation(const GroupData &group, Pacer &pacer, const QString &translation);

// Both steps at once.
struct Calculation {
    std::int64_t ruling = 0; // 0: no result
    std::optional<QString> translation; // nothing for an empty text or when the program ended
};
Calculation Calculate(const GroupData &group, Pacer &pacer, const QString &text);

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

// The report of a translation: its counts and the reduction again, processing pending events
// before every character of every pass. The pass sums are 0 when the program ends meanwhile.
Report MakeReport(const GroupData &group, Pacer &pacer, const QString &translation);

// The length, in UTF-16 units, of the translation of a text against a group, counted without
// making it; stops counting once it passes `limit` and gives a number above it.
qsizetype TranslationLength(const GroupData &group, QStringView text, qsizetype limit);

// The same calculation, the same code, without pauses and without event processing: for the
// batch calculator and for any number computed with several groups at once, where nothing can
// run in between.
Calculation CalculateUnpaced(const GroupData &group, const QString &text);
Report MakeReportUnpaced(const GroupData &group, const QString &translation);

// Every pass sum of a reduction in order: the first pass, then each later one; the last is the
// ruling number. A first pass reads at most 19 digits' worth of sums into the next, so a
// reduction never takes more than four passes (an int64 sum, then at most 171, 18 and 9).
struct PassSums {
    static constexpr int Capacity = 6;
    std::array<std::int64_t, Capacity> sums {};
    int count = 0;

    void append(std::int64_t sum)
    {
        if (count < Capacity)
            sums[count++] = sum;
    }
    std::int64_t last() const { return count > 0 ? sums[count - 1] : 0; }
    bool operator==(const PassSums &) const = default;
};

// Whether a number is one of the group's active special numbers (compared as plain decimal text).
bool IsSpecialNumber(const GroupData &group, std::int64_t number);

// The translation of a text without pauses (nothing for an empty text).
std::optional<QString> TranslateUnpaced(const GroupData &group, const QString &text);

// The pass sums of a translation's reduction, without pauses (blanks in it are left out, as
// RulingOfTranslation leaves them out). Its last sum is RulingOfTranslation's number.
PassSums PassSumsUnpaced(const GroupData &group, QStringView translation);

// The ruling number of a name against a group (0: no result).
std::int64_t RulingNumberOf(const GroupData &group, const QString &name);
