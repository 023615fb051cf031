// Kills a process that adds records in a loop, at random moments, and checks after each kill
// that every record it reported committed is there, that SQLite finds the file whole, and that
// the next start opens it.
//   VELMOTH_KILLS=N        the number of kills (100)
//   VELMOTH_KILL_SEED=S    the seed of the random moments (printed; a fixed one by default)
#include "killsettings.h"
#include "records/recordsdatabase.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

struct Child {
    pid_t pid = -1;
    int output = -1; // the read end of its standard output
};

Child startLoop(const QString &file)
{
    int pipeEnds[2];
    EXPECT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    const QByteArray path = QFile::encodeName(file);
    char program[] = VELMOTH_RECORDS_LOOP;
    char *argv[] = { program, const_cast<char *>(path.constData()), nullptr };
    Child child;
    EXPECT_EQ(::posix_spawn(&child.pid, program, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    child.output = pipeEnds[0];
    return child;
}

QByteArray readToEnd(int fd)
{
    QByteArray all;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        all.append(buffer, n);
    ::close(fd);
    return all;
}

// The ids of one table that the child reported committed.
struct Reported {
    QList<qint64> persons, readings, notes;
};

Reported parse(const QByteArray &output)
{
    Reported reported;
    for (const QByteArray &line : output.split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() != 2)
            continue; // the last line, cut off by the kill
        const qint64 id = parts[1].toLongLong();
        if (parts[0] == "person")
            reported.persons << id;
        else if (parts[0] == "reading")
            reported.readings << id;
        else if (parts[0] == "note")
            reported.notes << id;
    }
    return reported;
}

qint64 missing(RecordsDatabase &records, const char *table, const QList<qint64> &ids)
{
    QSqlQuery query(records.connection());
    query.prepare(QStringLiteral("SELECT count(*) FROM %1 WHERE id = ?").arg(QLatin1String(table)));
    qint64 count = 0;
    for (const qint64 id : ids) {
        query.addBindValue(id);
        if (!query.exec() || !query.next() || query.value(0).toInt() != 1)
            ++count;
    }
    return count;
}

} // namespace

TEST(KillWhileAddingRecords, KeepsEveryCommittedRecordAndAWholeFile)
{
    const auto [kills, seed] = ReadKillSettings(100, 20261214);
    std::mt19937 random { unsigned(seed) };
    std::uniform_int_distribution<int> delayMicroseconds(0, 150'000);
    QTemporaryDir dir;
    const QString file = dir.filePath(RecordsFileName);
    Reported all;
    for (int kill = 0; kill < kills; ++kill) {
        const Child child = startLoop(file);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child.pid, SIGKILL);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the loop ended by itself at kill " << kill;
        const Reported reported = parse(readToEnd(child.output));
        all.persons << reported.persons;
        all.readings << reported.readings;
        all.notes << reported.notes;

        RecordsDatabase records(file);
        ASSERT_EQ(records.open(), RecordsState::Ready)
            << "kill " << kill << ": " << records.message().toStdString();
        QSqlQuery check(records.connection());
        ASSERT_TRUE(check.exec(QStringLiteral("PRAGMA integrity_check")) && check.next());
        ASSERT_EQ(check.value(0).toString(), QStringLiteral("ok")) << "kill " << kill;
        check.finish();
        ASSERT_EQ(missing(records, "persons", all.persons), 0) << "kill " << kill;
        ASSERT_EQ(missing(records, "readings", all.readings), 0) << "kill " << kill;
        ASSERT_EQ(missing(records, "notes", all.notes), 0) << "kill " << kill;
    }
    std::printf("records reported committed: %lld persons, %lld readings, %lld notes\n",
        static_cast<long long>(all.persons.size()), static_cast<long long>(all.readings.size()),
        static_cast<long long>(all.notes.size()));
    EXPECT_GT(all.persons.size(), 0);
}
