#include "store/grouprecords.h"

#include "store/bracketfields.h"
#include "store/cp932.h"
#include "store/groupfiles.h"

#include "storetesting.h"

namespace {

using velmoth_test::PrintTo;

// A group in which every text is different and names its place, so that any field that lands in
// the wrong member shows.
GroupData distinctGroup(const QString &tag)
{
    GroupData data;
    for (int item = 1; item <= GroupData::ItemCount; ++item)
        data.itemName(item) = QStringLiteral("%1 item %2").arg(tag).arg(item);
    data.GroupName = tag + QStringLiteral(" group");
    for (int i = 0; i < GroupData::ValueCount; ++i)
        data.Values[i] = QStringLiteral("%1%2").arg(tag).arg(i);
    for (int i = 0; i < GroupData::SpecialCount; ++i) {
        data.SpecialOn[i] = i % 2;
        data.SpecialNum[i] = QStringLiteral("%1 special %2").arg(tag).arg(i);
    }
    for (int item = 1; item <= GroupData::ItemCount; ++item)
        for (int number = 1; number <= GroupData::MeaningCount; ++number)
            data.meaning(item, number) = QStringLiteral("%1 %2-%3").arg(tag).arg(item).arg(number);
    return data;
}

// One group location with a calculation copy, a settings copy and a message recorder.
class GroupRecordsTest : public testing::Test {
protected:
    GroupRecordsTest() { QDir().mkdir(GroupFolderPath(dir.appDir(), Group)); }

    static constexpr int Group = 6;

    QString file(int fileIndex) const
    {
        return GroupFilePath(QString(), Group, fileIndex); // relative to the application folder
    }
    void writeFile(int fileIndex, const QByteArray &bytes) const
    {
        dir.writeBytes(file(fileIndex), bytes);
    }
    QByteArray fileBytes(int fileIndex) const { return dir.readBytes(file(fileIndex)); }

    bool loadForCalc(int fileIndex)
    {
        return LoadGroupFile(dir.appDir(), Group, fileIndex, LoadRules::Calculation, calc);
    }
    bool loadForSettings(int fileIndex)
    {
        return LoadGroupFile(dir.appDir(), Group, fileIndex, LoadRules::Settings, settings);
    }
    bool saveFile(int fileIndex, int group = Group)
    {
        return SaveGroupFile(dir.appDir(), group, fileIndex, settings, sink);
    }
    bool saveAll(int group = Group) { return SaveGroup(dir.appDir(), group, settings, sink); }

