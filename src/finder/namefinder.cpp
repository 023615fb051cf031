#include "namefinder.h"

#include "engine/ruling.h"
#include "spelling/namespelling.h"
#include "spelling/regularfile.h"
#include "store/cp932.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>

namespace {

bool isKana(QChar c)
{
    return (c >= u'\u3041' && c <= u'\u3096') || (c >= u'\u30A1' && c <= u'\u30FA') || c == u'ー';
}

bool allKana(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isKana);
}

} // namespace

namespace {

ChartNumberKind chartKindOf(FinderNumber number)
{
    switch (number) {
    case FinderNumber::Destiny:
        return ChartNumberKind::Destiny;
    case FinderNumber::Soul:
        return ChartNumberKind::Soul;
    case FinderNumber::Personality:
        return ChartNumberKind::Personality;
    case FinderNumber::LifePath:
        return ChartNumberKind::LifePath;
    case FinderNumber::Maturity:
        break;
    }
    return ChartNumberKind::Maturity;
}

} // namespace

QString FinderNumberCaption(FinderNumber number)
{
    return ChartTitleOf(chartKindOf(number));
}

QString FinderNumberKey(FinderNumber number)
{
    return ChartKeyOf(chartKindOf(number));
}

QString ToKatakana(QStringView text)
{
    QString result = text.toString();
    const bool halfWidth = std::any_of(
        text.begin(), text.end(), [](QChar c) { return c >= u'\uFF61' && c <= u'\uFF9F'; });
    if (halfWidth) // their compatibility forms are the full-width kana, voiced marks joined
        result = result.normalized(QString::NormalizationForm_KC);
    for (QChar &c : result) {
        if (c >= u'\u3041' && c <= u'\u3096')
            c = QChar(c.unicode() + 0x60);
    }
    return result;
}

std::optional<std::set<std::int64_t>> ParseNumberSet(QStringView text)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,、，{}｛｝\\x{3000}]+"));
    std::set<std::int64_t> numbers;
    for (const QString &part : text.toString().split(separators, Qt::SkipEmptyParts)) {
        QString digits;
        for (const QChar c : part) {
            if (c >= u'０' && c <= u'９')
                digits.append(QChar(u'0' + (c.unicode() - u'０')));
            else if (c >= u'0' && c <= u'9')
                digits.append(c);
            else
                return std::nullopt;
        }
        if (digits.size() > 18)
            return std::nullopt;
        numbers.insert(digits.toLongLong());
    }
    return numbers;
}

QList<FinderCandidate> CandidatesFromText(QStringView text)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,、，\\x{3000}]+"));
    QList<FinderCandidate> candidates;
    QSet<QString> seen;
    for (const QString &part : text.toString().split(separators, Qt::SkipEmptyParts)) {
        if (seen.contains(part))
            continue;
        seen.insert(part);
        const QString composed = ComposedName(part); // こ and U+3099 are the kana ご
        candidates.append({ part, allKana(composed) ? ToKatakana(composed) : QString() });
    }
    return candidates;
}

QList<FinderCandidate> CandidatesFromFile(const QString &path, QString &message)
{
    // A list of names is far shorter; a FIFO or device under the name is refused, not waited for.
    constexpr qint64 LongestList = 10'000'000;
    QString reason;
    const std::optional<QByteArray> read = ReadRegularFile(path, LongestList, reason);
    if (!read) {
        message = QStringLiteral("%1 %2").arg(path, reason);
        return {};
    }
    const QByteArray &bytes = *read;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        const std::optional<QString> cp932 = DecodeCp932Strictly(bytes);
        if (!cp932) {
            message = QStringLiteral("%1 is neither UTF-8 nor code page 932 (Shift_JIS) text")
                          .arg(path);
            return {};
        }
        text = *cp932;
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return CandidatesFromText(text);
}

bool ReadingFilter::accepts(const QString &written, const QString &katakana) const
{
    if (!startsWith.isEmpty() && !katakana.startsWith(ToKatakana(startsWith)))
        return false;
    if (minKana > 0 && katakana.size() < minKana)
        return false;
    if (maxKana > 0 && katakana.size() > maxKana)
        return false;
    return containsKanji.isEmpty() || written.contains(containsKanji);
}

