#pragma once

#include <QChar>

// The letters and digits a group gives a value to, each at its letter index: "A".."Z" are
// 0..25, "0".."9" are 26..35 (GroupData::values is indexed so).

// The letter index of a character: 0..25 for the ASCII letters of either case, 26..35 for the
// ASCII digits, -1 for everything else (full-width forms, accented letters, other scripts).
int LetterIndexOf(char32_t character);

// The character of a letter index: "A".."Z", then "0".."9"; the null character outside 0..35.
QChar LetterOfIndex(int letterIndex);
