#include "records/recordsexchange.h"

#include "records/recordsdatabase.h"
#include "records/recordsschema.h"
#include "records/searchtext.h"
#include "store/cp932.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>

namespace {

struct CsvRecord {
    qsizetype line = 0;
    QStringList fields;
    bool closed = true; // false: a quoted field runs to the end of the file
};

// Splits CSV text into records: fields separated by commas, a field in double quotes may hold
// commas, line breaks and doubled quotes; a line ends with LF, CR LF or CR.
QList<CsvRecord> splitRecords(const QString &text)
{
    QList<CsvRecord> records;
    qsizetype line = 1;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        CsvRecord record;
        record.line = line;
        QString field;
        bool quoted = false;
        bool inQuotes = false;
        for (; i < n; ++i) {
            const QChar c = text.at(i);
            if (inQuotes) {
                if (c == u'"') {
                    if (i + 1 < n && text.at(i + 1) == u'"') {
                        field += u'"';
                        ++i;
                    } else {
                        inQuotes = false;
                    }
                } else {
                    if (c == u'\n' || (c == u'\r' && !(i + 1 < n && text.at(i + 1) == u'\n')))
                        ++line;
                    field += c;
                }
            } else if (c == u'"' && field.isEmpty() && !quoted) {
                inQuotes = quoted = true;
            } else if (c == u',') {
                record.fields.append(field);
                field.clear();
                quoted = false;
            } else if (c == u'\r' || c == u'\n') {
                if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                    ++i;
                ++i;
                ++line;
                break;
            } else {
                field += c;
            }
        }
        record.fields.append(field);
        record.closed = !inQuotes;
        records.append(record);
    }
    return records;
}

bool isBlankRecord(const CsvRecord &record)
{
    return record.fields.size() == 1 && record.fields.front().trimmed().isEmpty();
}

bool isHeader(const CsvRecord &record)
{
    static const QStringList titles { QStringLiteral("name"), QStringLiteral("名前"),
        QStringLiteral("氏名"), QStringLiteral("お名前") };
    return !record.fields.isEmpty()
        && titles.contains(record.fields.front().trimmed(), Qt::CaseInsensitive);
}

// The reason a record is refused, or the empty text for one that gives `person`.
QString checkRecord(const CsvRecord &record, Person &person)
{
    if (!record.closed)
        return QStringLiteral("a quoted field is not closed before the end of the file");
    for (const QString &field : record.fields) {
        if (field.contains(QChar::ReplacementCharacter))
            return QStringLiteral("the line is not UTF-8 text (a file saved by a spreadsheet "
                                  "program on a Japanese system may need --input-encoding cp932)");
    }
    if (record.fields.size() != 3)
        return QStringLiteral("%1 columns, expected 3: name, reading, birth date")
            .arg(record.fields.size());
    person.name = record.fields.at(0).trimmed();
    person.reading = record.fields.at(1).trimmed();
    const QString date = record.fields.at(2).trimmed();
    if (person.name.isEmpty())
        return QStringLiteral("the name is empty");
    if (!person.reading.isEmpty() && !IsKanaReading(person.reading))
        return QStringLiteral("the reading \"%1\" is not kana").arg(person.reading);
    if (!date.isEmpty()) {
        person.birthDate = ParseBirthDate(date);
        if (!person.birthDate.isValid()) {
            static const QRegularExpression dateShape(
                QStringLiteral(R"(^(\d{4}[-/.]\d{1,2}[-/.]\d{1,2}|\d{8})$)"));
            return dateShape.match(date.normalized(QString::NormalizationForm_KC)).hasMatch()
                ? QStringLiteral("the birth date %1 does not exist").arg(date)
                : QStringLiteral("the birth date \"%1\" is not a date like 1980-05-03").arg(date);
        }
    }
    return QString();
}

QString decode(const QByteArray &bytes, CsvEncoding encoding)
{
    if (encoding == CsvEncoding::Cp932)
        return DecodeCp932(bytes);
    QStringDecoder decoder(QStringDecoder::Utf8); // drops a byte order mark at the start
    return decoder.decode(bytes);
}

bool writeText(QIODevice &out, const QString &text, QString *error)
{
    const QByteArray bytes = text.toUtf8();
    if (out.write(bytes) != bytes.size()) {
        *error = out.errorString();
        return false;
    }
    return true;
}

QString queryError(const RecordsDatabase &records, const QSqlQuery &query)
{
    return QStringLiteral("%1: %2").arg(records.path(), query.lastError().text());
}

// Walks every person, in the order of their ids, with their readings and notes.
template<typename Visit> bool forEachPerson(RecordsDatabase &records, QString *error, Visit visit)
{
    if (!records.isReady()) {
        *error = records.message();
        return false;
    }
    QSqlQuery persons(records.connection());
    persons.setForwardOnly(true);
    QSqlQuery readings(records.connection());
    readings.setForwardOnly(true);
    if (!persons.exec(QStringLiteral("SELECT id FROM persons ORDER BY id"))
        || !readings.exec(
            QStringLiteral("SELECT id, person_id FROM readings ORDER BY person_id, id"))) {
        *error = queryError(records, persons.lastError().isValid() ? persons : readings);
        return false;
    }
    bool moreReadings = readings.next();
    while (persons.next()) {
        const qint64 id = persons.value(0).toLongLong();
        const std::optional<Person> person = records.person(id);
        if (!person) {
            *error = records.path();
            return false;
        }
        QList<StoredReading> theirs;
        while (moreReadings && readings.value(1).toLongLong() <= id) {
            if (readings.value(1).toLongLong() == id) {
                if (const auto reading = records.reading(readings.value(0).toLongLong()))
                    theirs.append(*reading);
            }
            moreReadings = readings.next();
        }
        if (!visit(*person, theirs))
            return false;
    }
    return true;
}

