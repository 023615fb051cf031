/*
 * Shows the client records as a searchable list beside a page with one person's details, readings
 * and notes, and runs backup, restore, export, import and salvage from its menus. The methods
 * share m_personId: 0 while the page holds nobody or a person not stored yet, otherwise the id
 * that saving, deleting and notes act on. Choosing a list item calls showPerson, which sets that
 * id before it fills the page; refresh fills only the list. A change goes to the database first,
 * and the widgets are then filled from it again.
 */
#include "recordswindow.h"

#include "recordstexts.h"

#include "records/readingsnapshot.h"
#include "records/recordsdatabase.h"
#include "records/recordsexchange.h"
#include "records/recordsfiles.h"
#include "records/recordssalvage.h"
#include "records/searchtext.h"
#include "state/messagesink.h"
#include "widgets/look.h"
#include "widgets/windowinuse.h"
#include "widgets/windowplace.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <variant>

namespace {

// The refused lines an import's report names one by one: every refused line of a client list,
// however badly it was saved; beyond them only their count (a report of a million lines helps
// nobody and would hold the memory that reading a line at a time saves).
constexpr qsizetype ImportRefusalsShown = 1000;

// At most `limit` characters of a text, for a line that a list lays out: a text stored before
// the records limited their length may be megabytes long.
QString shortened(const QString &text, qsizetype limit = PersonNameLimit)
{
    // The ellipsis comes on top of the limit, so a cut text is limit + 1 characters long.
    return text.size() <= limit ? text : text.left(limit) + QStringLiteral("…");
}

QString personLine(const Person &person)
{
    QString line = person.currentName.isEmpty()
        ? shortened(person.name)
        : QStringLiteral("%1（旧 %2）").arg(shortened(person.currentName), shortened(person.name));
    if (!person.reading.isEmpty())
        line += QStringLiteral("　") + shortened(person.reading);
    if (person.birthDate.isValid())
        line += QStringLiteral("　") + person.birthDate.toString(Qt::ISODate);
    return line;
}

QString dateTimeText(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace

// Turns the boxes' texts into a Person, or into the message for the first problem met: name
// missing, a text too long, reading not kana, birth date unreadable. The contact, the id and the
// fields without a box are not set here; savePerson adds them.
std::variant<Person, QString> PersonFromBoxes(const QString &name, const QString &reading,
    const QString &currentName, const QString &spelling, const QString &birth)
{
    Person person;
    person.name = name.trimmed();
    person.reading = reading.trimmed();
    person.currentName = currentName.trimmed();
    person.spelling = spelling.trimmed();
    if (person.name.isEmpty())
        return RecordsText::EmptyName;
    const std::pair<const QString *, const QString *> texts[] = {
        { &person.name, &RecordsText::NameLabel },
        { &person.reading, &RecordsText::ReadingLabel },
        { &person.currentName, &RecordsText::CurrentNameLabel },
        { &person.spelling, &RecordsText::SpellingLabel },
    };
    for (const auto &[text, label] : texts) {
        // Measured after trimming, and exactly PersonNameLimit characters still pass. The boxes
        // admit one more than that, which is what lets a text that is too long reach this test.
        if (text->size() > PersonNameLimit)
            return RecordsText::TooLong.arg(*label).arg(PersonNameLimit);
    }
    if (!person.reading.isEmpty() && !IsKanaReading(person.reading))
        return RecordsText::BadReading.arg(person.reading);
    // A blank box is allowed and leaves the birth date invalid, which the list and the page show
    // as no date. Only a text that is there but cannot be read is refused.
    if (!birth.trimmed().isEmpty()) {
        person.birthDate = ParseBirthDate(birth);
        if (!person.birthDate.isValid())
            return RecordsText::BadBirthDate.arg(birth.trimmed());
    }
    return person;
}

RecordsWindow::RecordsWindow(
    RecordsDatabase &records, MessageSink &sink, SheetOpener openSheet, QWidget *parent)
    : QMainWindow(parent)
    , m_records(records)
    , m_sink(sink)
    , m_openSheet(std::move(openSheet))
    , m_confirm([this](const QString &question) {
        return QMessageBox::question(this, MessageTitle, question) == QMessageBox::Yes;
    })
    , m_askDuplicates([this](qint64 count) -> std::optional<DuplicateChoice> {
        // The answer has three outcomes, so it is an optional: skip, add, or nothing when the user
        // cancels or closes the box, which ends the import before anything is stored.
        QMessageBox box(QMessageBox::Question, MessageTitle,
            RecordsText::ImportDuplicatesQuestion.arg(count), QMessageBox::NoButton, this);
        QPushButton *skip = box.addButton(RecordsText::SkipDuplicates, QMessageBox::AcceptRole);
        QPushButton *add = box.addButton(RecordsText::AddDuplicates, QMessageBox::AcceptRole);
        box.addButton(RecordsText::CancelButton, QMessageBox::RejectRole);
        // Return picks the choice that adds no person twice.
        box.setDefaultButton(skip);
        box.exec();
        // The buttons are custom ones, so the clicked button is compared instead of the value that
        // exec() returns.
        if (box.clickedButton() == skip)
            return DuplicateChoice::Skip;
        if (box.clickedButton() == add)
            return DuplicateChoice::Add;
        return std::nullopt;
    })
{
    setWindowTitle(RecordsText::WindowTitle);
    // Closing only hides the window; the object and its widgets live on until their owner deletes
    // them.
    setAttribute(Qt::WA_DeleteOnClose, false);

    m_search = new QLineEdit;
    m_search->setPlaceholderText(RecordsText::SearchPlaceholder);
    m_search->setClearButtonEnabled(true);
    m_order = new QComboBox;
    m_order->addItems({ RecordsText::ByReading, RecordsText::ByLastVisit });
    m_list = new QListWidget;
    m_more = new QLabel;
    auto *left = new QWidget;
    auto *leftLayout = new QVBoxLayout(left);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_order);
    leftLayout->addLayout(searchRow);
    leftLayout->addWidget(m_list, 1);
    leftLayout->addWidget(m_more);

    m_pages = new QStackedWidget;
    // Chosen once, when the window is made, from the state the database has then. This label is
    // page 0 of the stack and the person's page is page 1; showPerson, newPerson and deletePerson
    // use those numbers, so the order of the two addWidget calls matters.
    auto *empty = new QLabel(m_records.isReady() ? RecordsText::NoPerson
            : m_records.isReadable()             ? RecordsText::DamagedRecords
                                                 : RecordsText::NoRecords);
    empty->setAlignment(Qt::AlignCenter);
    empty->setWordWrap(true);
    m_pages->addWidget(empty);
    m_pages->addWidget(buildPage());

    auto *splitter = new QSplitter;
    splitter->addWidget(left);
    splitter->addWidget(m_pages);
    splitter->setStretchFactor(1, 2);
    setCentralWidget(splitter);
    buildMenus();

    // Connected only now, since filling m_order above already changes its current index and would
    // have called refresh before the list existed.
    connect(m_search, &QLineEdit::textChanged, this, &RecordsWindow::refresh);
    connect(m_order, &QComboBox::currentIndexChanged, this, &RecordsWindow::refresh);
    // The item is null when the list loses its current row; the page then stays as it is.
    connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        if (item)
            showPerson(item->data(Qt::UserRole).toLongLong());
    });
    connect(m_list, &QListWidget::itemActivated, this, [this] { m_name->setFocus(); });
    // From the search field, Down goes to the list and Return opens the person chosen there (the
    // first one found when none is).
    m_search->installEventFilter(this);
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        if (m_list->count() == 0)
            return;
        // Making the row current also loads the person, through the currentItemChanged connection,
        // so the focus then lands in a filled page.
        if (!m_list->currentItem())
            m_list->setCurrentRow(0);
        m_name->setFocus();
    });
    PlaceNewWindow(*this, QSize(900, 620));
    refresh();
}

