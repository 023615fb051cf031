// The records database: what it keeps, the layouts of earlier versions, files it must not
// touch, a full disk, backups and restores.
#include "recordstesting.h"

#include "records/recordsschema.h"
#include "records/searchtext.h"

#include "smalldisk.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>

#include <sys/stat.h>

namespace {

// Gives the permission bits with the set-id and sticky bits and drops the file type, so the result
// compares directly with an octal mode. A failed stat is reported as a test failure but does not
// stop the test.
mode_t modeOf(const QString &path)
{
    struct stat status { };
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status.st_mode & 07777;
}

// Summary and content are made from the same sheet, so the two agree. The reading is only built
// here; the caller adds it, and the person's id is not checked before that.
StoredReading sheetReading(qint64 personId, const Reading &sheet, QDateTime made = QDateTime())
{
    StoredReading reading;
    reading.personId = personId;
    reading.kind = SheetReadingKind;
    reading.summary = SheetReadingSummary(sheet);
    reading.content = SheetReadingContent(sheet);
    reading.made = made;
    return reading;
}

} // namespace

TEST(RecordsDatabase, KeepsPersonsReadingsAndNotesAcrossARestart)
{
    TempRecords dir;
    const Reading sheet = MakeSheet(QStringLiteral("ANNA"), 3);
    qint64 id = 0;
    {
        // This database closes at the end of the block, so everything compared afterwards comes
        // from the file and not from the memory of the object that wrote it.
        auto records = dir.open();
        Person person = MakePerson(QStringLiteral("杏奈"), QStringLiteral("あんな"),
            QDate(1990, 2, 28), QStringLiteral("ANNA"));
        person.currentName = QStringLiteral("山田杏奈");
        person.spellingStyle = QStringLiteral("passport");
        person.contact = QStringLiteral("東京都\n090-0000-0000");
        id = *records->addPerson(person);
        ASSERT_TRUE(records->addReading(
            sheetReading(id, sheet, QDateTime(QDate(2024, 5, 3), QTime(9, 0)))));
        ASSERT_TRUE(records->addNote(Note {
            0, id, QDateTime(QDate(2024, 5, 3), QTime(9, 5)), QStringLiteral("転職の相談") }));
    }
    auto records = dir.open();
    const Person person = *records->person(id);
    EXPECT_EQ(person.name, QStringLiteral("杏奈"));
    EXPECT_EQ(person.currentName, QStringLiteral("山田杏奈"));
    EXPECT_EQ(person.spelling, QStringLiteral("ANNA"));
    EXPECT_EQ(person.spellingStyle, QStringLiteral("passport"));
    EXPECT_EQ(person.birthDate, QDate(1990, 2, 28));
    EXPECT_EQ(person.contact, QStringLiteral("東京都\n090-0000-0000"));
    EXPECT_TRUE(person.made.isValid());
    const QList<StoredReading> readings = records->readings(id);
    ASSERT_EQ(readings.size(), 1);
    // The sheet comes back exactly as it was shown, whatever became of the group since.
    EXPECT_EQ(SheetReadingFromContent(readings.front().content), sheet);
    EXPECT_EQ(readings.front().summary, QStringLiteral("ANNA　3　標準・全文字"));
    const QList<Note> notes = records->notes(id);
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes.front().text, QStringLiteral("転職の相談"));
    // The edit starts from the note as it was read, so it keeps its id, person and time. Comparing
    // the whole note afterwards shows that the update changed the text and nothing else.
    Note edited = notes.front();
    edited.text = QStringLiteral("転職の相談（続き）");
    ASSERT_TRUE(records->updateNote(edited));
    EXPECT_EQ(records->notes(id).front(), edited);
}

