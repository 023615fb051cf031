// Persons in from CSV, persons and readings out to CSV and JSON.
#include "recordstesting.h"

#include "records/recordsexchange.h"
#include "store/cp932.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

#include <memory>

namespace {

// A source that gives the persons of a list, one at a time.
RecordsDatabase::PersonSource Listed(const QList<Person> &persons)
{
    auto at = std::make_shared<qsizetype>(0);
    return [persons, at]() -> std::optional<Person> {
        if (*at >= persons.size())
            return std::nullopt;
        return persons.at((*at)++);
    };
}

} // namespace

TEST(CsvImport, TakesGoodLinesAndRefusesEachBadOneWithItsLineAndReason)
{
    const QByteArray csv
        = "\xEF\xBB\xBF"
          "名前,読み,生年月日\r\n" // 1: column titles
          "佐藤優子,さとうゆうこ,1980-05-03\r\n" // 2
          "\"加藤, 健\",カトウ ケン,1975/12/1\r\n" // 3
          "\r\n" // 4: empty, passed over
          "高橋,たかはし\r\n" // 5: a column missing
          "鈴木,すずき,2023-02-30\r\n" // 6: a day that does not exist
          "田中,たなか,昭和55年\r\n" // 7: not a date
          "Smith,smith,\r\n" // 8: the reading is not kana
          ",なし,\r\n" // 9: no name
          "\"複数\n行\",ふくすう,\r\n" // 10-11: a quote left open, then a stray one
          "伊藤,いとう,,余分\r\n" // 12: a column too many
          "山本,,\r\n" // 13: reading and date may be empty
          "\"閉じない,あ,\r\n"; // 14: a quote never closed
    // Fields never go on over a line end: a name, reading or date holds none, and a quote left
    // open must not swallow the lines after it.
    const CsvImport import = ReadPersonsCsv(csv, CsvEncoding::Utf8);
    EXPECT_TRUE(import.headerSkipped);
    QStringList names;
    for (const Person &person : import.persons)
        names << person.name;
    EXPECT_EQ(names,
        (QStringList {
            QStringLiteral("佐藤優子"), QStringLiteral("加藤, 健"), QStringLiteral("山本") }));
    EXPECT_EQ(import.persons.at(1).birthDate, QDate(1975, 12, 1));
    EXPECT_EQ(import.persons.at(1).reading, QStringLiteral("カトウ ケン"));
    QList<qsizetype> lines;
    for (const CsvRefusal &refusal : import.refused)
        lines << refusal.line;
    ASSERT_EQ(lines, (QList<qsizetype> { 5, 6, 7, 8, 9, 10, 11, 12, 14 }));
    const auto reason = [&](int k) { return import.refused.at(k).reason.toStdString(); };
    const auto has = [&](int k, const char *text) {
        return import.refused.at(k).reason.contains(QString::fromUtf8(text));
    };
    EXPECT_TRUE(has(0, "2 columns, expected 3")) << reason(0);
    EXPECT_TRUE(has(1, "2023-02-30 does not exist")) << reason(1);
    EXPECT_TRUE(has(2, "is not a date")) << reason(2);
    EXPECT_TRUE(has(3, "not kana")) << reason(3);
    EXPECT_TRUE(has(4, "name is empty")) << reason(4);
    EXPECT_TRUE(has(5, "not closed on this line")) << reason(5);
    EXPECT_TRUE(has(6, "holds a quote but does not begin with one")) << reason(6);
    EXPECT_TRUE(has(7, "4 columns")) << reason(7);
    EXPECT_TRUE(has(8, "not closed")) << reason(8);
}

TEST(CsvImport, ReadsCodePage932AndRefusesItsLinesWhenReadAsUtf8)
{
    const QByteArray csv = EncodeCp932(QStringLiteral("佐藤,サトウ,1980-05-03\nABE,あべ,\n"));
    const CsvImport asCp932 = ReadPersonsCsv(csv, CsvEncoding::Cp932);
    ASSERT_EQ(asCp932.persons.size(), 2);
    EXPECT_EQ(asCp932.persons.front().reading, QStringLiteral("サトウ"));
    EXPECT_TRUE(asCp932.refused.isEmpty());

    const CsvImport asUtf8 = ReadPersonsCsv(csv, CsvEncoding::Utf8);
    ASSERT_EQ(asUtf8.refused.size(), 2);
    EXPECT_EQ(asUtf8.refused.front().line, 1);
    EXPECT_TRUE(asUtf8.refused.front().reason.contains(QStringLiteral("--input-encoding cp932")));
}

