#pragma once

#include "outputbuffer.h"

#include "spelling/kana.h"
#include "spelling/namedictionary.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <memory>

// Spells the names of a batch run for --spelling, as the program's Calculate command does: kana
// and full-width letters in the style, kanji by the likeliest reading of the name dictionary (or
// by every reading it offers), romaji as it is. The dictionary is read when the first name with
// kanji comes; a name whose kanji cannot be read, or that holds a character no name is written
// with (an emoji), gets a line on standard error and counts as it is. The records written before a
// warning go out before it, also on a shared terminal.
class BatchSpeller {
public:
    BatchSpeller(SpellingStyle style, bool allReadings, std::FILE *err, OutputBuffer &out);

    // What counts for a name: its spelling, or with all readings one spelling per reading; never
    // empty. `where` names the name in a warning ("input line 3", "name 2"). The list is valid
    // until the next call.
    const QStringList &spell(const QString &name, const std::function<QString()> &where);

private:
    const NameDictionary *dictionary();

    SpellingStyle m_style;
    bool m_allReadings;
    std::FILE *m_err;
    OutputBuffer &m_out;
    bool m_dictionaryRead = false;
    std::shared_ptr<const NameDictionary> m_dictionary;
    QStringList m_spelled;
};
