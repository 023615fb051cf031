/*
 * Copies what can still be read of a damaged records database into a new one in the same folder.
 * SalvageRecords opens the new database first, then the damaged one read-only, and runs copyTable
 * for persons, readings and notes inside one transaction. Persons must come first, because the
 * other two tables refer to them. Counts and the failure text gather in one RecordsSalvage; the
 * counts are raised before COMMIT, so they hold only when failure is empty.
 */
#include "records/recordssalvage.h"

#include "records/recordsdatabase.h"
#include "records/recordsschema.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <limits>

namespace {

// A read that returns fewer rows than this without an error has reached the end of the table.
constexpr int RowsAtOnce = 500;

QString newFileBeside(const QString &damagedPath)
{
    const QDir folder = QFileInfo(damagedPath).absoluteDir();
    const QString stem = QStringLiteral("velmoth-salvaged-%1")
                             .arg(QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"));
    QString path = folder.filePath(stem + QStringLiteral(".sqlite"));
    // QFileInfo::exists is false for a link whose target is missing, so links are checked
    // separately. Within the same second the second file gets "-2" before ".sqlite", the third
    // "-3".
    for (int k = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++k)
        path = folder.filePath(QStringLiteral("%1-%2.sqlite").arg(stem).arg(k));
    return path;
}

// Reads one table of the damaged database in id order and inserts what it reads; counts the
// rows inserted into *copied.
void copyTable(const RecordsTable &table, QSqlDatabase &from, QSqlDatabase &to,
    RecordsSalvage *salvage, qint64 *copied)
{
    // Two commas mean three columns, so the list must be plain names. The id has to be the first
    // of them, since the loop takes column 0 as the place to read on from.
    const int columnCount = QString::fromLatin1(table.columns).count(u',') + 1;
    QSqlQuery insert(to);
    insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(QLatin1String(table.name), QLatin1String(table.columns),
                           QStringList(columnCount, QStringLiteral("?")).join(u',')));
    QSqlQuery read(from);
    read.setForwardOnly(true);
    read.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE id >= ? ORDER BY id LIMIT %3")
                     .arg(QLatin1String(table.columns), QLatin1String(table.name))
                     .arg(RowsAtOnce));
    // Starts at the lowest 64-bit value because SQLite ids can be negative.
    qint64 fromId = std::numeric_limits<qint64>::min();
    qint64 step = 1;
    bool damagedBefore = false;
    for (;;) {
        read.addBindValue(fromId);
        int rows = 0;
        qint64 last = fromId;
        const bool ran = read.exec();
        while (ran && read.next()) {
            ++rows;
            last = read.value(0).toLongLong();
            for (int column = 0; column < columnCount; ++column)
                insert.addBindValue(read.value(column));
            // A refused row is counted and the copy goes on: a constraint failure undoes only its
            // own statement and leaves the transaction open.
            if (insert.exec())
                ++*copied;
            else
                ++salvage->orphans;
        }
        // next() returns false at the end of the rows and on a read error alike, so lastError has
        // to tell them apart.
        const bool failed = !ran || read.lastError().isValid();
        read.finish();
        if (!failed) {
            damagedBefore = false;
            step = 1;
            if (rows < RowsAtOnce || last == std::numeric_limits<qint64>::max())
                return;
            fromId = last + 1;
            continue;
        }
        if (!damagedBefore)
            ++salvage->unreadableStretches;
        damagedBefore = rows == 0;
        // Seek on beyond the damage, further each time it is met again.
        const qint64 base = rows > 0 ? last + 1 : fromId;
        if (base > std::numeric_limits<qint64>::max() - step)
            return;
        // After a partial read the next one starts right behind the last good row; only a read
        // without rows jumps. If rows up to 40 were read and 41 fails, the starts are 41, 42, 44,
        // 48, 56. Doubling keeps the tries few: about 20 cross a million ids.
        fromId = base + (rows > 0 ? 0 : step);
        if (rows == 0) {
            if (step > std::numeric_limits<qint64>::max() / 2)
                return;
            step *= 2;
        }
    }
}

} // namespace

RecordsSalvage SalvageRecords(const QString &damagedPath)
{
    RecordsSalvage salvage;
    if (!QFileInfo(damagedPath).isFile()) {
        salvage.failure = QStringLiteral("%1 is not a file").arg(damagedPath);
        return salvage;
    }
    salvage.file = newFileBeside(damagedPath);
    RecordsDatabase fresh(salvage.file);
    if (fresh.open() != RecordsState::Ready) {
        salvage.failure = fresh.cause().isEmpty() ? fresh.message() : fresh.cause();
        return salvage;
    }
    const QString connectionName
        = QStringLiteral("velmoth-salvage-%1").arg(fresh.connection().connectionName());
    {
        QSqlDatabase damaged = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        QUrl uri = QUrl::fromLocalFile(QFileInfo(damagedPath).absoluteFilePath());
        uri.setQuery(QStringLiteral("mode=ro"));
        // Full encoding keeps a "?" or "#" in the path from being taken for the start of the URI's
        // query or fragment.
        damaged.setDatabaseName(uri.toString(QUrl::FullyEncoded));
        damaged.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        if (!damaged.open()) {
            // With immutable=1 SQLite takes no locks and does not watch for changes, so this is
            // tried only when the plain read-only open has failed.
            uri.setQuery(QStringLiteral("immutable=1"));
            damaged.setDatabaseName(uri.toString(QUrl::FullyEncoded));
        }
        if (!damaged.isOpen() && !damaged.open()) {
            salvage.failure = damaged.lastError().text();
        } else {
            QSqlQuery(damaged).exec(QStringLiteral("PRAGMA query_only = ON"));
            QSqlDatabase to = fresh.connection();
            QSqlQuery(to).exec(QStringLiteral("BEGIN IMMEDIATE"));
            copyTable(RecordsTables[0], damaged, to, &salvage, &salvage.persons);
            copyTable(RecordsTables[1], damaged, to, &salvage, &salvage.readings);
            copyTable(RecordsTables[2], damaged, to, &salvage, &salvage.notes);
            QSqlQuery commit(to);
            if (!commit.exec(QStringLiteral("COMMIT")))
                salvage.failure = commit.lastError().text();
        }
        damaged.close();
    }
    // Qt wants no QSqlDatabase or query left on a connection that is removed; the block above ends
    // their lives first.
    QSqlDatabase::removeDatabase(connectionName);
    return salvage;
}
