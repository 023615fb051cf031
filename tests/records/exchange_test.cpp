// Persons in from CSV, persons and readings out to CSV and JSON.
#include "recordstesting.h"

#include "records/recordsexchange.h"
#include "store/cp932.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>

TEST(CsvImport, TakesGoodLinesAndRefusesEachBadOneWithItsLineAndReason)
{
    const QByteArray csv = "\xEF\xBB\xBF"
                           "名前,読み,生年月日\r\n" // 1: column titles
                           "佐藤優子,さとうゆうこ,1980-05-03\r\n" // 2
                           "\"加藤, 健\",カトウ ケン,1975/12/1\r\n" // 3
                           "\r\n" // 4: empty, passed over
                           "高橋,たかはし\r\n" // 5: a column missing
                           "鈴木,すずき,2023-02-30\r\n" // 6: a day that does not exist
                           "田中,たなか,昭和55年\r\n" // 7: not a date
                           "Smith,smith,\r\n" // 8: the reading is not kana
                           ",なし,\r\n" // 9: no name
                           "\"複数\n行\",ふくすう,\r\n" // 10-11: a name over two lines
                           "伊藤,いとう,,余分\r\n" // 12: a column too many
                           "山本,,\r\n" // 13: reading and date may be empty
                           "\"閉じない,あ,\r\n"; // 14: a quote never closed
    const CsvImport import = ReadPersonsCsv(csv, CsvEncoding::Utf8);
    EXPECT_TRUE(import.headerSkipped);
    QStringList names;
    for (const Person &person : import.persons)
        names << person.name;
    EXPECT_EQ(names,
        (QStringList { QStringLiteral("佐藤優子"), QStringLiteral("加藤, 健"),
            QStringLiteral("複数\n行"), QStringLiteral("山本") }));
    EXPECT_EQ(import.persons.at(1).birthDate, QDate(1975, 12, 1));
    EXPECT_EQ(import.persons.at(1).reading, QStringLiteral("カトウ ケン"));
    QList<qsizetype> lines;
    for (const CsvRefusal &refusal : import.refused)
        lines << refusal.line;
    ASSERT_EQ(lines, (QList<qsizetype> { 5, 6, 7, 8, 9, 12, 14 }));
    const auto reason = [&](int k) { return import.refused.at(k).reason.toStdString(); };
    const auto has = [&](int k, const char *text) {
        return import.refused.at(k).reason.contains(QString::fromUtf8(text));
    };
    EXPECT_TRUE(has(0, "2 columns, expected 3")) << reason(0);
    EXPECT_TRUE(has(1, "2023-02-30 does not exist")) << reason(1);
    EXPECT_TRUE(has(2, "is not a date")) << reason(2);
    EXPECT_TRUE(has(3, "not kana")) << reason(3);
    EXPECT_TRUE(has(4, "name is empty")) << reason(4);
    EXPECT_TRUE(has(5, "4 columns")) << reason(5);
    EXPECT_TRUE(has(6, "not closed")) << reason(6);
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

TEST(CsvImport, TakesAHundredThousandLinesInOneTransaction)
{
    QByteArray csv;
    for (int k = 0; k < 100'000; ++k)
        csv += "人" + QByteArray::number(k) + ",ひと," + (k == 77'777 ? "1999-13-01" : "1999-01-01")
            + "\n";
    const auto start = std::chrono::steady_clock::now();
    const CsvImport import = ReadPersonsCsv(csv, CsvEncoding::Utf8);
    ASSERT_EQ(import.refused.size(), 1);
    EXPECT_EQ(import.refused.front().line, 77'778);
    TempRecords dir;
    auto records = dir.open();
    ASSERT_TRUE(records->addPersons(import.persons)) << records->message().toStdString();
    EXPECT_EQ(records->personCount(), 99'999);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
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
    // Two lines for the readings, one for the person without any; quoted where needed.
    const CsvImport back = ReadPersonsCsv(bytes, CsvEncoding::Utf8); // only to split the records
    QList<qsizetype> lines; // 13 columns each: refused as persons, but split right
    for (const CsvRefusal &refusal : back.refused)
        lines << refusal.line;
    EXPECT_EQ(lines, (QList<qsizetype> { 1, 2, 4, 6 })); // the contact spans two lines
    EXPECT_TRUE(bytes.contains(QStringLiteral("\"佐藤, \"\"優子\"\"\"").toUtf8()));
    EXPECT_TRUE(bytes.contains(QStringLiteral("SATO　4　標準・全文字").toUtf8()));
    EXPECT_TRUE(bytes.endsWith(QStringLiteral("安倍,,,,,,,%1,,,,\r\n")
                                   .arg(records->person(without)->made.toString(Qt::ISODate))
                                   .toUtf8()));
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
