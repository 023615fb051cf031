// Bevel frames: the lines DrawBevel draws, the pixels they make, persistent and transient drawing,
// the frame set and the press feedback of the three label rows.

#include "widgets/bevel.h"
#include "widgets/clicklabel.h"
#include "widgets/look.h"
#include "widgets/pane.h"

#include <QPaintEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <memory>

namespace {

struct Side {
    QPoint from;
    QPoint to;
    QColor color;
    bool operator==(const Side &) const = default;
};

using Sides = QList<Side>;

const QColor White = ColorFromBgr(0x00FFFFFF);
const QColor Dark = ColorFromBgr(0x00800000);
const QColor VeryDark = ColorFromBgr(0x000F0000);
const QColor Back = ColorFromBgr(0x00C0C0C0);

// The four sides of a frame, drawn from its top-left corner: left, bottom, right, top.
Sides Frame(int x1, int y1, int x2, int y2, const std::array<QColor, 4> &colors)
{
    return {
        { { x1, y1 }, { x1, y2 }, colors[0] },
        { { x1, y2 }, { x2, y2 }, colors[1] },
        { { x2, y2 }, { x2, y1 }, colors[2] },
        { { x2, y1 }, { x1, y1 }, colors[3] },
    };
}

const std::array<QColor, 4> Raised { White, Dark, Dark, White };
const std::array<QColor, 4> Sunken { Dark, White, White, Dark };
const std::array<QColor, 4> SunkenOuter { VeryDark, White, White, VeryDark };

// A pane that records every line drawn on it.
struct RecordedPane {
    RecordedPane(const QString &name, QSize pixels)
    {
        pane.setObjectName(name);
        pane.setBackColor(Back);
        pane.resize(pixels);
        pane.show(); // a hidden widget takes its new size only when shown
        pane.lineObserver = [this](const Pane::Line &line) { lines.append(line); };
    }
    Pane pane;
    QList<Pane::Line> lines;
};

QWidget *ControlAt(QWidget &parent, const QRect &twips)
{
    auto *control = new QWidget(&parent);
    PlaceTwips(*control, twips);
    return control;
}

ClickLabel *LabelAt(QWidget &parent, const QRect &twips)
{
    auto *label = new ClickLabel(&parent);
    PlaceTwips(*label, twips);
    return label;
}

QColor PixelAtTwips(const Pane &pane, int x, int y)
{
    return pane.composed().pixelColor(Px(x), Px(y));
}

// How a control's frame looks on the pane: 'R' raised, 'S' sunken, '-' no frame, '?' otherwise.
char FrameLook(const Pane &pane, const QWidget &control)
{
    const QRect t = TwipsGeometry(control);
    const QColor left = PixelAtTwips(pane, t.x() - 10, t.y() + t.height() / 2);
    const QColor right = PixelAtTwips(pane, t.x() + t.width(), t.y() + t.height() / 2);
    if (left == White && right == Dark)
        return 'R';
    if (left == Dark && right == White)
        return 'S';
    if (left == Back && right == Back)
        return '-';
    return '?';
}

template<std::size_t N>
QString RowLook(const Pane &pane, const std::array<ClickLabel *, N> &labels, std::size_t count = N)
{
    QString look;
    for (std::size_t k = 0; k < count; ++k)
        look += QLatin1Char(FrameLook(pane, *labels[k]));
    return look;
}

// The calculation screen's framed controls at their real places, on panes of their real sizes.
struct Screen {
    Screen()
    {
        inputBox = ControlAt(inputPane.pane, { 90, 150, 10005, 2025 });
        outputBox = ControlAt(outputPane.pane, { 90, 150, 10005, 2025 });
        resultBox = ControlAt(controlStrip.pane, { 4800, 540, 555, 360 });
        for (int k = 0; k < 7; ++k) {
            commandLabel[k] = LabelAt(controlStrip.pane, { 120 + 1440 * k, 120, 1275, 225 });
            commandLabel[k + 7] = LabelAt(controlStrip.pane, { 120 + 1440 * k, 1110, 1275, 225 });
        }
        for (int k = 0; k < 5; ++k)
            historyLabel[k] = LabelAt(controlStrip.pane, { 4080 - 720 * k, 600, 555, 225 });
        historyLabel[5] = LabelAt(controlStrip.pane, { 480, 600, 555, 225 });
        for (int k = 0; k < 25; ++k)
            groupLabel[k]
                = LabelAt(chooser.pane, { 330 + 2010 * (k % 5), 2280 + 330 * (k / 5), 1665, 225 });
        set = { &inputPane.pane, &outputPane.pane, &controlStrip.pane, &chooser.pane, inputBox,
            outputBox, resultBox, commandLabel, historyLabel, groupLabel };
    }

