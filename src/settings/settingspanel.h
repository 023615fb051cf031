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
    // The focus to the panel's first control, the value of "A".
    void focusFirstControl();
    // Copies the panel's controls into SetData (the open meaning, values, item names, flags,
    // special numbers); the group name is kept current by Text8_Change.
    bool CollectSettingsPanel();

    // Group button k: loads group k + 1 into SetData and the panel, after asking about unsaved
    // edits (settleUnsavedEdits); nothing happens when the user cancels.
    void Command1_Click(int index);
    // Whether the panel holds edits that have not been saved: its controls differ from the
    // group as it was loaded or last saved.
    bool hasUnsavedEdits();
    // Before the edits would be dropped: with unsaved edits, asks 保存 / 保存しない / キャンセル.
    // True when the caller may go on (no edits, saved, or dropped); false for キャンセル and for
    // a save that was refused or could not write every file.
    bool settleUnsavedEdits();
    // 0 "設定終了" (after asking about unsaved edits), 1 "保存", 2 "初期化".
    void Command3_Click(int index);
    // 0 "デフォルト", 1 "クリア": only the 36 value boxes.
    void Command5_Click(int index);
    void Text6_Change(int index);
    void Text8_Change();

    MeaningEditor &editor() const { return *m_editor; }

    // The controls, by their names.
    QLabel *Label3(int k) const { return m_label3.at(k); }
    QLabel *Label1(int k) const { return m_label1.at(k); }
    LineBox *Text4(int k) const { return m_text4.at(k); }
    QPushButton *Command5(int k) const { return m_command5.at(k); }
    FlagBox *Check1(int k) const { return m_check1.at(k); }
    LineBox *Text7(int k) const { return m_text7.at(k); }
    QPushButton *Command1(int k) const { return m_command1.at(k); }
    LineControl *Line4(int k) const { return m_line4.at(k); }
    LineBox *Text6(int k) const { return m_text6.at(k); }
    QLabel *Label5(int k) const { return m_label5.at(k); }
    QPushButton *Command3(int k) const { return m_command3.at(k); }
    LineBox *Text8() const { return m_text8; }
    LineControl *Line2() const { return m_line2; }

Q_SIGNALS:
    // After Save: the chooser's label of the group takes the saved name.
    void groupSaved(int group, const QString &groupName);
    // "設定終了" has hidden the panel.
    void closed();

private:
    void makeHeaderBars();
    void makeValueGrid();
    void makeSpecialGrid();
    void makeGroupRow();
    void makeItemNames();
    void makeFooter();
    QPushButton *makeButton(const QString &caption, const QRect &place);
    LineBox *makeLineBox(const QRect &place, const QString &face);

    void loadGroup(int index);
    void showLoadedGroup(int index);
    void showGroupTexts();
    bool saveGroup();
    void initializeGroup();

    RunState &m_state;
    MessageSink &m_sink;
    MeaningEditor *m_editor = nullptr;
    GroupData m_savedData; // the group as loaded or last saved: the panel's edits differ from it

    std::array<QLabel *, 4> m_label3 {};
    std::array<QLabel *, GroupData::ValueCount> m_label1 {};
    std::array<LineBox *, GroupData::ValueCount> m_text4 {};
    std::array<QPushButton *, 2> m_command5 {};
    std::array<FlagBox *, GroupData::SpecialCount> m_check1 {};
    std::array<LineBox *, GroupData::SpecialCount> m_text7 {};
    std::array<QPushButton *, GroupCount> m_command1 {};
    std::array<LineControl *, GroupCount> m_line4 {};
    std::array<LineBox *, GroupData::ItemCount> m_text6 {};
    std::array<QLabel *, 2> m_label5 {};
    std::array<QPushButton *, 3> m_command3 {};
    LineBox *m_text8 = nullptr;
    LineControl *m_line2 = nullptr;
};
