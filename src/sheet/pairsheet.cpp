#include "pairsheet.h"

#include "chart/chartdate.h"
#include "chartsheet.h"
#include "readingsheet.h"

namespace {

const QString Title = QStringLiteral("相性鑑定書");
const QString FirstCaption = QStringLiteral("お一人目");
const QString SecondCaption = QStringLiteral("お二人目");
const QString DateCaption = QStringLiteral("作成日");
const QString PairCaption = QStringLiteral("相性数");
const QString GridCaption = QStringLiteral("数の関係");
const QString WorkingCaption = QStringLiteral("計算　");
const QString NoNumber = QStringLiteral("－");
const QString NoDates = QStringLiteral("（お二人の生年月日が要ります）");

QString numberText(std::optional<std::int64_t> number)
{
    return number ? QString::number(*number) : NoNumber;
}

QString personText(const Chart &chart)
{
    QString text = ShownName(WithLineFeeds(chart.name.typed).simplified());
    if (chart.birth)
        text += QStringLiteral("（") + WesternDateText(*chart.birth) + u'）';
    return text;
}

QString relationText(const std::optional<PairRelation> &relation)
{
    return relation ? PairRelationCaption(*relation) : NoNumber;
}

} // namespace

QString PairSheetTitle()
{
    return Title;
}

QString PairFileStem(const Pair &pair)
{
    QStringList names;
    for (const Chart *chart : { &pair.first, &pair.second }) {
        if (const QString name = WithLineFeeds(chart->name.typed).simplified(); !name.isEmpty())
            names << name;
    }
    return names.join(QStringLiteral("と"));
}

Reading MakePairSheet(
    const Pair &pair, const ChartGroups &groups, const PairMeanings &meanings, QDate date)
{
    // The reading sheet's own texts (maker, signature, page-limit note) where the pair has none.
    Reading sheet = MakeReading({}, GroupData(), QString(), date);
    sheet.title = Title;
    sheet.fields.clear();
    for (const auto &[caption, chart] :
        { std::pair { FirstCaption, &pair.first }, std::pair { SecondCaption, &pair.second } }) {
        sheet.fields.push_back({ caption, personText(*chart) });
        // A name typed in kana or kanji: the spelling that counted, under it.
        const QString counted = WithLineFeeds(chart->name.counted).simplified();
        if (counted != WithLineFeeds(chart->name.typed).simplified())
            sheet.fields.push_back({ CountedSpellingCaption, ShownName(counted) });
    }
    sheet.fields.push_back({ DateCaption, ReadingDateText(date) }); // last: the running head's
    sheet.fileStem = PairFileStem(pair);
    sheet.ruling = { PairCaption, numberText(pair.pair.number) };
    sheet.reportCaption = GridCaption;
    for (std::size_t k = 0; k < PairComparedKinds.size(); ++k) {
        const ChartNumberKind kind = PairComparedKinds[k];
        sheet.report[k] = { ChartTitleOf(kind),
            numberText(ChartNumberOf(pair.first, kind)) + u'・'
                + numberText(ChartNumberOf(pair.second, kind)) + QStringLiteral("　")
                + relationText(pair.relations[k]) };
    }
    sheet.items.clear();
    QString body = NoDates;
    if (pair.pair.number) {
        body = WorkingCaption + WorkingText(pair.pair);
        const GroupData &dateGroup = *groups.date;
        const int shown = ShownItem(dateGroup, meanings.pairItem, *pair.pair.number);
        const QString meaning = SheetItemMeaningText(
            dateGroup, shown, MeaningOf(dateGroup, shown, *pair.pair.number));
        if (!meaning.isEmpty())
            body += u'\n' + meaning;
    }
    sheet.items.push_back(
        { 1, PairCaption + QStringLiteral("　") + numberText(pair.pair.number), body });
    for (std::size_t k = 0; k < PairComparedKinds.size(); ++k) {
        const ChartNumberKind kind = PairComparedKinds[k];
        const QString heading
            = ChartTitleOf(kind) + QStringLiteral("　") + relationText(pair.relations[k]);
        QString text = ShownName(WithLineFeeds(pair.first.name.typed).simplified())
            + QStringLiteral("　") + numberText(ChartNumberOf(pair.first, kind)) + u'\n'
            + ShownName(WithLineFeeds(pair.second.name.typed).simplified()) + QStringLiteral("　")
            + numberText(ChartNumberOf(pair.second, kind));
        if (pair.relations[k] && meanings.relationGroup) {
            const RelationMeaning found = RelationMeaningOf(
                *meanings.relationGroup, meanings.relationItem, kind, *pair.relations[k]);
            if (const QString meaning
                = SheetItemMeaningText(*meanings.relationGroup, found.item, found.text);
                !meaning.isEmpty())
                text += u'\n' + meaning;
        }
        sheet.items.push_back({ int(sheet.items.size()) + 1, heading, text });
    }
    return sheet;
}

QByteArray PairSheetPdf(const Reading &sheet, const QPageSize &pageSize)
{
    return ReadingSheetPdf(sheet, pageSize);
}
