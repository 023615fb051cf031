#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <optional>

struct RunState;
class Pane;
class QLineEdit;
class QPushButton;
class TextBox;

// The adder: the grey pane Picture6 on the input pane, with its display Text9, the digit buttons
// Command6(0..9) and the commands Command7(0..3) "▲" (copy the display into Text1), "+", "ENTER"
// and "C". The running total is RunState::AdderTotal (32-bit); RunState::AdderFresh makes the
// next digit start a new number.
class Adder : public QObject {
    Q_OBJECT
public:
    static constexpr int DigitCount = 10;
    static constexpr int CommandCount = 4;
    static constexpr int CopyCommand = 0;
    static constexpr int PlusCommand = 1;
    static constexpr int EnterCommand = 2;
    static constexpr int ClearCommand = 3;

    Adder(RunState &state, Pane &picture1, TextBox &text1);

    Pane &picture6() const { return *m_picture6; }
    QLineEdit &text9() const { return *m_text9; }
    QPushButton *command6(int digit) const { return m_command6.at(std::size_t(digit)); }
    QPushButton *command7(int index) const { return m_command7.at(std::size_t(index)); }

    void Command6_Click(int digit);
    void Command7_Click(int index);

private:
    void buildButtons();
    std::optional<double> displayNumber() const;
    void replaceDisplay(const QString &text);
    bool plus();
    bool enter();
    void clear();
    void showOverflow();

    RunState &m_state;
    TextBox &m_text1;
    Pane *m_picture6 = nullptr;
    QLineEdit *m_text9 = nullptr;
    std::array<QPushButton *, DigitCount> m_command6 {};
    std::array<QPushButton *, CommandCount> m_command7 {};
};
