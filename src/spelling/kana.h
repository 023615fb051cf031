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
// digits of the same case; the ideographic space and the middle dot (・) to a space. Every other
// character, kanji included, is kept as it is.
//
// Kana cannot tell a long vowel from two vowels: まつうら gives MATSURA, and せのお SENOO only
// because an お that ends a name part is always written.
QString SpellKana(QStringView text, SpellingStyle style);

// Whether SpellKana or the kanji readings would change the text: it holds kana, kanji,
// full-width letters or digits, or Latin letters with marks.
bool NeedsSpelling(QStringView text);

// Whether a character (a UTF-16 unit; both halves of a surrogate pair count) belongs to a kanji
// name part: the ideographs, 々 and 〆.
bool IsKanjiUnit(QChar unit);
bool HoldsKanji(QStringView text);
