#pragma once

#include "batchoptions.h"
#include "outputbuffer.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <variant>

// Writes rows of named columns, texts or whole numbers, in one output format, by the same rules
// as the calculation's records: tsv with its escapes, csv by RFC 4180, json one object per line;
// for spreadsheet programs tsv and csv begin with a UTF-8 byte order mark and end in CR LF, and a
// text cell that they would run as a formula gets a leading apostrophe (numbers never do). A
// missing value (std::monostate) is an empty field, and null in json.
class TableWriter {
public:
    using Cell = std::variant<QString, std::int64_t, std::monostate>;

    TableWriter(OutputFormat format, OutputBuffer &out, bool forSpreadsheet, QStringList columns);

    void begin();
    void row(const QList<Cell> &cells);
    void end();

private:
    void text(const QString &value);
    void lineEnd();

    OutputFormat m_format;
    std::string &m_out;
    bool m_forSpreadsheet;
    QStringList m_columns;
    std::int64_t m_rows = 0;
};