bool RecordsWindow::eventFilter(QObject *watched, QEvent *event)
{
    // With an empty list the key goes on to the base class. Otherwise it is consumed here, and a
    // row that is current already is kept, so that going down from the search field does not
    // change the person shown.
    if (watched == m_search && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down && m_list->count() > 0) {
        if (!m_list->currentItem())
            m_list->setCurrentRow(0);
        m_list->setFocus();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Each file entry first asks for a path and does nothing when the dialog is cancelled, which gives
// an empty one. The work itself is in methods that take the path, such as backupTo and importFrom,
// so they run without a dialog for choosing the file.
void RecordsWindow::buildMenus()
{
    QMenu *file = menuBar()->addMenu(RecordsText::FileMenu);
    file->addAction(RecordsText::BackupEntry, this, [this] {
        const QString path
            = QFileDialog::getSaveFileName(this, DialogTitle(RecordsText::BackupEntry),
                QStringLiteral("velmoth-backup-%1.sqlite")
                    .arg(QDate::currentDate().toString(Qt::ISODate)),
                RecordsText::BackupFilter);
        if (!path.isEmpty())
            backupTo(path);
    });
    file->addAction(RecordsText::RestoreEntry, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, DialogTitle(RecordsText::RestoreEntry), QString(), RecordsText::BackupFilter);
        if (!path.isEmpty())
            restoreFrom(path);
    });
    file->addSeparator();
    file->addAction(RecordsText::ExportCsvEntry, this, [this] {
        const QString path
            = QFileDialog::getSaveFileName(this, DialogTitle(RecordsText::ExportCsvEntry),
                QStringLiteral("velmoth-records.csv"), RecordsText::CsvFilter);
        if (!path.isEmpty())
            exportTo(path, false);
    });
    file->addAction(RecordsText::ExportJsonEntry, this, [this] {
        const QString path
            = QFileDialog::getSaveFileName(this, DialogTitle(RecordsText::ExportJsonEntry),
                QStringLiteral("velmoth-records.json"), RecordsText::JsonFilter);
        if (!path.isEmpty())
            exportTo(path, true);
    });
    file->addAction(RecordsText::ImportCsvEntry, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, DialogTitle(RecordsText::ImportCsvEntry), QString(), RecordsText::CsvFilter);
        if (!path.isEmpty())
            importFrom(path);
    });
    file->addSeparator();
    // Enabled only for a database found damaged by the time the menu is built; a later change of
    // state does not alter the entry.
    file->addAction(RecordsText::SalvageEntry, this, &RecordsWindow::salvage)
        ->setEnabled(m_records.state() == RecordsState::Damaged);
    file->addSeparator();
    QAction *close = file->addAction(RecordsText::CloseEntry, this, &QWidget::close);
    close->setShortcut(QKeySequence::Close);

    QMenu *person = menuBar()->addMenu(RecordsText::PersonMenu);
    person->addAction(RecordsText::NewPersonEntry, this, &RecordsWindow::newPerson)
        ->setShortcut(QKeySequence::New);
    person->addAction(RecordsText::DeletePersonEntry, this, &RecordsWindow::deletePerson);
    person->addSeparator();
    // Selecting the old search text lets the next key typed replace it.
    QAction *find = person->addAction(QStringLiteral("検索(&F)"), this, [this] {
        m_search->setFocus();
        m_search->selectAll();
    });
    find->setShortcut(QKeySequence::Find);
    person->addAction(RecordsText::RefreshEntry, this, &RecordsWindow::refresh)
        ->setShortcut(QKeySequence::Refresh);
    // Asks for readable, not ready: a damaged database that can still be read must keep its menus,
    // or the salvage entry could not be reached.
    menuBar()->setEnabled(m_records.isReadable());
}

