#pragma once

#include "chart/chart.h"
#include "records/readingsnapshot.h"
#include "spelling/kana.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class MessageSink;
class QMenu;
class RecordsDatabase;
class RecordsWindow;
class SaveToRecordsDialog;
class SheetAccess;
class SheetWindow;
struct RunState;

// What a window knows of the person a reading is about: it fills the save dialog, so that the
// person saved keeps all of it.
struct ReadingPerson {
    QString typedName; // the (birth) name as typed
    // What was counted for it (its spelling when it was typed in kana or kanji); empty or the
    // name itself for a name typed in Latin letters.
    QString countedSpelling;
    QString currentName; // a name used now (a married name), when one was given
    std::optional<QDate> birth;
    // The key of the style the spelling was made in; empty: the style the main window keeps.
    QString spellingStyle;
};

// The person of a chart: its names, birth date and the spelling that counted.
ReadingPerson ReadingPersonOf(const Chart &chart);

// What the main window's spelling knows (SpellingAccess): the reading in kana a name typed with
// kanji was counted in (or empty), and the style names typed in Japanese are spelled in.
struct NameReader {
    std::function<QString(const QString &typed, const QString &counted)> reading;
    std::function<SpellingStyle()> style;
};

// How the main window reaches the client records: "カルテ…" (Ctrl+K) opens the records window and
// "カルテに保存…" (Ctrl+S) saves the reading sheet of the result shown to a new person or to one
// found by name; both are also in the context menus beside "鑑定書…".
//
// The database (velmoth.sqlite beside the group folders) is opened, and made at the first start,
// only once the main window has drawn its first frame, so the start does not wait for it. A file
// that cannot be used is said once (naming it) and the calculator goes on without records; the
// records window and saving try it again when asked for.
class RecordsAccess : public QObject {
    Q_OBJECT
public:
    RecordsAccess(RunState &state, MessageSink &sink, QWidget &window, SheetAccess &sheets,
        const QString &appDir);
    ~RecordsAccess() override;

    QString databasePath() const;
    // The database, open or not; made on first use.
    RecordsDatabase &database();
    // Opens the database once the window has painted.
    void openAfterFirstFrame();
    // Opens the database unless it is open; false (after its message) when it cannot be.
    bool ensureOpen();

    // Opens (or raises) the records window; nullptr after a message when there are no records.
    RecordsWindow *OpenRecords();
    // Opens the dialog that saves the shown result's sheet; nullptr after a message without a
    // result or without records. The reading is saved when the dialog is accepted.
    SaveToRecordsDialog *SaveResult();
    // The same for any reading (another window's kind): what the window knows of the person
    // fills the dialog; a name typed in kana is its own reading, a name typed with kanji gets
    // the reading it was counted in.
    SaveToRecordsDialog *SaveReading(const ReadingPerson &person, const StoredReading &reading);
    void setNameReader(NameReader reader) { m_readName = std::move(reader); }
    // Saves the reading to the person the accepted dialog names; false after a message.
    bool saveChosen(const SaveToRecordsDialog &dialog, StoredReading reading,
        const QString &spelling, const QString &spellingStyle);

    // Opens a stored sheet in the reading sheet's window (and prints it, or saves its PDF).
    SheetWindow *openSheet(const Reading &reading, int action);

    void addMenuEntries(QMenu *menu);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RunState &m_state;
    MessageSink &m_sink;
    QWidget &m_window;
    SheetAccess &m_sheets;
    QString m_appDir;
    NameReader m_readName;
    std::unique_ptr<RecordsDatabase> m_database;
    QPointer<RecordsWindow> m_recordsWindow;
    QList<QPointer<SaveToRecordsDialog>> m_saveDialogs;
    bool m_openScheduled = false;
};
