#include "store/groupfiles.h"

#include "store/cp932.h"
#include "store/grouplocation.h"
#include "store/grouprecords.h"

#include "smalldisk.h"
#include "storetesting.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace {

using velmoth_test::PrintTo;

int openDescriptorCount()
{
    return int(QDir(QStringLiteral("/proc/self/fd"))
                   .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                   .size());
}

// The message as it always began (people and scripts know it), then the file and the cause.
QString writeErrorText(int error, const QString &path, const QString &cause)
{
    return QString::fromUtf16(u"\u30D5\u30A1\u30A4\u30EB\u66F8\u8FBC\u307F\u30A8\u30E9\u30FC")
        + QStringLiteral("\r\nERROR CODE = %1\r\n").arg(error) + path + QStringLiteral("\r\n")
        + cause;
}

// Makes every write that would grow a file beyond `bytes` fail with EFBIG instead of killing the
// process, until the guard goes out of scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_oldLimit);
        rlimit lowered = m_oldLimit;
        lowered.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_oldLimit);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_oldLimit = {};
    void (*m_oldHandler)(int) = nullptr;
};

TEST(ExecutableFolder, IsTheExecutablesFolderWithOneSeparator)
{
    const QString folder = ExecutableFolder();
    const QString executable = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    EXPECT_EQ(folder, QFileInfo(executable).absolutePath() + u'/');
    EXPECT_FALSE(folder.endsWith(QStringLiteral("//")));
}

TEST(ExecutableFolder, FollowsTheApplicationObjectWhenThereIsOne)
{
    int argc = 1;
    char name[] = "test_store";
    char *argv[] = { name, nullptr };
    QCoreApplication app(argc, argv);
    EXPECT_EQ(ExecutableFolder(), QCoreApplication::applicationDirPath() + u'/');
}

TEST(WithTrailingSeparator, AddsOnlyAMissingSeparator)
{
    EXPECT_EQ(WithTrailingSeparator(QStringLiteral("/opt/app")), u"/opt/app/");
    EXPECT_EQ(WithTrailingSeparator(QStringLiteral("/opt/app/")), u"/opt/app/");
    EXPECT_EQ(WithTrailingSeparator(QStringLiteral("/")), u"/");
}

TEST(GroupPaths, UseTheFixedUpperCaseNames)
{
    const QString appDir = QStringLiteral("/x/");
    EXPECT_EQ(GroupFolderPath(appDir, 1), u"/x/ANS01");
    EXPECT_EQ(GroupFolderPath(appDir, 25), u"/x/ANS25");
    EXPECT_EQ(GroupFilePath(appDir, 1, 0), u"/x/ANS01/ANSWER0.DAT");
    EXPECT_EQ(GroupFilePath(appDir, 7, 3), u"/x/ANS07/ANSWER3.DAT");
    EXPECT_EQ(GroupFilePath(appDir, 25, 7), u"/x/ANS25/ANSWER7.DAT");
}

TEST(PrepareGroupFolders, CreatesTheMissingFoldersAndReadsTheNames)
{
    TempAppDir dir;
    dir.writeBytes(
        QStringLiteral("ANS03/ANSWER0.DAT"), "[1][2][3][4][5][6][7][\x91\xe6\x8e\x4f]\r\n");
    dir.writeBytes(QStringLiteral("ANS03/ANSWER1.DAT"), "[kept]\r\n");
    dir.writeBytes(QStringLiteral("ANS05"), "a file where a folder belongs");
    const std::array<QString, GroupCount> names = PrepareGroupFolders(dir.appDir());

    for (int group = 1; group <= GroupCount; ++group) {
        const QFileInfo folder(GroupFolderPath(dir.appDir(), group));
        EXPECT_EQ(folder.isDir(), group != 5) << group;
        EXPECT_EQ(names.at(group - 1), group == 3 ? QString::fromUtf16(u"\u7B2C\u4E09") : QString())
            << group;
    }
    EXPECT_EQ(dir.entries().size(), GroupCount);
    EXPECT_EQ(dir.readBytes(QStringLiteral("ANS03/ANSWER1.DAT")), "[kept]\r\n");
    EXPECT_EQ(dir.entries(QStringLiteral("ANS01")), QStringList());
}