// Builds page 1 of the stack and sets the members that showPerson, newPerson and savePerson use,
// so it has to run before any of them.
QWidget *RecordsWindow::buildPage()
{
    auto *page = new QWidget;
    m_name = new QLineEdit;
    m_reading = new QLineEdit;
    m_currentName = new QLineEdit;
    m_spelling = new QLineEdit;
    // One character beyond the limit shows that a stored text is too long (the save says so)
    // without laying out megabytes.
    for (QLineEdit *box : { m_name, m_reading, m_currentName, m_spelling })
        box->setMaxLength(int(PersonNameLimit) + 1);
    m_birth = new QLineEdit;
    m_birth->setPlaceholderText(QStringLiteral("1980-05-03"));
    m_made = new QLabel;
    m_contact = new QPlainTextEdit;
    m_contact->setMaximumHeight(70);
    auto *save = new QPushButton(RecordsText::SavePersonButton);
    connect(save, &QPushButton::clicked, this, &RecordsWindow::savePerson);
    auto *form = new QFormLayout;
    form->addRow(RecordsText::NameLabel, m_name);
    form->addRow(RecordsText::ReadingLabel, m_reading);
    form->addRow(RecordsText::CurrentNameLabel, m_currentName);
    form->addRow(RecordsText::SpellingLabel, m_spelling);
    form->addRow(RecordsText::BirthLabel, m_birth);
    form->addRow(RecordsText::ContactLabel, m_contact);
    form->addRow(RecordsText::MadeLabel, m_made);
    form->addRow(QString(), save);

    m_readings = new QListWidget;
    auto *open = new QPushButton(RecordsText::OpenReadingButton);
    auto *print = new QPushButton(RecordsText::PrintReadingButton);
    auto *pdf = new QPushButton(RecordsText::PdfReadingButton);
    connect(open, &QPushButton::clicked, this, [this] { openReading(SheetAction::Open); });
    connect(print, &QPushButton::clicked, this, [this] { openReading(SheetAction::Print); });
    connect(pdf, &QPushButton::clicked, this, [this] { openReading(SheetAction::Pdf); });
    connect(
        m_readings, &QListWidget::itemActivated, this, [this] { openReading(SheetAction::Open); });
    auto *readingButtons = new QHBoxLayout;
    readingButtons->addWidget(open);
    readingButtons->addWidget(print);
    readingButtons->addWidget(pdf);
    readingButtons->addStretch(1);

    m_notes = new QListWidget;
    m_noteEditor = new QPlainTextEdit;
    m_noteEditor->setMaximumHeight(80);
    // A list row holds the note on one line with its date in front, so the full text is fetched
    // from the records by row number. This relies on notes() giving the same order as when the
    // list was filled. Clearing the list gives row -1, which is ignored.
    connect(m_notes, &QListWidget::currentRowChanged, this, [this](int row) {
        const QList<Note> notes = m_records.notes(m_personId);
        if (row >= 0 && row < notes.size())
            m_noteEditor->setPlainText(notes.at(row).text);
    });
    auto *add = new QPushButton(RecordsText::AddNoteButton);
    auto *update = new QPushButton(RecordsText::UpdateNoteButton);
    connect(add, &QPushButton::clicked, this, &RecordsWindow::addNote);
    connect(update, &QPushButton::clicked, this, &RecordsWindow::updateNote);
    auto *noteButtons = new QHBoxLayout;
    noteButtons->addWidget(add);
    noteButtons->addWidget(update);
    noteButtons->addStretch(1);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(new QLabel(RecordsText::ReadingsTitle));
    layout->addWidget(m_readings, 1);
    layout->addLayout(readingButtons);
    layout->addWidget(new QLabel(RecordsText::NotesTitle));
    layout->addWidget(m_notes, 1);
    layout->addWidget(m_noteEditor);
    layout->addLayout(noteButtons);
    return page;
}

