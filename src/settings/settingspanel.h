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

// The settings panel: edits one group, RunState::SetGroup, in RunState::SetData and
// saves it back to the group's eight files. The controls are named for their roles; the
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
    // special numbers); the group name is kept current by groupNameChanged.
    bool CollectSettingsPanel();

    // Group button k: loads group k + 1 into SetData and the panel, after asking about unsaved
    // edits (settleUnsavedEdits); nothing happens when the user cancels.
    void groupButtonClicked(int index);
    // Whether the panel holds edits that have not been saved: its controls differ from the
    // group as it was loaded or last saved.
    bool hasUnsavedEdits();
    // Before the edits would be dropped: with unsaved edits, asks 保存 / 保存しない / キャンセル.
    // True when the caller may go on (no edits, saved, or dropped); false for キャンセル and for
    // a save that was refused or could not write every file.
    bool settleUnsavedEdits();
    // The footer buttons: "設定終了" (after asking about unsaved edits), "保存", "初期化".
    static constexpr int EndButton = 0;
    static constexpr int SaveButton = 1;
    static constexpr int InitializeButton = 2;
    void footerButtonClicked(int index);
    // The value buttons, for the 36 value boxes only: "デフォルト", "クリア".
    static constexpr int DefaultValuesButton = 0;
    static constexpr int ClearValuesButton = 1;
    void valuesButtonClicked(int index);
    void itemNameChanged(int index);
    void groupNameChanged();

    MeaningEditor &editor() const { return *m_editor; }

    // The controls.
    QLabel *headerLabel(int k) const { return m_headerLabel.at(k); }
    QLabel *letterLabel(int k) const { return m_letterLabel.at(k); }
    LineBox *valueBox(int k) const { return m_valueBox.at(k); }
    QPushButton *valuesButton(int k) const { return m_valuesButton.at(k); }
    FlagBox *specialFlag(int k) const { return m_specialFlag.at(k); }
    LineBox *specialNumberBox(int k) const { return m_specialNumberBox.at(k); }
    QPushButton *groupButton(int k) const { return m_groupButton.at(k); }
    LineControl *groupButtonMarker(int k) const { return m_groupButtonMarker.at(k); }
    LineBox *itemNameBox(int k) const { return m_itemNameBox.at(k); }
    QLabel *footerLabel(int k) const { return m_footerLabel.at(k); }
    QPushButton *footerButton(int k) const { return m_footerButton.at(k); }
    LineBox *groupNameBox() const { return m_groupNameBox; }
    LineControl *footerLine() const { return m_footerLine; }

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

    std::array<QLabel *, 4> m_headerLabel {};
    std::array<QLabel *, GroupData::ValueCount> m_letterLabel {};
    std::array<LineBox *, GroupData::ValueCount> m_valueBox {};
    std::array<QPushButton *, 2> m_valuesButton {};
    std::array<FlagBox *, GroupData::SpecialCount> m_specialFlag {};
    std::array<LineBox *, GroupData::SpecialCount> m_specialNumberBox {};
    std::array<QPushButton *, GroupCount> m_groupButton {};
    std::array<LineControl *, GroupCount> m_groupButtonMarker {};
    std::array<LineBox *, GroupData::ItemCount> m_itemNameBox {};
    std::array<QLabel *, 2> m_footerLabel {};
    std::array<QPushButton *, 3> m_footerButton {};
    LineBox *m_groupNameBox = nullptr;
    LineControl *m_footerLine = nullptr;
};
