#include "clicklabel.h"

#include <QMouseEvent>

ClickLabel::ClickLabel(QWidget *parent)
    : QLabel(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    // Captions come from group files and the user: "<b>" is text here, never markup.
    setTextFormat(Qt::PlainText);
}

void ClickLabel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    m_doubleClick = false;
    Q_EMIT pressed(event->button());
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt delivers the second press of a double click as this event alone.
    event->accept();
    m_doubleClick = event->button() == Qt::LeftButton;
    Q_EMIT pressed(event->button());
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const bool second = m_doubleClick && event->button() == Qt::LeftButton;
    if (second)
        m_doubleClick = false;
    Q_EMIT released(event->button());
    if (!second && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}
