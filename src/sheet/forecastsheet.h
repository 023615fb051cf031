#pragma once

#include "chart/chart.h"
#include "engine/reading.h"
#include "readingsheet.h"
#include "timelinepicture.h"

#include <QByteArray>
#include <QDate>
#include <QPageSize>

// 年運鑑定書, the forecast sheet: laid out by the reading sheet's own code. The name as typed and
// as counted, the birth date in both calendars, the year read and the date head it; the year's
// personal year stands in the framed box, with 誕生数, the age, the period's pinnacle and
// challenge, the essence and the transits in the grid; the timeline's picture for the span follows;
// then the four periods with their ages, working and meanings, the year's personal year and its
// twelve months, the essence, the karmic marks and the birth grid, and the signature line.

// "年運鑑定書": the sheet's title, also in the file names of its PDFs.
QString ForecastSheetTitle();

struct ForecastSheet {
    Reading reading;
    TimelinePicture picture;
};

// The sheet of a chart for a year. item: the date group's item whose meanings are shown (0: the
// first with a meaning for each number).
ForecastSheet MakeForecastSheet(const Chart &chart, const ChartGroups &groups, int year,
    TimelineSpan span, int item, QDate date);

// The timeline's picture as the sheet's figure.
SheetFigure ForecastFigure(const TimelinePicture &picture);

// The sheet as a PDF with the fonts embedded. Needs a QGuiApplication (fonts).
QByteArray ForecastSheetPdf(
    const ForecastSheet &sheet, const QPageSize &pageSize = QPageSize(QPageSize::A4));
