// The input aids: the input-size toggle with its frame, the on-screen keyboard and the adder.

#include "screen/adder.h"
#include "screen/inputaids.h"
#include "screen/keyboard.h"
#include "state/runstate.h"
#include "widgets/bevel.h"
#include "widgets/look.h"
#include "widgets/pane.h"
#include "widgets/textbox.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>

#include <limits>

namespace {

const QColor Back = ColorFromBgr(0x00000000);
const QColor White = ColorFromBgr(0x00FFFFFF);
const QColor Dark = ColorFromBgr(0x00800000);

// The input pane as the main window has it after start-up: inputBox tall, its sunken frame in the
// pane's kept image, persistent drawing off; the keyboard and the adder behind inputBox.
struct InputPane {
    InputPane()
    {
        inputPane.resize(688, 153);
        inputBox = new TextBox(&inputPane);
        PlaceTwips(*inputBox, { 90, 150, 10005, 2025 });
        aids = new InputAids(state, inputPane, *inputBox);
        inputPane.show();
        inputPane.activateWindow();
        DrawBevel(Bevel::Sunken, inputPane, *inputBox);
        inputPane.setAutoRedraw(false);
    }

    void select(int start, int end)
    {
        QTextCursor cursor = inputBox->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        inputBox->setTextCursor(cursor);
    }

    RunState state;
    Pane inputPane;
    TextBox *inputBox;
    InputAids *aids;
};

// Runs the adder's buttons named in presses: a digit, "+", "ENTER", "C" or "▲"; "type:x" types
// x into the display by hand.
void Press(Adder &adder, const QStringList &presses)
{
    const QStringList commands { QStringLiteral("▲"), QStringLiteral("+"), QStringLiteral("ENTER"),
        QStringLiteral("C") };
    for (const QString &press : presses) {
        if (press.startsWith(QLatin1String("type:")))
            QTest::keyClicks(&adder.adderDisplay(), press.mid(5));
        else if (commands.contains(press))
            adder.adderButton(int(commands.indexOf(press)))->click();
        else
            adder.digitButton(press.toInt())->click();
    }
}

} // namespace

class TestInputAids : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void toggleInputSize();
    void inputBoxCoversAids_data();
    void inputBoxCoversAids();
    void keyboard_data();
    void keyboard();
    void adder_data();
    void adder();
    void adderFocus_data();
    void adderFocus();
};

void TestInputAids::initTestCase()
{
    InstallFontSubstitutions();
}

// Each toggle leaves exactly one frame in the kept image, fitted to the new height; the frame of
// the other height is gone.
void TestInputAids::toggleInputSize()
{
    InputPane input;
    const struct {
        int compact;
        int height;
        int otherHeight;
    } steps[] = { { 1, 705, 2025 }, { 0, 2025, 705 }, { 1, 705, 2025 } };

    for (const auto &step : steps) {
        input.aids->ToggleInputSize();
        input.inputPane.dropTransient(); // a repaint shows the kept image alone

        QCOMPARE(input.state.InputCompact, step.compact);
        QCOMPARE(TwipsGeometry(*input.inputBox), QRect(90, 150, 10005, step.height));
        QVERIFY(!input.inputPane.autoRedraw());
        const QImage shown = input.inputPane.composed();
        const int bottom = Px(150 + step.height);
        QCOMPARE(shown.pixelColor(Px(80), bottom - 2), Dark); // left side
        QCOMPARE(shown.pixelColor(Px(5000), bottom), White); // bottom side
        QCOMPARE(shown.pixelColor(Px(10095), bottom - 2), White); // right side
        QCOMPARE(shown.pixelColor(Px(5000), Px(150 + step.otherHeight)), Back);
        if (step.otherHeight > step.height) // the old sides below the box are gone too
            QCOMPARE(shown.pixelColor(Px(80), Px(150 + step.otherHeight) - 2), Back);
    }
}

// Tall, the input box hides the keyboard and the adder so they cannot be clicked; compact, it
// leaves them free.
void TestInputAids::inputBoxCoversAids_data()
{
    QTest::addColumn<int>("toggles");
    QTest::addColumn<bool>("covered");

    QTest::newRow("tall") << 0 << true;
    QTest::newRow("compact") << 1 << false;
    QTest::newRow("tall again") << 2 << true;
}

