// What keeps the records safe from the program itself: files it must never write over, a log
// that is not the database's own, damaged pages (read-only, and a copy of what can be read),
// leftovers of killed backups, file modes, a lock met during a change, and texts too long.
#include "recordstesting.h"

#include "records/recordsfiles.h"
#include "records/recordssalvage.h"

#include "damagedpage.h"
#include "smalldisk.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t modeOf(const QString &path)
{
    struct stat status { };
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status.st_mode & 07777;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The marker in a person's name that finds the page their row is on.
QString markedName(int k)
{
    return QStringLiteral("PERSON-%1-").arg(k, 4, 10, QLatin1Char('0')) + QString(180, u'x');
}

// A records file of `count` persons with long names (a few to a page), its log checkpointed
// into it.
void makeRecords(const QString &file, int count)
{
    RecordsDatabase records(file);
    ASSERT_EQ(records.open(), RecordsState::Ready);
    QList<Person> persons;
    for (int k = 1; k <= count; ++k)
        persons.append(MakePerson(markedName(k), QString()));
    ASSERT_TRUE(records.addPersons(persons));
    records.close();
    RunSql(file, { QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)") });
}

// A log that another database left: written while that database was open, and copied beside
// ours, as a user copying an old database back after a crash leaves it. The other database is
// another program's, or records of ours (the log then holds pages of a file just like ours).
void leaveForeignLog(const QString &folder, const QString &beside, bool ofRecords)
{
    const QString other = folder + QStringLiteral("other.sqlite");
    if (ofRecords)
        makeRecords(other, 50);
    {
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        db.setDatabaseName(other);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        const QStringList statements = ofRecords
            ? QStringList { QStringLiteral("PRAGMA wal_autocheckpoint = 0"),
                  QStringLiteral("DELETE FROM persons WHERE id % 3 = 0"),
                  QStringLiteral("UPDATE persons SET contact = 'moved'") }
            : QStringList { QStringLiteral("PRAGMA journal_mode = WAL"),
                  QStringLiteral("PRAGMA wal_autocheckpoint = 0"),
                  QStringLiteral("CREATE TABLE songs (title TEXT)"),
                  QStringLiteral("INSERT INTO songs SELECT 'song' FROM (WITH RECURSIVE n(k) AS "
                                 "(SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 500) "
                                 "SELECT k FROM n)") };
        for (const QString &statement : statements)
            ASSERT_TRUE(query.exec(statement)) << statement.toStdString();
        ASSERT_GT(QFileInfo(other + QStringLiteral("-wal")).size(), 0);
        ASSERT_TRUE(QFile::copy(other + QStringLiteral("-wal"), beside + QStringLiteral("-wal")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
}

} // namespace

TEST(RecordsWriteTargets, RefusesTheDatabaseItsFilesOtherDatabasesAndWhatIsNoFile)
{
    TempRecords dir;
    dir.open()->addPerson(MakePerson(QStringLiteral("A"), QString()));
    const QString folder = dir.folder();
    RunSql(folder + QStringLiteral("backup.sqlite"), { QStringLiteral("CREATE TABLE t (x)") });
    writeFile(folder + QStringLiteral("old.csv"), "name\n");
    ASSERT_TRUE(QFile::link(dir.file(), folder + QStringLiteral("link.csv")));
    QDir().mkdir(folder + QStringLiteral("folder"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + QStringLiteral("pipe")).constData(), 0600), 0);
    QByteArray walHeader("\x37\x7f\x06\x82", 4);
    writeFile(folder + QStringLiteral("stray-wal"), walHeader + QByteArray(28, '\0'));

    const struct {
        const char *name;
        QString target;
        WriteTarget expected;
    } rows[] = {
        { "TheDatabase", dir.file(), WriteTarget::LiveDatabase },
        { "ItsLog", dir.file() + QStringLiteral("-wal"), WriteTarget::LiveDatabase },
        { "ItsSharedMemory", dir.file() + QStringLiteral("-shm"), WriteTarget::LiveDatabase },
        { "ItsJournalNotThere", dir.file() + QStringLiteral("-journal"),
            WriteTarget::LiveDatabase },
        { "ThroughAnotherPath", folder + QStringLiteral("folder/../") + RecordsFileName,
            WriteTarget::LiveDatabase },
        { "ALinkToIt", folder + QStringLiteral("link.csv"), WriteTarget::LiveDatabase },
        { "AnotherDatabase", folder + QStringLiteral("backup.sqlite"), WriteTarget::Database },
        { "ALogOfAnother", folder + QStringLiteral("stray-wal"), WriteTarget::Database },
        { "AFolder", folder + QStringLiteral("folder"), WriteTarget::NotAFile },
        { "APipe", folder + QStringLiteral("pipe"), WriteTarget::NotAFile },
        { "ADevice", QStringLiteral("/dev/null"), WriteTarget::NotAFile },
        { "AnEarlierExport", folder + QStringLiteral("old.csv"), WriteTarget::Writable },
        { "ANewFile", folder + QStringLiteral("new.csv"), WriteTarget::Writable },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CheckWriteTarget(row.target, dir.file()), row.expected);
    }
}

TEST(RecordsWriteTargets, ABackupNeverReplacesADatabaseOrAFileThatIsNoFile)
{
    TempRecords dir;
    auto records = dir.open();
    records->addPerson(MakePerson(QStringLiteral("A"), QString()));
    const QString other = dir.folder() + QStringLiteral("other.sqlite");
    RunSql(other, { QStringLiteral("CREATE TABLE songs (title TEXT)") });
    const QByteArray before = ReadAll(other);
    for (const QString &target : { dir.file() + QStringLiteral("-wal"), other }) {
        SCOPED_TRACE(target.toStdString());
        EXPECT_FALSE(records->backupTo(target));
        EXPECT_TRUE(records->message().contains(QStringLiteral("別の名前")))
            << records->message().toStdString();
    }
    EXPECT_EQ(ReadAll(other), before);
    EXPECT_EQ(records->personCount(), 1);
}

TEST(RecordsForeignLog, IsRefusedAndTheDatabaseAndLogStayByteForByte)
{
    for (const bool ofRecords : { false, true }) {
        SCOPED_TRACE(ofRecords ? "the log of other records" : "the log of another program");
        TempRecords dir;
        makeRecords(dir.file(), 200);
        leaveForeignLog(dir.folder(), dir.file(), ofRecords);
        const QString log = dir.file() + QStringLiteral("-wal");
        const QByteArray database = ReadAll(dir.file());
        const QByteArray logBytes = ReadAll(log);
        {
            RecordsDatabase records(dir.file());
            EXPECT_EQ(records.open(), RecordsState::ForeignLog) << records.message().toStdString();
            EXPECT_TRUE(records.message().contains(log)) << records.message().toStdString();
            EXPECT_TRUE(records.message().contains(QStringLiteral("移して")));
            EXPECT_FALSE(records.addPerson(MakePerson(QStringLiteral("X"), QString())));
            EXPECT_EQ(records.openReadOnly(), RecordsState::ForeignLog);
        }
        EXPECT_EQ(ReadAll(dir.file()), database);
        EXPECT_EQ(ReadAll(log), logBytes);

        // Once the stray log is moved away, the 200 persons are all there.
        ASSERT_TRUE(QFile::rename(log, dir.folder() + QStringLiteral("stray-wal")));
        QFile::remove(dir.file() + QStringLiteral("-shm"));
        EXPECT_EQ(dir.open()->personCount(), 200);
    }
}

TEST(RecordsForeignLog, ALogOfItsOwnLeftByACrashIsKept)
{
    TempRecords dir;
    makeRecords(dir.file(), 10);
    // A change committed to the log only, as a crash before the checkpoint leaves it.
    const QString copy = dir.folder() + QStringLiteral("crashed/");
    QDir().mkdir(copy);
    {
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("crash"));
        db.setDatabaseName(dir.file());
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA wal_autocheckpoint = 0")));
        ASSERT_TRUE(query.exec(QStringLiteral("DELETE FROM persons WHERE id > 4")));
        for (const char *suffix : { "", "-wal" })
            ASSERT_TRUE(QFile::copy(dir.file() + QLatin1String(suffix),
                copy + RecordsFileName + QLatin1String(suffix)));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("crash"));
    RecordsDatabase records(copy + RecordsFileName);
    EXPECT_EQ(records.open(), RecordsState::Ready) << records.message().toStdString();
    EXPECT_EQ(records.personCount(), 4);
}

TEST(RecordsDamagedPages, OpenReadOnlyRefuseWritesAndSalvageWhatCanBeRead)
{
    TempRecords dir;
    makeRecords(dir.file(), 203);
    for (const int k : { 60, 140 })
        ASSERT_TRUE(DamageTablePageHolding(dir.file(), markedName(k).left(12).toUtf8())) << k;
    const QByteArray damaged = ReadAll(dir.file());

    RecordsDatabase records(dir.file());
    EXPECT_EQ(records.open(), RecordsState::Damaged);
    EXPECT_TRUE(records.isReadable());
    EXPECT_FALSE(records.isWritable());
    EXPECT_TRUE(records.message().contains(dir.file())) << records.message().toStdString();
    EXPECT_TRUE(records.message().contains(QStringLiteral("壊れて")));
    EXPECT_TRUE(records.message().contains(QStringLiteral("新しいデータベースへ写す")));
    // What can be read is shown; nothing is written.
    ASSERT_TRUE(records.person(1));
    EXPECT_EQ(records.person(1)->name, markedName(1));
    EXPECT_FALSE(records.addPersons({ MakePerson(QStringLiteral("A"), QString()),
        MakePerson(QStringLiteral("B"), QString()), MakePerson(QStringLiteral("C"), QString()) }));
    EXPECT_EQ(records.failure(), RecordsFailure::ReadOnly);
    EXPECT_FALSE(records.updatePerson(*records.person(1)));
    EXPECT_FALSE(records.deletePerson(1));
    EXPECT_FALSE(records.addNote(Note { 0, 1, {}, QStringLiteral("メモ") }));

    const RecordsSalvage salvage = SalvageRecords(dir.file());
    ASSERT_TRUE(salvage.failure.isEmpty()) << salvage.failure.toStdString();
    EXPECT_EQ(QFileInfo(salvage.file).absolutePath(), QFileInfo(dir.file()).absolutePath());
    EXPECT_EQ(modeOf(salvage.file), 0600u);
    EXPECT_GE(salvage.unreadableStretches, 1);
    // Only the rows of the two damaged pages are lost: both ends and the rows between are kept.
    EXPECT_GT(salvage.persons, 180);
    EXPECT_LT(salvage.persons, 203);
    RecordsDatabase copy(salvage.file);
    ASSERT_EQ(copy.open(false), RecordsState::Ready) << copy.message().toStdString();
    EXPECT_EQ(copy.personCount(), salvage.persons);
    for (const qint64 id : { 1, 100, 203 }) {
        ASSERT_TRUE(copy.person(id)) << id;
        EXPECT_EQ(copy.person(id)->name, markedName(int(id)));
    }
    EXPECT_FALSE(copy.person(60));
    EXPECT_EQ(
        QueryOne(salvage.file, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    // A second salvage writes a file of its own.
    EXPECT_NE(SalvageRecords(dir.file()).file, salvage.file);
    // The copy is restored into a new database, never into the damaged file.
    EXPECT_FALSE(records.restoreFrom(salvage.file));
    EXPECT_TRUE(records.message().contains(QStringLiteral("壊れているため")))
        << records.message().toStdString();
    records.close();
    EXPECT_EQ(ReadAll(dir.file()), damaged);
}

TEST(RecordsBackupLeftovers, AreRemovedAtTheNextBackupAndAtTheStart)
{
    TempRecords dir;
    const QString folder = dir.folder() + QStringLiteral("backups/");
    QDir().mkdir(folder);
    const QString backup = folder + QStringLiteral("backup.sqlite");
    const QStringList atBackup { backup + QStringLiteral(".tmp-Ab12Cd"),
        backup + QStringLiteral(".tmp-Ab12Cd-journal") };
    const QStringList atStart { dir.file() + QStringLiteral(".tmp-Zz99Yy"),
        dir.folder() + QStringLiteral("velmoth-before-restore-20240101-000000.sqlite.tmp-Qq11Ww") };
    const QStringList others { folder + QStringLiteral("notes.tmp-Ab12Cd"),
        folder + QStringLiteral("backup.sqlite.tmp-long-name"),
        folder + QStringLiteral("other.sqlite.tmp-Ab12Cd") };
    for (const QString &file : atBackup + atStart + others)
        writeFile(file, QByteArray(1 << 20, 'x'));

    auto records = dir.open();
    for (const QString &file : atStart)
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_TRUE(QFileInfo::exists(atBackup.front()));
    ASSERT_TRUE(records->backupTo(backup)) << records->message().toStdString();
    for (const QString &file : atBackup)
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
    for (const QString &file : others)
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
}

TEST(RecordsFileModes, AWiderModeBecomesTheUsersAlone)
{
    TempRecords dir;
    dir.open()->addPerson(MakePerson(QStringLiteral("A"), QString()));
    // Another connection keeps the log and its shared memory there.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("held"));
    db.setDatabaseName(dir.file());
    ASSERT_TRUE(db.open());
    ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("SELECT count(*) FROM persons")));
    const QStringList files { dir.file(), dir.file() + QStringLiteral("-wal"),
        dir.file() + QStringLiteral("-shm") };
    for (const QString &file : files) {
        ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        ::chmod(QFile::encodeName(file).constData(), 0644);
    }
    auto records = dir.open();
    for (const QString &file : files)
        EXPECT_EQ(modeOf(file), 0600u) << file.toStdString();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("held"));
}

