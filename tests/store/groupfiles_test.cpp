#include "store/groupfiles.h"

#include "state/runstate.h"
#include "store/cp932.h"
#include "store/grouplocation.h"

#include "storetesting.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int openDescriptorCount()
{
    return int(QDir(QStringLiteral("/proc/self/fd"))
                   .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                   .size());
}

QString writeErrorText(int error)
{
    return QString::fromUtf16(u"\u30D5\u30A1\u30A4\u30EB\u66F8\u8FBC\u307F\u30A8\u30E9\u30FC")
        + QStringLiteral("\r\nERROR CODE = %1").arg(error);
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
    RunState state;
    state.AppDir = dir.appDir();
    state.groupName(9) = QStringLiteral("stale");

    PrepareGroupFolders(state);

    for (int group = 1; group <= RunState::GroupCount; ++group) {
        const QFileInfo folder(GroupFolderPath(state.AppDir, group));
        EXPECT_EQ(folder.isDir(), group != 5) << group;
        EXPECT_EQ(
            state.groupName(group), group == 3 ? QString::fromUtf16(u"\u7B2C\u4E09") : QString())
            << group;
    }
    EXPECT_EQ(dir.entries().size(), RunState::GroupCount);
    EXPECT_EQ(dir.readBytes(QStringLiteral("ANS03/ANSWER1.DAT")), "[kept]\r\n");
    EXPECT_EQ(dir.entries(QStringLiteral("ANS01")), QStringList());
}

struct NameRow {
    const char *name;
    QByteArray record; // nothing: no file
    const char16_t *groupName;
};

void PrintTo(const NameRow &row, std::ostream *os)
{
    *os << row.name;
}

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
    const QByteArray fresh = QFile::encodeName(dir.path(QStringLiteral("fresh.DAT")));
    const QByteArray kept = QFile::encodeName(dir.path(QStringLiteral("kept.DAT")));
    dir.writeBytes(QStringLiteral("kept.DAT"), "old");
    ASSERT_EQ(::chmod(kept.constData(), 0600), 0);
    WriteAllText(QStringLiteral("x"), QFile::decodeName(fresh), sink);
    WriteAllText(QStringLiteral("x"), QFile::decodeName(kept), sink);
    struct stat info = {};
    ASSERT_EQ(::stat(fresh.constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    ASSERT_EQ(::stat(kept.constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

struct FailureRow {
    const char *name;
    const char *target; // below the application folder
    int error;
};

void PrintTo(const FailureRow &row, std::ostream *os)
{
    *os << row.name;
}

class WriteFailureTest : public testing::TestWithParam<FailureRow> { };

// The write fails, says so once with the failing call's error number, and changes nothing on disk.
TEST_P(WriteFailureTest, ShowsTheErrorNumberAndLeavesTheFolderAsItWas)
{
    const FailureRow &row = GetParam();
    TempAppDir dir;
    QDir().mkdir(dir.path(QStringLiteral("ANS02")));
    QDir().mkdir(dir.path(QStringLiteral("ANS02/ANSWER0.DAT")));
    const QStringList before = dir.entries(QStringLiteral("ANS02"));
    const int descriptors = openDescriptorCount();
    RecordingSink sink;

    EXPECT_FALSE(
        WriteAllText(QStringLiteral("[a]"), dir.path(QString::fromUtf8(row.target)), sink));

    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, writeErrorText(row.error));
    EXPECT_EQ(sink.messages[0].title, u"VELMOTH");
    EXPECT_EQ(dir.entries(QStringLiteral("ANS02")), before);
    EXPECT_FALSE(QFileInfo::exists(dir.path(QStringLiteral("ANS01"))));
    EXPECT_EQ(openDescriptorCount(), descriptors);
}

INSTANTIATE_TEST_SUITE_P(Table, WriteFailureTest,
    testing::Values(FailureRow { "missing folder", "ANS01/ANSWER0.DAT", ENOENT },
        FailureRow { "target is a folder", "ANS02/ANSWER0.DAT", EISDIR }),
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
    EXPECT_EQ(sink.messages[0].text, writeErrorText(EFBIG));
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
    EXPECT_EQ(sink.messages[0].text, writeErrorText(EACCES));
    EXPECT_EQ(dir.readBytes(QStringLiteral("ANSWER0.DAT")), "[old]\r\n");
}

TEST(WriteErrorMessage, NamesTheErrorNumberInDecimal)
{
    EXPECT_EQ(WriteErrorMessage(28), writeErrorText(28));
    EXPECT_TRUE(WriteErrorMessage(28).endsWith(QStringLiteral("\r\nERROR CODE = 28")));
}

} // namespace
