#pragma once

#include "engine/ruling.h"
#include "state/groupdata.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The numerology chart of a person: the core numbers of a name and a birth date, each reduced
// with the special numbers of the group that gives it its meanings, each with its working.
//
// Two reductions:
// - passes: the ruling number's reduction of a digit text (engine/ruling.h): the digits are
//   summed, and the sum again while it has two or more digits and is no active special number;
// - value: a whole number that is an active special number, or below 10, stays as it is; any
//   other is reduced by passes over its decimal digits.

// The numbers of the chart, in the order the chart shows them.
enum class ChartNumberKind {
    LifePath, // 誕生数
    Birthday, // 誕生日数
    Destiny, // 運命数
    Soul, // ソウル数
    Personality, // パーソナリティ数
    Maturity, // 実現数
    PersonalYear, // 個人年数
    Missing, // 欠落数
    Most, // 最多数
};
inline constexpr int ChartNumberKindCount = 9;
inline constexpr std::array<ChartNumberKind, ChartNumberKindCount> AllChartNumberKinds {
    ChartNumberKind::LifePath, ChartNumberKind::Birthday, ChartNumberKind::Destiny,
    ChartNumberKind::Soul, ChartNumberKind::Personality, ChartNumberKind::Maturity,
    ChartNumberKind::PersonalYear, ChartNumberKind::Missing, ChartNumberKind::Most
};

// "life_path", ... as the batch tool's columns and JSON keys name them.
QString ChartKeyOf(ChartNumberKind kind);
// "誕生数", ...
QString ChartTitleOf(ChartNumberKind kind);

// 誕生数: the passes over all eight digits of the date, or value(value(Y) + value(M) + value(D)).
enum class LifePathMethod { AllDigits, Parts };
// 運命数, ソウル数, パーソナリティ数: the ruling number of the whole name, or the value of the sum
// of the ruling numbers of its parts (family and given name, parted by blanks).
enum class NameMethod { WholeName, Parts };

// One reduction as the chart shows it: the digits it starts from and each pass's sum. A value
// that stays as it is has no passes.
struct ChartStep {
    // The digit text read: a name's translation (its blanks are not read), or empty for a step
    // that starts from a whole number (a date's digits, a sum).
    QString digits;
    std::int64_t from = 0; // that number, written in at least fromWidth digits
    int fromWidth = 0;
    PassSums passes;
    std::int64_t number = 0; // the result

    bool operator==(const ChartStep &) const = default;
};

// One number with its working: for a number made of parts, the reduction of each part, then the
// reduction of their sum. Empty (no number) when what it needs is missing.
struct ChartNumber {
    std::optional<std::int64_t> number;
    std::vector<ChartStep> parts; // empty for a number reduced in one step
    ChartStep total;

    bool operator==(const ChartNumber &) const = default;
};

// The number whose working is the parts and the step that gives it.
inline ChartNumber ChartNumberOf(std::vector<ChartStep> parts, ChartStep total)
{
    ChartNumber number;
    number.number = total.number;
    number.parts = std::move(parts);
    number.total = std::move(total);
    return number;
}

// The numbers of one name.
struct ChartName {
    QString typed; // as typed
    QString counted; // what is counted (CountedName)
    ChartNumber destiny, soul, personality, maturity;
    // 欠落数 and 最多数: nothing for a name without letters.
    std::optional<std::vector<int>> missing, most;
    // How many letters give each of 1..9 in the destiny group ([0] counts the 1s): their working.
    std::optional<std::array<int, 9>> digitCounts;
};

// The groups the numbers take their letter values and special numbers from. None may be null.
struct ChartGroups {
    const GroupData *destiny = nullptr; // 運命数, 欠落数, 最多数
    const GroupData *soul = nullptr; // ソウル数
    const GroupData *personality = nullptr; // パーソナリティ数
    const GroupData *date = nullptr; // 誕生数, 誕生日数, 実現数, 個人年数
};

// The item (1..7) whose meaning the chart shows for each number, by ChartNumberKind; 0: the
// first item with a meaning for it.
using ChartItems = std::array<int, ChartNumberKindCount>;

struct ChartMethods {
    LifePathMethod lifePath = LifePathMethod::AllDigits;
    NameMethod name = NameMethod::WholeName;

    bool operator==(const ChartMethods &) const = default;
};

// Spells a name typed in kana, kanji or full-width letters in Latin letters (the program's
// spelling); a name in Latin letters comes back as it is.
using NameSpeller = std::function<QString(const QString &typed)>;

struct ChartInput {
    QString name;
    QString currentName; // a name used now (a married name), charted beside the birth name
    std::optional<QDate> birth;
    int year = 0; // the year of 個人年数
    ChartMethods methods;
    NameSpeller spell; // none: names count as typed
};

struct Chart {
    std::optional<QDate> birth;
    int year = 0;
    ChartNumber lifePath, birthday, personalYear;
    ChartName name;
    std::optional<ChartName> currentName; // only when one was given
};

// The text of a name that the chart counts: its spelling when a speller is given (the chart
// window passes the program's; the batch tool's --chart and --pair the one --spelling made), else
// the name as typed.
QString CountedName(const QString &typed, const NameSpeller &spell = {});

// The two reductions, with their working.
ChartStep ReduceByPasses(const GroupData &group, const QString &digits);
ChartStep ReduceValue(const GroupData &group, std::int64_t number);

ChartNumber LifePathNumber(const GroupData &group, QDate birth, LifePathMethod method);
ChartNumber BirthdayNumber(const GroupData &group, QDate birth);
ChartNumber PersonalYearNumber(const GroupData &group, QDate birth, int year);
ChartNumber NameNumber(const GroupData &group, const QString &counted, NameMethod method);
ChartNumber MaturityNumber(
    const GroupData &group, const ChartNumber &lifePath, const ChartNumber &destiny);

// The numbers 1..9 each letter of the name gives in a group (a letter gives n when its value
// text is the digit n); nothing for a name without letters. [0] counts the 1s.
std::optional<std::array<int, 9>> DigitCounts(const GroupData &group, const QString &counted);
std::vector<int> MissingNumbers(const std::array<int, 9> &counts);
std::vector<int> MostNumbers(const std::array<int, 9> &counts);

// The chart of a person. A year of 0 charts this year.
Chart MakeChart(const ChartInput &input, const ChartGroups &groups);

// The group a number takes its meanings from.
const GroupData &GroupOf(ChartNumberKind kind, const ChartGroups &groups);

// The item (1..7) whose meaning shows for a number: the chosen one when it is 1..7, otherwise
// the first item with a meaning for the number (0 when there is none).
int ShownItem(const GroupData &group, int chosenItem, std::int64_t number);
// The meaning of an item for a number; empty for a number outside 1..99 or an item outside 1..7.
QString MeaningOf(const GroupData &group, int item, std::int64_t number);

// The working of a number, as one line: "19901011 → 22", "1990 → 19 → 10 → 1, 10 → 1,
// 11 → 2; 1 + 1 + 2 = 4". Empty for an empty number.
QString WorkingText(const ChartNumber &number);
// "1 2 5" (numbers joined by spaces).
QString NumberListText(const std::vector<int> &numbers);
