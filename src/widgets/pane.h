#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <vector>

// A picture box: a back colour, a picture drawn at its top-left corner at its own size, and line
// drawing with a persistent-drawing switch. While the switch is on, lines become part of the kept
// background (back colour, picture, persistent lines) and survive every repaint; while it is off
// they are transient: painted over the background until the pane next repaints (dropTransient()),
// when the background alone shows again. The background is kept as that list, not as a bitmap:
// a pane repaints it from the picture it already holds, which saves a full-size copy per pane.
// Drawing positions and steps are in twips.
class Pane : public QWidget {
    Q_OBJECT
public:
    struct Line {
        QPoint from; // twips
        QPoint to; // twips
        QColor color;
        int width = 1; // pixels
        bool persistent = false;
        bool operator==(const Line &) const = default;
    };

    explicit Pane(QWidget *parent = nullptr);

    void setBackColor(const QColor &color);
    QColor backColor() const { return m_backColor; }
    void setPicture(const QImage &picture);
    // The picture; one given by a source is drawn when it is first needed (a pane that is hidden
    // at start costs nothing until it shows) and drawn again for another pixel ratio.
    QImage picture() const;
    // A picture drawn by code for a device pixel ratio: drawn when it is first needed, and drawn
    // again whenever the pane is painted at another ratio (a window moved to a scaled screen), so
    // that it is never enlarged pixel by pixel.
    using PictureSource = std::function<QImage(qreal ratio)>;
    void setPictureSource(PictureSource source);
    // A picture of the given size painted straight onto the pane at every paint, in
    // device-independent pixels: nothing is kept, which suits a large picture that is quick to
    // draw, and it is as sharp as the screen. picture() renders it into an image each time.
    using PicturePainter = std::function<void(QPainter &painter)>;
    void setPicturePainter(QSize size, PicturePainter painter);
    const PicturePainter &picturePainter() const { return m_picturePainter; }
    QSize pictureSize() const { return m_pictureSize; }

    void setAutoRedraw(bool on) { m_autoRedraw = on; }
    bool autoRedraw() const { return m_autoRedraw; }

    // Clears the kept background to the back colour and the picture; transient lines go as well.
    void clearBackground();
    // The pane repaints from its kept background: transient lines vanish.
    void dropTransient();
    // The transient lines drawn between these two calls replace the ones the pane had; the pane
    // repaints where they differ, and not at all when they are the same lines (the frames drawn
    // again after every expose of the window).
    void beginRedraw();
    void endRedraw();

    void setDrawWidth(int pixels) { m_drawWidth = pixels; }
    int drawWidth() const { return m_drawWidth; }
    void moveTo(QPoint twips) { m_position = twips; }
    QPoint position() const { return m_position; }
    // A line from the current position by a relative step; its end becomes the current position.
    void lineStep(int dxTwips, int dyTwips, const QColor &color);

    // Every line drawn is also reported here (tests record them).
    std::function<void(const Line &)> lineObserver;

    // What the pane shows: the kept background with the transient lines over it (children
    // excluded).
    QImage composed() const;

Q_SIGNALS:
    // A left-button press and release on the pane itself (not on a child that takes the mouse).
    // The second click of a double click is none: the first one may have closed the overlay
    // that lay over the pane.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void paintLine(QPainter &painter, const Line &line) const;
    // The pixels that paintLine() may cover, with a margin.
    QRect lineArea(const Line &line) const;
    void paintAll(QPainter &painter, const QRect &area) const;

    QColor m_backColor = Qt::black;
    mutable QImage m_picture; // the one given, or the one its source drew last
    PictureSource m_pictureSource;
    PicturePainter m_picturePainter;
    QSize m_pictureSize;
    std::vector<Line> m_persistent; // part of the kept background
    std::vector<Line> m_transient;
    std::vector<Line> m_beforeRedraw; // the transient lines while they are drawn again
    bool m_redrawing = false;
    bool m_autoRedraw = true;
    int m_drawWidth = 1;
    QPoint m_position;
    bool m_leftPressed = false;
};