    // A row of clickable labels by its name, "commandLabel", "historyLabel" or "groupLabel", and
    // its pane.
    struct Row {
        Pane *pane;
        std::span<ClickLabel *const> labels;

        // How count labels from first on look (FrameLook).
        QString look(qsizetype first, qsizetype count) const
        {
            QString text;
            for (qsizetype k = first; k < first + count; ++k)
                text += QLatin1Char(FrameLook(*pane, *labels[std::size_t(k)]));
            return text;
        }
    };
    Row row(const QString &name)
    {
        if (name == QLatin1String("historyLabel"))
            return { &controlStrip.pane, historyLabel };
        if (name == QLatin1String("groupLabel"))
            return { &chooser.pane, groupLabel };
        return { &controlStrip.pane, commandLabel };
    }

    std::array<Pane *, 7> allPanes()
    {
        return { &inputPane.pane, &outputPane.pane, &controlStrip.pane, &settingsPanel,
            &chooser.pane, &adderPane, &enlargedView };
    }

    RecordedPane inputPane { QStringLiteral("inputPane"), { 688, 153 } };
    RecordedPane outputPane { QStringLiteral("outputPane"), { 688, 153 } };
    RecordedPane controlStrip { QStringLiteral("controlStrip"), { 688, 100 } };
    RecordedPane chooser { QStringLiteral("chooser"), { 685, 411 } };
    Pane settingsPanel, adderPane, enlargedView;
    QWidget *inputBox, *outputBox, *resultBox;
    std::array<ClickLabel *, 14> commandLabel {};
    std::array<ClickLabel *, 6> historyLabel {};
    std::array<ClickLabel *, 25> groupLabel {};
    FrameSet set;
};

} // namespace

Q_DECLARE_METATYPE(Side)
Q_DECLARE_METATYPE(Bevel)
Q_DECLARE_METATYPE(OuterFrame)

namespace QTest {
template<> char *toString(const Side &side)
{
    return qstrdup(QStringLiteral("(%1,%2)->(%3,%4) %5")
                       .arg(side.from.x())
                       .arg(side.from.y())
                       .arg(side.to.x())
                       .arg(side.to.y())
                       .arg(side.color.name())
                       .toLatin1());
}
} // namespace QTest

class TestBevel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void drawBevel_data();
    void drawBevel();
    void framePixels_data();
    void framePixels();
    void controlMovedInPixels();
    void persistentDrawing_data();
    void persistentDrawing();
    void frameSetOrder();
    void repaintRestoresRaisedFrames();
    void pressFeedback_data();
    void pressFeedback();
    void doubleClickActsOnce_data();
    void doubleClickActsOnce();
    void redrawRepaintsOnlyChangedLines_data();
    void redrawRepaintsOnlyChangedLines();
};

// A control at (100, 100), 1000 x 200 twips: not whole pixels, so the frame must come from the
// kept twips and not from pixels converted back.
void TestBevel::drawBevel_data()
{
    QTest::addColumn<Bevel>("style");
    QTest::addColumn<OuterFrame>("outer");
    QTest::addColumn<Sides>("sides");

    const Sides innerRaised = Frame(90, 90, 1100, 300, Raised);
    const Sides innerSunken = Frame(90, 90, 1100, 300, Sunken);
    QTest::newRow("raised") << Bevel::Raised << OuterFrame::No << innerRaised;
    QTest::newRow("sunken") << Bevel::Sunken << OuterFrame::No << innerSunken;
    QTest::newRow("raised with outer frame")
        << Bevel::Raised << OuterFrame::Yes << innerRaised + Frame(70, 70, 1110, 310, Raised);
    QTest::newRow("sunken with outer frame")
        << Bevel::Sunken << OuterFrame::Yes << innerSunken + Frame(70, 70, 1110, 310, SunkenOuter);
}

void TestBevel::drawBevel()
{
    QFETCH(Bevel, style);
    QFETCH(OuterFrame, outer);
    QFETCH(Sides, sides);

    RecordedPane container(QStringLiteral("pane"), { 100, 40 });
    container.pane.setDrawWidth(3);
    const QWidget *control = ControlAt(container.pane, { 100, 100, 1000, 200 });

    DrawBevel(style, container.pane, *control, outer);

    Sides drawn;
    for (const Pane::Line &line : std::as_const(container.lines)) {
        drawn.append({ line.from, line.to, line.color });
        QCOMPARE(line.width, 1);
    }
    QCOMPARE(drawn, sides);
    QCOMPARE(container.pane.drawWidth(), 1); // it was 3
}

