#pragma once

#include <QImage>
#include <QPointF>

class QPainter;

// The program's pictures, drawn by code at their documented sizes. Every call gives the same
// pixels (no randomness, no dependence on installed fonts).
namespace Artwork {

// 32 x 32: a red six-pointed star on white with transparent corners (the window icon).
QImage StarIcon();
// 685 x 411: a blue six-pointed star centred on black (the group chooser and the enlarged view).
QImage BlueStarOnBlack();
// 81 x 81: a small blue six-pointed star on grey (the splash window).
QImage SmallStarOnGrey();
// 680 x 100: a dark stone-textured band (the control strip).
QImage StoneBand();

// The same six-pointed star for paper, in vector strokes: a deep blue outline, the two triangles
// and a pale fill, with no glow (printers and PDF viewers show it sharp at any size).
void PaintPrintedStar(QPainter &painter, QPointF centre, double radius);

} // namespace Artwork
