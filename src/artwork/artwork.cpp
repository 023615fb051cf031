#include "artwork.h"

#include <QHash>

#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QRadialGradient>

#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

// The two triangles of a six-pointed star, one pointing up and one down.
QPolygonF Triangle(QPointF centre, double radius, bool pointingUp)
{
    QPolygonF triangle;
    const double start = pointingUp ? -90.0 : 90.0;
    for (int i = 0; i < 3; ++i) {
        const double angle = (start + 120.0 * i) * std::numbers::pi / 180.0;
        triangle << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    return triangle;
}

// The outline of the star: its six points and the six corners between them (where the two
// triangles cross, at the radius divided by the square root of 3).
QPainterPath StarPath(QPointF centre, double radius)
{
    QPolygonF outline;
    for (int i = 0; i < 12; ++i) {
        const double r = i % 2 == 0 ? radius : radius / std::numbers::sqrt3;
        const double angle = (-90.0 + 30.0 * i) * std::numbers::pi / 180.0;
        outline << centre + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    QPainterPath path;
    path.addPolygon(outline);
    path.closeSubpath();
    return path;
}

// A small, fixed pseudo-random generator, so that the pictures never change between runs.
class Noise {
public:
    explicit Noise(std::uint32_t seed)
        : m_state(seed)
    {
    }
    double next() // 0..1
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return double(m_state % 100000) / 100000.0;
    }

private:
    std::uint32_t m_state;
};

// Value noise on a lattice, smoothly interpolated: the grain of the stone.
double Hash(int x, int y, std::uint32_t seed)
{
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + seed;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

double SmoothNoise(double x, double y, std::uint32_t seed)
{
    const int x0 = int(std::floor(x));
    const int y0 = int(std::floor(y));
    const double fx = x - x0;
    const double fy = y - y0;
    const double sx = fx * fx * (3 - 2 * fx);
    const double sy = fy * fy * (3 - 2 * fy);
    const double top = Hash(x0, y0, seed) + sx * (Hash(x0 + 1, y0, seed) - Hash(x0, y0, seed));
    const double bottom
        = Hash(x0, y0 + 1, seed) + sx * (Hash(x0 + 1, y0 + 1, seed) - Hash(x0, y0 + 1, seed));
    return top + sy * (bottom - top);
}

double StoneGrain(double x, double y)
{
    double value = 0;
    double amplitude = 0.5;
    double scale = 1.0 / 48.0;
    for (int octave = 0; octave < 4; ++octave) {
        value += amplitude * SmoothNoise(x * scale * 1.6, y * scale, 977u * (octave + 1));
        amplitude *= 0.5;
        scale *= 2.0;
    }
    return value; // about 0..1
}

struct Stroke {
    QColor color;
    double width;
};

// The lines of a star: its two triangles drawn whole, so that the inner hexagon shows as in an
// engraved star, then its outline.
void StrokeStar(QPainter &painter, const QPainterPath &star, QPointF centre, double radius,
    const Stroke &triangles, const Stroke &outline)
{
    QPen inner(triangles.color);
    inner.setWidthF(triangles.width);
    painter.setPen(inner);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(Triangle(centre, radius * 0.86, true));
    painter.drawPolygon(Triangle(centre, radius * 0.86, false));

    QPen edge(outline.color);
    edge.setWidthF(outline.width);
    edge.setJoinStyle(Qt::MiterJoin);
    painter.strokePath(star, edge);
}

// A blue star with a soft glow, an outline and the inner hexagon, on whatever lies below.
void PaintBlueStar(
    QPainter &painter, const QRectF &target, QPointF centre, double radius, double lineWidth)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath star = StarPath(centre, radius);

    // The glow: the outline stroked wide on a quarter-size image, then scaled up smoothly, which
    // blurs it at a fraction of the cost of wide smoothed strokes at full size.
    const double ratio = painter.device()->devicePixelRatioF();
    QImage glow((target.size() * ratio / 4).toSize().expandedTo(QSize(1, 1)),
        QImage::Format_ARGB32_Premultiplied);
    glow.fill(Qt::transparent);
    {
        QPainter small(&glow);
        small.setRenderHint(QPainter::Antialiasing);
        small.scale(glow.width() / target.width(), glow.height() / target.height());
        QPen pen(QColor(40, 100, 255, 110));
        pen.setWidthF(lineWidth * 7);
        pen.setJoinStyle(Qt::RoundJoin);
        small.strokePath(star, pen);
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, glow);
    painter.restore();

    QRadialGradient fill(centre, radius);
    fill.setColorAt(0.0, QColor(4, 10, 34));
    fill.setColorAt(0.45, QColor(8, 22, 70));
    fill.setColorAt(1.0, QColor(24, 64, 170));
    painter.fillPath(star, fill);

    StrokeStar(painter, star, centre, radius, { QColor(60, 120, 255, 150), lineWidth * 0.6 },
        { QColor(110, 170, 255), lineWidth });
}

// An image of the given size in device-independent pixels, with ratio times as many pixels.
QImage MakeImage(QSize size, qreal ratio, QImage::Format format)
{
    QImage image((QSizeF(size) * ratio).toSize(), format);
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace

namespace Artwork {

// At 32 x 32 the 16-colour picture, plain colours without smoothing; the other sizes
// are smoothed, as icons of a desktop are.
QImage StarIcon(int size)
{
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    const bool plainColours = size == 32;
    painter.setRenderHint(QPainter::Antialiasing, !plainColours);
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(0, 0, 32, 32), 6, 6);
    painter.setBrush(QColor(255, 0, 0));
    QPen outline(QColor(128, 0, 0));
    if (!plainColours) {
        outline.setWidthF(1.0);
        outline.setJoinStyle(Qt::MiterJoin);
    }
    painter.setPen(outline);
    painter.drawPath(
        plainColours ? StarPath(QPointF(15.5, 16.5), 14.5) : StarPath(QPointF(16.0, 17.0), 14.5));
    return icon;
}

QIcon WindowIcon()
{
    QIcon icon;
    for (const int size : WindowIconSizes)
        icon.addPixmap(QPixmap::fromImage(StarIcon(size)));
    return icon;
}

QImage BlueStarOnBlack(qreal ratio)
{
    QImage image = MakeImage(BlueStarSize, ratio, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    PaintBlueStarOnBlack(painter);
    return image;
}

void PaintBlueStarOnBlack(QPainter &painter)
{
    painter.fillRect(QRect(QPoint(), BlueStarSize), Qt::black);
    const QPointF centre(342.5, 205.5);

    // Faint points of light in the black, always in the same places.
    Noise noise(20011010u);
    for (int i = 0; i < 140; ++i) {
        const QPointF at(noise.next() * 685, noise.next() * 411);
        const int level = 40 + int(noise.next() * 110);
        painter.fillRect(QRectF(at, QSizeF(1, 1)), QColor(level, level, std::min(255, level + 50)));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    for (int ring = 0; ring < 3; ++ring) {
        QPen pen(QColor(30, 60, 160, 90 - 25 * ring));
        pen.setWidthF(1.0);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const double r = 196 + 7 * ring;
        painter.drawEllipse(centre, r, r);
    }
    PaintBlueStar(painter, QRectF(0, 0, 685, 411), centre, 190, 2.0);
}

QImage SmallStarOnGrey(qreal ratio)
{
    QImage image = MakeImage(QSize(81, 81), ratio, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    QPainter painter(&image);
    PaintBlueStar(painter, QRectF(0, 0, 81, 81), QPointF(40.5, 42.0), 36, 1.2);
    return image;
}

QImage StoneBand(qreal ratio)
{
    // The grain costs a few hash and noise steps per pixel: each ratio's band is made once and
    // shared (a new window, or the strip's pane drawing again, takes the same pixels).
    static QHash<qreal, QImage> made;
    if (const auto found = made.constFind(ratio); found != made.constEnd())
        return *found;
    QImage image = MakeImage(QSize(680, 100), ratio, QImage::Format_RGB32);
    // The grain is sampled at the pixels' places in device-independent pixels, so that a finer
    // image shows the same stone.
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const double at = y / ratio;
        for (int x = 0; x < image.width(); ++x) {
            const double grain = StoneGrain(x / ratio, at);
            const double fleck = Hash(int(x / ratio), int(at), 4242u) > 0.985 ? 18.0 : 0.0;
            const double base = 30 + 42 * grain + fleck;
            line[x] = qRgb(int(base + 4), int(base + 2), int(base));
        }
    }
    // A light top edge and a dark bottom edge, so that the band reads as a slab.
    QPainter painter(&image);
    QLinearGradient shade(0, 0, 0, 100);
    shade.setColorAt(0.0, QColor(255, 255, 255, 40));
    shade.setColorAt(0.06, QColor(255, 255, 255, 0));
    shade.setColorAt(0.9, QColor(0, 0, 0, 0));
    shade.setColorAt(1.0, QColor(0, 0, 0, 90));
    painter.fillRect(QRectF(0, 0, 680, 100), shade);
    painter.end();
    made.insert(ratio, image);
    return image;
}

void PaintPrintedStar(QPainter &painter, QPointF centre, double radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath star = StarPath(centre, radius);
    QRadialGradient fill(centre, radius);
    fill.setColorAt(0.0, QColor(255, 255, 255));
    fill.setColorAt(1.0, QColor(214, 224, 246));
    painter.fillPath(star, fill);

    const double line = radius / 40.0;
    StrokeStar(painter, star, centre, radius, { QColor(70, 96, 170), line * 0.7 },
        { QColor(28, 44, 104), line * 1.6 });
    painter.restore();
}

} // namespace Artwork
