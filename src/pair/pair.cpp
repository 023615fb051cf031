#include "pair.h"

#include <algorithm>

QString PairRelationCaption(PairRelation relation)
{
    switch (relation) {
    case PairRelation::Equal:
        return QStringLiteral("同じ");
    case PairRelation::BothOdd:
        return QStringLiteral("ともに奇数");
    case PairRelation::BothEven:
        return QStringLiteral("ともに偶数");
    case PairRelation::OddAndEven:
        return QStringLiteral("奇数と偶数");
    }
    return {};
}

QString PairRelationKey(PairRelation relation)
{
    switch (relation) {
    case PairRelation::Equal:
        return QStringLiteral("equal");
    case PairRelation::BothOdd:
        return QStringLiteral("both_odd");
    case PairRelation::BothEven:
        return QStringLiteral("both_even");
    case PairRelation::OddAndEven:
        return QStringLiteral("odd_even");
    }
    return {};
}

std::optional<PairRelation> RelationOf(
    std::optional<std::int64_t> first, std::optional<std::int64_t> second)
{
    if (!first || !second)
        return std::nullopt;
    if (*first == *second)
        return PairRelation::Equal;
    const bool firstOdd = *first % 2 != 0;
    const bool secondOdd = *second % 2 != 0;
    if (firstOdd && secondOdd)
        return PairRelation::BothOdd;
    if (!firstOdd && !secondOdd)
        return PairRelation::BothEven;
    return PairRelation::OddAndEven;
}

std::optional<std::int64_t> ChartNumberOf(const Chart &chart, ChartNumberKind kind)
{
    switch (kind) {
    case ChartNumberKind::LifePath:
        return chart.lifePath.number;
    case ChartNumberKind::Birthday:
        return chart.birthday.number;
    case ChartNumberKind::PersonalYear:
        return chart.personalYear.number;
    case ChartNumberKind::Destiny:
        return chart.name.destiny.number;
    case ChartNumberKind::Soul:
        return chart.name.soul.number;
    case ChartNumberKind::Personality:
        return chart.name.personality.number;
    case ChartNumberKind::Maturity:
        return chart.name.maturity.number;
    case ChartNumberKind::Missing:
    case ChartNumberKind::Most:
        break;
    }
    return std::nullopt;
}

ChartNumber PairNumber(const GroupData &dateGroup, QDate first, QDate second)
{
    const QString digits
        = first.toString(QStringLiteral("yyyyMMdd")) + second.toString(QStringLiteral("yyyyMMdd"));
    ChartNumber number;
    number.total = ReduceByPasses(dateGroup, digits);
    number.number = number.total.number;
    return number;
}

Pair MakePair(const ChartInput &first, const ChartInput &second, const ChartGroups &groups)
{
    Pair pair;
    pair.first = MakeChart(first, groups);
    pair.second = MakeChart(second, groups);
    if (first.birth && second.birth)
        pair.pair = PairNumber(*groups.date, *first.birth, *second.birth);
    for (std::size_t k = 0; k < PairComparedKinds.size(); ++k) {
        pair.relations[k] = RelationOf(ChartNumberOf(pair.first, PairComparedKinds[k]),
            ChartNumberOf(pair.second, PairComparedKinds[k]));
    }
    return pair;
}

int RelationMeaningNumber(PairRelation relation)
{
    return int(std::find(AllPairRelations.begin(), AllPairRelations.end(), relation)
               - AllPairRelations.begin())
        + 1;
}

int RelationMeaningNumber(ChartNumberKind kind, PairRelation relation)
{
    const auto place = std::find(PairComparedKinds.begin(), PairComparedKinds.end(), kind)
        - PairComparedKinds.begin();
    if (place == std::ssize(PairComparedKinds))
        return 0; // not a compared number
    return int(place + 1) * 10 + RelationMeaningNumber(relation);
}

RelationMeaning RelationMeaningOf(
    const GroupData &group, int chosenItem, ChartNumberKind kind, PairRelation relation)
{
    const int own = RelationMeaningNumber(kind, relation);
    const int general = RelationMeaningNumber(relation);
    const auto lookIn = [&](int item) -> RelationMeaning {
        for (const int number : { own, general }) {
            const QString text = number > 0 ? MeaningOf(group, item, number) : QString();
            if (!text.trimmed().isEmpty())
                return { item, number, text };
        }
        return {};
    };
    if (chosenItem >= 1 && chosenItem <= GroupData::ItemCount)
        return lookIn(chosenItem);
    for (int item = 1; item <= GroupData::ItemCount; ++item) {
        if (RelationMeaning found = lookIn(item); found.item != 0)
            return found;
    }
    return {};
}
