#include "inputaids.h"

#include "adder.h"
#include "keyboard.h"
#include "state/runstate.h"
#include "widgets/bevel.h"
#include "widgets/look.h"
#include "widgets/pane.h"
#include "widgets/textbox.h"

#include <QPushButton>

void ToggleInputSize(RunState &state, Pane &picture1, QWidget &text1)
{
    picture1.setAutoRedraw(true);
    picture1.clearBackground();
    QRect twips = TwipsGeometry(text1);
    if (state.InputCompact == 0) {
        twips.setHeight(InputCompactHeight);
        state.InputCompact = 1;
    } else if (state.InputCompact == 1) {
        twips.setHeight(InputTallHeight);
        state.InputCompact = 0;
    }
    PlaceTwips(text1, twips);
    DrawBevel(BevelSunken, picture1, text1, 0);
    picture1.setAutoRedraw(false);
}

InputAids::InputAids(RunState &state, Pane &picture1, TextBox &text1)
    : QObject(&picture1)
    , m_state(state)
    , m_picture1(picture1)
    , m_text1(text1)
    , m_keyboard(new Keyboard(picture1, text1))
    , m_adder(new Adder(state, picture1, text1))
{
    m_keyboard->setParent(this);
    m_adder->setParent(this);
    // Made on a pane that may be on the screen already, they show themselves.
    for (int i = 0; i < Keyboard::ButtonCount; ++i)
        m_keyboard->command2(i)->show();
    m_adder->picture6().show();
}

Pane &InputAids::picture6() const
{
    return m_adder->picture6();
}

void InputAids::ToggleInputSize()
{
    ::ToggleInputSize(m_state, m_picture1, m_text1);
}
