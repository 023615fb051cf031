#pragma once

#include "chart/chart.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// 相性: how two people go together. Both charts side by side, the pair's own number and, for
// each core number, how the two persons' numbers stand to each other.

// How two numbers stand to each other; equal numbers are Equal, whatever their parity.
enum class PairRelation { Equal, BothOdd, BothEven, OddAndEven };
inline constexpr std::array<PairRelation, 4> AllPairRelations { PairRelation::Equal,
    PairRelation::BothOdd, PairRelation::BothEven, PairRelation::OddAndEven };
// "同じ", "ともに奇数", "ともに偶数", "奇数と偶数"; "equal", "both_odd", "both_even", "odd_even".
QString PairRelationCaption(PairRelation relation);
QString PairRelationKey(PairRelation relation);

// The relation of two numbers; nothing when either is missing.
std::optional<PairRelation> RelationOf(
    std::optional<std::int64_t> first, std::optional<std::int64_t> second);

// The core numbers that are compared, in the order the pair shows them.
inline constexpr std::array<ChartNumberKind, 6> PairComparedKinds { ChartNumberKind::LifePath,
    ChartNumberKind::Birthday, ChartNumberKind::Destiny, ChartNumberKind::Soul,
    ChartNumberKind::Personality, ChartNumberKind::Maturity };

// A chart's number of a kind (of the birth name); nothing when it has none.
std::optional<std::int64_t> ChartNumberOf(const Chart &chart, ChartNumberKind kind);

// 相性数: the passes over the sixteen digits of both birth dates together (YYYYMMDD of the
// first, then YYYYMMDD of the second), with the date group's special numbers.
ChartNumber PairNumber(const GroupData &dateGroup, QDate first, QDate second);

struct Pair {
    Chart first;
    Chart second;
    ChartNumber pair; // empty unless both birth dates are known
    std::array<std::optional<PairRelation>, PairComparedKinds.size()> relations;
};

// Both charts, the pair number and the relations.
Pair MakePair(const ChartInput &first, const ChartInput &second, const ChartGroups &groups);

// The meanings of the relations live in a group the practitioner chooses for them, as the
// meaning texts of an item for these numbers: 1 同じ, 2 ともに奇数, 3 ともに偶数 and 4 奇数と偶数
// for every compared number, and ten times the compared number's place (1 誕生数 .. 6 実現数, in
// the order of PairComparedKinds) plus that for one compared number alone: 31 is "運命数 同じ". The
// one for the compared number goes before the general one.
int RelationMeaningNumber(PairRelation relation);
int RelationMeaningNumber(ChartNumberKind kind, PairRelation relation);

// The meaning shown for a relation of a compared number, with the item it comes from.
struct RelationMeaning {
    int item = 0; // 1..7; 0 when there is no meaning
    int number = 0; // the meaning number it was found under
    QString text;
};
// chosenItem 1..7 looks in that item only; 0 in the first item that has either meaning. Within
// an item the compared number's own meaning goes before the general one.
RelationMeaning RelationMeaningOf(
    const GroupData &group, int chosenItem, ChartNumberKind kind, PairRelation relation);

// What the meanings of a compatibility reading come from: the item of the date group for the
// pair number, and the group and item of the relations (no group: no relation meanings).
struct PairMeanings {
    int pairItem = 0; // 0: the first item with a meaning
    const GroupData *relationGroup = nullptr;
    int relationItem = 0;
};
