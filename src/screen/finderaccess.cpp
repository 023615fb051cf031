#include "finderaccess.h"

#include "recordsaccess.h"
#include "sheetaccess.h"

#include "finderwindow/findertexts.h"
#include "finderwindow/finderwindow.h"
#include "state/runstate.h"

#include <QKeySequence>
#include <QMenu>
#include <QShortcut>

FinderAccess::FinderAccess(RunState &state, MessageSink &sink, QWidget &window, SheetAccess &sheets,
    std::function<RecordsAccess *()> records)
    : QObject(&window)
    , m_state(state)
    , m_sink(sink)
    , m_window(window)
    , m_records(std::move(records))
{
    const QKeySequence key(Qt::CTRL | Qt::Key_F);
    auto *open = new QShortcut(key, &window);
    open->setContext(Qt::WindowShortcut);
    connect(open, &QShortcut::activated, this, &FinderAccess::OpenFinder);
    sheets.addMenuEntry(FinderText::OpenEntry, key, [this] { OpenFinder(); });
}

FinderWindow *FinderAccess::OpenFinder()
{
    if (!m_finderWindow) {
        const auto loadDictionary = [](QString &path) {
            path = NameDictionary::DefaultPath();
            QString message;
            return NameDictionary::Load(path, message);
        };
        const auto save = [this](const QString &family, const QString &familySpelling,
                              SpellingStyle style, const StoredReading &reading) {
            ReadingPerson person;
            person.typedName = family;
            person.countedSpelling = familySpelling;
            person.spellingStyle = SpellingStyleKey(style);
            if (RecordsAccess *records = m_records())
                records->SaveReading(person, reading);
        };
        m_finderWindow = new FinderWindow(m_state.AppDir, m_sink, loadDictionary, save, &m_window);
    }
    m_finderWindow->show();
    m_finderWindow->raise();
    m_finderWindow->activateWindow();
    return m_finderWindow;
}
