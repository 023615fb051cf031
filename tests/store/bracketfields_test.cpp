/*
 * Checks the bracketed field format in both directions. SplitBracketFields scans a text into a
 * FieldBuffer, which counts the fields and keeps a limited number of them; JoinBracketFields
 * writes a list of fields back as such a text. Tables of texts cover the scan alone, then joined
 * fields are scanned again to show which contents survive the round trip and which come back
 * changed.
 */
#include "store/bracketfields.h"

#include "storetesting.h"

namespace {

using velmoth_test::PrintTo;

// The count can exceed what the buffer keeps, so the loop stops at Capacity; beyond it field()
// would add empty strings that were never read.
QStringList fieldsOf(const FieldBuffer &buffer)
{
    QStringList fields;
    for (std::int64_t i = 0; i < std::min<std::int64_t>(buffer.count(), FieldBuffer::Capacity); ++i)
        fields.append(buffer.field(i));
    return fields;
}

struct ScanRow {
    const char *name;
    const char16_t *text;
    std::vector<const char16_t *> fields;
};

class SplitBracketFieldsTest : public testing::TestWithParam<ScanRow> { };

TEST_P(SplitBracketFieldsTest, FindsTheFields)
{
    const ScanRow &row = GetParam();
    QStringList expected;
    for (const char16_t *field : row.fields)
        expected.append(QString::fromUtf16(field));
    const FieldBuffer buffer = SplitBracketFields(QString::fromUtf16(row.text));
    EXPECT_EQ(buffer.count(), expected.size());
    EXPECT_EQ(fieldsOf(buffer), expected);
}

// Only a bracket opened at depth 0 starts a field, and only the one bringing the depth back to 0
// ends it. A close at depth 0 yields an empty field. A CR right after an open bracket is dropped;
// if that bracket is nested, it goes too but still counts for the depth, so in "[a[\rb]c]" the
// first close is content and the field is "ab]c". A field still open at the end is not counted.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, SplitBracketFieldsTest,
    testing::Values(ScanRow { "two fields and the line end", u"[a][b]\r\n", { u"a", u"b" } },
        ScanRow { "one empty field", u"[]", { u"" } },
        ScanRow { "nested brackets stay", u"[a[b]c]", { u"a[b]c" } },
        ScanRow { "text outside ignored", u"x[a]y[b]z", { u"a", u"b" } },
        ScanRow { "close at depth 0", u"]", { u"" } },
        ScanRow { "extra close", u"[a]]", { u"a", u"" } },
        ScanRow { "open then CR LF", u"[\r\nabc]", { u"\nabc" } },
        ScanRow { "CR LF inside", u"[a\r\nb]", { u"a\r\nb" } },
        ScanRow { "nested open then CR", u"[a[\rb]c]", { u"ab]c" } },
        ScanRow { "open field at the end is lost", u"[a][b", { u"a" } },
        ScanRow { "unclosed nesting", u"[a[b][c]", {} }),
    RowNameOf<ScanRow>);

// In code page 932 the second bytes of U+30FC and U+30BE equal the ASCII brackets; as UTF-16
// characters they must stay content.
INSTANTIATE_TEST_SUITE_P(MoreCases, SplitBracketFieldsTest,
    testing::Values(ScanRow { "empty text", u"", {} },
        ScanRow { "no closing bracket", u"[abc\r\n", {} },
        ScanRow { "CR alone is content", u"[a\rb][\n]", { u"a\rb", u"\n" } },
        ScanRow { "full-width brackets are content", u"[\uFF3Bx\uFF3D]", { u"\uFF3Bx\uFF3D" } },
        ScanRow { "bracket-like double-byte characters", u"[\u30FC\u30BD][\u30BE]",
            { u"\u30FC\u30BD", u"\u30BE" } },
        ScanRow { "open CR at the very end", u"[a][\r", { u"a" } },
        ScanRow { "surrogate pair kept whole", u"[\U0001F600]", { u"\U0001F600" } }),
    RowNameOf<ScanRow>);

