#pragma once

#include <QString>

// What SalvageRecords copied.
struct RecordsSalvage {
    QString file; // the new database, beside the damaged one
    qint64 persons = 0;
    qint64 readings = 0;
    qint64 notes = 0;
    // Stretches of rows that could not be read and were passed over, and rows read that the new
    // database refused (a reading or note whose person was lost).
    qint64 unreadableStretches = 0;
    qint64 orphans = 0;
    // Empty when the copy was written; otherwise why not (SQLite's or the system's words).
    QString failure;
};

// Copies every person, reading and note that can still be read from the records database at
// `damagedPath` into a new database beside it ("velmoth-salvaged-DATE-TIME.sqlite", never over
// a file that is there), with their ids. The damaged file is only read (a read-only connection
// that checkpoints nothing). Rows are read in id order; where SQLite cannot read on, the rows
// after the damage are sought further on, so that one bad page loses only its own rows.
RecordsSalvage SalvageRecords(const QString &damagedPath);
