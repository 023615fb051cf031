#pragma once

#include "look.h"

#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>

// A label of the screens (a plain QLabel or a ClickLabel) at its twips place in its container,
// with its font, text colour, alignment and text.
template<typename Label = QLabel>
Label *MakeLabel(QWidget *parent, const QRect &twips, const QFont &font, quint32 color,
    Qt::Alignment alignment, const QString &text = QString())
{
    auto *label = new Label(parent);
    label->setFont(font);
    SetForeColor(*label, ColorFromBgr(color));
    label->setAlignment(alignment);
    label->setText(text);
    PlaceTwips(*label, twips);
    return label;
}

// A label that shows a name (of a group or an item), which may be longer than the label: its
// tooltip holds the whole name.
inline void ShowName(QLabel &label, const QString &name)
{
    label.setText(name);
    SetPlainToolTip(label, name);
}
