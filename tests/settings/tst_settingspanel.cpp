// The settings panel and its meaning editor against real group files in a temporary folder.

#include "settings/flagbox.h"
#include "settings/meaningeditor.h"
#include "settings/settingspanel.h"
#include "widgets/linecontrol.h"

#include "engine/letters.h"
#include "state/boxtext.h"
#include "state/messagesink.h"
#include "store/bracketfields.h"
#include "store/cp932.h"
#include "store/groupfiles.h"
#include "store/grouprecords.h"
#include "widgets/look.h"
#include "widgets/textbox.h"

#include "recordingsink.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCharFormat>

#include <functional>
#include <memory>

namespace {

QByteArray FileBytes(const QStringList &fields)
{
    // The line end comes after the last closing bracket and so belongs to no field. The
    // byte-for-byte tests rely on this being the exact form that Save writes.
    return EncodeCp932(JoinBracketFields(fields)) + "\r\n";
}

// A group record with recognisable texts: item names "項目名k", the group name, values "vA".."v9",
// flags from the list (0 where it ends) and special numbers "s0".."s23".
QStringList RecordFields(const QString &groupName, const QStringList &flags = {})
{
    // The order is the file's layout, and the tests index into it: item names at 0 to 6, group
    // name at 7, values at 8 to 43, flags at 44 to 67, special numbers at 68 to 91.
    QStringList fields;
    for (int item = 1; item <= 7; ++item)
        fields << QStringLiteral("項目名%1").arg(item);
    fields << groupName;
    for (int i = 0; i < 36; ++i)
        fields << QStringLiteral("v%1").arg(LetterOfIndex(i));
    // A short list is enough for a test that cares about the first few flags; value() supplies "0"
    // for the rest.
    for (int k = 0; k < 24; ++k)
        fields << flags.value(k, QStringLiteral("0"));
    for (int k = 0; k < 24; ++k)
        fields << QStringLiteral("s%1").arg(k);
    return fields;
}

// Meaning n of item k of group g reads "g-k-n".
QStringList MeaningFields(int group, int item)
{
    // The numbers in the text count from 1 while list positions count from 0, so "3-2-5" is at
    // index 4 of group 3's second meaning file.
    QStringList fields;
    for (int n = 1; n <= 99; ++n)
        fields << QStringLiteral("%1-%2-%3").arg(group).arg(item).arg(n);
    return fields;
}

// Types into a box as the user would, one character (code point) at a time, so that the box's
// text is the shown one and not a stored form set by the program.
void Type(QWidget *box, const QString &text)
{
    box->setFocus();
    // Going by code points sends an emoji as one key event; going by QChar would split it into two
    // halves of a surrogate pair.
    for (const char32_t c : text.toUcs4()) {
        // Return makes the line break in the multi-line box. A one-line box takes no break this
        // way, which is why the tests for breaks in such boxes paste instead.
        if (c == U'\n') {
            QTest::keyClick(box, Qt::Key_Return);
            continue;
        }
        const QString character = QString::fromUcs4(&c, 1);
        // The event carries its text with no known key code, so it is inserted as text and matches
        // no shortcut.
        QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, character, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, character, Qt::NoModifier);
    }
}

// Replaces the text through key presses, so the box sees a user's edit. With an empty text the box
// is just left cleared.
void Retype(QWidget *box, const QString &text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    Type(box, text);
}

