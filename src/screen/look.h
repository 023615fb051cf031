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
