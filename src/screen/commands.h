#pragma once

// The commands of the control strip's upper row, left to right; the lower row holds the items
// 1..7. Each is an action of CommandActions.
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
