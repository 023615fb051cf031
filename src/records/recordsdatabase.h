#pragma once

#include "records/person.h"
#include "records/readingsnapshot.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <functional>
#include <optional>

// The name of the records database in the data folder, beside the group folders.
inline const QString RecordsFileName = QStringLiteral("velmoth.sqlite");

enum class RecordsState {
    Closed, // not opened yet, or closed
    Ready,
    Damaged, // SQLite finds the file malformed; what can be read is opened read-only
    Locked, // another program holds it locked longer than the busy timeout
    Newer, // made by a newer version of the program
    NotOurs, // not an SQLite database, or one of another program, or not a file
    CannotOpen, // missing and cannot be made, or cannot be read or written
    ForeignLog, // the write-ahead log beside the file is not this database's own
};

// Why the last change failed.
enum class RecordsFailure {
    None,
    Locked, // another program held the database longer than the busy timeout
    ReadOnly, // the database is open only for reading (damaged, or an export's read-only open)
    TooLong, // a person's text is beyond its limit (PersonNameLimit, PersonContactLimit)
    Other, // SQLite's own cause (a full disk, a file that cannot be written)
};

enum class PersonOrder { ByReading, ByLastVisit };

// What an import does with a person the records hold already: one with the same birth date (or
// without one, as the person imported) and the same name, or the same reading.
enum class DuplicateChoice { Add, Skip };

// The text search compares for a person, and the key the list sorts by when it sorts by reading.
QString PersonSearchText(const Person &person);
QString PersonSortKey(const Person &person);

// The client records: persons, the readings kept for them and their notes, in one SQLite file.
// Foreign keys are on, the journal is a write-ahead log, and every change is one transaction
// (BEGIN IMMEDIATE, so that two programs writing at once wait for each other within the busy
// timeout instead of failing). A file that cannot be opened as ours is never written to: open()
// says why in message(), naming the file, and every other call then fails at once. A failing
// change leaves everything stored before as it was, and says why in message().
//
// Before anything can write to the file or its log, open() looks at it through a read-only
// connection that checkpoints nothing: whether it is ours, whether SQLite's quick check finds it
// whole, and, when it is not, whether the write-ahead log beside it is to blame (the file alone
// is sound and ours: the log is another database's). A refused file is left byte for byte, log
// included; a damaged one stays open read-only, so that what can be read is shown and salvaged.
class RecordsDatabase {
public:
    explicit RecordsDatabase(QString path, int busyTimeoutMilliseconds = 5000);
    ~RecordsDatabase();
    RecordsDatabase(const RecordsDatabase &) = delete;
    RecordsDatabase &operator=(const RecordsDatabase &) = delete;

    // Opens the file; a missing one is made (mode 0600, its folder 0700 where it is made) with
    // the newest layout when `create`, and one of an earlier layout is migrated.
    RecordsState open(bool create = true);
    // Opens an existing file for reading only (an export, also from a folder that cannot be
    // written): nothing is written to it or its log. A file of an earlier layout is migrated
    // by a read-write open first.
    RecordsState openReadOnly();
    void close();
    RecordsState state() const { return m_state; }
    bool isReady() const { return m_state == RecordsState::Ready; }
    // Whether persons can be read: a ready database, or a damaged one opened read-only.
    bool isReadable() const
    {
        return isReady() || (m_state == RecordsState::Damaged && m_readOnly);
    }
    bool isWritable() const { return isReady() && !m_readOnly; }
    // The cause of the last failure as SQLite or the system gave it (English), or empty when
    // the state says it all; for the batch tool's messages.
    const QString &cause() const { return m_cause; }
    RecordsFailure failure() const { return m_failure; }
    const QString &path() const { return m_path; }
    // Why the last call failed, naming the file; empty after a call that succeeded.
    const QString &message() const { return m_message; }

