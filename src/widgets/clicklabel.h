#pragma once

#include <QLabel>

// A label that reports mouse presses, releases and clicks. Qt's mouse grab sends the release to
// the label that was pressed, wherever the pointer is then; a click is a left-button release
// over the label that was pressed. The second press of a double click is a press like any other
// (the frames sink and rise again), but its release is no click: a double click acts once.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget *parent = nullptr);

Q_SIGNALS:
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button);
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool m_doubleClick = false; // the button is down for the second time of a double click
};
