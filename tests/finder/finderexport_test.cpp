// The rows of a name search for a spreadsheet program.
#include "finder/finderexport.h"

#include <gtest/gtest.h>

// A candidate typed as "=1+1" or spelled "@A" is shown as text by a spreadsheet program, not run
// as a formula; the numbers stay numbers.
TEST(FinderExport, CsvShowsFormulaTextsAsText)
{
    FinderRow row;
    row.written = QStringLiteral("=1+1");
    row.reading = QStringLiteral("-");
    row.fullName = QStringLiteral("@A B");
    row.numbers = { 5, 2, 3 };
    const QByteArray csv = FinderRowsCsv({ row }, false);
    EXPECT_TRUE(csv.endsWith("\r\n'=1+1,'-,'@A B,5,2,3\r\n")) << csv.toStdString();
}
