#pragma once

#include "records/person.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>

class RecordsDatabase;

// Moving records in and out: persons from a CSV file (a client list kept in a spreadsheet), and
// persons with their readings to CSV or JSON.

enum class CsvEncoding { Utf8, Cp932 };

// A line of the CSV file that was not taken, and why.
struct CsvRefusal {
    qsizetype line = 0; // 1-based; a record spanning lines gives its first line
    QString reason;

    bool operator==(const CsvRefusal &) const = default;
};

struct CsvImport {
    QList<Person> persons; // in the file's order
    QList<CsvRefusal> refused;
    bool headerSkipped = false;
};

// Reads persons from CSV text with the columns name, reading (kana, may be empty) and birth date
// (may be empty; "1980-05-03", "1980/5/3", "19800503"). A UTF-8 file may begin with a byte order
// mark. A first line whose first column is a column title ("name", "名前", "氏名") is skipped.
// Empty lines are passed over. Each other line becomes a person or a refusal with its reason.
CsvImport ReadPersonsCsv(const QByteArray &bytes, CsvEncoding encoding);

// Writes every person with their readings: CSV (UTF-8 with a byte order mark and CR LF, one line
// per reading, a person without readings on one line of their own) or JSON (every person with
// their readings, the readings' content as JSON, and their notes). False with *error set when
// the records cannot be read or the device cannot be written.
bool ExportRecordsCsv(RecordsDatabase &records, QIODevice &out, QString *error);
bool ExportRecordsJson(RecordsDatabase &records, QIODevice &out, QString *error);

// One CSV field, quoted when it holds a comma, a quote or a line break.
QString CsvField(const QString &text);