namespace {

QStringList namesOf(const CsvImport &import)
{
    QStringList names;
    for (const Person &person : import.persons)
        names << person.name;
    return names;
}

} // namespace

// A quote left open is refused on its own line: before, it ran on to the next quote, and the
// clients on the lines between became one person's name without a word.
TEST(CsvImport, AQuoteLeftOpenSwallowsNoLaterLine)
{
    const QByteArray csv = "\"山田,やまだ,\n" // 1: never closed on its line
                           "佐藤,さとう,\n"
                           "鈴木,すずき,\n"
                           "高橋,たかはし,\n"
                           "\"森\" , \"もり\",\n"; // blanks around quotes are no part of a field
    const CsvImport import = ReadPersonsCsv(csv, CsvEncoding::Utf8);
    EXPECT_EQ(namesOf(import),
        (QStringList { QStringLiteral("佐藤"), QStringLiteral("鈴木"), QStringLiteral("高橋"),
            QStringLiteral("森") }));
    ASSERT_EQ(import.refused.size(), 1);
    EXPECT_EQ(import.refused.front().line, 1);
    EXPECT_TRUE(import.refused.front().reason.contains(QStringLiteral("column 1 is not closed")))
        << import.refused.front().reason.toStdString();
}

// U+FFFD written as valid UTF-8 is a character like any other; only bytes that are not UTF-8
// make a line "not UTF-8".
TEST(CsvImport, AReplacementCharacterIsTextAndBadBytesAreNot)
{
    const CsvImport import = ReadPersonsCsv("\xEF\xBF\xBD子,,\n\xFF\xFE子,,\n", CsvEncoding::Utf8);
    EXPECT_EQ(namesOf(import), QStringList { QStringLiteral("\uFFFD子") });
    ASSERT_EQ(import.refused.size(), 1);
    EXPECT_EQ(import.refused.front().line, 2);
    EXPECT_TRUE(import.refused.front().reason.contains(QStringLiteral("not UTF-8")));
}

// The birth date in every form the chart reads.
TEST(CsvImport, ReadsBirthDatesInTheChartsForms)
{
    const QByteArray csv = "a,,1980-05-03\nb,,1980/5/3\nc,,19800503\nd,,1980年5月3日\n"
                           "e,,昭和55年5月3日\nf,,S55.5.3\ng,,１９８０－０５－０３\n"
                           "h,,平成元年1月7日\n";
    const CsvImport import = ReadPersonsCsv(csv, CsvEncoding::Utf8);
    ASSERT_EQ(import.persons.size(), 7);
    for (const Person &person : import.persons)
        EXPECT_EQ(person.birthDate, QDate(1980, 5, 3)) << person.name.toStdString();
    ASSERT_EQ(import.refused.size(), 1);
    EXPECT_TRUE(import.refused.front().reason.contains(QStringLiteral("does not exist")))
        << import.refused.front().reason.toStdString();
}

// Lines end in LF, CR LF or CR, also where a CR LF is cut between two blocks of reading; a line
// beyond the limit is refused without being kept, and the next line is read as it is. A name
// longer than the records take is refused on its own line.
TEST(CsvImport, LineEndsAndTheLineLimit)
{
    const QByteArray atBlockEnd = QByteArray(64 * 1024 - 3, 'x') + ",,"; // its CR ends a block
    const QByteArray longest = QByteArray(PersonNameLimit, 'n');
    const QByteArray csv = atBlockEnd + "\r\n" // 1: a name too long for the records
        + "a,,\r" // 2
        + "b,,\r\n" // 3
        + QByteArray(CsvLineLimit + 1, 'y') + "\n" // 4: too long
        + ",,\n" // 5: no name
        + longest + ",,\n" // 6: the longest name the records take
        + "c,,"; // 7: no line end at the end of the file
    const CsvImport import = ReadPersonsCsv(csv, CsvEncoding::Utf8);
    EXPECT_EQ(namesOf(import),
        (QStringList { QStringLiteral("a"), QStringLiteral("b"), QString::fromLatin1(longest),
            QStringLiteral("c") }));
    ASSERT_EQ(import.refused.size(), 3);
    EXPECT_EQ(import.refused.at(0).line, 1);
    EXPECT_TRUE(import.refused.at(0).reason.contains(QStringLiteral("longer than 200 characters")))
        << import.refused.at(0).reason.toStdString();
    EXPECT_EQ(import.refused.at(1).line, 4);
    EXPECT_TRUE(import.refused.at(1).reason.contains(QStringLiteral("longer than")));
    EXPECT_EQ(import.refused.at(2).line, 5);
}