// SQLite does not enforce foreign keys unless a connection turns that on. Without it the reading
// for an unknown person would be stored, and deleting a person would leave the readings and notes
// behind.
TEST(RecordsDatabase, IsPrivateWriteAheadLoggedAndChecksItsReferences)
{
    TempRecords dir;
    // Neither of the two folders exists yet, so opening has to make both, and each must be closed
    // to other users.
    const QString file = dir.folder() + QStringLiteral("new/inner/") + RecordsFileName;
    RecordsDatabase records(file);
    ASSERT_EQ(records.open(), RecordsState::Ready) << records.message().toStdString();
    const qint64 id = *records.addPerson(MakePerson(QStringLiteral("A"), QString()));
    ASSERT_TRUE(records.addNote(Note { 0, id, {}, QStringLiteral("n") }));
    EXPECT_EQ(modeOf(file), 0600u);
    // The write-ahead log holds the same personal data as the database, so its mode matters as
    // much. It has to be looked at while the records are open, because SQLite removes the log when
    // the last connection closes.
    EXPECT_EQ(modeOf(file + QStringLiteral("-wal")), 0600u);
    EXPECT_EQ(modeOf(dir.folder() + QStringLiteral("new")), 0700u);
    EXPECT_EQ(modeOf(dir.folder() + QStringLiteral("new/inner")), 0700u);
    // The journal mode is stored in the file itself, so a separate connection can ask for it.
    EXPECT_EQ(QueryOne(file, QStringLiteral("PRAGMA journal_mode")), QStringLiteral("wal"));

    // A reading for nobody is refused and says why; deleting a person takes their records along.
    EXPECT_FALSE(records.addReading(sheetReading(id + 1, MakeSheet(QStringLiteral("B"), 2))));
    EXPECT_TRUE(records.message().contains(file)) << records.message().toStdString();
    ASSERT_TRUE(records.addReading(sheetReading(id, MakeSheet(QStringLiteral("A"), 1))));
    ASSERT_TRUE(records.deletePerson(id));
    EXPECT_EQ(QueryOne(file, QStringLiteral("SELECT count(*) FROM readings")), QStringLiteral("0"));
    EXPECT_EQ(QueryOne(file, QStringLiteral("SELECT count(*) FROM notes")), QStringLiteral("0"));
}

TEST(RecordsDatabase, TwoProgramsWriteToOneFile)
{
    TempRecords dir;
    auto first = dir.open();
    auto second = dir.open();
    ASSERT_TRUE(first->addPerson(MakePerson(QStringLiteral("一"), QString())));
    ASSERT_TRUE(second->addPerson(MakePerson(QStringLiteral("二"), QString())));
    // The second person was added through the other connection, so the count has to come from the
    // file and not from what this object wrote itself.
    EXPECT_EQ(first->personCount(), 2);
}

