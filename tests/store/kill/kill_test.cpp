// Kills a process that saves a group of large files again and again, at random moments, and
// checks what a save cut short leaves: every file wholly old or wholly new, and after the next
// folder preparation (the program's next start) no temporary file of ours.
//   VELMOTH_KILLS=N        the number of kills (100)
//   VELMOTH_KILL_SEED=S    the seed of the random moments (printed; a fixed one by default)
#include "killgroups.h"
#include "killsettings.h"

#include "store/groupfiles.h"
#include "store/grouprecords.h"

#include "../storetesting.h"

#include <QRegularExpression>

#include <array>
#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace {

constexpr int Group = 1;
using GroupFiles = std::array<QByteArray, GroupFileCount>;

// Saves a version as the settings panel does and gives the bytes of its eight files.
GroupFiles saveVersion(const QString &appDir, char version)
{
    RecordingSink sink;
    QDir().mkpath(GroupFolderPath(appDir, Group));
    SaveGroup(appDir, Group, KillTestGroup(version), sink);
    EXPECT_TRUE(sink.messages.empty());
    GroupFiles files;
    for (int k = 0; k < GroupFileCount; ++k) {
        QFile file(GroupFilePath(appDir, Group, k));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        files[k] = file.readAll();
    }
    return files;
}

pid_t startSaveLoop(const QString &appDir)
{
    const QByteArray folder = QFile::encodeName(appDir);
    char program[] = VELMOTH_SAVE_LOOP;
    char *argv[] = { program, const_cast<char *>(folder.constData()), nullptr };
    pid_t pid = -1;
    EXPECT_EQ(::posix_spawn(&pid, program, nullptr, nullptr, argv, environ), 0);
    return pid;
}

} // namespace

TEST(KillDuringSave, LeavesEveryFileWholeAndNoTemporaryFileAfterTheNextStart)
{
    const auto [kills, seed] = ReadKillSettings(100, 20240613);
    std::mt19937 random { unsigned(seed) };
    // From the child's first instruction to the middle of its second or third save.
    std::uniform_int_distribution<int> delayMicroseconds(0, 250'000);

    TempAppDir references;
    const GroupFiles versions[] = { saveVersion(references.path(QStringLiteral("A/")), 'A'),
        saveVersion(references.path(QStringLiteral("B/")), 'B') };
    TempAppDir dir;
    saveVersion(dir.appDir(), 'A');
    const QString folder = GroupFolderPath(QString(), Group);
    QStringList groupFiles;
    for (int k = 0; k < GroupFileCount; ++k)
        groupFiles << QStringLiteral("ANSWER%1.DAT").arg(k);
    const QRegularExpression temporary(QStringLiteral("^\\.ANSWER[0-7]\\.DAT\\.[A-Za-z0-9]{6}$"));

    int leftovers = 0;
    std::array<int, 2> seen {};
    for (int kill = 1; kill <= kills; ++kill) {
        const int delay = delayMicroseconds(random);
        const pid_t child = startSaveLoop(dir.appDir());
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "kill " << kill << ": the saving process ended on its own";

        const QString where = QStringLiteral("kill %1 after %2 us: ").arg(kill).arg(delay);
        GroupFiles now;
        for (int k = 0; k < GroupFileCount; ++k) {
            now[k] = dir.readBytes(GroupFilePath(QString(), Group, k));
            const bool old = now[k] == versions[0][k];
            ASSERT_TRUE(old || now[k] == versions[1][k])
                << qPrintable(where) << "ANSWER" << k << ".DAT is neither version, "
                << now[k].size() << " bytes";
            ++seen[old ? 0 : 1];
        }
        const QStringList entries = dir.entries(folder);
        if (!entries.filter(temporary).isEmpty())
            ++leftovers;

        PrepareGroupFolders(dir.appDir());
        ASSERT_EQ(dir.entries(folder), groupFiles) << qPrintable(where);
        for (int k = 0; k < GroupFileCount; ++k)
            ASSERT_EQ(dir.readBytes(GroupFilePath(QString(), Group, k)), now[k]);
    }
    std::printf("%d kills; %d left a temporary file; files seen %d times as version A, %d as B\n",
        kills, leftovers, seen[0], seen[1]);
    // The kills did land inside saves, and saves did finish between them.
    EXPECT_GT(leftovers, 0);
    EXPECT_GT(seen[1], 0);
}