// Returns false without exception, so that a caller can report and give up in one statement:
// return fail(...).
bool RecordsWindow::fail(const QString &message)
{
    m_sink.ShowMessage(message, MessageTitle);
    return false;
}

// Fills the list for the current search text and order and marks the person on the page if the
// search finds them. The page itself is not touched, so texts being edited there survive a new
// search.
void RecordsWindow::refresh()
{
    const qint64 shown = m_personId;
    // Without this, clearing the list and setting its current item would signal a change of person
    // and load the page again over unsaved edits.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    // One person more than the list shows is asked for; the extra one is never listed and only
    // tells that the search found more than ListLimit.
    const QList<Person> persons = m_records.search(m_search->text(),
        m_order->currentIndex() == 1 ? PersonOrder::ByLastVisit : PersonOrder::ByReading,
        ListLimit + 1);
    for (qsizetype k = 0; k < persons.size() && k < ListLimit; ++k) {
        auto *item = new QListWidgetItem(personLine(persons.at(k)), m_list);
        item->setData(Qt::UserRole, persons.at(k).id);
        if (persons.at(k).id == shown)
            m_list->setCurrentItem(item);
    }
    m_more->setText(persons.size() > ListLimit ? RecordsText::MoreFound.arg(ListLimit) : QString());
}

