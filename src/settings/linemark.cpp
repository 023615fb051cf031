#include "linemark.h"

#include "screen/look.h"

#include <QPalette>

LineMark::LineMark(
    int x1Twips, int x2Twips, int yTwips, int widthPixels, const QColor &color, QWidget *parent)
    : QWidget(parent)
{
    const int left = Px(x1Twips);
    const int top = Px(yTwips) - widthPixels / 2;
    setGeometry(left, top, Px(x2Twips) - left + 1, widthPixels);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}
