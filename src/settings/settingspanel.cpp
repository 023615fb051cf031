#include "settingspanel.h"

#include "flagbox.h"
#include "meaningeditor.h"
#include "settingstexts.h"
#include "store/savecheck.h"
#include "widgets/linecontrol.h"

#include "engine/letters.h"
#include "state/messagesink.h"
#include "state/runstate.h"
#include "store/grouprecords.h"
#include "widgets/labels.h"
#include "widgets/look.h"
#include "widgets/textbox.h"

#include <QLabel>
#include <QPushButton>

namespace {

using namespace ScreenColors;

// Values sit in rows of ten: "A".."J", "K".."T", "U".."Z", then the digits.
int ValueRow(int i)
{
    return i < 26 ? i / 10 : 3;
}

int ValueColumn(int i)
{
    return i < 26 ? i % 10 : i - 26;
}

} // namespace

SettingsPanel::SettingsPanel(RunState &state, MessageSink &sink, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_sink(sink)
{
    PlaceTwips(*this, QRect(0, 0, 10275, 6165));
    SetBackColor(*this, ColorFromBgr(Black));

    // Made in the order the focus moves: values, special numbers, groups, names, meanings, buttons.
    makeHeaderBars();
    makeValueGrid();
    makeSpecialGrid();
    makeGroupRow();
    makeItemNames();
    m_editor = new MeaningEditor(state, this);
    makeFooter();
}

QPushButton *SettingsPanel::makeButton(const QString &caption, const QRect &place)
{
    auto *button = new QPushButton(caption, this);
    PlaceTwips(*button, place);
    button->setFont(JapaneseFont(FacePMincho, 9.75));
    return button;
}

LineBox *SettingsPanel::makeLineBox(const QRect &place, const QString &face)
{
    auto *box = new LineBox(this);
    PlaceTwips(*box, place);
    // The IPA faces at 9.75 points are taller than the boxes: a smaller size keeps the whole line
    // and an input method's pre-edit underline inside.
    box->setFont(LineBox::FontFittingHeight(JapaneseFont(face, 9.75), box->height()));
    box->setTextMargins(0, 0, 0, 0);
    return box;
}

void SettingsPanel::makeHeaderBars()
{
    const QString captions[] = { CaptionValueSettings, CaptionMeaningEditing, CaptionSpecialNumbers,
        CaptionGroupSwitching };
    const int tops[] = { 0, 2910, 1290, 2040 };
    for (int k = 0; k < 4; ++k) {
        m_headerLabel[k]
            = MakeLabel(this, QRect(0, tops[k], 10335, 195), JapaneseFont(FacePMincho, 9.75),
                Yellow, Qt::AlignHCenter | Qt::AlignVCenter, captions[k]);
        SetBackColor(*m_headerLabel[k], ColorFromBgr(DarkGreen));
    }
}

void SettingsPanel::makeValueGrid()
{
    for (int i = 0; i < GroupData::ValueCount; ++i) {
        const int left = 870 * ValueColumn(i);
        const int top = 240 + 270 * ValueRow(i);
        m_letterLabel[i]
            = MakeLabel(this, QRect(90 + left, top, 345, 225), JapaneseFont(FaceGothic, 9.75),
                Yellow, Qt::AlignRight | Qt::AlignVCenter, QString(LetterOfIndex(i)) + u'=');
        m_valueBox[i] = makeLineBox(QRect(480 + left, top, 375, 195), FaceGothic);
    }
    m_valuesButton[0] = makeButton(CaptionDefault, QRect(8820, 270, 1305, 285));
    m_valuesButton[1] = makeButton(CaptionClear, QRect(8820, 600, 1305, 285));
    for (int k = 0; k < 2; ++k)
        connect(
            m_valuesButton[k], &QPushButton::clicked, this, [this, k] { valuesButtonClicked(k); });
}

void SettingsPanel::makeSpecialGrid()
{
    for (int k = 0; k < GroupData::SpecialCount; ++k) {
        const int left = 810 * (k % 12);
        const int top = 270 * (k / 12);
        m_specialFlag[k] = new FlagBox(this);
        PlaceTwips(*m_specialFlag[k], QRect(330 + left, 1500 + top, 195, 270));
        m_specialNumberBox[k] = makeLineBox(QRect(570 + left, 1530 + top, 375, 195), FaceGothic);
    }
}

void SettingsPanel::makeGroupRow()
{
    for (int k = 0; k < GroupCount; ++k) {
        m_groupButton[k] = makeButton(QString::number(k + 1), QRect(270 + 390 * k, 2280, 345, 285));
        connect(
            m_groupButton[k], &QPushButton::clicked, this, [this, k] { groupButtonClicked(k); });
        m_groupButtonMarker[k]
            = new LineControl(300 + 390 * k, 570 + 390 * k, 2610, 3, ColorFromBgr(Red), this);
        m_groupButtonMarker[k]->hide();
    }
    m_groupNameBox = makeLineBox(QRect(4170, 2670, 1935, 195), FacePMincho);
    connect(m_groupNameBox, &LineBox::textChanged, this, [this] { groupNameChanged(); });
}

void SettingsPanel::makeItemNames()
{
    for (int k = 0; k < GroupData::ItemCount; ++k) {
        m_itemNameBox[k] = makeLineBox(QRect(450 + 1380 * k, 3150, 1305, 195), FacePMincho);
        connect(m_itemNameBox[k], &LineBox::textChanged, this, [this, k] { itemNameChanged(k); });
    }
}

void SettingsPanel::makeFooter()
{
    m_footerLine = new LineControl(-120, 10440, 5700, 2, ColorFromBgr(DarkGreen), this);
    const QFont face = JapaneseFont(FacePGothic, 9.75, true, true);
    m_footerLabel[1] = MakeLabel(this, QRect(210, 5790, 2835, 225), face, Orange,
        Qt::AlignRight | Qt::AlignVCenter, MakerText);
    m_footerLabel[0] = MakeLabel(this, QRect(7410, 5790, 2835, 225), face, Orange,
        Qt::AlignLeft | Qt::AlignVCenter, VersionText);
    const QString captions[] = { CaptionEndSettings, CaptionSave, CaptionInitialize };
    for (int k = 0; k < 3; ++k) {
        m_footerButton[k] = makeButton(captions[k], QRect(3270 + 1350 * k, 5760, 1245, 285));
        connect(
            m_footerButton[k], &QPushButton::clicked, this, [this, k] { footerButtonClicked(k); });
    }
}

bool SettingsPanel::OpenSettingsOnCalcGroup()
{
    m_state.SetGroup = m_state.CalcGroup;
    if (m_state.SetGroup < 1 || m_state.SetGroup > GroupCount)
        return false;
    loadGroup(m_state.SetGroup - 1);
    return true;
}

void SettingsPanel::focusFirstControl()
{
    m_valueBox[0]->setFocus(Qt::OtherFocusReason);
}

void SettingsPanel::groupButtonClicked(int index)
{
    if (settleUnsavedEdits())
        loadGroup(index);
}

void SettingsPanel::loadGroup(int index)
{
    m_state.SetGroup = index + 1;
    m_state.SetData
        = LoadGroup(m_state.AppDir, m_state.SetGroup, LoadRules::Settings, m_state.SetData);
    m_savedData = m_state.SetData;
    showLoadedGroup(index);
}

bool SettingsPanel::hasUnsavedEdits()
{
    CollectSettingsPanel();
    return m_state.SetData != m_savedData;
}

bool SettingsPanel::settleUnsavedEdits()
{
    if (!hasUnsavedEdits())
        return true;
    switch (m_sink.AskToSave(UnsavedEditsQuestion.arg(m_state.SetGroup), MessageTitle)) {
    case SaveAnswer::Save:
        return saveGroup();
    case SaveAnswer::Discard:
        return true;
    case SaveAnswer::Cancel:
        break;
    }
    return false;
}

void SettingsPanel::showLoadedGroup(int index)
{
    // The open meaning is not committed: the loaded group replaces it, also where the two texts
    // are the same.
    m_editor->meaningBox()->setStoredText(QString());
    showGroupTexts();
    for (int k = 0; k < GroupData::SpecialCount; ++k)
        m_specialFlag[k]->setFlag(m_state.SetData.SpecialOn[k]);
    for (LineControl *line : m_groupButtonMarker)
        line->hide();
    m_groupButtonMarker.at(index)->show();
}

// Every text box (and item button) shows SetData's text; a box that holds it already is left
// as it is.
void SettingsPanel::showGroupTexts()
{
    const GroupData &group = m_state.SetData;
    m_groupNameBox->setStoredText(group.GroupName);
    m_editor->showOpenText();
    for (int k = 0; k < GroupData::ItemCount; ++k) {
        m_itemNameBox[k]->setStoredText(group.itemName(k + 1));
        m_editor->itemButton(k)->setText(group.itemName(k + 1));
    }
    for (int i = 0; i < GroupData::ValueCount; ++i)
        m_valueBox[i]->setStoredText(group.Values[i]);
    for (int k = 0; k < GroupData::SpecialCount; ++k)
        m_specialNumberBox[k]->setStoredText(group.SpecialNum[k]);
}

void SettingsPanel::groupNameChanged()
{
    m_state.SetData.GroupName = m_groupNameBox->storedText();
}

void SettingsPanel::itemNameChanged(int index)
{
    const QString name = m_itemNameBox.at(index)->storedText();
    m_editor->itemButton(index)->setText(name);
    m_state.SetData.itemName(index + 1) = name;
}

void SettingsPanel::valuesButtonClicked(int index)
{
    const std::array<QString, GroupData::ValueCount> defaults = DefaultValues();
    for (int i = 0; i < GroupData::ValueCount; ++i)
        m_valueBox[i]->setStoredText(index == DefaultValuesButton ? defaults[i] : QString());
}

void SettingsPanel::footerButtonClicked(int index)
{
    switch (index) {
    case EndButton:
        if (!settleUnsavedEdits())
            break;
        hide();
        Q_EMIT closed();
        break;
    case SaveButton:
        saveGroup();
        break;
    case InitializeButton:
        initializeGroup();
        break;
    default:
        break;
    }
}

bool SettingsPanel::CollectSettingsPanel()
{
    GroupData &group = m_state.SetData;
    m_editor->commitOpenText();
    for (int i = 0; i < GroupData::ValueCount; ++i)
        group.Values[i] = m_valueBox[i]->storedText();
    for (int k = 0; k < GroupData::ItemCount; ++k)
        group.itemName(k + 1) = m_itemNameBox[k]->storedText();
    for (int k = 0; k < GroupData::SpecialCount; ++k)
        group.SpecialOn[k] = m_specialFlag[k]->flag();
    for (int k = 0; k < GroupData::SpecialCount; ++k)
        group.SpecialNum[k] = m_specialNumberBox[k]->storedText();
    return true;
}

bool SettingsPanel::saveGroup()
{
    CollectSettingsPanel();
    // What an input method types in the JIS forms is written as the code page 932 characters it
    // stands for, and the boxes show that, so that the panel, the files and the next load agree.
    GroupData stored = WithCp932Forms(m_state.SetData);
    // A text the files cannot carry would come back altered; refuse before the first file is
    // written, so that the user can mend it and save everything then.
    if (const std::optional<QString> refusal = FindUnsavableText(stored)) {
        m_sink.ShowMessage(*refusal, MessageTitle);
        return false;
    }
    m_state.SetData = std::move(stored);
    showGroupTexts();
    // A file that could not be written still holds the old text: its edits are not saved.
    const bool written = SaveGroup(m_state.AppDir, m_state.SetGroup, m_state.SetData, m_sink);
    if (written)
        m_savedData = m_state.SetData;
    Q_EMIT groupSaved(m_state.SetGroup, m_state.SetData.GroupName);
    return written;
}

void SettingsPanel::initializeGroup()
{
    GroupData &group = m_state.SetData;
    for (int i = 0; i < GroupData::ValueCount; ++i) {
        m_valueBox[i]->setStoredText(QString());
        group.Values[i].clear();
    }
    for (int k = 0; k < GroupData::ItemCount; ++k) {
        group.itemName(k + 1).clear();
        m_itemNameBox[k]->setStoredText(QString());
        m_editor->itemButton(k)->setText(QString());
    }
    group.GroupName.clear();
    for (int k = 0; k < GroupData::SpecialCount; ++k) {
        group.SpecialOn[k] = 0;
        group.SpecialNum[k].clear();
        m_specialNumberBox[k]->setStoredText(QString());
        m_specialFlag[k]->setFlag(0);
    }
    for (auto &table : group.Meanings)
        table.fill(QString());
    m_editor->meaningBox()->setStoredText(QString());
    m_groupNameBox->setStoredText(QString());
}
