#include "flagbox.h"

FlagBox::FlagBox(QWidget *parent)
    : QCheckBox(parent)
{
}

void FlagBox::setFlag(int stored)
{
    m_stored = stored;
    const bool known = stored == 0 || stored == 1;
    setTristate(!known);
    if (!known)
        setCheckState(Qt::PartiallyChecked);
    else
        setCheckState(stored == 1 ? Qt::Checked : Qt::Unchecked);
}

int FlagBox::flag() const
{
    switch (checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::Unchecked:
        return 0;
    case Qt::PartiallyChecked:
        break;
    }
    return m_stored;
}

void FlagBox::nextCheckState()
{
    // The partly checked state only stands for the untouched stored value; the user cannot
    // choose it, so the first change leaves it for good.
    if (checkState() == Qt::PartiallyChecked) {
        setTristate(false);
        setCheckState(Qt::Checked);
        return;
    }
    QCheckBox::nextCheckState();
}
