#include "windowsize.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace {

constexpr Qt::WindowStates PlatformSizedStates
    = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

// Puts a maximised or full-screen window back to normal once the request has been answered.
class NormalStateKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowStateChange) {
            auto *window = static_cast<QWidget *>(watched);
            if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
                QMetaObject::invokeMethod(
                    window, [window] { window->showNormal(); }, Qt::QueuedConnection);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

bool OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

void HoldWindowSize(QWidget &window, QSize size)
{
    if (OnWayland()) {
        window.setMinimumSize(size);
        window.resize(size);
    } else {
        window.setFixedSize(size);
    }
    window.installEventFilter(new NormalStateKeeper(&window));
}

bool PlatformSizesWindow(const QWidget &window)
{
    return window.windowState() & PlatformSizedStates;
}

QByteArray PreferredPlatform(
    const QByteArray &qpaPlatform, const QByteArray &display, int argc, const char *const *argv)
{
    if (!qpaPlatform.isEmpty() || display.isEmpty())
        return {};
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "-platform" || argument == "--platform" || argument.startsWith("-platform=")
            || argument.startsWith("--platform="))
            return {};
    }
    return QByteArrayLiteral("xcb;wayland");
}
