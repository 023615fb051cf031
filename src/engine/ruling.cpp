#include "ruling.h"

#include "letters.h"

#include <QStringView>

#include <algorithm>
#include <charconv>

// Both operations are written once, as templates over the calls that reach the screen. The
// program instantiates them with its Pacer; the batch calculator with calls that do nothing and
// inline away, so that its numbers come from this very code.

namespace {

class PacedCalls {
public:
    explicit PacedCalls(Pacer &pacer)
        : m_pacer(pacer)
    {
    }
    void character(QStringView character) { m_pacer.PaceCharacter(character.toString()); }
    void events() { m_pacer.ProcessPendingEvents(); }
    bool ending() const { return m_pacer.Ending(); }

private:
    Pacer &m_pacer;
};

struct UnpacedCalls {
    void character(QStringView) { }
    void events() { }
    bool ending() const { return false; }
};

// The number of UTF-16 units of the character at i: a surrogate pair is one character.
qsizetype characterSize(QStringView text, qsizetype i)
{
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

char32_t codePointAt(QStringView text, qsizetype i, qsizetype size)
{
    return size == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
}

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\n' || c == u'\r';
}

// "0".."9" count their value; everything else, full-width digits included, counts 0.
int digitValue(char16_t c)
{
    return c >= u'0' && c <= u'9' ? c - u'0' : 0;
}

void appendReplacement(QString &translation, const GroupData &data, char32_t character)
{
    const int letterIndex = LetterIndexOf(character);
    if (letterIndex >= 0)
        translation.append(data.Values[letterIndex]);
    else if (character == U'\n' || character == U'\r')
        translation.append(QChar(char16_t(character)));
    else
        translation.append(u' '); // the space itself and every other character
}

// As long as appendReplacement makes it.
qsizetype replacementLength(const GroupData &data, char32_t character)
{
    const int letterIndex = LetterIndexOf(character);
    return letterIndex >= 0 ? data.Values[letterIndex].size() : 1;
}

QString removeBlanks(QStringView translation)
{
    QString digits;
    digits.reserve(translation.size());
    for (const QChar c : translation) {
        if (!isBlank(c.unicode()))
            digits.append(c);
    }
    return digits;
}

// A pass sum as the plain decimal text that the special numbers are compared with.
class SumText {
public:
    explicit SumText(std::int64_t sum)
    {
        char ascii[24] = {};
        const auto end = std::to_chars(ascii, ascii + sizeof ascii, sum).ptr;
        m_size = end - ascii;
        for (qsizetype i = 0; i < m_size; ++i)
            m_text[i] = char16_t(ascii[i]);
    }
    QStringView view() const { return QStringView(m_text, m_size); }

private:
    char16_t m_text[24] = {};
    qsizetype m_size = 0;
};

// Only a slot whose flag is exactly 1 is active; an empty special number never equals a sum text.
bool isSpecialNumber(const GroupData &data, QStringView sumText)
{
    for (int slot = 0; slot < GroupData::SpecialCount; ++slot) {
        if (data.SpecialOn[slot] == 1 && data.SpecialNum[slot] == sumText)
            return true;
    }
    return false;
}

struct Reduction {
    std::int64_t ruling = 0;
    std::array<std::int64_t, 3> passSums {};
    PassSums all; // every pass sum, for a working shown step by step
    bool stopped = false; // the program is ending: no result
};

// The reduction of a digit string. Events are processed before every character of every pass,
// the end mark included, and the special numbers are read from the group at each check,
// because a command run meanwhile may have reloaded it.
template<class Calls> class Reducer {
public:
    Reducer(const GroupData &group, Calls &calls)
        : m_group(group)
        , m_calls(calls)
    {
    }

    Reduction run(QStringView digits)
    {
        Reduction result;
        std::int64_t sum = 0;
        if (!firstPass(digits, sum))
            return stopped();
        result.passSums[0] = sum;
        result.all.append(sum);
        for (int pass = 1;; ++pass) {
            const SumText text(sum);
            if (isSpecialNumber(m_group, text.view()) || text.view().size() == 1) {
                result.ruling = sum;
                return result;
            }
            if (!laterPass(text.view(), sum))
                return stopped();
            if (pass < 3)
                result.passSums[pass] = sum;
            result.all.append(sum);
        }
    }

private:
    static Reduction stopped()
    {
        Reduction result;
        result.stopped = true;
        return result;
    }

    // False when the program is ending.
    bool beforeCharacter()
    {
        m_calls.events();
        return !m_calls.ending();
    }

    // Reads the digit string and then the end mark "P"; an upper-case "P" inside the string
    // ends the pass there.
    bool firstPass(QStringView digits, std::int64_t &sum)
    {
        sum = 0;
        for (qsizetype i = 0;;) {
            if (!beforeCharacter())
                return false;
            if (i >= digits.size() || digits[i] == u'P')
                return true;
            const qsizetype size = characterSize(digits, i);
            if (size == 1)
                sum += digitValue(digits[i].unicode());
            i += size;
        }
    }

    // Reads the digits of the previous sum and then the end mark.
    bool laterPass(QStringView previous, std::int64_t &sum)
    {
        sum = 0;
        for (const QChar digit : previous) {
            if (!beforeCharacter())
                return false;
            sum += digitValue(digit.unicode());
        }
        return beforeCharacter();
    }

    const GroupData &m_group;
    Calls &m_calls;
};

template<class Calls>
std::optional<QString> translate(const GroupData &group, Calls &calls, const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    // Our own copy: the caller's text may change under a command run inside a pause.
    const QString input = text;
    QString translation;
    translation.reserve(input.size());
    for (qsizetype i = 0; i < input.size();) {
        const qsizetype size = characterSize(input, i);
        appendReplacement(translation, group, codePointAt(input, i, size));
        calls.character(QStringView(input).mid(i, size));
        if (calls.ending())
            return std::nullopt;
        i += size;
    }
    return translation;
}

template<class Calls>
std::int64_t rulingOfTranslation(const GroupData &group, Calls &calls, const QString &translation)
{
    const QString digits = removeBlanks(translation);
    return Reducer<Calls>(group, calls).run(digits).ruling;
}

template<class Calls>
Calculation calculate(const GroupData &group, Calls &calls, const QString &text)
{
    Calculation result;
    result.translation = translate(group, calls, text);
    if (result.translation)
        result.ruling = rulingOfTranslation(group, calls, *result.translation);
    return result;
}

template<class Calls>
Report makeReport(const GroupData &group, Calls &calls, const QString &translation)
{
    const QString digits = removeBlanks(translation);
    Report report;
    for (qsizetype i = 0; i < digits.size(); i += characterSize(digits, i)) {
        ++report.validCount;
        if (digitValue(digits[i].unicode()) % 2 == 0)
            ++report.evenCount; // a non-digit counts 0, so it is even
        else
            ++report.oddCount;
    }
    report.passSums = Reducer<Calls>(group, calls).run(digits).passSums;
    return report;
}

} // namespace

