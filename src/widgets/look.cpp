#include "look.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QStringList>
#include <QTextDocument>
#include <QVariant>
#include <QWidget>

#include <cmath>

int Px(int twips)
{
    return int(std::lround(double(twips) / TwipsPerPixel));
}

QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

static const char TwipsProperty[] = "velmothTwips";

void PlaceTwips(QWidget &control, const QRect &twips)
{
    control.setProperty(TwipsProperty, twips);
    control.setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
}

QRect TwipsGeometry(const QWidget &control)
{
    const QVariant kept = control.property(TwipsProperty);
    if (kept.isValid()) {
        const QRect twips = kept.toRect();
        if (TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()) == control.geometry())
            return twips;
    }
    const QRect px = control.geometry();
    return QRect(px.x() * TwipsPerPixel, px.y() * TwipsPerPixel, px.width() * TwipsPerPixel,
        px.height() * TwipsPerPixel);
}

void CentreOnScreen(QWidget &window)
{
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    window.move(area.x() + area.width() / 2 - window.width() / 2,
        area.y() + area.height() / 2 - window.height() / 2);
}

void SetExactWindowTitle(QWidget &window, const QString &title)
{
    QString escaped = title;
    escaped.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    window.setWindowTitle(escaped);
}

QString DialogTitle(const QString &caption)
{
    QString title;
    for (qsizetype k = 0; k < caption.size(); ++k) {
        const QChar c = caption.at(k);
        if (c == u'(' && k + 3 < caption.size() && caption.at(k + 1) == u'&'
            && caption.at(k + 3) == u')' && caption.at(k + 2) != u'&') {
            k += 3; // "(&B)"
            continue;
        }
        if (c == u'&' && k + 1 < caption.size()) {
            title += caption.at(++k); // "&&" is "&"; "&B" is "B"
            continue;
        }
        title += c;
    }
    if (title.endsWith(u'…'))
        title.chop(1);
    else if (title.endsWith(QStringLiteral("...")))
        title.chop(3);
    return title.trimmed();
}

void SetPlainToolTip(QWidget &control, const QString &text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    control.setToolTip(
        lines.isEmpty() ? QString() : Qt::convertFromPlainText(lines, Qt::WhiteSpaceNormal));
}

void SetForeColor(QWidget &control, const QColor &color)
{
    QPalette palette = control.palette();
    palette.setColor(QPalette::WindowText, color);
    control.setPalette(palette);
}

void SetBackColor(QWidget &control, const QColor &color)
{
    QPalette palette = control.palette();
    palette.setColor(QPalette::Window, color);
    control.setPalette(palette);
    control.setAutoFillBackground(true);
}

QColor ColorFromBgr(quint32 bbggrr)
{
    return QColor(int(bbggrr & 0xFF), int((bbggrr >> 8) & 0xFF), int((bbggrr >> 16) & 0xFF));
}

void InstallFontSubstitutions()
{
    QFont::insertSubstitutions(
        FaceMincho, { QStringLiteral("IPAMincho"), QStringLiteral("IPA明朝") });
    QFont::insertSubstitutions(QStringLiteral("MS Mincho"), { QStringLiteral("IPAMincho") });
    QFont::insertSubstitutions(
        FacePMincho, { QStringLiteral("IPAPMincho"), QStringLiteral("IPAP明朝") });
    QFont::insertSubstitutions(
        FaceGothic, { QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック") });
    QFont::insertSubstitutions(
        FacePGothic, { QStringLiteral("IPAPGothic"), QStringLiteral("IPAPゴシック") });
}

// The families to ask for. On Windows the named faces are installed and asked for themselves;
// elsewhere their substitutes come first, since asking first for a face that is not installed
// makes every font load search for it in vain.
static QStringList FamiliesFor(const QString &face)
{
#ifdef Q_OS_WIN
    return { face };
#else
    return QFont::substitutes(face) << face;
#endif
}

QFont JapaneseFont(const QString &face, double points, bool bold, bool italic)
{
    QFont font;
    font.setFamilies(FamiliesFor(face));
    font.setPixelSize(int(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::PreferMatch);
    return font;
}
