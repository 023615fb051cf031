#include "sheetaccess.h"

#include "sheettexts.h"
#include "sheetwindow.h"

#include "state/messagesink.h"
#include "state/runstate.h"

#include <QAction>
#include <QDate>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QTextEdit>

SheetAccess::SheetAccess(RunState &state, MessageSink &sink, QWidget &window, QTextEdit &outputBox,
    QWidget &enlargedView)
    : QObject(&window)
    , m_state(state)
    , m_sink(sink)
    , m_window(window)
{
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), &window);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &SheetAccess::OpenSheet);

    outputBox.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&outputBox, &QWidget::customContextMenuRequested, this, [this, &outputBox](QPoint at) {
        popUp(outputBox.createStandardContextMenu(), outputBox.viewport()->mapToGlobal(at));
    });
    // The view's labels leave the event to the view.
    enlargedView.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&enlargedView, &QWidget::customContextMenuRequested, this,
        [this, &enlargedView](
            QPoint at) { popUp(new QMenu(&enlargedView), enlargedView.mapToGlobal(at)); });
}

void SheetAccess::popUp(QMenu *menu, QPoint global)
{
    if (!menu->isEmpty())
        menu->addSeparator();
    for (const MenuEntry &entry : m_entries) {
        QAction *action = menu->addAction(entry.text);
        action->setShortcut(entry.key);
        connect(action, &QAction::triggered, this, entry.action);
    }
    if (m_moreEntries)
        m_moreEntries(menu);
    QAction *sheet = menu->addAction(SheetText::MenuEntry);
    sheet->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(sheet, &QAction::triggered, this, &SheetAccess::OpenSheet);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // popup, not exec: no nested event loop, so a calculation that waits goes on meanwhile.
    menu->popup(global);
}

void SheetAccess::addMenuEntry(
    const QString &text, const QKeySequence &key, std::function<void()> action)
{
    m_entries.push_back({ text, key, std::move(action) });
}

SheetWindow *SheetAccess::OpenSheet()
{
    if (!m_result) {
        m_sink.ShowMessage(SheetText::NoResult, MessageTitle);
        return nullptr;
    }
    const Reading reading
        = MakeReading(*m_result, m_state.CalcData, m_groupName, QDate::currentDate());
    auto *window = new SheetWindow(reading, m_sink, &m_window);
    window->show();
    return window;
}
