#pragma once

#include "state/groupdata.h"

// The labels of the control strip, commandLabel(0)..commandLabel(13): the seven commands, then the
// labels of items 1..7.
enum class Command {
    Exit,
    Settings,
    InputSwitch,
    Calculate,
    Clear,
    DirectTranslation,
    Copy,
};
inline constexpr int CommandCount = 7;
inline constexpr int CommandLabelCount = CommandCount + GroupData::ItemCount;

// The label index of a command.
constexpr int LabelOf(Command command)
{
    return int(command);
}
// The label index of item 1..7.
constexpr int ItemLabel(int item)
{
    return CommandCount - 1 + item;
}
// The item 1..7 of a label index, or 0 for a command label (and for anything else, such as a
// ShownItem of 0 before the first item click).
constexpr int ItemOfLabel(int k)
{
    return k >= CommandCount && k < CommandLabelCount ? k - CommandCount + 1 : 0;
}
