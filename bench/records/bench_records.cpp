// The client records at the scale of a long practice: 100,000 persons with 1,000,000 readings
// (ten each) and a note each. Measures the search as one types (the database's search alone,
// and the records window's list filled from it, as one keystroke costs) and opening a person
// (the person, their readings and their notes).
//   bench_records [FOLDER]   the database is made there once (about 1 GB) and reused
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include "records/readingsnapshot.h"
#include "records/recordsdatabase.h"
#include "recordswindow/recordswindow.h"
#include "state/messagesink.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int PersonCount = 100'000;
constexpr int ReadingsPerPerson = 10;

struct NamePart {
    const char16_t *kanji;
    const char16_t *kana;
    const char *romaji;
};

const NamePart Surnames[] = { { u"佐藤", u"さとう", "SATO" }, { u"鈴木", u"すずき", "SUZUKI" },
    { u"高橋", u"たかはし", "TAKAHASHI" }, { u"田中", u"たなか", "TANAKA" },
    { u"伊藤", u"いとう", "ITO" }, { u"渡辺", u"わたなべ", "WATANABE" },
    { u"山本", u"やまもと", "YAMAMOTO" }, { u"中村", u"なかむら", "NAKAMURA" },
    { u"小林", u"こばやし", "KOBAYASHI" }, { u"加藤", u"かとう", "KATO" },
    { u"吉田", u"よしだ", "YOSHIDA" }, { u"山田", u"やまだ", "YAMADA" },
    { u"佐々木", u"ささき", "SASAKI" }, { u"山口", u"やまぐち", "YAMAGUCHI" },
    { u"松本", u"まつもと", "MATSUMOTO" }, { u"井上", u"いのうえ", "INOUE" },
    { u"木村", u"きむら", "KIMURA" }, { u"林", u"はやし", "HAYASHI" },
    { u"斎藤", u"さいとう", "SAITO" }, { u"清水", u"しみず", "SHIMIZU" } };

const NamePart GivenNames[] = { { u"優子", u"ゆうこ", "YUKO" }, { u"健", u"けん", "KEN" },
    { u"翔太", u"しょうた", "SHOTA" }, { u"美咲", u"みさき", "MISAKI" },
    { u"大輔", u"だいすけ", "DAISUKE" }, { u"陽菜", u"ひな", "HINA" },
    { u"拓也", u"たくや", "TAKUYA" }, { u"さくら", u"さくら", "SAKURA" },
    { u"直樹", u"なおき", "NAOKI" }, { u"愛", u"あい", "AI" }, { u"蓮", u"れん", "REN" },
    { u"結衣", u"ゆい", "YUI" }, { u"俊一", u"しゅんいち", "SHUNICHI" },
    { u"恵子", u"けいこ", "KEIKO" }, { u"浩二", u"こうじ", "KOJI" },
    { u"真由美", u"まゆみ", "MAYUMI" } };

class QuietSink final : public MessageSink {
public:
    void ShowMessage(const QString &text, const QString &) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
};

// A reading sheet of a usual size: the name, a group, the report and seven items' meanings.
QByteArray sheetContent(const QString &name, int number)
{
    Reading reading;
    reading.maker = QStringLiteral("ヴェルモス");
    reading.title = QStringLiteral("鑑定書");
    reading.fields = { { QStringLiteral("お名前"), name },
        { QStringLiteral("グループ"), QStringLiteral("標準・全文字") },
        { QStringLiteral("鑑定日"), QStringLiteral("2024年5月3日") } };
    reading.ruling = { QStringLiteral("運命数"), QString::number(number) };
    for (int item = 1; item <= 7; ++item)
        reading.items.push_back({ item, QStringLiteral("項目%1").arg(item),
            QStringLiteral("数 %1 の意味。心が広く、人の痛みがわかる人です。").arg(number) });
    return SheetReadingContent(reading);
}

