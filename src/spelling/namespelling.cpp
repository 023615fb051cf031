#include "namespelling.h"

#include <algorithm>
#include <memory>

namespace {

// One part of a reading and the parts before it, shared by every reading that begins so: a
// reading grows by a part without copying what it already holds, so that a long name is read in
// time in proportion to its length.
struct ReadingPart {
    std::shared_ptr<const ReadingPart> before;
    QString text;
    qsizetype length = 0; // of the whole reading up to here
};

struct Candidate {
    std::shared_ptr<const ReadingPart> last;
    qint64 cost = 0;

    QString text() const
    {
        QString whole(last ? last->length : 0, Qt::Uninitialized);
        for (const ReadingPart *part = last.get(); part; part = part->before.get())
            std::copy(part->text.cbegin(), part->text.cend(),
                whole.begin() + (part->length - part->text.size()));
        return whole;
    }
};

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

void extend(QList<Candidate> &texts, const QList<RunReading> &options, qsizetype limit)
{
    QList<Candidate> next;
    for (const Candidate &t : texts) {
        const qsizetype length = t.last ? t.last->length : 0;
        for (const RunReading &o : options) {
            next.append({ std::make_shared<const ReadingPart>(
                              ReadingPart { t.last, o.kana, length + o.kana.size() }),
                t.cost + o.cost });
        }
    }
    std::stable_sort(next.begin(), next.end(),
        [](const Candidate &a, const Candidate &b) { return a.cost < b.cost; });
    if (next.size() > limit)
        next.resize(limit);
    texts = next;
}

} // namespace

KanjiReadings ReadKanji(QStringView typed, const NameDictionary *dictionary, qsizetype limit)
{
    const QString composed = ComposedName(typed);
    const QStringView text = composed;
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
            extend(texts, { RunReading { part.toString() } }, limit);
        } else {
            const QList<RunReading> options
                = dictionary ? runReadings(part, *dictionary, limit) : QList<RunReading>();
            if (options.isEmpty()) {
                result.unread = part.toString();
                return result;
            }
            extend(texts, options, limit);
        }
        at = end;
    }
    for (const Candidate &c : texts) {
        const QString reading = c.text();
        if (!result.texts.contains(reading))
            result.texts.append(reading);
    }
    return result;
}

NameSpelling SpellName(QStringView typed, SpellingStyle style, const NameDictionary *dictionary)
{
    const QString text = ComposedName(typed);
    if (!HoldsKanji(text))
        return NameSpelling { SpellKana(text, style), {}, 1 };
    const KanjiReadings readings = ReadKanji(text, dictionary);
    if (readings.texts.isEmpty())
        return NameSpelling { typed.toString(), readings.unread, 0 };
    return NameSpelling { SpellKana(readings.texts.front(), style), {}, readings.texts.size() };
}

QList<SpellingChoice> SpellingChoices(QStringView typed, const NameDictionary *dictionary)
{
    const QString text = ComposedName(typed);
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