TEST(SplitBracketFields, CountsEveryFieldAndKeepsTheFirst1001)
{
    QString text;
    for (int i = 0; i < 1002; ++i)
        text += QStringLiteral("[f%1]").arg(i);
    const FieldBuffer buffer = SplitBracketFields(text);
    EXPECT_EQ(buffer.count(), 1002);
    EXPECT_EQ(buffer.field(0), u"f0");
    EXPECT_EQ(buffer.field(1000), u"f1000");
    EXPECT_EQ(buffer.field(1001), QString()); // counted, not kept
    EXPECT_EQ(buffer.field(-1), QString());
}

TEST(SplitBracketFields, ReadsNothingBeyondTheFieldsFound)
{
    const FieldBuffer buffer = SplitBracketFields(u"[a][b]");
    EXPECT_EQ(buffer.field(1), u"b");
    // A null QString equals an empty one, so only count() tells a field that was found empty from
    // one that does not exist.
    EXPECT_EQ(buffer.field(2), QString());
    EXPECT_EQ(buffer.field(91), QString());
}

// A text far beyond 32767 characters, with a field of that size in front, is scanned to its end.
TEST(SplitBracketFields, ScansALongTextWhole)
{
    // 70000 characters also exceed the unsigned 16-bit range, so a position or length held in 16
    // bits would fail here.
    const QString big(70000, u'x');
    const QStringList fields { big, QStringLiteral("after"), QString(40000, u'\u8868') };
    const FieldBuffer buffer
        = SplitBracketFields(JoinBracketFields(fields) + QStringLiteral("\r\n"));
    EXPECT_EQ(buffer.count(), 3);
    EXPECT_EQ(fieldsOf(buffer), fields);
}

TEST(JoinBracketFields, EnclosesEachFieldWithoutSeparators)
{
    EXPECT_EQ(JoinBracketFields({ QString(), QString(), QString() }), u"[][][]");
    EXPECT_EQ(JoinBracketFields({ QStringLiteral("a"), QStringLiteral("b\r\nc") }), u"[a][b\r\nc]");
    // No fields give an empty text, unlike one empty field, which is written as "[]".
    EXPECT_EQ(JoinBracketFields({}), QString());
}

// The fields given to the join and those the scan returns, which differ where the format cannot
// carry the content.
struct RoundTripRow {
    const char *name;
    std::vector<const char16_t *> written;
    std::vector<const char16_t *> read;
};

QStringList textsOf(const std::vector<const char16_t *> &texts)
{
    QStringList list;
    for (const char16_t *text : texts)
        list.append(QString::fromUtf16(text));
    return list;
}

class JoinSplitTest : public testing::TestWithParam<RoundTripRow> { };

TEST_P(JoinSplitTest, ScanningTheJoinedTextGivesTheFieldsAsTheFormCarriesThem)
{
    const RoundTripRow &row = GetParam();
    const FieldBuffer buffer
        = SplitBracketFields(JoinBracketFields(textsOf(row.written)) + QStringLiteral("\r\n"));
    EXPECT_EQ(fieldsOf(buffer), textsOf(row.read));
}

// Joining escapes nothing, so unbalanced brackets alter the fields around them. "a]b" and "c"
// become "[a]b][c]": a ends early, b lies outside and is ignored, the stray close adds an empty
// field, then c follows. With "b[c" the depth never returns to 0, so that field and d after it are
// lost.
INSTANTIATE_TEST_SUITE_P(Table, JoinSplitTest,
    testing::Values(RoundTripRow { "three empty fields", { u"", u"", u"" }, { u"", u"", u"" } },
        RoundTripRow { "balanced brackets and line breaks", { u"a[b[c]]d", u"x\r\ny", u"\u30FC" },
            { u"a[b[c]]d", u"x\r\ny", u"\u30FC" } },
        RoundTripRow { "leading CR LF comes back as LF", { u"\r\nabc", u"z" }, { u"\nabc", u"z" } },
        RoundTripRow { "leading lone LF comes back", { u"\nabc" }, { u"\nabc" } },
        RoundTripRow {
            "unmatched close shifts later fields", { u"a]b", u"c" }, { u"a", u"", u"c" } },
        RoundTripRow { "unmatched open swallows the rest", { u"a", u"b[c", u"d" }, { u"a" } }),
    RowNameOf<RoundTripRow>);

} // namespace
