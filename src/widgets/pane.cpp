#include "pane.h"

#include "look.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>

Pane::Pane(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Pane::setBackColor(const QColor &color)
{
    m_backColor = color;
    update();
}

void Pane::setPicture(const QImage &picture)
{
    m_pictureSource = nullptr;
    m_picturePainter = nullptr;
    m_picture = picture;
    update();
}

void Pane::setPictureSource(PictureSource source)
{
    m_picturePainter = nullptr;
    m_pictureSource = std::move(source);
    m_picture = QImage();
    update();
}

void Pane::setPicturePainter(QSize size, PicturePainter painter)
{
    m_pictureSource = nullptr;
    m_picturePainter = std::move(painter);
    m_pictureSize = size;
    m_picture = QImage();
    update();
}

QImage Pane::picture() const
{
    const qreal ratio = devicePixelRatioF();
    if (m_picturePainter) {
        QImage painted((QSizeF(m_pictureSize) * ratio).toSize(), QImage::Format_RGB32);
        painted.setDevicePixelRatio(ratio);
        painted.fill(m_backColor);
        QPainter painter(&painted);
        m_picturePainter(painter);
        return painted;
    }
    if (m_pictureSource && (m_picture.isNull() || m_picture.devicePixelRatio() != ratio))
        m_picture = m_pictureSource(ratio);
    return m_picture;
}

void Pane::clearBackground()
{
    m_persistent.clear();
    m_transient.clear();
    update();
}

void Pane::dropTransient()
{
    // A redraw that draws nothing.
    beginRedraw();
    endRedraw();
}

void Pane::beginRedraw()
{
    m_beforeRedraw = std::move(m_transient);
    m_transient.clear();
    m_redrawing = true;
}

void Pane::endRedraw()
{
    m_redrawing = false;
    if (m_transient != m_beforeRedraw) {
        QRegion areas;
        for (const std::vector<Line> *lines : { &m_beforeRedraw, &m_transient }) {
            for (const Line &line : *lines)
                areas += lineArea(line);
        }
        update(areas);
    }
    m_beforeRedraw.clear();
}

void Pane::lineStep(int dxTwips, int dyTwips, const QColor &color)
{
    Line line { m_position, m_position + QPoint(dxTwips, dyTwips), color, m_drawWidth,
        m_autoRedraw };
    m_position = line.to;
    if (lineObserver)
        lineObserver(line);
    if (line.persistent) {
        m_persistent.push_back(line);
    } else {
        // A line drawn again over the same place replaces the older one, so that repeated
        // feedback frames do not pile up.
        std::erase_if(m_transient,
            [&](const Line &old) { return old.from == line.from && old.to == line.to; });
        m_transient.push_back(line);
    }
    // Only the line's own pixels change: the rest of the pane (a large picture painted at every
    // paint, for one) need not be painted again.
    if (!m_redrawing || line.persistent)
        update(lineArea(line));
}

QRect Pane::lineArea(const Line &line) const
{
    const QPoint from(Px(line.from.x()), Px(line.from.y()));
    const QPoint to(Px(line.to.x()), Px(line.to.y()));
    // Wide enough for every pixel paintLine() covers, a slanted wide line's included.
    const int margin = std::max(1, line.width) + 1;
    return QRect(from, to).normalized().adjusted(-margin, -margin, margin, margin);
}

QImage Pane::composed() const
{
    QImage image(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    QPainter painter(&image);
    paintAll(painter, image.rect());
    return image;
}

void Pane::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    paintAll(painter, event->rect());
}

void Pane::paintAll(QPainter &painter, const QRect &area) const
{
    painter.fillRect(area, m_backColor);
    if (m_picturePainter) {
        painter.save();
        painter.setClipRect(area.intersected(QRect(QPoint(), m_pictureSize)));
        m_picturePainter(painter);
        painter.restore();
    } else if (const QImage shown = picture(); !shown.isNull()) {
        // The picture's own pixels for the area: as many more as its pixel ratio says.
        const qreal ratio = shown.devicePixelRatio();
        painter.drawImage(QRectF(area), shown,
            QRectF(
                area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio));
    }
    for (const Line &line : m_persistent)
        paintLine(painter, line);
    for (const Line &line : m_transient)
        paintLine(painter, line);
}

void Pane::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
}

void Pane::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt delivers the second press of a double click as this event alone.
    event->accept();
    m_leftPressed = false;
}

void Pane::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !m_leftPressed)
        return;
    m_leftPressed = false;
    if (rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

// A line covers its first pixel and stops short of its last one, whichever way it runs, and the
// next line of a figure starts on that last pixel: every corner of a frame is drawn exactly once,
// by the side that starts there. (Qt's own rasteriser leaves out the higher end of a line, which
// would leave the bottom-right corner of a frame empty.)
void Pane::paintLine(QPainter &painter, const Line &line) const
{
    const QPoint from(Px(line.from.x()), Px(line.from.y()));
    const QPoint to(Px(line.to.x()), Px(line.to.y()));
    if (from == to)
        return;
    const int width = std::max(1, line.width);
    const int before = (width - 1) / 2; // pixels of a wide line on the left of (or above) its axis
    if (from.y() == to.y()) {
        const int last = to.x() + (to.x() > from.x() ? -1 : 1);
        painter.fillRect(QRect(QPoint(std::min(from.x(), last), from.y() - before),
                             QPoint(std::max(from.x(), last), from.y() - before + width - 1)),
            line.color);
        return;
    }
    if (from.x() == to.x()) {
        const int last = to.y() + (to.y() > from.y() ? -1 : 1);
        painter.fillRect(QRect(QPoint(from.x() - before, std::min(from.y(), last)),
                             QPoint(from.x() - before + width - 1, std::max(from.y(), last))),
            line.color);
        return;
    }
    QPen pen(line.color);
    pen.setWidth(width);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(from, to);
}
