// The keyboard on the main window: the commands' shortcuts, Escape, Ctrl+C in the boxes, where the
// focus goes when an overlay opens and closes, Tab; and real double clicks through the window.
#include "screenfixture.h"

#include "screen/adder.h"
#include "screen/inputaids.h"
#include "settings/meaningeditor.h"
#include "settings/settingspanel.h"
#include "widgets/linecontrol.h"
#include "widgets/pane.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QWindow>

namespace {

using Check = std::function<void(Screen &)>;
using Setup = Check;
using ControlOf = std::function<QWidget *(Screen &)>;
using LabelOf = std::function<ClickLabel *(Screen &)>;
using PlaceOf = std::function<QPoint(Screen &)>; // a point in the window

// Presses a key sequence on the control that has the focus, as the user would.
void Press(Screen &s, const QKeySequence &keys)
{
    QWidget *target = s.w->focusWidget() ? s.w->focusWidget() : s.w;
    QTest::keySequence(target, keys);
}

// The key a label's tooltip names: the text between "(" and ")" or "、".
QKeySequence KeyInToolTip(const QString &toolTip)
{
    const qsizetype open = toolTip.indexOf(u'(');
    qsizetype end = toolTip.indexOf(u'、', open);
    if (end < 0)
        end = toolTip.indexOf(u')', open);
    return QKeySequence::fromString(toolTip.mid(open + 1, end - open - 1));
}

// A window as the user has it before the key: group 1 chosen, a name in the input box, a text in
// the output box, and the focus in the output box.
void Prepare(Screen &s)
{
    s.choose(1);
    s.w->inputBox()->setStoredText(QStringLiteral("ANNA"));
    s.w->outputBox()->setStoredText(QStringLiteral("出力"));
    s.w->outputBox()->setFocus();
}

// A point of a control (its centre by default) in the window's coordinates.
PlaceOf At(std::function<QWidget *(Screen &)> control, QPoint point = QPoint(-1, -1))
{
    return [=](Screen &s) {
        QWidget *w = control(s);
        return w->mapTo(s.w, point.x() < 0 ? w->rect().center() : point);
    };
}

} // namespace

Q_DECLARE_METATYPE(Check)
Q_DECLARE_METATYPE(ControlOf)
Q_DECLARE_METATYPE(LabelOf)
Q_DECLARE_METATYPE(PlaceOf)

class TestKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { InstallFontSubstitutions(); }

    // The key that a command label's tooltip names runs what a click on the label runs, focus
    // rule included.
    void keyInTheToolTipRunsTheCommand_data()
    {
        QTest::addColumn<LabelOf>("label");
        QTest::addColumn<QKeySequence>("key"); // empty: the one the tooltip names
        QTest::addColumn<Check>("check");
        QTest::addColumn<bool>("focusToInput");

        const auto command
            = [](Command c) { return LabelOf([c](Screen &s) { return s.w->commandLabel(c); }); };
        const Check calculated = [](Screen &s) {
            QCOMPARE(s.w->resultBox()->storedText(), QStringLiteral("3"));
            QCOMPARE(s.history().last(), QStringLiteral("3"));
        };
        QTest::newRow("計算") << command(Command::Calculate) << QKeySequence() << calculated
                              << true;
        QTest::newRow("計算 by Ctrl+Return")
            << command(Command::Calculate) << QKeySequence(Qt::CTRL | Qt::Key_Return) << calculated
            << true;
        QTest::newRow("直訳") << command(Command::DirectTranslation) << QKeySequence()
                              << Check([](Screen &s) {
                                     QCOMPARE(
                                         s.w->outputBox()->storedText(), QStringLiteral("1551"));
                                     QCOMPARE(s.history().last(), QString());
                                 })
                              << true;
        QTest::newRow("クリア") << command(Command::Clear) << QKeySequence()
                                << Check([](Screen &s) {
                                       QCOMPARE(s.w->inputBox()->storedText(), QString());
                                       QCOMPARE(s.w->outputBox()->storedText(), QString());
                                   })
                                << true;
        QTest::newRow("コピー") << command(Command::Copy) << QKeySequence() << Check([](Screen &) {
            QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("出力"));
        }) << true;
        QTest::newRow("設定") << command(Command::Settings) << QKeySequence()
                              << Check([](Screen &s) {
                                     QVERIFY(s.w->settingsPanel()->isVisible());
                                     QCOMPARE(
                                         s.w->focusWidget(), s.w->settingsPanel()->valueBox(0));
                                 })
                              << false;
        for (const int item : { 1, 7 }) {
            QTest::addRow("item %d", item) << LabelOf([item](Screen &s) {
                return s.w->itemLabel(item);
            }) << QKeySequence() << Check([item](Screen &s) {
                QCOMPARE(s.state.ShownItem, item);
                QVERIFY(s.w->itemMarker(item - 1)->isVisible());
            }) << true;
        }
        QTest::newRow("終了") << command(Command::Exit) << QKeySequence() << Check([](Screen &s) {
            QVERIFY(s.state.Ending);
            QVERIFY(!s.w->isVisible());
        }) << false;
    }

    void keyInTheToolTipRunsTheCommand()
    {
        QFETCH(LabelOf, label);
        QFETCH(QKeySequence, key);
        QFETCH(Check, check);
        QFETCH(bool, focusToInput);
        Screen s;
        // Shortcuts and the focus act in the active window.
        QVERIFY(QTest::qWaitForWindowActive(s.w));
        Prepare(s);
        QApplication::clipboard()->setText(QStringLiteral("stale"));
        if (key.isEmpty())
            key = KeyInToolTip(label(s)->toolTip());
        QVERIFY2(!key.isEmpty(), qPrintable(label(s)->toolTip()));

        Press(s, key);

        check(s);
        if (focusToInput)
            QCOMPARE(s.w->focusWidget(), s.w->inputBox());
    }

    // While an overlay covers the strip its labels cannot be clicked, and their keys do nothing;
    // Exit ends the program from anywhere, as closing the window does.
    void keysWaitWhileAnOverlayCovers_data()
    {
        QTest::addColumn<Setup>("cover");
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<bool>("ends");

        const Setup chooser = [](Screen &s) { Screen::click(s.w->controlStrip(), QPoint(3, 90)); };
        const Setup view = [](Screen &s) { Screen::click(s.w->enlargeTab()); };
        const Setup panel = [](Screen &s) { s.command(Command::Settings); };
        QTest::newRow("Calculate under the chooser")
            << chooser << QKeySequence(Qt::CTRL | Qt::Key_Return) << false;
        QTest::newRow("Clear under the enlarged view")
            << view << QKeySequence(Qt::CTRL | Qt::Key_L) << false;
        QTest::newRow("Direct translation under the settings panel")
            << panel << QKeySequence(Qt::CTRL | Qt::Key_T) << false;
        QTest::newRow("Exit under the settings panel")
            << panel << QKeySequence(Qt::CTRL | Qt::Key_Q) << true;
    }

    void keysWaitWhileAnOverlayCovers()
    {
        QFETCH(Setup, cover);
        QFETCH(QKeySequence, key);
        QFETCH(bool, ends);
        Screen s;
        // Shortcuts and the focus act in the active window.
        QVERIFY(QTest::qWaitForWindowActive(s.w));
        Prepare(s);
        cover(s);

        Press(s, key);

        QCOMPARE(s.state.Ending, ends);
        QCOMPARE(s.w->inputBox()->storedText(), QStringLiteral("ANNA"));
        QCOMPARE(s.w->outputBox()->storedText(), QStringLiteral("出力"));
        QCOMPARE(s.w->resultBox()->storedText(), QString());
    }

    // Ctrl+C in a box with a selection copies the selection; without one it is the Copy command.
    void copyKeyCopiesASelectionFirst_data()
    {
        QTest::addColumn<ControlOf>("box");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("clipboard");

        const ControlOf input = [](Screen &s) -> QWidget * { return s.w->inputBox(); };
        QTest::newRow("selection in the input box") << input << 1 << 3 << "NN";
        QTest::newRow("selection in the output box")
            << ControlOf([](Screen &s) -> QWidget * { return s.w->outputBox(); }) << 0 << 1 << "出";
        QTest::newRow("selection in the adder's display") << ControlOf([](Screen &s) -> QWidget * {
            s.command(Command::InputSwitch);
            QLineEdit &display = s.w->findChild<InputAids *>()->adder().adderDisplay();
            display.setText(QStringLiteral("12345"));
            return &display;
        }) << 1 << 3 << "23";
        QTest::newRow("nothing selected in the input box") << input << 0 << 0 << "出力";
    }

    void copyKeyCopiesASelectionFirst()
    {
        QFETCH(ControlOf, box);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, clipboard);
        Screen s;
        // Shortcuts and the focus act in the active window.
        QVERIFY(QTest::qWaitForWindowActive(s.w));
        Prepare(s);
        QWidget *control = box(s);
        if (auto *line = qobject_cast<QLineEdit *>(control)) {
            line->setSelection(from, to - from);
        } else {
            auto *edit = qobject_cast<TextBox *>(control);
            QTextCursor cursor = edit->textCursor();
            cursor.setPosition(from);
            cursor.setPosition(to, QTextCursor::KeepAnchor);
            edit->setTextCursor(cursor);
        }
        control->setFocus();
        QApplication::clipboard()->setText(QStringLiteral("stale"));

        Press(s, QKeySequence(Qt::CTRL | Qt::Key_C));

        QCOMPARE(QApplication::clipboard()->text(), clipboard);
    }

    // Escape closes what lies in front, as a click on it would.
    void escapeClosesTheFrontOverlay_data()
    {
        QTest::addColumn<Setup>("open");
        QTest::addColumn<Check>("closed");

        QTest::newRow("the chooser at start, choosing nothing")
            << Setup([](Screen &) {}) << Check([](Screen &s) {
                   QVERIFY(!s.w->chooser()->isVisible());
                   QCOMPARE(s.w->windowHandle()->title(), QStringLiteral("ヴェルモス"));
                   QCOMPARE(s.w->focusWidget(), s.w->inputBox());
               });
        QTest::newRow("the enlarged view") << Setup([](Screen &s) {
            s.choose(1);
            s.w->outputBox()->setStoredText(QStringLiteral("意味"));
            s.w->outputBox()->setFocus();
            Screen::click(s.w->enlargeTab());
        }) << Check([](Screen &s) {
            QVERIFY(!s.w->enlargedView()->isVisible());
            QVERIFY(s.w->enlargedText()->text().isEmpty());
            QCOMPARE(s.w->focusWidget(), s.w->outputBox());
        });
        QTest::newRow("the settings panel, without saving") << Setup([](Screen &s) {
            s.choose(1);
            s.command(Command::Settings);
            s.w->settingsPanel()->groupNameBox()->setFocus();
            QTest::keyClick(s.w->settingsPanel()->groupNameBox(), Qt::Key_X);
        }) << Check([](Screen &s) {
            QVERIFY(!s.w->settingsPanel()->isVisible());
            QCOMPARE(s.w->focusWidget(), s.w->inputBox());
            s.command(Command::Settings);
            QCOMPARE(s.w->settingsPanel()->groupNameBox()->storedText(), QStringLiteral("Alpha"));
        });
    }

    void escapeClosesTheFrontOverlay()
    {
        QFETCH(Setup, open);
        QFETCH(Check, closed);
        Screen s;
        // Shortcuts and the focus act in the active window.
        QVERIFY(QTest::qWaitForWindowActive(s.w));
        open(s);

        Press(s, QKeySequence(Qt::Key_Escape));

        closed(s);
        QVERIFY(!s.state.Ending);
    }

    // What is typed while an overlay covers the boxes goes into none of them: the settings panel
    // takes the focus (its first control) and gives it to the input box when it closes; the
    // chooser and the enlarged view give it back to where it was.
    void typingNeverGoesIntoACoveredBox_data()
    {
        QTest::addColumn<Setup>("open");
        QTest::addColumn<ControlOf>("typedInto");
        QTest::addColumn<Setup>("close");
        QTest::addColumn<ControlOf>("focusAfter");

        const ControlOf none = [](Screen &) -> QWidget * { return nullptr; };
        const ControlOf input = [](Screen &s) -> QWidget * { return s.w->inputBox(); };
        QTest::newRow("settings panel, closed by 設定終了")
            << Setup([](Screen &s) { s.command(Command::Settings); })
            << ControlOf([](Screen &s) -> QWidget * { return s.w->settingsPanel()->valueBox(0); })
            << Setup([](Screen &s) {
                   s.w->settingsPanel()->footerButton(SettingsPanel::EndButton)->click();
               })
            << input;
        QTest::newRow("chooser, a group chosen")
            << Setup([](Screen &s) { Screen::click(s.w->controlStrip(), QPoint(3, 90)); }) << none
            << Setup([](Screen &s) { s.choose(2); }) << input;
        QTest::newRow("enlarged view, focus in the output box before") << Setup([](Screen &s) {
            s.w->outputBox()->setFocus();
            Screen::click(s.w->enlargeTab());
        }) << none << Setup([](Screen &s) {
            Screen::click(s.w->enlargedView(), QPoint(5, 5));
        }) << ControlOf([](Screen &s) -> QWidget * { return s.w->outputBox(); });
    }

    void typingNeverGoesIntoACoveredBox()
    {
        QFETCH(Setup, open);
        QFETCH(ControlOf, typedInto);
        QFETCH(Setup, close);
        QFETCH(ControlOf, focusAfter);
        Screen s;
        // Shortcuts and the focus act in the active window.
        QVERIFY(QTest::qWaitForWindowActive(s.w));
        s.choose(1);
        s.w->inputBox()->setStoredText(QStringLiteral("ANNA"));
        s.w->outputBox()->setStoredText(QStringLiteral("出力"));
        s.w->inputBox()->setFocus();
        s.w->inputBox()->selectAll();
        open(s);

        QTest::keyClicks(s.w->focusWidget() ? s.w->focusWidget() : s.w, QStringLiteral("xy"));

        QCOMPARE(s.w->inputBox()->storedText(), QStringLiteral("ANNA"));
        QCOMPARE(s.w->outputBox()->storedText(), QStringLiteral("出力"));
        if (QWidget *box = typedInto(s)) {
            QCOMPARE(s.w->focusWidget(), box);
            QCOMPARE(qobject_cast<LineBox *>(box)->storedText(), QStringLiteral("1xy"));
        }
        close(s);
        QCOMPARE(s.w->focusWidget(), focusAfter(s));
    }

    // Tab moves among the controls that can be seen, as in a form: never into a box behind the
    // tall input box or an overlay, and never a tab character into a name or a meaning.
    void tabMovesAmongTheControlsThatCanBeSeen_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<ControlOf>("from");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QStringList>("visited"); // object names, or the panel's controls below

        const ControlOf input = [](Screen &s) -> QWidget * { return s.w->inputBox(); };
        const Setup nothing = [](Screen &) {};
        QTest::newRow("tall input box")
            << nothing << input << true << QStringList { "outputBox", "resultBox", "inputBox" };
        QTest::newRow("tall input box, backwards")
            << nothing << input << false << QStringList { "resultBox", "outputBox", "inputBox" };
        QTest::newRow("compact input box")
            << Setup([](Screen &s) { s.command(Command::InputSwitch); }) << input << true
            << QStringList { "adderDisplay", "outputBox", "resultBox", "inputBox" };
        QTest::newRow("settings panel, from the meaning box") << Setup([](Screen &s) {
            s.command(Command::Settings);
        }) << ControlOf([](Screen &s) -> QWidget * {
            return s.w->settingsPanel()->editor().meaningBox();
        }) << true << QStringList { "end", "save", "initialize", "A" };
        QTest::newRow("settings panel, backwards from the first value")
            << Setup([](Screen &s) { s.command(Command::Settings); })
            << ControlOf([](Screen &s) -> QWidget * { return s.w->settingsPanel()->valueBox(0); })
            << false << QStringList { "initialize", "save" };
    }

    void tabMovesAmongTheControlsThatCanBeSeen()
    {
        QFETCH(Setup, setup);
        QFETCH(ControlOf, from);
        QFETCH(bool, forward);
        QFETCH(QStringList, visited);
        Screen s;
        // Shortcuts and the focus act in the active window.
        QVERIFY(QTest::qWaitForWindowActive(s.w));
        s.choose(1);
        setup(s);
        s.w->inputBox()->setStoredText(QStringLiteral("ANNA"));
        QWidget *start = from(s);
        start->setFocus();
        auto nameOf = [&s](QWidget *w) -> QString {
            if (auto *panel = s.w->findChild<SettingsPanel *>()) {
                if (w == panel->footerButton(SettingsPanel::EndButton))
                    return QStringLiteral("end");
                if (w == panel->footerButton(SettingsPanel::SaveButton))
                    return QStringLiteral("save");
                if (w == panel->footerButton(SettingsPanel::InitializeButton))
                    return QStringLiteral("initialize");
                if (w == panel->valueBox(0))
                    return QStringLiteral("A");
            }
            return w ? w->objectName() : QString();
        };

        QStringList names;
        for (qsizetype k = 0; k < visited.size(); ++k) {
            QTest::keyClick(s.w->focusWidget(), forward ? Qt::Key_Tab : Qt::Key_Backtab,
                forward ? Qt::NoModifier : Qt::ShiftModifier);
            names << nameOf(s.w->focusWidget());
        }

        QCOMPARE(names, visited);
        QCOMPARE(s.w->inputBox()->storedText(), QStringLiteral("ANNA"));
        if (SettingsPanel *panel = s.w->findChild<SettingsPanel *>())
            QVERIFY(!panel->editor().meaningBox()->storedText().contains(u'\t'));
    }

    // Double clicks as the platform delivers them: press, release, double click, release. Each
    // acts once; the first click of one may close the overlay, and its second press then lands
    // on what lay under it without acting there.
    void doubleClickActsOnce_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<PlaceOf>("place");
        QTest::addColumn<Check>("check");

        const Setup chosen = [](Screen &s) {
            s.choose(1);
            s.w->inputBox()->setStoredText(QStringLiteral("ANNA"));
        };
        QTest::newRow("計算: one history entry") << chosen << At([](Screen &s) -> QWidget * {
            return s.w->commandLabel(Command::Calculate);
        }) << Check([](Screen &s) {
            QCOMPARE(s.history(), (QStringList { "", "", "", "", "3" }));
        });
        QTest::newRow("history label: its number inserted once")
            << Setup([](Screen &s) {
                   s.choose(1);
                   s.w->historyLabel(0)->setText(QStringLiteral("7"));
               })
            << At([](Screen &s) -> QWidget * { return s.w->historyLabel(0); })
            << Check(
                   [](Screen &s) { QCOMPARE(s.w->inputBox()->storedText(), QStringLiteral("7")); });
        // The lower part of group 1's label lies over 終了.
        QTest::newRow("chooser label over 終了: chosen, and the program goes on")
            << Setup([](Screen &) {})
            << At([](Screen &s) -> QWidget * { return s.w->groupLabel(0); }, QPoint(45, 11))
            << Check([](Screen &s) {
                   QVERIFY(!s.state.Ending);
                   QVERIFY(!s.w->chooser()->isVisible());
                   QCOMPARE(s.state.CalcGroup, 1);
               });
        // The chooser's background (between two rows of groups) lies over the strip's (between
        // 終了 and 設定), which opens the chooser.
        QTest::newRow("chooser background over the strip: closed")
            << Setup([](Screen &) {})
            << At([](Screen &s) -> QWidget * { return s.w->controlStrip(); }, QPoint(98, 17))
            << Check([](Screen &s) { QVERIFY(!s.w->chooser()->isVisible()); });
        QTest::newRow("enlarged view over 終了: closed, and the program goes on")
            << Setup([](Screen &s) {
                   s.choose(1);
                   Screen::click(s.w->enlargeTab());
               })
            << At([](Screen &s) -> QWidget * { return s.w->commandLabel(Command::Exit); })
            << Check([](Screen &s) {
                   QVERIFY(!s.state.Ending);
                   QVERIFY(!s.w->enlargedView()->isVisible());
               });
    }

    void doubleClickActsOnce()
    {
        QFETCH(Setup, setup);
        QFETCH(PlaceOf, place);
        QFETCH(Check, check);
        Screen s;
        // Shortcuts and the focus act in the active window.
        QVERIFY(QTest::qWaitForWindowActive(s.w));
        setup(s);

        QTest::mouseDClick(s.w->windowHandle(), Qt::LeftButton, {}, place(s));

        check(s);
    }

    // Slower clicks are two clicks.
    void twoClicksActTwice()
    {
        Screen s;
        // Shortcuts and the focus act in the active window.
        QVERIFY(QTest::qWaitForWindowActive(s.w));
        s.choose(1);
        s.w->inputBox()->setStoredText(QStringLiteral("ANNA"));
        QWidget *calculate = s.w->commandLabel(Command::Calculate);
        const QPoint at = calculate->mapTo(s.w, calculate->rect().center());

        QTest::mouseClick(s.w->windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseClick(s.w->windowHandle(), Qt::LeftButton, {}, at);

        QCOMPARE(s.history(), (QStringList { "", "", "", "3", "3" }));
    }
};

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
