#include "commandkeys.h"

#include "mainwindow.h"
#include "texts.h"
#include "widgets/clicklabel.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QTextEdit>

namespace {

bool HasSelection(const QObject *box)
{
    if (const auto *edit = qobject_cast<const QTextEdit *>(box))
        return edit->textCursor().hasSelection();
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->hasSelectedText();
    return false;
}

// The command's caption with its first key as the keyboard names it: "計算 (Ctrl+Enter)"; none
// for a command without a key.
QString ToolTipOf(Command command)
{
    const QList<QKeySequence> keys = CommandKeys::KeysOf(command);
    if (keys.isEmpty())
        return {};
    return ScreenText::CommandCaptions.at(int(command)) + QStringLiteral(" (")
        + keys.first().toString(QKeySequence::NativeText)
        + (command == Command::Copy ? ScreenText::CopyKeyCondition : QString()) + u')';
}

} // namespace

QList<QKeySequence> CommandKeys::KeysOf(Command command)
{
    switch (command) {
    case Command::Exit:
        return { QKeySequence(Qt::CTRL | Qt::Key_Q) };
    case Command::Settings:
        return { QKeySequence(Qt::CTRL | Qt::Key_Comma) };
    case Command::InputSwitch:
        return {};
    case Command::Calculate:
        // Return alone starts a new line of the input.
        return { QKeySequence(Qt::CTRL | Qt::Key_Enter), QKeySequence(Qt::CTRL | Qt::Key_Return) };
    case Command::Clear:
        return { QKeySequence(Qt::CTRL | Qt::Key_L) };
    case Command::DirectTranslation:
        return { QKeySequence(Qt::CTRL | Qt::Key_T) };
    case Command::Copy:
        return QKeySequence::keyBindings(QKeySequence::Copy);
    }
    return {};
}

CommandKeys::CommandKeys(MainWindow &window, std::initializer_list<QWidget *> boxes)
    : QObject(&window)
    , m_window(window)
{
    for (int k = 0; k < CommandCount; ++k) {
        const auto command = Command(k);
        auto *shortcut = new QShortcut(&window);
        shortcut->setKeys(KeysOf(command));
        connect(shortcut, &QShortcut::activated, this, [this, command] { run(command); });
        window.commandLabel(LabelOf(command))->setToolTip(ToolTipOf(command));
    }
    for (int item = 1; item <= GroupData::ItemCount; ++item) {
        auto *shortcut = new QShortcut(KeyOfItem(item), &window);
        connect(shortcut, &QShortcut::activated, this, [this, item] { runItem(item); });
        window.commandLabel(ItemLabel(item))->setToolTip(ItemToolTip(item, QString()));
    }
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    connect(escape, &QShortcut::activated, &window, &MainWindow::closeFrontOverlay);
    for (QWidget *box : boxes)
        watchBox(*box);
}

void CommandKeys::watchBox(QWidget &box)
{
    box.installEventFilter(this);
}

QKeySequence CommandKeys::KeyOfItem(int item)
{
    return QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + item));
}

QString CommandKeys::ItemToolTip(int item, const QString &name)
{
    return (name.isEmpty() ? ScreenText::UnnamedItem.arg(item) : name) + QStringLiteral(" (")
        + KeyOfItem(item).toString(QKeySequence::NativeText) + u')';
}

void CommandKeys::runItem(int item)
{
    if (!m_window.stripCovered())
        m_window.commandLabelClicked(ItemLabel(item));
}

void CommandKeys::run(Command command)
{
    if (command != Command::Exit && m_window.stripCovered())
        return;
    m_window.commandLabelClicked(LabelOf(command));
}

bool CommandKeys::eventFilter(QObject *watched, QEvent *event)
{
    // A text box claims Ctrl+C for itself; without a selection it leaves it to the Copy command.
    if (event->type() == QEvent::ShortcutOverride
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy) && !HasSelection(watched)) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
