/*
 * Runs the batch tool on a prepared group and checks the seven meanings that --item all puts into
 * each record and the PDF sheets that --reading writes. The fixture saves the group and takes a
 * snapshot of the group folders before each test, and afterwards the folders must still match it.
 * The tests pass the group options first, then their own options and names, and compare output,
 * exit status and folder content. Sheet names carry the current date, so the expected names are
 * worked out at run time. Several tests first put files into the sheet folder, because the result
 * depends on what a run finds there.
 */
#include "batchtesting.h"

#include "engine/reading.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// --item all and --reading DIR: all seven meanings of each name, and a reading sheet per name.

namespace {

// Group 5 "Gamma": default values, "11" active; item 1 "性格", item 2 named with a tab, item 3
// without a name; meaning 3 of every item "意味i", of item 2 with a line break.
class ItemsAndSheetsTest : public testing::Test {
protected:
    // The loop fills the items evenly and the lines after it overwrite items 1 to 3 with the
    // awkward cases, so they must stay behind it. The snapshot comes after the save, or TearDown
    // would take the fixture's own group for a change.
    void SetUp() override
    {
        GroupData group = DefaultGroup();
        group.GroupName = QStringLiteral("Gamma");
        group.SpecialOn[0] = 1;
        group.SpecialNum[0] = QStringLiteral("11");
        for (int item = 1; item <= GroupData::ItemCount; ++item) {
            group.itemName(item) = QStringLiteral("項目%1").arg(item);
            group.meaning(item, 3) = QStringLiteral("意味%1").arg(item);
        }
        group.itemName(1) = QStringLiteral("性格");
        group.itemName(2) = QStringLiteral("a\tb");
        group.itemName(3).clear();
        group.meaning(2, 3) = QStringLiteral("一行目\r\n二行目");
        folders.save(5, group);
        before = folders.snapshot();
        ASSERT_TRUE(out.isValid());
    }

    void TearDown() override
    {
        EXPECT_EQ(folders.snapshot(), before) << "the group folders changed";
    }

    QStringList group5() const { return { "--groups", folders.root(), "--group", "5" }; }