// Loads a person by id from the records and makes the list agree. An id that is no longer there,
// as can happen after a restore, resets m_personId and brings up the empty page.
void RecordsWindow::showPerson(qint64 id)
{
    const std::optional<Person> person = m_records.person(id);
    if (!person) {
        m_personId = 0;
        m_pages->setCurrentIndex(0);
        return;
    }
    // Set before the page is filled, since showReadingsAndNotes reads the readings and notes of
    // m_personId.
    m_personId = id;
    showPersonTexts(*person);
    showReadingsAndNotes();
    m_pages->setCurrentIndex(1);
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->data(Qt::UserRole).toLongLong() == id
            && m_list->currentRow() != row) {
            // The current row is being moved to match the page, so its signal is held back; it
            // would call showPerson again for the same person.
            const QSignalBlocker blocker(m_list);
            m_list->setCurrentRow(row);
        }
    }
}

void RecordsWindow::showPersonTexts(const Person &person)
{
    // Cut before a box gets it: a box lays out the whole text it is given.
    m_name->setText(person.name.left(PersonNameLimit + 1));
    m_reading->setText(person.reading.left(PersonNameLimit + 1));
    m_currentName->setText(person.currentName.left(PersonNameLimit + 1));
    m_spelling->setText(person.spelling.left(PersonNameLimit + 1));
    m_birth->setText(
        person.birthDate.isValid() ? person.birthDate.toString(Qt::ISODate) : QString());
    m_contact->setPlainText(person.contact.left(PersonContactLimit + 1));
    m_made->setText(dateTimeText(person.made));
}

// Readings carry their id in the item, while notes are found again by row number alone, so the
// notes must be listed in the order the records give, with none left out. The rows chosen before
// are lost and the note editor ends up empty.
void RecordsWindow::showReadingsAndNotes()
{
    m_readings->clear();
    for (const StoredReading &reading : m_records.readings(m_personId)) {
        auto *item = new QListWidgetItem(
            dateTimeText(reading.made) + QStringLiteral("　") + reading.summary, m_readings);
        item->setData(Qt::UserRole, reading.id);
    }
    m_notes->clear();
    for (const Note &note : m_records.notes(m_personId))
        m_notes->addItem(dateTimeText(note.written) + QStringLiteral("　")
            + QString(note.text).replace(u'\n', u' '));
    m_noteEditor->clear();
}

// Only empties the page; nothing is stored until savePerson, which takes the id 0 set here as the
// sign to add a person instead of updating one.
void RecordsWindow::newPerson()
{
    m_personId = 0;
    for (QLineEdit *box : { m_name, m_reading, m_currentName, m_spelling, m_birth })
        box->clear();
    m_contact->clear();
    m_made->clear();
    m_readings->clear();
    m_notes->clear();
    m_noteEditor->clear();
    m_list->clearSelection();
    m_pages->setCurrentIndex(1);
    m_name->setFocus();
}

// Updates the person on the page, or adds one when m_personId is 0. When the boxes or the records
// refuse, the method returns before the page is reloaded, so what was typed stays there to be
// corrected.
bool RecordsWindow::savePerson()
{
    const auto boxes = PersonFromBoxes(m_name->text(), m_reading->text(), m_currentName->text(),
        m_spelling->text(), m_birth->text());
    if (const QString *problem = std::get_if<QString>(&boxes))
        return fail(*problem);
    Person person = std::get<Person>(boxes);
    person.contact = m_contact->toPlainText();
    if (m_personId != 0) {
        // The page cannot edit these two fields, so they are taken from the stored person;
        // otherwise the update would carry the defaults of a new Person in their place.
        const std::optional<Person> stored = m_records.person(m_personId);
        if (stored) {
            person.spellingStyle = stored->spellingStyle;
            person.made = stored->made;
        }
        person.id = m_personId;
        if (!m_records.updatePerson(person))
            return fail(m_records.message());
    } else {
        const std::optional<qint64> id = m_records.addPerson(person);
        if (!id)
            return fail(m_records.message());
        // Kept at once, so that a second save updates this person instead of adding another.
        m_personId = *id;
    }
    // The list comes first so that a new person has a row to mark. Loading the page again then
    // shows the stored form: a birth date typed as 1980/5/3 comes back as 1980-05-03.
    refresh();
    showPerson(m_personId);
    return true;
}

