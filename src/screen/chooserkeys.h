#pragma once

#include "state/runstate.h"

#include <QElapsedTimer>
#include <QObject>

#include <array>

class ClickLabel;
class MainWindow;
class QWidget;

// The group chooser by keys. While the chooser is open it holds one group ready, shown with its
// name in reverse colours: the digits type its number (two digits within a second and a half make
// 10 to 25), the arrow keys move through the grid of five by five, Return (or Enter) chooses it
// as a click on its name does. Escape closes the chooser as before (CommandActions). The group
// ready at start is the one the last run chose (the window sets it).
class ChooserKeys : public QObject {
    Q_OBJECT
public:
    ChooserKeys(
        MainWindow &window, QWidget &chooser, const std::array<ClickLabel *, GroupCount> &names);

    // 1..25, or 0 for none.
    int readyGroup() const { return m_ready; }
    void setReadyGroup(int group);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void typeDigit(int digit);
    void move(int step);

    MainWindow &m_window;
    const std::array<ClickLabel *, GroupCount> &m_names;
    int m_ready = 0;
    int m_typed = 0; // the number typed so far, for a second digit
    QElapsedTimer m_sinceDigit;
};