    // The files in the sheet folder, and that each is a PDF.
    QStringList sheetFiles() const
    {
        // Hidden files are listed too, since the tool's temporary files begin with a dot: a
        // leftover one must show up.
        const QStringList files
            = QDir(out.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        for (const QString &file : files) {
            QFile pdf(QDir(out.path()).filePath(file));
            EXPECT_TRUE(pdf.open(QIODevice::ReadOnly) && pdf.read(5) == "%PDF-")
                << file.toStdString();
        }
        return files;
    }

    GroupFolders folders;
    QMap<QString, QString> before;
    QTemporaryDir out;
};

const QByteArray Header = "name\ttranslation\truling\tvalid\teven\todd\tpass1\tpass2\tpass3";

TEST_F(ItemsAndSheetsTest, ItemAllGivesSevenColumnsNamedAfterTheItems)
{
    const ToolRun run = RunTool(group5() << "--item"
                                         << "all"
                                         << "ANNA"
                                         << "FC"
                                         << "!?");
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // ANNA is 1551: 1+5+5+1 = 12, then 1+2 = 3, and ruling 3 has the meanings set above. FC is 83:
    // 8+3 = 11, which stays because this group has 11 active, and its meanings are empty. A name
    // without letters still gets a row with the full number of columns. The tab and the line break
    // are escaped, so a record stays on one line, and the item without a name is headed item3.
    EXPECT_EQ(run.lines(),
        (QList<QByteArray> { Header + "\t性格\ta\\tb\titem3\t項目4\t項目5\t項目6\t項目7",
            "ANNA\t1551\t3\t4\t0\t4\t12\t3\t0\t意味1\t一行目\\r\\n二行目\t意味3\t意味4\t意味5\t意味"
            "6\t意味7",
            "FC\t83\t11\t2\t1\t1\t11\t0\t0\t\t\t\t\t\t\t",
            "!?\t  \t0\t\t\t\t\t\t\t\t\t\t\t\t\t" }));

    const ToolRun csv = RunTool(group5() << "--item=all"
                                         << "--format"
                                         << "csv"
                                         << "ANNA");
    // CSV keeps the tab and the line break as they are and puts the field with the break in
    // quotes.
    EXPECT_EQ(csv.out,
        "name,translation,ruling,valid,even,odd,pass1,pass2,pass3,性格,a\tb,item3,項目4,項目5,"
        "項目6,項目7\r\n"
        "ANNA,1551,3,4,0,4,12,3,0,意味1,\"一行目\r\n二行目\",意味3,意味4,意味5,意味6,意味7\r\n");
}

TEST_F(ItemsAndSheetsTest, ItemAllInJsonIsAnArrayOfNumberNameAndMeaning)
{
    const ToolRun run = RunTool(group5() << "--item"
                                         << "all"
                                         << "--format"
                                         << "json"
                                         << "ANNA"
                                         << "!?");
    EXPECT_EQ(run.exitCode, 0);
    const QJsonArray records = QJsonDocument::fromJson(run.out).array();
    ASSERT_EQ(records.size(), 2);
    const QJsonArray meanings = records[0].toObject()["meanings"].toArray();
    ASSERT_EQ(meanings.size(), 7);
    EXPECT_EQ(meanings[0].toObject(),
        (QJsonObject { { "number", 1 }, { "name", "性格" }, { "meaning", "意味1" } }));
    EXPECT_EQ(meanings[1].toObject()["name"].toString(), QStringLiteral("a\tb"));
    EXPECT_EQ(meanings[1].toObject()["meaning"].toString(), QStringLiteral("一行目\r\n二行目"));
    EXPECT_EQ(meanings[2].toObject()["name"].toString(), QString()); // the item's own, empty
    EXPECT_EQ(meanings[6].toObject()["number"].toInt(), 7);
    const QJsonArray none = records[1].toObject()["meanings"].toArray();
    ASSERT_EQ(none.size(), 7);
    // The default x would come back if the meaning were missing or null, so this asks for a string
    // that is there and empty.
    EXPECT_EQ(none[0].toObject()["meaning"].toString(QStringLiteral("x")), QString());
}

// One sheet per name with a result, in the folder and nowhere else, its file name made safe and
// unique within the run; the records name the file.
TEST_F(ItemsAndSheetsTest, ReadingWritesOneSafelyNamedSheetPerName)
{
    const QString dir = out.path() + QStringLiteral("/sheets"); // made when missing
    const ToolRun run = RunTool(group5()
        << "--reading" << dir << "--"
        << "ANNA"
        << "ANNA"
        << "anna"
        << "../x/FUN"
        << ".hidden A"
        << "con" << QStringLiteral("A\x01\u202Egpj.exe") << "!?" << QString(300, u'A'));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QByteArray());
    // The name the program's sheet window proposes for the same sheet.
    const QString day = QDate::currentDate().toString(u"yyyy-MM-dd");
    // In the order of the arguments. The counter ignores case, so anna is the third of its name.
    // Leading dots go and a slash becomes an underscore: ../x/FUN gives _x_FUN. The name con, a
    // reserved device name on Windows, gets an underscore. The control character and the direction
    // override together become a single underscore, and 300 letters are cut to 60. The empty entry
    // stands for !?, which has no result and so no sheet.
    QStringList expected = { "ANNA", "ANNA (2)", "anna (3)", "_x_FUN", "hidden A", "con_",
        "A_gpj.exe", "", QString(60, u'A') };
    for (QString &file : expected) {
        if (!file.isEmpty()) {
            // The day goes before the counter, so the second ANNA ends in the day, then (2), then
            // .pdf.
            const qsizetype suffix = file.indexOf(QStringLiteral(" ("));
            file.insert(suffix < 0 ? file.size() : suffix, QStringLiteral("_鑑定書_") + day);
            file += QStringLiteral(".pdf");
        }
    }
    EXPECT_EQ(expected[0], ProposedSheetFileName(QStringLiteral("ANNA"), QDate::currentDate()));
    QStringList sheets;
    for (const QByteArray &line : run.lines().mid(1))
        sheets << QString::fromUtf8(line.split('\t').last());
    ASSERT_EQ(sheets.size(), expected.size());
    for (int i = 0; i < sheets.size(); ++i)
        EXPECT_EQ(sheets[i], expected[i].isEmpty() ? QString() : dir + u'/' + expected[i]) << i;
    EXPECT_EQ(run.lines().first(), Header + "\tsheet");

