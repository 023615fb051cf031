// The compatibility window from the main window: made on first use, opened by its key and the
// context menus; both charts side by side with the pair number, its meaning and the relations;
// persons taken from the records; the sheet saved to both persons' records and its PDF.
#include "screenfixture.h"

#include "pair/pairchoices.h"
#include "records/recordsdatabase.h"
#include "recordswindow/recordstexts.h"
#include "recordswindow/savetorecordsdialog.h"
#include "screen/pairaccess.h"
#include "screen/pairtexts.h"
#include "screen/pairwindow.h"
#include "screen/recordsaccess.h"
#include "screen/sheetwindow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

namespace {

QStringList row(const QTableWidget *table, int r)
{
    QStringList texts;
    for (int c = 0; c < table->columnCount(); ++c)
        texts << table->item(r, c)->text();
    return texts;
}

// ANNA 1990-10-11 and BOB 1985-05-03 with the standard groups (group 1 has the default values
// and no special number): the pair 53 -> 8, life paths 22 -> 4 and 31 -> 4, birthdays 11 -> 2
// and 3.
PairWindow *openAnnaAndBob(Screen &s)
{
    PairWindow *window = s.w->pairAccess()->OpenPair();
    window->nameBox(0)->setText(QStringLiteral("ANNA"));
    window->birthBox(0)->setText(QStringLiteral("1990-10-11"));
    window->nameBox(1)->setText(QStringLiteral("BOB"));
    window->birthBox(1)->setText(QStringLiteral("昭和60年5月3日"));
    return window;
}

} // namespace

