/*
 * Turns rows of typed cells into TSV, CSV or JSON text, appended straight to the string behind the
 * output buffer, which must outlive the writer. A caller runs begin(), then row() for each row,
 * then end(). The column names are the header line of a table but the keys of each object in JSON.
 * Separators are written in front of what follows them, so no row has to know whether it is the
 * last.
 */
#include "tablewriter.h"

#include "store/spreadsheettext.h"

#include <string>

TableWriter::TableWriter(
    OutputFormat format, OutputBuffer &out, bool forSpreadsheet, QStringList columns)
    : m_format(format)
    , m_out(out.data())
    , m_forSpreadsheet(forSpreadsheet)
    , m_columns(std::move(columns))
{
}

void TableWriter::begin()
{
    if (m_format == OutputFormat::Json) {
        m_out.append("[\n");
        return;
    }
    // The mark has to come before the header's first byte; JSON has returned above and never gets
    // one.
    if (m_forSpreadsheet)
        m_out.append("\xEF\xBB\xBF");
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        if (i > 0)
            m_out.push_back(m_format == OutputFormat::Csv ? ',' : '\t');
        text(m_columns[i]);
    }
    lineEnd();
}

void TableWriter::row(const QList<Cell> &cells)
{
    if (m_format == OutputFormat::Json)
        m_out.append(m_rows > 0 ? ",\n{" : "{");
    ++m_rows;
    // Cells pair with columns by position: cells beyond the last column are dropped, and a row
    // with too few cells ends early, without empty fields for the rest.
    for (qsizetype i = 0; i < cells.size() && i < m_columns.size(); ++i) {
        if (m_format == OutputFormat::Json) {
            if (i > 0)
                m_out.push_back(',');
            text(m_columns[i]);
            m_out.push_back(':');
        } else if (i > 0) {
            m_out.push_back(m_format == OutputFormat::Csv ? ',' : '\t');
        }
        if (const auto *number = std::get_if<std::int64_t>(&cells[i]))
            m_out.append(std::to_string(*number));
        else if (const auto *value = std::get_if<QString>(&cells[i]))
            text(m_forSpreadsheet && m_format != OutputFormat::Json ? SpreadsheetText(*value)
                                                                    : *value);
        else if (m_format == OutputFormat::Json)
            m_out.append("null");
    }
    if (m_format == OutputFormat::Json)
        m_out.push_back('}');
    else
        lineEnd();
}

void TableWriter::end()
{
    if (m_format == OutputFormat::Json)
        m_out.append(m_rows > 0 ? "\n]\n" : "]\n");
}

void TableWriter::lineEnd()
{
    if (m_forSpreadsheet || m_format == OutputFormat::Csv)
        m_out.push_back('\r');
    m_out.push_back('\n');
}

void TableWriter::text(const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    switch (m_format) {
    case OutputFormat::Tsv:
        // The backslash is escaped too, so that the text can be read back: a typed \n becomes \\n,
        // a real line break \n.
        for (const char c : utf8) {
            switch (c) {
            case '\\':
                m_out.append("\\\\");
                break;
            case '\t':
                m_out.append("\\t");
                break;
            case '\r':
                m_out.append("\\r");
                break;
            case '\n':
                m_out.append("\\n");
                break;
            default:
                m_out.push_back(c);
            }
        }
        return;
    case OutputFormat::Csv:
        // Quoted only where a plain field would be misread: a"b becomes "a""b".
        if (!utf8.contains(',') && !utf8.contains('"') && !utf8.contains('\r')
            && !utf8.contains('\n')) {
            m_out.append(utf8.constData(), std::size_t(utf8.size()));
            return;
        }
        m_out.push_back('"');
        for (const char c : utf8) {
            if (c == '"')
                m_out.push_back('"');
            m_out.push_back(c);
        }
        m_out.push_back('"');
        return;
    case OutputFormat::Json:
        m_out.push_back('"');
        for (const char c : utf8) {
            if (c == '"' || c == '\\') {
                m_out.push_back('\\');
                m_out.push_back(c);
            } else if (static_cast<unsigned char>(c) < 0x20) {
                static constexpr char hex[] = "0123456789abcdef";
                m_out.append("\\u00");
                m_out.push_back(hex[(c >> 4) & 0xF]);
                m_out.push_back(hex[c & 0xF]);
            } else {
                m_out.push_back(c);
            }
        }
        m_out.push_back('"');
        return;
    }
}
