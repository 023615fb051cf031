#pragma once

#include <QSqlDatabase>
#include <QString>

// The layout of the records database and its history. The file says which layout it holds in
// PRAGMA user_version and that it is ours in PRAGMA application_id; every layout ever released
// has a migration to the next, so a file of any earlier version opens.
//
// Version 1: persons (name, reading, birth date, contact, made), readings (kind, JSON content),
//            notes.
// Version 2: persons gain the current name, the spelling and its style, the search text, the sort
//            key and the last visit; readings gain a one-line summary; indexes for the search
//            and for a person's readings and notes.
// Version 3: indexes of persons by birth date and name, and by birth date and reading, so that
//            an import finds a person the records hold already.
inline constexpr int RecordsSchemaVersion = 3;
inline constexpr int RecordsApplicationId = 0x564c4d54; // "VLMT"

// The tables that hold the records, with the columns of the newest layout (the id first),
// persons first so that their readings and notes find them: what a restore and a salvage copy.
struct RecordsTable {
    const char *name;
    const char *columns;
};
inline constexpr RecordsTable RecordsTables[] = {
    { "persons",
        "id, name, reading, birth_date, contact, made, current_name, spelling, spelling_style, "
        "search_text, sort_key, last_visit" },
    { "readings", "id, person_id, made, kind, content, summary" },
    { "notes", "id, person_id, written, text" },
};

// Makes the newest layout in an empty database, or migrates one of an earlier version, inside a
// transaction the caller holds. False with the failing query's error in *error.
bool CreateRecordsSchema(QSqlDatabase &db, QString *error);
bool MigrateRecordsSchema(QSqlDatabase &db, int fromVersion, QString *error);