TEST(RecordsReadOnly, ReadsADatabaseInAFolderThatCannotBeWritten)
{
    SmallDisk disk("4m");
    if (!disk.mounted())
        GTEST_SKIP() << "a read-only file system needs root";
    const QString file = disk.path() + RecordsFileName;
    {
        RecordsDatabase records(file);
        ASSERT_EQ(records.open(), RecordsState::Ready);
        records.addPerson(MakePerson(QStringLiteral("佐藤"), QStringLiteral("さとう")));
    }
    ASSERT_FALSE(QFileInfo::exists(file + QStringLiteral("-wal")));
    ASSERT_EQ(QProcess::execute(QStringLiteral("mount"),
                  { QStringLiteral("-o"), QStringLiteral("remount,ro"), disk.path() }),
        0);
    RecordsDatabase records(file);
    ASSERT_EQ(records.openReadOnly(), RecordsState::Ready) << records.message().toStdString();
    EXPECT_EQ(records.personCount(), 1);
    EXPECT_FALSE(records.addPerson(MakePerson(QStringLiteral("X"), QString())));
    EXPECT_EQ(records.failure(), RecordsFailure::ReadOnly);
}

TEST(RecordsLock, ALockMetDuringAChangeIsSaidInJapanese)
{
    TempRecords dir;
    auto records = dir.open(100);
    const qint64 id = *records->addPerson(MakePerson(QStringLiteral("A"), QString()));
    {
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        db.setDatabaseName(dir.file());
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral("BEGIN IMMEDIATE")));
        const auto changes = {
            std::function<bool()>([&] {
                return records->addPerson(MakePerson(QStringLiteral("B"), QString())).has_value();
            }),
            std::function<bool()>([&] { return records->deletePerson(id); }),
            std::function<bool()>([&] {
                return records->addNote(Note { 0, id, {}, QStringLiteral("x") }).has_value();
            }),
        };
        for (const auto &change : changes) {
            EXPECT_FALSE(change());
            EXPECT_EQ(records->failure(), RecordsFailure::Locked);
            EXPECT_TRUE(records->message().contains(QStringLiteral("別のプログラムが使用中")))
                << records->message().toStdString();
            EXPECT_FALSE(records->message().contains(QStringLiteral("locked")))
                << records->message().toStdString();
        }
        query.exec(QStringLiteral("ROLLBACK"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("locker"));
    EXPECT_EQ(records->personCount(), 1);
}