// What a killed save leaves behind is ".ANSWERk.DAT." and the six characters mkostemp chooses:
// those regular files go at the next preparation, every other name stays.
TEST(PrepareGroupFolders, RemovesOnlyTheLeftoversOfOurOwnSaves)
{
    struct Entry {
        const char *name;
        bool removed;
    };
    const Entry files[] = {
        { ".ANSWER0.DAT.a1B2c3", true },
        { ".ANSWER7.DAT.ZZZZZZ", true },
        { ".ANSWER3.DAT.abc12", false }, // five characters
        { ".ANSWER3.DAT.abc1234", false }, // seven
        { ".ANSWER3.DAT.abc-12", false }, // not one of mkostemp's characters
        { ".ANSWER8.DAT.abcdef", false }, // no such group file
        { ".answer3.dat.abcdef", false },
        { "ANSWER3.DAT.abcdef", false }, // not hidden
        { ".ANSWER3.DAT.abcdef.bak", false },
        { ".other.abcdef", false },
        { "ANSWER3.DAT", false },
    };
    TempAppDir dir;
    for (const Entry &entry : files)
        dir.writeBytes(QStringLiteral("ANS03/") + QString::fromLatin1(entry.name), "[x]\r\n");
    // A folder or a link under our pattern is not a file we made.
    QDir().mkpath(dir.path(QStringLiteral("ANS03/.ANSWER1.DAT.folder")));
    dir.writeBytes(QStringLiteral("elsewhere.DAT"), "[kept]\r\n");
    ASSERT_TRUE(QFile::link(dir.path(QStringLiteral("elsewhere.DAT")),
        dir.path(QStringLiteral("ANS03/.ANSWER2.DAT.linked"))));
    dir.writeBytes(QStringLiteral("ANS12/.ANSWER5.DAT.Xy7890"), "[x]\r\n");
    PrepareGroupFolders(dir.appDir());

    QStringList kept
        = { QStringLiteral(".ANSWER1.DAT.folder"), QStringLiteral(".ANSWER2.DAT.linked") };
    for (const Entry &entry : files) {
        if (!entry.removed)
            kept.append(QString::fromLatin1(entry.name));
    }
    kept.sort();
    EXPECT_EQ(dir.entries(QStringLiteral("ANS03")), kept);
    EXPECT_EQ(dir.entries(QStringLiteral("ANS12")), QStringList());
    EXPECT_EQ(dir.readBytes(QStringLiteral("elsewhere.DAT")), "[kept]\r\n");
}

struct NameRow {
    const char *name;
    QByteArray record; // nothing: no file
    const char16_t *groupName;
};

class ReadGroupNameTest : public testing::TestWithParam<NameRow> { };

TEST_P(ReadGroupNameTest, IsField7OrEmpty)
{
    const NameRow &row = GetParam();
    TempAppDir dir;
    if (!row.record.isNull())
        dir.writeBytes(QStringLiteral("ANS04/ANSWER0.DAT"), row.record);
    EXPECT_EQ(ReadGroupName(dir.appDir(), 4), QString::fromUtf16(row.groupName));
}

INSTANTIATE_TEST_SUITE_P(Table, ReadGroupNameTest,
    testing::Values(NameRow { "eight fields", NumberedFieldBytes(8), u"f7" },
        NameRow { "full record", NumberedFieldBytes(92), u"f7" },
        NameRow { "seven fields", NumberedFieldBytes(7), u"" }, NameRow { "no fields", "", u"" },
        NameRow { "no file", QByteArray(), u"" },
        NameRow { "more than 1001 fields", NumberedFieldBytes(1500), u"f7" },
        NameRow {
            "name with a long vowel mark", "[][][][][][][][\x83\x8c\x81\x5b]", u"\u30EC\u30FC" }),
    RowNameOf<NameRow>);

TEST(ReadAllText, GivesTheEmptyTextOnEveryFailure)
{
    TempAppDir dir;
    dir.writeBytes(QStringLiteral("empty.DAT"), "");
    QDir().mkdir(dir.path(QStringLiteral("folder")));
    const int before = openDescriptorCount();
    EXPECT_EQ(ReadAllText(dir.path(QStringLiteral("missing.DAT"))), QString());
    EXPECT_EQ(ReadAllText(dir.path(QStringLiteral("nofolder/ANSWER0.DAT"))), QString());
    EXPECT_EQ(ReadAllText(dir.path(QStringLiteral("folder"))), QString());
    EXPECT_EQ(ReadAllText(dir.path(QStringLiteral("empty.DAT"))), QString());
    EXPECT_EQ(openDescriptorCount(), before);
}

TEST(ReadAllText, DecodesTheWholeFile)
{
    TempAppDir dir;
    const QByteArray bytes = "[\x95\x5c][\x83\x5c\x81\x5b]\r\n[\x80]";
    dir.writeBytes(QStringLiteral("ANSWER1.DAT"), bytes);
    EXPECT_EQ(ReadAllText(dir.path(QStringLiteral("ANSWER1.DAT"))),
        QString::fromUtf16(u"[\u8868][\u30BD\u30FC]\r\n[\u0080]"));
}

