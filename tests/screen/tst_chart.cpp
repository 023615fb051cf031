// The chart window from the main window: made on first use, opened by Ctrl+J and the context
// menus with the name calculated last, its numbers recalculated as its fields change, its choices
// kept, and Ctrl+P to the chart sheet.
#include "screenfixture.h"

#include "chart/chartchoices.h"
#include "screen/chartaccess.h"
#include "screen/charttexts.h"
#include "screen/chartwindow.h"
#include "screen/sheetwindow.h"
#include "timelinewindow/birthgridview.h"
#include "timelinewindow/timelinewindow.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QSpinBox>
#include <QTableWidget>

#include <functional>

namespace {

// The default values with the special numbers 11, 22 and 33; group 2 the vowels alone.
GroupData ChartGroup(int group, const QString &name, bool vowelsOnly = false)
{
    GroupData data = MakeGroup(group, name);
    for (int slot = 0; slot < 3; ++slot) {
        data.SpecialOn[std::size_t(slot)] = 1;
        data.SpecialNum[std::size_t(slot)] = QString::number(11 * (slot + 1));
    }
    if (vowelsOnly) {
        for (int letter = 0; letter < 26; ++letter) {
            if (!QStringLiteral("AEIOU").contains(QChar(u'A' + letter)))
                data.Values[std::size_t(letter)].clear();
        }
    }
    return data;
}

std::map<int, GroupData> ChartTestGroups()
{
    return { { 1, ChartGroup(1, QStringLiteral("Whole")) },
        { 2, ChartGroup(2, QStringLiteral("Vowels"), true) },
        { 3, ChartGroup(3, QStringLiteral("Three")) },
        { 5, MakeGroup(5, QStringLiteral("Plain")) } };
}

QMenu *ContextMenu(QWidget *widget)
{
    const QPoint at(20, 20);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// The row of a number: its title, value and content cells.
QStringList Row(ChartWindow *chart, const QString &title)
{
    QTableWidget *table = chart->numbersTable();
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->text() == title)
            return { table->item(row, 1)->text(), table->item(row, 2)->text() };
    }
    return {};
}

using Open = std::function<void(Screen &)>;

} // namespace

Q_DECLARE_METATYPE(Open)

