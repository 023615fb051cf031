// Adds a person, a reading and a note for them, again and again, to the records database named
// on the command line, and writes "person ID", "reading ID" and "note ID" on standard output
// after each of them is committed. It runs until it is killed.
#include "records/recordsdatabase.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    RecordsDatabase records(QString::fromLocal8Bit(argv[1]));
    if (records.open() != RecordsState::Ready) {
        std::fprintf(stderr, "%s\n", qPrintable(records.message()));
        return 1;
    }
    const QByteArray content(2000, 'x');
    for (int k = 0;; ++k) {
        Person person;
        person.name = QStringLiteral("人%1").arg(k);
        person.reading = QStringLiteral("ひと");
        const std::optional<qint64> id = records.addPerson(person);
        if (!id)
            return 1;
        std::printf("person %lld\n", static_cast<long long>(*id));
        std::fflush(stdout);
        StoredReading reading;
        reading.personId = *id;
        reading.kind = SheetReadingKind;
        reading.content = "{\"filler\":\"" + content + "\"}";
        const std::optional<qint64> readingId = records.addReading(reading);
        if (!readingId)
            return 1;
        std::printf("reading %lld\n", static_cast<long long>(*readingId));
        std::fflush(stdout);
        const std::optional<qint64> noteId = records.addNote(Note { 0, *id, {}, person.name });
        if (!noteId)
            return 1;
        std::printf("note %lld\n", static_cast<long long>(*noteId));
        std::fflush(stdout);
    }
}
