#include "engine/letters.h"
#include "gtestrows.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using velmoth_test::PrintTo;

TEST(DefaultValues, AreTheTwoDigitEntriesWithoutLeadingZeros)
{
    const QStringList expected = { // A..Z
        "1", "2", "3", "4", "5", "8", "3", "5", "1", "1", "2", "3", "4", "5", "7", "8", "1", "2",
        "3", "4", "6", "6", "6", "6", "1", "7",
        // 0..9
        "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"
    };
    const auto values = DefaultValues();
    ASSERT_EQ(values.size(), std::size_t(expected.size()));
    for (std::size_t k = 0; k < values.size(); ++k)
        EXPECT_EQ(values[k], expected[qsizetype(k)]) << "entry " << k;
}

struct IndexCase {
    const char *name;
    char32_t character;
    int index;
};

class LetterIndexOfTest : public testing::TestWithParam<IndexCase> { };

TEST_P(LetterIndexOfTest, GivesTheIndexOrMinusOne)
{
    EXPECT_EQ(LetterIndexOf(GetParam().character), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Table, LetterIndexOfTest,
    testing::Values(IndexCase { "upper_A", U'A', 0 }, IndexCase { "upper_Z", U'Z', 25 },
        IndexCase { "lower_a", U'a', 0 }, IndexCase { "lower_z", U'z', 25 },
        IndexCase { "digit_0", U'0', 26 }, IndexCase { "digit_9", U'9', 35 },
        IndexCase { "before_A", U'@', -1 }, IndexCase { "after_Z", U'[', -1 },
        IndexCase { "before_a", U'`', -1 }, IndexCase { "after_z", U'{', -1 },
        IndexCase { "before_0", U'/', -1 }, IndexCase { "after_9", U':', -1 },
        IndexCase { "full_width_A", U'\uFF21', -1 }, IndexCase { "full_width_1", U'\uFF11', -1 },
        IndexCase { "accented_e", U'\u00E9', -1 }, IndexCase { "katakana", U'\u30A2', -1 },
        IndexCase { "mathematical_bold_A", U'\U0001D400', -1 },
        IndexCase { "A_plus_65536", U'A' + 0x10000, -1 }),
    [](const auto &row) { return std::string(row.param.name); });

TEST(LetterOfIndex, IsTheInverseOfLetterIndexOfAndNullOutside)
{
    for (int k = 0; k < 36; ++k)
        EXPECT_EQ(LetterIndexOf(LetterOfIndex(k).unicode()), k) << k;
    EXPECT_EQ(LetterOfIndex(0), QChar(u'A'));
    EXPECT_EQ(LetterOfIndex(26), QChar(u'0'));
    EXPECT_TRUE(LetterOfIndex(-1).isNull());
    EXPECT_TRUE(LetterOfIndex(36).isNull());
}

} // namespace
