#include "store/grouplocation.h"

#include "smalldisk.h"
#include "storetesting.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets (or, with nullopt, removes) an environment variable for one test.
class ScopedEnv {
public:
    ScopedEnv(const char *name, std::optional<QByteArray> value)
        : m_name(name)
        , m_old(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        set(value);
    }
    ~ScopedEnv() { set(m_old); }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    void set(const std::optional<QByteArray> &value)
    {
        if (value)
            qputenv(m_name, *value);
        else
            qunsetenv(m_name);
    }
    const char *m_name;
    std::optional<QByteArray> m_old;
};

} // namespace

// The marker beside the executable decides; the user's data location follows XDG_DATA_HOME and
// falls back to ~/.local/share.
TEST(GroupLocationFor, MarkerKeepsTheGroupsBesideTheExecutableElseTheUsersDataFolder)
{
    TempAppDir exe;
    TempAppDir home;
    const QString dataHome = home.path(QStringLiteral("data"));
    ScopedEnv homeVar("HOME", QFile::encodeName(home.path(QStringLiteral("me"))));
    {
        ScopedEnv xdg("XDG_DATA_HOME", QFile::encodeName(dataHome));
        EXPECT_EQ(GroupLocationFor(exe.appDir()), dataHome + QStringLiteral("/velmoth/"));
        // The folder of the executable, with or without its separator.
        exe.writeBytes(PortableMarkerName, "");
        EXPECT_EQ(GroupLocationFor(exe.appDir()), exe.appDir());
        EXPECT_EQ(GroupLocationFor(exe.appDir().chopped(1)), exe.appDir());
        // Only the exact name counts.
        QFile::remove(exe.path(PortableMarkerName));
        exe.writeBytes(QStringLiteral("VELMOTH-PORTABLE.TXT"), "");
        EXPECT_EQ(GroupLocationFor(exe.appDir()), dataHome + QStringLiteral("/velmoth/"));
    }
    ScopedEnv noXdg("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(UserGroupLocation(), home.path(QStringLiteral("me/.local/share/velmoth/")));
    // The XDG rules: a relative value is ignored, as if it were not set.
    ScopedEnv relativeXdg("XDG_DATA_HOME", QByteArray("relative/data"));
    EXPECT_EQ(UserGroupLocation(), home.path(QStringLiteral("me/.local/share/velmoth/")));
}

// The data folder that a first start makes is for its user alone.
TEST(PrepareGroupLocation, MakesTheDataFolderForItsUserAlone)
{
    TempAppDir dir;
    const QString location = dir.path(QStringLiteral("share/velmoth/"));
    ASSERT_EQ(PrepareGroupLocation(location), GroupLocationState::Created);
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(location).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
}

using velmoth_test::PrintTo;

struct LocationCase {
    const char *name;
    // Prepares the temporary folder and gives the location to prepare.
    std::function<QString(const TempAppDir &)> setUp;
    GroupLocationState expected;
    bool needsUnprivilegedUser = false;
};

class PrepareGroupLocationTest : public ::testing::TestWithParam<LocationCase> { };

TEST_P(PrepareGroupLocationTest, MakesWhatIsMissingAndTellsWhetherItCanBeWritten)
{
    const LocationCase &c = GetParam();
    if (c.needsUnprivilegedUser && ::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    TempAppDir dir;
    const QString location = c.setUp(dir);
    EXPECT_EQ(PrepareGroupLocation(location), c.expected);
    if (c.expected != GroupLocationState::Unusable) {
        EXPECT_TRUE(QFileInfo(location).isDir());
    }
    // A second start finds it there.
    if (c.expected == GroupLocationState::Created) {
        EXPECT_EQ(PrepareGroupLocation(location), GroupLocationState::Ready);
    }
    ::chmod(QFile::encodeName(dir.path(QStringLiteral("locked"))).constData(), 0700);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrepareGroupLocationTest,
    ::testing::Values(LocationCase { "MissingWithItsParents",
                          [](const TempAppDir &d) {
                              return d.path(QStringLiteral("home/.local/share/velmoth/"));
                          },
                          GroupLocationState::Created },
        LocationCase { "AlreadyThere", [](const TempAppDir &d) { return d.appDir(); },
            GroupLocationState::Ready },
        LocationCase { "AFileInItsPlace",
            [](const TempAppDir &d) {
                d.writeBytes(QStringLiteral("velmoth"), "x");
                return d.path(QStringLiteral("velmoth/"));
            },
            GroupLocationState::Unusable },
        LocationCase { "AFileInPlaceOfAParent",
            [](const TempAppDir &d) {
                d.writeBytes(QStringLiteral("share"), "x");
                return d.path(QStringLiteral("share/velmoth/"));
            },
            GroupLocationState::Unusable },
        LocationCase { "ThereButReadOnly",
            [](const TempAppDir &d) {
                const QString folder = d.path(QStringLiteral("locked"));
                QDir().mkdir(folder);
                ::chmod(QFile::encodeName(folder).constData(), 0500);
                return folder + u'/';
            },
            GroupLocationState::Unusable, true }),
    [](const auto &row) { return std::string(row.param.name); });

struct FoldersCase {
    const char *name;
    QStringList readOnly; // below the location, "" for the location itself
    QStringList missing; // group folders that are not there
    // The lines after the first one; "{dir}" stands for the location. None: no message.
    QStringList lines;
};

class GroupLocationMessageTest : public ::testing::TestWithParam<FoldersCase> { };

// Says which folders cannot be written and what that means for saving, and nothing when all can.
TEST_P(GroupLocationMessageTest, NamesTheFoldersThatCannotBeWritten)
{
    const FoldersCase &c = GetParam();
    if (!c.readOnly.isEmpty() && ::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    TempAppDir dir;
    const QString location = dir.appDir();
    for (int group = 1; group <= 25; ++group) {
        const QString name = QStringLiteral("ANS%1").arg(group, 2, 10, QLatin1Char('0'));
        if (!c.missing.contains(name))
            QDir().mkdir(location + name);
    }
    for (const QString &folder : c.readOnly)
        ::chmod(QFile::encodeName(location + folder).constData(), 0500);
    const QString message = GroupLocationMessage(location);
    for (const QString &folder : c.readOnly)
        ::chmod(QFile::encodeName(location + folder).constData(), 0700);
    if (c.lines.isEmpty()) {
        EXPECT_EQ(message, QString());
        return;
    }
    QStringList lines = c.lines;
    lines.replaceInStrings(QStringLiteral("{dir}"), QDir::cleanPath(location));
    EXPECT_EQ(message,
        QStringLiteral("次のフォルダに書き込めません。\r\n") + lines.join(QStringLiteral("\r\n")));
}

const QString CannotSave
    = QStringLiteral("保存するには、これらのフォルダに書き込めるようにしてください。");

INSTANTIATE_TEST_SUITE_P(Cases, GroupLocationMessageTest,
    ::testing::Values(FoldersCase { "AllWritable", {}, {}, {} },
        FoldersCase { "LocationReadOnlyGroupFoldersWritable", { "" }, {},
            { "{dir}", "各グループのフォルダには書き込めるので、グループはどれも保存できます。" } },
        FoldersCase { "TwoGroupFoldersReadOnly", { "ANS03", "ANS12" }, {},
            { "{dir}/ANS03", "{dir}/ANS12",
                "グループ 3、12 は保存できません。ほかのグループは保存できます。", CannotSave } },
        FoldersCase { "LocationReadOnlyAndAGroupFolderMissing", { "" }, { "ANS25" },
            { "{dir}", "{dir}/ANS25",
                "グループ 25 は保存できません。ほかのグループは保存できます。", CannotSave } },
        FoldersCase { "EverythingReadOnly",
            { "", "ANS01", "ANS02", "ANS03", "ANS04", "ANS05", "ANS06", "ANS07", "ANS08", "ANS09",
                "ANS10", "ANS11", "ANS12", "ANS13", "ANS14", "ANS15", "ANS16", "ANS17", "ANS18",
                "ANS19", "ANS20", "ANS21", "ANS22", "ANS23", "ANS24", "ANS25" },
            {}, { "{dir}", "{dir}/ANS01〜ANS25", "どのグループも保存できません。", CannotSave } }),
    [](const auto &row) { return std::string(row.param.name); });

// A location that is not there at all says so, naming it.
TEST(GroupLocationMessage, NamesAMissingLocation)
{
    const QString message = GroupLocationMessage(QStringLiteral("/nonexistent/velmoth/"));
    EXPECT_TRUE(message.contains(QStringLiteral("\r\n/nonexistent/velmoth\r\n")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("グループを保存できません")));
}

// The starter groups: the package's data folder beside an installed executable, none for a
// portable copy.
TEST(StarterGroupsFor, ThePackagesDataFolderUnlessPortable)
{
    TempAppDir root;
    const QString bin = root.path(QStringLiteral("usr/bin/"));
    QDir().mkpath(bin);
    EXPECT_EQ(StarterGroupsFor(bin), root.path(QStringLiteral("usr/share/velmoth/starter/")));
    root.writeBytes(QStringLiteral("usr/bin/") + PortableMarkerName, "");
    EXPECT_EQ(StarterGroupsFor(bin), QString());
}

// Starter groups for the copy tests: groups 1 to 4 of eight files each, `bytes` bytes a file.
void WriteStarterGroups(const TempAppDir &from, qsizetype bytes)
{
    for (int group = 1; group <= 4; ++group) {
        for (int k = 0; k < 8; ++k) {
            from.writeBytes(QStringLiteral("ANS0%1/ANSWER%2.DAT").arg(group).arg(k),
                '[' + QByteArray(bytes, char('a' + group)) + QByteArray::number(k) + "]\r\n");
        }
    }
}

// Whether group folder `group` below `to` holds exactly the starter group's eight files.
bool HoldsStarterGroup(const TempAppDir &from, const QString &to, int group)
{
    const QString name = QStringLiteral("ANS0%1").arg(group);
    const QStringList files = from.entries(name);
    if (QDir(to + name).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) != files)
        return false;
    for (const QString &file : files) {
        if (TempAppDir::readFile(to + name + u'/' + file) != from.readBytes(name + u'/' + file))
            return false;
    }
    return true;
}

// A first start copies every starter group that the starter folder has, whole, and nothing
// else; a group folder that holds a group file already is left as it is.
TEST(CopyStarterGroups, FirstStartCopiesTheGroupsWhole)
{
    TempAppDir from;
    TempAppDir to;
    WriteStarterGroups(from, 10);
    from.writeBytes(QStringLiteral("ANS04/NOTES.TXT"), "not a group file");
    QDir(from.path(QStringLiteral("ANS02"))).removeRecursively();
    to.writeBytes(QStringLiteral("ANS03/ANSWER5.DAT"), "[mine]\r\n");
    QDir().mkdir(to.path(QStringLiteral("ANS01"))); // empty, as a start leaves it

    const StarterCopy copy = CopyStarterGroups(from.appDir(), to.appDir(), true);

    EXPECT_TRUE(copy.failed.isEmpty());
    EXPECT_TRUE(HoldsStarterGroup(from, to.appDir(), 1));
    EXPECT_EQ(to.entries(QStringLiteral("ANS03")), QStringList { QStringLiteral("ANSWER5.DAT") });
    EXPECT_EQ(to.readBytes(QStringLiteral("ANS03/ANSWER5.DAT")), "[mine]\r\n");
    EXPECT_EQ(to.entries(QStringLiteral("ANS04")).size(), 8);
    EXPECT_EQ(to.entries(),
        QStringList({ QStringLiteral("ANS01"), QStringLiteral("ANS03"), QStringLiteral("ANS04") }));
}

// A data folder that was whole before is never changed by a later start, also where a starter
// group folder is empty now.
TEST(CopyStarterGroups, ALaterStartLeavesAWholeFolderAlone)
{
    TempAppDir from;
    TempAppDir to;
    WriteStarterGroups(from, 10);
    QDir().mkdir(to.path(QStringLiteral("ANS02")));
    const StarterCopy copy = CopyStarterGroups(from.appDir(), to.appDir(), false);
    EXPECT_TRUE(copy.failed.isEmpty());
    EXPECT_EQ(to.entries(), QStringList { QStringLiteral("ANS02") });
    EXPECT_TRUE(to.entries(QStringLiteral("ANS02")).isEmpty());
}

// On a nearly full disk each starter group is whole or absent, never half there; a later start,
// once there is room, copies the groups still missing and leaves alone the one the user saved
// into meanwhile; then nothing is left to do.
TEST(CopyStarterGroups, FullDiskLeavesEachGroupWholeOrAbsentAndALaterStartFinishes)
{
    SmallDisk disk("48k"); // twelve pages: one group of eight files, half of the next
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small file system needs root";
    TempAppDir from;
    WriteStarterGroups(from, 3000);
    const QString to = disk.path();

    const StarterCopy first = CopyStarterGroups(from.appDir(), to, true);

    EXPECT_EQ(first.failed, (QList<int> { 2, 3, 4 }));
    EXPECT_EQ(first.error, ENOSPC);
    EXPECT_TRUE(first.willRetry);
    EXPECT_TRUE(HoldsStarterGroup(from, to, 1));
    EXPECT_EQ(QDir(to).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList({ StarterPendingName, QStringLiteral("ANS01") }));
    const QString message = StarterCopyMessage(first, to);
    for (const QString &part : { QStringLiteral("スターターグループ 2、3、4"),
             QStringLiteral("ディスクの空きがありません。"), QDir::cleanPath(to),
             QStringLiteral("次に起動したときに、もう一度コピーします。") })
        EXPECT_TRUE(message.contains(part)) << message.toStdString();

    // The program's start makes the empty group folders; the user saves into group 3.
    for (int group = 2; group <= 4; ++group)
        ASSERT_TRUE(QDir().mkdir(to + QStringLiteral("ANS0%1").arg(group)));
    QFile mine(to + QStringLiteral("ANS03/ANSWER0.DAT"));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly) && mine.write("[mine]\r\n") == 8);
    mine.close();
    ASSERT_TRUE(disk.grow("1m"));

    const StarterCopy later = CopyStarterGroups(from.appDir(), to, false);

    EXPECT_TRUE(later.failed.isEmpty());
    EXPECT_FALSE(later.willRetry);
    for (const int group : { 1, 2, 4 })
        EXPECT_TRUE(HoldsStarterGroup(from, to, group)) << group;
    EXPECT_EQ(QDir(to + QStringLiteral("ANS03")).entryList(QDir::Files | QDir::Hidden),
        QStringList { QStringLiteral("ANSWER0.DAT") });
    EXPECT_FALSE(QFileInfo::exists(to + StarterPendingName));

    // Nothing is pending any more: a group emptied now stays empty.
    QDir(to + QStringLiteral("ANS04")).removeRecursively();
    EXPECT_TRUE(CopyStarterGroups(from.appDir(), to, false).failed.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(to + QStringLiteral("ANS04")));
}