TEST(WriteAllText, WritesTheTextInCodePage932WithOneLineEnd)
{
    TempAppDir dir;
    RecordingSink sink;
    const QString path = dir.path(QStringLiteral("ANSWER0.DAT"));
    EXPECT_TRUE(WriteAllText(QString::fromUtf16(u"[\u30FC][a\r\nb]"), path, sink));
    EXPECT_EQ(dir.readBytes(QStringLiteral("ANSWER0.DAT")), "[\x81\x5b][a\r\nb]\r\n");
    EXPECT_TRUE(WriteAllText(QStringLiteral("[new]"), path, sink));
    EXPECT_EQ(dir.readBytes(QStringLiteral("ANSWER0.DAT")), "[new]\r\n");
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(dir.entries(), QStringList { QStringLiteral("ANSWER0.DAT") });
}

TEST(WriteAllText, KeepsThePermissionsOfTheReplacedFile)
{
    TempAppDir dir;
    RecordingSink sink;
    const QByteArray kept = QFile::encodeName(dir.path(QStringLiteral("ANS01/ANSWER0.DAT")));
    dir.writeBytes(QStringLiteral("ANS01/ANSWER0.DAT"), "old");
    ASSERT_EQ(::chmod(kept.constData(), 0604), 0);
    WriteAllText(QStringLiteral("x"), QFile::decodeName(kept), sink);
    struct stat info = {};
    ASSERT_EQ(::stat(kept.constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0604u);
}

// A new group file follows the umask and the data folder above its group folder: a folder for
// its user alone gives files for that user alone, whatever the umask.
struct NewFileModeRow {
    const char *name;
    mode_t dataFolderMode;
    mode_t umask;
    mode_t expected;
};

class NewGroupFileModeTest : public testing::TestWithParam<NewFileModeRow> { };

TEST_P(NewGroupFileModeTest, FollowsTheUmaskAndTheDataFolder)
{
    const NewFileModeRow &row = GetParam();
    TempAppDir dir;
    RecordingSink sink;
    QDir().mkpath(dir.path(QStringLiteral("data/ANS01")));
    const QByteArray data = QFile::encodeName(dir.path(QStringLiteral("data")));
    ASSERT_EQ(::chmod(data.constData(), row.dataFolderMode), 0);
    const mode_t saved = ::umask(row.umask);
    const bool written = WriteAllText(
        QStringLiteral("[new]"), dir.path(QStringLiteral("data/ANS01/ANSWER3.DAT")), sink);
    ::umask(saved);
    ASSERT_TRUE(written);
    struct stat info = {};
    ASSERT_EQ(::stat((data + "/ANS01/ANSWER3.DAT").constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, row.expected);
    ::chmod(data.constData(), 0700);
}

INSTANTIATE_TEST_SUITE_P(Table, NewGroupFileModeTest,
    testing::Values(NewFileModeRow { "PrivateFolder", 0700, 022, 0600 },
        NewFileModeRow { "UsualFolder", 0755, 022, 0644 },
        NewFileModeRow { "SharedFolderSharedUmask", 02775, 002, 0664 },
        NewFileModeRow { "SharedFolderStrictUmask", 0777, 077, 0600 }),
    [](const auto &row) { return std::string(row.param.name); });

// Saving a file removes the leftovers of earlier killed saves of that same file, in the folder
// where its temporary file goes; another file's leftovers wait for that file's own save.
TEST(WriteAllText, RemovesTheLeftoversOfThatFile)
{
    TempAppDir dir;
    RecordingSink sink;
    for (const char *name : { ".ANSWER2.DAT.aaaaaa", ".ANSWER2.DAT.Q1w2E3", ".ANSWER5.DAT.aaaaaa",
             ".ANSWER2.DAT.aaaaa", "ANSWER2.DAT" })
        dir.writeBytes(QStringLiteral("ANS03/") + QString::fromLatin1(name), "[old]\r\n");
    EXPECT_TRUE(
        WriteAllText(QStringLiteral("[new]"), dir.path(QStringLiteral("ANS03/ANSWER2.DAT")), sink));
    EXPECT_EQ(dir.entries(QStringLiteral("ANS03")),
        (QStringList { ".ANSWER2.DAT.aaaaa", ".ANSWER5.DAT.aaaaaa", "ANSWER2.DAT" }));
    EXPECT_EQ(dir.readBytes(QStringLiteral("ANS03/ANSWER2.DAT")), "[new]\r\n");
}

// A group file that is a symbolic link is written through it: the link stays, the file it points
// to gets the new content, replaced atomically beside itself.
struct LinkRow {
    const char *name;
    // Links to make, in order: {link below the application folder, target as written}.
    std::vector<std::pair<const char *, const char *>> links;
    const char *finalTarget; // below the application folder
    bool targetExists;
};

class WriteThroughLinkTest : public testing::TestWithParam<LinkRow> { };

TEST_P(WriteThroughLinkTest, ReplacesTheFileTheLinkPointsTo)
{
    const LinkRow &row = GetParam();
    TempAppDir dir;
    RecordingSink sink;
    QDir().mkpath(dir.path(QStringLiteral("ANS01")));
    QDir().mkpath(dir.path(QStringLiteral("data/deeper")));
    const QString target = QString::fromLatin1(row.finalTarget);
    if (row.targetExists) {
        dir.writeBytes(target, "[old]\r\n");
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path(target)).constData(), 0640), 0);
    }
    for (const auto &[link, to] : row.links) {
        QString written = QString::fromLatin1(to);
        written.replace(QStringLiteral("{root}"), dir.appDir());
        ASSERT_EQ(::symlink(QFile::encodeName(written).constData(),
                      QFile::encodeName(dir.path(QString::fromLatin1(link))).constData()),
            0);
    }
    const QStringList before = dir.entries(QStringLiteral("ANS01"));

    EXPECT_TRUE(
        WriteAllText(QStringLiteral("[new]"), dir.path(QStringLiteral("ANS01/ANSWER4.DAT")), sink));

    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(dir.readBytes(target), "[new]\r\n");
    EXPECT_TRUE(QFileInfo(dir.path(QStringLiteral("ANS01/ANSWER4.DAT"))).isSymLink());
    EXPECT_EQ(dir.entries(QStringLiteral("ANS01")), before);
    EXPECT_EQ(dir.entries(QStringLiteral("data")).filter(QStringLiteral(".ANSWER")), QStringList());
    EXPECT_EQ(dir.entries(QStringLiteral("data/deeper")).filter(QStringLiteral(".ANSWER")),
        QStringList());
    if (row.targetExists) {
        struct stat info = {};
        ASSERT_EQ(::stat(QFile::encodeName(dir.path(target)).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0640u);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WriteThroughLinkTest,
    testing::Values(LinkRow { "relative link", { { "ANS01/ANSWER4.DAT", "../data/meanings.txt" } },
                        "data/meanings.txt", true },
        LinkRow { "absolute link", { { "ANS01/ANSWER4.DAT", "{root}data/meanings.txt" } },
            "data/meanings.txt", true },
        // The second link is relative to its own folder, not to the first link's.
        LinkRow { "chain of links",
            { { "data/hop", "deeper/meanings.txt" }, { "ANS01/ANSWER4.DAT", "../data/hop" } },
            "data/deeper/meanings.txt", true },
        LinkRow { "link to a file not yet there", { { "ANS01/ANSWER4.DAT", "../data/new.txt" } },
            "data/new.txt", false }),
    RowNameOf<LinkRow>);

struct FailureRow {
    const char *name;
    const char *target; // below the application folder
    int error;
    const char16_t *cause;
};

class WriteFailureTest : public testing::TestWithParam<FailureRow> { };

// The write fails, says so once with the failing call's error number, and changes nothing on disk.
TEST_P(WriteFailureTest, ShowsTheErrorNumberAndLeavesTheFolderAsItWas)
{
    const FailureRow &row = GetParam();
    TempAppDir dir;
    QDir().mkdir(dir.path(QStringLiteral("ANS02")));
    QDir().mkdir(dir.path(QStringLiteral("ANS02/ANSWER0.DAT")));
    ASSERT_TRUE(
        QFile::link(QStringLiteral("ANSWER6.DAT"), dir.path(QStringLiteral("ANS02/ANSWER6.DAT"))));
    const QStringList before = dir.entries(QStringLiteral("ANS02"));
    const int descriptors = openDescriptorCount();
    RecordingSink sink;

    EXPECT_FALSE(
        WriteAllText(QStringLiteral("[a]"), dir.path(QString::fromUtf8(row.target)), sink));

    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text,
        writeErrorText(
            row.error, dir.path(QString::fromUtf8(row.target)), QString::fromUtf16(row.cause)));
    EXPECT_EQ(sink.messages[0].title, u"ヴェルモス");
    EXPECT_EQ(dir.entries(QStringLiteral("ANS02")), before);
    EXPECT_FALSE(QFileInfo::exists(dir.path(QStringLiteral("ANS01"))));
    EXPECT_EQ(openDescriptorCount(), descriptors);
}

