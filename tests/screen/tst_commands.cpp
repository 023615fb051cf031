// The commands of the control strip, the history row, the report labels, Copy and the enlarged
// view, on a real main window with real pacing.
#include "screenfixture.h"

#include "settings/settingspanel.h"
#include "state/boxtext.h"
#include "widgets/linecontrol.h"
#include "widgets/pane.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTextCursor>

#include <cmath>

namespace {

using LabelOf = std::function<ClickLabel *(MainWindow &)>;

int VisibleMarker(const MainWindow &w)
{
    int visible = -1;
    for (int j = 0; j < 7; ++j) {
        if (w.itemMarker(j)->isVisible()) {
            if (visible >= 0)
                return -2; // more than one
            visible = j;
        }
    }
    return visible;
}

} // namespace

Q_DECLARE_METATYPE(LabelOf)

class TestCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { InstallFontSubstitutions(); }

    void calculate_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("item"); // 1..7, or 0: none chosen
        QTest::addColumn<QStringList>("paced");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("newest");
        QTest::addColumn<QStringList>("report");

        const QStringList anna = { QStringLiteral("有効文字数 = 4"), QStringLiteral("偶数 = 0"),
            QStringLiteral("奇数 = 4"), QStringLiteral("計算一回目 = 12"),
            QStringLiteral("計算二回目 = 3"), QStringLiteral("計算三回目 = 0") };
        QTest::newRow("ANNA with item 2") << 1 << "ANNA" << 2 << QStringList { "A", "N", "N", "A" }
                                          << "3" << MeaningText(1, 2, 3) << "3" << anna;
        QTest::newRow("ANNA without item")
            << 1 << "ANNA" << 0 << QStringList { "A", "N", "N", "A" } << "3"
            << ""
            << "3" << anna;
        QTest::newRow("empty input") << 1 << "" << 1 << QStringList {} << ""
                                     << ""
                                     << "" << BareReport;
        // No digits: the last character stays, reads 0, and gives no meaning.
        QTest::newRow("punctuation only") << 1 << "!?" << 1 << QStringList { "!", "?" } << "?"
                                          << ""
                                          << "" << BareReport;
        // A line break is a carriage return and a line feed: one pause each.
        QTest::newRow("two lines")
            << 1 << "A\r\nB" << 1 << QStringList { "A", "\r", "\n", "B" } << "3"
            << MeaningText(1, 1, 3) << "3"
            << QStringList { QStringLiteral("有効文字数 = 2"), QStringLiteral("偶数 = 1"),
                   QStringLiteral("奇数 = 1"), QStringLiteral("計算一回目 = 3"),
                   QStringLiteral("計算二回目 = 0"), QStringLiteral("計算三回目 = 0") };
        // No result, but the last character is a digit: the item's meaning for it is shown.
        QTest::newRow("digit without a value") << 3 << "5" << 1 << QStringList { "5" } << "5"
                                               << MeaningText(3, 1, 5) << "" << BareReport;
    }

    void calculate()
    {
        QFETCH(int, group);
        QFETCH(QString, input);
        QFETCH(int, item);
        QFETCH(QStringList, paced);
        QFETCH(QString, result);
        QFETCH(QString, output);
        QFETCH(QString, newest);
        QFETCH(QStringList, report);

        Screen s;
        s.choose(group);
        if (item)
            s.item(item);
        s.w->outputBox()->setStoredText(QStringLiteral("old output"));
        QStringList shown;
        connect(s.w, &MainWindow::characterPaced, s.w, [&](const QString &c) {
            shown << s.w->resultBox()->storedText();
            Q_UNUSED(c);
        });
        s.calculate(input);

        QCOMPARE(shown, paced);
        QCOMPARE(s.w->resultBox()->storedText(), result);
        QCOMPARE(s.w->outputBox()->storedText(), output);
        QCOMPARE(s.w->historyLabel(0)->text(), newest);
        QCOMPARE(s.report(), report);
        QCOMPARE(s.state.PacingFlag, 0);
    }

    void historyKeepsTheLastFive()
    {
        Screen s;
        s.choose(1);
        for (const char *input : { "A", "B", "C", "D", "E", "U" }) // results 1 to 6
            s.calculate(QString::fromLatin1(input));
        QCOMPARE(s.history(), (QStringList { "2", "3", "4", "5", "6" }));
        s.calculate(QStringLiteral("?")); // no result: no shift
        QCOMPARE(s.history(), (QStringList { "2", "3", "4", "5", "6" }));
        QCOMPARE(s.w->resultBox()->storedText(), QStringLiteral("?"));
    }

    void directTranslation()
    {
        Screen s;
        s.choose(1);
        s.item(3); // item 3 stays chosen and is not used
        s.w->inputBox()->setStoredText(QStringLiteral("ANNA"));
        s.command(Command::DirectTranslation);
        QCOMPARE(s.w->outputBox()->storedText(), QStringLiteral("1551"));
        QCOMPARE(s.w->resultBox()->storedText(), QStringLiteral("3"));
        QCOMPARE(s.w->reportLabel(3)->text(), QStringLiteral("計算一回目 = 12"));
        QCOMPARE(s.history(), QStringList(5, QString()));
        QCOMPARE(s.state.ShownItem, 3);
        QVERIFY(s.state.TranslatedText.isEmpty());
    }

    void directTranslationOfEmptyInputShowsTheLastCalculation()
    {
        Screen s;
        s.choose(1);
        s.calculate(QStringLiteral("AB\r\nC"));
        s.w->inputBox()->setStoredText(QString());
        s.command(Command::DirectTranslation);
        QCOMPARE(s.w->outputBox()->storedText(), QStringLiteral("12\r\n3"));
        QCOMPARE(s.w->resultBox()->storedText(), QString());
        QCOMPARE(s.report(), BareReport);
        s.command(Command::DirectTranslation);
        QCOMPARE(s.w->outputBox()->storedText(), QString());
    }

    void typedLineBreakReachesTheEngineAsCrLf()
    {
        Screen s;
        s.choose(1);
        s.w->inputBox()->setFocus();
        QTest::keyClicks(s.w->inputBox(), QStringLiteral("AB"));
        QTest::keyClick(s.w->inputBox(), Qt::Key_Return);
        QTest::keyClicks(s.w->inputBox(), QStringLiteral("C"));
        s.command(Command::DirectTranslation);
        QCOMPARE(s.w->outputBox()->storedText(), QStringLiteral("12\r\n3"));
    }

    void itemReadsTheResultBox_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("output");
        QTest::newRow("number") << "7" << MeaningText(1, 2, 7);
        QTest::newRow("half rounds to even") << "7.5" << MeaningText(1, 2, 8);
        QTest::newRow("leading blanks and sign") << " +12abc" << MeaningText(1, 2, 12);
        QTest::newRow("99 is the last meaning") << "99" << MeaningText(1, 2, 99);
        QTest::newRow("100 has no meaning") << "100"
                                            << "";
        QTest::newRow("150 has no meaning") << "150"
                                            << "";
        // Beyond 16 bits, and beyond every integer: no meaning, and no error either.
        QTest::newRow("too large for 16 bits") << "40000"
                                               << "";
        QTest::newRow("beyond every integer") << "1e400"
                                              << "";
        QTest::newRow("empty keeps the output") << ""
                                                << "before";
        QTest::newRow("zero keeps the output") << "0.4"
                                               << "before";
        QTest::newRow("negative keeps the output") << "-3"
                                                   << "before";
        QTest::newRow("text keeps the output") << "A"
                                               << "before";
    }

    void itemReadsTheResultBox()
    {
        QFETCH(QString, result);
        QFETCH(QString, output);
        Screen s;
        s.choose(1);
        s.w->resultBox()->setStoredText(result);
        s.w->outputBox()->setStoredText(QStringLiteral("before"));
        s.item(2);
        QCOMPARE(s.w->outputBox()->storedText(), output);
        QCOMPARE(s.state.ShownItem, 2);
        QCOMPARE(VisibleMarker(*s.w), 1);
        QVERIFY(s.sink.messages.isEmpty());
    }

    void itemMarkerMovesAndStaysThroughClear()
    {
        Screen s;
        s.choose(1);
        QCOMPARE(VisibleMarker(*s.w), -1);
        s.item(1);
        s.item(7);
        QCOMPARE(VisibleMarker(*s.w), 6);
        QCOMPARE(s.w->itemMarker(6)->geometry().center().x(),
            (s.w->itemLabel(7)->geometry().left() + s.w->itemLabel(7)->geometry().right()) / 2);
        s.calculate(QStringLiteral("ANNA"));
        s.command(Command::Clear);
        QCOMPARE(VisibleMarker(*s.w), 6);
        QCOMPARE(s.state.ShownItem, 7);
        QCOMPARE(s.history(), (QStringList { "", "", "", "", "3" }));
        QVERIFY(s.w->inputBox()->storedText().isEmpty() && s.w->outputBox()->storedText().isEmpty()
            && s.w->resultBox()->storedText().isEmpty());
        QCOMPARE(s.report(), BareReport);
        QVERIFY(s.state.TranslatedText.isEmpty());
    }

    void historyLabelInsertsAtTheCaret_data()
    {
        QTest::addColumn<int>("label");
        QTest::addColumn<QString>("expected");
        QTest::newRow("newest replaces the selection") << 0 << "x3y";
        QTest::newRow("older one") << 1 << "x5y";
        QTest::newRow("empty label deletes the selection") << 4 << "xy";
    }

    void historyLabelInsertsAtTheCaret()
    {
        QFETCH(int, label);
        QFETCH(QString, expected);
        Screen s;
        s.choose(1);
        s.calculate(QStringLiteral("E")); // 5
        s.calculate(QStringLiteral("C")); // 3
        s.w->inputBox()->setStoredText(QStringLiteral("xANy"));
        QTextCursor cursor = s.w->inputBox()->textCursor();
        cursor.setPosition(1);
        cursor.setPosition(3, QTextCursor::KeepAnchor); // "AN"
        s.w->inputBox()->setTextCursor(cursor);
        s.w->resultBox()->setFocus();
        Screen::click(s.w->historyLabel(label));
        QCOMPARE(s.w->inputBox()->storedText(), expected);
        QCOMPARE(s.w->focusWidget(), s.w->inputBox());
    }

    void historyClearLeavesEverythingElse()
    {
        Screen s;
        s.choose(1);
        s.calculate(QStringLiteral("E"));
        s.calculate(QStringLiteral("C"));
        s.w->outputBox()->setFocus();
        Screen::click(s.w->historyLabel(5));
        QCOMPARE(s.history(), QStringList(5, QString()));
        QCOMPARE(s.w->resultBox()->storedText(), QStringLiteral("3"));
        QCOMPARE(s.w->focusWidget(), s.w->outputBox());
    }

    void copyPutsTheOutputOnTheClipboard_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("meaning with a line break") << "一行目\r\n二行目"
                                                   << "一行目\n二行目";
        QTest::newRow("empty output") << ""
                                      << "";
    }

    void copyPutsTheOutputOnTheClipboard()
    {
        QFETCH(QString, output);
        QFETCH(QString, clipboard);
        Screen s;
        QApplication::clipboard()->setText(QStringLiteral("stale"));
        s.w->outputBox()->setStoredText(output);
        s.command(Command::Copy);
        QCOMPARE(QApplication::clipboard()->text(), clipboard);
    }

    // Settings gives the focus to the panel instead (tst_keys).
    void everyCommandButExitAndSettingsFocusesTheInput_data()
    {
        QTest::addColumn<LabelOf>("label");
        for (Command c : { Command::InputSwitch, Command::Calculate, Command::Clear,
                 Command::DirectTranslation, Command::Copy })
            QTest::newRow(qPrintable(QStringLiteral("command %1").arg(int(c))))
                << LabelOf([c](MainWindow &w) { return w.commandLabel(c); });
        for (int item : { 1, GroupData::ItemCount })
            QTest::newRow(qPrintable(QStringLiteral("item %1").arg(item)))
                << LabelOf([item](MainWindow &w) { return w.itemLabel(item); });
    }

    void everyCommandButExitAndSettingsFocusesTheInput()
    {
        QFETCH(LabelOf, label);
        Screen s;
        s.choose(1);
        s.w->outputBox()->setFocus();
        Screen::click(label(*s.w));
        QCOMPARE(s.w->focusWidget(), s.w->inputBox());
    }

    void settingsOpensOnTheCalculationGroup()
    {
        Screen s;
        s.choose(7);
        s.state.SetGroup = 1;
        s.command(Command::Settings);
        QVERIFY(s.w->settingsPanel()->isVisible());
        QCOMPARE(s.state.SetGroup, 7);
    }

    void inputSwitchTogglesTheHeight()
    {
        Screen s;
        s.command(Command::InputSwitch);
        QCOMPARE(TwipsGeometry(*s.w->inputBox()), QRect(90, 150, 10005, 705));
        QCOMPARE(s.state.InputCompact, 1);
        s.command(Command::InputSwitch);
        QCOMPARE(TwipsGeometry(*s.w->inputBox()), QRect(90, 150, 10005, 2025));
        QCOMPARE(s.state.InputCompact, 0);
    }

    void enlargedViewCentresItsLabels_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("result");
        QTest::newRow("two lines and a number") << "一行目\r\nずっと長い二行目"
                                                << "3";
        QTest::newRow("both empty") << ""
                                    << "";
    }

    void enlargedViewCentresItsLabels()
    {
        QFETCH(QString, output);
        QFETCH(QString, result);
        Screen s;
        s.w->outputBox()->setStoredText(output);
        s.w->resultBox()->setStoredText(result);
        Screen::click(s.w->enlargeTab());
        MainWindow *w = s.w;
        QVERIFY(w->enlargedView()->isVisible());
        QCOMPARE(w->enlargedText()->text(), ToBoxText(output));
        QCOMPARE(w->enlargedNumber()->text(), result);
        QCOMPARE(w->enlargedNumber()->font().pixelSize(), 85); // 64 point at 96 dots per inch
        QCOMPARE(w->enlargedText()->size(), w->enlargedText()->sizeHint());
        if (!output.isEmpty())
            QCOMPARE(
                w->enlargedText()->height(), 2 * w->enlargedText()->fontMetrics().lineSpacing());

        // The meaning text centred exactly, the number 50 twips (3 pixels) right of the centre,
        // both to the rounding of one pixel.
        const double centreX = 10215 / 2.0 / 15;
        const double centreY = 6165 / 2.0 / 15;
        const QRect meaning = w->enlargedText()->geometry();
        const QRect number = w->enlargedNumber()->geometry();
        QVERIFY(std::abs(meaning.x() + meaning.width() / 2.0 - centreX) <= 1);
        QVERIFY(std::abs(meaning.y() + meaning.height() / 2.0 - centreY) <= 1);
        QVERIFY(std::abs(number.x() + number.width() / 2.0 - (centreX + 50 / 15.0)) <= 1);
        QVERIFY(std::abs(number.y() + number.height() / 2.0 - centreY) <= 1);

        Screen::click(w->enlargedView(), QPoint(5, 5));
        QVERIFY(!w->enlargedView()->isVisible());
        QVERIFY(w->enlargedText()->text().isEmpty() && w->enlargedNumber()->text().isEmpty());
    }

    void enlargedViewClosesOnItsLabels_data()
    {
        QTest::addColumn<int>("label");
        QTest::newRow("meaning") << 11;
        QTest::newRow("number") << 12;
    }

    void enlargedViewClosesOnItsLabels()
    {
        QFETCH(int, label);
        Screen s;
        s.w->outputBox()->setStoredText(QStringLiteral("意味"));
        s.w->resultBox()->setStoredText(QStringLiteral("8"));
        Screen::click(s.w->enlargeTab());
        Screen::click(label == 11 ? s.w->enlargedText() : s.w->enlargedNumber());
        QVERIFY(!s.w->enlargedView()->isVisible());
    }

    // Closing the window (its close button, Ctrl+Q) while the settings panel holds unsaved edits
    // asks first; キャンセル keeps the program running with the edits, and without edits it
    // ends at once.
    void closingAsksAboutTheSettingsPanelsEdits_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("ends");
        QTest::newRow("no edits") << false << int(SaveAnswer::Cancel) << true;
        QTest::newRow("edits, cancel") << true << int(SaveAnswer::Cancel) << false;
        QTest::newRow("edits, do not save") << true << int(SaveAnswer::Discard) << true;
        QTest::newRow("edits, save") << true << int(SaveAnswer::Save) << true;
    }

    void closingAsksAboutTheSettingsPanelsEdits()
    {
        QFETCH(bool, edited);
        QFETCH(int, answer);
        QFETCH(bool, ends);
        Screen s;
        s.choose(1);
        s.command(Command::Settings);
        if (edited)
            s.w->settingsPanel()->groupNameBox()->setStoredText(QStringLiteral("新しい名前"));
        s.sink.answers = { SaveAnswer(answer) };

        s.w->close();

        QCOMPARE(s.sink.questions.size(), edited ? 1 : 0);
        QCOMPARE(s.state.Ending, ends);
        QCOMPARE(s.w->isVisible(), !ends);
        QCOMPARE(ReadGroupName(s.appDir, 1),
            answer == int(SaveAnswer::Save) ? QStringLiteral("新しい名前")
                                            : QStringLiteral("Alpha"));
    }

    // After a Save of the calculation group the calculation uses what was saved, and the caption
    // shows the saved name, without choosing the group again; a Save of another group changes
    // neither.
    void saveOfTheCalculationGroupIsCalculatedWith()
    {
        Screen s;
        s.choose(1);
        s.command(Command::Settings);
        SettingsPanel *panel = s.w->settingsPanel();
        panel->groupButtonClicked(1); // group 2, Beta: every value "2"
        panel->valueBox(0)->setStoredText(QStringLiteral("9"));
        panel->footerButton(SettingsPanel::SaveButton)->click();
        panel->groupButtonClicked(0); // group 1, Alpha, the calculation group
        panel->valueBox(0)->setStoredText(QStringLiteral("7"));
        panel->groupNameBox()->setStoredText(QStringLiteral("新しい名前"));
        panel->footerButton(SettingsPanel::SaveButton)->click();
        panel->footerButton(SettingsPanel::EndButton)->click();
        QVERIFY(s.sink.questions.isEmpty());

        s.calculate(QStringLiteral("A"));
        QCOMPARE(s.w->resultBox()->storedText(), QStringLiteral("7"));
        QCOMPARE(s.w->windowTitle(), QStringLiteral("ヴェルモス  新しい名前"));
        QCOMPARE(s.state.CalcGroup, 1);
    }
};

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
