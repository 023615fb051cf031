// The check that opening the client records makes before anything can write to them (a
// read-only look: ours, its version, SQLite's quick check), at 100,000 and 1,000,000 persons.
// Times RecordsDatabase::open() against a plain SQLite open with the same first query, so the
// difference is the look and its quick check.
//   bench_quickcheck [FOLDER]   the databases are made there once (about 60 MB and 600 MB)
//                               and reused

#include "records/recordsdatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Rounds = 5;

// Persons with a name, a reading, a spelling, a birth date and a contact, as a practice keeps
// them; made in batches of 10,000 so that memory stays small.
bool makeDatabase(const QString &file, int persons)
{
    RecordsDatabase records(file);
    if (records.open() != RecordsState::Ready) {
        std::fprintf(stderr, "%s\n", qPrintable(records.message()));
        return false;
    }
    for (int start = 0; start < persons; start += 10'000) {
        QList<Person> batch;
        for (int k = start; k < std::min(persons, start + 10'000); ++k) {
            Person person;
            person.name = QStringLiteral("佐藤優子%1").arg(k);
            person.reading = QStringLiteral("さとうゆうこ");
            person.spelling = QStringLiteral("SATO YUKO");
            person.birthDate = QDate(1950, 1, 1).addDays(k % 20'000);
            person.contact
                = QStringLiteral("東京都千代田区一丁目%1 03-0000-%2").arg(k).arg(k % 10'000);
            batch.append(person);
        }
        if (!records.addPersons(batch))
            return false;
    }
    return true;
}

double milliseconds(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A plain read-write open and the first query, as the open did before it looked at the file.
double plainOpen(const QString &file)
{
    QElapsedTimer timer;
    timer.start();
    {
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
        db.setDatabaseName(file);
        db.open();
        QSqlQuery query(db);
        query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        query.next();
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("plain"));
    return milliseconds(timer);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString folder = argc > 1
        ? QString::fromLocal8Bit(argv[1])
        : QDir::tempPath() + QStringLiteral("/velmoth-bench-quickcheck");
    QDir().mkpath(folder);
    std::printf("| persons | file | plain open | open with the look and quick check (median of %d) "
                "| longest |\n|---|---|---|---|---|\n",
        Rounds);
    for (const int persons : { 100'000, 1'000'000 }) {
        const QString file = folder + QStringLiteral("/persons-%1.sqlite").arg(persons);
        if (!QFileInfo::exists(file) && !makeDatabase(file, persons))
            return 1;
        std::vector<double> plain;
        std::vector<double> checked;
        for (int round = 0; round < Rounds; ++round) {
            plain.push_back(plainOpen(file));
            RecordsDatabase records(file);
            QElapsedTimer timer;
            timer.start();
            if (records.open(false) != RecordsState::Ready) {
                std::fprintf(stderr, "%s\n", qPrintable(records.message()));
                return 1;
            }
            checked.push_back(milliseconds(timer));
        }
        std::printf("| %d | %.0f MB | %.0f ms | %.0f ms | %.0f ms |\n", persons,
            double(QFileInfo(file).size()) / 1e6, median(plain), median(checked),
            *std::max_element(checked.begin(), checked.end()));
    }
    return 0;
}