// Returns false both when the user declines and when the deletion fails, but only the failure
// shows a message. The counts in the question are read from the records at that moment, not from
// the lists on the page.
bool RecordsWindow::deletePerson()
{
    const std::optional<Person> person = m_records.person(m_personId);
    if (!person)
        return false;
    const QString question = RecordsText::ConfirmDelete.arg(person->name)
                                 .arg(m_records.readings(m_personId).size())
                                 .arg(m_records.notes(m_personId).size());
    if (!m_confirm(question))
        return false;
    if (!m_records.deletePerson(m_personId))
        return fail(m_records.message());
    // Reset before the refresh, so that the list does not look for the deleted person.
    m_personId = 0;
    m_pages->setCurrentIndex(0);
    refresh();
    return true;
}

bool RecordsWindow::addNote()
{
    const QString text = m_noteEditor->toPlainText();
    // A note needs a stored person to belong to, so a new person has to be saved first. Trimming
    // serves only this test; the note keeps its blanks and line breaks.
    if (m_personId == 0 || text.trimmed().isEmpty())
        return false;
    if (!m_records.addNote(Note { 0, m_personId, QDateTime::currentDateTime(), text }))
        return fail(m_records.message());
    showReadingsAndNotes();
    return true;
}

bool RecordsWindow::updateNote()
{
    // The row number is an index into the notes as the records give them, the same order the list
    // was filled in. Changing a copy of the stored note keeps its id, its person and the time it
    // was written.
    const QList<Note> notes = m_records.notes(m_personId);
    const int row = m_notes->currentRow();
    if (row < 0 || row >= notes.size())
        return false;
    Note note = notes.at(row);
    note.text = m_noteEditor->toPlainText();
    if (!m_records.updateNote(note))
        return fail(m_records.message());
    showReadingsAndNotes();
    // Refilling the list dropped the selection and emptied the editor; choosing the row again
    // brings the updated text back through the currentRowChanged connection.
    m_notes->setCurrentRow(row);
    return true;
}

// Open, print and PDF share this path: the item gives the id, the records the content, and the
// content the sheet that goes to m_openSheet with the action. With no reading chosen nothing
// happens.
void RecordsWindow::openReading(SheetAction action)
{
    const QListWidgetItem *item = m_readings->currentItem();
    if (!item)
        return;
    const std::optional<StoredReading> stored
        = m_records.reading(item->data(Qt::UserRole).toLongLong());
    const std::optional<Reading> sheet
        = stored ? SheetReadingFromContent(stored->content) : std::nullopt;
    if (!sheet) {
        fail(RecordsText::NotASheet);
        return;
    }
    m_openSheet(*sheet, action);
}

bool RecordsWindow::backupTo(const QString &file)
{
    if (!m_records.backupTo(file))
        return fail(m_records.message());
    ShowStatusNote(*this, RecordsText::BackupWritten.arg(file));
    return true;
}

bool RecordsWindow::restoreFrom(const QString &file)
{
    if (!m_confirm(RecordsText::ConfirmRestore.arg(file)))
        return false;
    // Receives the path of the copy made of the present records, which the message names so that
    // the user can go back to them.
    QString kept;
    if (!m_records.restoreFrom(file, &kept))
        return fail(m_records.message());
    m_sink.ShowMessage(RecordsText::Restored.arg(kept), MessageTitle);
    // The ids now belong to the restored database, so both list and page are read again; an id it
    // does not hold leads to the empty page.
    refresh();
    showPerson(m_personId);
    return true;
}

bool RecordsWindow::exportTo(const QString &file, bool json)
{
    const WriteTarget target = CheckWriteTarget(file, m_records.path());
    if (target != WriteTarget::Writable)
        return fail(RecordsText::ExportFailed.arg(file, WriteTargetProblem(target)));
    // QSaveFile writes to a temporary file and puts it in place only on commit, so an export that
    // fails halfway leaves an existing file of that name as it was.
    QSaveFile out(file);
    QString error;
    // Access is narrowed to the owner before the first byte of the clients' data is written.
    bool written = out.open(QIODevice::WriteOnly)
        && out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (written)
        written = json ? ExportRecordsJson(m_records, out, &error)
                       : ExportRecordsCsv(m_records, out, &error);
    // The exporter's own error is preferred; it is empty when opening, setting permissions or
    // committing failed, and then the file's error text is used.
    if (!written || !out.commit()) {
        out.cancelWriting();
        return fail(
            RecordsText::ExportFailed.arg(file, error.isEmpty() ? out.errorString() : error));
    }
    ShowStatusNote(*this, RecordsText::Exported.arg(file));
    return true;
}

