// The records window over a small database: the search as one types, the sort orders, a
// person's page, notes, deleting only after a yes, the stored sheets handed to the reading
// sheet, and a window without records.
#include "recordswindow/recordstexts.h"
#include "recordswindow/recordswindow.h"
#include "recordswindow/savetorecordsdialog.h"

#include "records/readingsnapshot.h"
#include "records/recordsdatabase.h"
#include "store/cp932.h"

#include "damagedpage.h"
#include "recordingsink.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>

namespace {

// Types a text into a box one character at a time, as a user (or an input method) does.
void typeText(QWidget *box, const QString &text)
{
    // The characters travel as the text of the key event, since kana have no key code of their
    // own. The box changes after each one, so a search runs on the unfinished texts too. What the
    // box held before is not cleared, and an empty text sends nothing.
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The names shown in the list, in order. An entry is cut at its first full-width space, and one
// without such a space is taken whole, so a test name must not contain one.
QStringList rows(const QListWidget *list)
{
    QStringList texts;
    for (int k = 0; k < list->count(); ++k)
        texts << list->item(k)->text().section(QStringLiteral("　"), 0, 0);
    return texts;
}

Person MakeNamed(const QString &name)
{
    Person person;
    person.name = name;
    return person;
}

// The same name gives an equal sheet, so a test can build the sheet again and compare it with the
// one that came back from the database.
Reading sheetFor(const QString &name)
{
    Reading reading;
    reading.title = QStringLiteral("鑑定書");
    reading.fields = { { QStringLiteral("お名前"), name } };
    reading.ruling = { QStringLiteral("運命数"), QStringLiteral("3") };
    return reading;
}

// Three persons: 佐藤 (katakana reading, a reading in 2024), 加藤 (hiragana, a reading in 2023),
// ANNA (no reading).
struct Records {
    // The database is opened and filled before the window is built, so the window's first list
    // shows the three persons without a refresh.
    Records()
    {
        records = std::make_unique<RecordsDatabase>(dir.filePath(RecordsFileName));
        records->open();
        Person sato;
        sato.name = QStringLiteral("佐藤優子");
        sato.reading = QStringLiteral("サトウ ユウコ");
        sato.spelling = QStringLiteral("SATO YUKO");
        sato.birthDate = QDate(1980, 5, 3);
        satoId = *records->addPerson(sato);
        Person kato;
        kato.name = QStringLiteral("加藤健");
        kato.reading = QStringLiteral("かとう けん");
        katoId = *records->addPerson(kato);
        Person anna;
        anna.name = QStringLiteral("ANNA");
        annaId = *records->addPerson(anna);
        // The years set the order by last visit: 佐藤 (2024), then 加藤 (2023), then ANNA, who has
        // none.
        for (const auto &[id, year] : { std::pair { satoId, 2024 }, std::pair { katoId, 2023 } }) {
            // The sheet's name is N and the person's id, so an opened sheet tells whose it is.
            const Reading sheet = sheetFor(QStringLiteral("N%1").arg(id));
            records->addReading({ 0, id, QDateTime(QDate(year, 1, 1), QTime(9, 0)),
                SheetReadingKind, SheetReadingSummary(sheet), SheetReadingContent(sheet) });
        }
        // Takes the place of the reading sheet: what the window hands over is noted in opened.
        // Both callbacks hold this, so a Records must stay where it was built as long as its
        // window lives.
        window = std::make_unique<RecordsWindow>(
            *records, sink, [this](const Reading &reading, SheetAction action) {
                opened.append({ reading, action });
            });
        // Replaces the question box, which would wait for a user. The answer is read when the
        // question is asked, so a test can change it between two calls; until then it is no.
        window->setConfirmer([this](const QString &question) {
            questions << question;
            return answer;
        });
    }

    // A file in the test's folder, for an import.
    QString file(const QByteArray &bytes) const
    {
        // One fixed name: a second call in the same test overwrites the first file.
        const QString path = dir.filePath(QStringLiteral("list.csv"));
        QFile out(path);
        // QVERIFY returns without a value and cannot be used in a function that returns a text, so
        // a failed write ends the whole run here.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // The order of these members matters. They are destroyed from the last to the first: the
    // window goes before the sink and the database it refers to, and the database before the
    // folder its file is in.
    QTemporaryDir dir;
    std::unique_ptr<RecordsDatabase> records;
    RecordingSink sink;
    std::unique_ptr<RecordsWindow> window;
    QList<std::pair<Reading, SheetAction>> opened;
    QStringList questions;
    bool answer = false;
    qint64 satoId = 0, katoId = 0, annaId = 0;
};

} // namespace

class TestRecordsWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void searchFiltersAsOneTypes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("nothing: everyone by reading")
            << QString() << QStringList { "ANNA", "加藤健", "佐藤優子" };
        QTest::newRow("hiragana finds a katakana reading") << "さと" << QStringList { "佐藤優子" };
        QTest::newRow("katakana finds a hiragana reading") << "カト" << QStringList { "加藤健" };
        QTest::newRow("romaji") << "yuko" << QStringList { "佐藤優子" };
        // 藤 is the second character of both names, so a match inside a name counts, and the two
        // come in the order of their readings.
        QTest::newRow("kanji") << "藤" << QStringList { "加藤健", "佐藤優子" };
        QTest::newRow("birth date") << "1980/05/03" << QStringList { "佐藤優子" };
        QTest::newRow("nobody") << "鈴木" << QStringList {};
    }
    void searchFiltersAsOneTypes()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        Records r;
        // The keys are sent straight to the box, so the window need not be shown.
        typeText(r.window->searchBox(), typed);
        // Compared right after the last key without waiting, so the list has to be filtered by the
        // time the key event returns; a search put off by a timer would fail here.
        QCOMPARE(rows(r.window->personList()), shown);
    }

    // The file dialogs of the File menu bear the command's caption as their title, without its
    // accelerator marker and its "…".
    void fileDialogsAreTitledWithoutAcceleratorMarkers()
    {
        Records r;
        r.window->show();
        QStringList titles;
        // A modal dialog runs its own event loop inside trigger(), which does not return until the
        // dialog closes. This therefore runs from a timer within that loop, and tries again after
        // 10 ms if the dialog is not up yet. It is a std::function so that it can pass itself on.
        const std::function<void()> closeDialog = [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog) {
                QTimer::singleShot(10, r.window.get(), closeDialog);
                return;
            }
            // The title is read first; closing then counts as cancelling, so no file is chosen.
            titles << dialog->windowTitle();
            dialog->close();
        };
        // The File menu is the first on the bar. The commands that ask for a file end in "…"; a
        // separator has no text and drops out with the rest.
        for (QAction *action : r.window->menuBar()->actions().constFirst()->menu()->actions()) {
            if (!action->isEnabled() || !action->text().endsWith(u'…'))
                continue;
            // Must be queued before the trigger: after it, nothing would be left to close the
            // dialog and the test would hang.
            QTimer::singleShot(0, r.window.get(), closeDialog);
            action->trigger();
        }
        // Order and number are compared too, so a new enabled entry ending in "…" has to be added
        // here.
        QCOMPARE(titles,
            (QStringList { "バックアップを書き出す", "バックアップから復元", "CSV に書き出す",
                "JSON に書き出す", "CSV から読み込む" }));
    }

    // From the search field Down goes to the list (the first person found chosen), and Return
    // opens the first person found, ready to edit.
    void keysLeadFromTheSearchToThePerson_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("shown");
        // The key of the box in the map below that must have the focus at the end.
        QTest::addColumn<QString>("focus");
        // The key is cast because the column holds int, and Qt Test stops on a value of another
        // type.
        QTest::newRow("Down to the list") << "藤" << int(Qt::Key_Down) << "加藤健"
                                          << "list";
        QTest::newRow("Return opens the person") << "さと" << int(Qt::Key_Return) << "佐藤優子"
                                                 << "name";
        QTest::newRow("nobody found: the search keeps the keys")
            << "鈴木" << int(Qt::Key_Return) << QString() << "search";
    }
    void keysLeadFromTheSearchToThePerson()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, shown);
        QFETCH(QString, focus);
        Records r;
        r.window->show();
        // An application has a focus widget only while one of its windows is active, so without
        // this wait the last comparison could see none.
        QVERIFY(QTest::qWaitForWindowActive(r.window.get()));
        r.window->searchBox()->setFocus();
        typeText(r.window->searchBox(), typed);
        QTest::keyClick(r.window->searchBox(), Qt::Key(key));
        // With nobody shown the id belongs to no person, and the empty optional becomes the empty
        // text the last row expects.
        const std::optional<Person> person = r.records->person(r.window->shownPersonId());
        QCOMPARE(person ? person->name : QString(), shown);
        const std::map<QString, QWidget *> boxes { { "list", r.window->personList() },
            { "name", r.window->nameBox() }, { "search", r.window->searchBox() } };
        QCOMPARE(QApplication::focusWidget(), boxes.at(focus));
    }

    // A backup or an export that went well says so on the window's status line, with no box to
    // confirm.
    void successIsToldOnTheStatusLine()
    {
        Records r;
        const QString backup = r.dir.filePath(QStringLiteral("backup.sqlite"));
        const QString csv = r.dir.filePath(QStringLiteral("persons.csv"));
        QVERIFY(r.window->backupTo(backup));
        QCOMPARE(r.window->statusBar()->currentMessage(), RecordsText::BackupWritten.arg(backup));
        QVERIFY(r.window->exportTo(csv, false));
        QCOMPARE(r.window->statusBar()->currentMessage(), RecordsText::Exported.arg(csv));
        // The sink collects what the window would tell the user in a message; success must leave
        // it empty.
        QCOMPARE(r.sink.texts(), QStringList {});
    }

    void sortsByLastVisitAndSeesPersonsAddedElsewhere()
    {
        Records r;
        // Entry 1 is the order by last visit. ANNA, who leads by reading, falls to the end because
        // she has no visit.
        r.window->orderBox()->setCurrentIndex(1);
        QCOMPARE(rows(r.window->personList()), (QStringList { "佐藤優子", "加藤健", "ANNA" }));
        // Another program (the batch tool) adds a person: shown once the list is refreshed.
        RecordsDatabase other(r.records->path());
        QCOMPARE(other.open(), RecordsState::Ready);
        Person abe;
        abe.name = QStringLiteral("安倍");
        QVERIFY(other.addPerson(abe));
        r.window->refresh();
        QCOMPARE(r.window->personList()->count(), 4);
    }

    void editsAPersonAndRefusesBadBoxes()
    {
        Records r;
        // By reading the list is ANNA, 加藤健, 佐藤優子, so row 2 is the last. Choosing the row is enough
        // to fill the person's page.
        r.window->personList()->setCurrentRow(2); // 佐藤優子
        QCOMPARE(r.window->shownPersonId(), r.satoId);
        QCOMPARE(r.window->readingBox()->text(), QStringLiteral("サトウ ユウコ"));
        QCOMPARE(r.window->readingList()->count(), 1);

        // February has no 30th: the save fails with one message that quotes the text as typed, and
        // the stored date stays as it was.
        r.window->birthBox()->setText(QStringLiteral("1980-02-30"));
        QVERIFY(!r.window->savePerson());
        QCOMPARE(r.sink.texts(), QStringList { RecordsText::BadBirthDate.arg("1980-02-30") });
        QCOMPARE(r.records->person(r.satoId)->birthDate, QDate(1980, 5, 3));

        r.window->birthBox()->setText(QStringLiteral("1980/5/4"));
        r.window->readingBox()->setText(QStringLiteral("すずき ゆうこ"));
        QVERIFY(r.window->savePerson());
        const Person stored = *r.records->person(r.satoId);
        QCOMPARE(stored.birthDate, QDate(1980, 5, 4));
        // The spelling was not edited here, and saving the other boxes must not lose it.
        QCOMPARE(stored.spelling, QStringLiteral("SATO YUKO"));
        // スズ finds the new reading すずき, so saving also renewed what the search compares. The list
        // still shows the kanji name, which did not change.
        typeText(r.window->searchBox(), QStringLiteral("スズ"));
        QCOMPARE(rows(r.window->personList()), QStringList { "佐藤優子" });
    }

    void addsAndEditsNotes()
    {
        Records r;
        r.window->showPerson(r.katoId);
        r.window->noteEditor()->setPlainText(QStringLiteral("転職の相談"));
        QVERIFY(r.window->addNote());
        QCOMPARE(r.window->noteList()->count(), 1);
        // Choosing a note puts its text into the editor and makes it the one updateNote() writes
        // to. Without a chosen note there would be nothing to tell an edit from an addition.
        r.window->noteList()->setCurrentRow(0);
        QCOMPARE(r.window->noteEditor()->toPlainText(), QStringLiteral("転職の相談"));
        r.window->noteEditor()->setPlainText(QStringLiteral("転職の相談\n来月また"));
        QVERIFY(r.window->updateNote());
        // Still one note: the edit replaced the text, line break included, rather than adding a
        // second note.
        QCOMPARE(r.records->notes(r.katoId).size(), 1);
        QCOMPARE(r.records->notes(r.katoId).front().text, QStringLiteral("転職の相談\n来月また"));
    }

    void deletesOnlyAfterAYes()
    {
        Records r;
        r.window->showPerson(r.satoId);
        // The answer is still no: the question is asked once and names the person, and the record
        // stays.
        QVERIFY(!r.window->deletePerson());
        QCOMPARE(r.questions.size(), 1);
        QVERIFY(r.questions.front().contains(QStringLiteral("佐藤優子")));
        QVERIFY(r.records->person(r.satoId));
        r.answer = true;
        QVERIFY(r.window->deletePerson());
        QVERIFY(!r.records->person(r.satoId));
        QCOMPARE(r.window->personList()->count(), 2);
        // Id 0 means that no person is shown; the page must not go on showing somebody who is
        // gone.
        QCOMPARE(r.window->shownPersonId(), 0);
    }

    void handsTheStoredSheetToTheReadingSheet()
    {
        Records r;
        r.window->showPerson(r.katoId);
        r.window->readingList()->setCurrentRow(0);
        for (const SheetAction action : { SheetAction::Open, SheetAction::Print, SheetAction::Pdf })
            r.window->openReading(action);
        QCOMPARE(r.opened.size(), 3);
        // The sheet was written to the database as content and read back, so equality here checks
        // the whole way there and back.
        QCOMPARE(r.opened.at(0).first, sheetFor(QStringLiteral("N%1").arg(r.katoId)));
        QCOMPARE(r.opened.at(1).second, SheetAction::Print);
        QCOMPARE(r.opened.at(2).second, SheetAction::Pdf);

        // Another window's kind of reading is not a sheet: said, nothing opened.
        QVERIFY(r.records->addReading({ 0, r.katoId, QDateTime(QDate(2025, 1, 1), QTime(9, 0)),
            QStringLiteral("chart"), QStringLiteral("相性"), QByteArray("{\"pairs\":[]}") }));
        // The reading was added behind the window's back, so the person is shown again to load it.
        // The 2023 sheet keeps row 0 and the new reading is row 1.
        r.window->showPerson(r.katoId);
        r.window->readingList()->setCurrentRow(1);
        r.window->openReading(SheetAction::Open);
        // The count is still that of the three sheets opened before, and the message is the only
        // one of the whole test.
        QCOMPARE(r.opened.size(), 3);
        QCOMPARE(r.sink.texts(), QStringList { RecordsText::NotASheet });
    }

    void restoresOnlyAfterAYes()
    {
        Records r;
        const QString backup = r.dir.filePath(QStringLiteral("backup.sqlite"));
        // The backup is taken while all three persons are there; ANNA is deleted afterwards, so
        // the count tells whether the backup came back: 2 without it, 3 with it.
        QVERIFY(r.window->backupTo(backup));
        r.answer = true;
        r.window->showPerson(r.annaId);
        QVERIFY(r.window->deletePerson());
        r.answer = false;
        // Refused by the answer no. The same call two lines on succeeds with yes, so the backup
        // file itself was not the reason.
        QVERIFY(!r.window->restoreFrom(backup));
        QCOMPARE(r.window->personList()->count(), 2);
        r.answer = true;
        QVERIFY(r.window->restoreFrom(backup));
        QCOMPARE(r.window->personList()->count(), 3);
    }

    // A list saved by a spreadsheet program on a Japanese system is read as code page 932; the
    // report names each refused line.
    void importsAListInEitherEncodingAndReportsRefusedLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QString list
            = QStringLiteral("名前,よみ,生年月日\n高橋,タカハシ,1990/1/2\n森,もり,1990-02-30\n");
        // toUtf8() writes no byte order mark, so nothing at the start of the file announces the
        // encoding and it has to be told from the bytes.
        QTest::newRow("utf-8") << list.toUtf8();
        QTest::newRow("code page 932") << EncodeCp932(list);
    }
    void importsAListInEitherEncodingAndReportsRefusedLines()
    {
        QFETCH(QByteArray, bytes);
        Records r;
        // A refused line does not make the import fail: the good line is added and the call
        // returns true.
        QVERIFY(r.window->importFrom(r.file(bytes)));
        QCOMPARE(r.sink.texts(),
            QStringList { RecordsText::Imported.arg(1).arg(1) + u'\n'
                + RecordsText::ImportRefusedLine.arg(3).arg(
                    QStringLiteral("the birth date 1990-02-30 does not exist")) });
        typeText(r.window->searchBox(), QStringLiteral("たか"));
        QCOMPARE(rows(r.window->personList()), QStringList { "高橋" });
    }

    // A quote left open is refused on its own line and swallows none after it; dates in the
    // Japanese calendar are read as the chart reads them; the report names every refused line,
    // not only the first few.
    void importNamesEveryRefusedLineAndLosesNobodyToAnOpenQuote()
    {
        Records r;
        QByteArray bytes = "\"山田,やまだ,\n佐藤,さとう,昭和55年5月3日\n鈴木,すずき,H2.5.15\n";
        // These 25 lines are numbers 4 to 28, refused because x is not kana. With the open quote
        // that makes 26 refusals, and the report has 27 lines with its heading.
        for (int k = 0; k < 25; ++k)
            bytes += "X" + QByteArray::number(k) + ",x,\n";
        QVERIFY(r.window->importFrom(r.file(bytes)));
        QCOMPARE(r.sink.texts().size(), 1);
        const QStringList report = r.sink.texts().front().split(u'\n');
        QCOMPARE(report.size(), 1 + 26);
        QCOMPARE(report.front(), RecordsText::Imported.arg(2).arg(26));
        // Only the beginning is compared; the report may say more after it.
        QVERIFY(report.at(1).startsWith(RecordsText::ImportRefusedLine.arg(1).arg(
            QStringLiteral("the quote that opens column 1 is not closed"))));
        QCOMPARE(report.last(),
            RecordsText::ImportRefusedLine.arg(28).arg(
                QStringLiteral("the reading \"x\" is not kana")));
        typeText(r.window->searchBox(), QStringLiteral("19900515")); // H2.5.15
        QCOMPARE(rows(r.window->personList()), QStringList { "鈴木" });
    }

    // Persons the records hold already are counted before anything is added, and added or
    // skipped as chosen; a file imported again adds nobody when they are skipped, and nothing at
    // all when the import is given up.
    void importAsksWhatToDoWithPersonsHeldAlready_data()
    {
        QTest::addColumn<int>("answer"); // -1: give up
        QTest::addColumn<qint64>("added");
        // Two of the three lines match persons held already: skipping adds only 高橋, adding anyway
        // adds all three.
        QTest::newRow("skip them") << int(DuplicateChoice::Skip) << qint64(1);
        QTest::newRow("add them anyway") << int(DuplicateChoice::Add) << qint64(3);
        QTest::newRow("give up") << -1 << qint64(0);
    }

    void importAsksWhatToDoWithPersonsHeldAlready()
    {
        QFETCH(int, answer);
        QFETCH(qint64, added);
        Records r;
        QList<qint64> asked;
        // Takes the place of the question to the user. The -1 of the last row becomes an empty
        // optional, which gives the import up; the other values are choices.
        r.window->setDuplicateAsker([&](qint64 count) -> std::optional<DuplicateChoice> {
            asked << count;
            return answer < 0 ? std::nullopt : std::optional(DuplicateChoice(answer));
        });
        // 佐藤優子 by name, かとう けん by reading (neither has a birth date), 高橋 new.
        const QString list
            = r.file("佐藤優子,,1980-05-03\n加藤 健,かとう けん,\n高橋,たかはし,1990-01-02\n");
        const qint64 before = r.records->personCount();
        QCOMPARE(r.window->importFrom(list), answer >= 0);
        // Asked once, with the number of matches for the whole file, not once for each person.
        QCOMPARE(asked, QList<qint64> { 2 });
        QCOMPARE(r.records->personCount(), before + added);
        // Giving up is the user's own choice, so there is no report.
        if (answer < 0) {
            QVERIFY(r.sink.texts().isEmpty());
            return;
        }
        // The skipped persons get a line of their own after the count of those added; they do not
        // count as refused.
        QStringList report { RecordsText::Imported.arg(added).arg(0) };
        if (answer == int(DuplicateChoice::Skip))
            report << RecordsText::ImportSkipped.arg(2);
        QCOMPARE(r.sink.texts(), QStringList { report.join(u'\n') });

        // The same file again, skipping: nobody new.
        r.window->setDuplicateAsker([](qint64) { return DuplicateChoice::Skip; });
        // 高橋 was new the first time but is held now, so all three lines match and the count stays.
        QVERIFY(r.window->importFrom(list));
        QCOMPARE(r.records->personCount(), before + added);
    }

    void withoutRecordsSaysSoAndOffersNothing()
    {
        QTemporaryDir dir;
        QFile notOurs(dir.filePath(RecordsFileName));
        QVERIFY(notOurs.open(QIODevice::WriteOnly));
        notOurs.write("a text file\n");
        // Closing writes the buffered text to disk; the database must find the foreign content
        // there when it opens the file.
        notOurs.close();
        RecordsDatabase records(notOurs.fileName());
        QCOMPARE(records.open(), RecordsState::NotOurs);
        RecordingSink sink;
        // The window must come up even when the database did not open, with an empty list and its
        // menus disabled.
        RecordsWindow window(records, sink, [](const Reading &, SheetAction) {});
        QCOMPARE(window.personList()->count(), 0);
        QVERIFY(!window.menuBar()->isEnabled());
        QVERIFY(!window.findChildren<QLabel *>().isEmpty());
        bool said = false;
        // The notice is looked for among the window's labels by its text, so this does not depend
        // on where it stands.
        for (const QLabel *label : window.findChildren<QLabel *>())
            said = said || label->text() == RecordsText::NoRecords;
        QVERIFY(said);
    }

    void anExportNeverReplacesTheDatabase()
    {
        Records r;
        const QString database = r.dir.filePath(RecordsFileName);
        QVERIFY(!r.window->exportTo(database, false));
        // The -wal file beside an SQLite database can hold committed changes that are not in the
        // main file yet, so overwriting it would lose data just as surely.
        QVERIFY(!r.window->exportTo(database + QStringLiteral("-wal"), true));
        QCOMPARE(r.sink.messages.size(), 2);
        QVERIFY(r.sink.texts().front().contains(QStringLiteral("書き出せませんでした")));
        // Checks that the message about the failure does not also contain the words for success.
        QVERIFY(!r.sink.texts().front().contains(QStringLiteral("書き出しました")));
        // Closed and opened again, so that the three persons are read from the file and not from
        // what the connection still held.
        r.records->close();
        QCOMPARE(r.records->open(false), RecordsState::Ready);
        QCOMPARE(r.records->personCount(), 3);
    }

    void aHugeStoredNameIsNeverLaidOutWhole()
    {
        Records r;
        // Stored before the records limited a name's length.
        QSqlQuery insert(r.records->connection());
        // Written with SQL to get past the checks of addPerson(). The search text and the sort key
        // must then be given by hand; the search below finds the person by that 'huge'.
        insert.prepare(QStringLiteral("INSERT INTO persons (name, made, search_text, sort_key) "
                                      "VALUES (?, '2024-01-01T00:00:00', 'huge', 'huge')"));
        insert.addBindValue(QString(10'000'000, u'名'));
        QVERIFY(insert.exec());
        const qint64 id = insert.lastInsertId().toLongLong();
        typeText(r.window->searchBox(), QStringLiteral("huge"));
        QCOMPARE(r.window->personList()->count(), 1);
        // A list entry is cut to the limit and at most one character more, however long the stored
        // name is.
        QVERIFY(r.window->personList()->item(0)->text().size() <= PersonNameLimit + 1);
        r.window->showPerson(id);
        // One character over the limit is enough for the box to count as too long, so the cut text
        // cannot be saved by mistake as if it were the whole name.
        QCOMPARE(r.window->nameBox()->text().size(), PersonNameLimit + 1);
        // Saving would cut the name: refused, and said.
        QVERIFY(!r.window->savePerson());
        QVERIFY(r.sink.texts().last().contains(QStringLiteral("名前（生まれた時）が長すぎます")));
        // The refusal left the stored name whole, all ten million characters.
        QCOMPARE(r.records->person(id)->name.size(), 10'000'000);
    }

    void saveDialogSaysInPlaceThatANameIsTooLong()
    {
        Records r;
        SaveToRecordsDialog dialog(*r.records, QString(10'000'000, u'名'));
        QCOMPARE(dialog.nameBox()->text().size(), PersonNameLimit + 1);
        QLabel *problem = dialog.problemLabel(SaveField::Name);
        QVERIFY(problem->text().contains(QStringLiteral("長すぎます")));
        // The dialog is not shown in this test, so isVisible() would be false for any label;
        // isHidden() tells whether the label itself was hidden.
        QVERIFY(!problem->isHidden());
        QVERIFY(!dialog.saveButton()->isEnabled());
        // choice() returns one of three types: a text when the entries cannot be saved, a Person
        // for a new one, or the id of a person held already.
        QVERIFY(std::holds_alternative<QString>(dialog.choice()));
        // A name of exactly the limit is allowed, and correcting the box clears the message and
        // frees the button at once.
        dialog.nameBox()->setText(QString(PersonNameLimit, u'名'));
        QVERIFY(problem->isHidden());
        QVERIFY(dialog.saveButton()->isEnabled());
        QVERIFY(std::holds_alternative<Person>(dialog.choice()));
    }

    void aDamagedDatabaseIsShownReadOnlyAndCanBeSalvaged()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(RecordsFileName);
        {
            RecordsDatabase records(file);
            QCOMPARE(records.open(), RecordsState::Ready);
            // Forty long names are meant to fill more than one page, so that one damaged page
            // leaves other persons to salvage.
            for (int k = 0; k < 40; ++k)
                records.addPerson(MakeNamed(QStringLiteral("人%1-").arg(k) + QString(150, u'x')));
        }
        // The block above has closed the database before its file is altered. The hyphen ends the
        // number, so the text occurs in one name only.
        QVERIFY(DamageTablePageHolding(file, QByteArrayLiteral("人20-")));
        RecordsDatabase records(file);
        QCOMPARE(records.open(), RecordsState::Damaged);
        RecordingSink sink;
        RecordsWindow window(records, sink, [](const Reading &, SheetAction) {});
        // Unlike a file that is not a records database, a damaged one keeps the menus, because the
        // salvage command is in one of them.
        QVERIFY(window.menuBar()->isEnabled());
        QAction *salvage = nullptr;
        for (QAction *action : window.menuBar()->actions().front()->menu()->actions())
            salvage = action->text() == RecordsText::SalvageEntry ? action : salvage;
        QVERIFY(salvage && salvage->isEnabled());
        salvage->trigger();
        QCOMPARE(sink.messages.size(), 1);
        QVERIFY(sink.texts().front().contains(QStringLiteral("velmoth-salvaged-")));
        // One salvaged copy lies in the database's own folder, under a name that differs from the
        // database's.
        QCOMPARE(
            QDir(dir.path()).entryList({ QStringLiteral("velmoth-salvaged-*.sqlite") }).size(), 1);
    }

    void saveDialogOffersAPersonFoundByNameOrANewOne()
    {
        Records r;
        SaveToRecordsDialog found(*r.records, QStringLiteral("ANNA"));
        // Row 0 is the new person and the matches follow. An exact match is preselected, so
        // accepting as it stands gives ANNA's id instead of a second ANNA.
        QCOMPARE(found.targetList()->count(), 2); // a new person, ANNA
        QCOMPARE(found.targetList()->currentRow(), 1); // the exact name is chosen
        QCOMPARE(std::get<qint64>(found.choice()), r.annaId);

        SaveToRecordsDialog fresh(*r.records, QStringLiteral("FUN"));
        QCOMPARE(fresh.targetList()->currentRow(), 0);
        QCOMPARE(fresh.nameBox()->text(), QStringLiteral("FUN"));
        fresh.readingBox()->setText(QStringLiteral("Fun"));
        // Fun is not kana, so the choice is a text and not a Person until the reading is put
        // right.
        QVERIFY(std::holds_alternative<QString>(fresh.choice()));
        fresh.readingBox()->setText(QStringLiteral("ふん"));
        QCOMPARE(std::get<Person>(fresh.choice()).reading, QStringLiteral("ふん"));
    }

    // The birth date in every form the chart reads it in.
    void saveDialogReadsEveryDateTheChartReads_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        const QDate may15(1990, 5, 15);
        QTest::newRow("ISO") << QStringLiteral("1990-05-15") << may15;
        QTest::newRow("slashes") << QStringLiteral("1990/5/15") << may15;
        QTest::newRow("年月日") << QStringLiteral("1990年5月15日") << may15;
        QTest::newRow("eight digits") << QStringLiteral("19900515") << may15;
        // Heisei year n is 1988 + n, so year 2 is 1990. 元年 is year 1, 1989, and 8 January was the
        // era's first day.
        QTest::newRow("era name") << QStringLiteral("平成2年5月15日") << may15;
        QTest::newRow("era letter") << QStringLiteral("H2.5.15") << may15;
        QTest::newRow("full-width era letter") << QStringLiteral("Ｈ２．５．１５") << may15;
        QTest::newRow("first year of an era")
            << QStringLiteral("平成元年1月8日") << QDate(1989, 1, 8);
        QTest::newRow("Showa") << QStringLiteral("S55.5.3") << QDate(1980, 5, 3);
    }

    void saveDialogReadsEveryDateTheChartReads()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        Records r;
        SaveToRecordsDialog dialog(*r.records, QStringLiteral("FUN"));
        dialog.birthBox()->setText(typed);
        QCOMPARE(std::get<Person>(dialog.choice()).birthDate, date);
        dialog.show();
        // Called directly, as the save button would do; the dialog closes as accepted only when
        // every box can be saved.
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.problemLabel(SaveField::Birth)->isHidden());
    }

    // A box that cannot be saved says why under it; the dialog stays open with every text kept,
    // and the box put right forgets what was said about it.
    void saveDialogKeepsItsTextsAndSaysUnderTheBoxWhatIsWrong_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("said");
        QTest::newRow("unreadable date") << int(SaveField::Birth) << QStringLiteral("5月頃")
                                         << QStringLiteral("日付として読めません");
        QTest::newRow("no such day") << int(SaveField::Birth) << QStringLiteral("平成2年2月30日")
                                     << QStringLiteral("という日はありません");
        // 平成40年 would be 2028, but the era ended on 30 April of its year 31, and the message has
        // to say so.
        QTest::newRow("year outside its era")
            << int(SaveField::Birth) << QStringLiteral("平成40年1月1日")
            << QStringLiteral("平成31年は4月30日までです");
        QTest::newRow("reading not in kana") << int(SaveField::Reading) << QStringLiteral("Fun")
                                             << QStringLiteral("かなではありません");
        // A name of blanks counts as no name.
        QTest::newRow("no name") << int(SaveField::Name) << QStringLiteral("  ")
                                 << RecordsText::EmptyName;
    }

    void saveDialogKeepsItsTextsAndSaysUnderTheBoxWhatIsWrong()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, said);
        Records r;
        SaveToRecordsDialog dialog(*r.records, QStringLiteral("FUN"));
        // The other boxes get good values first, so that the text typed next is the one thing
        // wrong.
        dialog.currentNameBox()->setText(QStringLiteral("FUN TWO"));
        dialog.readingBox()->setText(QStringLiteral("ふん"));
        dialog.birthBox()->setText(QStringLiteral("1990-05-15"));
        dialog.box(SaveField(field))->setText(typed);
        QVERIFY(dialog.problemLabel(SaveField(field))->isHidden()); // nothing said while typing
        const QStringList texts = { dialog.nameBox()->text(), dialog.currentNameBox()->text(),
            dialog.readingBox()->text(), dialog.birthBox()->text() };
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.saveButton()->click();
        QVERIFY(dialog.isVisible());
        // Rejected is also the result of a dialog that has not finished, so it is the visibility
        // checked above that shows it is still open.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.problemLabel(SaveField(field))->isHidden());
        QVERIFY2(dialog.problemLabel(SaveField(field))->text().contains(said),
            qPrintable(dialog.problemLabel(SaveField(field))->text()));
        for (int other = 0; other < SaveFieldCount; ++other) {
            if (other != field)
                QVERIFY(dialog.problemLabel(SaveField(other))->isHidden());
        }
        QCOMPARE((QStringList { dialog.nameBox()->text(), dialog.currentNameBox()->text(),
                     dialog.readingBox()->text(), dialog.birthBox()->text() }),
            texts);
        // The focus goes to the box at fault, so the user can correct it straight away.
        QCOMPARE(dialog.focusWidget(), dialog.box(SaveField(field)));
        // The button stays usable after a refusal, in contrast to a name over the limit, which
        // disables it.
        QVERIFY(dialog.saveButton()->isEnabled());

        // The correct value depends on the field. H2.5.15 is the same day as the 1990-05-15
        // entered at first, so the date checked at the end holds for all rows.
        dialog.box(SaveField(field))
            ->setText(field == int(SaveField::Reading) ? QStringLiteral("ふん")
                    : field == int(SaveField::Name)    ? QStringLiteral("FUN")
                                                       : QStringLiteral("H2.5.15"));
        // The message goes as soon as the text changes, before saving is tried again.
        QVERIFY(dialog.problemLabel(SaveField(field))->isHidden());
        dialog.saveButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const Person person = std::get<Person>(dialog.choice());
        // Entered before the refused attempt and not touched since, so it shows that the texts
        // kept in the boxes are also what is saved.
        QCOMPARE(person.currentName, QStringLiteral("FUN TWO"));
        QCOMPARE(person.birthDate, QDate(1990, 5, 15));
    }
};

// Creates the QApplication that the widgets need before it runs the tests.
QTEST_MAIN(TestRecordsWindow)
#include "tst_recordswindow.moc"
