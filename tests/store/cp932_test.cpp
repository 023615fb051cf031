#include "store/cp932.h"

#include "storetesting.h"

namespace {

using velmoth_test::PrintTo;

struct DecodeRow {
    const char *name;
    QByteArray bytes;
    const char16_t *text;
    bool replaced = false; // a byte or pair formed no character
};

class DecodeCp932Test : public testing::TestWithParam<DecodeRow> { };

TEST_P(DecodeCp932Test, DecodesAsWindowsDoes)
{
    const DecodeRow &row = GetParam();
    EXPECT_EQ(DecodeCp932(row.bytes), QString::fromUtf16(row.text));
    // The strict decoding gives the same text, or nothing where a replacement was put.
    EXPECT_EQ(DecodeCp932Strictly(row.bytes),
        row.replaced ? std::nullopt : std::optional(QString::fromUtf16(row.text)));
}

// Every bad byte becomes one replacement and the text after it is read on: nothing is lost.
INSTANTIATE_TEST_SUITE_P(Table, DecodeCp932Test,
    testing::Values(DecodeRow { "ascii", "Ab1 ~", u"Ab1 ~" },
        DecodeRow { "control bytes kept in place", "\x1a\x1c\x7f", u"\x1a\x1c\x7f" },
        DecodeRow { "backslash byte is a backslash", "a\\b", u"a\\b" },
        DecodeRow { "half-width katakana", "\xb1\xdf", u"\uFF71\uFF9F" },
        DecodeRow { "long vowel mark trail 5B", "\x81\x5b", u"\u30FC" },
        DecodeRow { "so trail 5C", "\x83\x5c", u"\u30BD" },
        DecodeRow { "zo trail 5D", "\x83\x5d", u"\u30BE" },
        DecodeRow { "NEC row", "\x87\x40", u"\u2460" },
        DecodeRow { "katakana middle dot itself", "\x81\x45", u"\u30FB" },
        DecodeRow { "IBM extension", "\xfa\x40", u"\u2170" },
        DecodeRow { "user-defined area", "\xf0\x40\xf9\xfc", u"\uE000\uE757" },
        DecodeRow { "stray 80",
            "a\x80"
            "b",
            u"a\u0080b", true },
        DecodeRow { "A0",
            "a\xa0"
            "b",
            u"a\uF8F0b", true },
        DecodeRow { "FD FE FF",
            "\xfd\xfe\xff"
            "z",
            u"\uF8F1\uF8F2\uF8F3z", true },
        DecodeRow { "lone lead byte at the end", "ab\x81", u"ab\u30FB", true },
        DecodeRow { "lead byte before a space", "\x81 b", u"\u30FB b", true },
        DecodeRow { "lead byte before FD",
            "\x81\xfd"
            "c",
            u"\u30FB\uF8F1c", true },
        DecodeRow { "lead byte before the line end", "a\x81\r\n", u"a\u30FB\r\n", true },
        DecodeRow { "unassigned pair is one replacement",
            "\x85\x40"
            "x",
            u"\u30FBx", true },
        DecodeRow { "bad bytes amid text", "\x95\x5c\x80\x8e\xa6\xff\x81",
            u"\u8868\u0080\u793A\uF8F3\u30FB", true }),
    RowNameOf<DecodeRow>);

struct EncodeRow {
    const char *name;
    const char16_t *text;
    QByteArray bytes;
};

class EncodeCp932Test : public testing::TestWithParam<EncodeRow> { };

TEST_P(EncodeCp932Test, EncodesAsWindowsDoes)
{
    const EncodeRow &row = GetParam();
    EXPECT_EQ(EncodeCp932(QString::fromUtf16(row.text)), row.bytes);
}

INSTANTIATE_TEST_SUITE_P(Table, EncodeCp932Test,
    testing::Values(EncodeRow { "ascii with line break", u"a\r\nb", "a\r\nb" },
        EncodeRow { "bracket-like trail bytes", u"\u30FC\u30BD\u8868\u30BE",
            "\x81\x5b\x83\x5c\x95\x5c\x83\x5d" },
        EncodeRow { "duplicated IBM character takes FA row", u"\u2170", "\xfa\x40" },
        EncodeRow { "character outside the page", u"a\u00E9b", "a?b" },
        EncodeRow { "surrogate pair is one question mark", u"x\U0001F600y", "x?y" },
        EncodeRow { "lone high surrogate at the end", u"x\xD83D", "x?" },
        EncodeRow { "lone low surrogate", u"\xDE00y", "?y" },
        EncodeRow { "decoded replacements go back to their bytes", u"\u0080\uF8F0\uF8F1\uF8F3",
            "\x80\xa0\xfd\xff" }),
    RowNameOf<EncodeRow>);

// Whatever two bytes stand between "<" and ">" (neither can be a trail byte), decoding keeps both:
// a bad sequence never stops the decoder or swallows the byte after it.
TEST(DecodeCp932, NeverStopsEarlyOnAnyBytePair)
{
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            const QByteArray bytes = QByteArray("<") + char(first) + char(second) + ">";
            const QString text = DecodeCp932(bytes);
            ASSERT_TRUE(text.startsWith(u'<') && text.endsWith(u'>') && text.size() <= 4)
                << std::hex << first << ' ' << second;
        }
    }
}

// A file the program reads and writes back unchanged keeps its bytes, odd ones included.
TEST(DecodeCp932, OddSingleBytesComeBackOnEncoding)
{
    const QByteArray bytes("\x80\xa0\xfd\xfe\xff\x81\x5bok");
    EXPECT_EQ(EncodeCp932(DecodeCp932(bytes)), bytes);
}

