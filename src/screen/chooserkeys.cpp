#include "chooserkeys.h"

#include "mainwindow.h"

#include "widgets/clicklabel.h"
#include "widgets/look.h"

#include <QKeyEvent>

namespace {

constexpr int Columns = 5; // the chooser's grid: five groups a row
constexpr qint64 SecondDigitMs = 1500; // a digit later than this starts a new number

} // namespace

ChooserKeys::ChooserKeys(
    MainWindow &window, QWidget &chooser, const std::array<ClickLabel *, GroupCount> &names)
    : QObject(&window)
    , m_window(window)
    , m_names(names)
{
    chooser.installEventFilter(this);
}

void ChooserKeys::setReadyGroup(int group)
{
    if (group < 0 || group > GroupCount)
        group = 0;
    if (m_ready != 0) {
        ClickLabel &label = *m_names.at(m_ready - 1);
        SetForeColor(label, ColorFromBgr(ScreenColors::Green));
        label.setAutoFillBackground(false);
    }
    m_ready = group;
    if (m_ready != 0) {
        ClickLabel &label = *m_names.at(m_ready - 1);
        SetForeColor(label, ColorFromBgr(ScreenColors::Black));
        SetBackColor(label, ColorFromBgr(ScreenColors::Green));
    }
}

void ChooserKeys::typeDigit(int digit)
{
    const bool second = m_typed != 0 && m_sinceDigit.isValid()
        && m_sinceDigit.elapsed() <= SecondDigitMs && m_typed * 10 + digit <= GroupCount;
    m_typed = second ? m_typed * 10 + digit : digit;
    m_sinceDigit.start();
    if (m_typed >= 1)
        setReadyGroup(m_typed);
}

void ChooserKeys::move(int step)
{
    m_typed = 0;
    if (m_ready == 0) {
        setReadyGroup(1);
        return;
    }
    const int next = m_ready + step;
    if (next >= 1 && next <= GroupCount)
        setReadyGroup(next);
}

bool ChooserKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & ~(Qt::KeypadModifier))
        return QObject::eventFilter(watched, event);
    switch (key->key()) {
    case Qt::Key_Left:
        move(-1);
        return true;
    case Qt::Key_Right:
        move(1);
        return true;
    case Qt::Key_Up:
        move(-Columns);
        return true;
    case Qt::Key_Down:
        move(Columns);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_typed = 0;
        if (m_ready != 0)
            m_window.groupLabelClicked(m_ready - 1);
        return true;
    default:
        break;
    }
    if (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9) {
        typeDigit(key->key() - Qt::Key_0);
        return true;
    }
    return QObject::eventFilter(watched, event);
}