std::optional<QString> Translate(const GroupData &group, Pacer &pacer, const QString &text)
{
    PacedCalls calls(pacer);
    return translate(group, calls, text);
}

std::int64_t RulingOfTranslation(const GroupData &group, Pacer &pacer, const QString &translation)
{
    PacedCalls calls(pacer);
    return rulingOfTranslation(group, calls, translation);
}

Calculation Calculate(const GroupData &group, Pacer &pacer, const QString &text)
{
    PacedCalls calls(pacer);
    return calculate(group, calls, text);
}

Report MakeReport(const GroupData &group, Pacer &pacer, const QString &translation)
{
    PacedCalls calls(pacer);
    return makeReport(group, calls, translation);
}

Calculation CalculateUnpaced(const GroupData &group, const QString &text)
{
    UnpacedCalls calls;
    return calculate(group, calls, text);
}

Report MakeReportUnpaced(const GroupData &group, const QString &translation)
{
    UnpacedCalls calls;
    return makeReport(group, calls, translation);
}

bool IsSpecialNumber(const GroupData &group, std::int64_t number)
{
    return isSpecialNumber(group, SumText(number).view());
}

std::optional<QString> TranslateUnpaced(const GroupData &group, const QString &text)
{
    UnpacedCalls calls;
    return translate(group, calls, text);
}

PassSums PassSumsUnpaced(const GroupData &group, QStringView translation)
{
    UnpacedCalls calls;
    // A blank counts 0 in the first pass, so the sums are the same with the blanks in; only a
    // blank between the halves of a surrogate pair changes what is read without them.
    const bool surrogates = std::any_of(
        translation.begin(), translation.end(), [](QChar c) { return c.isSurrogate(); });
    if (surrogates)
        return Reducer<UnpacedCalls>(group, calls).run(removeBlanks(translation)).all;
    return Reducer<UnpacedCalls>(group, calls).run(translation).all;
}

std::int64_t RulingNumberOf(const GroupData &group, const QString &name)
{
    return CalculateUnpaced(group, name).ruling;
}

qsizetype TranslationLength(const GroupData &group, QStringView text, qsizetype limit)
{
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size() && length <= limit;) {
        const qsizetype size = characterSize(text, i);
        length += replacementLength(group, codePointAt(text, i, size));
        i += size;
    }
    return length;
}

const std::array<QString, 6> &ReportTitles()
{
    static const std::array<QString, 6> titles = {
        QStringLiteral("有効文字数"),
        QStringLiteral("偶数"),
        QStringLiteral("奇数"),
        QStringLiteral("計算一回目"),
        QStringLiteral("計算二回目"),
        QStringLiteral("計算三回目"),
    };
    return titles;
}

std::array<QString, 6> Report::captions() const
{
    const std::array<std::int64_t, 6> numbers
        = { validCount, evenCount, oddCount, passSums[0], passSums[1], passSums[2] };
    std::array<QString, 6> captions;
    for (std::size_t i = 0; i < captions.size(); ++i)
        captions[i] = ReportTitles()[i] + QStringLiteral(" = ") + QString::number(numbers[i]);
    return captions;
}
