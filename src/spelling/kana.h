#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// How a Japanese name is written in Latin letters. All three follow the passport rules (ん is M
// before B, M and P; っ doubles the next consonant, T before CH; no apostrophes; ぢ JI, づ ZU,
// を O); they differ only in the long vowels.
enum class SpellingStyle {
    Passport, // long vowels not written: おう and おお O, うう U, ー dropped (SATO, ONO, YUKO)
    Oh, // a long O written OH (SATOH, OHNO), the other long vowels as in Passport
    Long, // long vowels written as typed (SATOU, OONO, YUUKO), ー repeats the vowel before it
};

inline constexpr std::array<SpellingStyle, 3> AllSpellingStyles { SpellingStyle::Passport,
    SpellingStyle::Oh, SpellingStyle::Long };

// The style's name on command lines and in the settings file: "passport", "oh", "long".
QString SpellingStyleKey(SpellingStyle style);
std::optional<SpellingStyle> SpellingStyleFromKey(QStringView key);
// The style's caption on the screen: "パスポート式", "OH", "長音を書く".
QString SpellingStyleCaption(SpellingStyle style);

// The spelling of a text: hiragana, katakana (also half-width) to upper-case romaji in the
// style; full-width letters and digits and Latin letters with marks (Ō, é) to plain letters and
// digits of the same case; the ideographic space and the middle dot (・) to a space. The text is
// read as ComposedName gives it. Every other character, kanji included, is kept as it is.
//
// Kana cannot tell a long vowel from two vowels: まつうら gives MATSURA, and せのお SENOO only
// because an お that ends a name part is always written.
QString SpellKana(QStringView text, SpellingStyle style);

// Whether SpellKana or the kanji readings would change the text: it holds kana, kanji,
// full-width letters or digits, Latin letters with marks, or what ComposedName changes.
bool NeedsSpelling(QStringView text);

// A name as the spelling reads it. Names arrive decomposed (ご as こ and the combining voiced mark
// U+3099, from files made on macOS and from some web forms) and with ideographic variation
// selectors (辻󠄀 as 辻 and U+E0100), which choose a glyph but not a reading: the text composed
// (Unicode NFC) and without variation selectors (U+FE00..U+FE0F, U+E0100..U+E01EF). Where a
// name is shown, it is shown as typed.
QString ComposedName(QStringView text);
// The name as the spelling reads it without a copy where there is nothing to compose (most
// names): the text itself, or its composed form kept in `storage`.
QStringView ComposedView(QStringView text, QString &storage);

// Whether the character at a position (a UTF-16 unit; both halves of the surrogate pair of an
// ideograph beyond U+FFFF count, an emoji's do not) belongs to a kanji name part: the ideographs,
// 々 and 〆.
bool IsKanjiAt(QStringView text, qsizetype at);
bool HoldsKanji(QStringView text);

// The first character of a text that no name is written with (an emoji, another symbol such as
// ☆ or ♪, a private-use or unassigned code point, half of a surrogate pair on its own); empty when
// every character may be part of a name.
QString FirstCharacterOfNoName(QStringView text);