void TestInputAids::inputBoxCoversAids()
{
    QFETCH(int, toggles);
    QFETCH(bool, covered);

    InputPane input;
    for (int i = 0; i < toggles; ++i)
        input.aids->ToggleInputSize();

    const QList<QWidget *> aids { input.aids->keyboard().keyButton(16),
        input.aids->keyboard().keyButton(37), input.aids->keyboard().keyButton(35),
        input.aids->adder().adderButton(Adder::CopyCommand), input.aids->adder().digitButton(0) };
    for (QWidget *aid : aids) {
        const QPoint centre = aid->mapTo(&input.inputPane, aid->rect().center());
        QWidget *hit = input.inputPane.childAt(centre);
        QVERIFY(hit);
        QCOMPARE(hit == input.inputBox || input.inputBox->isAncestorOf(hit), covered);
        if (!covered)
            QCOMPARE(hit, aid);
    }
}

// Letters and digits go in at the caret in place of the selection; the last four buttons act as
// the keys Space, Enter, Backspace and Delete. The focus ends in the input box.
void TestInputAids::keyboard_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selEnd");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caret");

    QTest::newRow("A replaces the selection") << 0 << "1XYZ2" << 1 << 4 << "1A2" << 2;
    QTest::newRow("0 is button 35") << 35 << "AB" << 1 << 1 << "A0B" << 2;
    QTest::newRow("1 is button 26") << 26 << "AB" << 2 << 2 << "AB1" << 3;
    QTest::newRow("Z into an empty box") << 25 << "" << 0 << 0 << "Z" << 1;
    QTest::newRow("Space") << 36 << "AB" << 1 << 1 << "A B" << 2;
    QTest::newRow("Space replaces the selection") << 36 << "ABC" << 0 << 2 << " C" << 1;
    QTest::newRow("Enter starts a new line") << 37 << "AB" << 1 << 1 << "A\r\nB" << 2;
    QTest::newRow("Backspace") << 38 << "ABC" << 2 << 2 << "AC" << 1;
    QTest::newRow("Backspace at the start") << 38 << "AB" << 0 << 0 << "AB" << 0;
    QTest::newRow("Backspace removes the selection") << 38 << "ABCD" << 3 << 1 << "AD" << 1;
    QTest::newRow("Delete") << 39 << "ABC" << 1 << 1 << "AC" << 1;
    QTest::newRow("Delete at the end") << 39 << "AB" << 2 << 2 << "AB" << 2;
    QTest::newRow("Delete removes the selection") << 39 << "ABCD" << 1 << 3 << "AD" << 1;
}

void TestInputAids::keyboard()
{
    QFETCH(int, button);
    QFETCH(QString, before);
    QFETCH(int, selStart);
    QFETCH(int, selEnd);
    QFETCH(QString, after);
    QFETCH(int, caret);

    InputPane input;
    QVERIFY(QTest::qWaitForWindowActive(&input.inputPane));
    input.inputBox->setStoredText(before);
    input.select(selStart, selEnd);
    input.aids->adder().adderDisplay().setFocus();

    input.aids->keyboard().keyButton(button)->click();
    QCoreApplication::sendPostedEvents(); // the key strokes are posted, as typed keys are

    QCOMPARE(input.inputBox->storedText(), after);
    QCOMPARE(input.inputBox->textCursor().position(), caret);
    QVERIFY(!input.inputBox->textCursor().hasSelection());
    QCOMPARE(QApplication::focusWidget(), input.inputBox);
}

