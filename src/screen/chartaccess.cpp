#include "chartaccess.h"

#include "charttexts.h"
#include "chartwindow.h"
#include "sheetaccess.h"

#include "state/runstate.h"

#include <QKeySequence>
#include <QShortcut>

namespace {

const QKeySequence ChartKey(Qt::CTRL | Qt::Key_J);

} // namespace

ChartAccess::ChartAccess(RunState &state, MessageSink &sink, QWidget &window,
    SheetAccess &sheetAccess, NameSpeller spell)
    : QObject(&window)
    , m_state(state)
    , m_sink(sink)
    , m_window(window)
    , m_sheetAccess(sheetAccess)
    , m_spell(std::move(spell))
{
    auto *shortcut = new QShortcut(ChartKey, &window);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &ChartAccess::OpenChart);
    sheetAccess.addMenuEntry(ChartText::MenuEntry, ChartKey, [this] { OpenChart(); });
}

ChartWindow *ChartAccess::chartWindow() const
{
    return m_chart;
}

ChartWindow *ChartAccess::OpenChart()
{
    if (!m_chart)
        m_chart = new ChartWindow(m_state.AppDir, m_sink, &m_window, m_spell);
    m_chart->reload(m_state.GroupNames);
    if (!m_sheetAccess.lastCalculatedName().isEmpty())
        m_chart->setName(m_sheetAccess.lastCalculatedName());
    m_chart->show();
    m_chart->raise();
    m_chart->activateWindow();
    return m_chart;
}