    QStringList files = QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    QStringList wanted = expected;
    // The name without a sheet has no file. What is left is sorted, as the folder listing is, so
    // that the two can be compared.
    wanted.removeAll(QString());
    wanted.sort();
    EXPECT_EQ(files, wanted);
    // The folder above holds nothing but the sheet folder, so ../x/FUN did not write outside it.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList { "sheets" });

    // The sheet itself: the name, the group's name, the number, an item and its meaning.
    const QString text = [&] {
        QProcess pdftotext;
        // The argument - makes pdftotext print the text to standard output; the test needs that
        // program installed.
        pdftotext.start(QStringLiteral("pdftotext"), { dir + u'/' + expected[0], "-" });
        EXPECT_TRUE(pdftotext.waitForFinished(30000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }();
    for (const char16_t *piece :
        { u"鑑定書", u"ANNA", u"Gamma", u"3", u"性格", u"意味1", u"二行目" })
        EXPECT_TRUE(text.contains(QString::fromUtf16(piece)))
            << QString::fromUtf16(piece).toStdString();
}

TEST_F(ItemsAndSheetsTest, AnExistingFileIsReplacedOnlyWithForce)
{
    const QString existing
        = QDir(out.path())
              .filePath(ProposedSheetFileName(QStringLiteral("FUN"), QDate::currentDate()));
    {
        // The block closes the file, so its content is on disk before the tool runs.
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("mine");
    }
    const ToolRun refused = RunTool(group5() << "--reading" << out.path() << "ANNA"
                                             << "FUN");
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.startsWith("velmoth-batch: ")) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("--force"));
    EXPECT_EQ(refused.err.count('\n'), 1);
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("mine"));
    kept.close();

    const ToolRun forced = RunTool(group5() << "--reading" << out.path() << "--force"
                                            << "ANNA"
                                            << "FUN");
    EXPECT_EQ(forced.exitCode, 0) << forced.err.toStdString();
    EXPECT_EQ(sheetFiles(),
        (QStringList { ProposedSheetFileName(QStringLiteral("ANNA"), QDate::currentDate()),
            QFileInfo(existing).fileName() })); // no temporary left
    // The replacement has the permissions of any new file, not those of a private temporary one.
    QTemporaryDir other;
    // A file made under the same umask supplies the expected permissions, so the test does not
    // depend on the user's settings.
    QFile fresh(other.filePath(QStringLiteral("fresh")));
    ASSERT_TRUE(fresh.open(QIODevice::WriteOnly));
    EXPECT_EQ(QFileInfo(existing).permissions(), QFileInfo(fresh).permissions());
}

