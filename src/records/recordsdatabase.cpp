#include "records/recordsdatabase.h"

#include "records/recordsfiles.h"
#include "records/recordsschema.h"
#include "records/searchtext.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr QChar FieldSeparator(0x1f);

// Qt binds a null text as SQL NULL; the columns hold empty texts instead.
QString stored(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

QString storedTime(const QDateTime &time)
{
    return time.isValid() ? time.toString(Qt::ISODate) : QString();
}

QDateTime timeFrom(const QVariant &value)
{
    return QDateTime::fromString(value.toString(), Qt::ISODate);
}

// SQLite's primary result code of a failed query (Qt gives the extended one as text).
int primaryCode(const QSqlError &error)
{
    return error.nativeErrorCode().toInt() & 0xff;
}

RecordsState stateOf(const QSqlError &error)
{
    switch (primaryCode(error)) {
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return RecordsState::Locked;
    case 11: // SQLITE_CORRUPT
        return RecordsState::Damaged;
    case 26: // SQLITE_NOTADB
        return RecordsState::NotOurs;
    default:
        return RecordsState::CannotOpen;
    }
}

QString errorText(const QSqlError &error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

// The file as an SQLite URI with the given query ("mode=ro"), so that the path may hold any
// character.
QString sqliteUri(const QString &path, const char *parameters)
{
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    url.setQuery(QString::fromLatin1(parameters));
    return url.toString(QUrl::FullyEncoded);
}

bool hasLog(const QString &path)
{
    return QFileInfo(path + QStringLiteral("-wal")).size() > 0;
}

const QString LockedText
    = QStringLiteral("カルテのデータベースを別のプログラムが使用中です。"
                     "そのプログラムを閉じるか、しばらくしてからもう一度お試しください。");

// Makes the folder a new database goes into, 0700 for each folder made here.
bool makeFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return true;
    const QString parent = QFileInfo(folder).absolutePath();
    if (parent != folder && !makeFolder(parent))
        return false;
    return ::mkdir(QFile::encodeName(folder).constData(), 0700) == 0 || errno == EEXIST;
}

// Makes an empty file for the user alone; SQLite gives its journal files the same mode.
bool makePrivateFile(const QString &path, int *error)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
        O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        *error = errno;
        return false;
    }
    ::close(fd);
    return true;
}

Person personFrom(const QSqlQuery &query)
{
    Person person;
    person.id = query.value(0).toLongLong();
    person.name = query.value(1).toString();
    person.reading = query.value(2).toString();
    person.currentName = query.value(3).toString();
    person.spelling = query.value(4).toString();
    person.spellingStyle = query.value(5).toString();
    person.birthDate = QDate::fromString(query.value(6).toString(), Qt::ISODate);
    person.contact = query.value(7).toString();
    person.made = timeFrom(query.value(8));
    person.lastVisit = timeFrom(query.value(9));
    return person;
}

const QString PersonColumns
    = QStringLiteral("id, name, reading, current_name, spelling, "
                     "spelling_style, birth_date, contact, made, last_visit");

StoredReading readingFrom(const QSqlQuery &query)
{
    StoredReading reading;
    reading.id = query.value(0).toLongLong();
    reading.personId = query.value(1).toLongLong();
    reading.made = timeFrom(query.value(2));
    reading.kind = query.value(3).toString();
    reading.summary = query.value(4).toString();
    reading.content = query.value(5).toString().toUtf8();
    return reading;
}

Note noteFrom(const QSqlQuery &query)
{
    return Note { query.value(0).toLongLong(), query.value(1).toLongLong(),
        timeFrom(query.value(2)), query.value(3).toString() };
}

// The persons of a list, one at a time.
RecordsDatabase::PersonSource listed(const QList<Person> &persons)
{
    return [&persons, k = qsizetype(0)]() mutable {
        return k < persons.size() ? std::optional<Person>(persons.at(k++)) : std::nullopt;
    };
}