QList<FinderCandidate> GivenNameCandidates(
    const NameDictionary &dictionary, const ReadingFilter &filter)
{
    QList<FinderCandidate> candidates;
    for (const NameDictionary::Name &name : dictionary.names(NameDictionary::Part::GivenName)) {
        // A few readings are written in hiragana.
        const QString reading = ToKatakana(name.kana);
        if (filter.accepts(name.written, reading))
            candidates.append({ name.written, reading });
    }
    std::stable_sort(candidates.begin(), candidates.end(),
        [](const FinderCandidate &a, const FinderCandidate &b) { return a.reading < b.reading; });
    // The same name once, also when its reading is written both ways.
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    return candidates;
}

NameFinder::NameFinder(const std::array<GroupData, FinderNameNumberCount> &groups,
    SpellingStyle style, const NameDictionary *dictionary, std::optional<FinderBirth> birth)
    : m_groups(groups)
    , m_style(style)
    , m_dictionary(dictionary)
    , m_birth(std::move(birth))
{
    if (m_birth)
        m_lifePath = LifePathNumber(m_birth->group, m_birth->date, m_birth->method);
}

QList<std::pair<QString, QString>> NameFinder::spellings(const FinderCandidate &candidate) const
{
    QList<std::pair<QString, QString>> found;
    const auto add = [&found, this](const QString &reading) {
        const QString spelled = SpellKana(reading, m_style);
        const bool seen = std::any_of(
            found.cbegin(), found.cend(), [&](const auto &f) { return f.first == spelled; });
        if (!seen)
            found.append({ spelled, NeedsSpelling(reading) ? reading : QString() });
    };
    if (!candidate.reading.isEmpty()) {
        add(candidate.reading);
    } else if (!HoldsKanji(candidate.written)) {
        add(candidate.written);
    } else {
        for (const QString &reading : ReadKanji(candidate.written, m_dictionary).texts)
            add(reading);
    }
    return found;
}

FinderResult NameFinder::find(const QString &family, const QList<FinderCandidate> &candidates,
    const FinderConditions &conditions) const
{
    FinderResult result;
    if (const QString symbol = FirstCharacterOfNoName(family); !symbol.isEmpty()) {
        result.problem = FinderProblem::FamilyNotAName;
        result.problemPart = symbol;
        return result;
    }
    const NameSpelling familySpelling = SpellName(family.trimmed(), m_style, m_dictionary);
    if (!familySpelling.unread.isEmpty()) {
        result.problem = FinderProblem::FamilyUnread;
        result.problemPart = familySpelling.unread;
        return result;
    }
    result.familySpelling = familySpelling.text;
    const QString prefix
        = result.familySpelling.isEmpty() ? QString() : result.familySpelling + u' ';
    for (const FinderCandidate &candidate : candidates) {
        if (!FirstCharacterOfNoName(candidate.written).isEmpty()) {
            result.notNames.append(candidate.written);
            continue;
        }
        const auto spelled = spellings(candidate);
        if (spelled.isEmpty())
            result.unread.append(candidate.written);
        for (const auto &[spelling, reading] : spelled) {
            ++result.spellingsCounted;
            FinderRow row;
            row.fullName = prefix + spelling;
            bool kept = true;
            // The cheapest refusal first: a number that fails its condition ends the row.
            for (std::size_t n = 0; n < std::size_t(FinderNameNumberCount) && kept; ++n) {
                row.numbers[n] = RulingNumberOf(m_groups[n], row.fullName);
                kept = conditions[n].empty() || conditions[n].contains(row.numbers[n]);
            }
            if (m_birth && kept) {
                ChartNumber destiny;
                if (row.numbers[0] != 0)
                    destiny.number = row.numbers[0];
                const ChartNumber maturity = MaturityNumber(m_birth->group, m_lifePath, destiny);
                row.numbers[std::size_t(FinderNumber::LifePath)] = m_lifePath.number.value_or(0);
                row.numbers[std::size_t(FinderNumber::Maturity)] = maturity.number.value_or(0);
            }
            for (FinderNumber n : { FinderNumber::LifePath, FinderNumber::Maturity }) {
                const auto &wanted = conditions[std::size_t(n)];
                kept = kept && (wanted.empty() || wanted.contains(row.numbers[std::size_t(n)]));
            }
            if (!kept)
                continue;
            row.written = candidate.written;
            row.reading = candidate.reading.isEmpty() ? reading : candidate.reading;
            row.spelling = spelling;
            result.rows.append(row);
        }
    }
    return result;
}
