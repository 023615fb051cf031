#pragma once

#include "state/groupdata.h"

#include <QObject>

#include <array>

class LineControl;
class QLabel;
class QPushButton;
class QScrollBar;
class QWidget;
class TextBox;
struct RunState;

// The meaning editor in the lower part of the settings panel: edits SetData's 7 x 99 meanings one
// at a time. It keeps no buffer of its own: Text5 is the open text, and every switch first
// commits it under the item and number that were open (RunState::EditItem, EditIndex).
class MeaningEditor : public QObject {
    Q_OBJECT
public:
    // The controls are made on the panel, at their places in its twips.
    MeaningEditor(RunState &state, QWidget *panel);

    // Item button k: commit, open item k + 1 at the same number, move the marker.
    void Command4_Click(int index);
    // The scroll bar moved (an arrow, the track, or each value passed while dragging the thumb):
    // commit, open the new number of the same item.
    void VScroll1_Change();

    // SetData's meaning at the open item and number = Text5 (false when EditItem is no item).
    bool commitOpenText();
    // Text5 = SetData's meaning at the open item and number (nothing when EditItem is no item).
    void showOpenText();

    // The controls, by their names.
    QPushButton *Command4(int k) const { return m_command4.at(k); }
    LineControl *Line3(int k) const { return m_line3.at(k); }
    QLabel *Label2() const { return m_label2; }
    QScrollBar *VScroll1() const { return m_vScroll1; }
    TextBox *Text5() const { return m_text5; }

private:
    void makeControls(QWidget *panel);
    bool hasOpenItem() const;

    RunState &m_state;
    std::array<QPushButton *, GroupData::ItemCount> m_command4 {};
    std::array<LineControl *, GroupData::ItemCount> m_line3 {};
    QLabel *m_label2 = nullptr;
    QScrollBar *m_vScroll1 = nullptr;
    TextBox *m_text5 = nullptr;
};
