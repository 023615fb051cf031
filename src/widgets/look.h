#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

// Geometry is kept in twips, the unit of every place and size in the screens: 15 twips a pixel at
// 96 dots per inch.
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

// Left = screen width / 2 - window width / 2, top likewise, on the window's screen.
void CentreOnScreen(QWidget &window);

// A window's caption shown exactly as the text stands: Qt reads "[*]" in a title as the place of
// its modified mark and leaves it out, unless it is doubled.
void SetExactWindowTitle(QWidget &window, const QString &title);

// A command's caption as the title of the dialog it opens: without its accelerator marker
// ("(&B)" after a Japanese caption, or "&" before a letter; "&&" stands for "&") and without the
// "…" that says a dialog follows.
QString DialogTitle(const QString &caption);

// A tooltip that shows a text from a group file or the user as it stands, line breaks included
// (Qt would read a text such as "<b>..." as markup); no tooltip for an empty text.
void SetPlainToolTip(QWidget &control, const QString &text);

// A colour written as &H00BBGGRR& (red in the low byte).
QColor ColorFromBgr(quint32 bbggrr);

// A control's text colour, and an opaque back colour (a control without one shows its parent).
void SetForeColor(QWidget &control, const QColor &color);
void SetBackColor(QWidget &control, const QColor &color);

// The colours the screens use, each as &H00BBGGRR&.
namespace ScreenColors {
inline constexpr quint32 Black = 0x00000000;
inline constexpr quint32 White = 0x00FFFFFF;
inline constexpr quint32 Grey = 0x00808080;
inline constexpr quint32 LightGrey = 0x00C0C0C0;
inline constexpr quint32 DarkGrey = 0x00404040;
inline constexpr quint32 Red = 0x000000FF;
inline constexpr quint32 Orange = 0x000080FF;
inline constexpr quint32 Yellow = 0x0000FFFF;
inline constexpr quint32 PaleYellow = 0x0080FFFF;
inline constexpr quint32 Green = 0x0000FF00;
inline constexpr quint32 DarkGreen = 0x00004000;
inline constexpr quint32 LightBlue = 0x00FF8080;
inline constexpr quint32 DarkBlue = 0x00800000;
inline constexpr quint32 VeryDarkBlue = 0x000F0000;
} // namespace ScreenColors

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