// In pixels the control covers x 7..73 and y 7..19 (twips 100..1100, 100..300 rounded); the inner
// frame lies on the pixels just outside it and the outer frame on the next ones, each corner
// drawn (no gap where two sides meet).
void TestBevel::framePixels_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QColor>("color");

    QTest::newRow("inside the control") << QPoint(40, 13) << Back;
    QTest::newRow("inner left side") << QPoint(6, 13) << Dark;
    QTest::newRow("inner top side") << QPoint(40, 6) << Dark;
    QTest::newRow("inner right side") << QPoint(73, 13) << White;
    QTest::newRow("inner bottom side") << QPoint(40, 20) << White;
    QTest::newRow("inner top-left corner") << QPoint(6, 6) << Dark;
    QTest::newRow("inner top-right corner") << QPoint(73, 6) << Dark;
    QTest::newRow("inner bottom-left corner") << QPoint(6, 20) << White;
    QTest::newRow("inner bottom-right corner") << QPoint(73, 20) << White;
    QTest::newRow("outer left side") << QPoint(5, 13) << VeryDark;
    QTest::newRow("outer top side") << QPoint(40, 5) << VeryDark;
    QTest::newRow("outer right side") << QPoint(74, 13) << White;
    QTest::newRow("outer bottom side") << QPoint(40, 21) << White;
    QTest::newRow("outer bottom-right corner") << QPoint(74, 21) << White;
    QTest::newRow("outer top-left corner") << QPoint(5, 5) << VeryDark;
    QTest::newRow("outside the outer frame") << QPoint(4, 13) << Back;
    QTest::newRow("beyond the outer bottom-right corner") << QPoint(75, 22) << Back;
}

void TestBevel::framePixels()
{
    QFETCH(QPoint, pixel);
    QFETCH(QColor, color);

    RecordedPane container(QStringLiteral("pane"), { 100, 40 });
    const QWidget *control = ControlAt(container.pane, { 100, 100, 1000, 200 });
    DrawBevel(Bevel::Sunken, container.pane, *control, OuterFrame::Yes);

    QCOMPARE(container.pane.composed().pixelColor(pixel), color);
}

// A control moved in pixels after it was placed in twips is framed where it now stands.
void TestBevel::controlMovedInPixels()
{
    RecordedPane container(QStringLiteral("pane"), { 100, 40 });
    QWidget *control = ControlAt(container.pane, { 100, 100, 1000, 200 });
    control->setGeometry(10, 4, 20, 6);

    DrawBevel(Bevel::Raised, container.pane, *control);

    QCOMPARE(container.lines.size(), 4);
    QCOMPARE(container.lines.at(0).from, QPoint(140, 50));
    QCOMPARE(container.lines.at(1).to, QPoint(450, 150));
}

// Frames drawn while the switch is on stay through a repaint of the pane; the others vanish.
void TestBevel::persistentDrawing_data()
{
    QTest::addColumn<bool>("autoRedraw");
    QTest::addColumn<QColor>("afterRepaint");

    QTest::newRow("persistent") << true << White;
    QTest::newRow("transient") << false << Back;
}

void TestBevel::persistentDrawing()
{
    QFETCH(bool, autoRedraw);
    QFETCH(QColor, afterRepaint);

    RecordedPane container(QStringLiteral("pane"), { 100, 40 });
    const QWidget *control = ControlAt(container.pane, { 100, 100, 1000, 200 });
    container.pane.setAutoRedraw(autoRedraw);
    DrawBevel(Bevel::Raised, container.pane, *control);
    QCOMPARE(container.pane.composed().pixelColor(6, 13), White);

    container.pane.dropTransient();

    QCOMPARE(container.pane.composed().pixelColor(6, 13), afterRepaint);
}

