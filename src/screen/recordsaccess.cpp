#include "recordsaccess.h"

#include "sheetaccess.h"
#include "sheetwindow.h"

#include "records/recordsdatabase.h"
#include "records/searchtext.h"
#include "recordswindow/recordstexts.h"
#include "recordswindow/recordswindow.h"
#include "recordswindow/savetorecordsdialog.h"
#include "spelling/kana.h"
#include "state/messagesink.h"
#include "state/runstate.h"
#include "widgets/windowinuse.h"

#include <QDate>
#include <QEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QTimer>

#include <variant>

namespace {

// The spelling that counted: the name as typed when it has Latin letters.
QString typedSpelling(const QString &name)
{
    for (const QChar c : name) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            return name.simplified();
    }
    return QString();
}

} // namespace

ReadingPerson ReadingPersonOf(const Chart &chart)
{
    ReadingPerson person;
    person.typedName = chart.name.typed;
    person.countedSpelling = chart.name.counted;
    if (chart.currentName)
        person.currentName = chart.currentName->typed;
    person.birth = chart.birth;
    return person;
}

RecordsAccess::RecordsAccess(
    RunState &state, MessageSink &sink, QWidget &window, SheetAccess &sheets, const QString &appDir)
    : QObject(&window)
    , m_state(state)
    , m_sink(sink)
    , m_window(window)
    , m_sheets(sheets)
    , m_appDir(appDir)
{
    auto *open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), &window);
    open->setContext(Qt::WindowShortcut);
    connect(open, &QShortcut::activated, this, &RecordsAccess::OpenRecords);
    auto *save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), &window);
    save->setContext(Qt::WindowShortcut);
    connect(save, &QShortcut::activated, this, &RecordsAccess::SaveResult);
    sheets.setMoreEntries([this](QMenu *menu) { addMenuEntries(menu); });
}

RecordsAccess::~RecordsAccess()
{
    // The windows over the database go before it.
    delete m_recordsWindow;
    for (const QPointer<SaveToRecordsDialog> &dialog : std::as_const(m_saveDialogs))
        delete dialog;
}

QString RecordsAccess::databasePath() const
{
    // The group location the window load settled on, beside the group folders.
    return (m_state.AppDir.isEmpty() ? m_appDir : m_state.AppDir) + RecordsFileName;
}

RecordsDatabase &RecordsAccess::database()
{
    if (!m_database)
        m_database = std::make_unique<RecordsDatabase>(databasePath());
    return *m_database;
}

void RecordsAccess::openAfterFirstFrame()
{
    m_openScheduled = true;
    m_window.installEventFilter(this);
    // Should no paint come (a window that is never exposed), the records open all the same.
    QTimer::singleShot(2000, this, [this] {
        if (m_openScheduled)
            eventFilter(&m_window, nullptr);
    });
}

bool RecordsAccess::eventFilter(QObject *watched, QEvent *event)
{
    if (m_openScheduled && watched == &m_window
        && (!event || event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest)) {
        m_openScheduled = false;
        m_window.removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            // Said at the start only for a file that is there and cannot be used; a folder that
            // cannot be written is said by the start already.
            if (database().isReadable())
                return;
            const RecordsState state = database().open();
            if (state != RecordsState::Ready && state != RecordsState::CannotOpen)
                m_sink.ShowMessage(database().message(), MessageTitle);
        });
    }
    return QObject::eventFilter(watched, event);
}

bool RecordsAccess::ensureOpen()
{
    if (database().isReadable())
        return true;
    if (database().open() == RecordsState::Ready)
        return true;
    // A damaged database is shown read-only, after its message.
    m_sink.ShowMessage(database().message(), MessageTitle);
    return database().isReadable();
}

RecordsWindow *RecordsAccess::OpenRecords()
{
    if (!ensureOpen())
        return nullptr;
    if (!m_recordsWindow) {
        m_recordsWindow = new RecordsWindow(
            database(), m_sink,
            [this](const Reading &reading, SheetAction action) { openSheet(reading, int(action)); },
            &m_window);
    } else {
        m_recordsWindow->refresh();
    }
    m_recordsWindow->show();
    m_recordsWindow->raise();
    m_recordsWindow->activateWindow();
    return m_recordsWindow;
}

SheetWindow *RecordsAccess::openSheet(const Reading &reading, int action)
{
    auto *window = new SheetWindow(reading, m_sink, &m_window);
    window->show();
    if (action == int(SheetAction::Print))
        window->Print();
    else if (action == int(SheetAction::Pdf))
        window->SavePdf();
    return window;
}

