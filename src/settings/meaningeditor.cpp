#include "meaningeditor.h"

#include "widgets/linecontrol.h"

#include "state/runstate.h"
#include "widgets/labels.h"
#include "widgets/look.h"
#include "widgets/textbox.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

using namespace ScreenColors;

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
        button->setObjectName(QStringLiteral("itemButton%1").arg(k));
        PlaceTwips(*button, QRect(450 + 1380 * k, 3390, 1305, 285));
        button->setFont(JapaneseFont(FacePMincho, 9));
        connect(button, &QPushButton::clicked, this, [this, k] { itemButtonClicked(k); });
        m_itemButton[k] = button;
        m_itemButtonMarker[k]
            = new LineControl(450 + 1380 * k, 1740 + 1380 * k, 3750, 3, ColorFromBgr(Red), panel);
        m_itemButtonMarker[k]->hide();
    }

    m_numberLabel = MakeLabel(panel, QRect(30, 3540, 375, 255), JapaneseFont(FaceMincho, 12),
        Yellow, Qt::AlignCenter, QStringLiteral("1"));

    m_numberScrollBar = new QScrollBar(Qt::Vertical, panel);
    PlaceTwips(*m_numberScrollBar, QRect(60, 3840, 255, 1575));
    m_numberScrollBar->setRange(1, GroupData::MeaningCount);
    m_numberScrollBar->setSingleStep(1);
    m_numberScrollBar->setPageStep(10);
    m_numberScrollBar->setValue(1);
    // Tracking reports every value passed while the thumb is dragged as well as the settled one.
    m_numberScrollBar->setTracking(true);
    connect(m_numberScrollBar, &QScrollBar::valueChanged, this, [this] { numberScrolled(); });

    m_meaningBox = new TextBox(panel);
    PlaceTwips(*m_meaningBox, QRect(420, 3840, 9645, 1575));
    m_meaningBox->setFont(JapaneseFont(FaceGothic, 12));
    m_meaningBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

bool MeaningEditor::hasOpenItem() const
{
    return m_state.EditItem >= 0 && m_state.EditItem < GroupData::ItemCount;
}

bool MeaningEditor::commitOpenText()
{
    if (!hasOpenItem())
        return false;
    m_state.SetData.meaning(m_state.EditItem + 1, m_state.EditIndex) = m_meaningBox->storedText();
    return true;
}

void MeaningEditor::showOpenText()
{
    if (hasOpenItem())
        m_meaningBox->setStoredText(
            m_state.SetData.meaning(m_state.EditItem + 1, m_state.EditIndex));
}

void MeaningEditor::itemButtonClicked(int index)
{
    commitOpenText();
    m_state.EditItem = index;
    showOpenText();
    for (LineControl *line : m_itemButtonMarker)
        line->hide();
    m_itemButtonMarker.at(index)->show();
}

void MeaningEditor::numberScrolled()
{
    commitOpenText();
    m_state.EditIndex = m_numberScrollBar->value();
    m_numberLabel->setText(QString::number(m_state.EditIndex));
    showOpenText();
}
