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
// number of both persons with their relation and its meaning.

// "相性鑑定書": the sheet's title, also in the file names of its PDFs.
QString PairSheetTitle();

// The name its files are named after: both names joined by "と" ("ANNAとBOB", so
// "ANNAとBOB_相性鑑定書_2026-12-14.pdf"); the one name there is when the other is empty.
QString PairFileStem(const Pair &pair);

// The sheet's texts. The pair number's meaning is from the date group (meanings.pairItem), each
// relation's from meanings.relationGroup, when there is one.
Reading MakePairSheet(
    const Pair &pair, const ChartGroups &groups, const PairMeanings &meanings, QDate date);

// The sheet as a PDF with the fonts embedded. Needs a QGuiApplication (fonts).
QByteArray PairSheetPdf(const Reading &sheet, const QPageSize &pageSize = QPageSize(QPageSize::A4));