SaveToRecordsDialog *RecordsAccess::SaveResult()
{
    const std::optional<ReadingResult> &result = m_sheets.result();
    if (!result) {
        m_sink.ShowMessage(RecordsText::NoResult, MessageTitle);
        return nullptr;
    }
    const Reading sheet
        = MakeReading(*result, m_state.CalcData, m_sheets.groupName(), QDate::currentDate());
    StoredReading reading;
    reading.kind = SheetReadingKind;
    reading.summary = SheetReadingSummary(sheet);
    reading.content = SheetReadingContent(sheet);
    ReadingPerson person;
    person.typedName = WithLineFeeds(result->name);
    person.countedSpelling = result->spelling;
    return SaveReading(person, reading);
}

SaveToRecordsDialog *RecordsAccess::SaveReading(
    const ReadingPerson &person, const StoredReading &reading)
{
    if (!ensureOpen())
        return nullptr;
    const QString typedName = person.typedName.simplified();
    // Over the window the reading comes from, which gets the word that it was saved.
    auto *dialog = new SaveToRecordsDialog(database(), typedName, WindowInUse(&m_window));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_saveDialogs.removeAll(nullptr);
    m_saveDialogs.append(dialog);
    // A name typed in Japanese counted in its spelling: the spelling and the style it was made
    // in are kept with the person, and a name typed in kana is its own reading. A name typed in
    // Latin letters is its own spelling.
    QString spelling = person.countedSpelling.simplified();
    QString style;
    if (spelling.isEmpty() || spelling == typedName) {
        spelling = typedSpelling(typedName);
        style = QStringLiteral("typed");
    } else if (!person.spellingStyle.isEmpty()) {
        style = person.spellingStyle;
    } else {
        // The style the main window spells names in.
        style = SpellingStyleKey(m_readName.style ? m_readName.style() : SpellingStyle::Passport);
    }
    QString kana = IsKanaReading(typedName) ? typedName : QString();
    if (kana.isEmpty() && m_readName.reading && !spelling.isEmpty())
        kana = m_readName.reading(typedName, spelling);
    if (IsKanaReading(kana))
        dialog->readingBox()->setText(kana);
    if (person.currentName.simplified() != typedName)
        dialog->currentNameBox()->setText(person.currentName.simplified());
    if (person.birth)
        dialog->birthBox()->setText(person.birth->toString(Qt::ISODate));
    connect(dialog, &QDialog::accepted, this, [this, dialog, reading, spelling, style] {
        saveChosen(*dialog, reading, spelling, style);
    });
    // open, not exec: no nested event loop, so a calculation that waits goes on meanwhile.
    dialog->open();
    return dialog;
}

bool RecordsAccess::saveChosen(const SaveToRecordsDialog &dialog, StoredReading reading,
    const QString &spelling, const QString &spellingStyle)
{
    const auto choice = dialog.choice();
    if (const QString *problem = std::get_if<QString>(&choice)) {
        m_sink.ShowMessage(*problem, MessageTitle);
        return false;
    }
    if (const Person *fresh = std::get_if<Person>(&choice)) {
        Person person = *fresh;
        person.spelling = spelling;
        if (!spelling.isEmpty())
            person.spellingStyle = spellingStyle;
        const std::optional<qint64> id = database().addPerson(person);
        if (!id) {
            m_sink.ShowMessage(database().message(), MessageTitle);
            return false;
        }
        reading.personId = *id;
    } else {
        reading.personId = std::get<qint64>(choice);
    }
    reading.made = QDateTime::currentDateTime();
    if (!database().addReading(reading)) {
        m_sink.ShowMessage(database().message(), MessageTitle);
        return false;
    }
    if (m_recordsWindow) {
        m_recordsWindow->refresh();
        m_recordsWindow->showPerson(reading.personId);
    }
    const std::optional<Person> person = database().person(reading.personId);
    ShowStatusNote(dialog.parentWidget() ? *dialog.parentWidget() : m_window,
        RecordsText::Saved.arg(person ? person->name : QString()));
    return true;
}

void RecordsAccess::addMenuEntries(QMenu *menu)
{
    QAction *save = menu->addAction(RecordsText::SaveEntry);
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save, &QAction::triggered, this, &RecordsAccess::SaveResult);
    QAction *open = menu->addAction(RecordsText::OpenEntry);
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(open, &QAction::triggered, this, &RecordsAccess::OpenRecords);
}