// Looks up persons like a given one (see DuplicateChoice) through the birth date indexes, so
// that each look-up reads only the persons of that birth date and name or reading.
class DuplicateFinder {
public:
    explicit DuplicateFinder(const QSqlDatabase &db)
        : m_byName(db)
        , m_byReading(db)
    {
        m_byName.prepare(
            QStringLiteral("SELECT 1 FROM persons WHERE birth_date = ? AND name = ? LIMIT 1"));
        m_byReading.prepare(
            QStringLiteral("SELECT 1 FROM persons WHERE birth_date = ? AND reading = ? LIMIT 1"));
    }

    // Whether the records hold one; nothing when the query fails (see error()).
    std::optional<bool> holds(const Person &person)
    {
        const QString birth = person.birthDate.isValid() ? person.birthDate.toString(Qt::ISODate)
                                                         : QStringLiteral("");
        const std::optional<bool> byName = found(m_byName, birth, person.name);
        if (!byName || *byName || person.reading.isEmpty())
            return byName;
        return found(m_byReading, birth, person.reading);
    }

    QSqlError error() const { return m_error; }

private:
    std::optional<bool> found(QSqlQuery &query, const QString &birth, const QString &text)
    {
        query.addBindValue(birth);
        query.addBindValue(text.isNull() ? QStringLiteral("") : text);
        if (!query.exec()) {
            m_error = query.lastError();
            return std::nullopt;
        }
        const bool any = query.next();
        query.finish();
        return any;
    }

    QSqlQuery m_byName;
    QSqlQuery m_byReading;
    QSqlError m_error;
};

} // namespace

QString PersonSearchText(const Person &person)
{
    return QStringList { SearchForm(person.name), SearchForm(person.currentName),
        SearchForm(person.reading), SearchForm(person.spelling), DateSearchForm(person.birthDate) }
        .join(FieldSeparator);
}

QString PersonSortKey(const Person &person)
{
    return SearchForm(person.reading.isEmpty() ? person.name : person.reading);
}

QString RecordsStateMessage(RecordsState state, const QString &path, const QString &cause)
{
    QString text;
    switch (state) {
    case RecordsState::Damaged:
        text = QStringLiteral(
            "カルテのデータベースが壊れています。バックアップから復元してください。");
        break;
    case RecordsState::Locked:
        text = LockedText;
        break;
    case RecordsState::ForeignLog:
        return QStringLiteral("カルテのデータベースの横にある次のログ（-wal）は、このデータベースの"
                              "ものではありません（別のデータベースから残ったものです）。\n%1\n"
                              "このログを別のフォルダーへ移してから開き直してください。"
                              "データベースとログには手を加えていません。")
            .arg(QDir::toNativeSeparators(path + QStringLiteral("-wal")));
    case RecordsState::Newer:
        text = QStringLiteral("カルテのデータベースは新しい版のヴェルモスで作られています。");
        break;
    case RecordsState::NotOurs:
        text = QStringLiteral("このファイルはヴェルモスのカルテのデータベースではありません。");
        break;
    case RecordsState::CannotOpen:
    case RecordsState::Closed:
    case RecordsState::Ready:
        text = QStringLiteral("カルテのデータベースを開けません。");
        break;
    }
    text += u'\n' + QDir::toNativeSeparators(path);
    if (!cause.isEmpty())
        text += u'\n' + cause;
    return text
        + QStringLiteral("\nファイルには手を加えていません。カルテなしで計算を続けられます。");
}

RecordsDatabase::RecordsDatabase(QString path, int busyTimeoutMilliseconds)
    : m_path(std::move(path))
    , m_busyTimeout(busyTimeoutMilliseconds)
{
    static QAtomicInteger<quint64> counter;
    m_connectionName = QStringLiteral("velmoth-records-%1").arg(counter.fetchAndAddRelaxed(1));
}

RecordsDatabase::~RecordsDatabase()
{
    close();
}

