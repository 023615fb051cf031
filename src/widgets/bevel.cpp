#include "bevel.h"

#include "clicklabel.h"
#include "look.h"
#include "pane.h"

QColor BevelLight()
{
    return ColorFromBgr(ScreenColors::White);
}

QColor BevelDark()
{
    return ColorFromBgr(ScreenColors::DarkBlue);
}

QColor BevelVeryDark()
{
    return ColorFromBgr(ScreenColors::VeryDarkBlue);
}

namespace {

// One rectangle drawn as four relative steps from its top-left corner: left side down, bottom
// side right, right side up, top side left, each starting where the last one ended.
void drawFrame(Pane &pane, QPoint topLeft, int width, int height, const QColor &shade,
    const QColor &lit, bool sunken)
{
    const QColor &first = sunken ? shade : lit; // left and top sides
    const QColor &second = sunken ? lit : shade; // bottom and right sides
    pane.moveTo(topLeft);
    pane.lineStep(0, height, first);
    pane.lineStep(width, 0, second);
    pane.lineStep(0, -height, second);
    pane.lineStep(-width, 0, first);
}

void raiseAll(Pane &pane, std::span<ClickLabel *const> labels)
{
    for (ClickLabel *label : labels) {
        if (label)
            DrawBevel(Bevel::Raised, pane, *label);
    }
}

void drawOne(Bevel style, Pane *pane, std::span<ClickLabel *const> labels, int index)
{
    if (pane && index >= 0 && std::size_t(index) < labels.size() && labels[index])
        DrawBevel(style, *pane, *labels[index]);
}

void drawBox(Bevel style, Pane *pane, const QWidget *control, OuterFrame outer)
{
    if (pane && control)
        DrawBevel(style, *pane, *control, outer);
}

} // namespace

void DrawBevel(Bevel style, Pane &container, const QWidget &control, OuterFrame outer)
{
    const QRect twips = TwipsGeometry(control);
    const int left = twips.x();
    const int top = twips.y();
    // The right and bottom sides lie on Left + Width and Top + Height, the left and top sides
    // 10 twips outside: for a control on whole pixels, the frame takes the pixels just outside
    // it on all four sides.
    const int width = twips.width() + 10;
    const int height = twips.height() + 10;
    container.setDrawWidth(1);
    const bool sunken = style == Bevel::Sunken;
    drawFrame(container, { left - 10, top - 10 }, width, height, BevelDark(), BevelLight(), sunken);
    if (outer == OuterFrame::Yes) {
        drawFrame(container, { left - 30, top - 30 }, width + 30, height + 30,
            sunken ? BevelVeryDark() : BevelDark(), BevelLight(), sunken);
    }
}

void DrawFrameSet(const FrameSet &set)
{
    if (set.chooser)
        raiseAll(*set.chooser, set.groupLabel);
    drawBox(Bevel::Sunken, set.controlStrip, set.resultBox, OuterFrame::Yes);
    drawBox(Bevel::Sunken, set.inputPane, set.inputBox, OuterFrame::No);
    drawBox(Bevel::Sunken, set.outputPane, set.outputBox, OuterFrame::No);
    if (set.controlStrip) {
        raiseAll(*set.controlStrip, set.commandLabel);
        raiseAll(*set.controlStrip, set.historyLabel);
    }
}

void DrawFirstFrames(const FrameSet &set, std::span<Pane *const> panes)
{
    DrawFrameSet(set);
    for (Pane *pane : panes) {
        if (pane)
            pane->setAutoRedraw(false);
    }
}

void RepaintFrames(const FrameSet &set, std::span<Pane *const> panes)
{
    for (Pane *pane : panes) {
        if (pane)
            pane->beginRedraw();
    }
    DrawFrameSet(set);
    for (Pane *pane : panes) {
        if (pane)
            pane->endRedraw();
    }
}

void commandLabelPressed(const FrameSet &set, int index)
{
    if (set.controlStrip)
        raiseAll(*set.controlStrip, set.commandLabel);
    drawOne(Bevel::Sunken, set.controlStrip, set.commandLabel, index);
}

void commandLabelReleased(const FrameSet &set)
{
    if (set.controlStrip)
        raiseAll(*set.controlStrip, set.commandLabel);
}

void historyLabelPressed(const FrameSet &set, int index)
{
    if (set.controlStrip)
        raiseAll(*set.controlStrip, set.historyLabel);
    drawOne(Bevel::Sunken, set.controlStrip, set.historyLabel, index);
}

void historyLabelReleased(const FrameSet &set)
{
    if (set.controlStrip)
        raiseAll(*set.controlStrip, set.historyLabel);
}

void groupLabelPressed(const FrameSet &set, int index)
{
    drawOne(Bevel::Sunken, set.chooser, set.groupLabel, index);
}

void groupLabelReleased(const FrameSet &set, int index)
{
    drawOne(Bevel::Raised, set.chooser, set.groupLabel, index);
}

namespace {

template<typename Press, typename Release>
void connectRow(std::span<ClickLabel *const> labels, Press press, Release release)
{
    for (std::size_t k = 0; k < labels.size(); ++k) {
        ClickLabel *label = labels[k];
        if (!label)
            continue;
        const int index = int(k);
        QObject::connect(label, &ClickLabel::pressed, label, [press, index] { press(index); });
        QObject::connect(label, &ClickLabel::released, label, [release, index] { release(index); });
    }
}

} // namespace

void ConnectPressFeedback(const FrameSet &set)
{
    connectRow(
        set.commandLabel, [set](int k) { commandLabelPressed(set, k); },
        [set](int) { commandLabelReleased(set); });
    connectRow(
        set.historyLabel, [set](int k) { historyLabelPressed(set, k); },
        [set](int) { historyLabelReleased(set); });
    connectRow(
        set.groupLabel, [set](int k) { groupLabelPressed(set, k); },
        [set](int k) { groupLabelReleased(set, k); });
}
