#include "records/readingsnapshot.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject fieldObject(const ReadingField &field)
{
    return QJsonObject { { QStringLiteral("caption"), field.caption },
        { QStringLiteral("text"), field.text } };
}

bool readText(const QJsonObject &object, const QString &key, QString &out)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return false;
    out = value.toString();
    return true;
}

bool readField(const QJsonValue &value, ReadingField &out)
{
    const QJsonObject object = value.toObject();
    return value.isObject() && readText(object, QStringLiteral("caption"), out.caption)
        && readText(object, QStringLiteral("text"), out.text);
}

} // namespace

QByteArray SheetReadingContent(const Reading &reading)
{
    QJsonArray fields;
    for (const ReadingField &field : reading.fields)
        fields.append(fieldObject(field));
    QJsonArray report;
    for (const ReadingField &field : reading.report)
        report.append(fieldObject(field));
    QJsonArray items;
    for (const ReadingItem &item : reading.items)
        items.append(QJsonObject { { QStringLiteral("number"), item.number },
            { QStringLiteral("name"), item.name }, { QStringLiteral("meaning"), item.meaning } });
    QJsonObject object { { QStringLiteral("maker"), reading.maker },
        { QStringLiteral("title"), reading.title }, { QStringLiteral("fields"), fields },
        { QStringLiteral("ruling"), fieldObject(reading.ruling) },
        { QStringLiteral("reportCaption"), reading.reportCaption },
        { QStringLiteral("report"), report }, { QStringLiteral("items"), items },
        { QStringLiteral("signatureCaption"), reading.signatureCaption },
        { QStringLiteral("omissionNote"), reading.omissionNote } };
    if (!reading.fileStem.isEmpty())
        object.insert(QStringLiteral("fileStem"), reading.fileStem);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<Reading> SheetReadingFromContent(const QByteArray &content)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(content, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    Reading reading;
    bool ok = readText(object, QStringLiteral("maker"), reading.maker)
        && readText(object, QStringLiteral("title"), reading.title)
        && readField(object.value(QStringLiteral("ruling")), reading.ruling)
        && readText(object, QStringLiteral("reportCaption"), reading.reportCaption)
        && readText(object, QStringLiteral("signatureCaption"), reading.signatureCaption)
        && readText(object, QStringLiteral("omissionNote"), reading.omissionNote);
    // Kept since the compatibility sheets: a sheet kept before has none.
    if (object.contains(QStringLiteral("fileStem")))
        ok = ok && readText(object, QStringLiteral("fileStem"), reading.fileStem);
    const QJsonArray fields = object.value(QStringLiteral("fields")).toArray();
    for (const QJsonValue &value : fields) {
        ReadingField field;
        ok = ok && readField(value, field);
        reading.fields.push_back(field);
    }
    const QJsonArray report = object.value(QStringLiteral("report")).toArray();
    ok = ok && report.size() == qsizetype(reading.report.size());
    for (qsizetype k = 0; ok && k < report.size(); ++k)
        ok = readField(report.at(k), reading.report[size_t(k)]);
    const QJsonArray items = object.value(QStringLiteral("items")).toArray();
    for (const QJsonValue &value : items) {
        const QJsonObject itemObject = value.toObject();
        ReadingItem item;
        item.number = itemObject.value(QStringLiteral("number")).toInt();
        ok = ok && value.isObject() && readText(itemObject, QStringLiteral("name"), item.name)
            && readText(itemObject, QStringLiteral("meaning"), item.meaning);
        reading.items.push_back(item);
    }
    if (!ok)
        return std::nullopt;
    return reading;
}

QString SheetReadingSummary(const Reading &reading)
{
    QStringList parts;
    if (!reading.fields.empty())
        parts << reading.fields.front().text;
    parts << reading.ruling.text;
    if (reading.fields.size() > 2)
        parts << reading.fields[1].text;
    return parts.join(QChar(0x3000));
}
