#pragma once

#include "engine/reading.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <QKeySequence>

#include <functional>
#include <optional>
#include <vector>

class MessageSink;
class QMenu;
class QTextEdit;
class SheetWindow;
struct RunState;

// How the main window opens the reading sheet without a change to its layout: an entry
// "鑑定書…" in the context menus of the output box (beside its standard entries) and of the
// enlarged view, and Ctrl+P anywhere in the window.
//
// It keeps the result the sheet is made of: the last Calculate or Direct translation whose ruling
// number is 1 or more, with the name as it was typed when that calculation began. A calculation
// without a result and Clear forget it, since the boxes no longer show it. A calculation that
// runs inside another's pauses reports when it ends, before the other one does, so the result
// kept is always the one the window shows last.
class SheetAccess : public QObject {
    Q_OBJECT
public:
    SheetAccess(RunState &state, MessageSink &sink, QWidget &window, QTextEdit &outputBox,
        QWidget &enlargedView);

    // From the calculation commands and the group chooser.
    void resultShown(const ReadingResult &result) { m_result = result; }
    void forgetResult() { m_result.reset(); }
    void groupChosen(const QString &name) { m_groupName = name; }

    const std::optional<ReadingResult> &result() const { return m_result; }
    // The name the chooser shows for the calculation group, as the sheet shows it.
    const QString &groupName() const { return m_groupName; }
    // Adds further entries to the context menus, before "鑑定書…".
    void setMoreEntries(std::function<void(QMenu *)> add) { m_moreEntries = std::move(add); }

    // The name of the last calculation, with or without a result; Clear keeps it. Windows that
    // chart a name (the chart window) start from it.
    void nameCalculated(const QString &name) { m_lastName = name; }
    const QString &lastCalculatedName() const { return m_lastName; }

    // One more entry for the same context menus, first after the box's own: another window that
    // the main window opens.
    void addMenuEntry(const QString &text, const QKeySequence &key, std::function<void()> action);

    // Opens the sheet of the result in a window of its own, made from a copy of the calculation
    // copy as it is now; without a result, says in one line what to do first. Gives the window,
    // or nullptr.
    SheetWindow *OpenSheet();

private:
    void popUp(QMenu *menu, QPoint global);

    RunState &m_state;
    MessageSink &m_sink;
    QWidget &m_window;
    std::optional<ReadingResult> m_result;
    QString m_groupName;
    QString m_lastName;
    struct MenuEntry {
        QString text;
        QKeySequence key;
        std::function<void()> action;
    };
    std::vector<MenuEntry> m_entries;
    std::function<void(QMenu *)> m_moreEntries;
};
