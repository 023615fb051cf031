#pragma once

#include <QWidget>

struct RunState;
class MessageSink;

// The settings panel Picture4: edits one group in RunState::SetData and saves it.
class SettingsPanel : public QWidget
{
    Q_OBJECT
public:
    SettingsPanel(RunState &state, MessageSink &sink, QWidget *parent = nullptr);

    // The Settings command: the caller shows the panel, then calls this.
    bool OpenSettingsOnCalcGroup();

Q_SIGNALS:
    // After Save: the chooser's label of the group takes the saved name.
    void groupSaved(int group, const QString &groupName);

private:
    RunState &m_state;
    MessageSink &m_sink;
};
