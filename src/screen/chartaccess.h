#pragma once

#include "chart/chart.h"

#include <QObject>
#include <QPointer>

class ChartWindow;
class RecordsAccess;
class MessageSink;
class QWidget;
class SheetAccess;
class TimelineWindow;
struct RunState;

// How the main window opens the chart window: Ctrl+J anywhere in the main window, and the entry
// "数秘チャート…" in the context menus that offer the reading sheet (and its timeline: Ctrl+Shift+T
// and "運気の流れ…"). The window is made the first
// time it is opened, never at start-up, and kept (hidden) when closed; each opening reads the
// groups again and puts in the name calculated last.
class ChartAccess : public QObject {
    Q_OBJECT
public:
    // spell: the program's spelling, for names typed in the chart window in kana or kanji.
    // records: where "カルテに保存" keeps a chart.
    ChartAccess(RunState &state, MessageSink &sink, QWidget &window, SheetAccess &sheetAccess,
        RecordsAccess &records, NameSpeller spell);

    ChartWindow *OpenChart();
    // Ctrl+Shift+T and the menu entry 運気の流れ…: the chart window as OpenChart opens it, and the
    // timeline of its person.
    TimelineWindow *OpenTimeline();
    // The window, once it has been opened.
    ChartWindow *chartWindow() const;

private:
    RunState &m_state;
    MessageSink &m_sink;
    QWidget &m_window;
    SheetAccess &m_sheetAccess;
    RecordsAccess &m_records;

    void saveToRecords();
    NameSpeller m_spell;
    QPointer<ChartWindow> m_chart;
};
