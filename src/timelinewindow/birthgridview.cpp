#include "birthgridview.h"

#include "sheet/chartsheet.h"
#include "sheet/timelinepicture.h"
#include "timelineview.h"

#include <QPainter>

BirthGridView::BirthGridView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("birthGridView"));
    setMinimumSize(120, 120);
}

void BirthGridView::setCounts(const std::optional<std::array<int, 9>> &dateCounts,
    const std::optional<std::array<int, 9>> &nameCounts)
{
    m_date = dateCounts;
    m_name = nameCounts;
    // The same words as the chart sheet's, for a reader of the screen and for the tooltip.
    setToolTip(m_date ? BirthGridText(*m_date, m_name) : QString());
    setAccessibleDescription(toolTip());
    update();
}

void BirthGridView::paintEvent(QPaintEvent *)
{
    if (!m_date)
        return;
    QPainter painter(this);
    painter.setFont(font());
    PaintBirthGrid(
        painter, QRectF(rect()).adjusted(2, 2, -2, -2), *m_date, m_name, ColoursOf(palette()));
}
