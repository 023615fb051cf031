// The forms a search compares, and the search over stored persons.
#include "recordstesting.h"

#include "records/searchtext.h"

#include "gtestrows.h"

// One way of typing a text and the whole form it must come to. The texts are compared exactly, so
// a space or a capital left in the result fails the row.
struct FormRow {
    const char *name;
    QString text;
    QString form;
};

class SearchFormTest : public testing::TestWithParam<FormRow> { };

TEST_P(SearchFormTest, MeetsTheOtherWaysOfTypingIt)
{
    EXPECT_EQ(SearchForm(GetParam().text), GetParam().form);
}

// The half-width ｶﾞ is two characters, the kana and its voicing mark, and has to come out as the
// single が. The long vowel mark is not turned into a vowel, so ユーコ (ゆーこ) and ユウコ (ゆうこ) do not
// meet.
INSTANTIATE_TEST_SUITE_P(Rows, SearchFormTest,
    testing::Values(FormRow { "KatakanaIsHiragana", QStringLiteral("サトウ ユウコ"),
                        QStringLiteral("さとうゆうこ") },
        FormRow { "HalfWidthKatakana", QStringLiteral("ｻﾄｳ ｶﾞｸ"), QStringLiteral("さとうがく") },
        FormRow { "SmallKanaAndVu", QStringLiteral("ヴァッ"), QStringLiteral("ゔぁっ") },
        FormRow { "LongVowelMarkStays", QStringLiteral("ユーコ"), QStringLiteral("ゆーこ") },
        FormRow { "FullWidthLatinIsLowerAscii", QStringLiteral("ＳＡＴＯ　Yuko"),
            QStringLiteral("satoyuko") },
        FormRow { "KanjiAsWritten", QStringLiteral("佐藤 優子"), QStringLiteral("佐藤優子") }),
    RowNameOf<FormRow>);

// A null date stands for a text that must be refused.
struct DateRow {
    const char *name;
    QString text;
    QDate date;
};

class BirthDateTest : public testing::TestWithParam<DateRow> { };

TEST_P(BirthDateTest, ReadsTheUsualFormsAndRefusesDaysThatDoNotExist)
{
    EXPECT_EQ(ParseBirthDate(GetParam().text), GetParam().date);
}

// Showa year n is 1925 + n, so 昭和55年 is 1980. 昭和65年 would be 1990, but the era ended in its year
// 64, so it is refused rather than carried on. 1900 had no leap day, being divisible by 100 but
// not by 400; 2000 had one.
INSTANTIATE_TEST_SUITE_P(Rows, BirthDateTest,
    testing::Values(DateRow { "Iso", QStringLiteral("1980-05-03"), QDate(1980, 5, 3) },
        DateRow { "SlashesShort", QStringLiteral("1980/5/3"), QDate(1980, 5, 3) },
        DateRow { "Compact", QStringLiteral("19800503"), QDate(1980, 5, 3) },
        DateRow { "FullWidthDigits", QStringLiteral("１９８０／０５／０３"), QDate(1980, 5, 3) },
        DateRow { "LeapDay", QStringLiteral("2000-02-29"), QDate(2000, 2, 29) },
        DateRow { "KanjiWestern", QStringLiteral("1980年5月3日"), QDate(1980, 5, 3) },
        DateRow { "JapaneseEra", QStringLiteral("昭和55年5月3日"), QDate(1980, 5, 3) },
        DateRow { "EraLetter", QStringLiteral("S55.5.3"), QDate(1980, 5, 3) },
        DateRow { "OutsideItsEra", QStringLiteral("昭和65年1月1日"), QDate() },
        DateRow { "NoLeapDay", QStringLiteral("1900-02-29"), QDate() },
        DateRow { "ThirtyFirstOfApril", QStringLiteral("2023/4/31"), QDate() },
        DateRow { "Month13", QStringLiteral("20231301"), QDate() },
        DateRow { "Words", QStringLiteral("May 3"), QDate() },
        DateRow { "TwoDigitYear", QStringLiteral("80-05-03"), QDate() }),
    RowNameOf<DateRow>);

// Four persons: two readings in katakana and hiragana, a married name, spellings, dates.
class PersonSearchTest : public testing::Test {
protected:
    // Runs before each test, so an edit in one test is not seen by the next.
    void SetUp() override
    {
        records = dir.open();
        Person sato = MakePerson(QStringLiteral("佐藤優子"), QStringLiteral("サトウ ユウコ"),
            QDate(1980, 5, 3), QStringLiteral("SATO YUKO"));
        // The current name differs from the birth name, which lets the tests tell a search in one
        // from a search in the other.
        sato.currentName = QStringLiteral("高橋優子");
        satoId = *records->addPerson(sato);
        katoId = *records->addPerson(MakePerson(QStringLiteral("加藤健"),
            QStringLiteral("かとう けん"), QDate(1975, 12, 1), QStringLiteral("KATO KEN")));
        // Shares the day 3 May with sato but not the year, so that a search for 0503 has two
        // persons to find.
        annaId
            = *records->addPerson(MakePerson(QStringLiteral("ANNA"), QString(), QDate(2001, 5, 3)));
        abeId = *records->addPerson(
            MakePerson(QStringLiteral("安倍晴美"), QStringLiteral("あべ はるみ")));
    }