bool makeDatabase(RecordsDatabase &records)
{
    std::mt19937 random(20261214);
    QElapsedTimer timer;
    timer.start();
    QList<Person> persons;
    for (int k = 0; k < PersonCount; ++k) {
        const NamePart &surname = Surnames[random() % std::size(Surnames)];
        const NamePart &given = GivenNames[random() % std::size(GivenNames)];
        Person person;
        person.name = QString::fromUtf16(surname.kanji) + QString::fromUtf16(given.kanji);
        person.reading = QString::fromUtf16(surname.kana) + u' ' + QString::fromUtf16(given.kana);
        person.spelling
            = QString::fromLatin1(surname.romaji) + u' ' + QString::fromLatin1(given.romaji);
        person.birthDate = QDate(1930, 1, 1).addDays(random() % 30000);
        person.contact = QStringLiteral("東京都千代田区1-%1").arg(k);
        persons.append(person);
    }
    if (!records.addPersons(persons))
        return false;
    QSqlQuery insert(records.connection());
    for (int k = 0; k < PersonCount; k += 10'000) {
        records.connection().transaction();
        insert.prepare(QStringLiteral("INSERT INTO readings (person_id, made, kind, summary, "
                                      "content) VALUES (?, ?, 'sheet', ?, ?)"));
        for (int id = k + 1; id <= k + 10'000; ++id) {
            for (int r = 0; r < ReadingsPerPerson; ++r) {
                const int number = 1 + int(random() % 9);
                insert.addBindValue(id);
                insert.addBindValue(
                    QDateTime(QDate(2015 + r, 1 + id % 12, 1 + id % 28), QTime(10, 0))
                        .toString(Qt::ISODate));
                insert.addBindValue(QStringLiteral("%1　%2").arg(id).arg(number));
                insert.addBindValue(
                    QString::fromUtf8(sheetContent(persons.at(id - 1).name, number)));
                if (!insert.exec())
                    return false;
            }
        }
        QSqlQuery(records.connection())
            .exec(QStringLiteral("UPDATE persons SET last_visit = (SELECT max(made) FROM readings "
                                 "WHERE person_id = persons.id) WHERE id > %1 AND id <= %2")
                      .arg(k)
                      .arg(k + 10'000));
        QSqlQuery(records.connection())
            .exec(QStringLiteral("INSERT INTO notes (person_id, written, text) SELECT id, made, "
                                 "'初回の相談' FROM persons WHERE id > %1 AND id <= %2")
                      .arg(k)
                      .arg(k + 10'000));
        records.connection().commit();
        std::printf(
            "made %d persons with their readings (%.0f s)\n", k + 10'000, timer.elapsed() / 1000.0);
        std::fflush(stdout);
    }
    QSqlQuery(records.connection()).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return true;
}

struct Figures {
    std::vector<double> times;
    void add(double ms) { times.push_back(ms); }
    double at(double share)
    {
        std::sort(times.begin(), times.end());
        return times.at(std::min(times.size() - 1, size_t(share * double(times.size()))));
    }
};

void print(const char *what, Figures &figures)
{
    std::printf("%-58s median %6.2f ms  90%% %6.2f ms  max %6.2f ms  (%zu)\n", what,
        figures.at(0.5), figures.at(0.9), figures.at(1.0), figures.times.size());
}

// Every prefix of each text, as it is typed.
const QStringList Typed = { QStringLiteral("さとう"), QStringLiteral("サトウ"),
    QStringLiteral("ゆうこ"), QStringLiteral("しゅんいち"), QStringLiteral("yamamoto"),
    QStringLiteral("佐藤優子"), QStringLiteral("1980-05"), QStringLiteral("19800503"),
    QStringLiteral("すずきけいこ"), QStringLiteral("ゑゑ"), QStringLiteral("zzz") };

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                    : QDir::tempPath() + QStringLiteral("/velmoth-bench-records");
    QDir().mkpath(folder);
    RecordsDatabase records(folder + u'/' + RecordsFileName);
    if (records.open() != RecordsState::Ready) {
        std::fprintf(stderr, "%s\n", qPrintable(records.message()));
        return 1;
    }
    if (records.personCount() < PersonCount && !makeDatabase(records)) {
        std::fprintf(stderr, "cannot make the database: %s\n", qPrintable(records.message()));
        return 1;
    }
    std::printf("%lld persons in %s\n", static_cast<long long>(records.personCount()),
        qPrintable(records.path()));

    for (const PersonOrder order : { PersonOrder::ByReading, PersonOrder::ByLastVisit }) {
        Figures search;
        for (int round = 0; round < 3; ++round) {
            for (const QString &text : Typed) {
                for (qsizetype length = 1; length <= text.size(); ++length) {
                    QElapsedTimer timer;
                    timer.start();
                    records.search(text.left(length), order, RecordsWindow::ListLimit + 1);
                    search.add(timer.nsecsElapsed() / 1e6);
                }
            }
        }
        print(order == PersonOrder::ByReading ? "search, by reading (the database alone)"
                                              : "search, by last visit (the database alone)",
            search);
    }

    QuietSink sink;
    RecordsWindow window(records, sink, [](const Reading &, SheetAction) {});
    window.show();
    Figures keystroke;
    for (int round = 0; round < 3; ++round) {
        for (const QString &text : Typed) {
            window.searchBox()->clear();
            for (qsizetype length = 1; length <= text.size(); ++length) {
                QElapsedTimer timer;
                timer.start();
                window.searchBox()->setText(text.left(length));
                QCoreApplication::processEvents();
                keystroke.add(timer.nsecsElapsed() / 1e6);
            }
        }
    }
    print("keystroke in the records window (search and list)", keystroke);

    std::mt19937 random(7);
    Figures open;
    Figures page;
    for (int k = 0; k < 300; ++k) {
        const qint64 id = 1 + qint64(random() % PersonCount);
        QElapsedTimer timer;
        timer.start();
        records.person(id);
        records.readings(id);
        records.notes(id);
        open.add(timer.nsecsElapsed() / 1e6);
        timer.restart();
        window.showPerson(id);
        QCoreApplication::processEvents();
        page.add(timer.nsecsElapsed() / 1e6);
    }
    print("opening a person: person, 10 readings, notes (database)", open);
    print("opening a person's page in the records window", page);
    return 0;
}
