// Windows beyond the main one open inside the screen's available area: the arithmetic of their
// first place for screens of common sizes, and every window opened from the main window on the
// test's screen (the run under 1366x768 and 1600x1000 screens is set up in CMakeLists.txt).
#include "screenfixture.h"

#include "finderwindow/finderwindow.h"
#include "recordswindow/recordswindow.h"
#include "screen/chartaccess.h"
#include "screen/chartwindow.h"
#include "screen/finderaccess.h"
#include "screen/pairaccess.h"
#include "screen/pairwindow.h"
#include "screen/recordsaccess.h"
#include "screen/sheetaccess.h"
#include "screen/sheetwindow.h"
#include "timelinewindow/timelinewindow.h"
#include "widgets/windowplace.h"

#include <QComboBox>
#include <QScreen>

// Tests the first placing of secondary windows at two levels. The data-driven test hands
// FirstWindowGeometry plain rectangles, so it covers screen sizes and positions that the machine
// running it need not have. The other test opens six windows from a real main window and measures
// them on that window's screen. Both add WindowFrameAllowance to a window's own geometry before
// asking whether the screen contains it, so a window whose frame sticks out fails even when its
// content fits.
class TestWindowPlace : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { InstallFontSubstitutions(); }

    void firstGeometryFitsTheScreen_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QRect>("opener");
        QTest::addColumn<QRect>("placed");
        // The area less the frame's room (8 at the sides and below, 40 above).
        QTest::newRow("1600x1000: centred over the opener")
            << QRect(0, 0, 1600, 960) << QSize(900, 620) << QSize(400, 300)
            << QRect(400, 200, 700, 500) << QRect(300, 140, 900, 620);
        // Centring over the opener would give x = 300 - 430 = -130 and y = 825 - 340 = 485. The
        // left edge is held at 8, and the bottom limit of 960 - 8 = 952 moves the top up to 952 -
        // 680 = 272.
        QTest::newRow("1600x1000: an opener low on the screen moves the window up")
            << QRect(0, 0, 1600, 960) << QSize(860, 680) << QSize(400, 300)
            << QRect(0, 700, 600, 250) << QRect(8, 272, 860, 680);
        // The usable height is 728 - 40 - 8 = 680, so 760 is cut to that. A null opener means
        // centring in the usable area: x = 8 + (1350 - 1100) / 2 = 133.
        QTest::newRow("1366x768: too tall, cut to the area")
            << QRect(0, 0, 1366, 728) << QSize(1100, 760) << QSize(600, 500) << QRect()
            << QRect(133, 40, 1100, 680);
        QTest::newRow("the minimum, when larger than the size asked for") << QRect(0, 0, 1600,
            1000) << QSize(500, 400) << QSize(700, 450) << QRect() << QRect(450, 291, 700, 450);
        QTest::newRow("a minimum larger than the screen gives way") << QRect(0, 0, 1024,
            600) << QSize(1100, 760) << QSize(1100, 700) << QRect() << QRect(8, 40, 1008, 552);
        // The result must carry the screen's own origin: the usable area starts at 1928,72 and is
        // 1350x688, so x = 1928 + 225 and y = 72 + 34.
        QTest::newRow("a second screen to the right, with a panel above") << QRect(1920, 32, 1366,
            736) << QSize(900, 620) << QSize(400, 300) << QRect() << QRect(2153, 106, 900, 620);
    }
    void firstGeometryFitsTheScreen()
    {
        QFETCH(QRect, available);
        QFETCH(QSize, wanted);
        QFETCH(QSize, minimum);
        QFETCH(QRect, opener);
        QFETCH(QRect, placed);
        const QRect got = FirstWindowGeometry(available, wanted, minimum, opener);
        QCOMPARE(got, placed);
        QVERIFY(available.contains(got + WindowFrameAllowance));
    }

    // Each window opened from the main window stands inside the available area, its frame's
    // room included.
    void everyWindowOpensInsideTheScreen()
    {
        Screen s;
        QVERIFY(QTest::qWaitForWindowExposed(s.w));
        s.choose(1);
        s.calculate(QStringLiteral("ANNA"));
        const QRect available = s.w->screen()->availableGeometry();
        qInfo("available area %dx%d", available.width(), available.height());
        // The label travels with the pointer so that a failure names the window. A null window
        // ends the test at the first check of the loop, before it is dereferenced.
        QList<std::pair<const char *, QWidget *>> windows;
        windows.append({ "sheet", s.w->sheetAccess()->OpenSheet() });
        windows.append({ "chart", s.w->chartAccess()->OpenChart() });
        windows.append({ "timeline", s.w->chartAccess()->OpenTimeline() });
        windows.append({ "compatibility", s.w->pairAccess()->OpenPair() });
        windows.append({ "records", s.w->recordsAccess()->OpenRecords() });
        windows.append({ "finder", s.w->finderAccess()->OpenFinder() });
        for (const auto &[name, window] : windows) {
            QVERIFY2(window, name);
            QVERIFY2(QTest::qWaitForWindowExposed(window), name);
            // geometry() leaves out the window frame, so the allowance stands in for it. It is
            // read after the window is exposed, when the window system has had its chance to place
            // it.
            const QRect outer = window->geometry() + WindowFrameAllowance;
            QVERIFY2(available.contains(outer),
                qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                               .arg(QString::fromUtf8(name))
                               .arg(outer.x())
                               .arg(outer.y())
                               .arg(outer.width())
                               .arg(outer.height())));
            // Fitted by scrolling, never by pressing its fields together until they overlap.
            for (const QWidget *field : window->findChildren<QComboBox *>()) {
                // A field hidden within the window has no laid-out height worth comparing.
                if (!field->isVisibleTo(window))
                    continue;
                QVERIFY2(field->height() >= field->minimumSizeHint().height(),
                    qPrintable(QStringLiteral("%1: a field %2 px high, at least %3 wanted")
                                   .arg(QString::fromUtf8(name))
                                   .arg(field->height())
                                   .arg(field->minimumSizeHint().height())));
            }
        }
    }
};

QTEST_MAIN(TestWindowPlace)
#include "tst_windowplace.moc"