QSqlDatabase RecordsDatabase::connection() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

void RecordsDatabase::close()
{
    if (QSqlDatabase::contains(m_connectionName)) {
        {
            QSqlDatabase db = connection();
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    if (m_state == RecordsState::Ready || m_readOnly)
        m_state = RecordsState::Closed;
    m_readOnly = false;
}

RecordsState RecordsDatabase::fail(RecordsState state, const QString &cause)
{
    close();
    m_state = state;
    m_message = RecordsStateMessage(state, m_path, cause);
    // SQLite's and the system's words, for the batch tool; not the window's Japanese.
    const bool english
        = std::all_of(cause.cbegin(), cause.cend(), [](QChar c) { return c.unicode() < 0x80; });
    m_cause = english ? cause : QString();
    return state;
}

// Closes, then checks the file before any connection: a missing one is made when `create`.
// Closed when it may be opened, else the state it failed with.
RecordsState RecordsDatabase::checkFile(bool create)
{
    close();
    m_message.clear();
    m_cause.clear();
    m_failure = RecordsFailure::None;
    const QFileInfo info(m_path);
    if (!info.exists() && !info.isSymLink()) {
        if (!create)
            return fail(RecordsState::CannotOpen, QStringLiteral("ファイルがありません。"));
        int error = 0;
        if (!makeFolder(info.absolutePath()))
            error = errno;
        if (error != 0 || !makePrivateFile(m_path, &error))
            return fail(RecordsState::CannotOpen, QString::fromLocal8Bit(::strerror(error)));
    } else if (!info.isFile()) {
        return fail(RecordsState::NotOurs, QStringLiteral("ファイルではありません。"));
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return fail(RecordsState::CannotOpen,
            QStringLiteral("Qt の SQLite ドライバー (libqt6sql6-sqlite) がありません。"));
    return RecordsState::Closed;
}

RecordsState RecordsDatabase::open(bool create)
{
    const RecordsState refused = checkFile(create);
    if (refused != RecordsState::Closed)
        return refused;
    RemoveBackupLeftovers(m_path, true);
    if (QFileInfo(m_path).size() > 0) {
        int version = 0;
        const RecordsState seen = lookFirst(&version);
        if (seen != RecordsState::Ready)
            return seen;
        close();
    }
    QString cause;
    const RecordsState state = openConnection(&cause);
    if (state != RecordsState::Ready)
        return fail(state, cause);
    MakeDatabasePrivate(m_path);
    m_state = RecordsState::Ready;
    m_message.clear();
    return m_state;
}

RecordsState RecordsDatabase::openReadOnly()
{
    const RecordsState refused = checkFile(false);
    if (refused != RecordsState::Closed)
        return refused;
    int version = 0;
    const RecordsState seen = lookFirst(&version);
    if (seen != RecordsState::Ready)
        return seen;
    if (version < RecordsSchemaVersion) {
        close();
        return open(false); // an earlier layout is migrated first
    }
    m_state = RecordsState::Ready;
    m_readOnly = true;
    return m_state;
}

RecordsState RecordsDatabase::lookFirst(int *version)
{
    QString cause;
    bool readable = false;
    const RecordsState seen = lookWithLog(&cause, version, &readable);
    if (seen == RecordsState::Damaged && readable)
        return openDamaged(cause);
    if (seen != RecordsState::Ready)
        return fail(seen, cause);
    return seen;
}

RecordsState RecordsDatabase::openDamaged(const QString &cause)
{
    m_state = RecordsState::Damaged;
    m_readOnly = true;
    m_cause = cause;
    m_message = QStringLiteral("カルテのデータベースが壊れています。\n%1\n%2\n"
                               "読める記録だけを表示します。変更と保存はできません。"
                               "「ファイル」メニューの「読める記録を新しいデータベースへ写す」で、"
                               "読める記録を横の新しいファイルへ写せます（壊れたファイルには"
                               "手を加えません）。そのあとプログラムを閉じ、壊れたファイルを"
                               "別のフォルダーへ移してから開き直し、写したファイルかバックアップを"
                               "「バックアップから復元」で読み込んでください。")
                    .arg(QDir::toNativeSeparators(m_path), cause);
    return m_state;
}

RecordsState RecordsDatabase::lookWithLog(QString *cause, int *version, bool *readable)
{
    const QString sharedMemory = m_path + QStringLiteral("-shm");
    const bool sharedMemoryThere = QFileInfo::exists(sharedMemory);
    RecordsState seen = look("mode=ro", true, cause, version, readable);
    if (seen == RecordsState::CannotOpen && !hasLog(m_path)) {
        // A read-only folder without the log's shared memory: the file cannot change under us.
        close();
        seen = look("immutable=1", true, cause, version, readable);
    }
    if (seen == RecordsState::CannotOpen
        && QFileInfo(m_path + QStringLiteral("-journal")).size() > 0) {
        // A rollback journal that a crash left (a file of an earlier layout, before the
        // write-ahead log): only a read-write open rolls it back, and SQLite checks that it
        // belongs to the file. Nothing was looked at: *version -1.
        close();
        *version = -1;
        *readable = false;
        cause->clear();
        return RecordsState::Ready;
    }
    if (seen != RecordsState::Ready && seen != RecordsState::Locked && hasLog(m_path)) {
        // Is the log to blame? The file alone, the log left out.
        close();
        QString aloneCause;
        int aloneVersion = 0;
        bool aloneReadable = false;
        if (look("immutable=1", true, &aloneCause, &aloneVersion, &aloneReadable)
            == RecordsState::Ready) {
            seen = RecordsState::ForeignLog;
            *readable = false;
            cause->clear();
        } else {
            close();
            seen = look("mode=ro", true, cause, version, readable);
        }
    }
    if (seen != RecordsState::Ready && !(seen == RecordsState::Damaged && *readable)) {
        close();
        // The shared memory that the look made, when no one had the file open before.
        if (!sharedMemoryThere)
            QFile::remove(sharedMemory);
    }
    return seen;
}

RecordsState RecordsDatabase::look(
    const char *uriParameters, bool quickCheck, QString *cause, int *version, bool *readable)
{
    *readable = false;
    *version = 0;
    cause->clear();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(sqliteUri(m_path, uriParameters));
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1;QSQLITE_OPEN_READONLY;"
                                        "QSQLITE_OPEN_URI")
                             .arg(m_busyTimeout));
    if (!db.open()) {
        *cause = errorText(db.lastError());
        return stateOf(db.lastError());
    }
    QSqlQuery query(db);
    const auto failed = [&query, cause] {
        *cause = errorText(query.lastError());
        return stateOf(query.lastError());
    };
    if (!query.exec(QStringLiteral("PRAGMA query_only = ON")))
        return failed();
    if (!query.exec(QStringLiteral("SELECT (SELECT count(*) FROM sqlite_master), "
                                   "(SELECT application_id FROM pragma_application_id), "
                                   "(SELECT user_version FROM pragma_user_version)"))
        || !query.next())
        return failed();
    const bool empty
        = query.value(0).toInt() == 0 && query.value(1).toInt() == 0 && query.value(2).toInt() == 0;
    if (!empty && query.value(1).toInt() != RecordsApplicationId)
        return RecordsState::NotOurs;
    *version = query.value(2).toInt();
    query.finish();
    if (*version > RecordsSchemaVersion) {
        *cause = QStringLiteral("版 %1（この版で読めるのは %2 まで）")
                     .arg(*version)
                     .arg(RecordsSchemaVersion);
        return RecordsState::Newer;
    }
    *readable = true;
    if (!quickCheck)
        return RecordsState::Ready;
    if (!query.exec(QStringLiteral("PRAGMA quick_check")))
        return failed();
    QStringList problems;
    while (query.next()) {
        const QString line = query.value(0).toString();
        if (line != QStringLiteral("ok") && problems.size() < 3)
            problems.append(line);
    }
    query.finish();
    if (problems.isEmpty())
        return RecordsState::Ready;
    *cause = problems.join(u'\n');
    return RecordsState::Damaged;
}

// Opens the connection and makes or migrates the layout; the state it comes to, with the cause
// of a failure in *cause.
RecordsState RecordsDatabase::openConnection(QString *cause)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(m_path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_busyTimeout));
    if (!db.open()) {
        *cause = errorText(db.lastError());
        return stateOf(db.lastError());
    }
    QSqlQuery query(db);
    const auto failed = [&query, cause] {
        *cause = errorText(query.lastError());
        return stateOf(query.lastError());
    };
    if (!query.exec(QStringLiteral("SELECT (SELECT count(*) FROM sqlite_master), "
                                   "(SELECT application_id FROM pragma_application_id), "
                                   "(SELECT user_version FROM pragma_user_version)"))
        || !query.next())
        return failed();
    const int objects = query.value(0).toInt();
    const int applicationId = query.value(1).toInt();
    const int version = query.value(2).toInt();
    query.finish();
    const bool empty = objects == 0 && applicationId == 0 && version == 0;
    if (!empty && applicationId != RecordsApplicationId)
        return RecordsState::NotOurs;
    if (version > RecordsSchemaVersion) {
        *cause = QStringLiteral("版 %1（この版で読めるのは %2 まで）")
                     .arg(version)
                     .arg(RecordsSchemaVersion);
        return RecordsState::Newer;
    }
    // A larger page cache and memory-mapped reads keep a search as one types within a keystroke.
    for (const char *pragma : { "PRAGMA foreign_keys = ON", "PRAGMA synchronous = FULL",
             "PRAGMA cache_size = -32768", "PRAGMA mmap_size = 268435456" }) {
        if (!query.exec(QString::fromLatin1(pragma)))
            return failed();
    }
    if (!query.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !query.next())
        return failed();
    query.finish();
    if (!empty && version == RecordsSchemaVersion)
        return RecordsState::Ready;
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return failed();
    const bool made
        = empty ? CreateRecordsSchema(db, cause) : MigrateRecordsSchema(db, version, cause);
    if (!made) {
        query.exec(QStringLiteral("ROLLBACK"));
        return RecordsState::CannotOpen;
    }
    if (!query.exec(QStringLiteral("COMMIT"))) {
        const RecordsState state = failed();
        query.exec(QStringLiteral("ROLLBACK"));
        return state;
    }
    return RecordsState::Ready;
}

