#pragma once

#include "engine/letters.h"
#include "state/groupdata.h"

#include <QString>

#include "gtestrows.h"

#include <gtest/gtest.h>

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

// A group that holds the default values, the given changes and the given special numbers
// (slots 0, 1, ... in order).
inline GroupData GroupWith(
    const std::vector<ValueOverride> &values = {}, const std::vector<SpecialSlot> &specials = {})
{
    GroupData group;
    group.Values = DefaultValues();
    for (const ValueOverride &v : values)
        group.Values[LetterIndexOf(char32_t(v.character))] = v.value;
    for (std::size_t slot = 0; slot < specials.size(); ++slot) {
        group.SpecialOn[slot] = specials[slot].flag;
        group.SpecialNum[slot] = QString::fromUtf16(specials[slot].number);
    }
    return group;
}
