#include "records/searchtext.h"

#include <QRegularExpression>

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
    const QString normal = text.normalized(QString::NormalizationForm_KC);
    QString out;
    out.reserve(normal.size());
    for (const QChar ch : normal) {
        const char16_t c = ch.unicode();
        if (ch.isSpace())
            continue;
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
    static const QRegularExpression separated(
        QStringLiteral(R"(^\s*(\d{4})[-/.](\d{1,2})[-/.](\d{1,2})\s*$)"));
    static const QRegularExpression compact(QStringLiteral(R"(^\s*(\d{4})(\d{2})(\d{2})\s*$)"));
    const QString ascii = text.normalized(QString::NormalizationForm_KC);
    QRegularExpressionMatch match = separated.match(ascii);
    if (!match.hasMatch())
        match = compact.match(ascii);
    if (!match.hasMatch())
        return QDate();
    return QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
}

bool IsKanaReading(const QString &text)
{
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
