/*
 * Builds the tables of the records database and brings older ones up to version 3. A new database
 * is made as version 1 and then takes the same migration steps as an old file, so both end with
 * the same schema. Each step changes the tables, fills new columns where needed and writes its
 * version number last. No transaction is opened here: a caller that wants all or nothing has to
 * hold one around the call, which in SQLite covers table changes and the version number too.
 */
#include "records/recordsschema.h"

#include "records/person.h"
#include "records/recordsdatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {

// Stops at the first statement that fails and leaves the earlier ones done.
bool run(QSqlDatabase &db, const QStringList &statements, QString *error)
{
    for (const QString &statement : statements) {
        QSqlQuery query(db);
        if (!query.exec(statement)) {
            *error = query.lastError().text();
            return false;
        }
    }
    return true;
}

// These statements have to stay as they are. A column added here would also exist when a later
// step adds it with ALTER TABLE, and SQLite refuses a duplicate column. ON DELETE CASCADE works
// only on connections where foreign keys are switched on.
const QStringList &version1()
{
    static const QStringList statements {
        QStringLiteral("CREATE TABLE persons (id INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                       "reading TEXT NOT NULL DEFAULT '', birth_date TEXT NOT NULL DEFAULT '', "
                       "contact TEXT NOT NULL DEFAULT '', made TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE readings (id INTEGER PRIMARY KEY, person_id INTEGER NOT NULL "
                       "REFERENCES persons(id) ON DELETE CASCADE, made TEXT NOT NULL, "
                       "kind TEXT NOT NULL, content TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, person_id INTEGER NOT NULL "
                       "REFERENCES persons(id) ON DELETE CASCADE, written TEXT NOT NULL, "
                       "text TEXT NOT NULL)"),
    };
    return statements;
}

// SQLite adds a NOT NULL column only with a default that is not null, hence the empty texts. The
// last_visit column may be NULL, which stands for a person without readings. The indexes come last
// because they name columns added above them.
const QStringList &version2Columns()
{
    static const QStringList statements {
        QStringLiteral("ALTER TABLE persons ADD COLUMN current_name TEXT NOT NULL DEFAULT ''"),
        QStringLiteral("ALTER TABLE persons ADD COLUMN spelling TEXT NOT NULL DEFAULT ''"),
        QStringLiteral("ALTER TABLE persons ADD COLUMN spelling_style TEXT NOT NULL DEFAULT ''"),
        QStringLiteral("ALTER TABLE persons ADD COLUMN search_text TEXT NOT NULL DEFAULT ''"),
        QStringLiteral("ALTER TABLE persons ADD COLUMN sort_key TEXT NOT NULL DEFAULT ''"),
        QStringLiteral("ALTER TABLE persons ADD COLUMN last_visit TEXT"),
        QStringLiteral("ALTER TABLE readings ADD COLUMN summary TEXT NOT NULL DEFAULT ''"),
        // The search walks one of these in the order it shows and reads the search text from the
        // index itself: a table row is read only for a person that matches.
        QStringLiteral("CREATE INDEX persons_by_sort_key ON persons(sort_key, id, search_text)"),
        QStringLiteral(
            "CREATE INDEX persons_by_last_visit ON persons(last_visit DESC, id, search_text)"),
        QStringLiteral("CREATE INDEX readings_by_person ON readings(person_id, made, id)"),
        QStringLiteral("CREATE INDEX notes_by_person ON notes(person_id, written, id)"),
    };
    return statements;
}

// Version 1 kept neither search texts nor last visits: they are worked out for every person.
bool fillVersion2Columns(QSqlDatabase &db, QString *error)
{
    QSqlQuery select(db);
    select.setForwardOnly(true);
    if (!select.exec(QStringLiteral("SELECT id, name, reading, birth_date FROM persons"))) {
        *error = select.lastError().text();
        return false;
    }
    // For a person without readings max(made) gives NULL, so last_visit stays empty. The texts in
    // made are compared character by character, which gives the latest time as long as they share
    // one format.
    QSqlQuery update(db);
    update.prepare(QStringLiteral(
        "UPDATE persons SET search_text = ?, sort_key = ?, last_visit = (SELECT max(made) FROM "
        "readings WHERE person_id = persons.id) WHERE id = ?"));
    while (select.next()) {
        // The current name, spelling and spelling style are not read, since the step has only just
        // added those columns and they are empty in each row.
        Person person;
        person.name = select.value(1).toString();
        person.reading = select.value(2).toString();
        person.birthDate = QDate::fromString(select.value(3).toString(), Qt::ISODate);
        update.addBindValue(PersonSearchText(person));
        update.addBindValue(PersonSortKey(person) + QStringLiteral(""));
        update.addBindValue(select.value(0));
        if (!update.exec()) {
            *error = update.lastError().text();
            return false;
        }
    }
    return true;
}

bool setVersion(QSqlDatabase &db, int version, QString *error)
{
    return run(db,
        { QStringLiteral("PRAGMA application_id = %1").arg(RecordsApplicationId),
            QStringLiteral("PRAGMA user_version = %1").arg(version) },
        error);
}

} // namespace

// An import looks up each person by birth date and name or reading, to skip one it holds already.
const QStringList &version3Indexes()
{
    // Both indexes begin with birth_date, so a lookup by date and name and one by date and reading
    // can each go straight to the matching rows.
    static const QStringList statements {
        QStringLiteral("CREATE INDEX persons_by_birth_and_name ON persons(birth_date, name)"),
        QStringLiteral("CREATE INDEX persons_by_birth_and_reading ON persons(birth_date, reading)"),
    };
    return statements;
}

bool CreateRecordsSchema(QSqlDatabase &db, QString *error)
{
    return run(db, version1(), error) && setVersion(db, 1, error)
        && MigrateRecordsSchema(db, 1, error);
}

// Expects the version 1 tables to exist. The steps follow one another without else: a database at
// version 1 runs both, one at version 2 only the second, and one at version 3 or later is left
// alone. A further step belongs at the end, with its own number.
bool MigrateRecordsSchema(QSqlDatabase &db, int fromVersion, QString *error)
{
    if (fromVersion < 2) {
        if (!run(db, version2Columns(), error) || !fillVersion2Columns(db, error)
            || !setVersion(db, 2, error))
            return false;
    }
    if (fromVersion < 3) {
        if (!run(db, version3Indexes(), error) || !setVersion(db, 3, error))
            return false;
    }
    return true;
}
