#include "chart/chartchoices.h"

#include "store/lastchoice.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(ChartChoices, DefaultsWithoutAFile)
{
    QTemporaryDir dir;
    const ChartChoices choices = ReadChartChoices(dir.path());
    EXPECT_EQ(choices, ChartChoices());
    EXPECT_EQ(choices.destinyGroup, 1);
    EXPECT_EQ(choices.soulGroup, 2);
    EXPECT_EQ(choices.personalityGroup, 3);
    EXPECT_EQ(choices.dateGroup, 1);
}

// Kept beside the last group and item, without disturbing them, in a file of the user's alone.
TEST(ChartChoices, KeptAcrossStartsBesideTheLastChoice)
{
    QTemporaryDir dir;
    KeepLastItem(dir.path(), 4);
    ChartChoices choices;
    choices.destinyGroup = 4;
    choices.soulGroup = 25;
    choices.dateGroup = 7;
    choices.items[std::size_t(ChartNumberKind::Most)] = 7;
    choices.items[std::size_t(ChartNumberKind::LifePath)] = 2;
    choices.methods = { LifePathMethod::Parts, NameMethod::Parts };
    KeepChartChoices(dir.path(), choices);
    EXPECT_EQ(ReadChartChoices(dir.path()), choices);
    EXPECT_EQ(ReadLastChoice(dir.path()).item, 4);
    const QString path = dir.filePath(LastChoiceFileName);
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::status(path.toStdString()).permissions(),
        fs::perms::owner_read | fs::perms::owner_write);
}

TEST(ChartChoices, ValuesOutOfRangeReadAsDefaults)
{
    QTemporaryDir dir;
    {
        QSettings settings(dir.filePath(LastChoiceFileName), QSettings::IniFormat);
        settings.setValue("chart/destiny_group", 26);
        settings.setValue("chart/soul_group", "two");
        settings.setValue("chart/personality_group", 0);
        settings.setValue("chart/item_destiny", 8);
        settings.setValue("chart/item_soul", -1);
        settings.setValue("chart/life_path_method", "sideways");
    }
    EXPECT_EQ(ReadChartChoices(dir.path()), ChartChoices());
}

} // namespace
