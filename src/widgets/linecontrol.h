#pragma once

#include <QColor>
#include <QWidget>

// A straight horizontal line on a pane, like a line control: it can be shown and hidden, and it
// never catches the mouse (a click on it goes to the pane below).
class LineControl : public QWidget {
    Q_OBJECT
public:
    // From (x1, y) to (x2, y) in twips in the parent, widthPixels thick, centred on y.
    LineControl(int x1Twips, int x2Twips, int yTwips, int widthPixels, const QColor &color,
        QWidget *parent = nullptr);

    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
};
