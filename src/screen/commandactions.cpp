#include "commandactions.h"

#include "mainwindow.h"
#include "settings/settingspanel.h"
#include "texts.h"
#include "widgets/clicklabel.h"
#include "widgets/look.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QTextEdit>

namespace {

// Where the focus goes once a command has run.
enum class FocusAfter {
    InputBox,
    SettingsPanel, // the panel covers the input box; it gives the focus back when it closes
    Unchanged, // the program ends
};

struct Declaration {
    Command command;
    QString caption;
    QList<QKeySequence> keys;
    void (MainWindow::*run)();
    FocusAfter focus;
};

// The commands of the upper row, left to right.
std::array<Declaration, CommandCount> Declarations()
{
    using enum Command;
    return { {
        { Exit, ScreenText::ExitCaption, { QKeySequence(Qt::CTRL | Qt::Key_Q) },
            &MainWindow::ExitProgram, FocusAfter::Unchanged },
        { Settings, ScreenText::SettingsCaption, { QKeySequence(Qt::CTRL | Qt::Key_Comma) },
            &MainWindow::OpenSettings, FocusAfter::SettingsPanel },
        { InputSwitch, ScreenText::InputSwitchCaption, {}, &MainWindow::ToggleInputSize,
            FocusAfter::InputBox },
        // Return alone starts a new line of the input.
        { Calculate, ScreenText::CalculateCaption,
            { QKeySequence(Qt::CTRL | Qt::Key_Enter), QKeySequence(Qt::CTRL | Qt::Key_Return) },
            &MainWindow::Calculate, FocusAfter::InputBox },
        { Clear, ScreenText::ClearCaption, { QKeySequence(Qt::CTRL | Qt::Key_L) },
            &MainWindow::ClearBoxes, FocusAfter::InputBox },
        { DirectTranslation, ScreenText::DirectTranslationCaption,
            { QKeySequence(Qt::CTRL | Qt::Key_T) }, &MainWindow::DirectTranslation,
            FocusAfter::InputBox },
        { Copy, ScreenText::CopyCaption, QKeySequence::keyBindings(QKeySequence::Copy),
            &MainWindow::CopyOutput, FocusAfter::InputBox },
    } };
}

// The caption with the first key as the keyboard names it: "計算 (Ctrl+Enter)"; none for a
// command without a key.
QString ToolTipOf(const Declaration &declaration)
{
    if (declaration.keys.isEmpty())
        return {};
    return declaration.caption + QStringLiteral(" (")
        + declaration.keys.first().toString(QKeySequence::NativeText)
        + (declaration.command == Command::Copy ? ScreenText::CopyKeyCondition : QString()) + u')';
}

QKeySequence KeyOfItem(int item)
{
    return QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + item));
}

// An action whose key does nothing while an overlay covers the control strip, as a click cannot
// reach a covered label; Exit's key runs always, as closing the window does.
class StripAction : public QAction {
public:
    StripAction(const QString &caption, MainWindow &window, bool keyAlways)
        : QAction(caption, &window)
        , m_window(window)
        , m_keyAlways(keyAlways)
    {
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::Shortcut && !m_keyAlways && m_window.stripCovered())
            return true;
        return QAction::event(event);
    }

private:
    MainWindow &m_window;
    bool m_keyAlways;
};

bool HasSelection(const QObject *box)
{
    if (const auto *edit = qobject_cast<const QTextEdit *>(box))
        return edit->textCursor().hasSelection();
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->hasSelectedText();
    return false;
}

} // namespace

CommandActions::CommandActions(MainWindow &window, std::initializer_list<QWidget *> boxes)
    : QObject(&window)
    , m_window(window)
{
    declareCommands();
    declareItems();
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    connect(escape, &QShortcut::activated, &window, &MainWindow::closeFrontOverlay);
    for (QWidget *box : boxes)
        watchBox(*box);
}

void CommandActions::declareCommands()
{
    for (const Declaration &declaration : Declarations()) {
        auto *action
            = new StripAction(declaration.caption, m_window, declaration.command == Command::Exit);
        action->setShortcuts(declaration.keys);
        action->setToolTip(ToolTipOf(declaration));
        m_window.addAction(action);
        // The window itself is captured, not this: GCC's type check of the sanitized build
        // misreads a member reached through the captured this of a slot taking no arguments.
        connect(action, &QAction::triggered, this,
            [window = &m_window, run = declaration.run, focus = declaration.focus] {
                (window->*run)();
                if (focus == FocusAfter::InputBox)
                    window->focusInput();
                else if (focus == FocusAfter::SettingsPanel)
                    window->settingsPanel()->focusFirstControl();
            });
        m_command.at(int(declaration.command)) = action;
    }
}

void CommandActions::declareItems()
{
    for (int item = 1; item <= GroupData::ItemCount; ++item) {
        auto *action = new StripAction(QString(), m_window, false);
        action->setShortcut(KeyOfItem(item));
        m_window.addAction(action);
        connect(action, &QAction::triggered, this, [window = &m_window, item] {
            window->ChooseItem(item);
            window->focusInput();
        });
        m_item.at(item - 1) = action;
        setItemName(item, QString());
    }
}

void CommandActions::setItemName(int item, const QString &name)
{
    QAction &action = this->item(item);
    action.setText(name);
    action.setToolTip((name.isEmpty() ? ScreenText::UnnamedItem.arg(item) : name)
        + QStringLiteral(" (") + action.shortcut().toString(QKeySequence::NativeText) + u')');
}

void CommandActions::attachCommand(Command command, ClickLabel &label)
{
    // A command without a key has no tooltip (QAction's own would be its caption).
    QAction &action = this->command(command);
    label.setText(action.text());
    label.setToolTip(action.shortcuts().isEmpty() ? QString() : action.toolTip());
    connect(&label, &ClickLabel::clicked, &action, &QAction::trigger);
}

void CommandActions::attachItem(int item, ClickLabel &label)
{
    // The name is the user's text: its tooltip is shown as plain text.
    QAction &action = this->item(item);
    const auto show = [&action, &label] {
        label.setText(action.text());
        SetPlainToolTip(label, action.toolTip());
    };
    show();
    connect(&action, &QAction::changed, &label, show);
    connect(&label, &ClickLabel::clicked, &action, &QAction::trigger);
}

void CommandActions::watchBox(QWidget &box)
{
    box.installEventFilter(this);
}

bool CommandActions::eventFilter(QObject *watched, QEvent *event)
{
    // A text box claims Ctrl+C for itself; without a selection it leaves it to the Copy command.
    if (event->type() == QEvent::ShortcutOverride
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy) && !HasSelection(watched)) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