// What a file's lines are, to refuse UTF-8 read as code page 932 and to tell a spreadsheet
// program's Shift_JIS from UTF-8.
TEST(CsvImport, ChecksWhatTheFileIs)
{
    struct Row {
        const char *name;
        QByteArray bytes;
        bool multibyteUtf8;
        CsvEncoding likely;
    };
    const Row rows[] = {
        { "Ascii", "ANNA,,\n", false, CsvEncoding::Utf8 },
        { "Utf8", "佐藤,さとう,\n", true, CsvEncoding::Utf8 },
        { "Utf8ByteOrderMarkOnly", "\xEF\xBB\xBFname,reading,date\n", true, CsvEncoding::Utf8 },
        { "CodePage932", EncodeCp932(QStringLiteral("佐藤,さとう,\n高橋,,\n")), false,
            CsvEncoding::Cp932 },
        { "Neither", "\x80\xFF,,\n", false, CsvEncoding::Utf8 },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QByteArray data = row.bytes;
        QBuffer buffer(&data);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        QString error;
        const CsvTextCheck check = CheckCsvText(buffer, &error);
        EXPECT_TRUE(error.isEmpty());
        EXPECT_EQ(check.isMultibyteUtf8(), row.multibyteUtf8);
        EXPECT_EQ(check.likelyEncoding(), row.likely);
    }
}

