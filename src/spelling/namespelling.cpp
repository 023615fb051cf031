#include "namespelling.h"

#include <algorithm>

namespace {

struct Candidate {
    QString text;
    qint64 cost = 0;
};

bool isKanjiRunUnit(QStringView text, qsizetype at)
{
    const QChar c = text[at];
    if (IsKanjiUnit(c))
        return true;
    // ヶ and ノ inside a surname (霞ヶ浦, 一ノ瀬) belong to it.
    return (c == u'ヶ' || c == u'ノ') && at > 0 && at + 1 < text.size() && IsKanjiUnit(text[at - 1])
        && IsKanjiUnit(text[at + 1]);
}

QList<Candidate> runReadings(QStringView run, const NameDictionary &dictionary, qsizetype limit)
{
    QList<Candidate> found;
    for (const auto &r : dictionary.readings(run))
        found.append({ r.kana, r.cost });
    if (!found.isEmpty())
        return found;
    // Read as a surname and a given name, parted by a blank as a name is written in Latin
    // letters (YAMADA TARO).
    for (qsizetype k = 1; k < run.size(); ++k) {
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
        [](const Candidate &a, const Candidate &b) { return a.cost < b.cost; });
    return found;
}

void extend(QList<Candidate> &texts, const QList<Candidate> &options, qsizetype limit)
{
    QList<Candidate> next;
    for (const Candidate &t : texts) {
        for (const Candidate &o : options)
            next.append({ t.text + o.text, t.cost + o.cost });
    }
    std::stable_sort(next.begin(), next.end(),
        [](const Candidate &a, const Candidate &b) { return a.cost < b.cost; });
    if (next.size() > limit)
        next.resize(limit);
    texts = next;
}

} // namespace

KanjiReadings ReadKanji(QStringView text, const NameDictionary *dictionary, qsizetype limit)
{
    KanjiReadings result;
    QList<Candidate> texts { Candidate {} };
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype end = at;
        const bool kanji = isKanjiRunUnit(text, at);
        while (end < text.size() && isKanjiRunUnit(text, end) == kanji)
            ++end;
        const QStringView part = text.sliced(at, end - at);
        if (!kanji) {
            extend(texts, { Candidate { part.toString() } }, limit);
        } else {
            const QList<Candidate> options
                = dictionary ? runReadings(part, *dictionary, limit) : QList<Candidate>();
            if (options.isEmpty()) {
                result.unread = part.toString();
                return result;
            }
            extend(texts, options, limit);
        }
        at = end;
    }
    for (const Candidate &c : texts) {
        if (!result.texts.contains(c.text))
            result.texts.append(c.text);
    }
    return result;
}

NameSpelling SpellName(QStringView text, SpellingStyle style, const NameDictionary *dictionary)
{
    if (!HoldsKanji(text))
        return NameSpelling { SpellKana(text, style), {}, 1 };
    const KanjiReadings readings = ReadKanji(text, dictionary);
    if (readings.texts.isEmpty())
        return NameSpelling { text.toString(), readings.unread, 0 };
    return NameSpelling { SpellKana(readings.texts.front(), style), {}, readings.texts.size() };
}

QList<SpellingChoice> SpellingChoices(QStringView text, const NameDictionary *dictionary)
{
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
