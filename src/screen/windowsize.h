#pragma once

#include <QByteArray>
#include <QSize>

class QWidget;

// Holds a main window at one size. A fixed size (minimum = maximum) tells an X11 window manager
// that the window can be neither maximised nor resized. On Wayland, Qt draws its own title bar,
// with a maximise button even then, and the compositor insists that a maximised or full-screen
// window fills the size it gives: a fixed-size window there is ended with a protocol error. So on
// Wayland the window has only a minimum size; on every platform a maximised or full-screen window
// is put back to its normal state, and so to its size, at once.
void HoldWindowSize(QWidget &window, QSize size);

// True while the platform decides the window's size (minimised, maximised, full screen): the
// window must not be resized back then, only once it is normal again.
bool PlatformSizesWindow(const QWidget &window);

// The platform to ask Qt for before the application is made, or empty for Qt's own choice. With
// an X display (on a Wayland desktop, XWayland's) and no platform named by the user (the
// variable QT_QPA_PLATFORM or the option -platform), X11 first and Wayland as the fallback: there
// the window manager honours the fixed size and the centring.
QByteArray PreferredPlatform(
    const QByteArray &qpaPlatform, const QByteArray &display, int argc, const char *const *argv);
