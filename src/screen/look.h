#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

// Geometry is kept in twips, as the control tables give it: 15 twips a pixel at 96 dots per inch.
// Qt's high-DPI scaling takes care of larger screens.
inline constexpr int TwipsPerPixel = 15;
int Px(int twips);
QRect TwipsRect(int left, int top, int width, int height);

class QWidget;
// Places a control at a twips geometry (left, top, width, height in its container) and keeps that
// geometry with it, so that whatever reads it back (the frames around it) gets the exact twips and
// not pixels converted back.
void PlaceTwips(QWidget &control, const QRect &twips);
// The twips geometry kept by PlaceTwips; for a control placed in pixels since (or never placed in
// twips), its pixel geometry in twips.
QRect TwipsGeometry(const QWidget &control);

// A colour written as &H00BBGGRR& (red in the low byte).
QColor VbColor(quint32 bbggrr);

// The four Japanese faces the screens name; InstallFontSubstitutions maps them onto the nearest
// installed faces. Call it once, before any widget is made.
inline const QString FaceMincho = QStringLiteral("ＭＳ 明朝");
inline const QString FacePMincho = QStringLiteral("ＭＳ Ｐ明朝");
inline const QString FaceGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString FacePGothic = QStringLiteral("ＭＳ Ｐゴシック");
void InstallFontSubstitutions();

// A font of one of the faces at a point size, given in pixels at 96 dots per inch so that text
// and twips geometry scale together.
QFont JapaneseFont(const QString &face, double points, bool bold = false, bool italic = false);