// Reads the file up to three times from its start: to find the encoding, to count the persons
// already held (left out when the records are empty), and to store. Each pass has to begin with
// the file back at position 0.
bool RecordsWindow::importFrom(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return fail(RecordsText::ImportReadFailed.arg(file, in.errorString()));
    // UTF-8, or code page 932 when the file is not UTF-8 but reads as code page 932 throughout
    // (a spreadsheet program on a Japanese system saves so). Then a line at a time into one
    // transaction, so that a long file takes no more memory than a short one.
    QString error;
    // The encoding counts only if the error is still empty afterwards, which is tested before any
    // reader uses it.
    const CsvEncoding encoding = CheckCsvText(in, &error).likelyEncoding();
    if (error.isEmpty() && !in.seek(0))
        error = in.errorString();
    if (!error.isEmpty())
        return fail(RecordsText::ImportReadFailed.arg(file, error));
    // The persons held already are counted first, a line at a time too, so that the choice is
    // made before anything is added.
    DuplicateChoice onDuplicate = DuplicateChoice::Skip;
    if (m_records.personCount() > 0) {
        // Refused lines are ignored in this pass, as the storing pass meets them again and reports
        // them.
        PersonsCsvReader counting(in, encoding);
        const std::optional<qint64> duplicates = m_records.countDuplicates(
            [&] { return counting.nextPerson([](const CsvRefusal &) {}); });
        // The reader's error is asked first: it names the file and the cause, where the records'
        // message would speak only of the database.
        if (!counting.error().isEmpty())
            return fail(RecordsText::ImportReadFailed.arg(file, counting.error()));
        if (!duplicates)
            return fail(m_records.message());
        if (!in.seek(0))
            return fail(RecordsText::ImportReadFailed.arg(file, in.errorString()));
        if (*duplicates > 0) {
            const std::optional<DuplicateChoice> chosen = m_askDuplicates(*duplicates);
            if (!chosen)
                return false;
            onDuplicate = *chosen;
        }
    }
    PersonsCsvReader reader(in, encoding);
    QStringList refused;
    // Stops collecting at the limit, while the reader goes on counting, so the rest can still be
    // given as a number.
    const auto report = [&](const CsvRefusal &refusal) {
        if (refused.size() < ImportRefusalsShown)
            refused << RecordsText::ImportRefusedLine.arg(refusal.line).arg(refusal.reason);
    };
    qint64 skipped = 0;
    // The second function tells addPersons whether the reader has met an error, so that a file
    // that broke off is not taken for one that ended.
    const bool stored = m_records.addPersons([&] { return reader.nextPerson(report); },
        [&] { return reader.error().isEmpty(); }, onDuplicate, &skipped);
    if (!reader.error().isEmpty())
        return fail(RecordsText::ImportReadFailed.arg(file, reader.error()));
    if (!stored)
        return fail(m_records.message());
    const qint64 refusedCount = reader.refusedCount();
    // With 120 persons read and 5 skipped as held already, the report says that 115 were imported.
    QStringList message {
        RecordsText::Imported.arg(reader.personCount() - skipped).arg(refusedCount)
    };
    if (skipped > 0)
        message << RecordsText::ImportSkipped.arg(skipped);
    message << refused;
    // With 1250 refused lines, 1000 are named and this line gives the other 250.
    if (refusedCount > ImportRefusalsShown)
        message << RecordsText::ImportRefusedMore.arg(refusedCount - ImportRefusalsShown);
    m_sink.ShowMessage(message.join(u'\n'), MessageTitle);
    refresh();
    return true;
}

// Works from the path of the database and reports the new file; the records open in this window
// are not replaced, so neither list nor page is read again.
bool RecordsWindow::salvage()
{
    const RecordsSalvage copied = SalvageRecords(m_records.path());
    if (!copied.failure.isEmpty())
        return fail(RecordsText::SalvageFailed.arg(m_records.path(), copied.failure));
    m_sink.ShowMessage(RecordsText::Salvaged.arg(copied.file)
                           .arg(copied.persons)
                           .arg(copied.readings)
                           .arg(copied.notes)
                           .arg(copied.unreadableStretches)
                           .arg(copied.orphans),
        MessageTitle);
    return true;
}
