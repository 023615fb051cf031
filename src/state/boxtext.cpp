#include "boxtext.h"

QString ToBoxText(const QString &stored)
{
    QString shown = stored;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

QString FromBoxText(const QString &shown)
{
    QString stored;
    stored.reserve(shown.size() + shown.count(u'\n'));
    for (const QChar c : shown) {
        if (c == u'\n')
            stored += QStringLiteral("\r\n");
        else
            stored += c;
    }
    return stored;
}

namespace {

// Each line break (CR LF, a lone CR or a lone LF) and each mark given, as the text break.
QString ReplaceLineBreaks(const QString &text, QStringView lineBreak, bool marksToo)
{
    QString replaced;
    replaced.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        if (c == u'\r' || c == u'\n' || (marksToo && c == LineBreakMark))
            replaced += lineBreak;
        else
            replaced += c;
    }
    return replaced;
}

} // namespace

QString ToLineBoxText(const QString &stored)
{
    if (!stored.contains(u'\r') && !stored.contains(u'\n'))
        return stored;
    return ReplaceLineBreaks(stored, QStringView(&LineBreakMark, 1), false);
}

QString FromLineBoxText(const QString &shown)
{
    return ReplaceLineBreaks(shown, u"\r\n", true);
}