bool RecordsDatabase::failChange(const QSqlError &error)
{
    if (stateOf(error) == RecordsState::Locked) {
        failChange(LockedText);
        m_failure = RecordsFailure::Locked;
        m_cause.clear();
        return false;
    }
    return failChange(errorText(error));
}

bool RecordsDatabase::failTooLong(const Person &person)
{
    const std::optional<PersonField> field = OverlongPersonField(person);
    // In the order of PersonField, as the records window labels them.
    static const char16_t *const fieldNames[]
        = { u"名前", u"よみ", u"現在の名前", u"ローマ字", u"連絡先" };
    const QString what = QString::fromUtf16(fieldNames[int(field.value_or(PersonField::Name))]);
    const qsizetype limit = field == PersonField::Contact ? PersonContactLimit : PersonNameLimit;
    failChange(QStringLiteral("%1が長すぎます（%2 文字まで）。").arg(what).arg(limit));
    m_failure = RecordsFailure::TooLong;
    m_cause = QStringLiteral("%1 characters at most").arg(limit);
    return false;
}

bool RecordsDatabase::failChange(const QString &cause)
{
    m_failure = RecordsFailure::Other;
    m_cause = cause;
    m_message
        = QStringLiteral("カルテに保存できませんでした。\n%1\n%2\n保存済みの記録はそのままです。")
              .arg(QDir::toNativeSeparators(m_path), cause);
    return false;
}

