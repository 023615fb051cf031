#pragma once

#include "engine/reading.h"
#include "records/person.h"
#include "records/recordsdatabase.h"
#include "records/recordsexchange.h"

#include <QMainWindow>

#include <functional>
#include <variant>

class MessageSink;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class RecordsDatabase;

// What the records window asks of the reading sheet for a stored reading.
enum class SheetAction { Open, Print, Pdf };
using SheetOpener = std::function<void(const Reading &, SheetAction)>;
// Asks a yes/no question; true for yes.
using Confirmer = std::function<bool(const QString &question)>;
// Asks what an import does with the persons of a file the records hold already (how many);
// nothing when the import is given up.
using DuplicateAsker = std::function<std::optional<DuplicateChoice>(qint64 count)>;

// The client records window: a list of persons with a search field that filters as one types
// (name, reading in hiragana or katakana, romaji, birth date), sorted by reading or by last
// visit, and a person's page: the names, the dates, the contact text, the readings in date order
// (open, reprint, PDF through the reading sheet) and the notes (add, edit). Its menus back the
// records up, restore them, export them and import persons. Made on first use.
class RecordsWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int ListLimit = 500;

    RecordsWindow(RecordsDatabase &records, MessageSink &sink, SheetOpener openSheet,
        QWidget *parent = nullptr);

    // Replaces the yes/no question (a message box by default), for tests.
    void setConfirmer(Confirmer confirm) { m_confirm = std::move(confirm); }
    // Replaces the question about persons an import would add twice (a message box by default).
    void setDuplicateAsker(DuplicateAsker ask) { m_askDuplicates = std::move(ask); }

    QLineEdit *searchBox() const { return m_search; }
    QComboBox *orderBox() const { return m_order; }
    QListWidget *personList() const { return m_list; }
    QListWidget *readingList() const { return m_readings; }
    QListWidget *noteList() const { return m_notes; }
    QPlainTextEdit *noteEditor() const { return m_noteEditor; }
    QLineEdit *nameBox() const { return m_name; }
    QLineEdit *readingBox() const { return m_reading; }
    QLineEdit *birthBox() const { return m_birth; }
    qint64 shownPersonId() const { return m_personId; }

    // Fills the list again from the database (the batch tool may have added persons).
    void refresh();
    // Shows a person's page and selects them in the list when they are in it.
    void showPerson(qint64 id);

    // The commands, also behind the menus and buttons.
    bool savePerson();
    bool deletePerson();
    void newPerson();
    bool addNote();
    bool updateNote();
    void openReading(SheetAction action);
    bool backupTo(const QString &file);
    bool restoreFrom(const QString &file);
    bool exportTo(const QString &file, bool json);
    // Imports persons from a CSV file. When the records hold some of them already (the same
    // birth date and name or reading), says how many and asks whether to add or skip them;
    // without a question a person held already is skipped.
    bool importFrom(const QString &file);
    // Copies what can be read of a damaged database into a new one beside it.
    bool salvage();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    QWidget *buildPage();
    void showReadingsAndNotes();
    bool fail(const QString &message);
    void showPersonTexts(const Person &person);

    RecordsDatabase &m_records;
    MessageSink &m_sink;
    SheetOpener m_openSheet;
    Confirmer m_confirm;
    DuplicateAsker m_askDuplicates;
    qint64 m_personId = 0;

    QLineEdit *m_search = nullptr;
    QComboBox *m_order = nullptr;
    QListWidget *m_list = nullptr;
    QLabel *m_more = nullptr;
    QStackedWidget *m_pages = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_reading = nullptr;
    QLineEdit *m_currentName = nullptr;
    QLineEdit *m_spelling = nullptr;
    QLineEdit *m_birth = nullptr;
    QLabel *m_made = nullptr;
    QPlainTextEdit *m_contact = nullptr;
    QListWidget *m_readings = nullptr;
    QListWidget *m_notes = nullptr;
    QPlainTextEdit *m_noteEditor = nullptr;
};

// The person a page's boxes describe, or the message that says what is wrong with them.
std::variant<Person, QString> PersonFromBoxes(const QString &name, const QString &reading,
    const QString &currentName, const QString &spelling, const QString &birth);
