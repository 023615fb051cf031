#include "chartaccess.h"

#include "charttexts.h"
#include "chartwindow.h"
#include "recordsaccess.h"
#include "sheetaccess.h"

#include "records/readingsnapshot.h"
#include "state/runstate.h"

#include <QKeySequence>
#include <QShortcut>

namespace {

const QKeySequence ChartKey(Qt::CTRL | Qt::Key_J);
// Ctrl+T is 直訳 in the main window.
const QKeySequence TimelineKey(Qt::CTRL | Qt::SHIFT | Qt::Key_T);

} // namespace

ChartAccess::ChartAccess(RunState &state, MessageSink &sink, QWidget &window,
    SheetAccess &sheetAccess, RecordsAccess &records, NameSpeller spell)
    : QObject(&window)
    , m_state(state)
    , m_sink(sink)
    , m_window(window)
    , m_sheetAccess(sheetAccess)
    , m_records(records)
    , m_spell(std::move(spell))
{
    auto *shortcut = new QShortcut(ChartKey, &window);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &ChartAccess::OpenChart);
    sheetAccess.addMenuEntry(ChartText::MenuEntry, ChartKey, [this] { OpenChart(); });
    auto *timeline = new QShortcut(TimelineKey, &window);
    timeline->setContext(Qt::WindowShortcut);
    connect(timeline, &QShortcut::activated, this, &ChartAccess::OpenTimeline);
    sheetAccess.addMenuEntry(ChartText::TimelineMenuEntry, TimelineKey, [this] { OpenTimeline(); });
}

TimelineWindow *ChartAccess::OpenTimeline()
{
    return OpenChart()->openTimeline();
}

ChartWindow *ChartAccess::chartWindow() const
{
    return m_chart;
}

ChartWindow *ChartAccess::OpenChart()
{
    if (!m_chart) {
        m_chart = new ChartWindow(m_state.AppDir, m_sink, &m_window, m_spell);
        connect(m_chart, &ChartWindow::saveToRecordsRequested, this, &ChartAccess::saveToRecords);
    }
    m_chart->reload(m_state.GroupNames);
    if (!m_sheetAccess.lastCalculatedName().isEmpty())
        m_chart->setName(m_sheetAccess.lastCalculatedName());
    m_chart->show();
    m_chart->raise();
    m_chart->activateWindow();
    return m_chart;
}

// The chart as its sheet shows it, so that the records reprint it as it was; the person is the
// birth name's, with its counted spelling.
void ChartAccess::saveToRecords()
{
    const Reading sheet = m_chart->chartSheet();
    StoredReading reading;
    reading.kind = ChartText::ReadingKind;
    reading.summary = ChartText::ReadingSummary.arg(SheetReadingSummary(sheet));
    reading.content = SheetReadingContent(sheet);
    m_records.SaveReading(ReadingPersonOf(m_chart->chart()), reading);
}
