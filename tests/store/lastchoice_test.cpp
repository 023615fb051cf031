#include "store/lastchoice.h"

#include "storetesting.h"

#include <QFileInfo>

#include <functional>

namespace {

using velmoth_test::PrintTo;

// What the next start is offered, the group a practitioner chose and the item last shown, kept
// in the group location's settings file.
TEST(LastChoice, ComesBackAtTheNextStartAndIsTheUsersAlone)
{
    TempAppDir dir;
    EXPECT_EQ(ReadLastChoice(dir.appDir()).group, 0);
    EXPECT_EQ(ReadLastChoice(dir.appDir()).item, 0);
    dir.writeBytes(QStringLiteral("ANS03/ANSWER0.DAT"), "[性格][恋愛]\r\n");
    KeepLastGroup(dir.appDir(), 3);
    KeepLastItem(dir.appDir(), 5);
    KeepLastItem(dir.appDir(), 0); // nothing to keep: the 5 stays
    const LastChoice choice = ReadLastChoice(dir.appDir());
    EXPECT_EQ(choice.group, 3);
    EXPECT_EQ(choice.item, 5);
    EXPECT_EQ(QFileInfo(dir.path(LastChoiceFileName)).permissions()
            & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
        QFile::Permissions());
}

struct OfferCase {
    const char *name;
    std::function<void(const TempAppDir &)> change; // after group 3 and item 5 were kept
    int group;
    int item;
};

class LastChoiceOfferTest : public testing::TestWithParam<OfferCase> { };

// A group that is now gone or empty is not offered; a settings file with numbers out of range
// (edited by hand) offers nothing for them.
TEST_P(LastChoiceOfferTest, OffersOnlyAGroupThatStillHoldsText)
{
    const OfferCase &c = GetParam();
    TempAppDir dir;
    dir.writeBytes(QStringLiteral("ANS03/ANSWER4.DAT"), "[][一の意味]\r\n");
    KeepLastGroup(dir.appDir(), 3);
    KeepLastItem(dir.appDir(), 5);
    c.change(dir);
    const LastChoice choice = ReadLastChoice(dir.appDir());
    EXPECT_EQ(choice.group, c.group);
    EXPECT_EQ(choice.item, c.item);
}

INSTANTIATE_TEST_SUITE_P(Cases, LastChoiceOfferTest,
    testing::Values(OfferCase { "GroupAsItWas", [](const TempAppDir &) {}, 3, 5 },
        OfferCase { "GroupFolderGone",
            [](const TempAppDir &d) { QDir(d.path(QStringLiteral("ANS03"))).removeRecursively(); },
            0, 5 },
        OfferCase { "GroupFilesWithoutText",
            [](const TempAppDir &d) {
                d.writeBytes(QStringLiteral("ANS03/ANSWER4.DAT"), "[][][]\r\n");
            },
            0, 5 },
        OfferCase { "NumbersOutOfRange",
            [](const TempAppDir &d) {
                d.writeBytes(LastChoiceFileName, "[last]\ngroup=26\nitem=eight\n");
            },
            0, 0 }),
    [](const auto &row) { return std::string(row.param.name); });

} // namespace
