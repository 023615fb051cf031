/*
 * Checks how text becomes a number and how that number becomes an integer or text again. A table
 * of texts goes through NumberOfText, which gives a plain double with no error result, so text
 * without a leading number reads as 0. ToInt16 and ToInt32 take such a double and answer nullopt
 * when its rounded value does not fit, and PlainNumberText writes a double out as text.
 */
#include "state/numbertext.h"

#include "gtestrows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using velmoth_test::PrintTo;

struct NumberCase {
    const char *name;
    const char16_t *text;
    double expected;
};

class NumberOfTextTest : public testing::TestWithParam<NumberCase> { };

TEST_P(NumberOfTextTest, ReadsTheLeadingNumber)
{
    const NumberCase &c = GetParam();
    EXPECT_DOUBLE_EQ(NumberOfText(QString::fromUtf16(c.text)), c.expected) << c.name;
}

// Spaces are skipped even between digits and after a sign, but a carriage return ends the number,
// so "1\r2" is 1 while "1 2 3" is 123. The letter d marks an exponent as e does, and a mark with
// no digits after it is dropped: "4e" is 4. 1e-400 is too small for a double and becomes 0.
INSTANTIATE_TEST_SUITE_P(Table, NumberOfTextTest,
    testing::Values(NumberCase { "empty", u"", 0 }, NumberCase { "plain", u"17", 17 },
        NumberCase { "leading blanks", u"  \t\n42", 42 },
        NumberCase { "blanks inside", u"1 2 3", 123 }, NumberCase { "negative", u"-5", -5 },
        NumberCase { "sign then blank", u"- 5", -5 }, NumberCase { "plus", u"+7", 7 },
        NumberCase { "fraction", u"2.5", 2.5 }, NumberCase { "point first", u".25", 0.25 },
        NumberCase { "trailing text", u"12abc", 12 }, NumberCase { "letters first", u"abc12", 0 },
        NumberCase { "exponent", u"3e2", 300 }, NumberCase { "negative exponent", u"25E-1", 2.5 },
        NumberCase { "d exponent", u"1d3", 1000 },
        NumberCase { "exponent without digits", u"4e", 4 },
        NumberCase { "second point stops", u"1.2.3", 1.2 },
        NumberCase { "carriage return stops", u"1\r2", 1 },
        NumberCase { "full-width digit", u"\uFF11", 0 },
        NumberCase { "overflow text", u"OVF ERROR", 0 }, NumberCase { "lone sign", u"-", 0 },
        NumberCase { "lone point", u".", 0 }, NumberCase { "tiny exponent", u"1e-400", 0 },
        NumberCase { "comma stops", u"1,5", 1 }),
    RowNameOf<NumberCase>);

// 1e400 exceeds the largest double, about 1.8e308, so reading gives an infinity, which the integer
// conversion must refuse.
TEST(NumberOfText, HugeExponentIsInfiniteAndNoIntegerTakesIt)
{
    EXPECT_TRUE(std::isinf(NumberOfText(u"1e400")));
    EXPECT_LT(NumberOfText(u"-1e400"), 0);
    EXPECT_FALSE(ToInt32(NumberOfText(u"1e400")).has_value());
}

// Rounding comes before the range check, and a tie goes to the even neighbour: 32767.5 becomes
// 32768 and no longer fits 16 bits, while -32768.5 becomes -32768 and does.
TEST(IntegerConversion, RoundsHalfToEvenAndRefusesOutOfRange)
{
    struct Case {
        double in;
        std::optional<std::int16_t> out16;
        std::optional<std::int32_t> out32;
    } cases[] = {
        { 2.5, 2, 2 },
        { 3.5, 4, 4 },
        { -2.5, -2, -2 },
        { -3.5, -4, -4 },
        { 2.4999, 2, 2 },
        { 0.5, 0, 0 },
        { 32767, 32767, 32767 },
        { 32767.5, std::nullopt, 32768 },
        { -32768, -32768, -32768 },
        { -32768.5, -32768, -32768 },
        { -32769, std::nullopt, -32769 },
        { 2147483647, std::nullopt, 2147483647 },
        { 2147483648.0, std::nullopt, std::nullopt },
        { -2147483648.0, std::nullopt, std::numeric_limits<std::int32_t>::min() },
        { std::numeric_limits<double>::infinity(), std::nullopt, std::nullopt },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ToInt16(c.in), c.out16) << c.in;
        EXPECT_EQ(ToInt32(c.in), c.out32) << c.in;
    }
}

TEST(PlainNumberText, WritesPlainDecimal)
{
    EXPECT_EQ(PlainNumberText(17), u"17");
    EXPECT_EQ(PlainNumberText(14.5), u"14.5");
    EXPECT_EQ(PlainNumberText(-3), u"-3");
    // The sign of a negative zero is not written.
    EXPECT_EQ(PlainNumberText(-0.0), u"0");
    EXPECT_EQ(PlainNumberText(2147483648.0), u"2147483648");
    EXPECT_EQ(PlainNumberText(1e20), u"1E+20");
}

} // namespace
