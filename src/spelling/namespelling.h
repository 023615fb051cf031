#pragma once

#include "spelling/kana.h"
#include "spelling/namedictionary.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// A name as Japanese people write it (kana, kanji, full-width letters, romaji, mixed) turned into
// the Latin letters that count.

// The longest text taken where one person's name is typed (the windows' name boxes, the name
// finder's family name and candidates), in UTF-16 units (a character beyond U+FFFF counts as
// two): far beyond any person's name, and short enough that nothing typed there can make the
// program slow.
inline constexpr qsizetype NameLengthLimit = 100;

// The readings of a text: each run of kanji replaced by a reading from the dictionary, in
// katakana; the rest of the text kept. A run the dictionary does not know as a whole is read as a
// surname followed by a given name (山田太郎). The likeliest come first (lowest total cost).
struct KanjiReadings {
    QStringList texts; // at most the limit; the text itself when it holds no kanji
    QString unread; // the first run of kanji that could not be read; then texts is empty
};
KanjiReadings ReadKanji(QStringView text, const NameDictionary *dictionary, qsizetype limit = 8);

// The spelling that counts: the likeliest reading in the style. When a kanji run cannot be read
// the text is returned unchanged and `unread` names the run.
struct NameSpelling {
    QString text;
    QString unread;
    qsizetype readingCount = 1; // how many readings the dictionary offered (up to the limit)
};
NameSpelling SpellName(QStringView text, SpellingStyle style, const NameDictionary *dictionary);

// Every distinct spelling of a text for the user to choose from: each reading (the likeliest
// first) in each of the three styles. The caption tells the style, and the reading in kana when
// the text holds kanji.
struct SpellingChoice {
    QString caption;
    QString text;
    SpellingStyle style = SpellingStyle::Passport;
};
QList<SpellingChoice> SpellingChoices(QStringView text, const NameDictionary *dictionary);
