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

// One application folder with its own state and message recorder.
class GroupRecordsTest : public testing::Test {
protected:
    GroupRecordsTest()
    {
        state.AppDir = dir.appDir();
        QDir().mkdir(GroupFolderPath(state.AppDir, Group));
        state.CalcGroup = Group;
        state.SetGroup = Group;
    }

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

    void saveAll()
    {
        for (int k = 0; k <= GroupData::ItemCount; ++k)
            SaveGroupFile(state, k, sink);
    }

    TempAppDir dir;
    RunState state;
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
    state.SetData = distinctGroup(QString::fromUtf16(u"\u5C71\u30FC\u30BD\u8868\u30BE"));
    state.SetData.SpecialOn[2] = 32767;
    state.SetData.SpecialOn[3] = -32768;
    state.SetData.meaning(2, 5) = QStringLiteral("line one\r\nline two [nested] end");
    state.SetData.Values[4] = QString();
    const GroupData saved = state.SetData;
    saveAll();
    EXPECT_TRUE(sink.messages.empty());

    state.SetData = GroupData();
    state.CalcData = distinctGroup(QStringLiteral("old"));
    for (int k = 0; k <= GroupData::ItemCount; ++k) {
        EXPECT_TRUE(LoadGroupForSettings(state, k));
        EXPECT_TRUE(LoadGroupForCalc(state, k));
    }
    EXPECT_EQ(state.SetData, saved);
    GroupData calcExpected = saved;
    calcExpected.GroupName = QStringLiteral("old group"); // the calculation copy takes no name
    EXPECT_EQ(state.CalcData, calcExpected);
}

TEST_F(GroupRecordsTest, SavesPlainBracketedFieldsInCodePage932)
{
    state.SetData.itemName(1) = QString::fromUtf16(u"\u30FC");
    state.SetData.itemName(2) = QStringLiteral("b");
    state.SetData.SpecialOn[0] = 1;
    state.SetData.meaning(1, 1) = QString::fromUtf16(u"\u8868\u30BE");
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
    state.SetData.meaning(4, 1) = QStringLiteral("\r\nabc");
    state.SetData.meaning(4, 2) = QStringLiteral("x\n");
    SaveGroupFile(state, 4, sink);
    const QByteArray first = fileBytes(4);
    EXPECT_TRUE(first.startsWith("[\r\nabc][x\n]"));

    LoadGroupForSettings(state, 4);
    EXPECT_EQ(state.SetData.meaning(4, 1), u"\nabc");
    SaveGroupFile(state, 4, sink);
    EXPECT_EQ(fileBytes(4), first);
    LoadGroupForSettings(state, 4);
    EXPECT_EQ(state.SetData.meaning(4, 1), u"\nabc");
}

// Characters whose second byte is "[", "\" or "]" are never taken for brackets, and odd bytes
// read as their replacements and are written back as they were.
TEST_F(GroupRecordsTest, DoubleByteAndOddBytesKeepTheirFields)
{
    writeFile(1,
        "[\x81\x5b\x83\x5c][\x95\x5c\x83\x5d][x\x80y][\xa0][z\xfd\xfe\xff][q\x85\x40]"
        "[last]\r\n\x81");
    ASSERT_TRUE(LoadGroupForSettings(state, 1));
    const char16_t *expected[] = { u"\u30FC\u30BD", u"\u8868\u30BE", u"x\u0080y", u"\uF8F0",
        u"z\uF8F1\uF8F2\uF8F3", u"q\u30FB", u"last" };
    for (int m = 1; m <= 7; ++m)
        EXPECT_EQ(state.SetData.meaning(1, m), QString::fromUtf16(expected[m - 1])) << m;
    EXPECT_EQ(state.SetData.meaning(1, 8), QString());

    SaveGroupFile(state, 1, sink);
    EXPECT_TRUE(fileBytes(1).startsWith(
        "[\x81\x5b\x83\x5c][\x95\x5c\x83\x5d][x\x80y][\xa0][z\xfd\xfe\xff]"));
}

TEST_F(GroupRecordsTest, EmptyFolderEmptiesBothCopies)
{
    state.CalcData = distinctGroup(QStringLiteral("c"));
    state.SetData = distinctGroup(QStringLiteral("s"));
    for (int k = 0; k <= GroupData::ItemCount; ++k) {
        EXPECT_TRUE(LoadGroupForCalc(state, k));
        EXPECT_TRUE(LoadGroupForSettings(state, k));
    }
    GroupData calcExpected;
    calcExpected.GroupName = QStringLiteral("c group");
    EXPECT_EQ(state.CalcData, calcExpected);
    EXPECT_EQ(state.SetData, GroupData());
}

TEST_F(GroupRecordsTest, ShortRecordFillsTheRestWithEmptyTextsAndZeros)
{
    QByteArray bytes = NumberedFieldBytes(44);
    bytes.chop(2);
    bytes += "[1][2][3][-4][5][1]\r\n"; // fields 44..49: flags 0..5
    writeFile(0, bytes);
    state.CalcData = distinctGroup(QStringLiteral("c"));
    state.SetData = distinctGroup(QStringLiteral("s"));
    ASSERT_TRUE(LoadGroupForCalc(state, 0));
    ASSERT_TRUE(LoadGroupForSettings(state, 0));
    for (const GroupData *data : { &state.CalcData, &state.SetData }) {
        EXPECT_EQ(data->itemName(1), u"f0");
        EXPECT_EQ(data->itemName(7), u"f6");
        EXPECT_EQ(data->Values[0], u"f8");
        EXPECT_EQ(data->Values[35], u"f43");
        const std::array<int, 24> flags { 1, 2, 3, -4, 5, 1 };
        EXPECT_EQ(data->SpecialOn, flags);
        EXPECT_EQ(data->SpecialNum, (std::array<QString, GroupData::SpecialCount>()));
    }
    EXPECT_EQ(state.SetData.GroupName, u"f7");
    EXPECT_EQ(state.CalcData.GroupName, u"c group");
}

