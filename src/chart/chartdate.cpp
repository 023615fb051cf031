#include "chartdate.h"

#include <algorithm>
#include <array>

namespace {

struct Era {
    QStringView name;
    QChar letter;
    QDate first; // the era's first day, its year 1 (元年)
};

// From the latest; each era ends the day before the next one begins.
const std::array<Era, 4> &Eras()
{
    static const std::array<Era, 4> eras {
        Era { u"令和", u'R', QDate(2019, 5, 1) },
        Era { u"平成", u'H', QDate(1989, 1, 8) },
        Era { u"昭和", u'S', QDate(1926, 12, 25) },
        Era { u"大正", u'T', QDate(1912, 7, 30) },
    };
    return eras;
}

// The day after the era's last day, or an invalid date for the running era.
QDate eraEnd(const Era &era)
{
    const Era *later = nullptr;
    for (const Era &e : Eras()) {
        if (e.first > era.first && (later == nullptr || e.first < later->first))
            later = &e;
    }
    return later != nullptr ? later->first : QDate();
}

QString eraYearText(const Era &era, int year)
{
    return EraYearText(era.name, year);
}

ParsedDate noSuchDay(QString era, int year, int month, int day)
{
    ParsedDate refused;
    refused.fault = DateFault::NoSuchDay;
    refused.era = std::move(era);
    refused.year = year;
    refused.month = month;
    refused.day = day;
    return refused;
}

ParsedDate dayOf(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid())
        return noSuchDay(QString(), year, month, day);
    ParsedDate parsed;
    parsed.date = date;
    return parsed;
}

// eraYear: 1 for 元年.
ParsedDate eraDate(const Era &era, int eraYear, int month, int day)
{
    ParsedDate refused = noSuchDay(era.name.toString(), eraYear, month, day);
    if (eraYear < 1)
        return refused;
    const ParsedDate parsed = dayOf(era.first.year() + eraYear - 1, month, day);
    if (!parsed.ok())
        return refused;
    const QDate date = *parsed.date;
    const QDate end = eraEnd(era);
    if (date < era.first) {
        refused.eraFirst = era.first;
        return refused;
    }
    if (end.isValid() && date >= end) {
        refused.eraLast = end.addDays(-1);
        return refused;
    }
    return parsed;
}

} // namespace

namespace {

// Reads the date's parts from a text without blanks, in plain forms.
class DateScanner {
public:
    explicit DateScanner(QStringView text)
        : m_text(text)
    {
    }

    // Era (or none), year, month and day; false when the text is no date of these forms.
    bool scan(const Era *&era, int &year, int &month, int &day)
    {
        if (m_text.size() == 8 && digits(8, 8, year)) { // 19901011
            era = nullptr;
            day = year % 100;
            month = year / 100 % 100;
            year /= 10000;
            return true;
        }
        m_i = 0;
        era = scanEra();
        if (era && m_i < m_text.size() && m_text[m_i] == u'元') {
            ++m_i;
            year = 1;
        } else if (!digits(era ? 1 : 4, era ? 2 : 4, year)) {
            return false;
        }
        if (m_i >= m_text.size())
            return false;
        const QChar first = m_text[m_i++];
        const bool kanji = first == u'年';
        if (!kanji && !isSeparator(first))
            return false;
        if (!digits(1, 2, month) || m_i >= m_text.size())
            return false;
        const QChar second = m_text[m_i++];
        if (kanji ? second != u'月' : !isSeparator(second))
            return false;
        if (!digits(1, 2, day))
            return false;
        if (kanji && m_i < m_text.size() && m_text[m_i] == u'日')
            ++m_i;
        return m_i == m_text.size();
    }

private:
    static bool isSeparator(QChar c) { return c == u'-' || c == u'/' || c == u'.'; }

    const Era *scanEra()
    {
        for (const Era &era : Eras()) {
            if (m_text.sliced(m_i).startsWith(era.name)) {
                m_i += era.name.size();
                return &era;
            }
            if (m_i < m_text.size() && m_text[m_i].toUpper() == era.letter) {
                ++m_i;
                return &era;
            }
        }
        return nullptr;
    }

    bool digits(int fewest, int most, int &number)
    {
        const qsizetype from = m_i;
        number = 0;
        while (
            m_i < m_text.size() && m_i - from < most && m_text[m_i] >= u'0' && m_text[m_i] <= u'9')
            number = number * 10 + (m_text[m_i++].unicode() - u'0');
        if (m_i - from < fewest)
            return false;
        if (m_i < m_text.size() && m_text[m_i] >= u'0' && m_text[m_i] <= u'9')
            return false; // more digits than the part takes
        return true;
    }

    QStringView m_text;
    qsizetype m_i = 0;
};

// A text with blanks or other than ASCII characters, without blanks and with full-width digits,
// letters and marks and the era signs (㍻) in their plain forms (NFKC).
QString plainDateText(QStringView text)
{
    QString plain = text.toString().normalized(QString::NormalizationForm_KC);
    plain.removeIf([](QChar c) { return c.isSpace(); });
    return plain;
}

// Whether a text is read as it is: ASCII without blanks, as a list or a date field mostly holds.
bool isPlain(QStringView text)
{
    return std::all_of(
        text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80 && !c.isSpace(); });
}

} // namespace

ParsedDate ParseChartDate(QStringView text)
{
    const bool asItIs = isPlain(text);
    const QString converted = asItIs ? QString() : plainDateText(text);
    const QStringView plain = asItIs ? text : QStringView(converted);
    if (plain.isEmpty())
        return {};
    const Era *era = nullptr;
    int year = 0;
    int month = 0;
    int day = 0;
    if (!DateScanner(plain).scan(era, year, month, day)) {
        ParsedDate refused;
        refused.fault = DateFault::Unreadable;
        refused.written = text.toString().simplified();
        return refused;
    }
    if (era)
        return eraDate(*era, year, month, day);
    return dayOf(year, month, day);
}

QString WesternDateText(QDate date)
{
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

QString JapaneseDateText(QDate date)
{
    const QString year = JapaneseYearText(date);
    return year.isEmpty() ? year
                          : year + QStringLiteral("%1月%2日").arg(date.month()).arg(date.day());
}

QString EraYearText(QStringView era, int eraYear)
{
    return era.toString() + (eraYear == 1 ? QStringLiteral("元") : QString::number(eraYear))
        + QStringLiteral("年");
}

QString JapaneseYearText(QDate date)
{
    for (const Era &era : Eras()) {
        if (date >= era.first)
            return eraYearText(era, date.year() - era.first.year() + 1);
    }
    return {};
}
