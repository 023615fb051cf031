#pragma once

#include <QObject>

struct RunState;
class Adder;
class Keyboard;
class Pane;
class QWidget;
class TextBox;

// inputBox's heights: tall, covering the keyboard and the adder, or compact, leaving them free.
inline constexpr int InputTallHeight = 2025;
inline constexpr int InputCompactHeight = 705;

// Switches inputBox between its tall and compact heights (RunState::InputCompact 0 and 1) and
// redraws its sunken frame into inputPane's kept image, wiping the old frame first, so that the
// pane always carries exactly one frame fitted to the box.
void ToggleInputSize(RunState &state, Pane &inputPane, QWidget &inputBox);

// The input aids of the input pane: the on-screen keyboard and the adder, both behind the input
// box.
class InputAids : public QObject {
    Q_OBJECT
public:
    InputAids(RunState &state, Pane &inputPane, TextBox &inputBox);

    Keyboard &keyboard() const { return *m_keyboard; }
    Adder &adder() const { return *m_adder; }
    Pane &adderPane() const;

    void ToggleInputSize();

private:
    RunState &m_state;
    Pane &m_inputPane;
    TextBox &m_inputBox;
    Keyboard *m_keyboard;
    Adder *m_adder;
};
