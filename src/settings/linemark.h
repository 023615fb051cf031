#pragma once

#include <QColor>
#include <QWidget>

// A horizontal line control: a solid strip of a colour, a few pixels high, that can be shown and
// hidden like any other control.
class LineMark : public QWidget {
    Q_OBJECT
public:
    // A line from (x1, y) to (x2, y) in the parent's twips, widthPixels thick, centred on y.
    LineMark(int x1Twips, int x2Twips, int yTwips, int widthPixels, const QColor &color,
        QWidget *parent);
};