bool RecordsDatabase::begin()
{
    m_message.clear();
    m_cause.clear();
    m_failure = RecordsFailure::None;
    if (isReadable() && m_readOnly) {
        failChange(m_state == RecordsState::Damaged
                ? QStringLiteral("データベースが壊れているため、読むことだけができます。")
                : QStringLiteral("データベースを読むためだけに開いています。"));
        m_failure = RecordsFailure::ReadOnly;
        m_cause.clear();
        return false;
    }
    if (!isReady()) {
        failChange(RecordsStateMessage(m_state, m_path, QString()));
        m_cause.clear();
        return false;
    }
    QSqlQuery query(connection());
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return failChange(query.lastError());
    return true;
}

bool RecordsDatabase::commit()
{
    QSqlQuery query(connection());
    if (!query.exec(QStringLiteral("COMMIT"))) {
        const QSqlError error = query.lastError();
        rollback();
        return failChange(error);
    }
    return true;
}

void RecordsDatabase::rollback()
{
    QSqlQuery query(connection());
    query.exec(QStringLiteral("ROLLBACK"));
}

void RecordsDatabase::bindPerson(QSqlQuery &query, const Person &person)
{
    query.bindValue(QStringLiteral(":name"), stored(person.name));
    query.bindValue(QStringLiteral(":reading"), stored(person.reading));
    query.bindValue(QStringLiteral(":current"), stored(person.currentName));
    query.bindValue(QStringLiteral(":spelling"), stored(person.spelling));
    query.bindValue(QStringLiteral(":style"), stored(person.spellingStyle));
    query.bindValue(QStringLiteral(":birth"),
        person.birthDate.isValid() ? person.birthDate.toString(Qt::ISODate) : QStringLiteral(""));
    query.bindValue(QStringLiteral(":contact"), stored(person.contact));
    query.bindValue(QStringLiteral(":search"), stored(PersonSearchText(person)));
    query.bindValue(QStringLiteral(":sort"), stored(PersonSortKey(person)));
}

