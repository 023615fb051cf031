#pragma once

#include "engine/letters.h"
#include "state/runstate.h"

#include <QString>

#include "gtestrows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

// A special-number slot as a test sets it up.
struct SpecialSlot {
    int flag;
    const char16_t *number;
};

// A value text that replaces the default of one letter or digit.
struct ValueOverride {
    char character;
    QString value;
};

// A run state whose calculation copy holds the default values, the given changes and the given
// special numbers (slots 0, 1, ... in order).
inline RunState StateWith(
    const std::vector<ValueOverride> &values = {}, const std::vector<SpecialSlot> &specials = {})
{
    RunState state;
    const auto defaults = DefaultValues();
    std::copy(defaults.begin(), defaults.end(), state.CalcData.Values.begin());
    for (const ValueOverride &v : values)
        state.CalcData.Values[LetterIndexOf(char32_t(v.character))] = v.value;
    for (std::size_t slot = 0; slot < specials.size(); ++slot) {
        state.CalcData.SpecialOn[slot] = specials[slot].flag;
        state.CalcData.SpecialNum[slot] = QString::fromUtf16(specials[slot].number);
    }
    return state;
}
