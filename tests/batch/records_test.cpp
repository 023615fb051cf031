// The batch tool's records: persons in from CSV files, everything out to CSV and JSON.
#include "batchtesting.h"
#include "damagedpage.h"

#include "records/recordsdatabase.h"
#include "store/cp932.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <sys/stat.h>

namespace {

// Gives the permission bits without the file type, so a regular file of mode 0100600 gives 0600.
// If stat fails, the expectation reports the path and the zeroed struct makes the result 0, which
// matches none of the modes the tests ask for.
mode_t modeOf(const QString &path)
{
    struct stat status { };
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status.st_mode & 07777;
}

// Each test has a fixture of its own and with it an empty folder. The database is only a path at
// first: an import creates the file, so a test that needs an existing database runs one before its
// real subject.
class BatchRecordsTest : public testing::Test {
protected:
    QString path(const char *name) const { return dir.path() + u'/' + QLatin1String(name); }
    QString database() const { return path("velmoth.sqlite"); }
    // Replaces the whole file; it closes when the helper ends, so a tool started next reads the
    // full content. A failed ASSERT here leaves the helper only, and the test goes on.
    void write(const char *name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray read(const char *name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The list is taken by value because << appends to it. A test that passes a --records of its
    // own, or checks a call without one, uses RunTool directly.
    ToolRun run(QStringList arguments) const
    {
        return RunTool(arguments << QStringLiteral("--records") << database());
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(BatchRecordsTest, ImportsGoodLinesReportsEachRefusedOneAndExportsThem)
{
    write("clients.csv",
        "\xEF\xBB\xBF"
        "名前,読み,生年月日\r\n佐藤優子,さとうゆうこ,1980-05-03\r\n鈴木,すずき,2023-02-30\r\n"
        "加藤,カトウ\r\n");
    const ToolRun imported = run({ QStringLiteral("--records-import"), path("clients.csv") });
    EXPECT_EQ(imported.exitCode, 1);
    EXPECT_EQ(imported.out, "added 1 persons, refused 2 lines, skipped 0 already in the records\n");
    EXPECT_EQ(imported.err,
        (path("clients.csv") + QStringLiteral(":3: the birth date 2023-02-30 does not exist\n")
            + path("clients.csv")
            + QStringLiteral(":4: 2 columns, expected 3: name, reading, birth date\n"))
            .toUtf8());
    // The import created this file, so the mode is the tool's doing: owner only.
    EXPECT_EQ(modeOf(database()), 0600u);

    // Code page 932, as a spreadsheet program on a Japanese system saves it.
    write("sjis.csv", EncodeCp932(QStringLiteral("高橋,タカハシ,1990/1/2\r\n")));
    const ToolRun sjis = run({ QStringLiteral("--records-import"), path("sjis.csv"),
        QStringLiteral("--input-encoding"), QStringLiteral("cp932") });
    EXPECT_EQ(sjis.exitCode, 0) << sjis.err.toStdString();

    const ToolRun csv = run({ QStringLiteral("--records-export"), path("out.csv") });
    EXPECT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    const QByteArray exported = read("out.csv");
    EXPECT_TRUE(exported.startsWith("\xEF\xBB\xBF"
                                    "person_id,name,reading"));
    // The leading comma ties the match to the column after person_id without fixing the id itself.
    EXPECT_TRUE(exported.contains(",佐藤優子,さとうゆうこ,,,,1980-05-03,"));
    // The input 1990/1/2 comes out padded as 1990-01-02; the export does not keep the form of the
    // import.
    EXPECT_TRUE(exported.contains(",高橋,タカハシ,,,,1990-01-02,"));
    EXPECT_EQ(modeOf(path("out.csv")), 0600u);

    const ToolRun json = run({ QStringLiteral("--records-export"), path("out.json"),
        QStringLiteral("--format"), QStringLiteral("json") });
    EXPECT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonArray persons = QJsonDocument::fromJson(read("out.json"))
                                   .object()
                                   .value(QStringLiteral("persons"))
                                   .toArray();
    ASSERT_EQ(persons.size(), 2);
    EXPECT_EQ(persons.at(1).toObject().value(QStringLiteral("reading")).toString(),
        QStringLiteral("タカハシ"));
}

TEST_F(BatchRecordsTest, RefusesWhatItCannotUseAndChangesNothing)
{
    write("notes.txt", "not a database\n");
    write("good.csv", "A,,\n");
    struct Row {
        const char *name;
        QStringList arguments;
        const char *says;
    };
    // The rows go to RunTool because some name their own --records and run() would append a second
    // one. The last field is a piece of the message that identifies the reason, so a refusal for
    // another reason fails the row.
    const Row rows[] = {
        { "MissingFile", { "--records-import", path("missing.csv") }, "cannot read" },
        { "NotOurDatabase",
            { "--records-import", path("good.csv"), "--records", path("notes.txt") }, "notes.txt" },
        { "ExportWithoutDatabase",
            { "--records-export", path("out.csv"), "--records", path("none.sqlite") },
            "none.sqlite" },
        { "BothAtOnce", { "--records-import", path("good.csv"), "--records-export", path("o.csv") },
            "give one of" },
        { "SalvageWithExport", { "--records-salvage", "--records-export", path("o.csv") },
            "give one of" },
        { "WithAGroup", { "--records-import", path("good.csv"), "--group", "3" },
            "--group does not go with" },
        { "WithNames", { "--records-export", path("o.csv"), "ANNA" }, "take no names" },
        { "ExportAsTsv", { "--records-export", path("o.csv"), "--format", "tsv" }, "not tsv" },
        { "ImportWithFormat", { "--records-import", path("good.csv"), "--format", "json" },
            "--format goes with --records-export" },
        { "ExportWithEncoding", { "--records-export", path("o.csv"), "--input-encoding", "cp932" },
            "--input-encoding goes with --records-import" },
        { "RecordsAlone", { "--records", path("x.sqlite"), "--default-values", "ANNA" },
            "--records goes with" },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const ToolRun result = RunTool(row.arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.err.contains(row.says)) << result.err.toStdString();
        // The window's advice and texts are not the batch tool's.
        EXPECT_FALSE(result.err.contains("カルテ")) << result.err.toStdString();
        EXPECT_EQ(result.out, QByteArray());
    }
    EXPECT_EQ(read("notes.txt"), "not a database\n");
    // Only the two input files remain, so no row left an out.csv, o.csv, none.sqlite or x.sqlite
    // behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
        (QStringList { QStringLiteral("good.csv"), QStringLiteral("notes.txt") }));
}

TEST_F(BatchRecordsTest, AnExportNeverReplacesTheDatabaseOrWhatIsNoFile)
{
    write("good.csv", "佐藤,さとう,1980-05-03\n");
    ASSERT_EQ(run({ QStringLiteral("--records-import"), path("good.csv") }).exitCode, 0);
    // Opening a FIFO for writing normally blocks until a reader opens it. Nothing reads this one,
    // so an export that simply opened its target would hang instead of ending with status 2.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    const QByteArray stored = read("velmoth.sqlite");
    // The -wal name is SQLite's write-ahead log, which can hold committed data that the main file
    // lacks, so overwriting it could lose records too.
    for (const QString &target :
        { database(), database() + QStringLiteral("-wal"), path("pipe") }) {
        SCOPED_TRACE(target.toStdString());
        const ToolRun result = run({ QStringLiteral("--records-export"), target });
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.err.startsWith("velmoth-batch: will not write"))
            << result.err.toStdString();
    }
    // Compared before the database is opened below, so that the bytes show what the refused
    // exports did and nothing else.
    EXPECT_EQ(read("velmoth.sqlite"), stored);
    struct stat status { };
    ASSERT_EQ(::stat(QFile::encodeName(path("pipe")).constData(), &status), 0);
    // modeOf masks the file type away, so the test looks at st_mode itself: a regular file put in
    // the pipe's place could also have mode 0600.
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    RecordsDatabase records(database());
    ASSERT_EQ(records.open(false), RecordsState::Ready);
    EXPECT_EQ(records.personCount(), 1);
    records.close();

    // "-" is standard output.
    const ToolRun out = run({ QStringLiteral("--records-export"), QStringLiteral("-") });
    EXPECT_EQ(out.exitCode, 0) << out.err.toStdString();
    EXPECT_TRUE(out.out.contains(",佐藤,さとう,")) << out.out.toStdString();
}

TEST_F(BatchRecordsTest, ALockDuringTheImportIsSaidInTheToolsWords)
{
    write("good.csv", "佐藤,さとう,\n");
    ASSERT_EQ(run({ QStringLiteral("--records-import"), path("good.csv") }).exitCode, 0);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lock"));
    db.setDatabaseName(database());
    ASSERT_TRUE(db.open());
    QSqlQuery query(db);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing anything. A plain BEGIN
    // would take no lock until a statement needs one, and the import could go through.
    ASSERT_TRUE(query.exec(QStringLiteral("BEGIN IMMEDIATE")));
    const ToolRun result = run({ QStringLiteral("--records-import"), path("good.csv") });
    // The lock is held until the tool has ended. The order after that matters to Qt: the query
    // goes before the connection closes, and the last handle goes before removeDatabase, which
    // otherwise warns that the connection is still in use.
    query.exec(QStringLiteral("ROLLBACK"));
    query = QSqlQuery();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("lock"));
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains("another program is using the records database"))
        << result.err.toStdString();
    EXPECT_FALSE(result.err.contains("database is locked")) << result.err.toStdString();
    EXPECT_FALSE(result.err.contains("カルテ")) << result.err.toStdString();
}

TEST_F(BatchRecordsTest, ADamagedDatabaseTakesNoImportAndSaysHowToSalvage)
{
    QByteArray many;
    // Each name is about 156 bytes in UTF-8 (3 for 人, up to 2 digits, the hyphen and 150 x), so 40
    // of them come to some 6 KB. That is more than one page of SQLite's usual 4096 bytes, so the
    // page holding 人20- is only one of several.
    for (int k = 0; k < 40; ++k)
        many += QStringLiteral("人%1-%2,,\n").arg(k).arg(QString(150, u'x')).toUtf8();
    write("many.csv", many);
    ASSERT_EQ(run({ QStringLiteral("--records-import"), path("many.csv") }).exitCode, 0);
    ASSERT_TRUE(DamageTablePageHolding(database(), QByteArrayLiteral("人20-")));
    // Taken after the damage and before the import, so the comparison at the end shows that a
    // refused import neither repairs nor changes the file.
    const QByteArray damaged = read("velmoth.sqlite");
    write("three.csv", "A,,\nB,,\nC,,\n");
    const ToolRun result = run({ QStringLiteral("--records-import"), path("three.csv") });
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, QByteArray());
    EXPECT_TRUE(result.err.contains("is damaged")) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("--records-salvage")) << result.err.toStdString();
    EXPECT_EQ(read("velmoth.sqlite"), damaged);
}

