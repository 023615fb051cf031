// Kills the batch calculator while it writes reading sheets, at random moments, and checks what a
// run cut short leaves: every file under a sheet's name a whole PDF, and after the next run in
// that folder no temporary file of ours. Runs with --force (replacing the sheets of the run
// before) and without it (new names) take turns.
//   VELMOTH_KILLS=N        the number of kills (40)
//   VELMOTH_KILL_SEED=S    the seed of the random moments (printed; a fixed one by default)
#include "killsettings.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// Starts velmoth-batch on the names; its input and output are /dev/null. Gives its process id.
pid_t startRun(const QString &folder, bool force, const QStringList &names)
{
    std::vector<QByteArray> arguments
        = { VELMOTH_BATCH, "--default-values", "--reading", QFile::encodeName(folder) };
    if (force)
        arguments.push_back("--force");
    arguments.push_back("--");
    for (const QString &name : names)
        arguments.push_back(name.toUtf8());
    std::vector<char *> argv;
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    EXPECT_EQ(::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int waitFor(pid_t pid)
{
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    return status;
}

constexpr int NamesPerRun = 12;

QStringList namesOf(const QString &prefix)
{
    QStringList names;
    for (int i = 0; i < NamesPerRun; ++i)
        names << QStringLiteral("%1%2 ANNA").arg(prefix).arg(i);
    return names;
}

} // namespace

TEST(KillDuringSheets, LeavesOnlyWholeSheetsAndNoTemporaryFileAfterTheNextRun)
{
    const auto [kills, seed] = ReadKillSettings(40, 20261214);
    std::mt19937 random { unsigned(seed) };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();

    // How long a run takes here to start (no names) and to write its sheets: the kills fall
    // anywhere from the end of its start to its end, where the sheets are written.
    const auto timed = [&](bool force, const QStringList &names) {
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(waitFor(startRun(folder, force, names)), 0);
        return long(std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - started)
                        .count());
    };
    const long startTime = timed(false, {});
    const auto runTime = std::chrono::microseconds(timed(true, namesOf(QStringLiteral("F"))));
    long longestDelay = std::max(long(runTime.count()), startTime + 1);

    // The sheets' own names; anything else in the folder is a run's temporary file.
    const QRegularExpression sheetName(
        QStringLiteral("^(F|N[0-9]+-)[0-9]+ ANNA_鑑定書_[0-9]{4}-[0-9]{2}-[0-9]{2}\\.pdf$"));
    int leftovers = 0;
    // Kills that landed while a run wrote its sheets: a temporary file seen, or a run with new
    // names cut short after some of its sheets (a kill between two sheets leaves no temporary).
    int landed = 0;
    // Until a kill has landed so, a few more runs than asked for: the start of a run (most of it
    // in a sanitized build) leaves nothing to see.
    int kill = 1;
    for (; kill <= kills || (landed == 0 && kill <= 6 * kills); ++kill) {
        const bool force = kill % 2 == 1;
        const long delay = std::uniform_int_distribution<long>(startTime, longestDelay)(random);
        const pid_t child = startRun(
            folder, force, namesOf(force ? QStringLiteral("F") : QStringLiteral("N%1-").arg(kill)));
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        ::kill(child, SIGKILL);
        // A run that had ended before its kill was quicker than the first one (which a busy
        // machine can slow): later kills fall within that shorter time.
        if (WIFEXITED(waitFor(child)))
            longestDelay = std::max(delay, startTime + 1);

        const QString where = QStringLiteral("kill %1 after %2 us: ").arg(kill).arg(delay);
        const QStringList entries = QDir(folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        const QString ownPrefix = QStringLiteral("N%1-").arg(kill);
        int ownSheets = 0;
        bool temporarySeen = false;
        for (const QString &entry : entries) {
            if (!sheetName.match(entry).hasMatch()) {
                ++leftovers;
                temporarySeen = true;
                continue;
            }
            ownSheets += !force && entry.startsWith(ownPrefix);
            QFile sheet(QDir(folder).filePath(entry));
            ASSERT_TRUE(sheet.open(QIODevice::ReadOnly)) << qPrintable(where + entry);
            const QByteArray bytes = sheet.readAll();
            ASSERT_TRUE(bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF"))
                << qPrintable(where + entry) << " is not a whole PDF: " << bytes.size() << " bytes";
        }
        if (temporarySeen || (ownSheets > 0 && ownSheets < NamesPerRun))
            ++landed;
    }
    // The next run, whatever it writes, removes what the killed runs left.
    ASSERT_EQ(waitFor(startRun(folder, false, {})), 0);
    const QStringList left = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QStringList others;
    for (const QString &entry : left) {
        if (!sheetName.match(entry).hasMatch())
            others << entry;
    }
    EXPECT_EQ(others, QStringList());
    std::printf("%d kills in runs of %lld ms (%ld ms to start, %ld ms at the end); %d inside the "
                "writing of sheets, %d temporary files seen\n",
        kill - 1, static_cast<long long>(runTime.count() / 1000), startTime / 1000,
        longestDelay / 1000, landed, leftovers);
    // The kills did land inside the writing of sheets.
    EXPECT_GT(landed, 0);
}
