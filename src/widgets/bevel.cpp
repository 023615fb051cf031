#include "bevel.h"

#include "clicklabel.h"
#include "look.h"
#include "pane.h"

QColor BevelLight()
{
    return VbColor(VbColors::White);
}

QColor BevelDark()
{
    return VbColor(VbColors::DarkBlue);
}

QColor BevelVeryDark()
{
    return VbColor(VbColors::VeryDarkBlue);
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
            DrawBevel(BevelRaised, pane, *label, 0);
    }
}

void drawOne(int style, Pane *pane, std::span<ClickLabel *const> labels, int index)
{
    if (pane && index >= 0 && std::size_t(index) < labels.size() && labels[index])
        DrawBevel(style, *pane, *labels[index], 0);
}

void drawBox(int style, Pane *pane, const QWidget *control, int outer)
{
    if (pane && control)
        DrawBevel(style, *pane, *control, outer);
}

} // namespace

bool DrawBevel(int style, Pane &container, const QWidget &control, int outer)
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
    if (style != BevelRaised && style != BevelSunken)
        return true;
    const bool sunken = style == BevelSunken;
    drawFrame(container, { left - 10, top - 10 }, width, height, BevelDark(), BevelLight(), sunken);
    if (outer == 1) {
        drawFrame(container, { left - 30, top - 30 }, width + 30, height + 30,
            sunken ? BevelVeryDark() : BevelDark(), BevelLight(), sunken);
    }
    return true;
}

void DrawFrameSet(const FrameSet &set)
{
    if (set.picture5)
        raiseAll(*set.picture5, set.label8);
    drawBox(BevelSunken, set.picture3, set.text3, 1);
    drawBox(BevelSunken, set.picture1, set.text1, 0);
    drawBox(BevelSunken, set.picture2, set.text2, 0);
    if (set.picture3) {
        raiseAll(*set.picture3, set.label7);
        raiseAll(*set.picture3, set.label9);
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

void Label7_MouseDown(const FrameSet &set, int index)
{
    if (set.picture3)
        raiseAll(*set.picture3, set.label7);
    drawOne(BevelSunken, set.picture3, set.label7, index);
}

void Label7_MouseUp(const FrameSet &set)
{
    if (set.picture3)
        raiseAll(*set.picture3, set.label7);
}

void Label9_MouseDown(const FrameSet &set, int index)
{
    if (set.picture3)
        raiseAll(*set.picture3, set.label9);
    drawOne(BevelSunken, set.picture3, set.label9, index);
}

void Label9_MouseUp(const FrameSet &set)
{
    if (set.picture3)
        raiseAll(*set.picture3, set.label9);
}

void Label8_MouseDown(const FrameSet &set, int index)
{
    drawOne(BevelSunken, set.picture5, set.label8, index);
}

void Label8_MouseUp(const FrameSet &set, int index)
{
    drawOne(BevelRaised, set.picture5, set.label8, index);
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
        set.label7, [set](int k) { Label7_MouseDown(set, k); },
        [set](int) { Label7_MouseUp(set); });
    connectRow(
        set.label9, [set](int k) { Label9_MouseDown(set, k); },
        [set](int) { Label9_MouseUp(set); });
    connectRow(
        set.label8, [set](int k) { Label8_MouseDown(set, k); },
        [set](int k) { Label8_MouseUp(set, k); });
}
