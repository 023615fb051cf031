#include "batchspeller.h"

#include "batchrun.h"

#include "spelling/namespelling.h"

BatchSpeller::BatchSpeller(SpellingStyle style, bool allReadings, std::FILE *err, OutputBuffer &out)
    : m_style(style)
    , m_allReadings(allReadings)
    , m_err(err)
    , m_out(out)
{
}

const QStringList &BatchSpeller::spell(const QString &name, const std::function<QString()> &where)
{
    m_spelled.resize(0); // keeps the list's buffer from name to name
    if (const QString symbol = FirstCharacterOfNoName(name); !symbol.isEmpty()) {
        m_out.flush();
        PrintProblem(m_err,
            QStringLiteral("%1: \"%2\" is not a character of a name; counted as it is")
                .arg(where(), symbol));
    }
    if (!NeedsSpelling(name)) {
        m_spelled.append(name); // romaji counts as it is, the text shared
        return m_spelled;
    }
    if (!HoldsKanji(name)) {
        m_spelled.append(SpellKana(name, m_style));
        return m_spelled;
    }
    const KanjiReadings readings = ReadKanji(name, dictionary());
    if (readings.texts.isEmpty()) {
        m_out.flush();
        PrintProblem(m_err,
            QStringLiteral("%1: the name dictionary cannot read \"%2\"; counted as it is")
                .arg(where(), readings.unread));
        m_spelled.append(name);
        return m_spelled;
    }
    for (const QString &reading : readings.texts) {
        m_spelled.append(SpellKana(reading, m_style));
        if (!m_allReadings)
            break;
    }
    m_spelled.removeDuplicates();
    return m_spelled;
}

const NameDictionary *BatchSpeller::dictionary()
{
    if (!m_dictionaryRead) {
        m_dictionaryRead = true;
        QString message;
        m_dictionary = NameDictionary::Load(NameDictionary::DefaultPath(), message);
        if (!m_dictionary) {
            m_out.flush();
            PrintProblem(m_err, message);
        }
    }
    return m_dictionary.get();
}
