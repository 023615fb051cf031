#pragma once

#include "commands.h"

#include "state/groupdata.h"

#include <QKeySequence>
#include <QObject>

#include <array>
#include <initializer_list>

class ClickLabel;
class MainWindow;
class QAction;
class QWidget;

// The commands of the control strip as actions, each declared once (commandactions.cpp) with its
// caption, its keys, its tooltip and what it runs: the seven commands of the upper row and the
// seven items of the lower one. A click on a command's label and its key trigger the same action,
// which runs the command and then puts the focus where the command leaves it (the input box, the
// settings panel for Settings). While an overlay (the enlarged view, the chooser, the settings
// panel) covers the strip, the keys do nothing, as a click cannot reach a covered label, but
// Exit's, which runs always, as closing the window does. Escape closes what lies in front as a
// click would. The labels take no focus: the keys are for users who keep their hands on the
// keyboard, and each label's tooltip names its key.
class CommandActions : public QObject {
    Q_OBJECT
public:
    // boxes: the window's text boxes. In them Ctrl+C copies the selection when there is one, and
    // is the Copy command otherwise.
    CommandActions(MainWindow &window, std::initializer_list<QWidget *> boxes);

    QAction &command(Command command) const { return *m_command.at(int(command)); }
    // Item 1..7: shows the item's meaning for the number in the result box.
    QAction &item(int item) const { return *m_item.at(item - 1); }

    // The label that shows a command or an item and triggers it when clicked; an item's label
    // follows its caption and tooltip.
    void attachCommand(Command command, ClickLabel &label);
    void attachItem(int item, ClickLabel &label);
    // The caption of item 1..7 (the calculation group's item name) and with it the tooltip: the
    // whole name, or "項目3" for an item without one, and the item's key.
    void setItemName(int item, const QString &name);
    // A box made later (the adder's display), with the same Ctrl+C.
    void watchBox(QWidget &box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void declareCommands();
    void declareItems();

    MainWindow &m_window;
    std::array<QAction *, CommandCount> m_command {};
    std::array<QAction *, GroupData::ItemCount> m_item {};
};