std::optional<qint64> RecordsDatabase::addPerson(const Person &person)
{
    QList<qint64> ids;
    if (!addPersons(listed({ person }), {}, &ids))
        return std::nullopt;
    return ids.front();
}

bool RecordsDatabase::addPersons(const QList<Person> &persons)
{
    return addPersons(listed(persons), {});
}

bool RecordsDatabase::addPersons(const PersonSource &next, const std::function<bool()> &keep)
{
    return addPersons(next, keep, nullptr);
}

bool RecordsDatabase::addPersons(const PersonSource &next, const std::function<bool()> &keep,
    DuplicateChoice onDuplicate, qint64 *skipped)
{
    return addPersons(next, keep, nullptr, onDuplicate, skipped);
}

std::optional<qint64> RecordsDatabase::countDuplicates(const PersonSource &next)
{
    if (!isReadable())
        return std::nullopt;
    DuplicateFinder finder(connection());
    qint64 count = 0;
    while (const std::optional<Person> person = next()) {
        const std::optional<bool> held = finder.holds(*person);
        if (!held)
            return std::nullopt;
        count += *held ? 1 : 0;
    }
    return count;
}

bool RecordsDatabase::addPersons(const PersonSource &next, const std::function<bool()> &keep,
    QList<qint64> *ids, DuplicateChoice onDuplicate, qint64 *skipped)
{
    if (skipped)
        *skipped = 0;
    if (!begin())
        return false;
    std::optional<DuplicateFinder> finder;
    if (onDuplicate == DuplicateChoice::Skip)
        finder.emplace(connection());
    QSqlQuery query(connection());
    query.prepare(QStringLiteral(
        "INSERT INTO persons (name, reading, current_name, spelling, spelling_style, birth_date, "
        "contact, made, search_text, sort_key) VALUES (:name, :reading, :current, :spelling, "
        ":style, :birth, :contact, :made, :search, :sort)"));
    const QString now = storedTime(QDateTime::currentDateTime());
    while (const std::optional<Person> person = next()) {
        if (OverlongPersonField(*person)) {
            rollback();
            return failTooLong(*person);
        }
        if (finder) {
            const std::optional<bool> held = finder->holds(*person);
            if (!held) {
                const QSqlError error = finder->error();
                rollback();
                return failChange(error);
            }
            if (*held) {
                if (skipped)
                    ++*skipped;
                continue;
            }
        }
        bindPerson(query, *person);
        query.bindValue(
            QStringLiteral(":made"), person->made.isValid() ? storedTime(person->made) : now);
        if (!query.exec()) {
            const QSqlError error = query.lastError();
            rollback();
            return failChange(error);
        }
        if (ids)
            ids->append(query.lastInsertId().toLongLong());
    }
    if (keep && !keep()) {
        rollback();
        return false;
    }
    return commit();
}

