#include "namespelling.h"

#include <algorithm>
#include <vector>

namespace {

struct RunReading {
    QString kana;
    qint64 cost = 0;
};

bool isKanjiRunUnit(QStringView text, qsizetype at)
{
    if (IsKanjiAt(text, at))
        return true;
    // ヶ and ノ inside a surname (霞ヶ浦, 一ノ瀬) belong to it.
    const QChar c = text[at];
    return (c == u'ヶ' || c == u'ノ') && at > 0 && at + 1 < text.size() && IsKanjiAt(text, at - 1)
        && IsKanjiAt(text, at + 1);
}

QList<RunReading> runReadings(QStringView run, const NameDictionary &dictionary, qsizetype limit)
{
    QList<RunReading> found;
    for (const auto &r : dictionary.readings(run))
        found.append({ r.kana, r.cost });
    if (!found.isEmpty())
        return found;
    // Read as a surname and a given name, parted by a blank as a name is written in Latin
    // letters (YAMADA TARO). Neither part is longer than the dictionary's longest name, so only
    // the places that leave both parts within it are tried.
    const qsizetype longest = dictionary.longestName();
    const qsizetype first = std::max<qsizetype>(1, run.size() - longest);
    const qsizetype last = std::min(run.size() - 1, longest);
    for (qsizetype k = first; k <= last; ++k) {
        if (run[k].isLowSurrogate())
            continue;
        auto surnames = dictionary.readings(run.first(k), NameDictionary::Part::Surname);
        auto givenNames = dictionary.readings(run.sliced(k), NameDictionary::Part::GivenName);
        if (surnames.isEmpty())
            surnames = dictionary.readings(run.first(k));
        if (givenNames.isEmpty())
            givenNames = dictionary.readings(run.sliced(k));
        for (qsizetype a = 0; a < std::min(surnames.size(), limit); ++a) {
            for (qsizetype b = 0; b < std::min(givenNames.size(), limit); ++b)
                found.append({ surnames[a].kana + u'\u3000' + givenNames[b].kana,
                    qint64(surnames[a].cost) + givenNames[b].cost });
        }
    }
    std::stable_sort(found.begin(), found.end(),
        [](const RunReading &a, const RunReading &b) { return a.cost < b.cost; });
    return found;
}

// The likeliest readings of a text part by part, as a beam search keeps them: for each part the
// best few readings up to it, each a step that names the step before it and the part's option it
// took. Nothing is copied as the text grows, so a long name is read in time in proportion to its
// length, and the readings are written out once at the end.
class ReadingBeam {
public:
    explicit ReadingBeam(qsizetype limit)
        : m_limit(limit)
    {
    }

    // A part that is kept as it is: a view of the text being read, which outlives the beam.
    void extend(QStringView text)
    {
        const qsizetype first = qsizetype(m_options.size());
        m_options.push_back({ text, 0 });
        advance(first);
    }

    // The readings of a run of kanji, the likeliest first, each with its cost.
    void extend(const QList<RunReading> &options)
    {
        const qsizetype first = qsizetype(m_options.size());
        for (const RunReading &option : options) {
            m_kept.append(option.kana); // shared, not copied
            m_options.push_back({ m_kept.constLast(), option.cost });
        }
        advance(first);
    }

    // The readings of the last part's beam, the likeliest first.
    QStringList readings() const
    {
        if (m_steps.empty())
            return { QString() };
        QStringList texts;
        for (qsizetype s = m_beamBegin; s < qsizetype(m_steps.size()); ++s) {
            qsizetype length = 0;
            for (qsizetype at = s; at >= 0; at = m_steps[std::size_t(at)].parent)
                length += kanaOf(at).size();
            QString text(length, Qt::Uninitialized);
            for (qsizetype at = s; at >= 0; at = m_steps[std::size_t(at)].parent) {
                const QStringView kana = kanaOf(at);
                length -= kana.size();
                std::copy(kana.cbegin(), kana.cend(), text.begin() + length);
            }
            texts.append(text);
        }
        return texts;
    }

private:
    struct Option {
        QStringView text;
        qint64 cost;
    };
    struct Step {
        qsizetype parent; // the step of the part before, -1 for the first part
        qsizetype option;
        qint64 cost;
    };

