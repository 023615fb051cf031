#pragma once

#include <QObject>

struct RunState;
class Adder;
class Keyboard;
class Pane;
class QWidget;
class TextBox;

// Text1's heights: tall, covering the keyboard and the adder, or compact, leaving them free.
inline constexpr int InputTallHeight = 2025;
inline constexpr int InputCompactHeight = 705;

// Switches Text1 between its tall and compact heights (RunState::InputCompact 0 and 1) and
// redraws its sunken frame into Picture1's kept image, wiping the old frame first, so that the
// pane always carries exactly one frame fitted to the box.
void ToggleInputSize(RunState &state, Pane &picture1, QWidget &text1);

// The input aids of the input pane Picture1: the on-screen keyboard and the adder, both behind
// the input box Text1.
class InputAids : public QObject {
    Q_OBJECT
public:
    InputAids(RunState &state, Pane &picture1, TextBox &text1);

    Keyboard &keyboard() const { return *m_keyboard; }
    Adder &adder() const { return *m_adder; }
    Pane &picture6() const;

    void ToggleInputSize();

private:
    RunState &m_state;
    Pane &m_picture1;
    TextBox &m_text1;
    Keyboard *m_keyboard;
    Adder *m_adder;
};
