#include "sheet/forecastsheet.h"

#include "starter/startergroups.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "pdfreading.h"

// 年運鑑定書: its texts for a chart with the starter groups, and its PDF (texts and the timeline's
// picture) read back with poppler-utils.

namespace {

ChartGroups StarterGroups()
{
    static const std::array<GroupData, 3> groups { Starter::Group(1), Starter::Group(2),
        Starter::Group(3) };
    return { &groups[0], &groups[1], &groups[2], &groups[0] };
}

Chart Person(std::optional<QDate> birth)
{
    ChartInput input;
    input.name = QStringLiteral("ANNA");
    input.birth = birth;
    input.year = 2028;
    return MakeChart(input, StarterGroups());
}

const QDate SheetDay(2026, 12, 14);

ForecastSheet Sheet(std::optional<QDate> birth, TimelineSpan span = TimelineSpan::NineYears)
{
    return MakeForecastSheet(Person(birth), StarterGroups(), 2028, span, 0, SheetDay);
}

const ReadingItem *ItemStarting(const Reading &sheet, const QString &heading)
{
    for (const ReadingItem &item : sheet.items) {
        if (item.name.startsWith(heading))
            return &item;
    }
    return nullptr;
}

// 1978-12-28 in 2028: age 50, the third period (pinnacle 3, challenge 4), personal year 7.
TEST(ForecastSheet, HeadsWithTheYearsNumbersAndListsPeriodsAndMonths)
{
    const Reading sheet = Sheet(QDate(1978, 12, 28)).reading;
    EXPECT_EQ(sheet.title, QStringLiteral("年運鑑定書"));
    EXPECT_EQ(sheet.ruling.caption, QStringLiteral("2028年の個人年数"));
    EXPECT_EQ(sheet.ruling.text, QStringLiteral("7"));
    QStringList grid;
    for (const ReadingField &field : sheet.report)
        grid.append(field.caption + u'=' + field.text);
    EXPECT_EQ(grid.join(u'|'),
        QStringLiteral(
            "誕生数=11|年齢=50歳|ピナクル数=3|チャレンジ数=4|エッセンス=5|トランジット=N"));
    const ReadingItem *first = ItemStarting(
        sheet, QStringLiteral("第1期　0～34歳（1978～2012年）　ピナクル数 4・チャレンジ数 2"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->meaning.contains(QStringLiteral("計算　12 → 3, 28 → 10 → 1; 3 + 1 = 4")))
        << first->meaning.toStdString();
    EXPECT_TRUE(first->meaning.contains(QStringLiteral("計算　12 → 3, 28 → 10 → 1; |3 − 1| = 2")));
    EXPECT_NE(
        ItemStarting(sheet, QStringLiteral("第4期　53歳～（2031年～）　ピナクル数 1")), nullptr);
    EXPECT_NE(ItemStarting(sheet, QStringLiteral("2028年の個人年数　7")), nullptr);
    const ReadingItem *april = ItemStarting(sheet, QStringLiteral("4月の個人月数　11"));
    ASSERT_NE(april, nullptr);
    EXPECT_TRUE(april->meaning.startsWith(QStringLiteral("計算　7 + 4 = 11")));
    EXPECT_NE(ItemStarting(sheet, QStringLiteral("12月の個人月数　1")), nullptr);
    EXPECT_NE(
        ItemStarting(sheet, QStringLiteral("エッセンス（50歳）　5　トランジット N")), nullptr);
    EXPECT_NE(ItemStarting(sheet, QStringLiteral("誕生数の表")), nullptr);
}

TEST(ForecastSheet, WithoutADateSaysWhyAndDrawsOnlyTheYears)
{
    const ForecastSheet sheet = Sheet(std::nullopt, TimelineSpan::WholeLife);
    EXPECT_EQ(sheet.reading.ruling.text, QStringLiteral("－"));
    ASSERT_EQ(sheet.reading.items.size(), 1u);
    EXPECT_EQ(sheet.reading.items[0].meaning, QStringLiteral("（生年月日がありません）"));
    EXPECT_EQ(sheet.picture.yearCount, 9);
    EXPECT_EQ(sheet.picture.firstYear, 2028);
}

// The PDF holds the periods, the months and the picture's bands, in embedded fonts only.
TEST(ForecastSheet, PdfHoldsThePeriodsTheMonthsAndThePicture)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("forecast.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ForecastSheetPdf(Sheet(QDate(1978, 12, 28), TimelineSpan::WholeLife)));
    file.close();
    // pdftotext reads the full-width tilde back as the wave dash.
    const QString text = PdfTextWithoutSpaces(path).replace(u'〜', u'～');
    for (const char16_t *expected : { u"年運鑑定書", u"第1期0～34歳", u"第3期44～52歳",
             u"2028年の個人年数7", u"1月の個人月数8", u"4月の個人月数11", u"西暦", u"チャレンジ数",
             u"トランジット", u"太字・二重枠＝特別な数" })
        EXPECT_TRUE(text.contains(QString::fromUtf16(expected)))
            << QString::fromUtf16(expected).toStdString() << " in " << text.toStdString();
    ExpectOnlyEmbeddedFonts(path);
}

} // namespace
