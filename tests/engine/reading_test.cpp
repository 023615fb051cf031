#include "engine/reading.h"

#include "enginefixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using velmoth_test::PrintTo;

const QDate Day(2024, 5, 3);

// Every item named "項目i", every meaning "意味i-n": a wrong row or column shows in the text.
GroupData NamedGroup()
{
    GroupData group;
    for (int item = 1; item <= GroupData::ItemCount; ++item) {
        group.itemName(item) = QStringLiteral("項目%1").arg(item);
        for (int n = 1; n <= GroupData::MeaningCount; ++n)
            group.meaning(item, n) = QStringLiteral("意味%1-%2").arg(item).arg(n);
    }
    return group;
}

Report AnnaReport()
{
    Report report;
    report.validCount = 4;
    report.oddCount = 4;
    report.passSums = { 12, 3, 0 };
    return report;
}

std::vector<ReadingItem> AllItems(int number)
{
    std::vector<ReadingItem> items;
    for (int item = 1; item <= GroupData::ItemCount; ++item)
        items.push_back({ item, QStringLiteral("項目%1").arg(item),
            QStringLiteral("意味%1-%2").arg(item).arg(number) });
    return items;
}

struct ContentCase {
    const char *name;
    QString typedName;
    std::int64_t ruling;
    QString groupName;
    std::function<void(GroupData &)> change; // applied to NamedGroup()
    std::vector<ReadingField> fields;
    std::vector<ReadingItem> items;
};

QString Emoji(int count)
{
    const std::u32string emoji(std::size_t(count), U'\U0001F600');
    return QString::fromUcs4(emoji.data(), emoji.size());
}

const ReadingField DateField { QStringLiteral("鑑定日"), QStringLiteral("2024年5月3日") };

ReadingField NameField(const QString &name)
{
    return { QStringLiteral("お名前"), name };
}

ReadingField GroupField(const QString &name)
{
    return { QStringLiteral("グループ"), name };
}

class ContentTest : public testing::TestWithParam<ContentCase> { };

// A name typed in kana shows under it the spelling that counted; a spelling that is the name
// itself (typed in Latin letters) is not shown twice.
TEST(SpellingField, ShowsTheCountedSpellingUnderTheTypedName)
{
    const GroupData group = NamedGroup();
    const Reading spelled = MakeReading(
        { u"さとう ゆうこ"_qs, 3, AnnaReport(), u"SATO YUKO"_qs }, group, u"基本"_qs, Day);
    const std::vector<ReadingField> fields = { NameField(u"さとう ゆうこ"_qs),
        { u"ローマ字"_qs, u"SATO YUKO"_qs }, GroupField(u"基本"_qs), DateField };
    EXPECT_EQ(spelled.fields, fields);
    const Reading plain
        = MakeReading({ u"ANNA"_qs, 3, AnnaReport(), u"ANNA"_qs }, group, u"基本"_qs, Day);
    EXPECT_EQ(plain.fields.size(), 3u);
}

TEST_P(ContentTest, ShowsTheResultAndTheMeaningsOfItsNumber)
{
    const ContentCase &c = GetParam();
    GroupData group = NamedGroup();
    if (c.change)
        c.change(group);
    const Reading reading
        = MakeReading({ c.typedName, c.ruling, AnnaReport() }, group, c.groupName, Day);

    EXPECT_EQ(reading.title, QStringLiteral("鑑定書"));
    EXPECT_EQ(reading.maker, QStringLiteral("ヴェルモス"));
    EXPECT_EQ(reading.fields, c.fields);
    EXPECT_EQ(
        reading.ruling, (ReadingField { QStringLiteral("鑑定数"), QString::number(c.ruling) }));
    EXPECT_EQ(reading.reportCaption, QStringLiteral("計算の内訳"));
    const std::array<ReadingField, 6> report = { ReadingField { u"有効文字数"_qs, u"4"_qs },
        { u"偶数"_qs, u"0"_qs }, { u"奇数"_qs, u"4"_qs }, { u"計算一回目"_qs, u"12"_qs },
        { u"計算二回目"_qs, u"3"_qs }, { u"計算三回目"_qs, u"0"_qs } };
    EXPECT_EQ(reading.report, report);
    EXPECT_EQ(reading.items, c.items);
    EXPECT_EQ(reading.signatureCaption, QStringLiteral("鑑定者"));
}

