#pragma once

#include "finderwindow/finderwindow.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class MessageSink;
class NameDictionary;
class QMenu;
class RecordsAccess;
class SheetAccess;
struct RunState;

// How the main window opens the name finder (名付け・改名): "名付け…" in the context menus of the
// output box and of the enlarged view, and Ctrl+F anywhere in the window. The window is made when
// first opened, with the group folders of the run; chosen candidates are saved to a person's
// record through the records.
class FinderAccess : public QObject {
    Q_OBJECT
public:
    // records: the way to the client records, asked for when a candidate is saved (the records
    // may be set up after this).
    FinderAccess(RunState &state, MessageSink &sink, QWidget &window, SheetAccess &sheets,
        std::function<RecordsAccess *()> records);

    // Opens (or raises) the finder window.
    FinderWindow *OpenFinder();
    FinderWindow *finderWindow() const { return m_finderWindow; }

private:
    RunState &m_state;
    MessageSink &m_sink;
    QWidget &m_window;
    std::function<RecordsAccess *()> m_records;
    QPointer<FinderWindow> m_finderWindow;
};
