#include "windowplace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QRect FirstWindowGeometry(const QRect &available, QSize wanted, QSize minimum, const QRect &opener)
{
    const QRect area = available - WindowFrameAllowance;
    const QSize size = wanted.expandedTo(minimum).boundedTo(area.size());
    const QPoint centre = opener.isEmpty() ? area.center() : opener.center();
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(centre);
    placed.moveLeft(std::clamp(placed.left(), area.left(), area.right() - size.width() + 1));
    placed.moveTop(std::clamp(placed.top(), area.top(), area.bottom() - size.height() + 1));
    return placed;
}

void PlaceNewWindow(QWidget &window, QSize wanted)
{
    const QWidget *opener = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    const QScreen *screen
        = opener && opener->screen() ? opener->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        window.resize(wanted);
        return;
    }
    const QRect over = opener && opener->isVisible() ? opener->frameGeometry() : QRect();
    const QSize minimum = window.minimumSizeHint();
    const QRect placed = FirstWindowGeometry(screen->availableGeometry(), wanted, minimum, over);
    // A layout whose minimum is larger than the screen gives way to it: a minimum set on the
    // window itself goes before the layout's.
    if (minimum.width() > placed.width() || minimum.height() > placed.height())
        window.setMinimumSize(minimum.boundedTo(placed.size()));
    window.setGeometry(placed);
}
