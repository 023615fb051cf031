#include "timelinepicture.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QStringList>

#include <algorithm>
#include <climits>

namespace {

// The picture's rows: the bands, then two for the legend.
constexpr int LegendRows = 2;
constexpr int RowCount = TimelineBandCount + LegendRows;
// The band titles' column, in row heights.
constexpr qreal TitleWidthInRows = 4.4;

const QString NoDateLegend = QStringLiteral("生年月日がないため、年だけを表示しています。");
const QString KeyLegend = QStringLiteral(
    "太字・二重枠＝特別な数　太い破線＝今年　網かけ＝選んだ年　（　）＝その期間の年齢");
const QString KarmicLegend = QStringLiteral("カルマ数　");

QString karmicLegend(const Chart &chart)
{
    QStringList marks;
    for (const KarmicMark &mark : KarmicMarks(chart))
        marks.append(ChartTitleOf(mark.kind) + u' ' + QString::number(mark.number));
    return marks.isEmpty() ? QString() : KarmicLegend + marks.join(u'、');
}

struct Layout {
    qreal rowHeight = 0;
    qreal titleWidth = 0;
    qreal columnWidth = 0;
    QRectF area;

    Layout(const TimelinePicture &picture, const QRectF &target)
        : rowHeight(target.height() / RowCount)
        , titleWidth(rowHeight * TitleWidthInRows)
        , columnWidth((target.width() - titleWidth) / std::max(picture.yearCount, 1))
        , area(target)
    {
    }
    qreal columnX(int column) const { return area.left() + titleWidth + column * columnWidth; }
    QRectF cellRect(int band, int firstColumn, int columnCount) const
    {
        return QRectF(columnX(firstColumn), area.top() + band * rowHeight,
            columnCount * columnWidth, rowHeight);
    }
};

void addPeriods(TimelinePicture &picture, TimelineBand band,
    const std::array<ChartNumber, PeriodCount> &numbers,
    const std::array<int, PeriodCount - 1> &ends, int birthYear, const GroupData &date)
{
    for (int period = 0; period < PeriodCount; ++period) {
        const int fromAge = period == 0 ? 0 : ends[std::size_t(period - 1)] + 1;
        const int toAge = period < PeriodCount - 1 ? ends[std::size_t(period)] : INT_MAX / 2;
        const int first = std::max(birthYear + fromAge - picture.firstYear, 0);
        const int last = std::min<long long>(
            (long long)birthYear + toAge - picture.firstYear, picture.yearCount - 1);
        const ChartNumber &number = numbers[std::size_t(period)];
        if (last < first || !number.number)
            continue;
        const QString ages = period < PeriodCount - 1
            ? QStringLiteral("（%1～%2歳）").arg(fromAge).arg(toAge)
            : QStringLiteral("（%1歳～）").arg(fromAge);
        picture.cells.push_back({ band, first, last - first + 1,
            QString::number(*number.number) + ages, IsSpecialNumber(date, *number.number) });
    }
}

QFont fontSized(const QPainter &painter, qreal pixels, bool bold)
{
    QFont font = painter.font();
    font.setPixelSize(std::max(1, qRound(pixels)));
    font.setBold(bold);
    return font;
}

void paintCell(QPainter &painter, const QRectF &rect, const QString &text, bool special,
    const TimelineColours &colours, qreal rowHeight)
{
    painter.setPen(QPen(colours.ink, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
    if (special) {
        const qreal inset = std::max<qreal>(rowHeight * 0.08, 1.5);
        painter.setPen(QPen(colours.special, 0));
        painter.drawRect(rect.adjusted(inset, inset, -inset, -inset));
    }
    painter.setFont(fontSized(painter, rowHeight * 0.42, special));
    painter.setPen(special ? colours.special : colours.ink);
    const QRectF inner = rect.adjusted(2, 0, -2, 0);
    const QString shown
        = QFontMetricsF(painter.font()).elidedText(text, Qt::ElideRight, inner.width());
    painter.drawText(inner, Qt::AlignCenter, shown);
}

} // namespace

std::pair<int, int> TimelineYears(const Chart &chart, TimelineSpan span, QDate today)
{
    if (span == TimelineSpan::WholeLife && chart.birth)
        return { chart.birth->year(), WholeLifeLastAge + 1 };
    return { today.year(), NineYearCount };
}

QString TimelineBandTitle(TimelineBand band)
{
    switch (band) {
    case TimelineBand::Year:
        return QStringLiteral("西暦");
    case TimelineBand::Age:
        return QStringLiteral("年齢");
    case TimelineBand::Pinnacle:
        return QStringLiteral("ピナクル数");
    case TimelineBand::Challenge:
        return QStringLiteral("チャレンジ数");
    case TimelineBand::PersonalYear:
        return QStringLiteral("個人年数");
    case TimelineBand::Essence:
        return QStringLiteral("エッセンス");
    case TimelineBand::Transit:
        break;
    }
    return QStringLiteral("トランジット");
}

TimelinePicture MakeTimelinePicture(const Chart &chart, const ChartGroups &groups, int firstYear,
    int yearCount, QDate today, int chosen)
{
    TimelinePicture picture;
    picture.firstYear = firstYear;
    picture.yearCount = std::max(yearCount, 0);
    const auto columnOf = [&](int year) -> std::optional<int> {
        if (year < firstYear || year >= firstYear + picture.yearCount)
            return std::nullopt;
        return year - firstYear;
    };
    picture.todayColumn = columnOf(today.year());
    if (chosen > 0)
        picture.chosenColumn = columnOf(chosen);
    for (int column = 0; column < picture.yearCount; ++column)
        picture.cells.push_back(
            { TimelineBand::Year, column, 1, QString::number(firstYear + column), false });
    if (!chart.birth) {
        picture.legend = NoDateLegend;
        return picture;
    }
    const GroupData &date = *groups.date;
    const QDate birth = *chart.birth;
    const ChartPeriods periods = PeriodsOf(date, birth, chart.lifePath);
    if (periods.ends) {
        addPeriods(
            picture, TimelineBand::Pinnacle, periods.pinnacles, *periods.ends, birth.year(), date);
        addPeriods(picture, TimelineBand::Challenge, periods.challenges, *periods.ends,
            birth.year(), date);
    }
    for (int column = 0; column < picture.yearCount; ++column) {
        const int year = firstYear + column;
        const std::optional<int> age = AgeInYear(birth, year);
        if (!age)
            continue;
        picture.cells.push_back(
            { TimelineBand::Age, column, 1, QStringLiteral("%1歳").arg(*age), false });
        const ChartNumber personal = PersonalYearNumber(date, birth, year);
        picture.cells.push_back({ TimelineBand::PersonalYear, column, 1,
            QString::number(*personal.number), IsSpecialNumber(date, *personal.number) });
        const ChartTransits transits = TransitsAt(*groups.destiny, date, chart.name.counted, *age);
        if (!transits.essence.number)
            continue;
        const std::int64_t essence = *transits.essence.number;
        picture.cells.push_back({ TimelineBand::Essence, column, 1, QString::number(essence),
            IsSpecialNumber(date, essence) });
        QString letters;
        for (const TransitLetter &letter : transits.letters)
            letters += letter.letter;
        picture.cells.push_back({ TimelineBand::Transit, column, 1, letters, false });
    }
    const QString karmic = karmicLegend(chart);
    picture.legend = karmic.isEmpty() ? KeyLegend : KeyLegend + u'\n' + karmic;
    return picture;
}

QSizeF TimelinePictureSize(const TimelinePicture &picture, qreal columnWidth, qreal rowHeight)
{
    return QSizeF(
        rowHeight * TitleWidthInRows + picture.yearCount * columnWidth, rowHeight * RowCount);
}

void PaintTimelinePicture(QPainter &painter, const TimelinePicture &picture, const QRectF &area,
    const TimelineColours &colours)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const Layout layout(picture, area);
    painter.fillRect(area, colours.paper);
    if (picture.chosenColumn) {
        painter.fillRect(layout.cellRect(0, *picture.chosenColumn, 1)
                             .adjusted(0, 0, 0, layout.rowHeight * (TimelineBandCount - 1)),
            colours.shade);
    }
    for (int band = 0; band < TimelineBandCount; ++band) {
        const QRectF title(
            area.left(), area.top() + band * layout.rowHeight, layout.titleWidth, layout.rowHeight);
        painter.setFont(fontSized(painter, layout.rowHeight * 0.42, true));
        painter.setPen(colours.ink);
        painter.drawText(title.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
            TimelineBandTitle(TimelineBand(band)));
    }
    for (const TimelineCell &cell : picture.cells) {
        paintCell(painter, layout.cellRect(int(cell.band), cell.firstColumn, cell.columnCount),
            cell.text, cell.special, colours, layout.rowHeight);
    }
    if (picture.todayColumn) {
        QPen pen(colours.ink, std::max<qreal>(layout.rowHeight * 0.12, 2), Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(layout.cellRect(0, *picture.todayColumn, 1)
                             .adjusted(0, 0, 0, layout.rowHeight * (TimelineBandCount - 1)));
    }
    const QRectF legend(area.left(), area.top() + TimelineBandCount * layout.rowHeight,
        area.width(), LegendRows * layout.rowHeight);
    painter.setFont(fontSized(painter, layout.rowHeight * 0.36, false));
    painter.setPen(colours.ink);
    painter.drawText(legend.adjusted(4, 2, -4, -2),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, picture.legend);
    painter.restore();
}

std::optional<int> TimelineYearAt(
    const TimelinePicture &picture, const QRectF &area, const QPointF &point)
{
    const Layout layout(picture, area);
    if (!area.contains(point) || point.x() < layout.columnX(0) || layout.columnWidth <= 0)
        return std::nullopt;
    const int column = int((point.x() - layout.columnX(0)) / layout.columnWidth);
    if (column < 0 || column >= picture.yearCount)
        return std::nullopt;
    return picture.firstYear + column;
}

void PaintBirthGrid(QPainter &painter, const QRectF &area, const std::array<int, 9> &dateCounts,
    const std::optional<std::array<int, 9>> &nameCounts, const TimelineColours &colours)
{
    painter.save();
    painter.fillRect(area, colours.paper);
    const qreal side = std::min(area.width(), area.height());
    const QRectF grid(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    const qreal cell = side / 3;
    const auto cellRect = [&](int n) {
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                if (BirthGridRows[std::size_t(row)][std::size_t(column)] == n)
                    return QRectF(grid.left() + column * cell, grid.top() + row * cell, cell, cell);
            }
        }
        return QRectF();
    };
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const auto &line : BirthGridLines) {
        const GridLineState state = GridLineStateOf(dateCounts, line);
        if (state == GridLineState::Partial)
            continue;
        QPen pen(state == GridLineState::Full ? colours.special : colours.ink,
            std::max<qreal>(side * (state == GridLineState::Full ? 0.03 : 0.012), 1),
            state == GridLineState::Full ? Qt::SolidLine : Qt::DashLine);
        painter.setPen(pen);
        painter.drawLine(cellRect(line[0]).center(), cellRect(line[2]).center());
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int n = 1; n <= 9; ++n) {
        const QRectF rect = cellRect(n);
        painter.setPen(QPen(colours.ink, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect);
        const int count = dateCounts[std::size_t(n - 1)];
        painter.setFont(fontSized(painter, cell * 0.3, true));
        painter.setPen(count > 0 ? colours.ink : colours.shade.darker(150));
        const QString digits = count > 0 ? QString(count, QChar(u'0' + n)) : QString::number(n);
        painter.drawText(rect.adjusted(2, 2, -2, -cell * 0.3), Qt::AlignCenter,
            QFontMetricsF(painter.font()).elidedText(digits, Qt::ElideRight, rect.width() - 4));
        if (nameCounts) {
            painter.setFont(fontSized(painter, cell * 0.17, false));
            painter.setPen(colours.ink);
            painter.drawText(rect.adjusted(2, 2, -4, -2), Qt::AlignRight | Qt::AlignBottom,
                QStringLiteral("名%1").arg((*nameCounts)[std::size_t(n - 1)]));
        }
    }
    painter.restore();
}
