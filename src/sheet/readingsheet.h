#pragma once

#include "engine/reading.h"

#include <QByteArray>
#include <QPageSize>
#include <QRectF>

#include <functional>

class QPagedPaintDevice;
class QPainter;

// The reading sheet on paper: lays a reading out on the pages of a device (a printer, a PDF
// writer, a print preview) in the device's page size and paints it. The texts are the reading's,
// drawn as plain text; a long meaning flows on to the next page between two lines. IPA Mincho
// for the texts, IPA Gothic for the headings, the program's star at the top of the first page and
// the page number at the foot of every page.

// The most pages of one sheet. A sheet that would need more (a meaning of many thousand lines)
// stops on its last page with a note that says so, above the signature line; the rest is not laid
// out at all, so that time and memory stay bounded whatever the group's texts.
inline constexpr int ReadingSheetPageLimit = 100;

// A picture laid out under the report, across the width of the text, `heightPerWidth` times as
// high as wide; `paint` paints it into the rectangle given (in the device's pixels, the painter's
// font IPA Gothic). A figure without a painter is left out.
struct SheetFigure {
    double heightPerWidth = 0;
    std::function<void(QPainter &, const QRectF &)> paint;
};

// Paints every page, starting on the device's current page and calling newPage() between pages.
// Gives the number of pages, or 0 when the device cannot be painted on (a printer that failed).
int PaintReadingSheet(
    const Reading &reading, QPagedPaintDevice &device, const SheetFigure &figure = {});

// The sheet as a PDF, portrait, A4 unless told otherwise, with the fonts embedded (subsets).
// Needs a QGuiApplication (fonts).
QByteArray ReadingSheetPdf(const Reading &reading,
    const QPageSize &pageSize = QPageSize(QPageSize::A4), const SheetFigure &figure = {});

// The title the sheet's PDF and window carry: "鑑定書 ANNA".
QString ReadingSheetTitle(const Reading &reading);