void TestInputAids::adder_data()
{
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<QString>("display");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("fresh");
    QTest::addColumn<QString>("inputBox");

    const int max = std::numeric_limits<std::int32_t>::max();
    const int min = std::numeric_limits<std::int32_t>::min();
    QTest::newRow("digits build a number")
        << QStringList { "1", "2", "0" } << "120" << 0 << 0 << "";
    QTest::newRow("+ stores the display") << QStringList { "1", "2", "+" } << "12" << 12 << 1 << "";
    QTest::newRow("12 + 5 ENTER") << QStringList { "1", "2", "+", "5", "ENTER" } << "17" << 0 << 0
                                  << "";
    QTest::newRow("12 + 5 + 3 ENTER: the second + shows the sum")
        << QStringList { "1", "2", "+", "5", "+", "3", "ENTER" } << "20" << 0 << 0 << "";
    QTest::newRow("12 + 5 +") << QStringList { "1", "2", "+", "5", "+" } << "17" << 17 << 1 << "";
    QTest::newRow("5 + + adds the display again")
        << QStringList { "5", "+", "+" } << "10" << 10 << 1 << "";
    QTest::newRow("a digit after ENTER is appended")
        << QStringList { "1", "2", "+", "5", "ENTER", "3" } << "173" << 0 << 0 << "";
    QTest::newRow("+ directly before ENTER keeps the next digit fresh")
        << QStringList { "5", "+", "ENTER", "3" } << "3" << 0 << 0 << "";
    QTest::newRow("ENTER on an empty display") << QStringList { "ENTER" } << "0" << 0 << 0 << "";
    QTest::newRow("C resets display, total and flag")
        << QStringList { "1", "2", "+", "3", "C" } << "" << 0 << 0 << "";
    QTest::newRow("the total keeps 32 bits")
        << QStringList { "type:2147483647", "+" } << "2147483647" << max << 1 << "";
    QTest::newRow("the lowest 32-bit total")
        << QStringList { "type:-2147483648", "+" } << "-2147483648" << min << 1 << "";
    QTest::newRow("overflow of the running total")
        << QStringList { "2", "1", "4", "7", "4", "8", "3", "6", "4", "7", "+", "1", "+" }
        << "OVF ERROR" << 0 << 0 << "";
    QTest::newRow("overflow of a first total rounded up")
        << QStringList { "type:2147483647.5", "+" } << "OVF ERROR" << 0 << 0 << "";
    QTest::newRow("a display beyond double precision")
        << QStringList { "type:1e400", "ENTER" } << "OVF ERROR" << 0 << 0 << "";
    QTest::newRow("a digit replaces OVF ERROR")
        << QStringList { "type:2147483647", "+", "1", "+", "7" } << "7" << 0 << 0 << "";
    QTest::newRow("the display keeps 2.5, the total takes 2")
        << QStringList { "type:2.5", "+" } << "2.5" << 2 << 1 << "";
    QTest::newRow("2.5 + 1 ENTER")
        << QStringList { "type:2.5", "+", "1", "ENTER" } << "3" << 0 << 0 << "";
    QTest::newRow("3.5 rounds to 4") << QStringList { "type:3.5", "+" } << "3.5" << 4 << 1 << "";
    QTest::newRow("a sum with a fraction")
        << QStringList { "1", "2", "+", "2", "type:.5", "ENTER" } << "14.5" << 0 << 0 << "";
    QTest::newRow("typing by hand does not start a new number")
        << QStringList { "1", "2", "+", "type:3", "ENTER" } << "135" << 0 << 1 << "";
    QTest::newRow("negative numbers")
        << QStringList { "type:-5", "+", "3", "ENTER" } << "-2" << 0 << 0 << "";
    QTest::newRow("text reads 0") << QStringList { "type:abc", "+", "4", "ENTER" } << "4" << 0 << 0
                                  << "";
    QTest::newRow("▲ copies the display into inputBox")
        << QStringList { "1", "2", "▲" } << "12" << 0 << 0 << "12";
    QTest::newRow("▲ copies OVF ERROR too") << QStringList { "type:2147483647", "+", "1", "+", "▲" }
                                            << "OVF ERROR" << 0 << 0 << "OVF ERROR";
}

void TestInputAids::adder()
{
    QFETCH(QStringList, presses);
    QFETCH(QString, display);
    QFETCH(int, total);
    QFETCH(int, fresh);
    QFETCH(QString, inputBox);

    InputPane input;
    Press(input.aids->adder(), presses);

    QCOMPARE(input.aids->adder().adderDisplay().text(), display);
    QCOMPARE(input.state.AdderTotal, total);
    QCOMPARE(input.state.AdderFresh, fresh);
    QCOMPARE(input.inputBox->storedText(), inputBox);
}

// Every adder button ends with the focus in the display, except a command that failed.
void TestInputAids::adderFocus_data()
{
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<bool>("inDisplay");

    QTest::newRow("digit") << QStringList { "4" } << true;
    QTest::newRow("+") << QStringList { "4", "+" } << true;
    QTest::newRow("ENTER") << QStringList { "ENTER" } << true;
    QTest::newRow("C") << QStringList { "C" } << true;
    QTest::newRow("▲") << QStringList { "▲" } << true;
    QTest::newRow("failed +") << QStringList { "type:9999999999", "+" } << false;
}

void TestInputAids::adderFocus()
{
    QFETCH(QStringList, presses);
    QFETCH(bool, inDisplay);

    InputPane input;
    QVERIFY(QTest::qWaitForWindowActive(&input.inputPane));
    Adder &adder = input.aids->adder();
    const QString last = presses.takeLast();
    Press(adder, presses);
    input.inputBox->setFocus();

    Press(adder, { last });

    QWidget *expected = inDisplay ? static_cast<QWidget *>(&adder.adderDisplay()) : input.inputBox;
    QCOMPARE(QApplication::focusWidget(), expected);
}

QTEST_MAIN(TestInputAids)
#include "tst_inputaids.moc"
