#pragma once

#include "state/runstate.h"

#include <QWidget>

#include <array>

class FlagBox;
class LineBox;
class LineControl;
class MeaningEditor;
class MessageSink;
class QLabel;
class QPushButton;
struct RunState;

// The settings panel Picture4: edits one group, RunState::SetGroup, in RunState::SetData and
// saves it back to the group's eight files. The controls carry their documented names; the
// handlers are the controls' event handlers and are called directly by tests.
class SettingsPanel : public QWidget {
    Q_OBJECT
public:
    SettingsPanel(RunState &state, MessageSink &sink, QWidget *parent = nullptr);

    // The Settings command: the caller shows the panel, then calls this.
    bool OpenSettingsOnCalcGroup();
    // Copies the panel's controls into SetData (the open meaning, values, item names, flags,
    // special numbers); the group name is kept current by Text8_Change.
    bool CollectSettingsPanel();

    // Group button k: loads group k + 1 into SetData and the panel; unsaved edits are dropped.
    void Command1_Click(int index);
    // 0 "設定終了", 1 "保存", 2 "初期化".
    void Command3_Click(int index);
    // 0 "デフォルト", 1 "クリア": only the 36 value boxes.
    void Command5_Click(int index);
    void Text6_Change(int index);
    void Text8_Change();

    MeaningEditor &editor() const { return *m_editor; }

    std::array<QLabel *, 4> Label3 {};
    std::array<QLabel *, GroupData::ValueCount> Label1 {};
    std::array<LineBox *, GroupData::ValueCount> Text4 {};
    std::array<QPushButton *, 2> Command5 {};
    std::array<FlagBox *, GroupData::SpecialCount> Check1 {};
    std::array<LineBox *, GroupData::SpecialCount> Text7 {};
    std::array<QPushButton *, RunState::GroupCount> Command1 {};
    std::array<LineControl *, RunState::GroupCount> Line4 {};
    LineBox *Text8 = nullptr;
    std::array<LineBox *, GroupData::ItemCount> Text6 {};
    LineControl *Line2 = nullptr;
    std::array<QLabel *, 2> Label5 {};
    std::array<QPushButton *, 3> Command3 {};

Q_SIGNALS:
    // After Save: the chooser's label of the group takes the saved name.
    void groupSaved(int group, const QString &groupName);

private:
    void makeHeaderBars();
    void makeValueGrid();
    void makeSpecialGrid();
    void makeGroupRow();
    void makeItemNames();
    void makeFooter();
    QPushButton *makeButton(const QString &caption, const QRect &place);
    LineBox *makeLineBox(const QRect &place, const QString &face);

    void showLoadedGroup(int index);
    void saveGroup();
    void initializeGroup();

    RunState &m_state;
    MessageSink &m_sink;
    MeaningEditor *m_editor = nullptr;
};
