#pragma once

#include <QIcon>
#include <QImage>
#include <QPointF>
#include <QSize>

class QPainter;

#include <array>

// The program's pictures, drawn by code at fixed sizes. Every call gives the same
// pixels (no randomness, no dependence on installed fonts). The pictures of the panes take the
// screen's device pixel ratio: at 2 they have twice as many pixels each way, drawn afresh rather
// than enlarged, so that their edges stay as sharp as the text beside them.
namespace Artwork {

// The sizes of the icon in the desktop's icon theme.
inline constexpr std::array IconSizes { 16, 22, 24, 32, 48, 64, 128, 256 };
// The window carries the sizes task bars and window switchers pick from (up to 128 for a scaled
// screen); the 256 of the menu's icon would only cost memory there.
inline constexpr std::array WindowIconSizes { 16, 22, 24, 32, 48, 64, 128 };

// A red six-pointed star on white with transparent corners, size x size pixels: at 32 x 32 the
// 16-colour picture of plain colours, smoothed at every other size.
QImage StarIcon(int size = 32);
// The window's icon at every size of WindowIconSizes, so that task bars and window switchers (and
// a scaled screen) find one that fits.
QIcon WindowIcon();
// 685 x 411: a blue six-pointed star centred on black (the group chooser and the enlarged view).
inline constexpr QSize BlueStarSize(685, 411);
QImage BlueStarOnBlack(qreal ratio = 1.0);
// The same picture painted at (0, 0), in device-independent pixels, its black included.
void PaintBlueStarOnBlack(QPainter &painter);
// 81 x 81: a small blue six-pointed star on grey (the splash window).
QImage SmallStarOnGrey(qreal ratio = 1.0);
// 680 x 100: a dark stone-textured band (the control strip).
QImage StoneBand(qreal ratio = 1.0);

// The same six-pointed star for paper, in vector strokes: a deep blue outline, the two triangles
// and a pale fill, with no glow (printers and PDF viewers show it sharp at any size).
void PaintPrintedStar(QPainter &painter, QPointF centre, double radius);

} // namespace Artwork