TEST_F(GroupRecordsTest, MeaningFileTakesItsFirst99Fields)
{
    writeFile(2, NumberedFieldBytes(120));
    ASSERT_TRUE(LoadGroupForCalc(state, 2));
    ASSERT_TRUE(LoadGroupForSettings(state, 2));
    for (const GroupData *data : { &state.CalcData, &state.SetData }) {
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
    state.CalcData = before;
    EXPECT_FALSE(LoadGroupForCalc(state, 0));
    EXPECT_FALSE(LoadGroupForCalc(state, 5));
    EXPECT_EQ(state.CalcData, before);
    EXPECT_TRUE(LoadGroupForCalc(state, 6));
    EXPECT_EQ(state.CalcData.meaning(6, 99), u"f98");

    EXPECT_TRUE(LoadGroupForSettings(state, 0));
    EXPECT_TRUE(LoadGroupForSettings(state, 5));
    EXPECT_EQ(state.SetData.GroupName, u"f7");
    EXPECT_EQ(state.SetData.SpecialNum[23], u"f91");
    EXPECT_EQ(state.SetData.meaning(5, 99), u"f98");
}

// A long meaning (far beyond 32767 characters) does not cut off the fields after it.
TEST_F(GroupRecordsTest, LongTextIsLoadedWhole)
{
    state.SetData.meaning(7, 1) = QString(50000, u'\u8868');
    state.SetData.meaning(7, 99) = QStringLiteral("last");
    SaveGroupFile(state, 7, sink);
    RunState fresh;
    fresh.AppDir = state.AppDir;
    fresh.CalcGroup = Group;
    ASSERT_TRUE(LoadGroupForCalc(fresh, 7));
    EXPECT_EQ(fresh.CalcData.meaning(7, 1), state.SetData.meaning(7, 1));
    EXPECT_EQ(fresh.CalcData.meaning(7, 99), u"last");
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
        state.CalcData = old;
        state.SetData = old;
        state.CalcData.SpecialOn.fill(7);
        state.SetData.SpecialOn.fill(7);

        EXPECT_FALSE(LoadGroupForCalc(state, 0));
        EXPECT_EQ(state.CalcData.ItemNames, record.ItemNames);
        EXPECT_EQ(state.CalcData.Values, record.Values);
        EXPECT_EQ(state.CalcData.GroupName, old.GroupName);
        const std::array<int, 24> calcFlags { 0, 1, 0, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,
            7, 7, 7, 7, 7, 7 };
        EXPECT_EQ(state.CalcData.SpecialOn, calcFlags);
        EXPECT_EQ(state.CalcData.SpecialNum, old.SpecialNum);

        EXPECT_TRUE(LoadGroupForSettings(state, 0));
        GroupData settingsExpected = record;
        settingsExpected.Meanings = old.Meanings;
        settingsExpected.SpecialOn[3] = 7;
        EXPECT_EQ(state.SetData, settingsExpected);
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
    state.CalcData.SpecialOn[0] = 99;
    state.SetData.SpecialOn[0] = 99;
    ASSERT_TRUE(LoadGroupForCalc(state, 0));
    ASSERT_TRUE(LoadGroupForSettings(state, 0));
    EXPECT_EQ(state.CalcData.SpecialOn[0], row.flag);
    EXPECT_EQ(state.SetData.SpecialOn[0], row.flag);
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

TEST(LoadGroupFileForCalc, LoadsAnyGroupIntoAnyCopy)
{
    TempAppDir dir;
    QStringList fields = GroupFileFields(distinctGroup(QStringLiteral("b")), 0);
    dir.writeBytes(
        GroupFilePath(QString(), 12, 0), EncodeCp932(JoinBracketFields(fields)) + "\r\n");
    dir.writeBytes(GroupFilePath(QString(), 12, 3), "[three]\r\n");
    GroupData data;
    for (int k = 0; k <= GroupData::ItemCount; ++k)
        EXPECT_TRUE(LoadGroupFileForCalc(dir.appDir(), 12, k, data));
    EXPECT_EQ(data.itemName(2), u"b item 2");
    EXPECT_EQ(data.SpecialOn[1], 1);
    EXPECT_EQ(data.GroupName, QString());
    EXPECT_EQ(data.meaning(3, 1), u"three");
}

TEST_F(GroupRecordsTest, SaveReportsEveryFileThatCannotBeWritten)
{
    state.SetGroup = 9; // its folder was never made
    saveAll();
    ASSERT_EQ(sink.messages.size(), 8u);
    EXPECT_EQ(sink.messages[7].text, WriteErrorMessage(ENOENT));
    EXPECT_FALSE(QFileInfo::exists(GroupFolderPath(state.AppDir, 9)));
}

} // namespace
