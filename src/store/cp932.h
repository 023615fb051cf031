#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Code page 932 (Shift_JIS as Windows defines it), the encoding of every group file.

// Decodes every byte: a byte or pair that forms no character becomes a replacement and decoding
// goes on after it, as Windows decodes it (0x80 -> U+0080, 0xA0 -> U+F8F0, 0xFD..0xFF ->
// U+F8F1..U+F8F3, an unassigned lead/trail pair -> one U+30FB, a lead byte without a valid trail
// byte -> U+30FB for the lead byte alone).
QString DecodeCp932(QByteArrayView bytes);

// Encodes a text; a character code page 932 cannot hold becomes "?".
QByteArray EncodeCp932(QStringView text);

// True when the text comes back identical after encoding and decoding.
bool RoundTripsCp932(QStringView text);

// The first character (a whole code point) that does not come back identical, or an empty text
// when all do.
QString FirstCharacterNotInCp932(QStringView text);
