#include "screen/mainwindow.h"
#include "screen/program.h"
#include "state/runstate.h"
#include "widgets/look.h"
#include "widgets/qtmessagesink.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Before any widget is made, so that every font resolves to the nearest installed face.
    InstallFontSubstitutions();
    RunState state;
    QtMessageSink sink;
    Program program(state, sink);
    if (!program.Main())
        return 0;
    // From now on a message box belongs to the main window: centred over it, and modal to it.
    sink.setParent(program.window());
    return app.exec();
}
