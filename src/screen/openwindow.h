#pragma once

#include <QWidget>

class Pane;

// The splash window OPEN_P: a borderless grey square with a small blue star, shown while the
// program starts. It reacts to no input.
class OpenWindow : public QWidget {
    Q_OBJECT
public:
    explicit OpenWindow(QWidget *parent = nullptr);

    Pane *Picture1() const { return m_picture1; }

    // Its load: centred on the screen and shown at once, painted before start-up goes on.
    void Form_Load();

private:
    Pane *m_picture1 = nullptr;
};