    // Every step of the last beam followed by every option from the first on, the likeliest few
    // kept as the next beam.
    void advance(qsizetype firstOption)
    {
        const qsizetype beamBegin = m_beamBegin;
        const qsizetype beamEnd = qsizetype(m_steps.size());
        m_next.clear();
        const auto add = [&](qsizetype parent, qint64 cost) {
            for (qsizetype o = firstOption; o < qsizetype(m_options.size()); ++o)
                m_next.push_back({ parent, o, cost + m_options[std::size_t(o)].cost });
        };
        if (beamBegin == beamEnd)
            add(-1, 0);
        for (qsizetype s = beamBegin; s < beamEnd; ++s)
            add(s, m_steps[std::size_t(s)].cost);
        std::stable_sort(m_next.begin(), m_next.end(),
            [](const Step &a, const Step &b) { return a.cost < b.cost; });
        if (qsizetype(m_next.size()) > m_limit)
            m_next.resize(std::size_t(m_limit));
        m_beamBegin = beamEnd;
        m_steps.insert(m_steps.end(), m_next.cbegin(), m_next.cend());
    }

    QStringView kanaOf(qsizetype step) const
    {
        return m_options[std::size_t(m_steps[std::size_t(step)].option)].text;
    }

    qsizetype m_limit;
    std::vector<Option> m_options; // of every part, in order
    QStringList m_kept; // the readings of kanji that options view
    std::vector<Step> m_steps; // the beams of every part, in order
    qsizetype m_beamBegin = 0; // where the last part's beam begins
    std::vector<Step> m_next;
};

} // namespace

KanjiReadings ReadKanji(QStringView typed, const NameDictionary *dictionary, qsizetype limit)
{
    QString composed;
    const QStringView text = ComposedView(typed, composed);
    KanjiReadings result;
    ReadingBeam beam(limit);
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype end = at;
        const bool kanji = isKanjiRunUnit(text, at);
        while (end < text.size() && isKanjiRunUnit(text, end) == kanji)
            ++end;
        const QStringView part = text.sliced(at, end - at);
        if (!kanji) {
            beam.extend(part);
        } else {
            const QList<RunReading> options
                = dictionary ? runReadings(part, *dictionary, limit) : QList<RunReading>();
            if (options.isEmpty()) {
                result.unread = part.toString();
                return result;
            }
            beam.extend(options);
        }
        at = end;
    }
    for (const QString &reading : beam.readings()) {
        if (!result.texts.contains(reading))
            result.texts.append(reading);
    }
    return result;
}

NameSpelling SpellName(QStringView typed, SpellingStyle style, const NameDictionary *dictionary)
{
    QString composed;
    const QStringView text = ComposedView(typed, composed);
    if (!HoldsKanji(text))
        return NameSpelling { SpellKana(text, style), {}, 1 };
    const KanjiReadings readings = ReadKanji(text, dictionary);
    if (readings.texts.isEmpty())
        return NameSpelling { typed.toString(), readings.unread, 0 };
    return NameSpelling { SpellKana(readings.texts.front(), style), {}, readings.texts.size() };
}

QList<SpellingChoice> SpellingChoices(QStringView typed, const NameDictionary *dictionary)
{
    QString composed;
    const QStringView text = ComposedView(typed, composed);
    QList<SpellingChoice> choices;
    const bool kanji = HoldsKanji(text);
    const KanjiReadings readings = ReadKanji(text, dictionary);
    for (const QString &reading : readings.texts) {
        for (SpellingStyle style : AllSpellingStyles) {
            const QString spelled = SpellKana(reading, style);
            const bool seen = std::any_of(choices.cbegin(), choices.cend(),
                [&](const SpellingChoice &c) { return c.text == spelled; });
            if (seen)
                continue;
            QString caption = SpellingStyleCaption(style);
            if (kanji)
                caption = reading + QStringLiteral("・") + caption;
            choices.append({ caption, spelled, style });
        }
    }
    return choices;
}
