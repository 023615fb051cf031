#include "inputaids.h"

#include "adder.h"
#include "keyboard.h"
#include "state/runstate.h"
#include "widgets/bevel.h"
#include "widgets/look.h"
#include "widgets/pane.h"
#include "widgets/textbox.h"

#include <QPushButton>

void ToggleInputSize(RunState &state, Pane &inputPane, QWidget &inputBox)
{
    inputPane.setAutoRedraw(true);
    inputPane.clearBackground();
    QRect twips = TwipsGeometry(inputBox);
    if (state.InputCompact == 0) {
        twips.setHeight(InputCompactHeight);
        state.InputCompact = 1;
    } else if (state.InputCompact == 1) {
        twips.setHeight(InputTallHeight);
        state.InputCompact = 0;
    }
    PlaceTwips(inputBox, twips);
    DrawBevel(Bevel::Sunken, inputPane, inputBox);
    inputPane.setAutoRedraw(false);
}

InputAids::InputAids(RunState &state, Pane &inputPane, TextBox &inputBox)
    : QObject(&inputPane)
    , m_state(state)
    , m_inputPane(inputPane)
    , m_inputBox(inputBox)
    , m_keyboard(new Keyboard(inputPane, inputBox))
    , m_adder(new Adder(state, inputPane, inputBox))
{
    m_keyboard->setParent(this);
    m_adder->setParent(this);
    // Made on a pane that may be on the screen already, they show themselves.
    for (int i = 0; i < Keyboard::ButtonCount; ++i)
        m_keyboard->keyButton(i)->show();
    m_adder->adderPane().show();
}

Pane &InputAids::adderPane() const
{
    return m_adder->adderPane();
}

void InputAids::ToggleInputSize()
{
    ::ToggleInputSize(m_state, m_inputPane, m_inputBox);
}
