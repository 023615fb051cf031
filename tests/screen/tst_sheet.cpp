// The reading sheet from the main window: which result it is made of, how it is opened (Ctrl+P
// and the two context menus) and that it keeps its own copy of the group's texts.
#include "screenfixture.h"

#include "finderwindow/findertexts.h"
#include "recordswindow/recordstexts.h"
#include "screen/charttexts.h"
#include "screen/pairtexts.h"
#include "screen/sheetaccess.h"
#include "screen/sheettexts.h"
#include "screen/sheetwindow.h"
#include "widgets/pane.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>

#include <functional>

namespace {

using Steps = std::function<void(Screen &)>;

QList<SheetWindow *> Sheets(MainWindow *w)
{
    return w->findChildren<SheetWindow *>();
}

void PressCtrlP(MainWindow *w)
{
    QTest::keyClick(w->inputBox(), Qt::Key_P, Qt::ControlModifier);
}

// Right-clicks the widget and gives the menu that pops up.
QMenu *ContextMenu(QWidget *widget)
{
    const QPoint at(20, 20);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

QStringList Names(const std::vector<ReadingItem> &items)
{
    QStringList names;
    for (const ReadingItem &item : items)
        names << item.name + u' ' + item.meaning;
    return names;
}

} // namespace

Q_DECLARE_METATYPE(Steps)

class TestSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { InstallFontSubstitutions(); }

    // The result the sheet is made of is the one the window shows last.
    void resultIsTheLastShown_data()
    {
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<QString>("name"); // empty: no result
        QTest::addColumn<qint64>("ruling");
        auto calculate = [](const char *text) {
            return [text](Screen &s) { s.calculate(QString::fromUtf8(text)); };
        };
        QTest::newRow("Calculate") << Steps(calculate("ANNA")) << "ANNA" << qint64(3);
        QTest::newRow("the name as typed, line breaks and all") << Steps(
            calculate("ANNA\r\n")) << "ANNA\r\n" << qint64(3);
        QTest::newRow("a later Calculate without a result") << Steps([=](Screen &s) {
            calculate("ANNA")(s);
            calculate("!?")(s);
        }) << "" << qint64(0);
        QTest::newRow("Clear") << Steps([=](Screen &s) {
            calculate("ANNA")(s);
            s.command(Command::Clear);
        }) << "" << qint64(0);
        QTest::newRow("Direct translation") << Steps([=](Screen &s) {
            calculate("ANNA")(s);
            s.w->inputBox()->setStoredText(QStringLiteral("FUN"));
            s.command(Command::DirectTranslation);
        }) << "FUN" << qint64(1);
        QTest::newRow("the input changed during the pauses") << Steps([](Screen &s) {
            AtPause(s.w, 2, [&s] { s.w->inputBox()->setStoredText(QStringLiteral("FUN")); });
            s.calculate(QStringLiteral("ANNA"));
        }) << "ANNA" << qint64(3);
        QTest::newRow("a second Calculate inside the first") << Steps([](Screen &s) {
            AtPause(s.w, 2, [&s] {
                s.w->inputBox()->setStoredText(QStringLiteral("FUN"));
                s.command(Command::Calculate);
            });
            s.calculate(QStringLiteral("ANNA"));
        }) << "ANNA" << qint64(3);
        QTest::newRow("Clear inside a Calculate") << Steps([](Screen &s) {
            AtPause(s.w, 2, [&s] { s.command(Command::Clear); });
            s.calculate(QStringLiteral("ANNA"));
        }) << "ANNA" << qint64(3);
    }

    void resultIsTheLastShown()
    {
        QFETCH(Steps, steps);
        QFETCH(QString, name);
        QFETCH(qint64, ruling);
        Screen s;
        QVERIFY(s.started);
        s.choose(1);
        steps(s);
        const std::optional<ReadingResult> &result = s.w->sheetAccess()->result();
        QCOMPARE(result.has_value(), !name.isEmpty());
        if (!result)
            return;
        QCOMPARE(result->name, name);
        QCOMPARE(result->ruling, ruling);
        // The sheet's number is the one in the result box.
        QCOMPARE(QString::number(result->ruling), s.w->resultBox()->storedText());
    }

