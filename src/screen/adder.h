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

// The adder: a grey pane (adderPane) on the input pane, with its display (adderDisplay), the digit
// buttons digitButton(0..9) and the commands adderButton(0..3) "▲" (copy the display into
// inputBox), "+", "ENTER" and "C". The running total is RunState::AdderTotal (32-bit);
// RunState::AdderFresh makes the next digit start a new number.
class Adder : public QObject {
    Q_OBJECT
public:
    static constexpr int DigitCount = 10;
    static constexpr int CommandCount = 4;
    static constexpr int CopyCommand = 0;
    static constexpr int PlusCommand = 1;
    static constexpr int EnterCommand = 2;
    static constexpr int ClearCommand = 3;

    Adder(RunState &state, Pane &inputPane, TextBox &inputBox);

    Pane &adderPane() const { return *m_adderPane; }
    QLineEdit &adderDisplay() const { return *m_adderDisplay; }
    QPushButton *digitButton(int digit) const { return m_digitButton.at(std::size_t(digit)); }
    QPushButton *adderButton(int index) const { return m_adderButton.at(std::size_t(index)); }

    void digitClicked(int digit);
    void adderCommandClicked(int index);

private:
    void buildButtons();
    std::optional<double> displayNumber() const;
    void replaceDisplay(const QString &text);
    bool plus();
    bool enter();
    void clear();
    void showOverflow();

    RunState &m_state;
    TextBox &m_inputBox;
    Pane *m_adderPane = nullptr;
    QLineEdit *m_adderDisplay = nullptr;
    std::array<QPushButton *, DigitCount> m_digitButton {};
    std::array<QPushButton *, CommandCount> m_adderButton {};
};