bool RecordsDatabase::updatePerson(const Person &person)
{
    if (OverlongPersonField(person))
        return failTooLong(person);
    if (!begin())
        return false;
    QSqlQuery query(connection());
    query.prepare(QStringLiteral(
        "UPDATE persons SET name = :name, reading = :reading, current_name = :current, "
        "spelling = :spelling, spelling_style = :style, birth_date = :birth, contact = :contact, "
        "search_text = :search, sort_key = :sort WHERE id = :id"));
    bindPerson(query, person);
    query.bindValue(QStringLiteral(":id"), person.id);
    if (!query.exec()) {
        const QSqlError error = query.lastError();
        rollback();
        return failChange(error);
    }
    return commit();
}

bool RecordsDatabase::deletePerson(qint64 id)
{
    if (!begin())
        return false;
    QSqlQuery query(connection());
    query.prepare(QStringLiteral("DELETE FROM persons WHERE id = ?"));
    query.addBindValue(id);
    if (!query.exec()) {
        const QSqlError error = query.lastError();
        rollback();
        return failChange(error);
    }
    return commit();
}

std::optional<Person> RecordsDatabase::person(qint64 id)
{
    if (!isReadable())
        return std::nullopt;
    QSqlQuery query(connection());
    query.prepare(QStringLiteral("SELECT %1 FROM persons WHERE id = ?").arg(PersonColumns));
    query.addBindValue(id);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return personFrom(query);
}

QList<Person> RecordsDatabase::search(const QString &text, PersonOrder order, int limit)
{
    QList<Person> found;
    if (!isReadable())
        return found;
    const QDate date = ParseBirthDate(text);
    const QString key = date.isValid() ? date.toString(u"yyyyMMdd") : SearchForm(text);
    const QString orderBy = order == PersonOrder::ByReading
        ? QStringLiteral("sort_key, id")
        : QStringLiteral("last_visit DESC, id"); // no visit (NULL) last
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("SELECT %1 FROM persons %2 ORDER BY %3 LIMIT ?")
            .arg(PersonColumns,
                key.isEmpty() ? QString() : QStringLiteral("WHERE instr(search_text, ?) > 0"),
                orderBy));
    if (!key.isEmpty())
        query.addBindValue(key);
    query.addBindValue(limit);
    if (!query.exec())
        return found;
    while (query.next())
        found.append(personFrom(query));
    return found;
}

QList<Person> RecordsDatabase::findByName(const QString &name)
{
    QList<Person> found;
    const QString key = SearchForm(name);
    if (key.isEmpty())
        return found;
    for (const Person &person : search(name, PersonOrder::ByReading, 1000)) {
        if (SearchForm(person.name) == key || SearchForm(person.currentName) == key)
            found.append(person);
    }
    return found;
}