// The salvage takes no file argument: it reads the database named by --records and writes a new
// one next to it, leaving the source byte for byte as it was.
TEST_F(BatchRecordsTest, SalvageCopiesEveryReadableRowIntoANewDatabaseBeside)
{
    write("good.csv", "佐藤,さとう,\n加藤,かとう,\n");
    ASSERT_EQ(run({ QStringLiteral("--records-import"), path("good.csv") }).exitCode, 0);
    const QByteArray stored = read("velmoth.sqlite");
    const ToolRun result = run({ QStringLiteral("--records-salvage") });
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.startsWith("copied 2 persons, 0 readings and 0 notes to "))
        << result.out.toStdString();
    // The tool chooses the middle of the file name, so the test finds the copy by pattern. The
    // pattern does not match velmoth.sqlite itself.
    const QStringList made
        = QDir(dir.path()).entryList({ QStringLiteral("velmoth-salvaged-*.sqlite") });
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(result.out.contains(made.front().toUtf8()));
    EXPECT_EQ(read("velmoth.sqlite"), stored);
    RecordsDatabase copy(dir.filePath(made.front()));
    ASSERT_EQ(copy.open(false), RecordsState::Ready);
    EXPECT_EQ(copy.findByName(QStringLiteral("加藤")).size(), 1);
}

