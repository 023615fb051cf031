#pragma once

#include <QColor>

#include <span>

class ClickLabel;
class Pane;
class QWidget;

// Frame styles of DrawBevel.
enum class Bevel { Raised, Sunken };
// Whether DrawBevel draws a second frame around the first.
enum class OuterFrame { No, Yes };

// The frame colours: light on the lit sides, dark on the shaded ones; the outer frame of a sunken
// bevel is darker still.
QColor BevelLight();
QColor BevelDark();
QColor BevelVeryDark();

// Draws a raised or sunken frame of 1-pixel lines around the control on its container, and a
// second frame 20 twips further out when asked. The container keeps the 1-pixel line width
// afterwards. The control's place and size are its twips geometry (TwipsGeometry) in the
// container's coordinates.
void DrawBevel(
    Bevel style, Pane &container, const QWidget &control, OuterFrame outer = OuterFrame::No);

// The controls that carry frames on the calculation screen, with the panes they lie on.
struct FrameSet {
    Pane *inputPane = nullptr;
    Pane *outputPane = nullptr;
    Pane *controlStrip = nullptr;
    Pane *chooser = nullptr;
    QWidget *inputBox = nullptr;
    QWidget *outputBox = nullptr;
    QWidget *resultBox = nullptr;
    std::span<ClickLabel *const> commandLabel; // 14 command and item labels on controlStrip
    std::span<ClickLabel *const> historyLabel; // 6 history labels on controlStrip
    std::span<ClickLabel *const> groupLabel; // 25 group labels on chooser
};

// Every frame of the set, in a fixed order: the chooser's labels, the result box (with an outer
// frame), the input and output boxes, the command and item labels, the history labels.
void DrawFrameSet(const FrameSet &set);

// The first drawing, at the end of the window load while every pane still draws persistently: the
// frame set goes into the panes' kept images; then persistent drawing is turned off on every pane
// given (inputPane..enlargedView), so that all later frames are transient.
void DrawFirstFrames(const FrameSet &set, std::span<Pane *const> panes);

// The main window repaints: every pane given shows its kept image again (transient frames such as
// press feedback vanish) and the frame set is drawn over it, transiently.
void RepaintFrames(const FrameSet &set, std::span<Pane *const> panes);

// Press feedback. A press on a command, item or history label redraws its whole row raised and
// then the pressed label sunken; the release redraws the row raised. A group label changes alone.
void commandLabelPressed(const FrameSet &set, int index);
void commandLabelReleased(const FrameSet &set);
void historyLabelPressed(const FrameSet &set, int index);
void historyLabelReleased(const FrameSet &set);
void groupLabelPressed(const FrameSet &set, int index);
void groupLabelReleased(const FrameSet &set, int index);

// Connects the press and release of every label of the three rows (any mouse button) to the
// feedback above. The set's label arrays must outlive the labels' connections.
void ConnectPressFeedback(const FrameSet &set);
