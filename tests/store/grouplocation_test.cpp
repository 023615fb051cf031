#include "store/grouplocation.h"

#include "storetesting.h"

#include <QDir>
#include <QFileInfo>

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

TEST(GroupLocationMessage, NamesTheFolder)
{
    const QString message = GroupLocationMessage(QStringLiteral("/home/a/.local/share/velmoth/"));
    EXPECT_TRUE(message.contains(QStringLiteral("\r\n/home/a/.local/share/velmoth\r\n")))
        << message.toStdString();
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

// Files are copied into the groups' folders, never over a file that is there; a group that
// the starter folder lacks stays as it is.
TEST(CopyStarterGroups, AddsMissingFilesAndKeepsWhatIsThere)
{
    TempAppDir from;
    TempAppDir to;
    from.writeBytes(QStringLiteral("ANS01/ANSWER0.DAT"), "[starter 1]\r\n");
    from.writeBytes(QStringLiteral("ANS01/ANSWER7.DAT"), "[seven]\r\n");
    ::chmod(QFile::encodeName(from.path(QStringLiteral("ANS01/ANSWER7.DAT"))).constData(), 0644);
    from.writeBytes(QStringLiteral("ANS04/ANSWER0.DAT"), "[starter 4]\r\n");
    from.writeBytes(QStringLiteral("ANS04/NOTES.TXT"), "not a group file");
    to.writeBytes(QStringLiteral("ANS04/ANSWER0.DAT"), "[mine]\r\n");
    CopyStarterGroups(from.appDir(), to.appDir());
    const auto bytes = [&](const QString &relative) {
        QFile file(to.path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    };
    EXPECT_EQ(bytes(QStringLiteral("ANS01/ANSWER0.DAT")), "[starter 1]\r\n");
    EXPECT_EQ(bytes(QStringLiteral("ANS01/ANSWER7.DAT")), "[seven]\r\n");
    EXPECT_EQ(bytes(QStringLiteral("ANS04/ANSWER0.DAT")), "[mine]\r\n");
    EXPECT_FALSE(QFileInfo::exists(to.path(QStringLiteral("ANS04/NOTES.TXT"))));
    EXPECT_FALSE(QFileInfo::exists(to.path(QStringLiteral("ANS02"))));
    // A copied file takes the data folder's permissions (here for its user alone), not the
    // package's.
    struct stat info = {};
    ASSERT_EQ(
        ::stat(QFile::encodeName(to.path(QStringLiteral("ANS01/ANSWER7.DAT"))).constData(), &info),
        0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}