// Without --records the database is the program's own, beside its group folders: per user for
// an installed copy.
TEST(BatchRecordsDefault, UsesTheDatabaseInTheUsersDataFolder)
{
    QTemporaryDir beside;
    QTemporaryDir data;
    // The tool runs as a copy in an otherwise empty folder, so that nothing it finds beside itself
    // comes from the build. QFile::copy keeps the permissions, so the copy can be executed.
    const QString tool = beside.filePath(QStringLiteral("velmoth-batch"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMOTH_BATCH), tool));
    const QString csv = beside.filePath(QStringLiteral("c.csv"));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("杏奈,あんな,\n");
    file.close();
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // This moves the data folder into a temporary one and keeps the test away from the records of
    // the user who runs it.
    env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    process.setProcessEnvironment(env);
    process.start(tool, { QStringLiteral("--records-import"), csv });
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QString database = data.filePath(QStringLiteral("velmoth/velmoth.sqlite"));
    // The temporary data folder started empty, so the tool created this one, open to the owner
    // alone.
    EXPECT_EQ(modeOf(data.filePath(QStringLiteral("velmoth"))), 0700u);
    RecordsDatabase records(database);
    ASSERT_EQ(records.open(false), RecordsState::Ready) << records.message().toStdString();
    EXPECT_EQ(records.findByName(QStringLiteral("杏奈")).size(), 1);
}

