#include "meaningeditor.h"

#include "widgets/linecontrol.h"

#include "state/runstate.h"
#include "widgets/labels.h"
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
        m_command4[k] = button;
        m_line3[k] = new LineControl(450 + 1380 * k, 1740 + 1380 * k, 3750, 3, VbColor(Red), panel);
        m_line3[k]->hide();
    }

    m_label2 = MakeLabel(panel, QRect(30, 3540, 375, 255), JapaneseFont(FaceMincho, 12), Yellow,
        Qt::AlignCenter, QStringLiteral("1"));

    m_vScroll1 = new QScrollBar(Qt::Vertical, panel);
    PlaceTwips(*m_vScroll1, QRect(60, 3840, 255, 1575));
    m_vScroll1->setRange(1, GroupData::MeaningCount);
    m_vScroll1->setSingleStep(1);
    m_vScroll1->setPageStep(10);
    m_vScroll1->setValue(1);
    // Tracking reports every value passed while the thumb is dragged as well as the settled one.
    m_vScroll1->setTracking(true);
    connect(m_vScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });

    m_text5 = new TextBox(panel);
    PlaceTwips(*m_text5, QRect(420, 3840, 9645, 1575));
    m_text5->setFont(JapaneseFont(FaceGothic, 12));
    m_text5->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

bool MeaningEditor::hasOpenItem() const
{
    return m_state.EditItem >= 0 && m_state.EditItem < GroupData::ItemCount;
}

bool MeaningEditor::commitOpenText()
{
    if (!hasOpenItem())
        return false;
    m_state.SetData.meaning(m_state.EditItem + 1, m_state.EditIndex) = m_text5->storedText();
    return true;
}

void MeaningEditor::showOpenText()
{
    if (hasOpenItem())
        m_text5->setStoredText(m_state.SetData.meaning(m_state.EditItem + 1, m_state.EditIndex));
}

void MeaningEditor::Command4_Click(int index)
{
    commitOpenText();
    m_state.EditItem = index;
    showOpenText();
    for (LineControl *line : m_line3)
        line->hide();
    m_line3.at(index)->show();
}

void MeaningEditor::VScroll1_Change()
{
    commitOpenText();
    m_state.EditIndex = m_vScroll1->value();
    m_label2->setText(QString::number(m_state.EditIndex));
    showOpenText();
}
