#pragma once

#include "chart/chart.h"
#include "chart/timeline.h"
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

// The texts the chart sheet shares with the forecast sheet.
namespace ChartSheetText {
inline const QString NameCaption = QStringLiteral("お名前");
inline const QString BirthCaption = QStringLiteral("生年月日");
inline const QString DateCaption = QStringLiteral("作成日");
inline const QString WorkingCaption = QStringLiteral("計算　");
inline const QString NoNumber = QStringLiteral("－");
inline const QString NoDate = QStringLiteral("（生年月日がありません）");
inline const QString NoLetters = QStringLiteral("（数える文字がありません）");
inline const QString BirthGridTitle = QStringLiteral("誕生数の表");
} // namespace ChartSheetText

// The caption of the spelling that counted, under a name typed in kana or kanji, on the chart
// and the compatibility sheets.
inline const QString CountedSpellingCaption = QStringLiteral("計算したつづり");

// The sheet's texts. items: the item shown for each number (0: the first with a meaning).
Reading MakeChartSheet(
    const Chart &chart, const ChartGroups &groups, const ChartItems &items, QDate date);

// A birth date on a sheet: "1990年10月11日（平成2年10月11日）", or "－" for none.
QString SheetBirthText(const std::optional<QDate> &birth);
// "【性格】" and the meaning of the item shown for a number (SheetItemMeaningText), or nothing when
// no item has one.
QString SheetMeaningOf(const GroupData &group, int chosenItem, std::int64_t number);

// 誕生数の表 as text: the grid's three rows ("3：－　6：－　9：1", with the name's count after a
// slash when there is one: "9：1／2"), then the full and the empty lines.
QString BirthGridText(
    const std::array<int, 9> &dateCounts, const std::optional<std::array<int, 9>> &nameCounts);

// The sheet as a PDF with the fonts embedded, as ReadingSheetPdf makes it. Needs a
// QGuiApplication (fonts).
QByteArray ChartSheetPdf(
    const Reading &sheet, const QPageSize &pageSize = QPageSize(QPageSize::A4));