INSTANTIATE_TEST_SUITE_P(Table, WriteFailureTest,
    testing::Values(FailureRow { "missing folder", "ANS01/ANSWER0.DAT", ENOENT,
                        u"保存先のフォルダがありません。" },
        FailureRow { "target is a folder", "ANS02/ANSWER0.DAT", EISDIR,
            u"同じ名前のフォルダがあるため、ファイルとして保存できません。" },
        FailureRow { "link to itself", "ANS02/ANSWER6.DAT", ELOOP,
            u"シンボリックリンクが循環しているか、多すぎます。" }),
    RowNameOf<FailureRow>);

// A write that fails half-way (here: the file size limit, as a full disk would) leaves the old
// content whole and no temporary file; once the limit is gone the same write works.
TEST(WriteAllText, FailedWriteKeepsTheOldFile)
{
    TempAppDir dir;
    RecordingSink sink;
    const QString path = dir.path(QStringLiteral("ANSWER5.DAT"));
    dir.writeBytes(QStringLiteral("ANSWER5.DAT"), "[old]\r\n");
    const QString text = QStringLiteral("[%1]").arg(QString(4096, u'n'));
    const int descriptors = openDescriptorCount();
    {
        FileSizeLimit limit(100);
        EXPECT_FALSE(WriteAllText(text, path, sink));
    }
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text,
        writeErrorText(EFBIG, path, QStringLiteral("ファイルが大きすぎて書き込めません。")));
    EXPECT_EQ(dir.readBytes(QStringLiteral("ANSWER5.DAT")), "[old]\r\n");
    EXPECT_EQ(dir.entries(), QStringList { QStringLiteral("ANSWER5.DAT") });
    EXPECT_EQ(openDescriptorCount(), descriptors);

    EXPECT_TRUE(WriteAllText(text, path, sink));
    EXPECT_EQ(dir.readBytes(QStringLiteral("ANSWER5.DAT")), EncodeCp932(text) + "\r\n");
}