// The first drawing goes pane by pane in a fixed order, control by control in index order, into
// the kept images; afterwards no pane draws persistently.
void TestBevel::frameSetOrder()
{
    Screen screen;
    QList<std::pair<QString, QPoint>> lines; // the pane and start of every line drawn
    for (RecordedPane *recorded :
        { &screen.inputPane, &screen.outputPane, &screen.controlStrip, &screen.chooser }) {
        recorded->pane.lineObserver = [recorded, &lines](const Pane::Line &line) {
            QVERIFY(line.persistent);
            lines.append({ recorded->pane.objectName(), line.from });
        };
    }
    auto cornerOf = [](const QWidget *control, int gap = 10) {
        const QRect t = TwipsGeometry(*control);
        return QPoint(t.x() - gap, t.y() - gap);
    };
    QList<std::pair<QString, QPoint>> expected;
    for (const ClickLabel *label : screen.groupLabel)
        expected.append({ QStringLiteral("chooser"), cornerOf(label) });
    expected.append({ QStringLiteral("controlStrip"), cornerOf(screen.resultBox) });
    expected.append({ QStringLiteral("controlStrip"), cornerOf(screen.resultBox, 30) });
    expected.append({ QStringLiteral("inputPane"), cornerOf(screen.inputBox) });
    expected.append({ QStringLiteral("outputPane"), cornerOf(screen.outputBox) });
    for (const ClickLabel *label : screen.commandLabel)
        expected.append({ QStringLiteral("controlStrip"), cornerOf(label) });
    for (const ClickLabel *label : screen.historyLabel)
        expected.append({ QStringLiteral("controlStrip"), cornerOf(label) });

    DrawFirstFrames(screen.set, screen.allPanes());

    QList<std::pair<QString, QPoint>> starts; // every frame has four sides
    for (qsizetype i = 0; i < lines.size(); i += 4)
        starts.append(lines.at(i));
    QCOMPARE(lines.size(), expected.size() * 4);
    QCOMPARE(starts, expected);
    for (const Pane *pane : screen.allPanes())
        QVERIFY(!pane->autoRedraw());
}

// A repaint while a history label is held down shows its raised frame again; press feedback
// itself never reaches the kept image.
void TestBevel::repaintRestoresRaisedFrames()
{
    Screen screen;
    ConnectPressFeedback(screen.set);
    DrawFirstFrames(screen.set, screen.allPanes());
    Pane &controlStrip = screen.controlStrip.pane;

    QTest::mousePress(screen.historyLabel[2], Qt::LeftButton);
    QCOMPARE(RowLook(controlStrip, screen.historyLabel), QStringLiteral("RRSRRR"));

    RepaintFrames(screen.set, screen.allPanes());
    QCOMPARE(RowLook(controlStrip, screen.historyLabel), QStringLiteral("RRRRRR"));
    QCOMPARE(FrameLook(controlStrip, *screen.resultBox), 'S');

    QTest::mouseRelease(screen.historyLabel[2], Qt::LeftButton);
    QCOMPARE(RowLook(controlStrip, screen.historyLabel), QStringLiteral("RRRRRR"));
    controlStrip.dropTransient();
    QCOMPARE(RowLook(controlStrip, screen.historyLabel), QStringLiteral("RRRRRR"));
}

// Press and release through the labels' own mouse events, with any button; the release is
// delivered to the pressed label (the mouse grab) even when the pointer is over another one.
void TestBevel::pressFeedback_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("releaseOver");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("firstShown");
    QTest::addColumn<QString>("whilePressed");
    QTest::addColumn<QString>("afterRelease");

    QTest::newRow("command label, left button")
        << "commandLabel" << 3 << 3 << Qt::LeftButton << 0 << "RRRSRRRRRRRRRR"
        << "RRRRRRRRRRRRRR";
    QTest::newRow("command label, right button")
        << "commandLabel" << 3 << 3 << Qt::RightButton << 0 << "RRRSRRRRRRRRRR"
        << "RRRRRRRRRRRRRR";
    QTest::newRow("item label, middle button, released over another")
        << "commandLabel" << 13 << 0 << Qt::MiddleButton << 0 << "RRRRRRRRRRRRRS"
        << "RRRRRRRRRRRRRR";
    QTest::newRow("history label") << "historyLabel" << 0 << 0 << Qt::LeftButton << 0 << "SRRRRR"
                                   << "RRRRRR";
    QTest::newRow("history clear, right button")
        << "historyLabel" << 5 << 5 << Qt::RightButton << 0 << "RRRRRS"
        << "RRRRRR";
    QTest::newRow("group label touches itself only")
        << "groupLabel" << 3 << 3 << Qt::LeftButton << 0 << "---S-"
        << "---R-";
    QTest::newRow("group label released over another")
        << "groupLabel" << 3 << 5 << Qt::LeftButton << 0 << "---S--"
        << "---R--";
    QTest::newRow("last group label, right button")
        << "groupLabel" << 24 << 24 << Qt::RightButton << 23 << "-S"
        << "-R";
}

