// The import of persons from CSV lines, in both encodings: every line is a person, a refusal or
// passed over (blank, the column titles), in order and never more than the lines there are;
// a person has a name without line breaks, a kana reading or none, and a date that exists or
// none; and a person written back as a CSV line (quoted as the export quotes) reads back as the
// same person, so that no field is cut or joined with another.
#include "fuzzcheck.h"

#include "records/personscsv.h"
#include "records/recordsexchange.h"
#include "records/searchtext.h"
#include "store/spreadsheettext.h"

#include <QBuffer>

namespace {

qsizetype lineCount(QByteArrayView bytes)
{
    qsizetype lines = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n'
            || (bytes[i] == '\r' && !(i + 1 < bytes.size() && bytes[i + 1] == '\n')))
            ++lines;
    }
    return lines + (!bytes.isEmpty() && bytes.back() != '\n' && bytes.back() != '\r' ? 1 : 0);
}

QList<PersonsCsvReader::Line> readAll(const QByteArray &bytes, CsvEncoding encoding)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    PersonsCsvReader reader(buffer, encoding);
    QList<PersonsCsvReader::Line> lines;
    while (std::optional<PersonsCsvReader::Line> line = reader.next())
        lines.append(std::move(*line));
    FUZZ_CHECK(reader.error().isEmpty());
    return lines;
}

void checkPerson(const Person &person)
{
    FUZZ_CHECK(!person.name.isEmpty() && person.name == person.name.trimmed());
    FUZZ_CHECK(!person.name.contains(u'\n') && !person.name.contains(u'\r'));
    FUZZ_CHECK(person.reading.isEmpty() || IsKanaReading(person.reading));
    // Written back as a line of its own, after column titles, it reads back as it was.
    const QString line = QStringLiteral("name,reading,birth date\n") + CsvField(person.name) + u','
        + CsvField(person.reading) + u','
        + (person.birthDate.isValid() ? person.birthDate.toString(Qt::ISODate) : QString());
    const CsvImport back = ReadPersonsCsv(line.toUtf8(), CsvEncoding::Utf8);
    FUZZ_CHECK(back.refused.isEmpty() && back.persons.size() == 1);
    FUZZ_CHECK(back.persons.front().name == person.name);
    FUZZ_CHECK(back.persons.front().reading == person.reading);
    FUZZ_CHECK(back.persons.front().birthDate == person.birthDate);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype lines = lineCount(bytes);
    for (const CsvEncoding encoding : { CsvEncoding::Utf8, CsvEncoding::Cp932 }) {
        const QList<PersonsCsvReader::Line> read = readAll(bytes, encoding);
        FUZZ_CHECK(read.size() <= lines);
        qsizetype last = 0;
        for (const PersonsCsvReader::Line &line : read) {
            if (const CsvRefusal *refusal = std::get_if<CsvRefusal>(&line)) {
                FUZZ_CHECK(refusal->line > last && refusal->line <= lines);
                FUZZ_CHECK(!refusal->reason.isEmpty());
                last = refusal->line;
            } else {
                checkPerson(std::get<Person>(line));
            }
        }
    }
    return 0;
}