TEST(WriteAllText, RefusesAFileThatMayNotBeWritten)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write every file";
    TempAppDir dir;
    RecordingSink sink;
    dir.writeBytes(QStringLiteral("ANSWER0.DAT"), "[old]\r\n");
    ASSERT_EQ(
        ::chmod(QFile::encodeName(dir.path(QStringLiteral("ANSWER0.DAT"))).constData(), 0444), 0);
    EXPECT_FALSE(
        WriteAllText(QStringLiteral("[new]"), dir.path(QStringLiteral("ANSWER0.DAT")), sink));
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text,
        writeErrorText(EACCES, dir.path(QStringLiteral("ANSWER0.DAT")),
            QStringLiteral("書き込みが許可されていません。ファイルとフォルダのアクセス権を"
                           "確かめてください。")));
    EXPECT_EQ(dir.readBytes(QStringLiteral("ANSWER0.DAT")), "[old]\r\n");
}

// A full disk, as a small file system shows it: the old content stays, the message says why.
TEST(WriteAllText, FullDiskSaysSo)
{
    SmallDisk disk("64k");
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small file system needs root";
    const QString path = disk.path() + QStringLiteral("ANSWER1.DAT");
    RecordingSink sink;
    EXPECT_TRUE(WriteAllText(QStringLiteral("[old]"), path, sink));
    EXPECT_FALSE(WriteAllText(QString(100'000, u'x'), path, sink));
    const QByteArray kept = TempAppDir::readFile(path);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text,
        writeErrorText(ENOSPC, path, QStringLiteral("ディスクの空きがありません。")));
    EXPECT_EQ(kept, "[old]\r\n");
}

// Every error number that the calls of a save can give has a cause of its own; any other is
// named by the system's text, so that the message never says nothing.
TEST(WriteErrorCause, KnowsEveryErrorASaveCanMeet)
{
    const QString unexpected = WriteErrorCause(EXDEV);
    EXPECT_TRUE(unexpected.contains(QString::fromLocal8Bit(std::strerror(EXDEV))))
        << unexpected.toStdString();
    for (const int error : { EACCES, EPERM, EROFS, ENOSPC, EDQUOT, EFBIG, EIO, ENOENT, ENOTDIR,
             EISDIR, ENAMETOOLONG, ELOOP, EMFILE, ENFILE, ETXTBSY, EBUSY, ENOMEM, EINVAL }) {
        const QString cause = WriteErrorCause(error);
        EXPECT_FALSE(cause.contains(QString::fromLocal8Bit(std::strerror(error))))
            << error << " " << cause.toStdString();
        EXPECT_FALSE(cause.isEmpty()) << error;
    }
}

} // namespace