// What an import says and adds, by its exit status: 0 all added, 1 some refused, 2 nothing added
// because every line was refused or the file cannot be taken as it is.
TEST_F(BatchRecordsTest, ImportExitStatusSaysWhatWasAdded)
{
    // The out field is the whole standard output, while errPart is only a piece of standard error.
    // The added field is the count in the database afterwards, which checks the summary against
    // the stored data.
    struct Row {
        const char *name;
        QByteArray csv;
        QStringList extra;
        int exitCode;
        const char *out;
        const char *errPart; // "" for no output on standard error
        qint64 added;
    };
    // The cp932 row prints no summary, because the file as a whole is refused. An open quote costs
    // its own line only: the two persons after it are added. The four dates are the same day,
    // 1980-05-03, since 昭和55 is 1925 + 55. EF BF BD is valid UTF-8 for U+FFFD and so a character
    // of the name, not a decoding error. An empty file gives status 0 although nobody is added, as
    // no line was refused.
    const Row rows[] = {
        { "EveryLineRefused", "森,もり,1990-02-30\nX,x,\n", {}, 2,
            "added 0 persons, refused 2 lines, skipped 0 already in the records\n",
            ":2: the reading \"x\" is not kana", 0 },
        { "Utf8ReadAsCodePage932", "佐藤,さとう,\n", { "--input-encoding", "cp932" }, 2, "",
            "is UTF-8 text, not code page 932: import it without --input-encoding cp932", 0 },
        { "OpenQuoteSwallowsNobody", "\"閉じない,あ,\n佐藤,さとう,\n鈴木,すずき,\n", {}, 1,
            "added 2 persons, refused 1 lines, skipped 0 already in the records\n",
            ":1: the quote that opens column 1 is not closed on this line", 2 },
        { "DatesInTheChartsForms", "a,,昭和55年5月3日\nb,,1980年5月3日\nc,,19800503\nd,,S55.5.3\n",
            {}, 0, "added 4 persons, refused 0 lines, skipped 0 already in the records\n", "", 4 },
        { "ReplacementCharacterIsText", "\xEF\xBF\xBD子,,\n", {}, 0,
            "added 1 persons, refused 0 lines, skipped 0 already in the records\n", "", 1 },
        { "EmptyFile", "", {}, 0,
            "added 0 persons, refused 0 lines, skipped 0 already in the records\n", "", 0 },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Files named after the row give each import a new database, so each count starts from
        // zero persons.
        const QString csv = path(row.name) + QStringLiteral(".csv");
        const QString db = path(row.name) + QStringLiteral(".sqlite");
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.csv);
        file.close();
        const ToolRun result = RunTool(
            QStringList { QStringLiteral("--records-import"), csv, QStringLiteral("--records"), db }
            + row.extra);
        EXPECT_EQ(result.exitCode, row.exitCode) << result.err.toStdString();
        EXPECT_EQ(result.out, row.out);
        // contains() is true for an empty string, so the rows that expect silence need a
        // comparison of their own.
        if (*row.errPart == '\0')
            EXPECT_EQ(result.err, QByteArray());
        else
            EXPECT_TRUE(result.err.contains(row.errPart)) << result.err.toStdString();
        RecordsDatabase records(db);
        ASSERT_EQ(records.open(), RecordsState::Ready);
        EXPECT_EQ(records.personCount(), row.added);
    }
}

