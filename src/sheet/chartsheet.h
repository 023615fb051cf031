#pragma once

#include "chart/chart.h"
#include "engine/reading.h"

#include <QByteArray>
#include <QDate>
#include <QPageSize>

// The chart sheet: a person's chart laid out as the reading sheet lays out a reading, on the same
// pages, in the same faces. The name as typed (and as counted, when a spelling made it
// different), the birth date in both calendars, the year of 個人年数 and the date of the chart
// head it; 誕生数 stands in the framed box, the six other numbers in the grid below it; then each
// number under its own heading, with its working and the meaning of its item.

// "数秘チャート": the sheet's title, also in the file names of its PDFs.
QString ChartSheetTitle();

// The caption of the spelling that counted, under a name typed in kana or kanji, on the chart
// and the compatibility sheets.
inline const QString CountedSpellingCaption = QStringLiteral("計算したつづり");

// The sheet's texts. items: the item shown for each number (0: the first with a meaning).
Reading MakeChartSheet(
    const Chart &chart, const ChartGroups &groups, const ChartItems &items, QDate date);

// The sheet as a PDF with the fonts embedded, as ReadingSheetPdf makes it. Needs a
// QGuiApplication (fonts).
QByteArray ChartSheetPdf(
    const Reading &sheet, const QPageSize &pageSize = QPageSize(QPageSize::A4));
