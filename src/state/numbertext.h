#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// The number of a text: the decimal number the text begins with (sign, digits, decimal point and
// exponent), with blanks, tabs and line feeds ignored anywhere, or 0 when it begins with none.
// "1 2" is 12, "2.5x" is 2.5, "-3e2" is -300, "abc" and "" are 0. An exponent too large gives
// an infinite value, which every integer conversion below refuses.
double NumberOfText(QStringView text);

// Round to the nearest integer, a half to the even neighbour; nothing when outside the range.
std::optional<std::int16_t> ToInt16(double value);
std::optional<std::int32_t> ToInt32(double value);

// Round half to even without a range check (the caller compares the result itself).
double RoundHalfEven(double value);

// A number written as plain decimal text: no sign for positives, no leading zeros, a fraction only
// when it has one ("17", "14.5", "-3"). Up to 15 significant digits, as double precision carries.
QString PlainNumberText(double value);