INSTANTIATE_TEST_SUITE_P(Table, ContentTest,
    testing::Values(ContentCase { "normal result", u"ANNA"_qs, 3, u"基本"_qs, {},
                        { NameField(u"ANNA"_qs), GroupField(u"基本"_qs), DateField }, AllItems(3) },
        ContentCase { "number 99 has meanings", u"ANNA"_qs, 99, u"基本"_qs, {},
            { NameField(u"ANNA"_qs), GroupField(u"基本"_qs), DateField }, AllItems(99) },
        ContentCase { "number 100 shows the number and the report only", u"ANNA"_qs, 100,
            u"基本"_qs, {}, { NameField(u"ANNA"_qs), GroupField(u"基本"_qs), DateField }, {} },
        ContentCase { "a large special number", u"ANNA"_qs, 40000, u"基本"_qs, {},
            { NameField(u"ANNA"_qs), GroupField(u"基本"_qs), DateField }, {} },
        ContentCase { "items with blank names or meanings are left out", u"ANNA"_qs, 5, u"基本"_qs,
            [](GroupData &g) {
                g.itemName(1).clear();
                g.meaning(3, 5).clear();
                g.itemName(4) = u" \u3000"_qs;
                g.meaning(6, 5) = u"\r\n\u3000 \r\n"_qs;
                g.meaning(7, 4).clear(); // another number's meaning does not matter
            },
            { NameField(u"ANNA"_qs), GroupField(u"基本"_qs), DateField },
            { { 2, u"項目2"_qs, u"意味2-5"_qs }, { 5, u"項目5"_qs, u"意味5-5"_qs },
                { 7, u"項目7"_qs, u"意味7-5"_qs } } },
        ContentCase { "line breaks kept and markup left as text", u"ANNA"_qs, 3, u"基本"_qs,
            [](GroupData &g) {
                g.meaning(1, 3) = u"<b>一行目</b>\r\n二行目\r三行目\n&amp; <br>"_qs;
                g.meaning(2, 3) = u"\r\n\r\n\u3000字下げ\r\n\r\n次の段落\r\n\r\n"_qs;
                g.itemName(3) = u"<i>項目</i>"_qs;
            },
            { NameField(u"ANNA"_qs), GroupField(u"基本"_qs), DateField },
            [] {
                std::vector<ReadingItem> items = AllItems(3);
                items[0].meaning = u"<b>一行目</b>\n二行目\n三行目\n&amp; <br>"_qs;
                items[1].meaning = u"\u3000字下げ\n\n次の段落"_qs;
                items[2].name = u"<i>項目</i>"_qs;
                return items;
            }() },
        ContentCase { "name loses the blanks around it, keeps its line break",
            u"  山田\r\n花子\r\n"_qs, 3, u"基本"_qs, {},
            { NameField(u"山田\n花子"_qs), GroupField(u"基本"_qs), DateField }, AllItems(3) },
        ContentCase { "a group without a name is left out", u"ANNA"_qs, 3, QString(), {},
            { NameField(u"ANNA"_qs), DateField }, AllItems(3) },
        // A very long name (a list given as one line) shows its beginning and its length.
        ContentCase { "a name of 200 characters is shown whole", QString(200, u'A'), 3, QString(),
            {}, { NameField(QString(200, u'A')), DateField }, AllItems(3) },
        ContentCase { "a longer name is cut after 200 characters",
            u"  "_qs + QString(1'000'000, u'A') + u"\r\n"_qs, 3, QString(), {},
            { NameField(QString(200, u'A') + u"…（全 1000000 文字）"_qs), DateField },
            AllItems(3) },
        ContentCase { "a character beyond 16 bits counts once and is never cut",
            QString(199, u'A') + Emoji(3), 3, QString(), {},
            { NameField(QString(199, u'A') + Emoji(1) + u"…（全 202 文字）"_qs), DateField },
            AllItems(3) }),
    [](const auto &row) { return RowName(row); });

