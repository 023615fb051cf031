#include "linecontrol.h"

#include "look.h"

#include <QPainter>

LineControl::LineControl(
    int x1Twips, int x2Twips, int yTwips, int widthPixels, const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const int left = Px(x1Twips);
    setGeometry(left, Px(yTwips) - widthPixels / 2, Px(x2Twips) - left + 1, widthPixels);
}

void LineControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
}
