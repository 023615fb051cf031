// The group chooser: choosing a group, closing and opening the chooser.
#include "screenfixture.h"

#include "screen/chooserkeys.h"
#include "settings/settingspanel.h"
#include "widgets/linecontrol.h"
#include "widgets/pane.h"

#include <QTextDocument>
#include <QWindow>

namespace {

// What a tooltip shows, as plain text.
QString ShownToolTip(const QWidget *widget)
{
    QTextDocument document;
    document.setHtml(widget->toolTip());
    return widget->toolTip().isEmpty() ? QString() : document.toPlainText();
}

} // namespace

class TestChooser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { InstallFontSubstitutions(); }

    void choosingLoadsTheGroup_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("valueOfA");
        QTest::newRow("group 1") << 1 << "ヴェルモス  Alpha"
                                 << "1";
        QTest::newRow("group 2") << 2 << "ヴェルモス  Beta"
                                 << "2";
        QTest::newRow("group 7, second row") << 7 << "ヴェルモス  Gamma"
                                             << "1";
        // A group without files is chosen like any other: everything it would fill is empty.
        QTest::newRow("empty group 25") << 25 << "ヴェルモス  "
                                        << "";
    }

    void choosingLoadsTheGroup()
    {
        QFETCH(int, group);
        QFETCH(QString, caption);
        QFETCH(QString, valueOfA);
        Screen s;
        s.w->outputBox()->setStoredText(QStringLiteral("old output"));
        s.choose(group);
        QCOMPARE(s.state.CalcGroup, group);
        QCOMPARE(s.state.CalcData.Values[0], valueOfA);
        QCOMPARE(s.w->windowTitle(), caption);
        for (int item = 1; item <= 7; ++item)
            QCOMPARE(s.w->itemLabel(item)->text(), s.state.CalcData.itemName(item));
        QCOMPARE(s.w->itemLabel(3)->text(),
            valueOfA.isEmpty() ? QString() : QStringLiteral("項目%1-3").arg(group));
        QVERIFY(s.w->outputBox()->storedText().isEmpty());
        QVERIFY(!s.w->chooser()->isVisible());
    }

    void choosingKeepsItemHistoryAndInput()
    {
        Screen s;
        s.choose(1);
        s.item(3);
        s.calculate(QStringLiteral("ANNA"));
        s.w->outputBox()->setFocus();
        Screen::click(s.w->controlStrip(), QPoint(3, 90)); // the strip's background
        QVERIFY(s.w->chooser()->isVisible());
        s.choose(2);
        QCOMPARE(s.w->itemLabel(3)->text(), QStringLiteral("項目2-3"));
        QVERIFY(s.w->itemMarker(2)->isVisible());
        QCOMPARE(s.w->inputBox()->storedText(), QStringLiteral("ANNA"));
        QCOMPARE(s.w->resultBox()->storedText(), QStringLiteral("3"));
        QCOMPARE(s.w->historyLabel(0)->text(), QStringLiteral("3"));
        QVERIFY(s.w->outputBox()->storedText().isEmpty());
        QCOMPARE(s.w->focusWidget(), s.w->outputBox());
        // The next Calculate shows the new group's meaning for the chosen item.
        s.command(Command::Calculate);
        QCOMPARE(s.w->resultBox()->storedText(), QStringLiteral("8")); // 2+2+2+2
        QCOMPARE(s.w->outputBox()->storedText(), MeaningText(2, 3, 8));
    }

    void closingWithoutChoosing()
    {
        Screen s;
        Screen::click(s.w->chooser(), QPoint(5, 5));
        QVERIFY(!s.w->chooser()->isVisible());
        QCOMPARE(s.w->windowTitle(), QStringLiteral("ヴェルモス"));
        QCOMPARE(s.w->itemLabel(1)->text(), QString());
        // Nothing is loaded: no letter has a value, so there is no result.
        s.calculate(QStringLiteral("ANNA"));
        QCOMPARE(s.w->resultBox()->storedText(), QStringLiteral("A"));
        QCOMPARE(s.history(), QStringList(5, QString()));
    }

    void numberLabelNeitherChoosesNorCloses()
    {
        Screen s;
        Screen::click(s.w->groupNumberLabel(3));
        QVERIFY(s.w->chooser()->isVisible());
        QCOMPARE(s.w->windowTitle(), QStringLiteral("ヴェルモス"));
        QCOMPARE(s.state.CalcData, GroupData());
    }

    void reportLabelOpensTheChooser_data()
    {
        QTest::addColumn<int>("label");
        for (int k = 0; k < 6; ++k)
            QTest::newRow(qPrintable(QStringLiteral("reportLabel(%1)").arg(k))) << k;
    }

    void reportLabelOpensTheChooser()
    {
        QFETCH(int, label);
        Screen s;
        s.choose(1);
        Screen::click(s.w->reportLabel(label));
        QVERIFY(s.w->chooser()->isVisible());
        QCOMPARE(s.state.CalcGroup, 1);
    }

    void resultBoxAndMarkersDoNotOpenTheChooser()
    {
        Screen s;
        s.choose(1);
        s.item(1);
        Screen::click(s.w->resultBox()->viewport());
        QVERIFY(!s.w->chooser()->isVisible());
        // A click on the marker goes to the strip below it.
        const QPoint onMarker = s.w->itemMarker(0)->geometry().center();
        QCOMPARE(s.w->controlStrip()->childAt(onMarker), nullptr);
    }

    void savedNameRelabelsAndCaptionsTheGroup()
    {
        Screen s;
        Q_EMIT s.w->settingsPanel()->groupSaved(2, QStringLiteral("新しい名前"));
        QCOMPARE(s.w->groupLabel(1)->text(), QStringLiteral("新しい名前"));
        s.choose(2);
        // The caption follows the label, not the record just loaded.
        QCOMPARE(s.w->windowTitle(), QStringLiteral("ヴェルモス  新しい名前"));
    }

    // Qt reads "[*]" in a title as the place of the modified mark and drops it.
    void captionShowsTheNameExactly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("the mark's placeholder") << "グループ[*]";
        QTest::newRow("doubled") << "[*][*]";
        QTest::newRow("inside brackets") << "[[*]]";
        QTest::newRow("three in a row") << "a[*][*][*]b";
    }

    void captionShowsTheNameExactly()
    {
        QFETCH(QString, name);
        Screen s;
        Q_EMIT s.w->settingsPanel()->groupSaved(2, name);
        s.choose(2);
        QCOMPARE(s.w->windowHandle()->title(), QStringLiteral("ヴェルモス  ") + name);
    }

    // Names longer than their labels are cut at both ends: the tooltip shows the whole name, as
    // text (a "<b>" is no markup), and follows every relabelling.
    void tooltipsHoldTheWholeNames()
    {
        const QString longName = QStringLiteral("とても長いグループの名前、ラベルには入りきらない");
        GroupData first = MakeGroup(1, longName);
        first.itemName(2) = QStringLiteral("<b>太字</b>ではない項目名");
        first.itemName(3) = QString();
        Screen s({ { 1, first }, { 2, MakeGroup(2, QStringLiteral("二行の\r\n名前")) } });

        QCOMPARE(ShownToolTip(s.w->groupLabel(0)), longName);
        QCOMPARE(ShownToolTip(s.w->groupLabel(1)), QStringLiteral("二行の\n名前"));
        QCOMPARE(ShownToolTip(s.w->groupLabel(2)), QString());

        s.choose(1);
        // Each with its key; an item without a name by its number.
        QCOMPARE(ShownToolTip(s.w->itemLabel(1)), QStringLiteral("項目1-1 (Ctrl+1)"));
        QCOMPARE(
            ShownToolTip(s.w->itemLabel(2)), QStringLiteral("<b>太字</b>ではない項目名 (Ctrl+2)"));
        QCOMPARE(ShownToolTip(s.w->itemLabel(3)), QStringLiteral("項目3 (Ctrl+3)"));

        Q_EMIT s.w->settingsPanel()->groupSaved(1, QStringLiteral("新しい名前"));
        QCOMPARE(ShownToolTip(s.w->groupLabel(0)), QStringLiteral("新しい名前"));
        Screen::click(s.w->reportLabel(0));
        s.choose(2);
        QCOMPARE(ShownToolTip(s.w->itemLabel(2)), QStringLiteral("項目2-2 (Ctrl+2)"));
        QCOMPARE(ShownToolTip(s.w->itemLabel(3)), QStringLiteral("項目2-3 (Ctrl+3)"));
    }

    // The chooser by keys: digits type a group's number, the arrows move through the grid of
    // five by five, Return chooses the group held ready; nothing is chosen before Return.
    void keysChooseAGroup_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("chosen"); // 0: none, the chooser still open
        QTest::newRow("a digit, then Return") << QList<int> { Qt::Key_2, Qt::Key_Return } << 2;
        QTest::newRow("Enter on the keypad") << QList<int> { Qt::Key_7, Qt::Key_Enter } << 7;
        QTest::newRow("a digit alone chooses nothing") << QList<int> { Qt::Key_3 } << 0;
        QTest::newRow("two digits make 12")
            << QList<int> { Qt::Key_1, Qt::Key_2, Qt::Key_Return } << 12;
        QTest::newRow("26 is no group: the 6 starts anew")
            << QList<int> { Qt::Key_2, Qt::Key_6, Qt::Key_Return } << 6;
        QTest::newRow("down a row from 2")
            << QList<int> { Qt::Key_2, Qt::Key_Down, Qt::Key_Return } << 7;
        QTest::newRow("right, up and left") << QList<int> { Qt::Key_7, Qt::Key_Right, Qt::Key_Up,
            Qt::Key_Left, Qt::Key_Return } << 2;
        QTest::newRow("an arrow with nothing ready starts at 1")
            << QList<int> { Qt::Key_Right, Qt::Key_Return } << 1;
        QTest::newRow("no move beyond the grid")
            << QList<int> { Qt::Key_2, Qt::Key_Up, Qt::Key_Return } << 2;
        QTest::newRow("Return with nothing ready") << QList<int> { Qt::Key_Return } << 0;
    }

    void keysChooseAGroup()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, chosen);
        Screen s;
        QVERIFY(QTest::qWaitForWindowActive(s.w));
        QCOMPARE(s.w->focusWidget(), s.w->chooser());
        for (const int key : keys)
            QTest::keyClick(s.w->focusWidget(), Qt::Key(key));
        QCOMPARE(s.w->chooser()->isVisible(), chosen == 0);
        if (chosen == 0) {
            QCOMPARE(s.w->windowTitle(), QStringLiteral("ヴェルモス"));
            return;
        }
        QCOMPARE(s.state.CalcGroup, chosen);
        QCOMPARE(s.w->windowTitle(),
            QStringLiteral("ヴェルモス  ") + s.w->groupLabel(chosen - 1)->text());
        // Opened again, the chooser holds the chosen group ready.
        Screen::click(s.w->reportLabel(0));
        QCOMPARE(s.w->chooserKeys().readyGroup(), chosen);
    }

    // The next start offers the group and the item the last one chose: the chooser opens as
    // always, with that group ready, and the item's meaning shows after the first Calculate.
    void theNextStartOffersTheLastChoice()
    {
        Screen s;
        QCOMPARE(s.w->chooserKeys().readyGroup(), 0);
        s.choose(7);
        s.item(3);
        s.program.reset();
        s.state = RunState();
        s.start();
        QVERIFY(s.started);
        QVERIFY(s.w->chooser()->isVisible());
        QCOMPARE(s.w->chooserKeys().readyGroup(), 7);
        QTest::keyClick(s.w->chooser(), Qt::Key_Return);
        QCOMPARE(s.w->windowTitle(), QStringLiteral("ヴェルモス  Gamma"));
        s.calculate(QStringLiteral("ANNA")); // 3
        QCOMPARE(s.w->outputBox()->storedText(), MeaningText(7, 3, 3));
        QVERIFY(s.w->itemMarker(2)->isVisible());

        // A group emptied since is not offered.
        for (int file = 0; file < 8; ++file)
            QVERIFY(QFile::remove(GroupFilePath(s.appDir, 7, file)));
        s.program.reset();
        s.state = RunState();
        s.start();
        QCOMPARE(s.w->chooserKeys().readyGroup(), 0);
    }

    void everyChoiceReloadsTheFiles()
    {
        Screen s;
        s.choose(2);
        GroupData changed = MakeGroup(2, QStringLiteral("Beta"), AllValues(QStringLiteral("3")));
        QVERIFY(WriteGroup(s.appDir, 2, changed));
        s.calculate(QStringLiteral("A"));
        QCOMPARE(s.w->resultBox()->storedText(), QStringLiteral("2"));
        Screen::click(s.w->reportLabel(0));
        s.choose(2);
        s.calculate(QStringLiteral("A"));
        QCOMPARE(s.w->resultBox()->storedText(), QStringLiteral("3"));
    }
};

QTEST_MAIN(TestChooser)
#include "tst_chooser.moc"
