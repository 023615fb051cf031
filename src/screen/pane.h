#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <vector>

// A picture box: a back colour, a picture drawn at its top-left corner at its own size, and line
// drawing with a persistent-drawing switch. While the switch is on, lines go into the kept
// background image and survive every repaint; while it is off they are transient: painted over the
// image until the pane next repaints (dropTransient()), when the background image shows again.
// Drawing positions and steps are in twips.
class Pane : public QWidget
{
    Q_OBJECT
public:
    struct Line
    {
        QPoint from;  // twips
        QPoint to;    // twips
        QColor color;
        int width = 1; // pixels
        bool persistent = false;
    };

    explicit Pane(QWidget *parent = nullptr);

    void setBackColor(const QColor &color);
    QColor backColor() const { return m_backColor; }
    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }

    void setAutoRedraw(bool on) { m_autoRedraw = on; }
    bool autoRedraw() const { return m_autoRedraw; }

    // Clears the kept image to the back colour and the picture; transient lines go as well.
    void clearBackground();
    // The pane repaints from its kept image: transient lines vanish.
    void dropTransient();

    void setDrawWidth(int pixels) { m_drawWidth = pixels; }
    int drawWidth() const { return m_drawWidth; }
    void moveTo(QPoint twips) { m_position = twips; }
    QPoint position() const { return m_position; }
    // A line from the current position by a relative step; its end becomes the current position.
    void lineStep(int dxTwips, int dyTwips, const QColor &color);

    // Every line drawn is also reported here (tests record them).
    std::function<void(const Line &)> lineObserver;

    const std::vector<Line> &transientLines() const { return m_transient; }
    // What the pane shows: the kept image with the transient lines over it (children excluded).
    QImage composed() const;

Q_SIGNALS:
    // A left-button press and release on the pane itself (not on a child that takes the mouse).
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void paintLine(QPainter &painter, const Line &line) const;
    void rebuildImage();

    QColor m_backColor = Qt::black;
    QImage m_picture;
    QImage m_image;                 // back colour + picture + persistent lines
    std::vector<Line> m_persistent; // replayed when the pane is resized
    std::vector<Line> m_transient;
    bool m_autoRedraw = true;
    int m_drawWidth = 1;
    QPoint m_position;
    bool m_leftPressed = false;
};