TEST(RecordsLimits, APersonsTextBeyondItsLimitIsRefusedAndNothingIsStored)
{
    TempRecords dir;
    auto records = dir.open();
    const QString longest(PersonNameLimit, u'名');
    Person atLimit = MakePerson(longest, QString(PersonNameLimit, u'な'));
    atLimit.currentName = longest;
    atLimit.spelling = QString(PersonNameLimit, u'N');
    atLimit.contact = QString(PersonContactLimit, u'住');
    const std::optional<qint64> id = records->addPerson(atLimit);
    ASSERT_TRUE(id) << records->message().toStdString();

    const QString tooLong(PersonNameLimit + 1, u'名');
    const struct {
        const char *name;
        QString Person::*field;
        QString text;
        const char *says;
    } rows[] = {
        { "Name", &Person::name, QString(10'000'000, u'名'), "名前が長すぎます" },
        { "Reading", &Person::reading, QString(PersonNameLimit + 1, u'な'), "よみが長すぎます" },
        { "CurrentName", &Person::currentName, tooLong, "現在の名前が長すぎます" },
        { "Spelling", &Person::spelling, QString(PersonNameLimit + 1, u'N'),
            "ローマ字が長すぎます" },
        { "Contact", &Person::contact, QString(PersonContactLimit + 1, u'住'),
            "連絡先が長すぎます" },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Person person = atLimit;
        person.*row.field = row.text;
        EXPECT_FALSE(records->addPerson(person));
        EXPECT_EQ(records->failure(), RecordsFailure::TooLong);
        EXPECT_TRUE(records->message().contains(QString::fromUtf8(row.says)))
            << records->message().toStdString();
        EXPECT_FALSE(records->addPersons({ MakePerson(QStringLiteral("A"), QString()), person }));
        person.id = *id;
        EXPECT_FALSE(records->updatePerson(person));
    }
    EXPECT_EQ(records->personCount(), 1);
    EXPECT_EQ(records->person(*id)->name, longest);
    EXPECT_EQ(records->person(*id)->contact, atLimit.contact);
}
