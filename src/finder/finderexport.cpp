#include "finderexport.h"

#include "store/spreadsheettext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

int columnCount(bool withDate)
{
    return withDate ? FinderNumberCount : FinderNameNumberCount;
}

// The name, reading and spelling come first; the numbers follow.
constexpr qsizetype TextColumnCount = 3;

QStringList cellsOf(const FinderRow &row, bool withDate)
{
    QStringList cells { row.written, row.reading, row.fullName };
    for (int n = 0; n < columnCount(withDate); ++n)
        cells.append(QString::number(row.numbers[std::size_t(n)]));
    return cells;
}

} // namespace

QStringList FinderColumnTitles(bool withDate)
{
    QStringList titles { QStringLiteral("名前"), QStringLiteral("読み"), QStringLiteral("つづり") };
    for (int n = 0; n < columnCount(withDate); ++n)
        titles.append(FinderNumberCaption(AllFinderNumbers[std::size_t(n)]));
    return titles;
}

QString FinderRowsText(const QList<FinderRow> &rows, bool withDate)
{
    QString text = FinderColumnTitles(withDate).join(u'\t') + u'\n';
    for (const FinderRow &row : rows)
        text += cellsOf(row, withDate).join(u'\t') + u'\n';
    return text;
}

QByteArray FinderRowsCsv(const QList<FinderRow> &rows, bool withDate)
{
    const auto line = [](const QStringList &cells) {
        QStringList fields;
        for (const QString &cell : cells)
            fields.append(CsvField(cell));
        return fields.join(u',') + QStringLiteral("\r\n");
    };
    QString text = line(FinderColumnTitles(withDate));
    for (const FinderRow &row : rows) {
        QStringList cells = cellsOf(row, withDate);
        // The name, reading and spelling are text cells; the numbers are numbers.
        for (qsizetype k = 0; k < TextColumnCount; ++k)
            cells[k] = SpreadsheetText(cells[k]);
        text += line(cells);
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QString FinderReadingSummary(const QString &family, const QList<FinderRow> &rows, bool withDate)
{
    QStringList parts;
    for (const FinderRow &row : rows) {
        QStringList numbers;
        for (int n = 0; n < columnCount(withDate); ++n)
            numbers.append(QString::number(row.numbers[std::size_t(n)]));
        parts.append(row.written + u' ' + row.fullName + u' ' + numbers.join(u'・'));
    }
    QString summary = QStringLiteral("名付け候補");
    if (!family.trimmed().isEmpty())
        summary += QStringLiteral("　") + family.trimmed();
    return summary + QStringLiteral("　") + parts.join(u'、');
}

QByteArray FinderReadingContent(const QString &family, const std::array<int, 4> &groups,
    const QDate &birth, const QList<FinderRow> &rows)
{
    const bool withDate = birth.isValid();
    QJsonArray candidates;
    for (const FinderRow &row : rows) {
        QJsonObject candidate { { QStringLiteral("name"), row.written },
            { QStringLiteral("reading"), row.reading },
            { QStringLiteral("spelling"), row.fullName } };
        for (int n = 0; n < columnCount(withDate); ++n) {
            candidate.insert(FinderNumberKey(AllFinderNumbers[std::size_t(n)]),
                qint64(row.numbers[std::size_t(n)]));
        }
        candidates.append(candidate);
    }
    QJsonObject groupObject;
    for (int n = 0; n < FinderNameNumberCount; ++n)
        groupObject.insert(
            FinderNumberKey(AllFinderNumbers[std::size_t(n)]), groups[std::size_t(n)]);
    groupObject.insert(QStringLiteral("date"), groups[3]);
    QJsonObject content { { QStringLiteral("kind"), FinderReadingKind },
        { QStringLiteral("family"), family.trimmed() }, { QStringLiteral("groups"), groupObject },
        { QStringLiteral("candidates"), candidates } };
    if (withDate)
        content.insert(QStringLiteral("birth"), birth.toString(Qt::ISODate));
    return QJsonDocument(content).toJson(QJsonDocument::Compact);
}