// A database exactly as the first version of the program wrote it, with a person who has two
// readings and a note.
TEST(RecordsMigration, OpensADatabaseOfEveryEarlierVersionAndFindsItsData)
{
    TempRecords dir;
    const QByteArray content = SheetReadingContent(MakeSheet(QStringLiteral("ANNA"), 3));
    // These tables have no column for a current name, a spelling or a reading's summary, so
    // opening the file has to bring it to the present layout. The application id marks it as the
    // program's own, and user_version 1 tells from which layout to start. The sheet's content is
    // put between single quotes, so it must not hold one itself.
    RunSql(dir.file(),
        {
            QStringLiteral("PRAGMA journal_mode = WAL"),
            QStringLiteral("CREATE TABLE persons (id INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                           "reading TEXT NOT NULL DEFAULT '', birth_date TEXT NOT NULL DEFAULT '', "
                           "contact TEXT NOT NULL DEFAULT '', made TEXT NOT NULL)"),
            QStringLiteral("CREATE TABLE readings (id INTEGER PRIMARY KEY, person_id INTEGER NOT "
                           "NULL REFERENCES persons(id) ON DELETE CASCADE, made TEXT NOT NULL, "
                           "kind TEXT NOT NULL, content TEXT NOT NULL)"),
            QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, person_id INTEGER NOT NULL "
                           "REFERENCES persons(id) ON DELETE CASCADE, written TEXT NOT NULL, "
                           "text TEXT NOT NULL)"),
            QStringLiteral("INSERT INTO persons VALUES (7, '杏奈', 'アンナ', '1990-02-28', '', "
                           "'2023-01-01T10:00:00')"),
            QStringLiteral(
                "INSERT INTO readings VALUES (1, 7, '2023-01-01T10:00:00', 'sheet', '%1')")
                .arg(QString::fromUtf8(content)),
            QStringLiteral(
                "INSERT INTO readings VALUES (2, 7, '2024-02-01T10:00:00', 'sheet', '%1')")
                .arg(QString::fromUtf8(content)),
            QStringLiteral("INSERT INTO notes VALUES (1, 7, '2023-01-01T10:05:00', '結婚の予定')"),
            QStringLiteral("PRAGMA application_id = %1").arg(RecordsApplicationId),
            QStringLiteral("PRAGMA user_version = 1"),
        });
    auto records = dir.open();
    EXPECT_EQ(QueryOne(dir.file(), QStringLiteral("PRAGMA user_version")),
        QString::number(RecordsSchemaVersion));
    // The stored reading is in katakana and the search text in hiragana, so the person is found
    // only if both are brought to one form, also for a row taken over from the old layout.
    const QList<Person> found = records->search(QStringLiteral("あん"), PersonOrder::ByReading, 10);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.front().id, 7);
    // Of the two readings, from 2023 and 2024, the later one counts as the last visit.
    EXPECT_EQ(found.front().lastVisit, QDateTime(QDate(2024, 2, 1), QTime(10, 0)));
    // The birth date is stored with hyphens but must also be found by its digits alone.
    EXPECT_EQ(records->search(QStringLiteral("19900228"), PersonOrder::ByReading, 10).size(), 1);
    EXPECT_EQ(records->readings(7).size(), 2);
    EXPECT_EQ(records->notes(7).front().text, QStringLiteral("結婚の予定"));
    // The indexes an import looks persons up by.
    EXPECT_EQ(QueryOne(dir.file(),
                  QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                                 "name LIKE 'persons_by_birth_and_%'")),
        QStringLiteral("2"));
    // A migrated file has to take new persons too, not only show the old ones.
    ASSERT_TRUE(records->addPerson(MakePerson(QStringLiteral("次"), QString())));
}

