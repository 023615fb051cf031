#include "screen/program.h"
#include "screen/qttranslations.h"
#include "screen/windowsize.h"
#include "state/runstate.h"
#include "store/grouplocation.h"
#include "widgets/look.h"
#include "widgets/qtmessagesink.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char *argv[])
{
    if (const QByteArray platform
        = PreferredPlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"), argc, argv);
        !platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
    QApplication app(argc, argv);
    // The menu entry velmoth.desktop: desktops show the running window under its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("velmoth"));
    // Qt's own dialogs and buttons in the user's language (Japanese on a Japanese desktop).
    InstallQtTranslations(QLocale::system());
    // Before any widget is made, so that every font resolves to the nearest installed face.
    InstallFontSubstitutions();
    RunState state;
    QtMessageSink sink;
    Program program(state, sink);
    program.setStarterGroups(StarterGroupsFor(ExecutableFolder()));
    if (!program.Main())
        return 0;
    return app.exec();
}
