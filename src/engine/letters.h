#pragma once

#include "state/groupdata.h"

#include <QString>

#include <array>

// The 36 default value texts, by LetterIndex ("A".."Z" are 0..25, "0".."9" are 26..35).
std::array<QString, GroupData::ValueCount> DefaultValues();

// The LetterIndex of a character: 0..25 for the ASCII letters of either case, 26..35 for the
// ASCII digits, -1 for everything else (full-width forms, accented letters, other scripts).
int LetterIndexOf(char32_t character);

// The character of a LetterIndex: "A".."Z", then "0".."9".
QChar LetterOfIndex(int letterIndex);