    std::optional<qint64> addPerson(const Person &person);
    bool updatePerson(const Person &person);
    // Deletes the person with their readings and notes. The caller asks the user first.
    bool deletePerson(qint64 id);
    std::optional<Person> person(qint64 id);
    // Persons whose name, current name, reading (hiragana and katakana alike), spelling or birth
    // date holds `text`; all persons for an empty text. At most `limit`.
    QList<Person> search(const QString &text, PersonOrder order, int limit);
    // Persons whose birth name or current name is exactly `name` (blanks aside).
    QList<Person> findByName(const QString &name);
    qint64 personCount();

    // Adds a reading and makes its date the person's last visit.
    std::optional<qint64> addReading(const StoredReading &reading);
    QList<StoredReading> readings(qint64 personId); // oldest first
    std::optional<StoredReading> reading(qint64 id);

    std::optional<qint64> addNote(const Note &note);
    bool updateNote(const Note &note);
    QList<Note> notes(qint64 personId); // oldest first

    // Adds many persons in one transaction: all of them or none.
    bool addPersons(const QList<Person> &persons);
    // Adds the persons that `next` gives, one at a time until it gives none, in one transaction:
    // all of them or none, and memory stays the same however many there are (an import of a
    // whole file). Nothing is added when `keep`, asked before the commit, says no: false then
    // with an empty message().
    using PersonSource = std::function<std::optional<Person>()>;
    bool addPersons(const PersonSource &next, const std::function<bool()> &keep);
    // The same, skipping when so chosen each person the records hold already (also one added
    // before from the same source); *skipped counts them. Each is looked up by an index, one
    // at a time, so that memory stays the same here too.
    bool addPersons(const PersonSource &next, const std::function<bool()> &keep,
        DuplicateChoice onDuplicate, qint64 *skipped);
    // How many persons of a source the records hold already, adding none; nothing when the
    // records cannot be read.
    std::optional<qint64> countDuplicates(const PersonSource &next);

    // Writes a consistent copy of the open database to `file` (mode 0600), replacing it, with
    // SQLite's own copy (VACUUM INTO) while others may be writing.
    bool backupTo(const QString &file);
    // Replaces every record by those of a backup (a records file of this or an earlier version)
    // in one transaction, after keeping the records it replaces as a backup of its own beside the
    // database; *keptCopy names that file.
    bool restoreFrom(const QString &file, QString *keptCopy = nullptr);

    // The connection, for exports that read everything.
    QSqlDatabase connection() const;

private:
    RecordsState fail(RecordsState state, const QString &cause);
    RecordsState checkFile(bool create);
    RecordsState openConnection(QString *cause);
    // Opens the connection read-only with the URI parameters and looks at the file (ours, its
    // version, SQLite's quick check); *readable tells whether its persons can still be read.
    RecordsState look(
        const char *uriParameters, bool quickCheck, QString *cause, int *version, bool *readable);
    // look() through the log, then, when the file looks bad through it, without it.
    RecordsState lookWithLog(QString *cause, int *version, bool *readable);
    // Looks at the file before a connection is kept: Ready to go on (*version set, -1 when it
    // could not be looked at), or the state the open ends in (damaged and read-only, refused).
    RecordsState lookFirst(int *version);
    RecordsState openDamaged(const QString &cause);
    bool failChange(const QString &cause);
    bool failChange(const QSqlError &error);
    bool failTooLong(const Person &person);
    bool begin();
    bool commit();
    void rollback();
    void bindPerson(QSqlQuery &query, const Person &person);
    bool addPersons(const PersonSource &next, const std::function<bool()> &keep, QList<qint64> *ids,
        DuplicateChoice onDuplicate = DuplicateChoice::Add, qint64 *skipped = nullptr);

    QString m_path;
    QString m_connectionName;
    int m_busyTimeout;
    RecordsState m_state = RecordsState::Closed;
    bool m_readOnly = false;
    QString m_message;
    QString m_cause;
    RecordsFailure m_failure = RecordsFailure::None;
};

// The message for a file that could not be opened, naming it and saying what to do.
QString RecordsStateMessage(RecordsState state, const QString &path, const QString &cause);