void TestBevel::pressFeedback()
{
    QFETCH(QString, row);
    QFETCH(int, index);
    QFETCH(int, releaseOver);
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, firstShown);
    QFETCH(QString, whilePressed);
    QFETCH(QString, afterRelease);

    Screen screen;
    ConnectPressFeedback(screen.set);
    const Screen::Row labels = screen.row(row);
    // The labels the expectations show, from firstShown on.
    auto look = [&] { return labels.look(firstShown, whilePressed.size()); };
    ClickLabel *pressed = labels.labels[std::size_t(index)];
    const QWidget *over = labels.labels[std::size_t(releaseOver)];
    Pane *pane = labels.pane;

    QTest::mousePress(pressed, button);
    QCOMPARE(look(), whilePressed);

    QTest::mouseRelease(pressed, button, {}, pressed->mapFrom(pane, over->geometry().center()));
    QCOMPARE(look(), afterRelease);
}

// Qt delivers a double click as press, release, double-click event, release: the second press
// sinks the frame and its release raises it like any other, but only the first click acts.
// Slower clicks are two clicks.
void TestBevel::doubleClickActsOnce_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("released");

    QTest::newRow("command label") << "commandLabel" << 3 << "RRRSRRRRRRRRRR"
                                   << "RRRRRRRRRRRRRR";
    QTest::newRow("item label") << "commandLabel" << 9 << "RRRRRRRRRSRRRR"
                                << "RRRRRRRRRRRRRR";
    QTest::newRow("history label") << "historyLabel" << 1 << "RSRRRR"
                                   << "RRRRRR";
    QTest::newRow("group label") << "groupLabel" << 2 << "--S"
                                 << "--R";
}

void TestBevel::doubleClickActsOnce()
{
    QFETCH(QString, row);
    QFETCH(int, index);
    QFETCH(QString, pressed);
    QFETCH(QString, released);

    Screen screen;
    ConnectPressFeedback(screen.set);
    const Screen::Row labels = screen.row(row);
    auto look = [&] { return labels.look(0, pressed.size()); };
    ClickLabel *label = labels.labels[std::size_t(index)];
    QSignalSpy clicks(label, &ClickLabel::clicked);

    QTest::mousePress(label, Qt::LeftButton);
    QTest::mouseRelease(label, Qt::LeftButton);
    QTest::mouseDClick(label, Qt::LeftButton);
    QCOMPARE(look(), pressed);
    QTest::mouseRelease(label, Qt::LeftButton);
    QCOMPARE(look(), released);
    QCOMPARE(clicks.size(), 1);

    QTest::mouseClick(label, Qt::LeftButton);
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(clicks.size(), 3);
}

// Frames drawn again after an expose repaint nothing when they are the lines the pane already
// shows; otherwise only the lines' own pixels are painted again, never the whole picture.
void TestBevel::redrawRepaintsOnlyChangedLines_data()
{
    QTest::addColumn<bool>("pressedBefore"); // a sunken frame shown before the redraw
    QTest::addColumn<bool>("repaints");
    QTest::addColumn<QColor>("cornerAfter");

    QTest::newRow("same frames") << false << false << White;
    QTest::newRow("press feedback drawn over") << true << true << White;
}

void TestBevel::redrawRepaintsOnlyChangedLines()
{
    QFETCH(bool, pressedBefore);
    QFETCH(bool, repaints);
    QFETCH(QColor, cornerAfter);

    RecordedPane container(QStringLiteral("pane"), { 200, 80 });
    Pane &pane = container.pane;
    const QWidget *control = ControlAt(pane, { 300, 300, 1200, 300 });
    int picturePaints = 0;
    pane.setPicturePainter(QSize(200, 80), [&](QPainter &) { ++picturePaints; });
    QRegion painted;
    struct PaintSpy : QObject {
        QRegion *region;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                *region += static_cast<QPaintEvent *>(event)->region();
            return false;
        }
    } spy;
    spy.region = &painted;
    pane.installEventFilter(&spy);
    pane.setAutoRedraw(false);
    DrawBevel(Bevel::Raised, pane, *control);
    if (pressedBefore)
        DrawBevel(Bevel::Sunken, pane, *control);
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    QTRY_VERIFY(picturePaints > 0);
    QCoreApplication::processEvents();
    picturePaints = 0;
    painted = QRegion();

    pane.beginRedraw();
    DrawBevel(Bevel::Raised, pane, *control);
    pane.endRedraw();
    QCoreApplication::processEvents();

    QCOMPARE(picturePaints > 0, repaints);
    QVERIFY(!painted.contains(QPoint(100, 60))); // well away from the frame
    QCOMPARE(pane.composed().pixelColor(Px(290), Px(290)), cornerAfter);
}

QTEST_MAIN(TestBevel)
#include "tst_bevel.moc"
