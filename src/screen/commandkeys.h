#pragma once

#include "commands.h"

#include <QKeySequence>
#include <QList>
#include <QObject>

#include <initializer_list>

class MainWindow;
class QWidget;

// The keyboard's way to the control strip, for users who keep their hands on the keys. Each
// command but the input switch, and each of the seven items, has a shortcut, shown in its label's
// tooltip, that runs exactly
// what a click on the label runs (commandLabelClicked, focus rule included) while the strip can be
// clicked, that is while no overlay covers it; Exit runs always, as closing the window does.
// Escape closes what lies in front (the enlarged view, the chooser, the settings panel) as a click
// would. The labels themselves still take no focus.
class CommandKeys : public QObject {
    Q_OBJECT
public:
    // boxes: the window's text boxes. In them Ctrl+C copies the selection when there is one, and
    // is the Copy command otherwise.
    CommandKeys(MainWindow &window, std::initializer_list<QWidget *> boxes);

    // A box made later (the adder's display), with the same Ctrl+C.
    void watchBox(QWidget &box);

    // The keys of a command; none for the input switch.
    static QList<QKeySequence> KeysOf(Command command);
    // The key of item 1..7: Ctrl+1..Ctrl+7, a click on the item's label.
    static QKeySequence KeyOfItem(int item);
    // An item label's tooltip: its whole name (or "項目3" for an item without one) and its key.
    static QString ItemToolTip(int item, const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void run(Command command);
    void runItem(int item);

    MainWindow &m_window;
};
