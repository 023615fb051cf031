#pragma once

#include "engine/pacer.h"

#include <QObject>
#include <QString>
#include <QTimer>

class TextBox;
struct RunState;

// The engine's pacer on the main window. pacingTimer paces the translation: each input character is
// shown in the result box for one tick, and the wait handles every event that comes meanwhile, so
// any command can run nested inside a calculation. The wait blocks until the next event; it never
// spins, and it ends at once when the program is ending.
class WindowPacer final : public QObject, public Pacer {
    Q_OBJECT
public:
    WindowPacer(RunState &state, TextBox &resultBox, QObject *parent = nullptr);

    QTimer &pacingTimer() { return m_pacingTimer; }
    // Every tick ends the pause that runs.
    void pacingTick();
    // The program is ending: no more ticks.
    void stop() { m_pacingTimer.stop(); }

    void PaceCharacter(const QString &character) override;
    void ProcessPendingEvents() override;
    bool Ending() const override;

Q_SIGNALS:
    // The character shown in the result box, before its pause begins.
    void characterPaced(const QString &character);

private:
    RunState &m_state;
    TextBox &m_resultBox;
    QTimer m_pacingTimer;
};
