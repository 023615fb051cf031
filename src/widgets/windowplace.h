#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// Room kept around a new window for the window manager's frame (title bar above, borders), which
// is not known before the window is first shown.
inline constexpr QMargins WindowFrameAllowance(8, 40, 8, 8);

// The first geometry (of the window's inside, as QWidget::setGeometry takes it) of a window
// beyond the main one, on a screen whose available area (the desktop less its panels and docks)
// is `available`: the size it asks for, at least its minimum, both cut to the area less the
// frame's room; centred over `opener` (the window it was opened from; an empty rectangle centres
// it in the area), then moved inside the area where it would stand out.
QRect FirstWindowGeometry(
    const QRect &available, QSize wanted, QSize minimum, const QRect &opener = QRect());

// Gives a window beyond the main one its first size and place by FirstWindowGeometry, on the
// screen of its parent window (or the primary screen), over its parent. Its minimum is its
// layout's minimum size; a window whose minimum is larger than the screen shrinks to the screen
// all the same, since a window that cannot be seen whole cannot be used at all.
void PlaceNewWindow(QWidget &window, QSize wanted);