    // Keeps the order of the search, so comparing the lists checks the sorting too. The limit of
    // 100 is well above the four persons and cuts nothing off.
    QList<qint64> ids(const QString &text, PersonOrder order = PersonOrder::ByReading)
    {
        QList<qint64> found;
        for (const Person &person : records->search(text, order, 100))
            found.append(person.id);
        return found;
    }

    // Members are destroyed from the last to the first, so records goes before the dir that opened
    // it.
    TempRecords dir;
    std::unique_ptr<RecordsDatabase> records;
    qint64 satoId = 0, katoId = 0, annaId = 0, abeId = 0;
};

TEST_F(PersonSearchTest, FindsByEveryKindOfNameAndByDate)
{
    struct Row {
        QString text;
        QList<qint64> found;
    };
    // The order within found counts: かとう sorts before さとう, hence katoId first. とう stands in the
    // middle of both readings, so a match need not begin the name. 0503 is the end of both
    // 19800503 and 20010503.
    const Row rows[] = {
        { QStringLiteral("さと"), { satoId } }, // katakana stored, hiragana typed
        { QStringLiteral("カト"), { katoId } }, // hiragana stored, katakana typed
        { QStringLiteral("とう"), { katoId, satoId } },
        { QStringLiteral("sato"), { satoId } }, // the spelling, any case
        { QStringLiteral("ken"), { katoId } },
        { QStringLiteral("高橋"), { satoId } }, // the current name
        { QStringLiteral("佐藤"), { satoId } }, // the birth name
        { QStringLiteral("anna"), { annaId } }, // a Latin name without a reading
        { QStringLiteral("1980-05"), { satoId } },
        { QStringLiteral("1980/5/3"), { satoId } },
        { QStringLiteral("0503"), { annaId, satoId } },
        { QStringLiteral("鈴木"), {} },
    };
    for (const Row &row : rows)
        EXPECT_EQ(ids(row.text), row.found) << row.text.toStdString();
}

TEST_F(PersonSearchTest, SortsByReadingOrByTheLastVisit)
{
    // By reading: あべ, かとう, さとう; a person without a reading sorts by the name.
    EXPECT_EQ(ids(QString()), (QList<qint64> { annaId, abeId, katoId, satoId }));
    StoredReading reading;
    reading.kind = SheetReadingKind;
    reading.personId = katoId;
    reading.made = QDateTime(QDate(2024, 1, 1), QTime(10, 0));
    ASSERT_TRUE(records->addReading(reading));
    reading.personId = abeId;
    reading.made = QDateTime(QDate(2024, 3, 1), QTime(10, 0));
    ASSERT_TRUE(records->addReading(reading));
    // An older reading saved later does not move the last visit back.
    reading.made = QDateTime(QDate(2023, 3, 1), QTime(10, 0));
    ASSERT_TRUE(records->addReading(reading));
    // Persons without a visit come last, and between them sato stands before anna, the reverse of
    // their order by reading.
    EXPECT_EQ(ids(QString(), PersonOrder::ByLastVisit),
        (QList<qint64> { abeId, katoId, satoId, annaId }));
    EXPECT_EQ(records->person(abeId)->lastVisit, QDateTime(QDate(2024, 3, 1), QTime(10, 0)));
}

TEST_F(PersonSearchTest, FindsByExactNameForSavingToAPersonFoundByName)
{
    // The space typed does not matter, and the current name counts as well. A part of a name is
    // not enough, and a blank name finds nobody, whereas an empty search text finds everyone.
    EXPECT_EQ(records->findByName(QStringLiteral("佐藤 優子")).size(), 1);
    EXPECT_EQ(records->findByName(QStringLiteral("高橋優子")).size(), 1);
    EXPECT_TRUE(records->findByName(QStringLiteral("佐藤")).isEmpty());
    EXPECT_TRUE(records->findByName(QStringLiteral(" ")).isEmpty());
}

TEST_F(PersonSearchTest, AnEditedPersonIsFoundByTheNewNameOnly)
{
    Person sato = *records->person(satoId);
    sato.reading = QStringLiteral("すずき");
    ASSERT_TRUE(records->updatePerson(sato));
    // The kanji name is unchanged, so these two searches can differ only if the update also
    // replaced what the search compares for the reading.
    EXPECT_EQ(ids(QStringLiteral("スズキ")), QList<qint64> { satoId });
    EXPECT_TRUE(ids(QStringLiteral("さとう")).isEmpty());
}
