#pragma once

#include "engine/reading.h"
#include "pair/pair.h"

#include <QByteArray>
#include <QDate>
#include <QPageSize>

// The compatibility sheet (相性鑑定書): two persons' charts compared, laid out as the reading sheet
// lays out a reading, on the same pages, in the same faces. Both names and birth dates head it;
// 相性数 stands in the framed box, the six core numbers' relations in the grid below it ("4・4
// 同じ"); then the pair number with its working and the meaning of the chosen item, and each core
// number of both persons with their relation.

// "相性鑑定書": the sheet's title, also in the file names of its PDFs.
QString PairSheetTitle();

// The sheet's texts. item: the item (1..7) whose meaning shows for the pair number, from the
// date group (0: the first item with a meaning).
Reading MakePairSheet(const Pair &pair, const ChartGroups &groups, int item, QDate date);

// The sheet as a PDF with the fonts embedded. Needs a QGuiApplication (fonts).
QByteArray PairSheetPdf(const Reading &sheet, const QPageSize &pageSize = QPageSize(QPageSize::A4));
