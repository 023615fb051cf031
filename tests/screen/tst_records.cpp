// The client records from the main window: the database opened after the first frame, a file
// that cannot be used, カルテに保存 to a new person and to one found by name, and a reprint years
// later that gives the same sheet.
#include "damagedpage.h"
#include "screenfixture.h"

#include "records/recordsdatabase.h"
#include "recordswindow/recordstexts.h"
#include "recordswindow/recordswindow.h"
#include "recordswindow/savetorecordsdialog.h"
#include "screen/chartaccess.h"
#include "screen/chartwindow.h"
#include "screen/recordsaccess.h"
#include "screen/sheetaccess.h"
#include "screen/sheetwindow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QToolTip>

#include <sys/stat.h>

namespace {

void typeText(QWidget *box, const QString &text)
{
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The text of a PDF, as pdftotext reads it.
QString pdfText(const QString &path)
{
    QProcess process;
    process.start(
        QStringLiteral("pdftotext"), { QStringLiteral("-layout"), path, QStringLiteral("-") });
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("pdftotext failed");
    return QString::fromUtf8(process.readAllStandardOutput());
}

SaveToRecordsDialog *saveDialog(Screen &s)
{
    // The key belongs to the main window: it acts when that window is the active one.
    QApplication::setActiveWindow(s.w);
    QTest::keyClick(s.w->inputBox(), Qt::Key_S, Qt::ControlModifier);
    const auto dialogs = s.w->findChildren<SaveToRecordsDialog *>();
    return dialogs.isEmpty() ? nullptr : dialogs.last();
}

} // namespace

class TestRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { InstallFontSubstitutions(); }

