/*
 * Builds charts for one fixed person from the starter groups, turns them into sheets and compares
 * the Japanese text with values worked out by hand. The helpers at the top supply the groups, the
 * chart with or without a birth date, a fixed creation day and lookups in the finished sheet. Most
 * tests stop at the in-memory reading; the last one renders it to PDF and reads the file back.
 */
#include "sheet/chartsheet.h"

#include "starter/startergroups.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "pdfreading.h"

// The chart sheet: its texts from a chart with the starter groups, and its PDF read back with
// poppler-utils.

namespace {

// Takes group numbers from 1 to 3; at() throws for others. The array is static because
// StarterGroups() hands out addresses of its elements, which must outlive each call.
const GroupData &Starter(int group)
{
    static const std::array<GroupData, 3> groups { Starter::Group(1), Starter::Group(2),
        Starter::Group(3) };
    return groups.at(group - 1);
}

ChartGroups StarterGroups()
{
    // Four slots are filled from three groups, so group 1 serves both the first and the last.
    return { &Starter(1), &Starter(2), &Starter(3), &Starter(1) };
}

Chart AnnaChart(bool withDate = true)
{
    ChartInput input;
    input.name = QStringLiteral("ANNA");
    input.currentName = QStringLiteral("ANNA SMITH");
    // Without this the QDate stays null, which is how the undated cases are made.
    if (withDate)
        input.birth = QDate(1990, 10, 11);
    // A set year keeps the personal year number at 4 whatever day the tests run.
    input.year = 2026;
    return MakeChart(input, StarterGroups());
}

const QDate ChartDay(2026, 12, 14);

// Joins the fields in sheet order, so one comparison catches a missing, extra or reordered field
// as well as a wrong text.
QString Captions(const Reading &sheet)
{
    QStringList captions;
    for (const ReadingField &field : sheet.fields)
        captions.append(field.caption + u'=' + field.text);
    return captions.join(u'|');
}

// Returns the first match, or null. The pointer leads into the sheet's own items, so the sheet
// must be a named variable that outlives it, not a temporary.
const ReadingItem *ItemStarting(const Reading &sheet, const QString &heading)
{
    for (const ReadingItem &item : sheet.items) {
        if (item.name.startsWith(heading))
            return &item;
    }
    return nullptr;
}

TEST(ChartSheet, HeadsTheSheetWithNameBothCalendarsYearAndDate)
{
    const Reading sheet = MakeChartSheet(AnnaChart(), StarterGroups(), {}, ChartDay);
    EXPECT_EQ(sheet.title, QStringLiteral("数秘チャート"));
    EXPECT_EQ(Captions(sheet),
        QStringLiteral(
            "お名前=ANNA|現在のお名前=ANNA SMITH|生年月日=1990年10月11日（平成2年10月11日）|"
            "個人年数の年=2026年|作成日=2026年12月14日"));
    EXPECT_EQ(sheet.ruling.caption, QStringLiteral("誕生数"));
    EXPECT_EQ(sheet.ruling.text, QStringLiteral("22"));
    QStringList grid;
    for (const ReadingField &field : sheet.report)
        grid.append(field.caption + u'=' + field.text);
    // ANNA is 1+5+5+1 = 12 → 3, its vowels give 2 and its consonants 10 → 1. The fifth number is
    // 22+3 = 25 → 7, while 11 and 22 stay unreduced.
    EXPECT_EQ(grid.join(u'|'),
        QStringLiteral("誕生日数=11|運命数=3|ソウル数=2|パーソナリティ数=1|実現数=7|個人年数=4"));
    EXPECT_FALSE(sheet.signatureCaption.isEmpty());
}

TEST(ChartSheet, EachNumberHasItsWorkingAndTheMeaningOfItsItem)
{
    ChartItems items {};
    // Only this number gets a chosen item; the life path below keeps the default entry and is
    // expected to show item 1.
    items[std::size_t(ChartNumberKind::Destiny)] = 3;
    const Reading sheet = MakeChartSheet(AnnaChart(), StarterGroups(), items, ChartDay);
    const ReadingItem *lifePath = ItemStarting(sheet, QStringLiteral("誕生数　22"));
    ASSERT_NE(lifePath, nullptr);
    EXPECT_TRUE(lifePath->meaning.startsWith(QStringLiteral("計算　19901011 → 22\n【")
        + Starter(1).itemName(1) + QStringLiteral("】") + Starter(1).meaning(1, 22)));
    const ReadingItem *destiny = ItemStarting(sheet, QStringLiteral("運命数　3"));
    ASSERT_NE(destiny, nullptr);
    EXPECT_TRUE(destiny->meaning.contains(QStringLiteral("【") + Starter(1).itemName(3)
        + QStringLiteral("】") + Starter(1).meaning(3, 3)));
    // ANNA's letters have only the values 1 and 5, so the other seven digits are missing.
    const ReadingItem *missing = ItemStarting(sheet, QStringLiteral("欠落数　2 3 4 6 7 8 9"));
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->meaning.startsWith(QStringLiteral("数ごとの文字数　1：2　2：0")));
    // The current name's numbers follow, marked as such: its maturity is 22 + 11 = 33.
    EXPECT_NE(ItemStarting(sheet, QStringLiteral("実現数（現在のお名前）　33")), nullptr);
}

