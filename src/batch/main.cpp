// velmoth-batch: the batch calculator. Calculates many names with one group, as the program's
// Calculate command does, without pauses; see --help.

#include "batchoptions.h"
#include "batchrun.h"
#include "finderrun.h"
#include "pairrun.h"
#include "recordsrun.h"

#include <QGuiApplication>
#include <QStringDecoder>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>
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
    // The same rule as for standard input: UTF-8 or refused, every character kept (a byte order
    // mark belongs only at the very start of standard input, never to an argument).
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        QStringDecoder decoder(QStringDecoder::Utf8,
            QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        arguments.append(decoder.decode(QByteArrayView(argv[i])));
        if (decoder.hasError()) {
            PrintProblem(stderr, QStringLiteral("argument %1 is not UTF-8 text").arg(i));
            return 2;
        }
    }
    const ParsedOptions parsed = ParseBatchOptions(arguments);
    if (const QString *problem = std::get_if<QString>(&parsed)) {
        PrintProblem(stderr, *problem);
        return 2;
    }
    const BatchOptions &options = std::get<BatchOptions>(parsed);
    if (options.help) {
        // As for the records: help that cannot be written is a failure.
        if (std::fputs(BatchHelpText().toUtf8().constData(), stdout) < 0
            || std::fflush(stdout) != 0) {
            PrintProblem(stderr,
                QStringLiteral("cannot write the output: %1")
                    .arg(QString::fromLocal8Bit(std::strerror(errno))));
            return 2;
        }
        return 0;
    }
    // Only a run that writes sheets pays for starting Qt Gui.
    const auto application = options.readingFolder.isEmpty() ? nullptr : FontApplication();
    if (options.finder)
        return RunFinder(options, STDIN_FILENO, stdout, stderr);
    if (options.pair)
        return RunPairBatch(options, STDIN_FILENO, stdout, stderr);
    if (options.recordsMode())
        return RunRecords(options, stdout, stderr);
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