class TestPair : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { InstallFontSubstitutions(); }

    void opensOnFirstUseByKeyAndContextMenu()
    {
        Screen s;
        QVERIFY(s.started);
        QVERIFY(!s.w->findChild<PairWindow *>());
        const QPoint at(20, 20);
        QContextMenuEvent event(
            QContextMenuEvent::Mouse, at, s.w->outputBox()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(s.w->outputBox()->viewport(), &event);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QStringList entries;
        for (const QAction *action : menu->actions())
            entries << action->text();
        menu->close();
        QVERIFY2(entries.contains(PairText::MenuEntry), qPrintable(entries.join(u'|')));

        QApplication::setActiveWindow(s.w);
        QTest::keyClick(s.w->inputBox(), Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier);
        auto *window = s.w->findChild<PairWindow *>();
        QVERIFY(window);
        QVERIFY(window->isVisible());
    }

    void showsBothPersonsThePairAndTheRelations()
    {
        Screen s;
        PairWindow *window = openAnnaAndBob(s);
        QVERIFY2(window->pairText().startsWith(QStringLiteral("相性数　8")),
            qPrintable(window->pairText()));
        QCOMPARE(window->meaningText(), MeaningText(1, 1, 8));
        window->itemBox()->setValue(3);
        QCOMPARE(window->meaningText(), MeaningText(1, 3, 8));
        QTableWidget *table = window->numbersTable();
        QCOMPARE(row(table, 0),
            (QStringList { QStringLiteral("誕生数"), QStringLiteral("4"), QStringLiteral("4"),
                QStringLiteral("同じ"), QString() }));
        QCOMPARE(row(table, 1),
            (QStringList { QStringLiteral("誕生日数"), QStringLiteral("2"), QStringLiteral("3"),
                QStringLiteral("奇数と偶数"), QString() }));

        // The second date gone: no pair number, no relation of the date's numbers.
        window->birthBox(1)->clear();
        QCOMPARE(window->pairText(), PairText::NoPair);
        QCOMPARE(row(table, 0).at(3), QStringLiteral("－"));
    }

    // A text far longer than a name is not counted for its person, and the window says why.
    void aNameLongerThanTheLimitIsNotCounted()
    {
        Screen s;
        PairWindow *window = openAnnaAndBob(s);
        QVERIFY(window->nameNote(0)->isHidden());
        const QStringList counted = row(window->numbersTable(), 2);
        window->nameBox(0)->setText(QString(101, u'A'));
        QVERIFY(!window->nameNote(0)->isHidden());
        QVERIFY(window->nameNote(0)->text().contains(QStringLiteral("100 文字まで")));
        QVERIFY(window->nameNote(1)->isHidden());
        QCOMPARE(row(window->numbersTable(), 2).at(1), QStringLiteral("－"));
        window->nameBox(0)->setText(QStringLiteral("ANNA"));
        QVERIFY(window->nameNote(0)->isHidden());
        QCOMPARE(row(window->numbersTable(), 2), counted);
    }

    // The relations' meanings from the group chosen for them (group 7: every meaning names its
    // item and number): the compared number's own meaning (11: 誕生数 同じ, 24: 誕生日数 奇数と
    // 偶数); the choices are kept for the next start and go onto the sheet.
    void showsTheRelationsMeaningsFromTheirGroup()
    {
        Screen s;
        PairWindow *window = openAnnaAndBob(s);
        QTableWidget *table = window->numbersTable();
        QCOMPARE(table->columnCount(), 5);
        QCOMPARE(row(table, 0).last(), QString()); // no group chosen: no meaning
        window->relationGroupBox()->setValue(7);
        QCOMPARE(row(table, 0).last(), MeaningText(7, 1, 11));
        window->relationItemBox()->setValue(2);
        QCOMPARE(row(table, 0).last(), MeaningText(7, 2, 11));
        QCOMPARE(row(table, 1).last(), MeaningText(7, 2, 24));
        window->itemBox()->setValue(3);
        const PairChoices kept = ReadPairChoices(s.appDir);
        QCOMPARE(kept, (PairChoices { 3, 7, 2 }));
        const Reading sheet = window->pairSheet();
        QVERIFY2(sheet.items.at(2).meaning.endsWith(MeaningText(7, 2, 24)),
            qPrintable(sheet.items.at(2).meaning));

        window->birthBox(1)->clear(); // no relation of the dates' numbers, no meaning
        QCOMPARE(row(table, 1).last(), QString());

        // The group saved anew (as the settings panel saves it) while the window is closed: its
        // meanings count when the window opens again.
        window->birthBox(1)->setText(QStringLiteral("1985-05-03"));
        GroupData edited = MakeGroup(7, QStringLiteral("Gamma"));
        edited.meaning(2, 11) = QStringLiteral("書き直した意味");
        QVERIFY(WriteGroup(s.appDir, 7, edited));
        window->close();
        QCOMPARE(s.w->pairAccess()->OpenPair(), window);
        QCOMPARE(row(table, 0).last(), QStringLiteral("書き直した意味"));
    }

    void takesPersonsFromTheRecords()
    {
        Screen s;
        QTRY_VERIFY(s.w->recordsAccess()->database().isReady());
        Person hanako;
        hanako.name = QStringLiteral("山田花子");
        hanako.birthDate = QDate(1985, 5, 3);
        QVERIFY(s.w->recordsAccess()->database().addPerson(hanako));
        PairWindow *window = s.w->pairAccess()->OpenPair();
        QTest::mouseClick(window->fromRecordsButton(1), Qt::LeftButton);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 1);
        menu->actions().first()->trigger();
        menu->close();
        QCOMPARE(window->nameBox(1)->text(), QStringLiteral("山田花子"));
        QCOMPARE(window->birthBox(1)->text(), QStringLiteral("1985-05-03"));
    }

    // Saved to both persons (one dialog each); the sheet's PDF holds both names and the pair.
    void theSheetGoesToBothRecordsAndItsPdfHoldsBothNames()
    {
        Screen s;
        QTRY_VERIFY(s.w->recordsAccess()->database().isReady());
        PairWindow *window = openAnnaAndBob(s);
        QApplication::setActiveWindow(window);
        Q_EMIT window->saveToRecordsRequested();
        const auto dialogs = s.w->findChildren<SaveToRecordsDialog *>();
        QCOMPARE(dialogs.size(), 2);
        QCOMPARE(dialogs[0]->nameBox()->text(), QStringLiteral("ANNA"));
        QCOMPARE(dialogs[1]->nameBox()->text(), QStringLiteral("BOB"));
        for (SaveToRecordsDialog *dialog : dialogs)
            dialog->accept();
        RecordsDatabase &records = s.w->recordsAccess()->database();
        QCOMPARE(records.personCount(), 2);
        for (const Person &person : records.search(QString(), PersonOrder::ByReading, 10)) {
            const QList<StoredReading> readings = records.readings(person.id);
            QCOMPARE(readings.size(), 1);
            QCOMPARE(readings[0].summary, QStringLiteral("相性　ANNA と BOB　相性数 8"));
        }

        SheetWindow *sheet = window->PrintPair();
        const QString pdf = s.dir.filePath(QStringLiteral("pair.pdf"));
        QVERIFY(sheet->SavePdfTo(pdf));
        QProcess process;
        process.start(
            QStringLiteral("pdftotext"), { QStringLiteral("-raw"), pdf, QStringLiteral("-") });
        QVERIFY(process.waitForFinished(30000));
        QString text = QString::fromUtf8(process.readAllStandardOutput());
        text.removeIf([](QChar c) { return c.isSpace(); });
        for (const char16_t *expected : { u"ANNA", u"BOB", u"相性数8", u"相性鑑定書" })
            QVERIFY2(text.contains(QString::fromUtf16(expected)), qPrintable(text));
    }

    // Each person's dialog holds what the window has of them: the birth date, and the reading
    // a name typed with kanji was counted in.
    void theSaveKeepsEachPersonsBirthDateAndReading()
    {
        const NameDictionaryFixture names { { "山田", "ヤマダ", "姓" },
            { "花子", "ハナコ", "名" } };
        Screen s;
        QTRY_VERIFY(s.w->recordsAccess()->database().isReady());
        PairWindow *window = openAnnaAndBob(s);
        window->nameBox(1)->setText(QStringLiteral("山田 花子"));
        Q_EMIT window->saveToRecordsRequested();
        const auto dialogs = s.w->findChildren<SaveToRecordsDialog *>();
        QCOMPARE(dialogs.size(), 2);
        QCOMPARE(dialogs[0]->birthBox()->text(), QStringLiteral("1990-10-11"));
        QCOMPARE(dialogs[0]->readingBox()->text(), QString()); // ANNA: no reading to give
        QCOMPARE(dialogs[1]->nameBox()->text(), QStringLiteral("山田 花子"));
        QCOMPARE(dialogs[1]->birthBox()->text(), QStringLiteral("1985-05-03"));
        QCOMPARE(dialogs[1]->readingBox()->text(), QStringLiteral("ヤマダ ハナコ"));
        for (SaveToRecordsDialog *dialog : dialogs)
            dialog->accept();
        const QList<Person> persons
            = s.w->recordsAccess()->database().findByName(QStringLiteral("山田 花子"));
        QCOMPARE(persons.size(), 1);
        QCOMPARE(persons[0].birthDate, QDate(1985, 5, 3));
        QCOMPARE(persons[0].reading, QStringLiteral("ヤマダ ハナコ"));
        QCOMPARE(persons[0].spelling, QStringLiteral("YAMADA HANAKO"));
    }
};

QTEST_MAIN(TestPair)
#include "tst_pair.moc"
