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

using namespace VbColors;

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
    SetBackColor(*this, VbColor(Black));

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
        m_label3[k]
            = MakeLabel(this, QRect(0, tops[k], 10335, 195), JapaneseFont(FacePMincho, 9.75),
                Yellow, Qt::AlignHCenter | Qt::AlignVCenter, captions[k]);
        SetBackColor(*m_label3[k], VbColor(DarkGreen));
    }
}

void SettingsPanel::makeValueGrid()
{
    for (int i = 0; i < GroupData::ValueCount; ++i) {
        const int left = 870 * ValueColumn(i);
        const int top = 240 + 270 * ValueRow(i);
        m_label1[i]
            = MakeLabel(this, QRect(90 + left, top, 345, 225), JapaneseFont(FaceGothic, 9.75),
                Yellow, Qt::AlignRight | Qt::AlignVCenter, QString(LetterOfIndex(i)) + u'=');
        m_text4[i] = makeLineBox(QRect(480 + left, top, 375, 195), FaceGothic);
    }
    m_command5[0] = makeButton(CaptionDefault, QRect(8820, 270, 1305, 285));
    m_command5[1] = makeButton(CaptionClear, QRect(8820, 600, 1305, 285));
    for (int k = 0; k < 2; ++k)
        connect(m_command5[k], &QPushButton::clicked, this, [this, k] { Command5_Click(k); });
}

void SettingsPanel::makeSpecialGrid()
{
    for (int k = 0; k < GroupData::SpecialCount; ++k) {
        const int left = 810 * (k % 12);
        const int top = 270 * (k / 12);
        m_check1[k] = new FlagBox(this);
        PlaceTwips(*m_check1[k], QRect(330 + left, 1500 + top, 195, 270));
        m_text7[k] = makeLineBox(QRect(570 + left, 1530 + top, 375, 195), FaceGothic);
    }
}

void SettingsPanel::makeGroupRow()
{
    for (int k = 0; k < GroupCount; ++k) {
        m_command1[k] = makeButton(QString::number(k + 1), QRect(270 + 390 * k, 2280, 345, 285));
        connect(m_command1[k], &QPushButton::clicked, this, [this, k] { Command1_Click(k); });
        m_line4[k] = new LineControl(300 + 390 * k, 570 + 390 * k, 2610, 3, VbColor(Red), this);
        m_line4[k]->hide();
    }
    m_text8 = makeLineBox(QRect(4170, 2670, 1935, 195), FacePMincho);
    connect(m_text8, &LineBox::textChanged, this, [this] { Text8_Change(); });
}

void SettingsPanel::makeItemNames()
{
    for (int k = 0; k < GroupData::ItemCount; ++k) {
        m_text6[k] = makeLineBox(QRect(450 + 1380 * k, 3150, 1305, 195), FacePMincho);
        connect(m_text6[k], &LineBox::textChanged, this, [this, k] { Text6_Change(k); });
    }
}

void SettingsPanel::makeFooter()
{
    m_line2 = new LineControl(-120, 10440, 5700, 2, VbColor(DarkGreen), this);
    const QFont face = JapaneseFont(FacePGothic, 9.75, true, true);
    m_label5[1] = MakeLabel(this, QRect(210, 5790, 2835, 225), face, Orange,
        Qt::AlignRight | Qt::AlignVCenter, MakerText);
    m_label5[0] = MakeLabel(this, QRect(7410, 5790, 2835, 225), face, Orange,
        Qt::AlignLeft | Qt::AlignVCenter, VersionText);
    const QString captions[] = { CaptionEndSettings, CaptionSave, CaptionInitialize };
    for (int k = 0; k < 3; ++k) {
        m_command3[k] = makeButton(captions[k], QRect(3270 + 1350 * k, 5760, 1245, 285));
        connect(m_command3[k], &QPushButton::clicked, this, [this, k] { Command3_Click(k); });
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
    m_text4[0]->setFocus(Qt::OtherFocusReason);
}

void SettingsPanel::Command1_Click(int index)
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
    m_editor->Text5()->setStoredText(QString());
    showGroupTexts();
    for (int k = 0; k < GroupData::SpecialCount; ++k)
        m_check1[k]->setFlag(m_state.SetData.SpecialOn[k]);
    for (LineControl *line : m_line4)
        line->hide();
    m_line4.at(index)->show();
}

// Every text box (and item button) shows SetData's text; a box that holds it already is left
// as it is.
void SettingsPanel::showGroupTexts()
{
    const GroupData &group = m_state.SetData;
    m_text8->setStoredText(group.GroupName);
    m_editor->showOpenText();
    for (int k = 0; k < GroupData::ItemCount; ++k) {
        m_text6[k]->setStoredText(group.itemName(k + 1));
        m_editor->Command4(k)->setText(group.itemName(k + 1));
    }
    for (int i = 0; i < GroupData::ValueCount; ++i)
        m_text4[i]->setStoredText(group.Values[i]);
    for (int k = 0; k < GroupData::SpecialCount; ++k)
        m_text7[k]->setStoredText(group.SpecialNum[k]);
}

void SettingsPanel::Text8_Change()
{
    m_state.SetData.GroupName = m_text8->storedText();
}

void SettingsPanel::Text6_Change(int index)
{
    const QString name = m_text6.at(index)->storedText();
    m_editor->Command4(index)->setText(name);
    m_state.SetData.itemName(index + 1) = name;
}

void SettingsPanel::Command5_Click(int index)
{
    const std::array<QString, GroupData::ValueCount> defaults = DefaultValues();
    for (int i = 0; i < GroupData::ValueCount; ++i)
        m_text4[i]->setStoredText(index == 0 ? defaults[i] : QString());
}

void SettingsPanel::Command3_Click(int index)
{
    switch (index) {
    case 0:
        if (!settleUnsavedEdits())
            break;
        hide();
        Q_EMIT closed();
        break;
    case 1:
        saveGroup();
        break;
    case 2:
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
        group.Values[i] = m_text4[i]->storedText();
    for (int k = 0; k < GroupData::ItemCount; ++k)
        group.itemName(k + 1) = m_text6[k]->storedText();
    for (int k = 0; k < GroupData::SpecialCount; ++k)
        group.SpecialOn[k] = m_check1[k]->flag();
    for (int k = 0; k < GroupData::SpecialCount; ++k)
        group.SpecialNum[k] = m_text7[k]->storedText();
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
        m_text4[i]->setStoredText(QString());
        group.Values[i].clear();
    }
    for (int k = 0; k < GroupData::ItemCount; ++k) {
        group.itemName(k + 1).clear();
        m_text6[k]->setStoredText(QString());
        m_editor->Command4(k)->setText(QString());
    }
    group.GroupName.clear();
    for (int k = 0; k < GroupData::SpecialCount; ++k) {
        group.SpecialOn[k] = 0;
        group.SpecialNum[k].clear();
        m_text7[k]->setStoredText(QString());
        m_check1[k]->setFlag(0);
    }
    for (auto &table : group.Meanings)
        table.fill(QString());
    m_editor->Text5()->setStoredText(QString());
    m_text8->setStoredText(QString());
}