// The same file twice adds nobody the second time: each person the records hold already (the
// same birth date and name or reading) is skipped and counted, unless --on-duplicate add.
TEST_F(BatchRecordsTest, ImportOfTheSameFileAgainAddsNobody)
{
    write(
        "clients.csv", "佐藤優子,さとうゆうこ,昭和55年5月3日\n鈴木,すずき,\n森,もり,1990-02-30\n");
    const QStringList import { QStringLiteral("--records-import"), path("clients.csv") };
    const ToolRun first = run(import);
    EXPECT_EQ(first.exitCode, 1);
    EXPECT_EQ(first.out, "added 2 persons, refused 1 lines, skipped 0 already in the records\n");
    // The counts equal those of a plain second import. The option is written with = here and as
    // two arguments further down, and both forms must work.
    const ToolRun again = run(import + QStringList { QStringLiteral("--on-duplicate=skip") });
    EXPECT_EQ(again.exitCode, 1) << again.err.toStdString(); // the refused line is refused again
    EXPECT_EQ(again.out, "added 0 persons, refused 1 lines, skipped 2 already in the records\n");
    // Refused nothing, skipped everyone: nothing went wrong.
    write("known.csv", "佐藤 優子,さとうゆうこ,1980-05-03\n");
    // The name has a space that the stored one lacks and the date is in another form, yet this is
    // the same person: 昭和55 is 1980, so the birth dates agree, and so does the reading.
    const ToolRun known = run({ QStringLiteral("--records-import"), path("known.csv") });
    EXPECT_EQ(known.exitCode, 0) << known.err.toStdString();
    EXPECT_EQ(known.out, "added 0 persons, refused 0 lines, skipped 1 already in the records\n");
    const ToolRun added
        = run(import + QStringList { QStringLiteral("--on-duplicate"), QStringLiteral("add") });
    EXPECT_EQ(added.out, "added 2 persons, refused 1 lines, skipped 0 already in the records\n");
    RecordsDatabase records(database());
    ASSERT_EQ(records.open(), RecordsState::Ready);
    // Two from the first import, none from the two that skipped, two more from the one with add:
    // 4.
    EXPECT_EQ(records.personCount(), 4);
}

TEST_F(BatchRecordsTest, OnDuplicateTakesSkipOrAddWithAnImportOnly)
{
    write("clients.csv", "佐藤,さとう,\n");
    // run() adds --records to each row. In the last row that makes a call with a name and no
    // import, and the message must still be about --on-duplicate.
    const struct {
        QStringList arguments;
        const char *message;
    } rows[] = {
        { { "--records-import", path("clients.csv"), "--on-duplicate", "merge" },
            "--on-duplicate must be skip or add, not \"merge\"" },
        { { "--records-export", path("out.csv"), "--on-duplicate", "add" },
            "--on-duplicate goes with --records-import" },
        { { "--on-duplicate", "skip", "ANNA" }, "--on-duplicate goes with --records-import" },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.message);
        const ToolRun result = run(row.arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.err.contains(row.message)) << result.err.toStdString();
        EXPECT_EQ(result.out, QByteArray());
    }
}

// The summary is the import's answer: when it cannot be written the status is 2, and the message
// says that the persons were added all the same.
TEST_F(BatchRecordsTest, ImportWhoseSummaryCannotBeWrittenIsStatus2)
{
    // On Linux each write to /dev/full fails as if the disk were full; a system without the device
    // skips the test.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full here";
    write("one.csv", "杏奈,あんな,\n");
    QProcess process;
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(VELMOTH_BATCH),
        { QStringLiteral("--records-import"), path("one.csv"), QStringLiteral("--records"),
            database() });
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 2);
    const QByteArray err = process.readAllStandardError();
    EXPECT_TRUE(err.startsWith("velmoth-batch: cannot write the summary")) << err.toStdString();
    // The persons are stored before the summary is printed, so a failed print does not undo them.
    // Without these words status 2 would read as nothing added.
    EXPECT_TRUE(err.contains("the 1 persons were added")) << err.toStdString();
    EXPECT_EQ(err.count('\n'), 1);
    RecordsDatabase records(database());
    ASSERT_EQ(records.open(), RecordsState::Ready);
    EXPECT_EQ(records.personCount(), 1);
}
