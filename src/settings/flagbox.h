#pragma once

#include <QCheckBox>

// The on/off box of a special number. A stored flag of 0 or 1 shows as unchecked or checked; any
// other stored value (a hand-edited group file) shows as partly checked and is given back
// unchanged until the user changes the box, which then works as a plain two-state box.
class FlagBox : public QCheckBox {
    Q_OBJECT
public:
    explicit FlagBox(QWidget *parent = nullptr);

    void setFlag(int stored);
    // 1 checked, 0 unchecked, the stored value while partly checked.
    int flag() const;

protected:
    void nextCheckState() override;

private:
    int m_stored = 0;
};