    void ctrlPWithoutAResultSaysWhatToDo()
    {
        Screen s;
        s.choose(1);
        s.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.w));
        PressCtrlP(s.w);
        QCOMPARE(s.sink.messages.size(), 1);
        QCOMPARE(s.sink.messages[0].text, SheetText::NoResult);
        QVERIFY(!s.sink.messages[0].text.contains(u'\n'));
        QVERIFY(Sheets(s.w).isEmpty());
    }

    // Ctrl+P opens the sheet of the result with the chosen group's texts; the sheet keeps its own
    // copy when another group is chosen.
    void ctrlPOpensACopyOfTheReading()
    {
        Screen s;
        s.choose(1);
        s.calculate(QStringLiteral("ANNA"));
        s.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.w));
        PressCtrlP(s.w);
        QCOMPARE(Sheets(s.w).size(), 1);
        SheetWindow *sheet = Sheets(s.w).first();
        QVERIFY(sheet->isVisible());
        const Reading first = sheet->reading();
        QCOMPARE(first.fields.at(0).text, QStringLiteral("ANNA"));
        QCOMPARE(first.fields.at(1).text, QStringLiteral("Alpha"));
        QCOMPARE(first.ruling.text, QStringLiteral("3"));
        QCOMPARE(first.report.at(3).text, QStringLiteral("12"));
        QCOMPARE(Names(first.items).first(), QStringLiteral("項目1-1 ") + MeaningText(1, 1, 3));
        QCOMPARE(first.items.size(), std::size_t(7));

        Screen::click(s.w->controlStrip(), QPoint(3, 90));
        s.choose(2);
        QVERIFY(sheet->reading() == first);
        // A sheet opened now reads the group chosen now, for the same result.
        SheetWindow *second = s.w->sheetAccess()->OpenSheet();
        QVERIFY(second);
        QCOMPARE(second->reading().fields.at(1).text, QStringLiteral("Beta"));
        QCOMPARE(Names(second->reading().items).first(),
            QStringLiteral("項目2-1 ") + MeaningText(2, 1, 3));
        QCOMPARE(Sheets(s.w).size(), 2);
    }

    // The output box keeps its standard entries and gains the sheet's; the enlarged view, which
    // has none, gains the sheet's alone, also on its labels.
    void contextMenusOpenTheSheet_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("standardEntries");
        QTest::newRow("output box") << "outputBox" << true;
        QTest::newRow("enlarged view") << "enlargedView" << false;
        QTest::newRow("meaning in the enlarged view") << "enlargedText" << false;
    }

    void contextMenusOpenTheSheet()
    {
        QFETCH(QString, where);
        QFETCH(bool, standardEntries);
        Screen s;
        s.choose(1);
        s.item(1);
        s.calculate(QStringLiteral("ANNA"));
        QWidget *target = s.w->outputBox()->viewport();
        if (where != u"outputBox") {
            Screen::click(s.w->enlargeTab());
            QVERIFY(s.w->enlargedView()->isVisible());
            target = where == u"enlargedView" ? static_cast<QWidget *>(s.w->enlargedView())
                                              : s.w->enlargedText();
        }
        QMenu *menu = ContextMenu(target);
        QVERIFY(menu);
        QList<QAction *> actions = menu->actions();
        // The entries of the other windows (name finder, chart, timeline, compatibility) and the
        // client records' two stand just before the sheet's.
        actions.removeIf([](const QAction *action) {
            return action->text() == RecordsText::SaveEntry
                || action->text() == RecordsText::OpenEntry
                || action->text() == ChartText::MenuEntry
                || action->text() == ChartText::TimelineMenuEntry
                || action->text() == FinderText::OpenEntry || action->text() == PairText::MenuEntry;
        });
        QCOMPARE(actions.last()->text(), SheetText::MenuEntry);
        QCOMPARE(actions.size() > 1, standardEntries);
        actions.last()->trigger();
        menu->close();
        QCOMPARE(Sheets(s.w).size(), 1);
        QCOMPARE(Sheets(s.w).first()->reading().fields.at(0).text, QStringLiteral("ANNA"));
        // The view stays as it was: the menu is no click on it.
        QCOMPARE(s.w->enlargedView()->isVisible(), where != u"outputBox");
    }

    // The print dialog's Print paints the sheet on the printer it chose (here a file); a printer
    // that cannot be painted on gets a message, not silence.
    void printsOrSaysWhyNot()
    {
        Screen s;
        s.choose(1);
        s.calculate(QStringLiteral("ANNA"));
        SheetWindow *sheet = s.w->sheetAccess()->OpenSheet();
        QVERIFY(sheet);
        const QString printed = s.dir.filePath(QStringLiteral("printed.pdf"));
        for (const QString &file :
            { printed, s.dir.filePath(QStringLiteral("missing/printed.pdf")) }) {
            sheet->printer().setOutputFormat(QPrinter::PdfFormat);
            sheet->printer().setOutputFileName(file);
            sheet->Print();
            auto *dialog = sheet->findChild<QPrintDialog *>();
            QVERIFY(dialog);
            QVERIFY(dialog->isVisible());
            dialog->accept();
            QTRY_VERIFY(!sheet->findChild<QPrintDialog *>());
        }
        QFile file(printed);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
        QCOMPARE(s.sink.messages.size(), 1);
        QCOMPARE(s.sink.messages[0].text, SheetText::PrintFailed);
    }

    void savesThePdfOrSaysWhyNot()
    {
        Screen s;
        s.choose(1);
        s.calculate(QStringLiteral("ANNA"));
        SheetWindow *sheet = s.w->sheetAccess()->OpenSheet();
        QVERIFY(sheet);
        QVERIFY(
            sheet->ProposedPath().endsWith(QStringLiteral("/ANNA_鑑定書_%1.pdf")
                                               .arg(QDate::currentDate().toString(u"yyyy-MM-dd"))));

        const QString path = s.dir.filePath(QStringLiteral("sheet.pdf"));
        QCOMPARE(sheet->savedNote()->text(), QString());
        QVERIFY(sheet->SavePdfTo(path));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.read(5) == "%PDF-");
        // Confirmed in the window itself, with no box to click away.
        QVERIFY(s.sink.messages.isEmpty());
        QVERIFY(sheet->savedNote()->isVisible());
        QCOMPARE(sheet->savedNote()->text(), QStringLiteral("PDF を保存しました: ") + path);

        QVERIFY(!sheet->SavePdfTo(s.dir.filePath(QStringLiteral("missing/sheet.pdf"))));
        QCOMPARE(s.sink.messages.size(), 1);
        QVERIFY(s.sink.messages[0].text.contains(QStringLiteral("missing")));
        QCOMPARE(sheet->savedNote()->text(), QString());
    }
};

QTEST_MAIN(TestSheet)
#include "tst_sheet.moc"
