/*
 * Brings typed texts and dates into forms that compare alike, and tests whether a text can serve
 * as a kana reading. Stored texts and search words must both pass through SearchForm, or they no
 * longer meet.
 */
#include "records/searchtext.h"

#include "chart/chartdate.h"

namespace {

bool isKatakanaToFold(char16_t c)
{
    // ァ..ヶ have hiragana one code point block below; ヷ..ヺ and ヵヶ have none in common use
    // beyond ゕゖ, which the range covers.
    return c >= u'ァ' && c <= u'ヶ';
}

} // namespace

QString SearchForm(const QString &text)
{
    // Comes before the fold: it turns the half-width ｻ into サ, which the katakana range then
    // matches.
    const QString normal = text.normalized(QString::NormalizationForm_KC);
    QString out;
    out.reserve(normal.size());
    for (const QChar ch : normal) {
        const char16_t c = ch.unicode();
        if (ch.isSpace())
            continue;
        // サ (U+30B5) less 0x60 is さ (U+3055).
        if (isKatakanaToFold(c))
            out.append(QChar(char16_t(c - 0x60)));
        else
            out.append(ch.toLower());
    }
    return out;
}

QString DateSearchForm(QDate date)
{
    if (!date.isValid())
        return QString();
    return date.toString(u"yyyyMMdd") + u' ' + date.toString(Qt::ISODate);
}

QDate ParseBirthDate(const QString &text)
{
    return ParseChartDate(text).date.value_or(QDate());
}

bool IsKanaReading(const QString &text)
{
    // Stays false for an empty or blank text.
    bool any = false;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (ch.isSpace())
            continue;
        const bool kana = (c >= 0x3041 && c <= 0x309F) || (c >= 0x30A0 && c <= 0x30FF)
            || (c >= 0xFF66 && c <= 0xFF9F);
        if (!kana)
            return false;
        any = true;
    }
    return any;
}
