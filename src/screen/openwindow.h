#pragma once

#include <QWidget>

class Pane;

// The splash window: a borderless grey square with a small blue star, shown while the
// program starts. It reacts to no input.
class OpenWindow : public QWidget {
    Q_OBJECT
public:
    explicit OpenWindow(QWidget *parent = nullptr);

    Pane *starPane() const { return m_starPane; }

    // Its load: centred on the screen and shown at once, painted before start-up goes on.
    void load();

private:
    Pane *m_starPane = nullptr;
};
