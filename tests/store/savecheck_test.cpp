// The check that runs before Save writes anything: which texts the group files cannot carry, and
// how the refusal names a field.

#include "store/savecheck.h"

#include "state/groupdata.h"
#include "store/grouprecords.h"

#include "storetesting.h"

namespace {

using velmoth_test::PrintTo;

struct FaultRow {
    const char *name;
    const char16_t *field;
    TextFault fault;
};

class CheckFieldTextTest : public testing::TestWithParam<FaultRow> { };

TEST_P(CheckFieldTextTest, NamesTheFault)
{
    const FaultRow &row = GetParam();
    EXPECT_EQ(CheckFieldText(QString::fromUtf16(row.field)), row.fault);
}

INSTANTIATE_TEST_SUITE_P(Table, CheckFieldTextTest,
    testing::Values(FaultRow { "empty", u"", TextFault::None },
        FaultRow { "nested brackets", u"a[b[c]]d[]", TextFault::None },
        FaultRow { "line break in the middle", u"a\r\nb", TextFault::None },
        FaultRow { "leading CR LF, back as LF as the box shows it", u"\r\nabc", TextFault::None },
        FaultRow { "leading LF", u"\nabc", TextFault::None },
        FaultRow { "second bytes 0x5B..0x5D", u"ーソ表", TextFault::None },
        FaultRow { "yen sign, written as a backslash", u"¥100", TextFault::NotInCp932 },
        // Save writes it as ～ first (WithCp932Forms); as it stands it would come back altered.
        FaultRow {
            "wave dash as typed, back as a full-width tilde", u"1〜9", TextFault::NotInCp932 },
        FaultRow { "emoji", u"😀", TextFault::NotInCp932 },
        FaultRow { "] that closes nothing", u"a]b", TextFault::UnmatchedClose },
        FaultRow { "] before its [", u"]a[", TextFault::UnmatchedClose },
        FaultRow { "[ never closed", u"a[b[c]", TextFault::UnclosedOpen },
        FaultRow { "[ before CR LF", u"a[\r\nb]", TextFault::OpenBeforeBreak },
        FaultRow { "leading lone CR", u"\rabc", TextFault::Other }),
    RowNameOf<FaultRow>);

struct CaptionRow {
    const char *name;
    int file;
    int field;
    const char16_t *caption;
};

class FieldCaptionTest : public testing::TestWithParam<CaptionRow> { };

TEST_P(FieldCaptionTest, NamesTheFieldAsThePanelDoes)
{
    const CaptionRow &row = GetParam();
    GroupData data;
    data.itemName(3) = QStringLiteral("仕事");
    data.itemName(4) = QStringLiteral("金運♡");
    EXPECT_EQ(FieldCaption(data, row.file, row.field), QString::fromUtf16(row.caption));
}

INSTANTIATE_TEST_SUITE_P(Table, FieldCaptionTest,
    testing::Values(CaptionRow { "first item name", 0, 0, u"項目1 の名前" },
        CaptionRow { "last item name", 0, 6, u"項目7 の名前" },
        CaptionRow { "group name", 0, 7, u"グループ名" },
        CaptionRow { "value of A", 0, 8, u"「A=」の数値" },
        CaptionRow { "value of 0", 0, 34, u"「0=」の数値" },
        CaptionRow { "value of 9", 0, 43, u"「9=」の数値" },
        CaptionRow { "first flag", 0, 44, u"特別視する数値 1 のチェック" },
        CaptionRow { "first special number", 0, 68, u"特別視する数値 1" },
        CaptionRow { "last special number", 0, 91, u"特別視する数値 24" },
        CaptionRow { "first meaning of an item without a name", 1, 0, u"項目1 の意味 1" },
        CaptionRow { "meaning of a named item", 3, 11, u"「仕事」の意味 12" },
        CaptionRow { "meaning of an item whose name cannot be saved", 4, 0, u"項目4 の意味 1" },
        CaptionRow { "last meaning", 7, 98, u"項目7 の意味 99" }),
    RowNameOf<CaptionRow>);

TEST(FindUnsavableText, NamesTheFirstFieldInFileOrder)
{
    GroupData data;
    EXPECT_EQ(FindUnsavableText(data), std::nullopt);

    data.meaning(5, 40) = QStringLiteral("[");
    data.meaning(2, 3) = QStringLiteral("]");
    EXPECT_EQ(FindUnsavableText(data),
        QStringLiteral("項目2 の意味 3 に、対応する「[」のない「]」があります。\n"
                       "保存は行っていません。"));

    data.SpecialNum[2] = QStringLiteral("¥");
    EXPECT_EQ(FindUnsavableText(data),
        QStringLiteral("特別視する数値 3 に、保存できない文字「¥」(U+00A5) があります。\n"
                       "全角の「￥」(U+FFE5) なら保存できます。\n"
                       "保存は行っていません。"));

    data.itemName(1) = QStringLiteral("♡");
    EXPECT_EQ(FindUnsavableText(data),
        QStringLiteral("項目1 の名前 に、保存できない文字「♡」(U+2661) があります。\n"
                       "保存は行っていません。"));
}

// Every text of every file is written in the page's forms, and nothing else changes: a field
// left out would be refused at Save although the user typed what the others accept.
TEST(WithCp932Forms, MapsEveryTextOfTheGroup)
{
    const QString typed = QStringLiteral("〜‖−¢£¬—");
    const QString stored = QStringLiteral("～∥－￠￡￢―");
    GroupData data;
    data.ItemNames.fill(typed);
    data.GroupName = typed;
    data.Values.fill(typed);
    data.SpecialOn.fill(1);
    data.SpecialNum.fill(typed);
    for (auto &table : data.Meanings)
        table.fill(typed);

    const GroupData mapped = WithCp932Forms(data);

    EXPECT_EQ(mapped.SpecialOn, data.SpecialOn);
    for (int file = 0; file < GroupFileCount; ++file) {
        const QStringList fields = GroupFileFields(mapped, file);
        for (int index = 0; index < fields.size(); ++index) {
            if (file == 0 && index >= FlagsField && index < SpecialsField)
                continue;
            EXPECT_EQ(fields.at(index), stored) << FieldCaption(mapped, file, index).toStdString();
        }
    }
    EXPECT_EQ(FindUnsavableText(mapped), std::nullopt);
}

} // namespace
