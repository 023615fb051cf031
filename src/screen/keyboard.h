#pragma once

#include <QObject>
#include <QString>

#include <array>

class Pane;
class QPushButton;
class TextBox;

// The on-screen keyboard, keyButton(0..39), on the input pane behind the input box: letters
// and digits are written at inputBox's caret, the last four buttons send the keys Space, Enter,
// Backspace and Delete to it as real key strokes.
class Keyboard : public QObject {
    Q_OBJECT
public:
    static constexpr int ButtonCount = 40;
    static constexpr int FirstKeyStroke = 36;

    Keyboard(Pane &inputPane, TextBox &inputBox);

    QPushButton *keyButton(int index) const { return m_keyButton.at(std::size_t(index)); }

    void keyClicked(int index);

private:
    TextBox &m_inputBox;
    std::array<QPushButton *, ButtonCount> m_keyButton {};
};
