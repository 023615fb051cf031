// Start-up probe, run by run_benchmarks.sh under Xvfb.
//   bench_startup real [HOLD_MS]     starts the program as main.cpp does (in a temporary folder)
//   bench_startup bare N [HOLD_MS]   a bare Qt window with N plain widgets, nothing else
// Both print the wall-clock time (CLOCK_REALTIME, ns) at which the window had been shown and
// painted, the number of widgets, and the peak resident memory (KiB) HOLD_MS later (300 unless
// given), then end.
#include "screen/mainwindow.h"
#include "screen/program.h"
#include "widgets/look.h"
#include "widgets/qtmessagesink.h"

#include "state/runstate.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>
#include <memory>

namespace {

long long RealtimeNs()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Reports once, after the first expose of the window has been handled (its paint included).
class ShownProbe : public QObject {
public:
    ShownProbe(QWidget *window, int holdMs)
        : m_window(window)
        , m_holdMs(holdMs)
    {
        window->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_done && event->type() == QEvent::Expose
            && static_cast<QWindow *>(watched)->isExposed()) {
            m_done = true;
            QTimer::singleShot(0, this, [this] {
                const long long shown = RealtimeNs();
                QTimer::singleShot(m_holdMs, this, [this, shown] { report(shown); });
            });
        }
        return false;
    }

private:
    void report(long long shown)
    {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        const auto widgets = m_window->findChildren<QWidget *>().size() + 1;
        std::printf("shown_ns=%lld widgets=%lld peak_kib=%ld\n", shown, (long long)widgets,
            usage.ru_maxrss);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    QWidget *m_window;
    int m_holdMs;
    bool m_done = false;
};

} // namespace

int main(int argc, char *argv[])
{
    const bool bare = argc > 1 && QByteArray(argv[1]) == "bare";
    const int holdArg = bare ? 3 : 2;
    const int holdMs = argc > holdArg ? atoi(argv[holdArg]) : 300;
    QApplication app(argc, argv);
    std::unique_ptr<ShownProbe> probe;
    if (bare) {
        const int count = argc > 2 ? atoi(argv[2]) : 100;
        auto *window = new QWidget;
        window->resize(680, 406);
        for (int i = 1; i < count; ++i) {
            auto *label = new QLabel(QString::number(i), window);
            label->move((i * 37) % 640, (i * 13) % 380);
        }
        window->show();
        probe = std::make_unique<ShownProbe>(window, holdMs);
        return app.exec();
    }
    InstallFontSubstitutions();
    QTemporaryDir dir;
    RunState state;
    QtMessageSink sink;
    Program program(state, sink, dir.path() + QLatin1Char('/'));
    if (!program.Main())
        return 1;
    probe = std::make_unique<ShownProbe>(program.window(), holdMs);
    return app.exec();
}