    // Made after the first frame, not before it: the start does not wait for the database.
    void databaseIsMadeAfterTheFirstFrameForTheUserAlone()
    {
        Screen s;
        QVERIFY(s.started);
        const QString file = s.appDir + RecordsFileName;
        QVERIFY(!QFileInfo::exists(file));
        QTRY_VERIFY(s.w->recordsAccess()->database().isReady());
        struct stat status { };
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &status), 0);
        QCOMPARE(status.st_mode & 0777, 0600u);
        QVERIFY(s.sink.messages.isEmpty());
    }

    // A damaged file: said once at the start, naming it; it stays as it was and the calculator
    // works; the records and saving say it again when asked for.
    void aFileThatCannotBeUsedIsSaidAndLeftAlone()
    {
        Screen s;
        s.program.reset();
        const QString file = s.appDir + RecordsFileName;
        {
            RecordsDatabase records(file);
            QCOMPARE(records.open(), RecordsState::Ready);
            records.connection().exec(QStringLiteral("PRAGMA user_version = 99"));
        }
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        s.start();
        QTRY_COMPARE(s.sink.messages.size(), 1);
        QVERIFY(s.sink.messages.at(0).text.contains(file));
        s.choose(1);
        s.calculate(QStringLiteral("ANNA"));
        QCOMPARE(s.w->resultBox()->storedText(), QStringLiteral("3"));
        QVERIFY(!s.w->recordsAccess()->OpenRecords());
        QVERIFY(!saveDialog(s));
        QCOMPARE(s.sink.messages.size(), 3);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    // Damaged pages: said once at the start; the records window then shows what can be read,
    // and the file stays as it was.
    void aDamagedFileIsSaidAndShownReadOnly()
    {
        Screen s;
        s.program.reset();
        const QString file = s.appDir + RecordsFileName;
        {
            RecordsDatabase records(file);
            QCOMPARE(records.open(), RecordsState::Ready);
            for (int k = 0; k < 40; ++k) {
                Person person;
                person.name = QStringLiteral("人%1-").arg(k) + QString(150, u'x');
                QVERIFY(records.addPerson(person));
            }
        }
        QVERIFY(DamageTablePageHolding(file, QByteArrayLiteral("人20-")));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        s.start();
        QTRY_COMPARE(s.sink.messages.size(), 1);
        QVERIFY(s.sink.messages.at(0).text.contains(QStringLiteral("壊れて")));
        RecordsWindow *window = s.w->recordsAccess()->OpenRecords();
        QVERIFY(window);
        QVERIFY(window->personList()->count() > 0);
        QCOMPARE(s.sink.messages.size(), 1);
        s.program.reset();
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void savingNeedsAResult()
    {
        Screen s;
        QTRY_VERIFY(s.w->recordsAccess()->database().isReady());
        QVERIFY(!saveDialog(s));
        QCOMPARE(s.sink.texts(), QStringList { RecordsText::NoResult });
    }

    void contextMenuOffersTheRecords()
    {
        Screen s;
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
        // Beside the reading sheet's entry, which stays the last.
        QCOMPARE(entries.mid(entries.size() - 3),
            (QStringList {
                RecordsText::SaveEntry, RecordsText::OpenEntry, QStringLiteral("鑑定書…") }));
    }

    // Calculate, save to a new person, find them by two kana, reprint: the same sheet, although
    // the group's meaning changed meanwhile. A second reading goes to the person found by name.
    void savedReadingIsFoundAndReprintedAsItWasShown()
    {
        Screen s;
        QTRY_VERIFY(s.w->recordsAccess()->database().isReady());
        s.choose(1);
        s.calculate(QStringLiteral("ANNA"));
        SheetWindow *first = s.w->sheetAccess()->OpenSheet();
        QVERIFY(first);
        const QString firstPdf = s.dir.filePath(QStringLiteral("first.pdf"));
        QVERIFY(first->SavePdfTo(firstPdf));

        SaveToRecordsDialog *dialog = saveDialog(s);
        QVERIFY(dialog);
        QCOMPARE(dialog->targetList()->currentRow(), 0); // nobody yet: a new person
        dialog->readingBox()->setText(QStringLiteral("あんな"));
        dialog->birthBox()->setText(QStringLiteral("1990-02-28"));
        dialog->accept();
        // The main window has no status line: a note that goes by itself, no box.
        QCOMPARE(s.sink.texts(), QStringList {});
        QCOMPARE(QToolTip::text(), RecordsText::Saved.arg(QStringLiteral("ANNA")));

        // The group changes; the stored sheet does not.
        s.state.CalcData.meaning(1, 3) = QStringLiteral("書き換えた意味");

        QTest::keyClick(s.w->inputBox(), Qt::Key_K, Qt::ControlModifier);
        auto *records = s.w->findChild<RecordsWindow *>();
        QVERIFY(records);
        QVERIFY(records->isVisible());
        typeText(records->searchBox(), QStringLiteral("アン"));
        QCOMPARE(records->personList()->count(), 1);
        records->personList()->setCurrentRow(0);
        const Person person = *s.w->recordsAccess()->database().person(records->shownPersonId());
        QCOMPARE(person.spelling, QStringLiteral("ANNA"));
        QCOMPARE(person.birthDate, QDate(1990, 2, 28));
        QCOMPARE(records->readingList()->count(), 1);
        records->readingList()->setCurrentRow(0);
        const int sheetsBefore = s.w->findChildren<SheetWindow *>().size();
        records->openReading(SheetAction::Open);
        const auto sheets = s.w->findChildren<SheetWindow *>();
        QCOMPARE(sheets.size(), sheetsBefore + 1);
        SheetWindow *reprint = sheets.last();
        const QString reprintPdf = s.dir.filePath(QStringLiteral("reprint.pdf"));
        QVERIFY(reprint->SavePdfTo(reprintPdf));
        const QString text = pdfText(firstPdf);
        QVERIFY(text.contains(QStringLiteral("ANNA")));
        QVERIFY(!text.contains(QStringLiteral("書き換えた意味")));
        QCOMPARE(pdfText(reprintPdf), text);

        // The same name again: the dialog chooses the person found by it.
        s.calculate(QStringLiteral("ANNA"));
        dialog = saveDialog(s);
        QVERIFY(dialog);
        QCOMPARE(dialog->targetList()->currentRow(), 1);
        dialog->accept();
        QCOMPARE(records->readingList()->count(), 2); // the open window shows it at once
        QCOMPARE(s.w->recordsAccess()->database().personCount(), 1);
    }

    // A name typed in kana counts in its passport spelling: the person keeps the name as typed,
    // the kana as its reading (filled in), the spelling and its style, and is found by two kana.
    void nameTypedInKanaKeepsItsSpellingAndReading()
    {
        Screen s;
        QTRY_VERIFY(s.w->recordsAccess()->database().isReady());
        s.choose(1);
        s.calculate(QStringLiteral("さとう ゆうこ"));
        QCOMPARE(s.w->inputBox()->storedText(), QStringLiteral("SATO YUKO"));

        SaveToRecordsDialog *dialog = saveDialog(s);
        QVERIFY(dialog);
        QCOMPARE(dialog->nameBox()->text(), QStringLiteral("さとう ゆうこ"));
        QCOMPARE(dialog->readingBox()->text(), QStringLiteral("さとう ゆうこ"));
        dialog->accept();

        QTest::keyClick(s.w->inputBox(), Qt::Key_K, Qt::ControlModifier);
        auto *records = s.w->findChild<RecordsWindow *>();
        QVERIFY(records);
        typeText(records->searchBox(), QStringLiteral("サト"));
        QCOMPARE(records->personList()->count(), 1);
        records->personList()->setCurrentRow(0);
        const Person person = *s.w->recordsAccess()->database().person(records->shownPersonId());
        QCOMPARE(person.spelling, QStringLiteral("SATO YUKO"));
        QCOMPARE(person.spellingStyle, QStringLiteral("passport"));
        QCOMPARE(records->readingList()->count(), 1);
    }

    // The chart window's カルテに保存 (Ctrl+S) keeps the chart as its sheet shows it, beside the
    // person's other readings, and the records reprint it as that sheet.
    void chartIsKeptAndReprintedAsItsSheet()
    {
        Screen s;
        QTRY_VERIFY(s.w->recordsAccess()->database().isReady());
        s.choose(1);
        ChartWindow *chart = s.w->chartAccess()->OpenChart();
        chart->nameBox()->setText(QStringLiteral("さとう ゆうこ"));
        chart->birthBox()->setText(QStringLiteral("H2.10.11"));
        QTRY_VERIFY(chart->isVisible());
        // The key belongs to the chart window: it acts when that window is the active one.
        QApplication::setActiveWindow(chart);
        QTest::keyClick(chart->nameBox(), Qt::Key_S, Qt::ControlModifier);
        const auto dialogs = s.w->findChildren<SaveToRecordsDialog *>();
        QCOMPARE(dialogs.size(), 1);
        dialogs.first()->birthBox()->setText(QStringLiteral("1990-10-11"));
        dialogs.first()->accept();

        RecordsDatabase &database = s.w->recordsAccess()->database();
        QCOMPARE(database.personCount(), 1);
        RecordsWindow *records = s.w->recordsAccess()->OpenRecords();
        QVERIFY(records);
        typeText(records->searchBox(), QStringLiteral("サト"));
        QCOMPARE(records->personList()->count(), 1);
        records->personList()->setCurrentRow(0);
        const Person person = *database.person(records->shownPersonId());
        QCOMPARE(person.name, QStringLiteral("さとう ゆうこ"));
        QCOMPARE(person.spelling, QStringLiteral("SATO YUKO"));
        QCOMPARE(records->readingList()->count(), 1);
        QVERIFY(records->readingList()->item(0)->text().contains(QStringLiteral("数秘チャート")));
        records->readingList()->setCurrentRow(0);
        records->openReading(SheetAction::Open);
        const auto sheets = s.w->findChildren<SheetWindow *>();
        QVERIFY(!sheets.isEmpty());
        QCOMPARE(sheets.last()->reading().title, chart->chartSheet().title);
        QCOMPARE(sheets.last()->reading().items.size(), chart->chartSheet().items.size());
    }

    // The chart window's カルテに保存 keeps all that the chart has: the birth date, the current
    // name, the reading a name typed with kanji was counted in, its spelling and style.
    void chartSaveKeepsEverythingTheChartHas()
    {
        const NameDictionaryFixture names { { "佐藤", "サトウ", "姓" }, { "鈴木", "スズキ", "姓" },
            { "花子", "ハナコ", "名" } };
        Screen s;
        QTRY_VERIFY(s.w->recordsAccess()->database().isReady());
        s.choose(1);
        ChartWindow *chart = s.w->chartAccess()->OpenChart();
        chart->nameBox()->setText(QStringLiteral("佐藤 花子"));
        chart->currentNameBox()->setText(QStringLiteral("鈴木 花子"));
        chart->birthBox()->setText(QStringLiteral("H2.10.11"));
        Q_EMIT chart->saveToRecordsRequested();
        const auto dialogs = s.w->findChildren<SaveToRecordsDialog *>();
        QCOMPARE(dialogs.size(), 1);
        SaveToRecordsDialog *dialog = dialogs.first();
        QCOMPARE(dialog->nameBox()->text(), QStringLiteral("佐藤 花子"));
        QCOMPARE(dialog->currentNameBox()->text(), QStringLiteral("鈴木 花子"));
        QCOMPARE(dialog->readingBox()->text(), QStringLiteral("サトウ ハナコ"));
        QCOMPARE(dialog->birthBox()->text(), QStringLiteral("1990-10-11"));
        dialog->accept();

        RecordsDatabase &database = s.w->recordsAccess()->database();
        const QList<Person> persons = database.search(QString(), PersonOrder::ByReading, 10);
        QCOMPARE(persons.size(), 1);
        const Person &person = persons.front();
        QCOMPARE(person.name, QStringLiteral("佐藤 花子"));
        QCOMPARE(person.currentName, QStringLiteral("鈴木 花子"));
        QCOMPARE(person.reading, QStringLiteral("サトウ ハナコ"));
        QCOMPARE(person.birthDate, QDate(1990, 10, 11));
        QCOMPARE(person.spelling, QStringLiteral("SATO HANAKO"));
        QCOMPARE(person.spellingStyle, QStringLiteral("passport"));
    }
};

QTEST_MAIN(TestRecords)
#include "tst_records.moc"