QString dateText(QDate date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QString timeText(const QDateTime &time)
{
    return time.isValid() ? time.toString(Qt::ISODate) : QString();
}

} // namespace

QString CsvField(const QString &text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n')
        && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

CsvImport ReadPersonsCsv(const QByteArray &bytes, CsvEncoding encoding)
{
    CsvImport result;
    const QList<CsvRecord> records = splitRecords(decode(bytes, encoding));
    for (qsizetype k = 0; k < records.size(); ++k) {
        const CsvRecord &record = records.at(k);
        if (isBlankRecord(record))
            continue;
        if (k == 0 && isHeader(record)) {
            result.headerSkipped = true;
            continue;
        }
        Person person;
        const QString reason = checkRecord(record, person);
        if (reason.isEmpty())
            result.persons.append(person);
        else
            result.refused.append({ record.line, reason });
    }
    return result;
}

bool ExportRecordsCsv(RecordsDatabase &records, QIODevice &out, QString *error)
{
    const QStringList header { QStringLiteral("person_id"), QStringLiteral("name"),
        QStringLiteral("reading"), QStringLiteral("current_name"), QStringLiteral("spelling"),
        QStringLiteral("spelling_style"), QStringLiteral("birth_date"), QStringLiteral("contact"),
        QStringLiteral("made"), QStringLiteral("reading_date"), QStringLiteral("reading_kind"),
        QStringLiteral("reading_summary"), QStringLiteral("reading_content") };
    if (!writeText(
            out, QStringLiteral("\uFEFF") + header.join(u',') + QStringLiteral("\r\n"), error))
        return false;
    return forEachPerson(
        records, error, [&](const Person &person, const QList<StoredReading> &readings) {
            const QStringList personFields { QString::number(person.id), CsvField(person.name),
                CsvField(person.reading), CsvField(person.currentName), CsvField(person.spelling),
                CsvField(person.spellingStyle), dateText(person.birthDate),
                CsvField(person.contact), timeText(person.made) };
            const QString start = personFields.join(u',');
            if (readings.isEmpty())
                return writeText(out, start + QStringLiteral(",,,,\r\n"), error);
            QString lines;
            for (const StoredReading &reading : readings) {
                lines += start + u',' + timeText(reading.made) + u',' + CsvField(reading.kind)
                    + u',' + CsvField(reading.summary) + u','
                    + CsvField(QString::fromUtf8(reading.content)) + QStringLiteral("\r\n");
            }
            return writeText(out, lines, error);
        });
}

bool ExportRecordsJson(RecordsDatabase &records, QIODevice &out, QString *error)
{
    if (!writeText(out,
            QStringLiteral("{\"format\":\"velmoth-records\",\"version\":%1,\"persons\":[\n")
                .arg(RecordsSchemaVersion),
            error))
        return false;
    bool first = true;
    const bool walked = forEachPerson(
        records, error, [&](const Person &person, const QList<StoredReading> &readings) {
            QJsonArray readingArray;
            for (const StoredReading &reading : readings) {
                const QJsonDocument content = QJsonDocument::fromJson(reading.content);
                readingArray.append(QJsonObject {
                    { QStringLiteral("date"), timeText(reading.made) },
                    { QStringLiteral("kind"), reading.kind },
                    { QStringLiteral("summary"), reading.summary },
                    { QStringLiteral("content"),
                        content.isObject() ? QJsonValue(content.object())
                                           : QJsonValue(QString::fromUtf8(reading.content)) } });
            }
            QJsonArray noteArray;
            for (const Note &note : records.notes(person.id))
                noteArray.append(QJsonObject { { QStringLiteral("date"), timeText(note.written) },
                    { QStringLiteral("text"), note.text } });
            const QJsonObject object { { QStringLiteral("id"), person.id },
                { QStringLiteral("name"), person.name },
                { QStringLiteral("reading"), person.reading },
                { QStringLiteral("currentName"), person.currentName },
                { QStringLiteral("spelling"), person.spelling },
                { QStringLiteral("spellingStyle"), person.spellingStyle },
                { QStringLiteral("birthDate"), dateText(person.birthDate) },
                { QStringLiteral("contact"), person.contact },
                { QStringLiteral("made"), timeText(person.made) },
                { QStringLiteral("readings"), readingArray },
                { QStringLiteral("notes"), noteArray } };
            const QByteArray bytes = (first ? QByteArray() : QByteArrayLiteral(",\n"))
                + QJsonDocument(object).toJson(QJsonDocument::Compact);
            first = false;
            if (out.write(bytes) != bytes.size()) {
                *error = out.errorString();
                return false;
            }
            return true;
        });
    return walked && writeText(out, QStringLiteral("\n]}\n"), error);
}
