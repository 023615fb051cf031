// velmoth-batch: the batch calculator. Calculates many names with one group, as the program's
// Calculate command does, without pauses; see --help.

#include "batchoptions.h"
#include "batchrun.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <new>
#include <variant>

#include <unistd.h>

namespace {

// Qt's own notes (a missing runtime folder, say) would break the rule that the tool writes at
// most one line, its message, on standard error.
void QuietQt(QtMsgType, const QMessageLogContext &, const QString &) { }

// The reading sheets need fonts, and fonts need an application of Qt Gui: on the offscreen
// platform, since the tool shows no window and may run without a display.
std::unique_ptr<QGuiApplication> FontApplication()
{
    qInstallMessageHandler(QuietQt);
    static int count = 3;
    static char name[] = "velmoth-batch";
    static char platform[] = "-platform";
    static char offscreen[] = "offscreen";
    static char *arguments[] = { name, platform, offscreen, nullptr };
    return std::make_unique<QGuiApplication>(count, arguments);
}

int run(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const ParsedOptions parsed = ParseBatchOptions(arguments);
    if (const QString *problem = std::get_if<QString>(&parsed)) {
        PrintProblem(stderr, *problem);
        return 2;
    }
    const BatchOptions &options = std::get<BatchOptions>(parsed);
    if (options.help) {
        std::fputs(BatchHelpText().toLocal8Bit().constData(), stdout);
        return 0;
    }
    // Only a run that writes sheets pays for starting Qt Gui.
    const auto application = options.readingFolder.isEmpty() ? nullptr : FontApplication();
    return RunBatch(options, STDIN_FILENO, stdout, stderr);
}

} // namespace

int main(int argc, char *argv[])
{
    // The limits keep a run's memory small; this is for a machine that has not even that much
    // (or a group file larger than memory): a message and status 2, as for every other failure.
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc &) {
        PrintProblem(stderr, QStringLiteral("not enough memory"));
        return 2;
    }
}