// Pastes a text at the end of a box's text, as the user would with Ctrl+V.
void Paste(QWidget *box, const QString &text)
{
    QApplication::clipboard()->setText(text);
    box->setFocus();
    // The cursor goes to the end without a selection, so the paste appends and replaces nothing.
    // The box must be a QLineEdit or a TextBox.
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->end(false);
    else
        qobject_cast<TextBox *>(box)->moveCursor(QTextCursor::End);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// A temporary program folder with 25 group folders, groups 3, 5 and 7 filled, and a panel.
class Fixture {
public:
    // The steps depend on each other: the folders must exist before group files are written into
    // them, and the files must be there before a test opens the panel on a group. Groups other
    // than 3, 5 and 7 stay as PrepareGroupFolders leaves them.
    Fixture()
    {
        state.AppDir = dir.path() + QDir::separator();
        state.GroupNames = PrepareGroupFolders(state.AppDir);
        for (int group : { 3, 5, 7 })
            writeGroup(group, RecordFields(QStringLiteral("グループ%1").arg(group)));
        panel = std::make_unique<SettingsPanel>(state, sink);
        panel->show();
    }

    // File 0 is the group record; files 1 to 7 hold the meanings of items 1 to 7.
    QString path(int group, int file) const { return GroupFilePath(state.AppDir, group, file); }

    // Opening for writing empties an existing file, and the QFile's destructor closes it, so the
    // bytes can be read back on return. A failed QVERIFY leaves this helper and marks the test as
    // failed, but the calling function runs on.
    void writeFile(int group, int file, const QByteArray &bytes) const
    {
        QFile f(path(group, file));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    void writeGroup(int group, const QStringList &record) const
    {
        writeFile(group, 0, FileBytes(record));
        for (int item = 1; item <= 7; ++item)
            writeFile(group, item, FileBytes(MeaningFields(group, item)));
    }

    // A file that cannot be opened reads as empty bytes, so a missing file and an empty one look
    // the same to the caller.
    QByteArray bytes(int group, int file) const
    {
        QFile f(path(group, file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Taken before and after an action, this list shows whether any of the group's eight files
    // changed.
    QList<QByteArray> groupBytes(int group) const
    {
        QList<QByteArray> files;
        for (int file = 0; file < 8; ++file)
            files << bytes(group, file);
        return files;
    }

    // The fields of a written file, as the group store reads them.
    QStringList fields(int group, int file) const
    {
        const FieldBuffer buffer = SplitBracketFields(DecodeCp932(bytes(group, file)));
        QStringList list;
        for (qint64 i = 0; i < buffer.count(); ++i)
            list << buffer.field(i);
        return list;
    }

    // Opens the panel on a group the way the Settings command does.
    void open(int group)
    {
        // The group must be set first, since the panel opens on whatever CalcGroup holds. Showing
        // it again matters after the end button, which hides it.
        state.CalcGroup = group;
        panel->show();
        panel->OpenSettingsOnCalcGroup();
    }

    MeaningEditor &editor() const { return panel->editor(); }

    // Members are destroyed in reverse order: the panel goes before the sink and state it works
    // with, and the temporary folder goes last.
    QTemporaryDir dir;
    RunState state;
    RecordingSink sink;
    std::unique_ptr<SettingsPanel> panel;
};

// The indices of the markers shown, of the panel's group markers or the editor's item markers.
template<typename Owner>
QList<int> VisibleMarkers(const Owner &owner, LineControl *(Owner::*marker)(int) const, int count)
{
    // The full list is returned, not the first hit, so a comparison with one index also fails when
    // an old marker was left on. isVisible() is false for a marker in a hidden panel, so the panel
    // must be showing.
    QList<int> shown;
    for (int k = 0; k < count; ++k) {
        if ((owner.*marker)(k)->isVisible())
            shown << k;
    }
    return shown;
}

} // namespace

// The text a box gives back, whichever kind of box it is.
QString BoxText(QWidget *box)
{
    // The stored text is not what a one-line box displays: there a line break appears as a mark,
    // while storedText() gives CR LF.
    if (auto *line = qobject_cast<LineBox *>(box))
        return line->storedText();
    return qobject_cast<TextBox *>(box)->storedText();
}

using Action = std::function<void(Fixture &)>;
using BoxOf = std::function<QWidget *(Fixture &)>;
// With functions as column types, a table row can carry a user's step or the choice of a box. The
// box is looked up through a function because the fixture that owns it does not exist yet when the
// rows are built.
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(BoxOf)

class TestSettingsPanel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void openingLoadsTheCalculationGroup();
    void anotherGroupKeepsTheOpenItemAndNumber();
    void switchingCommitsTheOpenMeaning_data();
    void switchingCommitsTheOpenMeaning();
    void thumbDragCommitsOnlyTheEditedMeaning();
    void saveCommitsTheOpenMeaning();
    void unsavedEditsAreLost_data();
    void unsavedEditsAreLost();
    void unsavedEditsAskFirst_data();
    void unsavedEditsAskFirst();
    void refusedSaveKeepsThePanelOpen();
    void typingAnItemNameRenamesItsButton();
    void valueButtonsTouchOnlyTheValueBoxes_data();
    void valueButtonsTouchOnlyTheValueBoxes();
    void initializeThenSaveWritesAnEmptyGroup();
    void saveRelabelsTheChooserButNotTheCalculationCopy();
    void unsavableTextIsRefused_data();
    void unsavableTextIsRefused();
    void savedTextsComeBack_data();
    void savedTextsComeBack();
    void unchangedGroupIsRewrittenByteForByte();
    void unusualFlagsSurviveUntilTheBoxIsChanged();
    void failedWritesAreReportedOncePerFile_data();
    void failedWritesAreReportedOncePerFile();
    void fixedCaptionsFitTheirControls();
    void textIsSavedAsTheFilesCarryIt_data();
    void textIsSavedAsTheFilesCarryIt();
    void oneLineBoxesShowThePreEditUnderline_data();
    void oneLineBoxesShowThePreEditUnderline();
};

void TestSettingsPanel::initTestCase()
{
    // The panel's geometry is made for these faces; without them widths are a fallback font's.
    InstallFontSubstitutions();
}

void TestSettingsPanel::openingLoadsTheCalculationGroup()
{
    Fixture f;
    // EditItem counts from 0 and EditIndex from 1, so these values mean item 2, number 4, and the
    // meaning expected below is "7-2-4". They are set before opening to show that the panel takes
    // up the remembered place.
    f.state.EditItem = 1;
    f.state.EditIndex = 4;
    f.open(7);

    QCOMPARE(f.state.SetGroup, 7);
    // Markers count from 0, so group 7 lights index 6.
    QCOMPARE(
        VisibleMarkers(*f.panel, &SettingsPanel::groupButtonMarker, GroupCount), QList<int> { 6 });
    QCOMPARE(f.panel->groupNameBox()->storedText(), QStringLiteral("グループ7"));
    QCOMPARE(f.panel->valueBox(0)->storedText(), QStringLiteral("vA"));
    QCOMPARE(f.panel->valueBox(35)->storedText(), QStringLiteral("v9"));
    QCOMPARE(f.panel->specialNumberBox(23)->storedText(), QStringLiteral("s23"));
    QCOMPARE(f.panel->itemNameBox(2)->storedText(), QStringLiteral("項目名3"));
    QCOMPARE(f.editor().itemButton(2)->text(), QStringLiteral("項目名3"));
    QCOMPARE(f.editor().meaningBox()->storedText(), QStringLiteral("7-2-4"));
    QCOMPARE(f.state.SetData.GroupName, QStringLiteral("グループ7"));
}

void TestSettingsPanel::anotherGroupKeepsTheOpenItemAndNumber()
{
    Fixture f;
    f.open(3);
    f.editor().itemButtonClicked(1);
    f.editor().numberScrollBar()->setValue(5);
    Retype(f.editor().meaningBox(), QStringLiteral("typed"));

    // Button 4 is group 5. The editor still has typed text at this moment, which must not be
    // committed after the new group's data is in place.
    f.panel->groupButtonClicked(4);

    QCOMPARE(f.editor().meaningBox()->storedText(), QStringLiteral("5-2-5"));
    // Were the old text written to the newly loaded data, this would read "typed" and a later save
    // would put group 3's text into group 5.
    QCOMPARE(f.state.SetData.meaning(2, 5), QStringLiteral("5-2-5"));
    QCOMPARE(f.editor().numberLabel()->text(), QStringLiteral("5"));
    QCOMPARE(VisibleMarkers(f.editor(), &MeaningEditor::itemButtonMarker, GroupData::ItemCount),
        QList<int> { 1 });
    QCOMPARE(
        VisibleMarkers(*f.panel, &SettingsPanel::groupButtonMarker, GroupCount), QList<int> { 4 });
}

// Item 2 open at number 5 with a typed text; then a switch.
void TestSettingsPanel::switchingCommitsTheOpenMeaning_data()
{
    QTest::addColumn<Action>("switchTo");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("marker");

    QTest::newRow("scroll bar set to 6")
        << Action([](Fixture &f) { f.editor().numberScrollBar()->setValue(6); }) << "3-2-6"
        << "6" << 1;
    // One step moves from 5 to 6, the same end as the row above but by way of the scroll bar's own
    // action.
    QTest::newRow("scroll bar arrow") << Action([](Fixture &f) {
        f.editor().numberScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }) << "3-2-6"
                                      << "6" << 1;
    // A page is ten numbers, so 5 becomes 15.
    QTest::newRow("click in the track") << Action([](Fixture &f) {
        f.editor().numberScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    }) << "3-2-15"
                                        << "15" << 1;
    // Button 3 is item 4; the number stays at 5 across the change of item, hence "3-4-5".
    QTest::newRow("item button 4")
        << Action([](Fixture &f) { f.editor().itemButton(3)->click(); }) << "3-4-5"
        << "5" << 3;
    // Nothing moves here, so this row tells commit and reload apart: reloading before the commit
    // would bring back "3-2-5" and lose the typed text.
    QTest::newRow("button of the open item")
        << Action([](Fixture &f) { f.editor().itemButton(1)->click(); }) << "typed"
        << "5" << 1;
}

void TestSettingsPanel::switchingCommitsTheOpenMeaning()
{
    QFETCH(Action, switchTo);
    QFETCH(QString, shown);
    QFETCH(QString, number);
    QFETCH(int, marker);
    Fixture f;
    f.open(3);
    f.editor().itemButtonClicked(1);
    f.editor().numberScrollBar()->setValue(5);
    Retype(f.editor().meaningBox(), QStringLiteral("typed"));

    switchTo(f);

    // The text must land at the place being left, item 2 number 5, whatever the switch leads to.
    QCOMPARE(f.state.SetData.meaning(2, 5), QStringLiteral("typed"));
    QCOMPARE(f.editor().meaningBox()->storedText(), shown);
    QCOMPARE(f.editor().numberLabel()->text(), number);
    QCOMPARE(VisibleMarkers(f.editor(), &MeaningEditor::itemButtonMarker, GroupData::ItemCount),
        QList<int> { marker });
}

void TestSettingsPanel::thumbDragCommitsOnlyTheEditedMeaning()
{
    Fixture f;
    f.open(3);
    Retype(f.editor().meaningBox(), QStringLiteral("edited"));

    QScrollBar *bar = f.editor().numberScrollBar();
    // Marking the slider as held makes the following moves part of one drag, and releasing it ends
    // the drag. The loop passes through each number as a mouse would.
    bar->setSliderDown(true);
    for (int position = 2; position <= 10; ++position)
        bar->setSliderPosition(position);
    bar->setSliderDown(false);

    QCOMPARE(f.state.EditIndex, 10);
    QCOMPARE(f.editor().numberLabel()->text(), QStringLiteral("10"));
    QCOMPARE(f.editor().meaningBox()->storedText(), QStringLiteral("3-1-10"));
    // The edit belongs to number 1, where the drag began.
    QCOMPARE(f.state.SetData.meaning(1, 1), QStringLiteral("edited"));
    // Each number passed must keep its own text. A commit that used the new position instead of
    // the old one would leave "edited" at one of these.
    for (int n = 2; n <= 10; ++n)
        QCOMPARE(f.state.SetData.meaning(1, n), QStringLiteral("3-1-%1").arg(n));
}

void TestSettingsPanel::saveCommitsTheOpenMeaning()
{
    Fixture f;
    f.open(3);
    // Button 2 is item 3, stored in file 3, and number 7 is list index 6. No switch follows the
    // typing, so Save itself has to fetch the text from the box.
    f.editor().itemButtonClicked(2);
    f.editor().numberScrollBar()->setValue(7);
    Retype(f.editor().meaningBox(), QStringLiteral("新しい意味\n二行目"));

    f.panel->footerButton(SettingsPanel::SaveButton)->click();

    QCOMPARE(f.sink.texts(), QStringList());
    const QStringList meanings = f.fields(3, 3);
    QCOMPARE(meanings.size(), 99);
    // The box holds the typed break as a bare LF; the file must hold CR LF.
    QCOMPARE(meanings[6], QStringLiteral("新しい意味\r\n二行目"));
    QCOMPARE(meanings[7], QStringLiteral("3-3-8"));
}

void TestSettingsPanel::unsavedEditsAreLost_data()
{
    QTest::addColumn<Action>("leave");

    // Buttons 4 and 2 are groups 5 and 3. The second click finds group 5 unedited, so it adds no
    // question of its own.
    QTest::newRow("another group's button, then the group's again") << Action([](Fixture &f) {
        f.panel->groupButton(4)->click();
        f.panel->groupButton(2)->click();
    });
    QTest::newRow("end settings, then the Settings command again") << Action([](Fixture &f) {
        // The check inside this step leaves just the lambda when it fails, though the test is
        // still marked as failed.
        f.panel->footerButton(SettingsPanel::EndButton)->click();
        QVERIFY(f.panel->isHidden());
        f.open(3);
    });
}

void TestSettingsPanel::unsavedEditsAreLost()
{
    QFETCH(Action, leave);
    Fixture f;
    f.open(3);
    // Two references are kept, the files' bytes and the loaded data, because dropping an edit has
    // to leave the first alone and restore the second.
    const QList<QByteArray> stored = f.groupBytes(3);
    const GroupData loaded = f.state.SetData;
    // One edit is made to each kind of control, as each is loaded separately and could keep its
    // old content.
    f.panel->valuesButtonClicked(SettingsPanel::DefaultValuesButton);
    Retype(f.panel->valueBox(1), QStringLiteral("99"));
    Retype(f.panel->groupNameBox(), QStringLiteral("新しい名前"));
    Retype(f.panel->itemNameBox(0), QStringLiteral("新項目"));
    Retype(f.panel->specialNumberBox(0), QStringLiteral("77"));
    f.panel->specialFlag(0)->click();
    Retype(f.editor().meaningBox(), QStringLiteral("lost"));

    leave(f);

    // Asked once (the answer here: 保存しない), then dropped.
    QCOMPARE(f.sink.questions,
        QStringList {
            QStringLiteral("グループ 3 の設定が変更されていますが、まだ保存されていません。"
                           "\r\n変更を保存しますか？") });
    QCOMPARE(f.groupBytes(3), stored);
    // The edits may have reached SetData while they were typed; leaving and returning must bring
    // back the data as loaded.
    QVERIFY(f.state.SetData == loaded);
    QCOMPARE(f.panel->valueBox(0)->storedText(), QStringLiteral("vA"));
    QCOMPARE(f.panel->valueBox(1)->storedText(), QStringLiteral("vB"));
    QCOMPARE(f.panel->groupNameBox()->storedText(), QStringLiteral("グループ3"));
    QCOMPARE(f.panel->itemNameBox(0)->storedText(), QStringLiteral("項目名1"));
    QCOMPARE(f.editor().itemButton(0)->text(), QStringLiteral("項目名1"));
    QCOMPARE(f.panel->specialNumberBox(0)->storedText(), QStringLiteral("s0"));
    QCOMPARE(f.panel->specialFlag(0)->checkState(), Qt::Unchecked);
    QCOMPARE(f.editor().meaningBox()->storedText(), QStringLiteral("3-1-1"));
}

void TestSettingsPanel::unsavedEditsAskFirst_data()
{
    QTest::addColumn<Action>("edit");
    QTest::addColumn<Action>("leave");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("left"); // the panel went on: closed, or on group 5
    QTest::addColumn<bool>("saved"); // group 3's files changed

    const Action rename
        = [](Fixture &f) { Retype(f.panel->groupNameBox(), QStringLiteral("新名")); };
    const Action meaning
        = [](Fixture &f) { Retype(f.editor().meaningBox(), QStringLiteral("新しい意味")); };
    const Action nothing = [](Fixture &) {};
    // The text ends up equal to the loaded one. Since this row expects no question, unsaved means
    // different from what was loaded, not merely touched.
    const Action retypeSame
        = [](Fixture &f) { Retype(f.panel->valueBox(0), QStringLiteral("vA")); };
    const Action end = [](Fixture &f) { f.panel->footerButton(SettingsPanel::EndButton)->click(); };
    const Action another = [](Fixture &f) { f.panel->groupButton(4)->click(); };
    // The answers go through the table as int and are cast back to SaveAnswer in the test, so the
    // enum needs no registration as a column type.
    const auto save = int(SaveAnswer::Save);
    const auto cancel = int(SaveAnswer::Cancel);
    const auto discard = int(SaveAnswer::Discard);
    // Where no question is expected, the prepared answer is Cancel: a question asked by mistake
    // would also keep the panel from leaving and fail the row twice over.
    QTest::newRow("no edits, end") << nothing << end << cancel << false << true << false;
    QTest::newRow("no edits, another group")
        << nothing << another << cancel << false << true << false;
    QTest::newRow("a value typed again as it was")
        << retypeSame << end << cancel << false << true << false;
    QTest::newRow("end, cancel") << rename << end << cancel << true << false << false;
    QTest::newRow("another group, cancel") << rename << another << cancel << true << false << false;
    QTest::newRow("end, save") << rename << end << save << true << true << true;
    QTest::newRow("another group, save") << rename << another << save << true << true << true;
    // A meaning still open in the editor has not been committed by a switch, yet it has to count
    // as a change and be saved.
    QTest::newRow("a meaning, end, save") << meaning << end << save << true << true << true;
    QTest::newRow("end, do not save") << rename << end << discard << true << true << false;
}

void TestSettingsPanel::unsavedEditsAskFirst()
{
    QFETCH(Action, edit);
    QFETCH(Action, leave);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, left);
    QFETCH(bool, saved);
    Fixture f;
    f.open(3);
    const QList<QByteArray> stored = f.groupBytes(3);
    edit(f);
    // The answer is queued before leaving because the question is put and answered inside that
    // call.
    f.sink.answers = { SaveAnswer(answer) };

    leave(f);

    QCOMPARE(f.sink.questions.size(), asked ? 1 : 0);
    // With Save as the answer the files must differ; with Cancel or Discard they must be the same
    // bytes.
    QCOMPARE(f.groupBytes(3) != stored, saved);
    QVERIFY(f.sink.messages.isEmpty());
    if (!left) {
        // Cancelled: the panel stays on the group with the edits as they were.
        QVERIFY(f.panel->isVisible());
        QCOMPARE(f.state.SetGroup, 3);
        QCOMPARE(VisibleMarkers(*f.panel, &SettingsPanel::groupButtonMarker, 25), QList<int> { 2 });
        // Both rows that cancel use the rename edit, which is why this one text can be expected
        // here.
        QCOMPARE(f.panel->groupNameBox()->storedText(), QStringLiteral("新名"));
        return;
    }
    // One test serves both ways of leaving: the end button hides the panel, and button 4 moves it
    // to group 5.
    QVERIFY(f.panel->isHidden() || f.state.SetGroup == 5);
    // What was saved is the panel's new starting point: leaving again asks nothing.
    f.open(3);
    f.panel->footerButton(SettingsPanel::EndButton)->click();
    // The count is unchanged from the first check, so neither the reopening nor the second end
    // asked anything.
    QCOMPARE(f.sink.questions.size(), asked ? 1 : 0);
}

// A save that is refused (a character the files cannot hold) keeps the panel open.
void TestSettingsPanel::refusedSaveKeepsThePanelOpen()
{
    Fixture f;
    f.open(3);
    Retype(f.panel->groupNameBox(), QStringLiteral("名前😀"));
    // The user agrees to save, so the failure comes from the save itself and has to stop the
    // closing that asked for it.
    f.sink.answers = { SaveAnswer::Save };
    f.panel->footerButton(SettingsPanel::EndButton)->click();
    QCOMPARE(f.sink.questions.size(), 1);
    QCOMPARE(f.sink.messages.size(), 1);
    QVERIFY(f.panel->isVisible());
    // Field 7 is the group name; the old one is still in the file, so the refusal came before any
    // writing to it.
    QCOMPARE(f.fields(3, 0)[7], QStringLiteral("グループ3"));
}

void TestSettingsPanel::typingAnItemNameRenamesItsButton()
{
    Fixture f;
    f.open(3);

    Retype(f.panel->itemNameBox(2), QStringLiteral("恋愛運"));

    QCOMPARE(f.editor().itemButton(2)->text(), QStringLiteral("恋愛運"));
    // itemName() counts from 1 and the boxes from 0, so box 2 is item 3. The data follows the
    // typing without a save or a change of focus.
    QCOMPARE(f.state.SetData.itemName(3), QStringLiteral("恋愛運"));
    QCOMPARE(f.editor().itemButton(1)->text(), QStringLiteral("項目名2"));
}

void TestSettingsPanel::valueButtonsTouchOnlyTheValueBoxes_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QStringList>("values");

    const std::array<QString, 36> defaults = DefaultValues();
    // Button 0 fills in the defaults and button 1 empties the boxes; each row lists the 36 texts
    // expected in letter order, A to Z and then 0 to 9.
    QTest::newRow("デフォルト") << 0 << QStringList(defaults.begin(), defaults.end());
    QTest::newRow("クリア") << 1 << QStringList(36, QString());
}

void TestSettingsPanel::valueButtonsTouchOnlyTheValueBoxes()
{
    QFETCH(int, button);
    QFETCH(QStringList, values);
    Fixture f;
    f.open(3);
    // An open, uncommitted meaning is put in the editor to show that the buttons do not reload or
    // clear it.
    Retype(f.editor().meaningBox(), QStringLiteral("open text"));
    const GroupData before = f.state.SetData;

    f.panel->valuesButton(button)->click();

    for (int i = 0; i < 36; ++i)
        QCOMPARE(f.panel->valueBox(i)->storedText(), values[i]);
    // The new values live in the boxes until Save collects them, so SetData must not have moved
    // yet.
    QVERIFY(f.state.SetData == before);
    QCOMPARE(f.panel->specialNumberBox(5)->storedText(), QStringLiteral("s5"));
    QCOMPARE(f.panel->itemNameBox(6)->storedText(), QStringLiteral("項目名7"));
    QCOMPARE(f.panel->groupNameBox()->storedText(), QStringLiteral("グループ3"));
    QCOMPARE(f.editor().meaningBox()->storedText(), QStringLiteral("open text"));

    f.panel->footerButtonClicked(SettingsPanel::SaveButton);
    // Fields 8 to 43 are the values, so this slice shows that Save took them from the boxes.
    QCOMPARE(f.fields(3, 0).mid(8, 36), values);
}

void TestSettingsPanel::initializeThenSaveWritesAnEmptyGroup()
{
    Fixture f;
    // The group is filled with every flag set, since flags of 0 would look the same before and
    // after initializing.
    f.writeGroup(3, RecordFields(QStringLiteral("満杯"), QStringList(24, QStringLiteral("1"))));
    f.open(3);
    f.editor().itemButtonClicked(2);
    f.editor().numberScrollBar()->setValue(9);
    const QList<QByteArray> stored = f.groupBytes(3);

    f.panel->footerButton(SettingsPanel::InitializeButton)->click();

    QVERIFY(f.state.SetData == GroupData());
    // Initializing changes what the panel holds, not the disk; the files change at the Save
    // further down.
    QCOMPARE(f.groupBytes(3), stored);
    for (int i = 0; i < 36; ++i)
        QCOMPARE(f.panel->valueBox(i)->storedText(), QString());
    for (int k = 0; k < 24; ++k) {
        QCOMPARE(f.panel->specialNumberBox(k)->storedText(), QString());
        QCOMPARE(f.panel->specialFlag(k)->checkState(), Qt::Unchecked);
    }
    for (int k = 0; k < 7; ++k) {
        QCOMPARE(f.panel->itemNameBox(k)->storedText(), QString());
        QCOMPARE(f.editor().itemButton(k)->text(), QString());
    }
    QCOMPARE(f.panel->groupNameBox()->storedText(), QString());
    QCOMPARE(f.editor().meaningBox()->storedText(), QString());
    // The open group, item and number are a place and not content, so they survive while the texts
    // there are cleared.
    QCOMPARE(f.state.SetGroup, 3);
    QCOMPARE(f.state.EditItem, 2);
    QCOMPARE(f.state.EditIndex, 9);
    QCOMPARE(f.editor().numberLabel()->text(), QStringLiteral("9"));
    QCOMPARE(f.editor().numberScrollBar()->value(), 9);
    QCOMPARE(
        VisibleMarkers(*f.panel, &SettingsPanel::groupButtonMarker, GroupCount), QList<int> { 2 });
    QCOMPARE(VisibleMarkers(f.editor(), &MeaningEditor::itemButtonMarker, GroupData::ItemCount),
        QList<int> { 2 });

    f.panel->footerButton(SettingsPanel::SaveButton)->click();

    QCOMPARE(f.sink.texts(), QStringList());
    // The first 44 empty fields are 7 item names, 1 group name and 36 values. An unset flag is
    // written as 0 and not as an empty field, and the 24 empty special numbers close the record.
    QCOMPARE(f.bytes(3, 0),
        QByteArray("[]").repeated(44) + QByteArray("[0]").repeated(24)
            + QByteArray("[]").repeated(24) + "\r\n");
    for (int item = 1; item <= 7; ++item)
        QCOMPARE(f.bytes(3, item), QByteArray("[]").repeated(99) + "\r\n");
}

void TestSettingsPanel::saveRelabelsTheChooserButNotTheCalculationCopy()
{
    Fixture f;
    f.state.CalcGroup = 3;
    // A second copy of the same group is loaded under the calculation rules, standing for a
    // calculation in progress while its group is edited.
    f.state.CalcData = LoadGroup(f.state.AppDir, 3, LoadRules::Calculation);
    const GroupData calc = f.state.CalcData;
    f.open(3);
    QSignalSpy saved(f.panel.get(), &SettingsPanel::groupSaved);
    Retype(f.panel->groupNameBox(), QStringLiteral("新しい名前"));
    Retype(f.panel->valueBox(0), QStringLiteral("5"));

    f.panel->footerButton(SettingsPanel::SaveButton)->click();

    QCOMPARE(saved.size(), 1);
    // The signal carries the group number counted from 1 and the new name, which is what a
    // listener needs to relabel the group.
    QCOMPARE(saved[0][0].toInt(), 3);
    QCOMPARE(saved[0][1].toString(), QStringLiteral("新しい名前"));
    // Calculation data is separate from the edited data: saving group 3 must not alter it even
    // though it is the calculation group.
    QVERIFY(f.state.CalcData == calc);
    QCOMPARE(f.state.CalcGroup, 3);
    QVERIFY(f.panel->isVisible());
    const QStringList record = f.fields(3, 0);
    QCOMPARE(record[7], QStringLiteral("新しい名前"));
    QCOMPARE(record[8], QStringLiteral("5"));
}

void TestSettingsPanel::unsavableTextIsRefused_data()
{
    QTest::addColumn<BoxOf>("box");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    // The meaning rows also need an item and number to open first. An item of -1 marks a box
    // outside the editor, for which no place is chosen.
    const BoxOf meaning = [](Fixture &f) -> QWidget * { return f.editor().meaningBox(); };
    const QString nothingSaved = QStringLiteral("\n保存は行っていません。");
    // Item index 2 carries the loaded name 項目名3, and the message uses that name where one exists.
    // The emoji is two QChars but is shown and numbered as one character.
    QTest::newRow("character outside code page 932 in a meaning")
        << meaning << 2 << 12 << QStringLiteral("a😀b")
        << QStringLiteral("「項目名3」の意味 12 に、保存できない文字「😀」(U+1F600) があります。")
            + nothingSaved;
    QTest::newRow("yen sign in a value, which would come back as a backslash")
        << BoxOf([](Fixture &f) -> QWidget * { return f.panel->valueBox(1); }) << -1 << 0
        << QStringLiteral("¥")
        << QStringLiteral("「B=」の数値 に、保存できない文字「¥」(U+00A5) があります。\n"
                          "全角の「￥」(U+FFE5) なら保存できます。")
            + nothingSaved;
    // A wave dash would be saved, as ～; the refusal of the other character leaves it as typed.
    QTest::newRow("overline beside a wave dash in an item name")
        << BoxOf([](Fixture &f) -> QWidget * { return f.panel->itemNameBox(4); }) << -1 << 0
        << QStringLiteral("〜‾")
        << QStringLiteral("項目5 の名前 に、保存できない文字「‾」(U+203E) があります。\n"
                          "全角の「￣」(U+FFE3) なら保存できます。")
            + nothingSaved;
    QTest::newRow("euro sign in a special number")
        << BoxOf([](Fixture &f) -> QWidget * { return f.panel->specialNumberBox(13); }) << -1 << 0
        << QStringLiteral("1€")
        << QStringLiteral("特別視する数値 14 に、保存できない文字「€」(U+20AC) があります。")
            + nothingSaved;
    QTest::newRow("unmatched ] in the group name")
        << BoxOf([](Fixture &f) -> QWidget * { return f.panel->groupNameBox(); }) << -1 << 0
        << QStringLiteral("a]b")
        << QStringLiteral("グループ名 に、対応する「[」のない「]」があります。") + nothingSaved;
    QTest::newRow("unclosed [ in an item name")
        << BoxOf([](Fixture &f) -> QWidget * { return f.panel->itemNameBox(1); }) << -1 << 0
        << QStringLiteral("[abc")
        << QStringLiteral("項目2 の名前 に、閉じていない「[」があります。") + nothingSaved;
    // Return puts a bare LF in the box, and it becomes CR LF in stored form, so the bracket is
    // then followed directly by the break that is refused.
    QTest::newRow("[ before a line break in a meaning")
        << meaning << 0 << 1 << QStringLiteral("a[\nb]")
        << QStringLiteral("「項目名1」の意味 1 に、直後で改行している「[」があります。")
            + nothingSaved;
}

void TestSettingsPanel::unsavableTextIsRefused()
{
    QFETCH(BoxOf, box);
    QFETCH(int, item);
    QFETCH(int, number);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Fixture f;
    f.open(3);
    QSignalSpy saved(f.panel.get(), &SettingsPanel::groupSaved);
    if (item >= 0) {
        f.editor().itemButtonClicked(item);
        f.editor().numberScrollBar()->setValue(number);
    }
    // This valid edit accompanies the bad one, so the test can show that a refusal holds back the
    // good fields too.
    Retype(f.panel->valueBox(0), QStringLiteral("8"));
    Retype(box(f), typed);
    const QList<QByteArray> stored = f.groupBytes(3);

    f.panel->footerButton(SettingsPanel::SaveButton)->click();

    QCOMPARE(f.sink.texts(), QStringList { message });
    QCOMPARE(f.sink.titles(), QStringList { QStringLiteral("ヴェルモス") });
    // All eight files are compared, not just the one with the fault: the check has to finish
    // before the first write.
    QCOMPARE(f.groupBytes(3), stored);
    QCOMPARE(saved.size(), 0);
    // The box must still give what was typed, in stored form, so that the user can mend it. For
    // "a[\nb]" that means the break reads as CR LF.
    QCOMPARE(BoxText(box(f)), FromBoxText(typed));
    QCOMPARE(f.panel->valueBox(0)->storedText(), QStringLiteral("8"));

    // Mended, the next Save writes everything.
    Retype(box(f), QStringLiteral("ok"));
    f.panel->footerButton(SettingsPanel::SaveButton)->click();
    // Still one message in total, the earlier refusal, so the second save raised none.
    QCOMPARE(f.sink.messages.size(), 1);
    QCOMPARE(saved.size(), 1);
    QCOMPARE(f.fields(3, 0)[8], QStringLiteral("8"));
}

// Texts that the files carry, typed as the user would, saved and loaded back into the panel.
void TestSettingsPanel::savedTextsComeBack_data()
{
    QTest::addColumn<QString>("typed");

    // A break at the very start is the case most easily lost on loading, so it is tried once alone
    // and once doubled.
    QTest::newRow("leading line break") << QStringLiteral("\n先頭が改行");
    QTest::newRow("two leading line breaks") << QStringLiteral("\n\nabc");
    QTest::newRow("line break in the middle") << QStringLiteral("一行目\n二行目\n");
    QTest::newRow("nested brackets") << QStringLiteral("a[b[c]]d[]");
    // These characters have second bytes equal to "[" or a backslash in code page 932, which would
    // upset a split done on the undecoded bytes.
    QTest::newRow("second byte like a bracket or backslash") << QStringLiteral("ーソ表能");
    QTest::newRow("empty") << QString();
}

void TestSettingsPanel::savedTextsComeBack()
{
    QFETCH(QString, typed);
    Fixture f;
    f.open(3);
    // Item 5, number 33: a place away from the first one, so that a text returning to the wrong
    // place would show.
    f.editor().itemButtonClicked(4);
    f.editor().numberScrollBar()->setValue(33);
    Retype(f.editor().meaningBox(), typed);

    f.panel->footerButtonClicked(SettingsPanel::SaveButton);
    const QList<QByteArray> written = f.groupBytes(3);
    // Button 2 is the group already open; clicking it reads the files again, and with everything
    // just saved there is nothing to ask about.
    f.panel->groupButtonClicked(2);

    QCOMPARE(f.sink.texts(), QStringList());
    QCOMPARE(ToBoxText(f.editor().meaningBox()->storedText()), typed);
    // A second save of the reloaded text must give the same bytes, so repeated loading and saving
    // does not slowly change a file.
    f.panel->footerButtonClicked(SettingsPanel::SaveButton);
    QCOMPARE(f.groupBytes(3), written);
}

void TestSettingsPanel::unchangedGroupIsRewrittenByteForByte()
{
    Fixture f;
    // A name longer than a line edit holds by default (32767 characters) must not be cut.
    const QString longName = QStringLiteral("名前[入り]\r\n二行目\tタブ") + QString(40000, u'x');
    QStringList record = RecordFields(longName, { "1", "0", "1" });
    record[0] = QStringLiteral("二行の\r\n項目名");
    // The value of A, beginning with a line break that a one-line box has to carry through
    // unchanged.
    record[8] = QStringLiteral("\r\n1");
    f.writeFile(3, 0, FileBytes(record));
    QStringList meanings = MeaningFields(3, 2);
    meanings[0] = QStringLiteral("\r\n先頭が改行");
    meanings[1] = QStringLiteral("一行目\r\n二行目\r\n");
    // Breaks that are not CR LF stay as they are as long as the box is not edited; once it is
    // edited, every break becomes CR LF.
    meanings[2] = QStringLiteral("単独の\nLF と\rCR");
    meanings[3] = QStringLiteral("ーソ表 [入れ子[の]括弧]");
    f.writeFile(3, 2, FileBytes(meanings));
    const QList<QByteArray> stored = f.groupBytes(3);
    f.open(3);

    // Visit the unusual meanings: each switch commits the box's text.
    f.editor().itemButtonClicked(1);
    // Item 2 opens at number 1, so this loop shows numbers 2, 3 and 4. Going back to 1 leaves 4,
    // and the change of item leaves 1, so all four texts pass through the box and are committed.
    for (int number = 2; number <= 4; ++number)
        f.editor().numberScrollBar()->setValue(number);
    f.editor().numberScrollBar()->setValue(1);
    f.editor().itemButtonClicked(0);
    f.panel->footerButtonClicked(SettingsPanel::SaveButton);

    QCOMPARE(f.sink.texts(), QStringList());
    for (int file = 0; file < 8; ++file)
        QCOMPARE(f.bytes(3, file), stored[file]);
}

void TestSettingsPanel::unusualFlagsSurviveUntilTheBoxIsChanged()
{
    Fixture f;
    // A check box has two usual states, but a file may hold any number. These are kept as texts:
    // 2, -5 and 7 are neither 0 nor 1.
    f.writeGroup(3, RecordFields(QStringLiteral("旗"), { "2", "-5", "1", "0", "7" }));
    f.open(3);

    // The third state shows that the stored flag is neither of the two usual ones, and lets the
    // panel write it back unaltered.
    QCOMPARE(f.panel->specialFlag(0)->checkState(), Qt::PartiallyChecked);
    QCOMPARE(f.panel->specialFlag(1)->checkState(), Qt::PartiallyChecked);
    QCOMPARE(f.panel->specialFlag(2)->checkState(), Qt::Checked);
    QCOMPARE(f.panel->specialFlag(3)->checkState(), Qt::Unchecked);
    f.panel->footerButtonClicked(SettingsPanel::SaveButton);
    QCOMPARE(f.fields(3, 0).mid(44, 5), (QStringList { "2", "-5", "1", "0", "7" }));

    // The first click on an unusual flag makes it checked, and a second makes it unchecked. So
    // flag 0 becomes "1" and flag 1, clicked twice, becomes "0".
    f.panel->specialFlag(0)->click();
    f.panel->specialFlag(1)->click();
    f.panel->specialFlag(1)->click();
    QCOMPARE(f.panel->specialFlag(0)->checkState(), Qt::Checked);
    QCOMPARE(f.panel->specialFlag(1)->checkState(), Qt::Unchecked);
    f.panel->footerButtonClicked(SettingsPanel::SaveButton);
    // The fifth flag was never clicked and still holds 7 after two saves.
    QCOMPARE(f.fields(3, 0).mid(44, 5), (QStringList { "1", "0", "1", "0", "7" }));
}

void TestSettingsPanel::failedWritesAreReportedOncePerFile_data()
{
    QTest::addColumn<Action>("breakFiles");
    QTest::addColumn<QList<int>>("failing");

    // With the folder gone, none of the eight files can be created, so eight messages are
    // expected.
    QTest::newRow("group folder removed") << Action([](Fixture &f) {
        QVERIFY(QDir(GroupFolderPath(f.state.AppDir, 3)).removeRecursively());
    }) << QList<int> { 0, 1, 2, 3, 4, 5, 6, 7 };
    // A folder bearing the file's name makes opening that one file fail while its neighbours can
    // still be written.
    QTest::newRow("a folder in place of ANSWER3.DAT") << Action([](Fixture &f) {
        QVERIFY(QFile::remove(f.path(3, 3)));
        QVERIFY(QDir().mkdir(f.path(3, 3)));
    }) << QList<int> { 3 };
}

void TestSettingsPanel::failedWritesAreReportedOncePerFile()
{
    QFETCH(Action, breakFiles);
    QFETCH(QList<int>, failing);
    Fixture f;
    f.open(3);
    QSignalSpy saved(f.panel.get(), &SettingsPanel::groupSaved);
    // One edit goes to file 0 and one to file 7, the first and last, so the test can see whether
    // writing went on past a failure in between.
    Retype(f.panel->groupNameBox(), QStringLiteral("新名"));
    f.editor().itemButtonClicked(6);
    Retype(f.editor().meaningBox(), QStringLiteral("新しい意味"));
    // The files are broken after the group is loaded and edited; done earlier, the load would
    // already have met the damage.
    breakFiles(f);

    f.panel->footerButtonClicked(SettingsPanel::SaveButton);

    QCOMPARE(f.sink.messages.size(), failing.size());
    for (const QString &message : f.sink.texts())
        QVERIFY2(message.startsWith(QStringLiteral("ファイル書込みエラー\r\nERROR CODE = ")),
            qPrintable(message));
    // The signal still comes once when writes have failed, so a listener cannot take it as proof
    // that every file was written.
    QCOMPARE(saved.size(), 1);
    // Files outside the failing list must hold the new texts: with file 3 failing, both the record
    // before it and file 7 after it are checked.
    if (!failing.contains(0))
        QCOMPARE(f.fields(3, 0)[7], QStringLiteral("新名"));
    if (!failing.contains(7))
        QCOMPARE(f.fields(3, 7)[0], QStringLiteral("新しい意味"));
}

void TestSettingsPanel::fixedCaptionsFitTheirControls()
{
    Fixture f;
    QList<QWidget *> controls;
    for (int k = 0; k < 2; ++k)
        controls << f.panel->valuesButton(k) << f.panel->footerLabel(k);
    for (int k = 0; k < 3; ++k)
        controls << f.panel->footerButton(k);
    for (int k = 0; k < GroupCount; ++k)
        controls << f.panel->groupButton(k);
    for (int k = 0; k < 4; ++k)
        controls << f.panel->headerLabel(k);
    for (int i = 0; i < GroupData::ValueCount; ++i)
        controls << f.panel->letterLabel(i);

    // What is not a push button in this list is a QLabel, so the second cast relies on the lists
    // above being limited to those two kinds.
    for (QWidget *control : controls) {
        const auto *button = qobject_cast<QPushButton *>(control);
        const QString text = button ? button->text() : qobject_cast<QLabel *>(control)->text();
        // A button needs some room around its text, taken as 6 pixels in all; a label may use its
        // full width.
        const int margin = button ? 6 : 0;
        const int width = control->fontMetrics().horizontalAdvance(text) + margin;
        QVERIFY2(width <= control->width(),
            qPrintable(QStringLiteral("%1: %2 > %3").arg(text).arg(width).arg(control->width())));
    }
}

// A text pasted into a box, saved: the file and the box after Save hold the stored form, and the
// next load gives it back. A Linux input method's JIS forms become the code page 932 characters,
// and every line break becomes CR LF, which a one-line box shows as a mark.
void TestSettingsPanel::textIsSavedAsTheFilesCarryIt_data()
{
    QTest::addColumn<BoxOf>("box");
    QTest::addColumn<int>("file");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown"); // what a one-line box shows; empty for the meaning box

    const BoxOf meaning = [](Fixture &f) -> QWidget * { return f.editor().meaningBox(); };
    const BoxOf groupName = [](Fixture &f) -> QWidget * { return f.panel->groupNameBox(); };
    // The index is captured by value, since the returned function is called long after this one
    // has ended.
    const auto itemName = [](int k) {
        return BoxOf([k](Fixture &f) -> QWidget * { return f.panel->itemNameBox(k); });
    };
    const auto value = [](int i) {
        return BoxOf([i](Fixture &f) -> QWidget * { return f.panel->valueBox(i); });
    };
    const auto special = [](int k) {
        return BoxOf([k](Fixture &f) -> QWidget * { return f.panel->specialNumberBox(k); });
    };
    // File 2, field 4 is item 2, number 5. An empty string for the shown text is a placeholder
    // here, as the meaning box is not a one-line box.
    QTest::newRow("wave dash in a meaning") << meaning << 2 << 4 << ""
                                            << "1〜9"
                                            << "1～9"
                                            << "";
    QTest::newRow("double vertical line in the group name") << groupName << 0 << 7 << ""
                                                            << "A‖B"
                                                            << "A∥B"
                                                            << "A∥B";
    QTest::newRow("minus sign in an item name") << itemName(2) << 0 << 2 << ""
                                                << "−5"
                                                << "－5"
                                                << "－5";
    QTest::newRow("cent sign in a value") << value(3) << 0 << 11 << ""
                                          << "¢"
                                          << "￠"
                                          << "￠";
    // Special numbers start at field 68, so box 5 is field 73.
    QTest::newRow("pound sign in a special number") << special(5) << 0 << 73 << ""
                                                    << "£1"
                                                    << "￡1"
                                                    << "￡1";
    QTest::newRow("not sign in the last meaning") << meaning << 7 << 98 << ""
                                                  << "¬"
                                                  << "￢"
                                                  << "";
    QTest::newRow("em dash in the group name") << groupName << 0 << 7 << ""
                                               << "山—田"
                                               << "山―田"
                                               << "山―田";
    QTest::newRow("line feed in the group name") << groupName << 0 << 7 << ""
                                                 << "一\n二"
                                                 << "一\r\n二"
                                                 << "一↵二";
    QTest::newRow("lone carriage return in an item name") << itemName(0) << 0 << 0 << ""
                                                          << "一\r二"
                                                          << "一\r\n二"
                                                          << "一↵二";
    QTest::newRow("CR LF in a value") << value(0) << 0 << 8 << ""
                                      << "1\r\n2"
                                      << "1\r\n2"
                                      << "1↵2";
    // The loaded lone LF would survive untouched, but adding "c" makes the whole text an edited
    // one, so the old break is rewritten as CR LF as well.
    QTest::newRow("loaded lone LF, then an edit") << groupName << 0 << 7 << "a\nb"
                                                  << "c"
                                                  << "a\r\nbc"
                                                  << "a↵bc";
    // The mark that a one-line box shows for a break is also read as one: pasting it is the same
    // as pasting the break itself.
    QTest::newRow("mark pasted into a special number") << special(0) << 0 << 68 << ""
                                                       << "1↵2"
                                                       << "1\r\n2"
                                                       << "1↵2";
    QTest::newRow("lone CR and LF in a meaning") << meaning << 1 << 0 << ""
                                                 << "一\r二\n三"
                                                 << "一\r\n二\r\n三"
                                                 << "";
}

void TestSettingsPanel::textIsSavedAsTheFilesCarryIt()
{
    QFETCH(BoxOf, box);
    QFETCH(int, file);
    QFETCH(int, field);
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    Fixture f;
    f.open(3);
    // File k holds the meanings of item k, whose button is k - 1, and field n is number n + 1.
    // This has to come before the box is filled, since a switch loads other text into it.
    if (file > 0) {
        f.editor().itemButtonClicked(file - 1);
        f.editor().numberScrollBar()->setValue(field + 1);
    }
    QSignalSpy saved(f.panel.get(), &SettingsPanel::groupSaved);
    // The starting text replaces the one loaded from the file; it is empty in most rows, so that
    // the pasted text stands alone.
    if (auto *line = qobject_cast<LineBox *>(box(f)))
        line->setStoredText(before);
    else
        qobject_cast<TextBox *>(box(f))->setStoredText(before);
    Paste(box(f), pasted);

    f.panel->footerButtonClicked(SettingsPanel::SaveButton);

    QCOMPARE(f.sink.texts(), QStringList());
    // value() returns an empty string for an index past the end, so a file with too few fields
    // fails the comparison instead of stopping the run.
    QCOMPARE(f.fields(3, file).value(field), stored);
    // Save also puts the converted text back into the box; otherwise the box would show one text
    // and the file hold another until the next load.
    QCOMPARE(BoxText(box(f)), stored);
    if (auto *line = qobject_cast<QLineEdit *>(box(f)))
        QCOMPARE(line->text(), shown);
    // In the record, fields 0 to 6 are item names and match the editor's buttons by index; the
    // button must follow the conversion too.
    if (file == 0 && field < GroupData::ItemCount)
        QCOMPARE(f.editor().itemButton(field)->text(), stored);
    // A missing signal gives an empty string here and so a failed comparison, not an access out of
    // range.
    if (file == 0 && field == GroupNameField)
        QCOMPARE(saved.value(0).value(1).toString(), stored);

    // Going to group 5 and back discards what the box held, so the last check reads text that came
    // from the file.
    f.panel->groupButtonClicked(4);
    f.panel->groupButtonClicked(2);
    QCOMPARE(BoxText(box(f)), stored);
}

namespace {

// The longest run of dark pixels along one row: an underline under several characters.
int LongestDarkRun(const QImage &image)
{
    int longest = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            // A light pixel ends a run, and each row starts afresh. Strokes of characters are
            // short along a row while an underline is unbroken, so the longest run tells them
            // apart.
            run = qGray(image.pixel(x, y)) < 128 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

void SendPreEdit(QWidget *box, const QString &preEdit, const QString &commit = QString())
{
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    QList<QInputMethodEvent::Attribute> attributes;
    // The format covers the pre-edit from its first to its last character, as an input method
    // would send it. With no pre-edit there is nothing to format.
    if (!preEdit.isEmpty())
        attributes << QInputMethodEvent::Attribute(
            QInputMethodEvent::TextFormat, 0, int(preEdit.size()), underline);
    QInputMethodEvent event(preEdit, attributes);
    event.setCommitString(commit);
    // sendEvent() delivers at once, so the box can be grabbed or read straight after this call.
    QApplication::sendEvent(box, &event);
}

} // namespace

// The IPA faces at the boxes' 9.75 points are taller than the boxes: an input method's pre-edit
// underline fell below the box, so that the user could not tell pre-edit from committed text.
void TestSettingsPanel::oneLineBoxesShowThePreEditUnderline_data()
{
    // The rows take boxes in two type faces, as the room below the characters depends on the
    // font's height and its place in the box.
    QTest::addColumn<BoxOf>("box");
    QTest::newRow("value, Gothic")
        << BoxOf([](Fixture &f) -> QWidget * { return f.panel->valueBox(0); });
    QTest::newRow("special number, Gothic")
        << BoxOf([](Fixture &f) -> QWidget * { return f.panel->specialNumberBox(0); });
    QTest::newRow("group name, proportional Mincho")
        << BoxOf([](Fixture &f) -> QWidget * { return f.panel->groupNameBox(); });
    QTest::newRow("item name, proportional Mincho")
        << BoxOf([](Fixture &f) -> QWidget * { return f.panel->itemNameBox(0); });
}

void TestSettingsPanel::oneLineBoxesShowThePreEditUnderline()
{
    QFETCH(BoxOf, box);
    Fixture f;
    auto *line = qobject_cast<LineBox *>(box(f));
    const QString preEdit = QStringLiteral("てすと");
    // The box starts empty, so no other characters add to the measured runs.
    line->setStoredText(QString());
    line->setFocus();
    SendPreEdit(line, preEdit);
    const int underlined = LongestDarkRun(line->grab().toImage());
    // The same characters are now committed and lose their underline. The second picture is the
    // comparison: it shows how long a run the characters make by themselves.
    SendPreEdit(line, QString(), preEdit);
    QCOMPARE(line->storedText(), preEdit);
    const int committed = LongestDarkRun(line->grab().toImage());
    // A value box is narrower than the pre-edit: its underline runs from margin to margin.
    const int width
        = std::min(line->fontMetrics().horizontalAdvance(preEdit), line->width() - 2 * 3);
    // Two pixels are forgiven at the ends, and the plain text's run may be at most half the
    // underlined one. With a visible width of 24, the underline needs a run of 22 or more and, at
    // 22, the committed text may reach 11. The second condition keeps a border or a long stroke
    // from passing as the underline.
    QVERIFY2(underlined >= width - 2 && committed * 2 <= underlined,
        qPrintable(QStringLiteral("runs %1 and %2 under a text %3 wide as shown")
                       .arg(underlined)
                       .arg(committed)
                       .arg(width)));
}

// The panel is made of widgets and uses the clipboard, so this main creates a full application
// object before the tests run.
QTEST_MAIN(TestSettingsPanel)
#include "tst_settingspanel.moc"