class TestChart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { InstallFontSubstitutions(); }

    void openedWithTheNameCalculatedLast_data()
    {
        QTest::addColumn<Open>("open");
        QTest::newRow("Ctrl+J") << Open(
            [](Screen &s) { QTest::keyClick(s.w->inputBox(), Qt::Key_J, Qt::ControlModifier); });
        QTest::newRow("output box menu") << Open([](Screen &s) {
            QMenu *menu = ContextMenu(s.w->outputBox()->viewport());
            QVERIFY(menu);
            QAction *entry = nullptr;
            for (QAction *action : menu->actions()) {
                if (action->text() == ChartText::MenuEntry)
                    entry = action;
            }
            QVERIFY(entry);
            entry->trigger();
            menu->close();
        });
    }

    void openedWithTheNameCalculatedLast()
    {
        QFETCH(Open, open);
        Screen s(ChartTestGroups());
        QVERIFY(s.started);
        s.choose(1);
        s.calculate(QStringLiteral("ANNA"));
        // Made on first use, never before.
        QVERIFY(s.w->findChildren<ChartWindow *>().isEmpty());
        open(s);
        ChartWindow *chart = s.w->chartAccess()->chartWindow();
        QVERIFY(chart);
        QTRY_VERIFY(chart->isVisible());
        QCOMPARE(chart->nameBox()->text(), QStringLiteral("ANNA"));
        QCOMPARE(Row(chart, QStringLiteral("運命数")).value(0), QStringLiteral("3"));
        // Opened again after another calculation: the same window, the new name.
        chart->close();
        s.calculate(QStringLiteral("FUN"));
        QCOMPARE(s.w->chartAccess()->OpenChart(), chart);
        QCOMPARE(chart->nameBox()->text(), QStringLiteral("FUN"));
        QCOMPARE(s.w->findChildren<ChartWindow *>().size(), 1);
    }

    // Ctrl+J during a calculation's pauses opens the window at once; the calculation goes on to
    // its result, and the next opening takes its name.
    void openedDuringACalculation()
    {
        Screen s(ChartTestGroups());
        QVERIFY(s.started);
        s.choose(1);
        AtPause(s.w, 2, [&s] { QTest::keyClick(s.w->inputBox(), Qt::Key_J, Qt::ControlModifier); });
        s.calculate(QStringLiteral("FUN"));
        QTRY_COMPARE(s.w->resultBox()->storedText(), QStringLiteral("1"));
        ChartWindow *chart = s.w->chartAccess()->chartWindow();
        QVERIFY(chart);
        QVERIFY(chart->isVisible());
        QCOMPARE(s.w->chartAccess()->OpenChart()->nameBox()->text(), QStringLiteral("FUN"));
        QCOMPARE(Row(chart, QStringLiteral("運命数")).value(0), QStringLiteral("1"));
        QVERIFY(s.sink.messages.isEmpty());
    }

    void numbersFollowTheFields()
    {
        Screen s(ChartTestGroups());
        QVERIFY(s.started);
        ChartWindow *chart = s.w->chartAccess()->OpenChart();
        chart->nameBox()->setText(QStringLiteral("ANNA"));
        QCOMPARE(Row(chart, QStringLiteral("誕生数")).value(0), QStringLiteral("－"));
        QCOMPARE(Row(chart, QStringLiteral("実現数")).value(0), QStringLiteral("－"));

        chart->birthBox()->setText(QStringLiteral("H2.10.11"));
        QCOMPARE(chart->dateNote()->text(), QStringLiteral("1990年10月11日（平成2年10月11日）"));
        const QStringList lifePath = Row(chart, QStringLiteral("誕生数"));
        QCOMPARE(lifePath.value(0), QStringLiteral("22"));
        QVERIFY2(lifePath.value(1).contains(QStringLiteral("19901011 → 22")),
            qPrintable(lifePath.value(1)));
        QVERIFY(lifePath.value(1).contains(QStringLiteral("【項目1-1】g1 i1 m22")));
        QCOMPARE(Row(chart, QStringLiteral("ソウル数")).value(0), QStringLiteral("2"));
        QCOMPARE(Row(chart, QStringLiteral("実現数")).value(0), QStringLiteral("7"));

        chart->yearBox()->setValue(2024);
        QCOMPARE(Row(chart, QStringLiteral("個人年数")).value(0), QStringLiteral("11"));
        chart->lifePathMethodBox()->setCurrentIndex(1);
        QCOMPARE(Row(chart, QStringLiteral("誕生数")).value(0), QStringLiteral("4"));

        chart->currentNameBox()->setText(QStringLiteral("ANNA SMITH"));
        QCOMPARE(
            Row(chart, QStringLiteral("運命数（現在のお名前）")).value(0), QStringLiteral("11"));

        chart->birthBox()->setText(QStringLiteral("2023-02-30"));
        QVERIFY(chart->dateNote()->text().contains(QStringLiteral("ありません")));
        QCOMPARE(Row(chart, QStringLiteral("誕生数")).value(0), QStringLiteral("－"));
        QVERIFY(s.sink.messages.isEmpty());
    }

    // A name typed in kana counts in the program's spelling, and the sheet shows both.
    void kanaCountsInItsSpelling()
    {
        Screen s(ChartTestGroups());
        QVERIFY(s.started);
        ChartWindow *chart = s.w->chartAccess()->OpenChart();
        chart->nameBox()->setText(QStringLiteral("さとう"));
        QCOMPARE(chart->chart().name.counted, QStringLiteral("SATO"));
        QCOMPARE(Row(chart, QStringLiteral("運命数")).value(0), QStringLiteral("6")); // 3 1 4 7
        chart->nameBox()->setText(QStringLiteral("SATOU"));
        QCOMPARE(chart->chart().name.counted, QStringLiteral("SATOU"));
        QCOMPARE(Row(chart, QStringLiteral("運命数")).value(0), QStringLiteral("3")); // 15 + 6
    }

    // Decomposed kana (こ and the combining voiced mark, as files from macOS hold them) count as
    // the composed name; the box keeps what was typed.
    void decomposedKanaCountAsComposed()
    {
        Screen s(ChartTestGroups());
        QVERIFY(s.started);
        ChartWindow *chart = s.w->chartAccess()->OpenChart();
        const QString typed = QStringLiteral("こ\u3099とう");
        chart->nameBox()->setText(typed);
        QCOMPARE(chart->chart().name.counted, QStringLiteral("GOTO"));
        QCOMPARE(chart->nameBox()->text(), typed);
    }

    // A text far longer than a name is not counted, and the window says why; the box keeps it.
    void aNameLongerThanTheLimitIsNotCounted()
    {
        Screen s(ChartTestGroups());
        QVERIFY(s.started);
        ChartWindow *chart = s.w->chartAccess()->OpenChart();
        const QString longest(100, u'A');
        chart->nameBox()->setText(longest);
        QCOMPARE(chart->chart().name.counted, longest);
        QVERIFY(chart->nameNote()->isHidden());
        chart->nameBox()->setText(longest + u'A');
        QCOMPARE(chart->chart().name.counted, QString());
        QVERIFY(!chart->nameNote()->isHidden());
        QVERIFY2(chart->nameNote()->text().contains(QStringLiteral("100 文字まで")),
            qPrintable(chart->nameNote()->text()));
        QCOMPARE(chart->nameBox()->text().size(), 101);
        QVERIFY(s.sink.messages.isEmpty());
    }

    // Groups, items and methods are kept in velmoth.ini and come back in a new window.
    void choicesAreKept()
    {
        Screen s(ChartTestGroups());
        QVERIFY(s.started);
        ChartWindow *chart = s.w->chartAccess()->OpenChart();
        chart->nameBox()->setText(QStringLiteral("ANNA"));
        chart->birthBox()->setText(QStringLiteral("1990-10-11"));
        chart->groupBox(ChartWindow::GroupRole::Date)->setCurrentIndex(4); // group 5
        QCOMPARE(chart->groupBox(ChartWindow::GroupRole::Date)->currentText(),
            QStringLiteral("5 Plain"));
        QCOMPARE(Row(chart, QStringLiteral("誕生数")).value(0), QStringLiteral("4")); // no 22 there
        chart->itemBox(ChartNumberKind::LifePath)->setCurrentIndex(3);
        QVERIFY(Row(chart, QStringLiteral("誕生数"))
                    .value(1)
                    .contains(QStringLiteral("【項目5-3】g5 i3 m4")));
        chart->nameMethodBox()->setCurrentIndex(1);

        const ChartChoices kept = ReadChartChoices(s.appDir);
        QCOMPARE(kept.dateGroup, 5);
        QCOMPARE(kept.items[std::size_t(ChartNumberKind::LifePath)], 3);
        QVERIFY(kept.methods.name == NameMethod::Parts);
        ChartWindow again(s.appDir, s.sink);
        QVERIFY(again.choices() == kept);
    }

    // Ctrl+P: the chart sheet in the sheet window, saved as a PDF that holds every number.
    void ctrlPOpensTheChartSheet()
    {
        Screen s(ChartTestGroups());
        QVERIFY(s.started);
        ChartWindow *chart = s.w->chartAccess()->OpenChart();
        chart->nameBox()->setText(QStringLiteral("ANNA"));
        chart->birthBox()->setText(QStringLiteral("1990-10-11"));
        chart->yearBox()->setValue(2026);
        QTRY_VERIFY(chart->isVisible());
        chart->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(chart));
        QTest::keyClick(chart->nameBox(), Qt::Key_P, Qt::ControlModifier);
        const QList<SheetWindow *> sheets = chart->findChildren<SheetWindow *>();
        QCOMPARE(sheets.size(), 1);
        SheetWindow *sheet = sheets.first();
        QCOMPARE(sheet->reading().title, QStringLiteral("数秘チャート"));
        QVERIFY(sheet->ProposedFileName().startsWith(QStringLiteral("ANNA_数秘チャート_")));
        const QString path = s.dir.filePath(QStringLiteral("chart.pdf"));
        QVERIFY(sheet->SavePdfTo(path));
        QProcess pdftotext;
        pdftotext.start(
            QStringLiteral("pdftotext"), { QStringLiteral("-raw"), path, QStringLiteral("-") });
        QVERIFY(pdftotext.waitForFinished(30000));
        QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        text.removeIf([](QChar c) { return c.isSpace(); });
        for (const char16_t *expected : { u"誕生数22", u"誕生日数11", u"運命数3", u"ソウル数2",
                 u"パーソナリティ数", u"実現数7", u"個人年数4", u"欠落数2346789", u"最多数15" })
            QVERIFY2(text.contains(QString::fromUtf16(expected)),
                qPrintable(QString::fromUtf16(expected)));
    }

    // Ctrl+Shift+T in the main window: the chart window with the name calculated last, and the
    // timeline of its person.
    void ctrlShiftTOpensTheTimelineFromTheMainWindow()
    {
        Screen s(ChartTestGroups());
        QVERIFY(s.started);
        s.choose(1);
        s.calculate(QStringLiteral("ANNA"));
        QTest::keyClick(s.w->inputBox(), Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
        ChartWindow *chart = s.w->chartAccess()->chartWindow();
        QVERIFY(chart);
        QVERIFY(chart->timelineWindow());
        QTRY_VERIFY(chart->timelineWindow()->isVisible());
        QCOMPARE(chart->timelineWindow()->chart().name.typed, QStringLiteral("ANNA"));
        QCOMPARE(s.w->chartAccess()->OpenTimeline(), chart->timelineWindow());
    }

    // Ctrl+T: the timeline of the person on the chart, made once and following the chart; its
    // Ctrl+P opens the forecast sheet, whose PDF holds the periods and the months.
    void ctrlTOpensTheTimelineAndItsForecastSheet()
    {
        Screen s(ChartTestGroups());
        QVERIFY(s.started);
        ChartWindow *chart = s.w->chartAccess()->OpenChart();
        chart->nameBox()->setText(QStringLiteral("ANNA"));
        chart->birthBox()->setText(QStringLiteral("1978-12-28"));
        chart->yearBox()->setValue(2026);
        QVERIFY(chart->birthGrid()->toolTip().contains(QStringLiteral("そろった線　7-8-9")));
        QVERIFY(!chart->timelineWindow());
        QTRY_VERIFY(chart->isVisible());
        chart->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(chart));
        QTest::keyClick(chart->nameBox(), Qt::Key_T, Qt::ControlModifier);
        TimelineWindow *timeline = chart->timelineWindow();
        QVERIFY(timeline);
        QTRY_VERIFY(timeline->isVisible());
        QCOMPARE(timeline->chosenYear(), 2026);
        QCOMPARE(timeline->chart().lifePath.number, std::optional<std::int64_t>(11));
        QCOMPARE(chart->openTimeline(), timeline);
        chart->yearBox()->setValue(2028);
        QCOMPARE(timeline->chosenYear(), 2028);

        // The chart's year box had the focus: the offscreen platform gives it back to the chart.
        QApplication::setActiveWindow(timeline);
        QTRY_COMPARE(QApplication::activeWindow(), timeline);
        QTest::keyClick(timeline->monthsTable(), Qt::Key_P, Qt::ControlModifier);
        const QList<SheetWindow *> sheets = timeline->findChildren<SheetWindow *>();
        QCOMPARE(sheets.size(), 1);
        QCOMPARE(sheets.first()->reading().title, QStringLiteral("年運鑑定書"));
        const QString path = s.dir.filePath(QStringLiteral("forecast.pdf"));
        QVERIFY(sheets.first()->SavePdfTo(path));
        QProcess pdftotext;
        pdftotext.start(
            QStringLiteral("pdftotext"), { QStringLiteral("-raw"), path, QStringLiteral("-") });
        QVERIFY(pdftotext.waitForFinished(30000));
        QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        text.removeIf([](QChar c) { return c.isSpace(); });
        text.replace(u'〜', u'～'); // pdftotext reads the full-width tilde as the wave dash
        // 1978-12-28: pinnacles 4 8 3 1, challenges 2 6 4 4; 2028 is a personal year 7.
        for (const char16_t *expected : { u"第1期0～34歳（1978～2012年）ピナクル数4・チャレンジ数2",
                 u"第4期53歳～（2031年～）ピナクル数1・チャレンジ数4", u"2028年の個人年数7",
                 u"1月の個人月数8", u"3月の個人月数1", u"4月の個人月数11", u"ピナクル数" })
            QVERIFY2(text.contains(QString::fromUtf16(expected)),
                qPrintable(QString::fromUtf16(expected)));

        // Closed, it no longer follows each key; opened again, it shows the chart as it is then.
        timeline->close();
        chart->nameBox()->setText(QStringLiteral("BOB"));
        QCOMPARE(timeline->chart().name.typed, QStringLiteral("ANNA"));
        QCOMPARE(chart->openTimeline(), timeline);
        QCOMPARE(timeline->chart().name.typed, QStringLiteral("BOB"));
    }
};

QTEST_MAIN(TestChart)
#include "tst_chart.moc"
