#pragma once

class QTableWidget;

// Fits every row of the table to the text of its cell in `column`, laid out wrapped in that
// column's width. The item view's own size hint leaves a wrapped Japanese text (no blanks to
// break at) a line short now and then.
void FitRowsToWrappedText(QTableWidget &table, int column);
