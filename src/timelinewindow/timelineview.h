#pragma once

#include "sheet/timelinepicture.h"

#include <QWidget>

// The palette's text, base and midlight as the picture's ink, paper and shade.
TimelineColours ColoursOf(const QPalette &palette);

// The timeline's picture in a window: painted by the sheet library's painter at the screen's
// pixel ratio in the palette's colours; a click on a year chooses it.
class TimelineView : public QWidget {
    Q_OBJECT
public:
    static constexpr int ColumnWidth = 64;
    static constexpr int RowHeight = 30;

    explicit TimelineView(QWidget *parent = nullptr);

    void setPicture(TimelinePicture picture);
    const TimelinePicture &picture() const { return m_picture; }
    QSize sizeHint() const override;
    // The picture alone, at a pixel ratio, as "画像としてコピー" copies it.
    QImage image(qreal pixelRatio) const;
    TimelineColours colours() const;

Q_SIGNALS:
    void yearClicked(int year);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    TimelinePicture m_picture;
};