struct RoundTripRow {
    const char *name;
    const char16_t *text;
    const char16_t *firstBad; // empty when the text comes back
};

class RoundTripTest : public testing::TestWithParam<RoundTripRow> { };

TEST_P(RoundTripTest, FindsTheFirstCharacterThatWouldNotComeBack)
{
    const RoundTripRow &row = GetParam();
    const QString text = QString::fromUtf16(row.text);
    const QString firstBad = QString::fromUtf16(row.firstBad);
    EXPECT_EQ(FirstCharacterNotInCp932(text), firstBad);
    EXPECT_EQ(RoundTripsCp932(text), firstBad.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, RoundTripTest,
    testing::Values(RoundTripRow { "empty", u"", u"" },
        RoundTripRow { "Japanese name with line break", u"\u5C71\u7530\u30FC\r\n\u8868", u"" },
        RoundTripRow { "yen sign becomes a backslash", u"a\u00A5b", u"\u00A5" },
        RoundTripRow { "overline becomes a tilde", u"\u203E", u"\u203E" },
        RoundTripRow { "wave dash comes back as full-width tilde", u"1\u301C2", u"\u301C" },
        RoundTripRow { "first of two", u"\u00E9\u00A5", u"\u00E9" },
        RoundTripRow { "surrogate pair is one character", u"ok\U0001F600", u"\U0001F600" },
        RoundTripRow { "lone surrogate",
            u"a\xD83D"
            u"b",
            u"\xD83D" }),
    RowNameOf<RoundTripRow>);

// A Linux input method types the JIS code points; the text is written as the characters the
// file gives back, so that it saves and loads as the user sees it after Save.
struct FormRow {
    const char *name;
    const char16_t *typed;
    const char16_t *stored;
    QByteArray bytes;
};

class ToCp932FormsTest : public testing::TestWithParam<FormRow> { };

TEST_P(ToCp932FormsTest, WritesWhatTheFileGivesBack)
{
    const FormRow &row = GetParam();
    const QString stored = ToCp932Forms(QString::fromUtf16(row.typed));
    EXPECT_EQ(stored, QString::fromUtf16(row.stored));
    EXPECT_EQ(EncodeCp932(stored), row.bytes);
    EXPECT_EQ(DecodeCp932(row.bytes), stored);
}

INSTANTIATE_TEST_SUITE_P(Table, ToCp932FormsTest,
    testing::Values(FormRow { "wave dash", u"1\u301C9", u"1\uFF5E9",
                        "1\x81\x60"
                        "9" },
        FormRow { "double vertical line", u"\u2016", u"\u2225", "\x81\x61" },
        FormRow { "minus sign", u"\u2212", u"\uFF0D", "\x81\x7c" },
        FormRow { "cent sign", u"\u00A2", u"\uFFE0", "\x81\x91" },
        FormRow { "pound sign", u"\u00A3", u"\uFFE1", "\x81\x92" },
        FormRow { "not sign", u"\u00AC", u"\uFFE2", "\x81\xca" },
        FormRow { "em dash", u"\u2014", u"\u2015", "\x81\x5c" },
        FormRow { "all seven amid text, each replaced",
            u"\u5C71\u301C\u2016\u2212\u00A2\u00A3\u00AC\u2014\u7530",
            u"\u5C71\uFF5E\u2225\uFF0D\uFFE0\uFFE1\uFFE2\u2015\u7530",
            "\x8e\x52\x81\x60\x81\x61\x81\x7c\x81\x91\x81\x92\x81\xca\x81\x5c\x93\x63" },
        FormRow { "Windows forms and ascii tilde kept", u"\uFF5E~\u2015-", u"\uFF5E~\u2015-",
            "\x81\x60~\x81\x5c-" }),
    RowNameOf<FormRow>);

// Yen sign and overline are no such pair: code page 932 writes them as "\\" and "~", other
// characters. They stay as typed (and are refused), with their full-width form to suggest.
struct FullWidthRow {
    const char *name;
    const char16_t *character;
    const char16_t *fullWidth; // empty when there is none to suggest
};

class FullWidthFormTest : public testing::TestWithParam<FullWidthRow> { };

TEST_P(FullWidthFormTest, SuggestsOnlyAFormThePageCarries)
{
    const FullWidthRow &row = GetParam();
    const QString character = QString::fromUtf16(row.character);
    const QString fullWidth = QString::fromUtf16(row.fullWidth);
    EXPECT_EQ(ToCp932Forms(character), character);
    EXPECT_EQ(FullWidthFormInCp932(character), fullWidth);
    if (!fullWidth.isEmpty()) {
        EXPECT_TRUE(RoundTripsCp932(fullWidth));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FullWidthFormTest,
    testing::Values(FullWidthRow { "yen sign", u"\u00A5", u"\uFFE5" },
        FullWidthRow { "overline", u"\u203E", u"\uFFE3" },
        FullWidthRow { "macron", u"\u00AF", u"\uFFE3" },
        FullWidthRow { "broken bar", u"\u00A6", u"\uFFE4" },
        FullWidthRow { "half-width leftwards arrow", u"\uFFE9", u"\u2190" },
        FullWidthRow { "won sign, whose full-width form the page lacks", u"\u20A9", u"" },
        FullWidthRow { "e with acute", u"\u00E9", u"" },
        FullWidthRow { "white heart suit", u"\u2661", u"" },
        FullWidthRow { "emoji", u"\U0001F600", u"" },
        FullWidthRow { "ideograph outside the page", u"\U00020BB7", u"" }),
    RowNameOf<FullWidthRow>);

} // namespace
