// The name finder from the main window: made on first use, opened by Ctrl+F and by the context
// menus, and a chosen candidate saved to a person's record shows in the records window.
#include "screenfixture.h"

#include "finderwindow/findertexts.h"
#include "finderwindow/finderwindow.h"
#include "records/recordsdatabase.h"
#include "recordswindow/recordstexts.h"
#include "recordswindow/recordswindow.h"
#include "recordswindow/savetorecordsdialog.h"
#include "screen/finderaccess.h"
#include "screen/recordsaccess.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTableWidget>

class TestFinder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { InstallFontSubstitutions(); }

    void opensOnFirstUseByKeyAndContextMenu()
    {
        Screen s;
        QVERIFY(s.started);
        QVERIFY(!s.w->findChild<FinderWindow *>()); // nothing made at start

        const QPoint at(20, 20);
        QContextMenuEvent event(
            QContextMenuEvent::Mouse, at, s.w->outputBox()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(s.w->outputBox()->viewport(), &event);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction *entry = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->text() == FinderText::OpenEntry)
                entry = action;
        }
        QVERIFY(entry);
        QCOMPARE(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
        entry->trigger();
        menu->close();
        FinderWindow *window = s.w->findChild<FinderWindow *>();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        window->close();

        QApplication::setActiveWindow(s.w);
        QTest::keyClick(s.w->inputBox(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(window->isVisible());
        QCOMPARE(s.w->findChildren<FinderWindow *>().size(), 1); // the same window again
    }

    void aSavedCandidateShowsInThePersonsRecord()
    {
        Screen s;
        QTRY_VERIFY(s.w->recordsAccess()->database().isReady());
        FinderWindow *finder = s.w->finderAccess()->OpenFinder();
        QTRY_COMPARE(QApplication::activeWindow(), finder);
        finder->familyBox()->setText(QStringLiteral("YAMADA"));
        finder->candidatesBox()->setPlainText(QStringLiteral("TOMO\nKEN"));
        QVERIFY(finder->find());
        QCOMPARE(finder->resultTable()->rowCount(), 2);
        finder->resultTable()->sortByColumn(2, Qt::AscendingOrder);
        finder->resultTable()->selectRow(1); // YAMADA TOMO
        QVERIFY(finder->saveChosen());
        const auto dialogs = s.w->findChildren<SaveToRecordsDialog *>();
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs[0]->nameBox()->text(), QStringLiteral("YAMADA"));
        dialogs[0]->readingBox()->setText(QStringLiteral("やまだ"));
        // The dialog belongs to the finder, which says on its status line that the person was
        // saved: no box to confirm, nothing raised over the finder.
        QCOMPARE(dialogs[0]->parentWidget(), finder);
        dialogs[0]->accept();
        QCOMPARE(s.sink.texts(), QStringList {});
        QCOMPARE(finder->statusBar()->currentMessage(),
            RecordsText::Saved.arg(QStringLiteral("YAMADA")));

        RecordsWindow *records = s.w->recordsAccess()->OpenRecords();
        QVERIFY(records);
        QCOMPARE(records->personList()->count(), 1);
        records->personList()->setCurrentRow(0);
        QCOMPARE(records->readingList()->count(), 1);
        const QString shown = records->readingList()->item(0)->text();
        QVERIFY2(shown.contains(QStringLiteral("名付け候補　YAMADA　TOMO YAMADA TOMO")),
            qPrintable(shown));
        QVERIFY(!shown.contains(QStringLiteral("KEN")));
    }

    // A family name typed with kanji keeps the reading it was counted in and its spelling, in
    // the style chosen in the finder.
    void aFamilyNameInKanjiKeepsItsReadingAndSpelling()
    {
        const NameDictionaryFixture names { { "山田", "ヤマダ", "姓" } };
        Screen s;
        QTRY_VERIFY(s.w->recordsAccess()->database().isReady());
        FinderWindow *finder = s.w->finderAccess()->OpenFinder();
        finder->familyBox()->setText(QStringLiteral("山田"));
        finder->candidatesBox()->setPlainText(QStringLiteral("TOMO"));
        QVERIFY(finder->find());
        finder->resultTable()->selectRow(0);
        QVERIFY(finder->saveChosen());
        const auto dialogs = s.w->findChildren<SaveToRecordsDialog *>();
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs[0]->readingBox()->text(), QStringLiteral("ヤマダ"));
        dialogs[0]->accept();
        const QList<Person> persons
            = s.w->recordsAccess()->database().findByName(QStringLiteral("山田"));
        QCOMPARE(persons.size(), 1);
        QCOMPARE(persons[0].reading, QStringLiteral("ヤマダ"));
        QCOMPARE(persons[0].spelling, QStringLiteral("YAMADA"));
        QCOMPARE(persons[0].spellingStyle, QStringLiteral("passport"));
    }
};

QTEST_MAIN(TestFinder)
#include "tst_finder.moc"