qint64 RecordsDatabase::personCount()
{
    QSqlQuery query(connection());
    if (!isReadable() || !query.exec(QStringLiteral("SELECT count(*) FROM persons"))
        || !query.next())
        return 0;
    return query.value(0).toLongLong();
}

std::optional<qint64> RecordsDatabase::addReading(const StoredReading &reading)
{
    if (!begin())
        return std::nullopt;
    const QString made
        = storedTime(reading.made.isValid() ? reading.made : QDateTime::currentDateTime());
    QSqlQuery insert(connection());
    insert.prepare(QStringLiteral("INSERT INTO readings (person_id, made, kind, summary, content) "
                                  "VALUES (?, ?, ?, ?, ?)"));
    insert.addBindValue(reading.personId);
    insert.addBindValue(made);
    insert.addBindValue(stored(reading.kind));
    insert.addBindValue(stored(reading.summary));
    insert.addBindValue(stored(QString::fromUtf8(reading.content)));
    QSqlQuery visit(connection());
    visit.prepare(QStringLiteral("UPDATE persons SET last_visit = max(coalesce(last_visit, ''), ?) "
                                 "WHERE id = ?"));
    visit.addBindValue(made);
    visit.addBindValue(reading.personId);
    if (!insert.exec() || !visit.exec()) {
        const QSqlError error
            = insert.lastError().isValid() ? insert.lastError() : visit.lastError();
        rollback();
        failChange(error);
        return std::nullopt;
    }
    const qint64 id = insert.lastInsertId().toLongLong();
    if (!commit())
        return std::nullopt;
    return id;
}

QList<StoredReading> RecordsDatabase::readings(qint64 personId)
{
    QList<StoredReading> found;
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT id, person_id, made, kind, summary, content FROM readings "
                                 "WHERE person_id = ? ORDER BY made, id"));
    query.addBindValue(personId);
    if (!isReadable() || !query.exec())
        return found;
    while (query.next())
        found.append(readingFrom(query));
    return found;
}

std::optional<StoredReading> RecordsDatabase::reading(qint64 id)
{
    QSqlQuery query(connection());
    query.prepare(QStringLiteral(
        "SELECT id, person_id, made, kind, summary, content FROM readings WHERE id = ?"));
    query.addBindValue(id);
    if (!isReadable() || !query.exec() || !query.next())
        return std::nullopt;
    return readingFrom(query);
}

std::optional<qint64> RecordsDatabase::addNote(const Note &note)
{
    if (!begin())
        return std::nullopt;
    QSqlQuery query(connection());
    query.prepare(QStringLiteral("INSERT INTO notes (person_id, written, text) VALUES (?, ?, ?)"));
    query.addBindValue(note.personId);
    query.addBindValue(
        storedTime(note.written.isValid() ? note.written : QDateTime::currentDateTime()));
    query.addBindValue(stored(note.text));
    if (!query.exec()) {
        const QSqlError error = query.lastError();
        rollback();
        failChange(error);
        return std::nullopt;
    }
    const qint64 id = query.lastInsertId().toLongLong();
    if (!commit())
        return std::nullopt;
    return id;
}

bool RecordsDatabase::updateNote(const Note &note)
{
    if (!begin())
        return false;
    QSqlQuery query(connection());
    query.prepare(QStringLiteral("UPDATE notes SET text = ? WHERE id = ?"));
    query.addBindValue(stored(note.text));
    query.addBindValue(note.id);
    if (!query.exec()) {
        const QSqlError error = query.lastError();
        rollback();
        return failChange(error);
    }
    return commit();
}

QList<Note> RecordsDatabase::notes(qint64 personId)
{
    QList<Note> found;
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "SELECT id, person_id, written, text FROM notes WHERE person_id = ? ORDER BY written, id"));
    query.addBindValue(personId);
    if (!isReadable() || !query.exec())
        return found;
    while (query.next())
        found.append(noteFrom(query));
    return found;
}