struct FileNameCase {
    const char *name;
    QString input;
    QString stem;
};

class FileNameTest : public testing::TestWithParam<FileNameCase> { };

TEST_P(FileNameTest, IsSafeOnAnyFileSystem)
{
    const FileNameCase &c = GetParam();
    const QString stem = SafeFileStem(c.input);
    EXPECT_EQ(stem, c.stem);
    EXPECT_LE(stem.toUtf8().size(), 180);
    EXPECT_LE(stem.toUcs4().size(), 60);
}

INSTANTIATE_TEST_SUITE_P(Table, FileNameTest,
    testing::Values(FileNameCase { "plain name", u"山田 花子"_qs, u"山田 花子"_qs },
        FileNameCase { "path separators", u"../a/b\\c"_qs, u"_a_b_c"_qs },
        FileNameCase {
            "characters Windows refuses", u"a:b*c?d\"e<f>g|h"_qs, u"a_b_c_d_e_f_g_h"_qs },
        FileNameCase {
            "control characters become one mark", u"a\r\n\tb\x01\x7f\u0085c"_qs, u"a_b_c"_qs },
        FileNameCase { "leading dots and blanks", u" ..hidden"_qs, u"hidden"_qs },
        FileNameCase { "trailing dots and blanks", u"name. . "_qs, u"name"_qs },
        FileNameCase { "direction controls dropped", u"ANNA\u202Efdp.exe"_qs, u"ANNAfdp.exe"_qs },
        FileNameCase { "device name", u"con"_qs, u"con_"_qs },
        // Windows takes a device name followed by any extension for the device.
        FileNameCase { "device name with extension", u"LPT1.txt"_qs, u"LPT1_.txt"_qs },
        FileNameCase { "device name with a one-letter extension", u"con.A"_qs, u"con_.A"_qs },
        FileNameCase { "device name with blanks before the dot", u"aux .b"_qs, u"aux _.b"_qs },
        FileNameCase { "console device name", u"CONIN$"_qs, u"CONIN$_"_qs },
        FileNameCase { "superscript port", u"COM¹.x"_qs, u"COM¹_.x"_qs },
        FileNameCase { "device name of 60 characters stays at 60", u"CON."_qs + QString(56, u'x'),
            u"CON_."_qs + QString(55, u'x') },
        FileNameCase { "not a device name", u"CONRAD"_qs, u"CONRAD"_qs },
        FileNameCase { "nothing left", u"..."_qs, u"鑑定書"_qs },
        FileNameCase {
            "long Latin name cut at 60 characters", QString(100, u'A'), QString(60, u'A') },
        FileNameCase {
            "long Japanese name cut at 60 characters", QString(100, u'鑑'), QString(60, u'鑑') },
        FileNameCase { "characters counted whole, not in halves", QString(40, u'x') + Emoji(50),
            QString(40, u'x') + Emoji(20) },
        FileNameCase { "four-byte characters cut at 180 bytes", Emoji(60), Emoji(45) },
        // U+2003C and U+2002F end in the 16 bits of "<" and "/": whole characters all the same.
        FileNameCase { "characters beyond 16 bits kept whole",
            u"\U0002003C\U0002002F"_qs + Emoji(1), u"\U0002003C\U0002002F"_qs + Emoji(1) }),
    [](const auto &row) { return RowName(row); });

TEST(ProposedFileNameTest, NamesTheClientTheSheetAndTheDay)
{
    EXPECT_EQ(
        ProposedSheetFileName(u"山田/花子\r\n"_qs, Day), u"山田_花子_鑑定書_2024-05-03.pdf"_qs);
    EXPECT_EQ(ProposedSheetFileName(u" \r\n"_qs, Day), u"鑑定書_2024-05-03.pdf"_qs);
}

} // namespace
