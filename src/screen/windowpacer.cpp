#include "windowpacer.h"

#include "state/runstate.h"
#include "widgets/textbox.h"

#include <QCoreApplication>

WindowPacer::WindowPacer(RunState &state, TextBox &resultBox, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_text3(resultBox)
{
    m_timer1.setInterval(50);
    m_timer1.setTimerType(Qt::PreciseTimer);
    connect(&m_timer1, &QTimer::timeout, this, &WindowPacer::Timer1_Timer);
    // Timer1 runs from the window's creation until the end of the first pause.
    m_timer1.start();
}

void WindowPacer::Timer1_Timer()
{
    m_state.PacingFlag = 0;
}

void WindowPacer::PaceCharacter(const QString &character)
{
    m_state.PacingFlag = 1;
    if (!m_timer1.isActive())
        m_timer1.start();
    m_text3.setStoredText(character);
    Q_EMIT characterPaced(character);
    // Block until the next event (the tick or a user event) and handle it; never spin.
    while (m_state.PacingFlag != 0 && !m_state.Ending)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    m_timer1.stop();
}

void WindowPacer::ProcessPendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool WindowPacer::Ending() const
{
    return m_state.Ending;
}