// A file read a line at a time into one transaction: every good line added, or none when the
// reading stops short.
TEST(CsvImport, StreamsAHundredThousandLinesIntoOneTransaction)
{
    QByteArray csv;
    for (int k = 0; k < 100'000; ++k)
        csv += "人" + QByteArray::number(k) + ",ひと," + (k == 77'777 ? "1999-13-01" : "1999-01-01")
            + "\n";
    TempRecords dir;
    auto records = dir.open();
    for (const bool keep : { false, true }) {
        SCOPED_TRACE(keep ? "kept" : "stopped short");
        QBuffer buffer(&csv);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        PersonsCsvReader reader(buffer, CsvEncoding::Utf8);
        QList<CsvRefusal> refused;
        const bool added = records->addPersons(
            [&] {
                return reader.nextPerson(
                    [&](const CsvRefusal &refusal) { refused.append(refusal); });
            },
            [&] { return keep; });
        EXPECT_EQ(added, keep) << records->message().toStdString();
        ASSERT_EQ(refused.size(), 1);
        EXPECT_EQ(refused.front().line, 77'778);
        EXPECT_EQ(records->personCount(), keep ? 99'999 : 0);
    }
}

// A person the records hold already (the same birth date, or none in both, and the same name or
// the same non-empty reading) is skipped when so chosen, also one given twice by the same source;
// anyone else is added.
TEST(CsvImport, SkipsPersonsTheRecordsHoldAlready)
{
    const QDate may3(1980, 5, 3);
    const struct {
        const char *what;
        Person person;
        bool held;
    } rows[] = {
        { "same name and birth date", MakePerson(QStringLiteral("佐藤優子"), QString(), may3),
            true },
        { "same reading and birth date",
            MakePerson(QStringLiteral("佐藤 優子"), QStringLiteral("さとうゆうこ"), may3), true },
        { "same name, no birth date in both", MakePerson(QStringLiteral("加藤"), QString()), true },
        { "same name, another birth date",
            MakePerson(QStringLiteral("佐藤優子"), QString(), QDate(1980, 5, 4)), false },
        { "same name, a birth date only one has",
            MakePerson(QStringLiteral("加藤"), QString(), may3), false },
        { "same reading, another name and birth date",
            MakePerson(QStringLiteral("佐東"), QStringLiteral("さとうゆうこ")), false },
        { "no reading in both, same birth date", MakePerson(QStringLiteral("BOB"), QString(), may3),
            false },
    };
    for (const DuplicateChoice choice : { DuplicateChoice::Skip, DuplicateChoice::Add }) {
        TempRecords dir;
        auto records = dir.open();
        ASSERT_TRUE(records->addPersons(
            { MakePerson(QStringLiteral("佐藤優子"), QStringLiteral("さとうゆうこ"), may3),
                MakePerson(QStringLiteral("加藤"), QString()),
                MakePerson(QStringLiteral("ANNA"), QString(), may3) }));
        for (const auto &row : rows) {
            SCOPED_TRACE(row.what);
            const qint64 before = records->personCount();
            QList<Person> given { row.person };
            EXPECT_EQ(records->countDuplicates(Listed(given)), row.held ? 1 : 0);
            qint64 skipped = -1;
            ASSERT_TRUE(records->addPersons(Listed(given), {}, choice, &skipped));
            const bool skips = row.held && choice == DuplicateChoice::Skip;
            EXPECT_EQ(skipped, skips ? 1 : 0);
            EXPECT_EQ(records->personCount(), before + (skips ? 0 : 1));
        }
    }

    // One source that gives a person twice, then the same source again: added once.
    TempRecords dir;
    auto records = dir.open();
    const QList<Person> twice { MakePerson(QStringLiteral("森"), QStringLiteral("もり"), may3),
        MakePerson(QStringLiteral("森"), QStringLiteral("もり"), may3) };
    qint64 skipped = 0;
    ASSERT_TRUE(records->addPersons(Listed(twice), {}, DuplicateChoice::Skip, &skipped));
    EXPECT_EQ(skipped, 1);
    ASSERT_TRUE(records->addPersons(Listed(twice), {}, DuplicateChoice::Skip, &skipped));
    EXPECT_EQ(skipped, 2);
    EXPECT_EQ(records->personCount(), 1);
}

// Each look-up reads the index of its birth date and name (or reading), never the whole table:
// the memory and time of an import stay those of its own lines.
TEST(CsvImport, LooksUpEachPersonThroughAnIndex)
{
    TempRecords dir;
    auto records = dir.open();
    for (const char *column : { "name", "reading" }) {
        QSqlQuery plan(records->connection());
        ASSERT_TRUE(plan.exec(QStringLiteral("EXPLAIN QUERY PLAN SELECT 1 FROM persons WHERE "
                                             "birth_date = '1980-05-03' AND %1 = 'x' LIMIT 1")
                                  .arg(QLatin1String(column))));
        QString detail;
        while (plan.next())
            detail += plan.value(3).toString();
        EXPECT_TRUE(detail.contains(
            QStringLiteral("INDEX persons_by_birth_and_%1").arg(QLatin1String(column))))
            << detail.toStdString();
    }
}

class RecordsExportTest : public testing::Test {
protected:
    void SetUp() override
    {
        records = dir.open();
        Person person = MakePerson(
            QStringLiteral("佐藤, \"優子\""), QStringLiteral("さとう"), QDate(1980, 5, 3));
        person.contact = QStringLiteral("東京\n090");
        withReadings = *records->addPerson(person);
        for (const int day : { 1, 2 }) {
            const Reading sheet = MakeSheet(QStringLiteral("SATO"), day + 2);
            StoredReading reading { 0, withReadings, QDateTime(QDate(2024, 5, day), QTime(9, 0)),
                SheetReadingKind, SheetReadingSummary(sheet), SheetReadingContent(sheet) };
            ASSERT_TRUE(records->addReading(reading));
        }
        ASSERT_TRUE(records->addNote(Note { 0, withReadings, {}, QStringLiteral("相談") }));
        without = *records->addPerson(MakePerson(QStringLiteral("安倍"), QString()));
    }

    TempRecords dir;
    std::unique_ptr<RecordsDatabase> records;
    qint64 withReadings = 0, without = 0;
};

TEST_F(RecordsExportTest, CsvHasAByteOrderMarkAndALinePerReading)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString error;
    ASSERT_TRUE(ExportRecordsCsv(*records, buffer, &error)) << error.toStdString();
    const QByteArray bytes = buffer.data();
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"
                                 "person_id,name,"));
    // The titles, two lines for the readings, one for the person without any, each ending in
    // CR LF; quoted where needed (the contact's line feed stays inside its quotes).
    EXPECT_EQ(bytes.count("\r\n"), 4);
    EXPECT_TRUE(bytes.contains("\"東京\n090\""));
    EXPECT_TRUE(bytes.contains(QStringLiteral("\"佐藤, \"\"優子\"\"\"").toUtf8()));
    EXPECT_TRUE(bytes.contains(QStringLiteral("SATO　4　標準・全文字").toUtf8()));
    EXPECT_TRUE(bytes.endsWith(QStringLiteral("安倍,,,,,,,%1,,,,\r\n")
                                   .arg(records->person(without)->made.toString(Qt::ISODate))
                                   .toUtf8()));
}

// The CSV is meant for spreadsheet programs: a text cell that one would run as a formula is shown
// as text (a leading apostrophe); ids, dates and times are data and stay as they are. JSON keeps
// every text exactly.
TEST_F(RecordsExportTest, CsvShowsFormulaTextsAsText)
{
    Person person = MakePerson(QStringLiteral("=HYPERLINK(\"http://x\")"), QString());
    person.contact = QStringLiteral("+81 90 1234");
    person.currentName = QStringLiteral("-");
    person.spelling = QStringLiteral("@A1");
    const qint64 id = *records->addPerson(person);
    QBuffer csv;
    csv.open(QIODevice::WriteOnly);
    QString error;
    ASSERT_TRUE(ExportRecordsCsv(*records, csv, &error)) << error.toStdString();
    const QByteArray line = csv.data().mid(csv.data().indexOf("\r\n" + QByteArray::number(id)) + 2);
    EXPECT_TRUE(line.startsWith(
        QByteArray::number(id) + ",\"'=HYPERLINK(\"\"http://x\"\")\",,'-,'@A1,,,'+81 90 1234,"))
        << line.toStdString();
    QBuffer json;
    json.open(QIODevice::WriteOnly);
    ASSERT_TRUE(ExportRecordsJson(*records, json, &error)) << error.toStdString();
    EXPECT_TRUE(json.data().contains("\"contact\":\"+81 90 1234\""));
}

TEST_F(RecordsExportTest, JsonHoldsPersonsWithTheirReadingsAsTheyWereShownAndTheirNotes)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString error;
    ASSERT_TRUE(ExportRecordsJson(*records, buffer, &error)) << error.toStdString();
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(buffer.data(), &parse);
    ASSERT_EQ(parse.error, QJsonParseError::NoError) << parse.errorString().toStdString();
    const QJsonArray persons = document.object().value(QStringLiteral("persons")).toArray();
    ASSERT_EQ(persons.size(), 2);
    const QJsonObject first = persons.at(0).toObject();
    EXPECT_EQ(first.value(QStringLiteral("birthDate")).toString(), QStringLiteral("1980-05-03"));
    const QJsonArray readings = first.value(QStringLiteral("readings")).toArray();
    ASSERT_EQ(readings.size(), 2);
    const QJsonObject content
        = readings.at(1).toObject().value(QStringLiteral("content")).toObject();
    EXPECT_EQ(SheetReadingFromContent(QJsonDocument(content).toJson()),
        MakeSheet(QStringLiteral("SATO"), 4));
    EXPECT_EQ(first.value(QStringLiteral("notes"))
                  .toArray()
                  .at(0)
                  .toObject()
                  .value(QStringLiteral("text")),
        QStringLiteral("相談"));
    EXPECT_TRUE(persons.at(1).toObject().value(QStringLiteral("readings")).toArray().isEmpty());
}

TEST(RecordsExport, AFullDeviceIsAFailureWithItsReason)
{
    TempRecords dir;
    auto records = dir.open();
    ASSERT_TRUE(records->addPerson(MakePerson(QStringLiteral("A"), QString())));
    QFile full(QStringLiteral("/dev/full"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    QString error;
    EXPECT_FALSE(ExportRecordsCsv(*records, full, &error));
    EXPECT_FALSE(error.isEmpty());
}
