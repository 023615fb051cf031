#pragma once

#include "chart/chart.h"
#include "chart/timeline.h"

#include <QColor>
#include <QDate>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class QPainter;

// The life's timeline as a picture: what is drawn is described once here, from a chart, and
// painted by one function onto a window (at any pixel ratio) or onto paper. The years run as
// columns from left to right; each band is a row: the calendar year, the age, the four periods of
// the pinnacles and of the challenges as blocks, the personal year of every year, the essence of
// every age and its transit letters. Special numbers are drawn bold in a double frame, the year of
// today under a thick dashed line and the chosen year shaded, so that the picture reads in black
// and white; a legend under it says so and lists the karmic marks.

enum class TimelineBand { Year, Age, Pinnacle, Challenge, PersonalYear, Essence, Transit };
inline constexpr int TimelineBandCount = 7;

// One block of a band: the columns it spans and its text.
struct TimelineCell {
    TimelineBand band = TimelineBand::Year;
    int firstColumn = 0;
    int columnCount = 1;
    QString text;
    bool special = false; // a special number of the date group

    bool operator==(const TimelineCell &) const = default;
};

struct TimelinePicture {
    int firstYear = 0;
    int yearCount = 0;
    std::optional<int> todayColumn;
    std::optional<int> chosenColumn;
    std::vector<TimelineCell> cells;
    QString legend;
};

// The two spans the picture shows.
enum class TimelineSpan { NineYears, WholeLife };
inline constexpr int WholeLifeLastAge = 90;
inline constexpr int NineYearCount = 9;

// The first year and the number of years of a span: nine years from `today`'s year, or the
// years of ages 0 to 90 (nine years from today's year without a birth date).
std::pair<int, int> TimelineYears(const Chart &chart, TimelineSpan span, QDate today);

// The picture of a chart's timeline over `yearCount` years from `firstYear`; the year `chosen`
// shaded (0: none). Without a birth date only the years are drawn.
TimelinePicture MakeTimelinePicture(const Chart &chart, const ChartGroups &groups, int firstYear,
    int yearCount, QDate today, int chosen = 0);

// The band titles, in TimelineBand order.
QString TimelineBandTitle(TimelineBand band);

// The size the picture wants at a column width and a row height (the band titles to the left,
// the legend below).
QSizeF TimelinePictureSize(const TimelinePicture &picture, qreal columnWidth, qreal rowHeight);
// The colours a picture is painted in: black on white on paper, the palette's in a window.
struct TimelineColours {
    QColor ink = Qt::black;
    QColor paper = Qt::white;
    QColor shade = QColor(0xd8, 0xd8, 0xd8); // the chosen year
    QColor special = QColor(0xa0, 0x18, 0x18); // special numbers and karmic marks
};

// Paints the picture filling `area` (its columns share the width right of the titles); the font
// is the painter's, sized to the row height.
void PaintTimelinePicture(QPainter &painter, const TimelinePicture &picture, const QRectF &area,
    const TimelineColours &colours = {});
// The year under a point of a picture painted into `area`; nothing outside the years.
std::optional<int> TimelineYearAt(
    const TimelinePicture &picture, const QRectF &area, const QPointF &point);

// 誕生数の表 as a picture: the 3×3 grid (3 6 9 / 2 5 8 / 1 4 7) with each digit as often as the
// date holds it, the name's count small under it, full lines drawn through and empty lines
// dashed.
void PaintBirthGrid(QPainter &painter, const QRectF &area, const std::array<int, 9> &dateCounts,
    const std::optional<std::array<int, 9>> &nameCounts, const TimelineColours &colours = {});
