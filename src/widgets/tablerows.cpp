#include "tablerows.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>

void FitRowsToWrappedText(QTableWidget &table, int column)
{
    // The column's width less the cell's margins.
    const int width = table.columnWidth(column)
        - 2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 2);
    const QFontMetrics metrics(table.font());
    for (int row = 0; row < table.rowCount(); ++row) {
        const QTableWidgetItem *item = table.item(row, column);
        const QString text = item ? item->text() : QString();
        const int textHeight = text.isEmpty()
            ? metrics.height()
            : metrics
                  .boundingRect(QRect(0, 0, std::max(width, 1), 100000),
                      Qt::TextWordWrap | Qt::TextWrapAnywhere, text)
                  .height();
        table.setRowHeight(
            row, std::max(table.verticalHeader()->defaultSectionSize(), textHeight + 8));
    }
}
