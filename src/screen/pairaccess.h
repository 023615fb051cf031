#pragma once

#include "chart/chart.h"
#include "pairwindow.h"

#include <QObject>
#include <QPointer>

class MessageSink;
class QWidget;
class RecordsAccess;
class SheetAccess;
struct RunState;

// How the main window opens the compatibility window (相性): Ctrl+Shift+J anywhere in the main
// window, and the entry "相性…" in the context menus that offer the reading sheet. The window is
// made the first time it is opened, never at start-up, and kept (hidden) when closed. Its sheet
// is saved to both persons' records, one dialog each.
class PairAccess : public QObject {
    Q_OBJECT
public:
    PairAccess(RunState &state, MessageSink &sink, QWidget &window, SheetAccess &sheetAccess,
        RecordsAccess &records, NameSpeller spell);

    PairWindow *OpenPair();
    PairWindow *pairWindow() const { return m_pair; }

private:
    void saveToRecords();

    RunState &m_state;
    MessageSink &m_sink;
    QWidget &m_window;
    RecordsAccess &m_records;
    NameSpeller m_spell;
    QPointer<PairWindow> m_pair;
};
