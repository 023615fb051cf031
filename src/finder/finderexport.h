#pragma once

#include "finder/namefinder.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

// The rows of a name search for other programs and for the client records.

// The column titles as the finder window shows them: 名前, 読み, つづり, then the numbers (the
// date's numbers only withDate).
QStringList FinderColumnTitles(bool withDate);

// The rows as tab-separated text with the titles first, one row a line (LF), for the clipboard.
QString FinderRowsText(const QList<FinderRow> &rows, bool withDate);

// The rows as CSV for a spreadsheet program: UTF-8 with a byte order mark (without one it reads
// the system's code page and garbles the Japanese text), the titles first, CR LF, RFC 4180
// quoting; a name, reading or spelling that a spreadsheet program would run as a formula gets a
// leading apostrophe (store/spreadsheettext.h).
QByteArray FinderRowsCsv(const QList<FinderRow> &rows, bool withDate);

// Chosen candidates kept in a person's record: the kind, a one-line summary for the record's list
// ("名付け候補　山田　花子 YAMADA HANAKO 5・2・3、…"; with a birth date the life path and maturity
// numbers follow) and the rows as JSON (with the family name, the birth date when there is one,
// and the groups the numbers were counted in: destiny, soul, personality, date).
inline const QString FinderReadingKind = QStringLiteral("finder");
QString FinderReadingSummary(const QString &family, const QList<FinderRow> &rows, bool withDate);
QByteArray FinderReadingContent(const QString &family, const std::array<int, 4> &groups,
    const QDate &birth, const QList<FinderRow> &rows);
