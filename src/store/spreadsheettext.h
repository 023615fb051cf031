#pragma once

#include <QString>
#include <QStringView>

// Texts in files meant for spreadsheet programs (CSV and TSV). A cell that begins with "=", "+",
// "-", "@", a tab or a carriage return is read by a spreadsheet program as a formula, which can
// fetch data or start programs when the file is opened: a name or a contact such as
// "=HYPERLINK(...)" or "+81 90 1234" would run or be computed instead of shown. Such a text cell
// is written with a leading apostrophe, which spreadsheet programs take as "show as text" and do
// not show. Only text cells get it: a number written as a number (a count, an id, a date) is data
// and stays as it is.

// Whether a spreadsheet program would read a cell beginning with this character as a formula.
constexpr bool IsFormulaLead(char16_t c)
{
    return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r';
}

// The text as a spreadsheet program should show it: with a leading apostrophe when it would be
// read as a formula, as it is otherwise.
inline QString SpreadsheetText(const QString &text)
{
    if (text.isEmpty() || !IsFormulaLead(text.front().unicode()))
        return text;
    return u'\'' + text;
}

// One CSV field, quoted when it holds a comma, a quote or a line break.
inline QString CsvField(const QString &text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n')
        && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}