    TempAppDir dir;
    GroupData calc; // the calculation copy
    GroupData settings; // the settings copy
    RecordingSink sink;
};

TEST(GroupFileFields, LaysOutTheRecordAndTheMeaningFiles)
{
    GroupData data = distinctGroup(QStringLiteral("g"));
    data.SpecialOn[0] = 1;
    data.SpecialOn[23] = -32768;
    const QStringList record = GroupFileFields(data, 0);
    ASSERT_EQ(record.size(), RecordFieldCount);
    EXPECT_EQ(record[0], data.itemName(1));
    EXPECT_EQ(record[6], data.itemName(7));
    EXPECT_EQ(record[7], data.GroupName);
    EXPECT_EQ(record[8], data.Values[0]); // "A"
    EXPECT_EQ(record[33], data.Values[25]); // "Z"
    EXPECT_EQ(record[34], data.Values[26]); // "0"
    EXPECT_EQ(record[43], data.Values[35]); // "9"
    EXPECT_EQ(record[44], u"1");
    EXPECT_EQ(record[45], u"1");
    EXPECT_EQ(record[46], u"0");
    EXPECT_EQ(record[67], u"-32768");
    EXPECT_EQ(record[68], data.SpecialNum[0]);
    EXPECT_EQ(record[91], data.SpecialNum[23]);

    const QStringList meanings = GroupFileFields(data, 3);
    ASSERT_EQ(meanings.size(), GroupData::MeaningCount);
    EXPECT_EQ(meanings[0], data.meaning(3, 1));
    EXPECT_EQ(meanings[98], data.meaning(3, 99));
}

TEST_F(GroupRecordsTest, SavedGroupLoadsBackUnchanged)
{
    settings = distinctGroup(QString::fromUtf16(u"\u5C71\u30FC\u30BD\u8868\u30BE"));
    settings.SpecialOn[2] = 32767;
    settings.SpecialOn[3] = -32768;
    settings.meaning(2, 5) = QStringLiteral("line one\r\nline two [nested] end");
    settings.Values[4] = QString();
    const GroupData saved = settings;
    EXPECT_TRUE(saveAll());
    EXPECT_TRUE(sink.messages.empty());

    settings = GroupData();
    calc = distinctGroup(QStringLiteral("old"));
    for (int k = 0; k <= GroupData::ItemCount; ++k) {
        EXPECT_TRUE(loadForSettings(k));
        EXPECT_TRUE(loadForCalc(k));
    }
    EXPECT_EQ(settings, saved);
    GroupData calcExpected = saved;
    calcExpected.GroupName = QStringLiteral("old group"); // the calculation copy takes no name
    EXPECT_EQ(calc, calcExpected);
}

TEST_F(GroupRecordsTest, SavesPlainBracketedFieldsInCodePage932)
{
    settings.itemName(1) = QString::fromUtf16(u"\u30FC");
    settings.itemName(2) = QStringLiteral("b");
    settings.SpecialOn[0] = 1;
    settings.meaning(1, 1) = QString::fromUtf16(u"\u8868\u30BE");
    saveAll();
    const QByteArray record = fileBytes(0);
    EXPECT_TRUE(record.startsWith("[\x81\x5b][b][][][][][][]"));
    EXPECT_TRUE(record.contains("][1][0][0]"));
    EXPECT_TRUE(record.endsWith("[]\r\n"));
    EXPECT_EQ(record.count("\r\n"), 1);
    EXPECT_EQ(fileBytes(1), "[\x95\x5c\x83\x5d]" + QByteArray("[]").repeated(98) + "\r\n");
    EXPECT_EQ(fileBytes(7), QByteArray("[]").repeated(99) + "\r\n");
}

// The scan drops the CR after "[", so a meaning typed with a leading line break loads as a lone LF;
// saving that again must write the file exactly as before.
TEST_F(GroupRecordsTest, LeadingLineBreakSurvivesLoadAndSave)
{
    settings.meaning(4, 1) = QStringLiteral("\r\nabc");
    settings.meaning(4, 2) = QStringLiteral("x\n");
    saveFile(4);
    const QByteArray first = fileBytes(4);
    EXPECT_TRUE(first.startsWith("[\r\nabc][x\n]"));

    loadForSettings(4);
    EXPECT_EQ(settings.meaning(4, 1), u"\nabc");
    saveFile(4);
    EXPECT_EQ(fileBytes(4), first);
    loadForSettings(4);
    EXPECT_EQ(settings.meaning(4, 1), u"\nabc");
}

// Characters whose second byte is "[", "\" or "]" are never taken for brackets, and odd bytes
// read as their replacements and are written back as they were.
TEST_F(GroupRecordsTest, DoubleByteAndOddBytesKeepTheirFields)
{
    writeFile(1,
        "[\x81\x5b\x83\x5c][\x95\x5c\x83\x5d][x\x80y][\xa0][z\xfd\xfe\xff][q\x85\x40]"
        "[last]\r\n\x81");
    ASSERT_TRUE(loadForSettings(1));
    const char16_t *expected[] = { u"\u30FC\u30BD", u"\u8868\u30BE", u"x\u0080y", u"\uF8F0",
        u"z\uF8F1\uF8F2\uF8F3", u"q\u30FB", u"last" };
    for (int m = 1; m <= 7; ++m)
        EXPECT_EQ(settings.meaning(1, m), QString::fromUtf16(expected[m - 1])) << m;
    EXPECT_EQ(settings.meaning(1, 8), QString());

    saveFile(1);
    EXPECT_TRUE(fileBytes(1).startsWith(
        "[\x81\x5b\x83\x5c][\x95\x5c\x83\x5d][x\x80y][\xa0][z\xfd\xfe\xff]"));
}

TEST_F(GroupRecordsTest, EmptyFolderEmptiesBothCopies)
{
    calc = distinctGroup(QStringLiteral("c"));
    settings = distinctGroup(QStringLiteral("s"));
    for (int k = 0; k <= GroupData::ItemCount; ++k) {
        EXPECT_TRUE(loadForCalc(k));
        EXPECT_TRUE(loadForSettings(k));
    }
    GroupData calcExpected;
    calcExpected.GroupName = QStringLiteral("c group");
    EXPECT_EQ(calc, calcExpected);
    EXPECT_EQ(settings, GroupData());
}

TEST_F(GroupRecordsTest, ShortRecordFillsTheRestWithEmptyTextsAndZeros)
{
    QByteArray bytes = NumberedFieldBytes(44);
    bytes.chop(2);
    bytes += "[1][2][3][-4][5][1]\r\n"; // fields 44..49: flags 0..5
    writeFile(0, bytes);
    calc = distinctGroup(QStringLiteral("c"));
    settings = distinctGroup(QStringLiteral("s"));
    ASSERT_TRUE(loadForCalc(0));
    ASSERT_TRUE(loadForSettings(0));
    for (const GroupData *data : { &calc, &settings }) {
        EXPECT_EQ(data->itemName(1), u"f0");
        EXPECT_EQ(data->itemName(7), u"f6");
        EXPECT_EQ(data->Values[0], u"f8");
        EXPECT_EQ(data->Values[35], u"f43");
        const std::array<int, 24> flags { 1, 2, 3, -4, 5, 1 };
        EXPECT_EQ(data->SpecialOn, flags);
        EXPECT_EQ(data->SpecialNum, (std::array<QString, GroupData::SpecialCount>()));
    }
    EXPECT_EQ(settings.GroupName, u"f7");
    EXPECT_EQ(calc.GroupName, u"c group");
}

TEST_F(GroupRecordsTest, MeaningFileTakesItsFirst99Fields)
{
    writeFile(2, NumberedFieldBytes(120));
    ASSERT_TRUE(loadForCalc(2));
    ASSERT_TRUE(loadForSettings(2));
    for (const GroupData *data : { &calc, &settings }) {
        EXPECT_EQ(data->meaning(2, 1), u"f0");
        EXPECT_EQ(data->meaning(2, 99), u"f98");
        EXPECT_EQ(data->meaning(3, 1), QString());
    }
}

// More than 1001 fields: the calculation load leaves the file's part as it was, the settings
// load takes the first fields as usual.
TEST_F(GroupRecordsTest, OverlongFileIsAbandonedOnlyForCalculation)
{
    writeFile(0, NumberedFieldBytes(1002));
    writeFile(5, NumberedFieldBytes(1002));
    writeFile(6, NumberedFieldBytes(1001));
    const GroupData before = distinctGroup(QStringLiteral("c"));
    calc = before;
    EXPECT_FALSE(loadForCalc(0));
    EXPECT_FALSE(loadForCalc(5));
    EXPECT_EQ(calc, before);
    EXPECT_TRUE(loadForCalc(6));
    EXPECT_EQ(calc.meaning(6, 99), u"f98");

    EXPECT_TRUE(loadForSettings(0));
    EXPECT_TRUE(loadForSettings(5));
    EXPECT_EQ(settings.GroupName, u"f7");
    EXPECT_EQ(settings.SpecialNum[23], u"f91");
    EXPECT_EQ(settings.meaning(5, 99), u"f98");
}

// A long meaning (far beyond 32767 characters) does not cut off the fields after it.
TEST_F(GroupRecordsTest, LongTextIsLoadedWhole)
{
    settings.meaning(7, 1) = QString(50000, u'\u8868');
    settings.meaning(7, 99) = QStringLiteral("last");
    saveFile(7);
    ASSERT_TRUE(loadForCalc(7));
    EXPECT_EQ(calc.meaning(7, 1), settings.meaning(7, 1));
    EXPECT_EQ(calc.meaning(7, 99), u"last");
}

// Flag 3 out of range: the calculation load stops there, the settings load keeps that one flag.
TEST_F(GroupRecordsTest, FlagOutOfRangeStopsCalculationAndIsSkippedBySettings)
{
    for (const char *bad : { "40000", "-32769", "32767.5", "1e400" }) {
        SCOPED_TRACE(bad);
        GroupData record = distinctGroup(QStringLiteral("new"));
        QStringList fields = GroupFileFields(record, 0);
        fields[44 + 3] = QString::fromLatin1(bad);
        writeFile(0, EncodeCp932(JoinBracketFields(fields)) + "\r\n");
        const GroupData old = distinctGroup(QStringLiteral("old"));
        calc = old;
        settings = old;
        calc.SpecialOn.fill(7);
        settings.SpecialOn.fill(7);

        EXPECT_FALSE(loadForCalc(0));
        EXPECT_EQ(calc.ItemNames, record.ItemNames);
        EXPECT_EQ(calc.Values, record.Values);
        EXPECT_EQ(calc.GroupName, old.GroupName);
        const std::array<int, 24> calcFlags { 0, 1, 0, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,
            7, 7, 7, 7, 7, 7 };
        EXPECT_EQ(calc.SpecialOn, calcFlags);
        EXPECT_EQ(calc.SpecialNum, old.SpecialNum);

        EXPECT_TRUE(loadForSettings(0));
        GroupData settingsExpected = record;
        settingsExpected.Meanings = old.Meanings;
        settingsExpected.SpecialOn[3] = 7;
        EXPECT_EQ(settings, settingsExpected);
    }
}

struct FlagRow {
    const char *name;
    QByteArray field;
    int flag;
};

class FlagParsingTest : public GroupRecordsTest, public testing::WithParamInterface<FlagRow> { };

TEST_P(FlagParsingTest, BothLoadsReadTheSameFlag)
{
    const FlagRow &row = GetParam();
    QByteArray bytes = NumberedFieldBytes(44);
    bytes.chop(2);
    writeFile(0, bytes + '[' + row.field + "]\r\n");
    calc.SpecialOn[0] = 99;
    settings.SpecialOn[0] = 99;
    ASSERT_TRUE(loadForCalc(0));
    ASSERT_TRUE(loadForSettings(0));
    EXPECT_EQ(calc.SpecialOn[0], row.flag);
    EXPECT_EQ(settings.SpecialOn[0], row.flag);
}

INSTANTIATE_TEST_SUITE_P(Table, FlagParsingTest,
    testing::Values(FlagRow { "one", "1", 1 }, FlagRow { "empty", "", 0 },
        FlagRow { "letters", "on", 0 }, FlagRow { "half rounds to even down", "2.5", 2 },
        FlagRow { "half rounds to even up", "3.5", 4 }, FlagRow { "negative", "-1", -1 },
        FlagRow { "blanks and line feeds ignored", " 1\n 2", 12 },
        FlagRow { "exponent", "1e2", 100 }, FlagRow { "number then text", "1x", 1 },
        FlagRow { "largest", "32767", 32767 }, FlagRow { "smallest", "-32768", -32768 },
        FlagRow { "half below smallest rounds into range", "-32768.5", -32768 },
        FlagRow { "full-width digit", "\x82\x50", 0 }),
    RowNameOf<FlagRow>);

// Whole groups, by folder and number, each into a copy of its own: two groups at once.
TEST(LoadGroup, LoadsEachGroupIntoItsOwnCopy)
{
    TempAppDir dir;
    for (const int group : { 12, 13 }) {
        const QString tag = QStringLiteral("g%1").arg(group);
        const QStringList fields = GroupFileFields(distinctGroup(tag), 0);
        dir.writeBytes(
            GroupFilePath(QString(), group, 0), EncodeCp932(JoinBracketFields(fields)) + "\r\n");
        dir.writeBytes(GroupFilePath(QString(), group, 3), "[" + tag.toLatin1() + " three]\r\n");
    }
    const GroupData twelve = LoadGroup(dir.appDir(), 12, LoadRules::Calculation);
    const GroupData thirteen = LoadGroup(dir.appDir(), 13, LoadRules::Settings);
    EXPECT_EQ(twelve.itemName(2), u"g12 item 2");
    EXPECT_EQ(twelve.SpecialOn[1], 1);
    EXPECT_EQ(twelve.GroupName, QString()); // the calculation rules take no name
    EXPECT_EQ(twelve.meaning(3, 1), u"g12 three");
    EXPECT_EQ(thirteen.itemName(2), u"g13 item 2");
    EXPECT_EQ(thirteen.GroupName, u"g13 group");
    EXPECT_EQ(thirteen.meaning(3, 1), u"g13 three");
}

// What the files do not give keeps what the copy held before: here an abandoned record.
TEST(LoadGroup, KeepsThePreviousCopyWhereAFileGivesNothing)
{
    TempAppDir dir;
    dir.writeBytes(GroupFilePath(QString(), 2, 0), NumberedFieldBytes(1002));
    dir.writeBytes(GroupFilePath(QString(), 2, 1), "[new]\r\n");
    const GroupData previous = distinctGroup(QStringLiteral("old"));
    const GroupData loaded = LoadGroup(dir.appDir(), 2, LoadRules::Calculation, previous);
    EXPECT_EQ(loaded.ItemNames, previous.ItemNames);
    EXPECT_EQ(loaded.meaning(1, 1), u"new");
    EXPECT_EQ(loaded.meaning(2, 1), QString());
}

TEST_F(GroupRecordsTest, SaveReportsEveryFileThatCannotBeWritten)
{
    EXPECT_FALSE(saveAll(9)); // its folder was never made
    ASSERT_EQ(sink.messages.size(), 8u);
    EXPECT_EQ(sink.messages[7].text, WriteErrorMessage(ENOENT, GroupFilePath(dir.appDir(), 9, 7)));
    EXPECT_FALSE(QFileInfo::exists(GroupFolderPath(dir.appDir(), 9)));
}

} // namespace
