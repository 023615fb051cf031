#include "store/singlecopylock.h"

#include "smallmount.h"
#include "storetesting.h"

#include <QFileInfo>

#include <functional>
#include <sys/stat.h>

using velmoth_test::PrintTo;

namespace {

// A lock left by a killed copy: the file stays, nobody holds it.
void leaveStaleLock(const QString &folder)
{
    QFile file(folder + QStringLiteral(".velmoth.lock"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("4711\nvelmoth\nhost\n");
}

struct FolderCase {
    const char *name;
    // Gives the data folder, ready: full, read-only, ... Empty: the case cannot be made here.
    std::function<QString(const TempAppDir &, SmallMount &)> setUp;
    bool staleLock;
};

class SingleCopyLockFolderTest : public testing::TestWithParam<FolderCase> { };

} // namespace

// Whatever state the folder is in, a copy that runs holds the lock and a second copy is refused,
// and a killed copy's lock, which a full or read-only folder keeps from being removed, is taken
// for what it is: no copy runs.
TEST_P(SingleCopyLockFolderTest, OneCopyRunsAndAKilledCopysLockDoesNotCount)
{
    const FolderCase &c = GetParam();
    TempAppDir dir;
    SmallMount mount;
    const QString folder = c.setUp(dir, mount);
    if (folder.isEmpty())
        GTEST_SKIP() << "needs root to mount a small file system";
    const QString lockPath = folder + QStringLiteral(".velmoth.lock");

    SingleCopyLock first(lockPath);
    EXPECT_EQ(first.claim(), SingleCopyLock::Claim::Held);
    SingleCopyLock second(lockPath);
    EXPECT_EQ(second.claim(), SingleCopyLock::Claim::OtherCopyRuns);
    ::chmod(QFile::encodeName(dir.appDir()).constData(), 0700);
}

INSTANTIATE_TEST_SUITE_P(Cases, SingleCopyLockFolderTest,
    testing::Values(FolderCase { "Writable",
                        [](const TempAppDir &d, SmallMount &) { return d.appDir(); }, false },
        FolderCase { "WritableWithStaleLock",
            [](const TempAppDir &d, SmallMount &) {
                leaveStaleLock(d.appDir());
                return d.appDir();
            },
            true },
        FolderCase { "Full",
            [](const TempAppDir &, SmallMount &m) {
                return m.mounted() && m.fill() ? m.path() : QString();
            },
            false },
        FolderCase { "FullWithStaleLock",
            [](const TempAppDir &, SmallMount &m) {
                if (!m.mounted())
                    return QString();
                leaveStaleLock(m.path());
                return m.fill() ? m.path() : QString();
            },
            true },
        FolderCase { "ReadOnly",
            [](const TempAppDir &, SmallMount &m) {
                return m.mounted() && m.remountReadOnly() ? m.path() : QString();
            },
            false },
        FolderCase { "ReadOnlyWithStaleLock",
            [](const TempAppDir &, SmallMount &m) {
                if (!m.mounted())
                    return QString();
                leaveStaleLock(m.path());
                return m.remountReadOnly() ? m.path() : QString();
            },
            true },
        // Another user's lock file, which this user may neither write nor remove.
        FolderCase { "StaleLockReadOnlyByPermissions",
            [](const TempAppDir &d, SmallMount &) {
                leaveStaleLock(d.appDir());
                ::chmod(
                    QFile::encodeName(d.path(QStringLiteral(".velmoth.lock"))).constData(), 0444);
                ::chmod(QFile::encodeName(d.appDir()).constData(), 0500);
                return d.appDir();
            },
            true }),
    [](const auto &row) { return std::string(row.param.name); });

// The lock file is removed when its copy ends, and a copy that ends frees the lock for the next.
TEST(SingleCopyLock, EndingFreesTheLockAndRemovesItsFile)
{
    TempAppDir dir;
    const QString lockPath = dir.path(QStringLiteral(".velmoth.lock"));
    {
        SingleCopyLock first(lockPath);
        ASSERT_EQ(first.claim(), SingleCopyLock::Claim::Held);
        // Made with the permissions of the data folder (here for its user alone).
        struct stat info = {};
        ASSERT_EQ(::stat(QFile::encodeName(lockPath).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0600u);
    }
    EXPECT_FALSE(QFileInfo::exists(lockPath));
    SingleCopyLock next(lockPath);
    EXPECT_EQ(next.claim(), SingleCopyLock::Claim::Held);
}
