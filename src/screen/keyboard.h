#pragma once

#include <QObject>
#include <QString>

#include <array>

class Pane;
class QPushButton;
class TextBox;

// The on-screen keyboard Command2(0..39) on the input pane, behind the input box Text1: letters
// and digits are written at Text1's caret, the last four buttons send the keys Space, Enter,
// Backspace and Delete to it as real key strokes.
class Keyboard : public QObject {
    Q_OBJECT
public:
    static constexpr int ButtonCount = 40;
    static constexpr int FirstKeyStroke = 36;

    Keyboard(Pane &picture1, TextBox &text1);

    QPushButton *command2(int index) const { return m_command2.at(std::size_t(index)); }

    void Command2_Click(int index);

private:
    TextBox &m_text1;
    std::array<QPushButton *, ButtonCount> m_command2 {};
};
