#pragma once

#include "records/person.h"
#include "records/personscsv.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>

class RecordsDatabase;

// Moving records in and out: persons from a CSV file (a client list kept in a spreadsheet), and
// persons with their readings to CSV or JSON.

struct CsvImport {
    QList<Person> persons; // in the file's order
    QList<CsvRefusal> refused;
    bool headerSkipped = false;
};

// Every person and refusal of CSV text in memory, as PersonsCsvReader reads them.
CsvImport ReadPersonsCsv(const QByteArray &bytes, CsvEncoding encoding);

// Writes every person with their readings: CSV (UTF-8 with a byte order mark and CR LF, one line
// per reading, a person without readings on one line of their own; a text cell that a
// spreadsheet program would run as a formula gets a leading apostrophe, store/spreadsheettext.h) or
// JSON (every person with their readings, the readings' content as JSON, and their notes). False
// with *error set when the records cannot be read or the device cannot be written.
bool ExportRecordsCsv(RecordsDatabase &records, QIODevice &out, QString *error);
bool ExportRecordsJson(RecordsDatabase &records, QIODevice &out, QString *error);
