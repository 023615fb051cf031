// The frames of the real main window: the frame set drawn at the end of the load into the panes'
// kept images, press feedback wired to the labels, and the input-size toggle's frame.
#include "screenfixture.h"

#include "widgets/pane.h"

namespace {

const QColor White = ColorFromBgr(0x00FFFFFF);
const QColor Dark = ColorFromBgr(0x00800000);
const QColor VeryDark = ColorFromBgr(0x000F0000);
const QColor Black = ColorFromBgr(0x00000000);

// The pixel of a pane's kept image (what a repaint shows), at a point in twips.
QColor KeptPixel(Pane *pane, int x, int y)
{
    pane->dropTransient();
    return pane->composed().pixelColor(Px(x), Px(y));
}

// The pixel that the pane shows now, transient lines included.
QColor ShownPixel(Pane *pane, int x, int y)
{
    return pane->composed().pixelColor(Px(x), Px(y));
}

} // namespace

class TestBevelWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { InstallFontSubstitutions(); }

    // After the load every pane carries its frames in its kept image and draws transiently.
    void frameSetIsKeptAfterLoad()
    {
        Screen s;
        QVERIFY(s.started);
        MainWindow *w = s.w;
        for (Pane *pane : w->findChildren<Pane *>())
            QVERIFY2(!pane->autoRedraw(), qPrintable(pane->objectName()));

        QCOMPARE(KeptPixel(w->chooser(), 320, 2392), White); // groupLabel(0), raised
        QCOMPARE(KeptPixel(w->chooser(), 8370 + 1665, 3712), Dark); // groupLabel(24), raised
        QCOMPARE(KeptPixel(w->inputPane(), 80, 1000), Dark); // inputBox, sunken
        QCOMPARE(KeptPixel(w->outputPane(), 10095, 1000), White); // outputBox, sunken
        QCOMPARE(KeptPixel(w->controlStrip(), 4770, 720), VeryDark); // resultBox's outer frame
        QCOMPARE(KeptPixel(w->controlStrip(), 4790, 720), Dark); // resultBox's inner frame
        QCOMPARE(KeptPixel(w->controlStrip(), 120 + 1440 * 6 - 10, 1222), White); // item 7
        QCOMPARE(KeptPixel(w->controlStrip(), 470, 712), White); // historyLabel(5)
    }

    // Any button sinks a command label while it is held; press feedback stays out of the kept
    // image.
    void pressFeedback_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
    }

    void pressFeedback()
    {
        QFETCH(Qt::MouseButton, button);
        Screen s;
        s.choose(2);
        Pane *strip = s.w->controlStrip();
        const int left = 120 + 1440 * 2 - 10; // 入力切替's left side

        QTest::mousePress(s.w->commandLabel(Command::InputSwitch), button, {}, QPoint(2, 2));
        QCOMPARE(ShownPixel(strip, left, 232), Dark);
        QCOMPARE(ShownPixel(strip, left + 1440, 232), White); // 計算 stays raised

        // Released outside the label: no click, the frame rises again.
        QTest::mouseRelease(s.w->commandLabel(Command::InputSwitch), button, {}, QPoint(-40, 2));
        QCOMPARE(ShownPixel(strip, left, 232), White);
        QCOMPARE(s.state.InputCompact, 0);
        QCOMPARE(KeptPixel(strip, left, 232), White);
    }

    // The Input switch command leaves exactly one frame, around the box at its new height.
    void inputSwitchRedrawsTheFrame()
    {
        Screen s;
        s.choose(1);
        Pane *input = s.w->inputPane();

        s.command(Command::InputSwitch);
        QCOMPARE(s.state.InputCompact, 1);
        QCOMPARE(KeptPixel(input, 5000, 855), White);
        QCOMPARE(KeptPixel(input, 5000, 2175), Black);

        s.command(Command::InputSwitch);
        QCOMPARE(s.state.InputCompact, 0);
        QCOMPARE(KeptPixel(input, 5000, 2175), White);
        QCOMPARE(KeptPixel(input, 80, 1500), Dark);
    }
};

QTEST_MAIN(TestBevelWindow)
#include "tst_bevel_window.moc"
