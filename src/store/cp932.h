#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// Code page 932 (Shift_JIS as Windows defines it), the encoding of every group file.

// Decodes every byte: a byte or pair that forms no character becomes a replacement and decoding
// goes on after it, as Windows decodes it (0x80 -> U+0080, 0xA0 -> U+F8F0, 0xFD..0xFF ->
// U+F8F1..U+F8F3, an unassigned lead/trail pair -> one U+30FB, a lead byte without a valid trail
// byte -> U+30FB for the lead byte alone).
QString DecodeCp932(QByteArrayView bytes);

// The text, or nothing when a byte or pair forms no character (where DecodeCp932 would put a
// replacement): for text from outside whose every byte must count.
std::optional<QString> DecodeCp932Strictly(QByteArrayView bytes);

// Encodes a text; a character code page 932 cannot hold becomes "?".
QByteArray EncodeCp932(QStringView text);

// True when the text comes back identical after encoding and decoding.
bool RoundTripsCp932(QStringView text);

// The first character (a whole code point) that does not come back identical, or an empty text
// when all do.
QString FirstCharacterNotInCp932(QStringView text);

// The characters that code page 932 holds once but that the JIS and the Windows mappings give
// different code points: a Linux input method types the JIS ones (〜 U+301C for the wave dash),
// while reading a file gives the Windows ones. Gives the text with each of them written as the
// code page 932 character it stands for, the one a file gives back: 〜 -> ～ (U+FF5E),
// ‖ -> ∥ (U+2225), − -> － (U+FF0D), ¢ -> ￠ (U+FFE0), £ -> ￡ (U+FFE1), ¬ -> ￢ (U+FFE2),
// — -> ― (U+2015). Everything else stays as it is.
QString ToCp932Forms(const QString &text);

// For a character the code page cannot carry (a whole code point), its full-width form when the
// code page holds that: ¥ -> ￥, ‾ -> ￣, ¦ -> ￤, and the half-width forms' full-width
// counterparts (￩ -> ←). An empty text when there is none.
QString FullWidthFormInCp932(QStringView character);
