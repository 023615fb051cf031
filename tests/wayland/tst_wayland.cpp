// On a Wayland desktop Qt draws its own title bar, with a maximise button although the window
// has none: no request to maximise, fill the screen or resize may end the program or lose edits.
#include "screenfixture.h"

#include "screen/windowsize.h"

#include <QGuiApplication>
#include <QWindow>

#include <vector>

class TestWayland : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        InstallFontSubstitutions();
    }

    // What the title bar's buttons and the compositor ask of the window, one after the other.
    void requestsKeepTheSizeAndTheEdits_data()
    {
        QTest::addColumn<std::vector<Qt::WindowStates>>("states");
        QTest::addColumn<QSize>("resizeTo");
        QTest::newRow("maximise") << std::vector<Qt::WindowStates> { Qt::WindowMaximized }
                                  << QSize();
        QTest::newRow("full screen")
            << std::vector<Qt::WindowStates> { Qt::WindowFullScreen } << QSize();
        QTest::newRow("maximise twice, then full screen") << std::vector<Qt::WindowStates> {
            Qt::WindowMaximized, Qt::WindowMaximized, Qt::WindowFullScreen
        } << QSize();
        QTest::newRow("resize") << std::vector<Qt::WindowStates> {} << QSize(900, 700);
        QTest::newRow("maximise, then resize")
            << std::vector<Qt::WindowStates> { Qt::WindowMaximized } << QSize(300, 200);
    }

    void requestsKeepTheSizeAndTheEdits()
    {
        QFETCH(std::vector<Qt::WindowStates>, states);
        QFETCH(QSize, resizeTo);
        Screen s;
        QVERIFY(s.started);
        MainWindow *w = s.w;
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QSize fixed(680, 406);
        QCOMPARE(w->size(), fixed);
        w->inputBox()->setStoredText(QStringLiteral("まだ保存していない入力"));
        for (const Qt::WindowStates state : states) {
            // As the title bar's maximise button does it.
            w->windowHandle()->setWindowStates(state);
            QTRY_COMPARE_WITH_TIMEOUT(w->windowState(), Qt::WindowNoState, 5000);
            QTRY_COMPARE_WITH_TIMEOUT(w->size(), fixed, 5000);
        }
        if (resizeTo.isValid()) {
            w->windowHandle()->resize(resizeTo);
            QTRY_COMPARE_WITH_TIMEOUT(w->size(), fixed, 5000);
        }
        // A round trip to the compositor: a protocol error would have ended the process here.
        QTest::qWait(300);
        QCOMPARE(w->size(), fixed);
        QCOMPARE(w->inputBox()->storedText(), QStringLiteral("まだ保存していない入力"));
    }

    // X11 first (through XWayland on a Wayland desktop) unless the user named a platform.
    void prefersX11UnlessAPlatformIsNamed_data()
    {
        QTest::addColumn<QByteArray>("qpaPlatform");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QList<QByteArray>>("arguments");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("X display, nothing named")
            << QByteArray() << QByteArray(":0") << QList<QByteArray> {}
            << QByteArray("xcb;wayland");
        QTest::newRow("no X display")
            << QByteArray() << QByteArray() << QList<QByteArray> {} << QByteArray();
        QTest::newRow("variable names wayland")
            << QByteArray("wayland") << QByteArray(":0") << QList<QByteArray> {} << QByteArray();
        QTest::newRow("option names wayland")
            << QByteArray() << QByteArray(":0") << QList<QByteArray> { "-platform", "wayland" }
            << QByteArray();
        QTest::newRow("option with its value")
            << QByteArray() << QByteArray(":0") << QList<QByteArray> { "-platform=wayland" }
            << QByteArray();
    }

    void prefersX11UnlessAPlatformIsNamed()
    {
        QFETCH(QByteArray, qpaPlatform);
        QFETCH(QByteArray, display);
        QFETCH(QList<QByteArray>, arguments);
        QFETCH(QByteArray, expected);
        std::vector<const char *> argv { "velmoth" };
        for (const QByteArray &argument : arguments)
            argv.push_back(argument.constData());
        QCOMPARE(PreferredPlatform(qpaPlatform, display, int(argv.size()), argv.data()), expected);
    }
};

QTEST_MAIN(TestWayland)
#include "tst_wayland.moc"
