#include "pairaccess.h"

#include "pairtexts.h"
#include "recordsaccess.h"
#include "sheetaccess.h"

#include "records/readingsnapshot.h"
#include "records/recordsdatabase.h"
#include "state/runstate.h"

#include <QKeySequence>
#include <QShortcut>

namespace {

const QKeySequence PairKey(Qt::CTRL | Qt::SHIFT | Qt::Key_J);

} // namespace

PairAccess::PairAccess(RunState &state, MessageSink &sink, QWidget &window,
    SheetAccess &sheetAccess, RecordsAccess &records, NameSpeller spell)
    : QObject(&window)
    , m_state(state)
    , m_sink(sink)
    , m_window(window)
    , m_records(records)
    , m_spell(std::move(spell))
{
    auto *shortcut = new QShortcut(PairKey, &window);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &PairAccess::OpenPair);
    sheetAccess.addMenuEntry(PairText::MenuEntry, PairKey, [this] { OpenPair(); });
}

PairWindow *PairAccess::OpenPair()
{
    if (!m_pair) {
        const auto persons = [this] {
            if (!m_records.database().isReadable())
                return QList<Person>();
            return m_records.database().search(QString(), PersonOrder::ByReading, 500);
        };
        m_pair = new PairWindow(m_state.AppDir, m_sink, persons, &m_window, m_spell);
        connect(m_pair, &PairWindow::saveToRecordsRequested, this, &PairAccess::saveToRecords);
    } else {
        m_pair->reload(); // groups saved in the settings panel meanwhile count at once
    }
    m_pair->show();
    m_pair->raise();
    m_pair->activateWindow();
    return m_pair;
}

// The sheet as it is shown, so that the records reprint it as it was; one dialog per person,
// each filled with that person's name.
void PairAccess::saveToRecords()
{
    const Reading sheet = m_pair->pairSheet();
    const Pair &pair = m_pair->pair();
    StoredReading reading;
    reading.kind = PairText::ReadingKind;
    reading.summary = PairText::ReadingSummary.arg(pair.first.name.typed.simplified(),
        pair.second.name.typed.simplified(),
        pair.pair.number ? QString::number(*pair.pair.number) : QStringLiteral("－"));
    reading.content = SheetReadingContent(sheet);
    for (const Chart *chart : { &pair.first, &pair.second })
        m_records.SaveReading(ReadingPersonOf(*chart), reading);
}
