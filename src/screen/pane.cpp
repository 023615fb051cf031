#include "pane.h"

#include "look.h"

#include <QPaintEvent>
#include <QPainter>

Pane::Pane(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Pane::setBackColor(const QColor &color)
{
    m_backColor = color;
    rebuildImage();
}

void Pane::setPicture(const QImage &picture)
{
    m_picture = picture;
    rebuildImage();
}

void Pane::clearBackground()
{
    m_persistent.clear();
    m_transient.clear();
    rebuildImage();
}

void Pane::dropTransient()
{
    if (m_transient.empty())
        return;
    m_transient.clear();
    update();
}

void Pane::lineStep(int dxTwips, int dyTwips, const QColor &color)
{
    Line line{m_position, m_position + QPoint(dxTwips, dyTwips), color, m_drawWidth, m_autoRedraw};
    m_position = line.to;
    if (lineObserver)
        lineObserver(line);
    if (line.persistent) {
        m_persistent.push_back(line);
        QPainter painter(&m_image);
        paintLine(painter, line);
    } else {
        // A line drawn again over the same place replaces the older one, so that repeated
        // feedback frames do not pile up.
        std::erase_if(m_transient, [&](const Line &old) {
            return old.from == line.from && old.to == line.to;
        });
        m_transient.push_back(line);
    }
    update();
}

QImage Pane::composed() const
{
    QImage image = m_image.copy();
    QPainter painter(&image);
    for (const Line &line : m_transient)
        paintLine(painter, line);
    return image;
}

void Pane::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), m_image, event->rect());
    for (const Line &line : m_transient)
        paintLine(painter, line);
}

void Pane::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    rebuildImage();
    QPainter painter(&m_image);
    for (const Line &line : m_persistent)
        paintLine(painter, line);
}

void Pane::paintLine(QPainter &painter, const Line &line) const
{
    QPen pen(line.color);
    pen.setWidth(line.width);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(QPoint(Px(line.from.x()), Px(line.from.y())),
        QPoint(Px(line.to.x()), Px(line.to.y())));
}

void Pane::rebuildImage()
{
    const QSize size = this->size().expandedTo(QSize(1, 1));
    m_image = QImage(size, QImage::Format_RGB32);
    m_image.fill(m_backColor);
    if (!m_picture.isNull()) {
        QPainter painter(&m_image);
        painter.drawImage(0, 0, m_picture);
    }
    update();
}