// 1990-10-11 has four 1s and two 9s; ANNA's letters give two 1s and two 5s.
TEST(ChartSheet, BirthGridWithTheNamesCountsAndItsFullAndEmptyLines)
{
    const Reading sheet = MakeChartSheet(AnnaChart(), StarterGroups(), {}, ChartDay);
    const ReadingItem *grid = ItemStarting(sheet, QStringLiteral("誕生数の表"));
    ASSERT_NE(grid, nullptr);
    // Each cell is digit：birth count／name count, and zeros in the date have no cell. Lines go by
    // the birth counts alone: 2-5-8 is listed as empty although the name has two 5s.
    EXPECT_EQ(grid->meaning,
        QStringLiteral("3：－／0　6：－／0　9：2／0\n"
                       "2：－／0　5：－／2　8：－／0\n"
                       "1：4／2　4：－／0　7：－／0\n"
                       "そろった線　なし\n"
                       "空の線　2-5-8、4-5-6、3-5-7"));
    // With no name counts the part after the slash disappears. The digits 1 9 7 8 1 2 2 8 fill
    // 7-8-9 and leave 4-5-6 empty.
    EXPECT_EQ(BirthGridText(BirthGrid(QDate(1978, 12, 28)), std::nullopt),
        QStringLiteral("3：－　6：－　9：1\n2：2　5：－　8：2\n1：2　4：－　7：1\n"
                       "そろった線　7-8-9\n空の線　4-5-6"));
    const Reading undated = MakeChartSheet(AnnaChart(false), StarterGroups(), {}, ChartDay);
    const ReadingItem *none = ItemStarting(undated, QStringLiteral("誕生数の表　－"));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->meaning, QStringLiteral("（生年月日がありません）"));
}

TEST(ChartSheet, NumbersThatCannotBeHadSayWhy)
{
    const Reading sheet = MakeChartSheet(AnnaChart(false), StarterGroups(), {}, ChartDay);
    EXPECT_EQ(sheet.ruling.text, QStringLiteral("－"));
    EXPECT_TRUE(Captions(sheet).contains(QStringLiteral("生年月日=－")));
    const ReadingItem *lifePath = ItemStarting(sheet, QStringLiteral("誕生数　－"));
    ASSERT_NE(lifePath, nullptr);
    EXPECT_EQ(lifePath->meaning, QStringLiteral("（生年月日がありません）"));
    // This number needs only the name, so a missing birth date must not blank it.
    EXPECT_NE(ItemStarting(sheet, QStringLiteral("運命数　3")), nullptr);
}

// The PDF holds every number with its title, the working, and only embedded fonts.
TEST(ChartSheet, PdfHoldsEveryNumberWithEmbeddedFonts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ChartSheetPdf(MakeChartSheet(AnnaChart(), StarterGroups(), {}, ChartDay)));
    // Closing flushes the buffered bytes, so the reader, which opens the file by its path, sees
    // the whole PDF.
    file.close();
    const QString text = PdfTextWithoutSpaces(path);
    // The expected strings have no spaces either, so 2 3 4 6 7 8 9 becomes 2346789, and 15 is the
    // digits 1 and 5 tied at two letters each.
    for (const char16_t *expected : { u"誕生数22", u"誕生日数11", u"運命数3", u"ソウル数2",
             u"パーソナリティ数1", u"実現数7", u"個人年数4", u"欠落数2346789", u"最多数15",
             u"19901011→22", u"平成2年10月11日", u"20261011→13→4" })
        EXPECT_TRUE(text.contains(QString::fromUtf16(expected)))
            << QString::fromUtf16(expected).toStdString();
    ExpectOnlyEmbeddedFonts(path);
}

} // namespace
