#pragma once

#include "engine/reading.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

// A reading as it was shown, kept in the records: every text of the sheet (numbers, working,
// meaning texts, group name, date), self-contained, so that a reprint years later gives the same
// sheet whatever became of the group. The content is JSON text whose shape depends on the kind:
// other windows (a chart) store a kind of their own beside the reading sheet's.
inline const QString SheetReadingKind = QStringLiteral("sheet");

struct StoredReading {
    qint64 id = 0;
    qint64 personId = 0;
    QDateTime made; // when it was saved, local time
    QString kind; // SheetReadingKind, or another window's kind
    QString summary; // one line for lists: the name, the number, the group
    QByteArray content; // JSON, UTF-8
};

// The JSON content of a reading sheet, and back. Back gives nothing for content that is not a
// reading sheet's (another kind, damaged JSON, a field of the wrong type).
QByteArray SheetReadingContent(const Reading &reading);
std::optional<Reading> SheetReadingFromContent(const QByteArray &content);

// "ANNA　3　標準・全文字": the name, the ruling number and the group (when the sheet names one).
QString SheetReadingSummary(const Reading &reading);
