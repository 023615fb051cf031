#include "windowpacer.h"

#include "state/runstate.h"
#include "widgets/textbox.h"

#include <QCoreApplication>

WindowPacer::WindowPacer(RunState &state, TextBox &resultBox, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_resultBox(resultBox)
{
    m_pacingTimer.setInterval(50);
    m_pacingTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_pacingTimer, &QTimer::timeout, this, &WindowPacer::pacingTick);
    // pacingTimer runs from the window's creation until the end of the first pause.
    m_pacingTimer.start();
}

void WindowPacer::pacingTick()
{
    m_state.PacingFlag = 0;
}

void WindowPacer::PaceCharacter(const QString &character)
{
    m_state.PacingFlag = 1;
    if (!m_pacingTimer.isActive())
        m_pacingTimer.start();
    m_resultBox.setStoredText(character);
    Q_EMIT characterPaced(character);
    // Block until the next event (the tick or a user event) and handle it; never spin.
    while (m_state.PacingFlag != 0 && !m_state.Ending)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    m_pacingTimer.stop();
}

void WindowPacer::ProcessPendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool WindowPacer::Ending() const
{
    return m_state.Ending;
}
