#include "finderexport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QStringList cellsOf(const FinderRow &row)
{
    QStringList cells { row.written, row.reading, row.fullName };
    for (const std::int64_t number : row.numbers)
        cells.append(QString::number(number));
    return cells;
}

QString csvField(const QString &text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\r')
        && !text.contains(u'\n'))
        return text;
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

QStringList FinderColumnTitles()
{
    QStringList titles { QStringLiteral("名前"), QStringLiteral("読み"), QStringLiteral("つづり") };
    for (FinderNumber n : AllFinderNumbers)
        titles.append(FinderNumberCaption(n));
    return titles;
}

QString FinderRowsText(const QList<FinderRow> &rows)
{
    QString text = FinderColumnTitles().join(u'\t') + u'\n';
    for (const FinderRow &row : rows)
        text += cellsOf(row).join(u'\t') + u'\n';
    return text;
}

QByteArray FinderRowsCsv(const QList<FinderRow> &rows)
{
    const auto line = [](const QStringList &cells) {
        QStringList fields;
        for (const QString &cell : cells)
            fields.append(csvField(cell));
        return fields.join(u',') + QStringLiteral("\r\n");
    };
    QString text = line(FinderColumnTitles());
    for (const FinderRow &row : rows)
        text += line(cellsOf(row));
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QString FinderReadingSummary(const QString &family, const QList<FinderRow> &rows)
{
    QStringList parts;
    for (const FinderRow &row : rows) {
        QStringList numbers;
        for (const std::int64_t number : row.numbers)
            numbers.append(QString::number(number));
        parts.append(row.written + u' ' + row.fullName + u' ' + numbers.join(u'・'));
    }
    QString summary = QStringLiteral("名付け候補");
    if (!family.trimmed().isEmpty())
        summary += QStringLiteral("　") + family.trimmed();
    return summary + QStringLiteral("　") + parts.join(u'、');
}

QByteArray FinderReadingContent(const QString &family,
    const std::array<int, FinderNumberCount> &groups, const QList<FinderRow> &rows)
{
    QJsonArray candidates;
    for (const FinderRow &row : rows) {
        QJsonObject candidate { { QStringLiteral("name"), row.written },
            { QStringLiteral("reading"), row.reading },
            { QStringLiteral("spelling"), row.fullName } };
        for (FinderNumber n : AllFinderNumbers)
            candidate.insert(FinderNumberKey(n), qint64(row.number(n)));
        candidates.append(candidate);
    }
    QJsonObject groupObject;
    for (FinderNumber n : AllFinderNumbers)
        groupObject.insert(FinderNumberKey(n), groups.at(std::size_t(n)));
    const QJsonObject content { { QStringLiteral("kind"), FinderReadingKind },
        { QStringLiteral("family"), family.trimmed() }, { QStringLiteral("groups"), groupObject },
        { QStringLiteral("candidates"), candidates } };
    return QJsonDocument(content).toJson(QJsonDocument::Compact);
}
