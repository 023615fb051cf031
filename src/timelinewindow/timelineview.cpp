#include "timelineview.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

TimelineView::TimelineView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("timelineView"));
    setFocusPolicy(Qt::StrongFocus);
}

void TimelineView::setPicture(TimelinePicture picture)
{
    m_picture = std::move(picture);
    setFixedSize(sizeHint());
    update();
}

QSize TimelineView::sizeHint() const
{
    return TimelinePictureSize(m_picture, ColumnWidth, RowHeight).toSize();
}

TimelineColours ColoursOf(const QPalette &palette)
{
    TimelineColours colours;
    colours.ink = palette.color(QPalette::Text);
    colours.paper = palette.color(QPalette::Base);
    colours.shade = palette.color(QPalette::Midlight);
    return colours;
}

TimelineColours TimelineView::colours() const
{
    return ColoursOf(palette());
}

QImage TimelineView::image(qreal pixelRatio) const
{
    const QSize size = sizeHint();
    QImage image(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    QPainter painter(&image);
    painter.setFont(font());
    PaintTimelinePicture(painter, m_picture, QRectF(QPointF(0, 0), QSizeF(size)), colours());
    return image;
}

void TimelineView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    PaintTimelinePicture(painter, m_picture, QRectF(rect()), colours());
}

void TimelineView::mousePressEvent(QMouseEvent *event)
{
    if (const auto year = TimelineYearAt(m_picture, QRectF(rect()), event->position()))
        Q_EMIT yearClicked(*year);
    QWidget::mousePressEvent(event);
}
