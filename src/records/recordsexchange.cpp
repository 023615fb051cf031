/*
 * Reads persons from CSV text into memory, and writes persons with their readings to a device as
 * CSV or JSON. Both exports run on forEachPerson, which walks persons and readings side by side,
 * loads the full records through RecordsDatabase and hands one person at a time to a callback that
 * formats and writes it. A callback that returns false stops the walk, and the step that failed
 * has then set *error. Output reaches the device as the walk proceeds, so a failed export can
 * leave an unfinished text there for the caller to discard.
 */
#include "records/recordsexchange.h"

#include "records/recordsdatabase.h"
#include "records/recordsschema.h"
#include "store/spreadsheettext.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// A short write counts as a failure, as does the -1 that QIODevice::write returns on an error.
// True means only that the device took the bytes: what it still buffers can fail later, when the
// caller flushes or closes it.
bool writeText(QIODevice &out, const QString &text, QString *error)
{
    const QByteArray bytes = text.toUtf8();
    if (out.write(bytes) != bytes.size()) {
        *error = out.errorString();
        return false;
    }
    return true;
}

// Both values go in with one arg call, so a "%2" inside the path is not taken for a placeholder.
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
    // Both queries fetch only ids and must keep their order by person, since the loop below merges
    // them in one pass. If the first fails the second is not run, so an error on persons tells
    // which of the two to report.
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
        // Readings with a smaller person_id than the current one belong to no person walked; they
        // are stepped over, or they would block the merge. With persons 2 and 5 and readings of 2,
        // 2, 3 and 5, person 2 takes two, then person 5 drops the one of 3 and takes its own. The
        // cursor stays on the first reading of a later person for the next round.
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

// An invalid date becomes an empty CSV cell or an empty JSON string. A valid one reads like
// 1980-04-09 and holds no comma or quote, so the CSV export joins it in unescaped.
QString dateText(QDate date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QString timeText(const QDateTime &time)
{
    return time.isValid() ? time.toString(Qt::ISODate) : QString();
}

// A text cell of the CSV export, which is meant for spreadsheet programs: shown as text there,
// never run as a formula.
QString textCell(const QString &text)
{
    return CsvField(SpreadsheetText(text));
}

} // namespace

CsvImport ReadPersonsCsv(const QByteArray &bytes, CsvEncoding encoding)
{
    // QBuffer wants a pointer to an array it could change, hence this copy of the const argument.
    // It has to outlive the buffer and the reader.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    PersonsCsvReader reader(buffer, encoding);
    CsvImport result;
    while (std::optional<PersonsCsvReader::Line> line = reader.next()) {
        if (Person *person = std::get_if<Person>(&*line))
            result.persons.append(std::move(*person));
        else
            result.refused.append(std::get<CsvRefusal>(*line));
    }
    result.headerSkipped = reader.headerSkipped();
    return result;
}

bool ExportRecordsCsv(RecordsDatabase &records, QIODevice &out, QString *error)
{
    const QStringList header { QStringLiteral("person_id"), QStringLiteral("name"),
        QStringLiteral("reading"), QStringLiteral("current_name"), QStringLiteral("spelling"),
        QStringLiteral("spelling_style"), QStringLiteral("birth_date"), QStringLiteral("contact"),
        QStringLiteral("made"), QStringLiteral("reading_date"), QStringLiteral("reading_kind"),
        QStringLiteral("reading_summary"), QStringLiteral("reading_content") };
    // In UTF-8 the U+FEFF becomes the bytes EF BB BF, the byte order mark.
    if (!writeText(
            out, QStringLiteral("\uFEFF") + header.join(u',') + QStringLiteral("\r\n"), error))
        return false;
    return forEachPerson(
        records, error, [&](const Person &person, const QList<StoredReading> &readings) {
            const QStringList personFields { QString::number(person.id), textCell(person.name),
                textCell(person.reading), textCell(person.currentName), textCell(person.spelling),
                textCell(person.spellingStyle), dateText(person.birthDate),
                textCell(person.contact), timeText(person.made) };
            const QString start = personFields.join(u',');
            // The first comma ends the nine person cells and the other three part the four empty
            // reading cells, which makes the 13 columns of the header. A new reading column needs
            // one more comma here.
            if (readings.isEmpty())
                return writeText(out, start + QStringLiteral(",,,,\r\n"), error);
            QString lines;
            for (const StoredReading &reading : readings) {
                lines += start + u',' + timeText(reading.made) + u',' + textCell(reading.kind)
                    + u',' + textCell(reading.summary) + u','
                    + textCell(QString::fromUtf8(reading.content)) + QStringLiteral("\r\n");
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
    // The separator goes before each person but the first, because the walk does not tell which
    // person is the last and JSON allows no trailing comma.
    bool first = true;
    const bool walked = forEachPerson(
        records, error, [&](const Person &person, const QList<StoredReading> &readings) {
            QJsonArray readingArray;
            for (const StoredReading &reading : readings) {
                // Content that does not parse gives a null document, so isObject is false and the
                // raw text is exported as a string. A JSON array goes the same way; only an object
                // is nested.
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
    // The closing brackets follow only a complete walk, so an export that broke off does not parse
    // as JSON. Without any person the array is empty and the text still valid.
    return walked && writeText(out, QStringLiteral("\n]}\n"), error);
}
