// Runs Calculate on a 200-character name on the real main window and measures what the pacing
// costs: processor time against wall time (getrusage), and the time between the characters
// shown in resultBox (each stays for one pacingTimer tick of 50 ms).
//   bench_calculate [CHARACTERS] [RUNS]
#include "screen/commandactions.h"
#include "screen/mainwindow.h"
#include "screen/program.h"
#include "widgets/clicklabel.h"
#include "widgets/look.h"
#include "widgets/textbox.h"

#include "engine/letters.h"
#include "state/messagesink.h"
#include "store/groupfiles.h"
#include "store/grouprecords.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

class QuietSink final : public MessageSink {
public:
    void ShowMessage(const QString &text, const QString &) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
};

double CpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const auto index = std::min(values.size() - 1, size_t(p / 100.0 * double(values.size())));
    return values.at(index);
}

void WriteDefaultGroup(const QString &appDir, MessageSink &sink)
{
    GroupData group;
    group.Values = DefaultValues();
    group.GroupName = QStringLiteral("bench");
    QDir().mkpath(GroupFolderPath(appDir, 1));
    SaveGroup(appDir, 1, group, sink);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    const int characters = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 3;

    QTemporaryDir dir;
    const QString appDir = dir.path() + QLatin1Char('/');
    QuietSink sink;
    WriteDefaultGroup(appDir, sink);
    RunState state;
    Program program(state, sink, appDir);
    if (!program.Main())
        return 1;
    MainWindow *w = program.window();
    w->groupLabelClicked(0);

    QString name;
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789");
    for (int i = 0; i < characters; ++i)
        name += letters.at(i % letters.size());
    w->inputBox()->setStoredText(name);

    using Clock = std::chrono::steady_clock;
    std::vector<Clock::time_point> shown;
    QObject::connect(
        w, &MainWindow::characterPaced, w, [&](const QString &) { shown.push_back(Clock::now()); });

    std::vector<double> gaps;
    double cpuTotal = 0;
    double wallTotal = 0;
    for (int run = 0; run < runs; ++run) {
        shown.clear();
        const double cpuBefore = CpuSeconds();
        const auto start = Clock::now();
        w->commandActions().command(Command::Calculate).trigger();
        const auto end = Clock::now();
        cpuTotal += CpuSeconds() - cpuBefore;
        wallTotal += std::chrono::duration<double>(end - start).count();
        // The time each character stayed: from its showing to the next one (the last to the end).
        shown.push_back(end);
        for (size_t i = 1; i < shown.size(); ++i)
            gaps.push_back(
                std::chrono::duration<double, std::milli>(shown[i] - shown[i - 1]).count());
    }

    std::printf("characters per run  %d (%d runs)\n", characters, runs);
    std::printf("wall time           %.3f s\n", wallTotal);
    std::printf("processor time      %.3f s (%.2f %% of wall time)\n", cpuTotal,
        100.0 * cpuTotal / wallTotal);
    std::printf("per character       median %.1f ms, 99th percentile %.1f ms, max %.1f ms\n",
        Percentile(gaps, 50), Percentile(gaps, 99), Percentile(gaps, 100));
    std::printf("result              %s\n", qPrintable(w->resultBox()->storedText()));
    return 0;
}
