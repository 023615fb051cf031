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
// at a time. It keeps no buffer of its own: meaningBox is the open text, and every switch first
// commits it under the item and number that were open (RunState::EditItem, EditIndex).
class MeaningEditor : public QObject {
    Q_OBJECT
public:
    // The controls are made on the panel, at their places in its twips.
    MeaningEditor(RunState &state, QWidget *panel);

    // Item button k: commit, open item k + 1 at the same number, move the marker.
    void itemButtonClicked(int index);
    // The scroll bar moved (an arrow, the track, or each value passed while dragging the thumb):
    // commit, open the new number of the same item.
    void numberScrolled();

    // SetData's meaning at the open item and number = meaningBox (false when EditItem is no item).
    bool commitOpenText();
    // meaningBox = SetData's meaning at the open item and number (nothing when EditItem is no
    // item).
    void showOpenText();

    // The controls.
    QPushButton *itemButton(int k) const { return m_itemButton.at(k); }
    LineControl *itemButtonMarker(int k) const { return m_itemButtonMarker.at(k); }
    QLabel *numberLabel() const { return m_numberLabel; }
    QScrollBar *numberScrollBar() const { return m_numberScrollBar; }
    TextBox *meaningBox() const { return m_meaningBox; }

private:
    void makeControls(QWidget *panel);
    bool hasOpenItem() const;

    RunState &m_state;
    std::array<QPushButton *, GroupData::ItemCount> m_itemButton {};
    std::array<LineControl *, GroupData::ItemCount> m_itemButtonMarker {};
    QLabel *m_numberLabel = nullptr;
    QScrollBar *m_numberScrollBar = nullptr;
    TextBox *m_meaningBox = nullptr;
};