// Files that are not ours to use: each gives its message naming the file and stays byte for byte
// as it was.
TEST(RecordsBadFiles, SaySoNameTheFileAndLeaveItUntouched)
{
    // One kind of unusable file: how to make it at a given path, the state that opening must
    // report, and a piece of the message that tells the user why.
    struct Row {
        const char *name;
        std::function<void(const QString &file)> make;
        RecordsState state;
        const char *says;
    };
    // An ASSERT inside a lambda leaves only the lambda, so after a failure here the row still goes
    // on to its checks.
    const auto textFile = [](const QString &file) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("name,reading\n佐藤,さとう\n");
    };
    // Makes a real records database with 200 persons. It closes when the lambda returns, so a row
    // can then change the file from outside.
    const auto ours = [](const QString &file) {
        RecordsDatabase records(file);
        ASSERT_EQ(records.open(), RecordsState::Ready);
        for (int k = 0; k < 200; ++k)
            records.addPerson(MakePerson(QStringLiteral("人%1").arg(k), QString()));
    };
    const Row rows[] = {
        { "NotADatabase", textFile, RecordsState::NotOurs, "ではありません" },
        { "AnotherProgramsDatabase",
            [](const QString &file) {
                // This is a sound SQLite file, so being readable as SQLite must not be enough to
                // count as a records file.
                RunSql(file, { QStringLiteral("CREATE TABLE songs (title TEXT)") });
            },
            RecordsState::NotOurs, "ではありません" },
        { "NewerVersion",
            [&](const QString &file) {
                ours(file);
                RunSql(file,
                    { QStringLiteral("PRAGMA user_version = %1").arg(RecordsSchemaVersion + 1) });
            },
            RecordsState::Newer, "新しい版" },
        { "DamagedSchemaPage",
            [&](const QString &file) {
                ours(file);
                // Moves everything from the write-ahead log into the main file and empties the
                // log, so that no whole copy of the first page is left to be read in place of the
                // damaged one.
                RunSql(file, { QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)") });
                QFile f(file);
                ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                f.seek(100); // the first page's tree, after the file header
                // The 100 bytes of the header, with the application id and the version, stay
                // whole. The file is therefore still known as the program's own and must be
                // reported as damaged, not as somebody else's.
                f.write(QByteArray(400, '\x5a'));
            },
            RecordsState::Damaged, "壊れて" },
        { "AFolder", [](const QString &file) { QDir().mkdir(file); }, RecordsState::NotOurs,
            "ファイルではありません" },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TempRecords dir;
        row.make(dir.file());
        // Taken after the file is made and before it is opened, so a change made by the opening
        // itself shows in the comparison at the end.
        const QByteArray before = ReadAll(dir.file());
        RecordsDatabase records(dir.file(), 200);
        EXPECT_EQ(records.open(), row.state) << records.message().toStdString();
        EXPECT_TRUE(records.message().contains(dir.file())) << records.message().toStdString();
        EXPECT_TRUE(records.message().contains(QString::fromUtf8(row.says)))
            << records.message().toStdString();
        // After a failed opening the object still exists, and a write through it must be refused
        // and not reach the file.
        EXPECT_FALSE(records.addPerson(MakePerson(QStringLiteral("X"), QString())));
        // Closing comes before the comparison so that anything written on closing would be noticed
        // as well.
        records.close();
        EXPECT_EQ(ReadAll(dir.file()), before);
    }
}

