#include "meaningeditor.h"

#include "widgets/linecontrol.h"

#include "state/runstate.h"
#include "widgets/look.h"
#include "widgets/textbox.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

using namespace VbColors;

MeaningEditor::MeaningEditor(RunState &state, QWidget *panel)
    : QObject(panel)
    , m_state(state)
{
    makeControls(panel);
}

void MeaningEditor::makeControls(QWidget *panel)
{
    for (int k = 0; k < GroupData::ItemCount; ++k) {
        auto *button = new QPushButton(panel);
        button->setObjectName(QStringLiteral("Command4_%1").arg(k));
        PlaceTwips(*button, QRect(450 + 1380 * k, 3390, 1305, 285));
        button->setFont(JapaneseFont(FacePMincho, 9));
        connect(button, &QPushButton::clicked, this, [this, k] { Command4_Click(k); });
        Command4[k] = button;
        Line3[k] = new LineControl(450 + 1380 * k, 1740 + 1380 * k, 3750, 3, VbColor(Red), panel);
        Line3[k]->hide();
    }

    Label2 = new QLabel(QStringLiteral("1"), panel);
    PlaceTwips(*Label2, QRect(30, 3540, 375, 255));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setFont(JapaneseFont(FaceMincho, 12));
    SetForeColor(*Label2, VbColor(Yellow));

    VScroll1 = new QScrollBar(Qt::Vertical, panel);
    PlaceTwips(*VScroll1, QRect(60, 3840, 255, 1575));
    VScroll1->setRange(1, GroupData::MeaningCount);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(10);
    VScroll1->setValue(1);
    // Tracking reports every value passed while the thumb is dragged as well as the settled one.
    VScroll1->setTracking(true);
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });

    Text5 = new TextBox(panel);
    PlaceTwips(*Text5, QRect(420, 3840, 9645, 1575));
    Text5->setFont(JapaneseFont(FaceGothic, 12));
    Text5->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

bool MeaningEditor::hasOpenItem() const
{
    return m_state.EditItem >= 0 && m_state.EditItem < GroupData::ItemCount;
}

bool MeaningEditor::commitOpenText()
{
    if (!hasOpenItem())
        return false;
    m_state.SetData.meaning(m_state.EditItem + 1, m_state.EditIndex) = Text5->storedText();
    return true;
}

void MeaningEditor::showOpenText()
{
    if (hasOpenItem())
        Text5->setStoredText(m_state.SetData.meaning(m_state.EditItem + 1, m_state.EditIndex));
}

void MeaningEditor::Command4_Click(int index)
{
    commitOpenText();
    m_state.EditItem = index;
    showOpenText();
    for (LineControl *line : Line3)
        line->hide();
    Line3.at(index)->show();
}

void MeaningEditor::VScroll1_Change()
{
    commitOpenText();
    m_state.EditIndex = VScroll1->value();
    Label2->setText(QString::number(m_state.EditIndex));
    showOpenText();
}
