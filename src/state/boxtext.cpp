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
