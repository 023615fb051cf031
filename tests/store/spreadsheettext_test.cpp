// Texts for spreadsheet programs: a text cell that would run as a formula is shown as text.

#include "store/spreadsheettext.h"

#include "storetesting.h"

namespace {

using velmoth_test::PrintTo;

struct CellRow {
    const char *name;
    const char16_t *text;
    const char16_t *written;
};

class SpreadsheetTextTest : public testing::TestWithParam<CellRow> { };

TEST_P(SpreadsheetTextTest, ShowsAFormulaAsText)
{
    const CellRow &row = GetParam();
    EXPECT_EQ(SpreadsheetText(QString::fromUtf16(row.text)), QString::fromUtf16(row.written));
}

// A text cell that looks like a negative number is text all the same (a name, a contact): only
// the writers' number cells, which never pass through here, stay numbers.
INSTANTIATE_TEST_SUITE_P(Table, SpreadsheetTextTest,
    testing::Values(CellRow { "equals", u"=HYPERLINK(\"http://x\")", u"'=HYPERLINK(\"http://x\")" },
        CellRow { "plus", u"+81 90 1234", u"'+81 90 1234" }, CellRow { "minus", u"-2+3", u"'-2+3" },
        CellRow { "minus alone", u"-", u"'-" },
        CellRow { "negative number as text", u"-3", u"'-3" },
        CellRow { "at", u"@SUM(A1)", u"'@SUM(A1)" }, CellRow { "tab", u"\t=1", u"'\t=1" },
        CellRow { "carriage return", u"\r=1", u"'\r=1" }, CellRow { "empty", u"", u"" },
        CellRow { "name", u"佐藤優子", u"佐藤優子" }, CellRow { "sign inside", u"a=b-c", u"a=b-c" },
        CellRow { "blank before sign", u" =1", u" =1" },
        CellRow { "line feed first", u"\n=1", u"\n=1" },
        CellRow { "full-width equals", u"＝1", u"＝1" },
        CellRow { "apostrophe already", u"'=1", u"'=1" }),
    RowNameOf<CellRow>);

} // namespace
