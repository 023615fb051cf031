#include "settingspanel.h"

#include "state/messagesink.h"
#include "state/runstate.h"

#include <QPalette>

SettingsPanel::SettingsPanel(RunState &state, MessageSink &sink, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_sink(sink)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
}

bool SettingsPanel::OpenSettingsOnCalcGroup()
{
    m_state.SetGroup = m_state.CalcGroup;
    return true;
}
