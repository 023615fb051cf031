#include "sheet/pairsheet.h"

#include "starter/startergroups.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The compatibility sheet: its texts from two charts with the starter groups, and its PDF read
// back with poppler-utils.

namespace {

ChartGroups starterGroups()
{
    static const std::array<GroupData, 3> groups { Starter::Group(1), Starter::Group(2),
        Starter::Group(3) };
    return { &groups[0], &groups[1], &groups[2], &groups[0] };
}

// ANNA 1990-10-11 (life path 22, birthday 11) and 山田花子 counted as YAMADA HANAKO
// 1985-05-03 (life path 31 -> 4, birthday 3); the pair 53 -> 8.
Pair annaAndHanako(bool withDates = true)
{
    ChartInput first;
    first.name = QStringLiteral("ANNA");
    ChartInput second;
    second.name = QStringLiteral("山田花子");
    second.spell = [](const QString &) { return QStringLiteral("YAMADA HANAKO"); };
    if (withDates) {
        first.birth = QDate(1990, 10, 11);
        second.birth = QDate(1985, 5, 3);
    }
    return MakePair(first, second, starterGroups());
}

const QDate SheetDay(2026, 12, 14);

TEST(PairSheet, HeadsWithBothPersonsAndShowsThePairAndTheRelations)
{
    const Reading sheet
        = MakePairSheet(annaAndHanako(), starterGroups(), { .pairItem = 2 }, SheetDay);
    EXPECT_EQ(sheet.title, QStringLiteral("相性鑑定書"));
    // The spelling that counted stands under a name typed otherwise.
    ASSERT_EQ(sheet.fields.size(), 4u);
    EXPECT_EQ(sheet.fields[0].text, QStringLiteral("ANNA（1990年10月11日）"));
    EXPECT_EQ(sheet.fields[1].text, QStringLiteral("山田花子（1985年5月3日）"));
    EXPECT_EQ(sheet.fields[2].caption, QStringLiteral("計算したつづり"));
    EXPECT_EQ(sheet.fields[2].text, QStringLiteral("YAMADA HANAKO"));
    EXPECT_EQ(ProposedSheetFileName(sheet.fileStem, SheetDay, sheet.title),
        QStringLiteral("ANNAと山田花子_相性鑑定書_2026-12-14.pdf"));
    EXPECT_EQ(sheet.ruling.caption, QStringLiteral("相性数"));
    EXPECT_EQ(sheet.ruling.text, QStringLiteral("8"));
    EXPECT_EQ(sheet.report[0].caption, QStringLiteral("誕生数"));
    EXPECT_EQ(sheet.report[0].text, QStringLiteral("22・4　ともに偶数"));
    EXPECT_EQ(sheet.report[1].text, QStringLiteral("11・3　ともに奇数"));
    ASSERT_FALSE(sheet.items.empty());
    EXPECT_EQ(sheet.items[0].name, QStringLiteral("相性数　8"));
    EXPECT_EQ(sheet.items[0].meaning,
        QStringLiteral("計算　1990101119850503 → 53 → 8\n【") + Starter::Group(1).itemName(2)
            + QStringLiteral("】") + Starter::Group(1).meaning(2, 8));
}

// The relations' meanings stand under each compared number, with the name of their item; a
// relation without a meaning in the chosen item, and a sheet without a relation group, show the
// numbers alone.
TEST(PairSheet, SetsEachRelationsMeaningUnderItsNumber)
{
    GroupData relations;
    relations.itemName(1) = QStringLiteral("相性");
    relations.meaning(1, 2) = QStringLiteral("奇数どうし");
    relations.meaning(1, 22) = QStringLiteral("誕生日数がともに奇数");
    const Pair pair = annaAndHanako();
    const Reading sheet = MakePairSheet(
        pair, starterGroups(), { .relationGroup = &relations, .relationItem = 1 }, SheetDay);
    ASSERT_EQ(sheet.items.size(), 7u);
    EXPECT_EQ(sheet.items[1].name, QStringLiteral("誕生数　ともに偶数"));
    EXPECT_EQ(sheet.items[1].meaning, QStringLiteral("ANNA　22\n山田花子　4"));
    EXPECT_EQ(sheet.items[2].name, QStringLiteral("誕生日数　ともに奇数"));
    EXPECT_EQ(sheet.items[2].meaning,
        QStringLiteral("ANNA　11\n山田花子　3\n【相性】誕生日数がともに奇数"));

    const Reading plain = MakePairSheet(pair, starterGroups(), {}, SheetDay);
    EXPECT_EQ(plain.items[2].meaning, QStringLiteral("ANNA　11\n山田花子　3"));
}

TEST(PairSheet, WithoutBothDatesThereIsNoPairNumber)
{
    const Reading sheet = MakePairSheet(annaAndHanako(false), starterGroups(), {}, SheetDay);
    EXPECT_EQ(sheet.ruling.text, QStringLiteral("－"));
    EXPECT_EQ(sheet.items[0].meaning, QStringLiteral("（お二人の生年月日が要ります）"));
    EXPECT_EQ(sheet.report[0].text, QStringLiteral("－・－　－"));
}

// The PDF holds both names and the pair number, with its working.
TEST(PairSheet, PdfHoldsBothNamesAndThePairNumber)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pair.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    GroupData relations;
    relations.meaning(1, 2) = QStringLiteral("奇数どうしの意味");
    file.write(PairSheetPdf(MakePairSheet(
        annaAndHanako(), starterGroups(), { .relationGroup = &relations }, SheetDay)));
    file.close();
    QProcess process;
    process.start(
        QStringLiteral("pdftotext"), { QStringLiteral("-raw"), path, QStringLiteral("-") });
    ASSERT_TRUE(process.waitForFinished(30000));
    QString text = QString::fromUtf8(process.readAllStandardOutput());
    text.removeIf([](QChar c) { return c.isSpace(); });
    for (const char16_t *expected : { u"相性鑑定書", u"ANNA", u"山田花子", u"相性数8",
             u"1990101119850503→53→8", u"奇数どうしの意味" })
        EXPECT_TRUE(text.contains(QString::fromUtf16(expected)))
            << QString::fromUtf16(expected).toStdString() << "\n"
            << text.toStdString();
}

} // namespace