// A run's start removes the temporary files that killed runs left, never one that a running run
// is still writing: that one is locked as long as its run lives.
TEST_F(ItemsAndSheetsTest, StartUpRemovesOnlyTemporaryFilesThatNoRunningRunOwns)
{
    // Makes a half-written temporary file: a dot, a sheet's name, another dot and six characters.
    // O_EXCL makes an existing file an error. The descriptor comes back open and the caller must
    // close it, because a lock on it lasts only as long as it is open.
    const auto makeTemporary = [&](const char *name) {
        const QString path = QDir(out.path()).filePath(QString::fromUtf8(name));
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL, 0600);
        EXPECT_GE(fd, 0) << name;
        EXPECT_EQ(::write(fd, "%PDF-1.4 half", 13), 13);
        return fd;
    };
    const int live = makeTemporary(".OTHER_鑑定書_2026-01-01.pdf.aB3dE9");
    // flock ties the lock to the open file, so the tool's process meets it until live is closed
    // after the run.
    ASSERT_EQ(::flock(live, LOCK_EX | LOCK_NB), 0);
    ::close(makeTemporary(".KILLED_鑑定書_2026-01-01.pdf.Zz09Qq")); // nobody holds it

    const ToolRun run = RunTool(group5() << "--reading" << out.path() << "ANNA");
    ::close(live);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
        (QStringList { QStringLiteral(".OTHER_鑑定書_2026-01-01.pdf.aB3dE9"),
            ProposedSheetFileName(QStringLiteral("ANNA"), QDate::currentDate()) }));
}

// Two runs writing into one folder at the same time both write all their sheets.
TEST_F(ItemsAndSheetsTest, TwoRunsIntoOneFolderSideBySideBothWriteEverySheet)
{
    QStringList first;
    QStringList second;
    for (int i = 0; i < 30; ++i) {
        first << QStringLiteral("A%1 ANNA").arg(i);
        second << QStringLiteral("B%1 BOB").arg(i);
    }
    QProcess earlier;
    earlier.start(
        QStringLiteral(VELMOTH_BATCH), group5() << "--reading" << out.path() << "--force" << first);
    ASSERT_TRUE(earlier.waitForStarted());
    // Ends the first run's standard input, so that it cannot wait for more.
    earlier.closeWriteChannel();
    // The second run starts while the first one writes its sheets.
    for (int wait = 0; wait < 3000 && QDir(out.path()).isEmpty(QDir::Files | QDir::Hidden); ++wait)
        QThread::msleep(10);
    // Three runs of ten names rather than one of thirty: each start clears abandoned temporary
    // files, so this happens several times while the first run may still be writing.
    for (int round = 0; round < 3; ++round) {
        const ToolRun later = RunTool(
            group5() << "--reading" << out.path() << "--force" << second.mid(round * 10, 10));
        EXPECT_EQ(later.exitCode, 0) << later.err.toStdString();
    }
    ASSERT_TRUE(earlier.waitForFinished(60000));
    EXPECT_EQ(earlier.exitCode(), 0) << earlier.readAllStandardError().toStdString();
    // 30 + 30 = 60. Hidden files count too, so a lost sheet or a leftover temporary file changes
    // the number.
    EXPECT_EQ(sheetFiles().size(), first.size() + second.size());
}

TEST_F(ItemsAndSheetsTest, AFolderThatTakesNoSheetIsAnErrorBeforeAnyOutput)
{
    QFile file(QDir(out.path()).filePath(QStringLiteral("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString unwritable = QStringLiteral("/proc/self"); // takes no new file, not even root's
    // A path that is a file, a folder that cannot be made because its parent is a file, and a
    // folder that takes no new file.
    for (const QString &dir :
        { file.fileName(), file.fileName() + QStringLiteral("/sub"), unwritable }) {
        if (dir == unwritable && !QFileInfo(unwritable).isDir())
            continue;
        const ToolRun run = RunTool(group5() << "--reading" << dir << "ANNA");
        EXPECT_EQ(run.exitCode, 2) << dir.toStdString();
        // The folder has to be tried before the first record is printed, or the header would
        // already be out when the error comes.
        EXPECT_EQ(run.out, QByteArray()) << dir.toStdString();
        EXPECT_TRUE(run.err.startsWith("velmoth-batch: ")) << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    }
}

} // namespace