TEST(RecordsBadFiles, ALockedFileIsRefusedAndOpensOnceItIsFree)
{
    TempRecords dir;
    dir.open()->addPerson(MakePerson(QStringLiteral("A"), QString()));
    {
        // The connection and its query live in this block because Qt wants every object that uses
        // a connection gone before removeDatabase is called with its name.
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        db.setDatabaseName(dir.file());
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        // In write-ahead mode an exclusive transaction alone keeps out writers but not readers.
        // The exclusive locking mode shuts other connections out altogether, which is what makes
        // opening fail.
        ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")));
        ASSERT_TRUE(query.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        ASSERT_TRUE(query.exec(QStringLiteral("INSERT INTO notes VALUES (99, 1, '', 'held')")));
        RecordsDatabase records(dir.file(), 100);
        EXPECT_EQ(records.open(), RecordsState::Locked) << records.message().toStdString();
        EXPECT_TRUE(records.message().contains(dir.file()));
        // The rollback drops the note again, but in exclusive locking mode the lock is held until
        // the connection closes, so both steps are needed before the file is free.
        query.exec(QStringLiteral("ROLLBACK"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("locker"));
    EXPECT_EQ(dir.open()->personCount(), 1);
}

TEST(RecordsFullDisk, SaysSoAndLosesNothingStoredBefore)
{
    SmallDisk disk("512k");
    // Mounting the small disk needs rights that a normal test run may not have, so the test is
    // skipped then and does not fail.
    if (!disk.mounted())
        GTEST_SKIP() << "a small tmpfs needs root";
    const QString file = disk.path() + RecordsFileName;
    QList<qint64> stored;
    QString message;
    {
        RecordsDatabase records(file);
        ASSERT_EQ(records.open(), RecordsState::Ready);
        // The character takes three bytes in UTF-8, so each contact is about 12,000 bytes. Some
        // forty persons are enough to fill 512 KiB, and the loop's limit of 1000 only ends a run
        // in which the disk never fills.
        const QString contact(4000, QChar(u'住'));
        for (int k = 0; k < 1000; ++k) {
            Person person = MakePerson(QStringLiteral("人%1").arg(k), QStringLiteral("ひと"));
            person.contact = contact;
            const std::optional<qint64> id = records.addPerson(person);
            if (!id) {
                message = records.message();
                break;
            }
            // Only ids that addPerson gave back are listed. These are the persons the program said
            // were stored, and each must be there later.
            stored.append(*id);
        }
        ASSERT_FALSE(message.isEmpty()) << "the disk never filled";
        EXPECT_TRUE(message.contains(file)) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("保存済みの記録はそのまま")));
    }
    // The first database is closed by now. The disk is enlarged in place with its files, so the
    // new object opens the very file that ran out of room.
    ASSERT_TRUE(disk.grow("8m"));
    RecordsDatabase records(file);
    ASSERT_EQ(records.open(), RecordsState::Ready) << records.message().toStdString();
    // The count and the look-ups work together: an equal count rules out a leftover of the refused
    // person, and the look-ups show that no confirmed one is missing.
    EXPECT_EQ(records.personCount(), stored.size());
    for (const qint64 id : stored)
        EXPECT_TRUE(records.person(id)) << id;
    EXPECT_EQ(QueryOne(file, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

TEST(RecordsBackup, RestoresADeletedPersonAndKeepsTheReplacedRecords)
{
    TempRecords dir;
    auto records = dir.open();
    const qint64 kept
        = *records->addPerson(MakePerson(QStringLiteral("残る人"), QStringLiteral("のこる")));
    ASSERT_TRUE(records->addReading(sheetReading(kept, MakeSheet(QStringLiteral("NOKORU"), 5))));
    ASSERT_TRUE(records->addNote(Note { 0, kept, {}, QStringLiteral("メモ") }));
    const QString backup = dir.folder() + QStringLiteral("backup.sqlite");
    ASSERT_TRUE(records->backupTo(backup)) << records->message().toStdString();
    EXPECT_EQ(modeOf(backup), 0600u);
    // The backup is read directly as a database of its own, without the records it was made from.
    EXPECT_EQ(
        QueryOne(backup, QStringLiteral("SELECT name FROM persons")), QStringLiteral("残る人"));

    // The records now differ from the backup in both directions, with one person gone and another
    // new. A restore must therefore bring back the first and remove the second, not merge the two.
    ASSERT_TRUE(records->deletePerson(kept));
    ASSERT_TRUE(records->addPerson(MakePerson(QStringLiteral("後の人"), QString())));
    QString keptCopy;
    // The restore works on the open records, which are used on without being opened again. It also
    // hands back the path of the copy it made of the records it replaced.
    ASSERT_TRUE(records->restoreFrom(backup, &keptCopy)) << records->message().toStdString();
    EXPECT_EQ(records->person(kept)->name, QStringLiteral("残る人"));
    EXPECT_EQ(records->readings(kept).size(), 1);
    EXPECT_EQ(records->notes(kept).size(), 1);
    EXPECT_TRUE(records->findByName(QStringLiteral("後の人")).isEmpty());
    // The records that the restore replaced are a backup of their own.
    EXPECT_EQ(modeOf(keptCopy), 0600u);
    EXPECT_EQ(
        QueryOne(keptCopy, QStringLiteral("SELECT name FROM persons")), QStringLiteral("後の人"));
    // The backup itself was only read.
    EXPECT_EQ(
        QueryOne(backup, QStringLiteral("SELECT count(*) FROM persons")), QStringLiteral("1"));
    EXPECT_EQ(QueryOne(dir.file(), QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

TEST(RecordsBackup, RefusesToRestoreAFileThatIsNotOursAndKeepsTheRecords)
{
    TempRecords dir;
    auto records = dir.open();
    ASSERT_TRUE(records->addPerson(MakePerson(QStringLiteral("今の人"), QString())));
    const QString notOurs = dir.folder() + QStringLiteral("list.csv");
    QFile out(notOurs);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("name\n");
    // Closing writes the buffered text to disk, so the restore and the later comparison see the
    // whole file.
    out.close();
    EXPECT_FALSE(records->restoreFrom(notOurs));
    // The message has to name the file that was refused, not the database that stays in use.
    EXPECT_TRUE(records->message().contains(notOurs)) << records->message().toStdString();
    EXPECT_EQ(records->personCount(), 1);
    EXPECT_EQ(ReadAll(notOurs), QByteArray("name\n"));
    // The database itself, by any path, is neither a backup's target nor a restore's source.
    const QString self = dir.folder() + QStringLiteral("./") + RecordsFileName;
    // The inode tells whether the file is still the same one: a backup written beside it and
    // renamed over it would have the same content but another inode. The extra "./" makes the path
    // differ as text, so comparing the strings would not be enough to recognize the database.
    struct stat before { };
    struct stat after { };
    ASSERT_EQ(::stat(QFile::encodeName(dir.file()).constData(), &before), 0);
    EXPECT_FALSE(records->backupTo(self));
    ASSERT_EQ(::stat(QFile::encodeName(dir.file()).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino); // not replaced
    EXPECT_FALSE(records->restoreFrom(self));
    EXPECT_EQ(records->personCount(), 1);
    EXPECT_EQ(QueryOne(dir.file(), QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    // A backup that cannot be written says so and leaves no file behind.
    EXPECT_FALSE(records->backupTo(dir.folder() + QStringLiteral("missing/backup.sqlite")));
    EXPECT_TRUE(records->message().contains(QStringLiteral("missing/backup.sqlite")));
    // An empty list shows that the failed backup left no temporary file among the records.
    EXPECT_EQ(
        QDir(dir.folder()).entryList(QDir::Files).filter(QStringLiteral("tmp")), QStringList());
}

TEST(ReadingSnapshot, RefusesContentThatIsNotASheet)
{
    const QByteArray good = SheetReadingContent(MakeSheet(QStringLiteral("A"), 1));
    // The title becomes the number 7 and its old text moves to another key, so the JSON stays
    // valid and only the type is wrong. If the replaced text no longer occurred in the content,
    // nothing would change and the check below would fail.
    QByteArray wrongType = good;
    wrongType.replace("\"title\":\"", "\"title\":7,\"x\":\"");
    // The four cases are JSON that breaks off, an array where an object belongs, an object without
    // any field, and a field of the wrong type.
    for (const QByteArray &content :
        { QByteArray("{"), QByteArray("[]"), QByteArray("{}"), wrongType })
        EXPECT_FALSE(SheetReadingFromContent(content)) << content.constData();
    // The unchanged content must be accepted, so the refusals above come from the faults and not
    // from refusing everything.
    EXPECT_TRUE(SheetReadingFromContent(good));
}

// A sheet named after more than its first field (a compatibility sheet) keeps that name; a
// sheet kept without one reads back without one.
TEST(ReadingSnapshot, KeepsTheNameOfASheetsFilesWhenItHasOne)
{
    Reading sheet = MakeSheet(QStringLiteral("ANNA"), 3);
    // A sheet without such a name leaves the key out altogether, so content without the key has to
    // be accepted when it is read.
    EXPECT_FALSE(SheetReadingContent(sheet).contains("fileStem"));
    sheet.fileStem = QStringLiteral("ANNAとBOB");
    EXPECT_EQ(SheetReadingFromContent(SheetReadingContent(sheet)), sheet);
    QByteArray wrongType = SheetReadingContent(sheet);
    // The key may be missing, but if it is there it must hold a text. A number is refused and not
    // passed over as if the key were absent.
    wrongType.replace("\"fileStem\":\"ANNAとBOB\"", "\"fileStem\":1");
    EXPECT_FALSE(SheetReadingFromContent(wrongType)) << wrongType.constData();
}
