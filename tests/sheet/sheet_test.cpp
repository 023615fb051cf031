#include "sheet/readingsheet.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "gtestrows.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The reading sheet's PDF, read back from outside with poppler-utils: the words and where they
// stand (pdftotext -bbox), the fonts (pdffonts), the pages (pdfinfo) and a rendered page
// (pdftoppm).

namespace {

using velmoth_test::PrintTo;

constexpr double PointsPerMm = 72.0 / 25.4;
// The sheet's margins, as the layout sets them.
constexpr double SideMm = 22;
constexpr double TopMm = 20;
constexpr double BottomMm = 24;
// The foot's rule lies 14 mm above the paper's edge; the running head's 5.5 mm below the top
// margin.
constexpr double FootMm = 14;
constexpr double HeadMm = 6;

QString RunTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Without blanks of any kind (pdftotext puts them between words and lines at will).
QString Stripped(QString text)
{
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

struct Word {
    QRectF box; // points, from the page's top left
    QString text;
};

struct Page {
    QSizeF size; // points
    std::vector<Word> words;

    // The words inside the band of heights, joined without blanks.
    QString textBetween(double top, double bottom) const
    {
        QString text;
        for (const Word &word : words) {
            if (word.box.top() >= top && word.box.bottom() <= bottom)
                text += word.text;
        }
        return Stripped(text);
    }
};

// A sheet written to a temporary PDF file.
class SheetPdf {
public:
    explicit SheetPdf(const Reading &reading, const QPageSize &pageSize = QPageSize(QPageSize::A4))
        : m_path(m_dir.filePath(QStringLiteral("sheet.pdf")))
    {
        QFile file(m_path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ReadingSheetPdf(reading, pageSize));
    }

    const QString &path() const { return m_path; }

    QString info(const QString &key) const
    {
        const QRegularExpression line(
            QStringLiteral("^%1:\\s*(.*)$").arg(key), QRegularExpression::MultilineOption);
        return line.match(RunTool(QStringLiteral("pdfinfo"), { m_path })).captured(1).trimmed();
    }

    // Every page with its words, in reading order.
    std::vector<Page> pages() const
    {
        const QString xhtml = RunTool(
            QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), m_path, QStringLiteral("-") });
        static const QRegularExpression tag(QStringLiteral(
            R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>)re"));
        std::vector<Page> result;
        for (const QRegularExpressionMatch &m : tag.globalMatch(xhtml)) {
            if (!m.captured(1).isEmpty()) {
                result.push_back(
                    { QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()), {} });
                continue;
            }
            QString text = m.captured(7);
            text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
                .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            const QPointF topLeft(m.captured(3).toDouble(), m.captured(4).toDouble());
            const QPointF bottomRight(m.captured(5).toDouble(), m.captured(6).toDouble());
            result.back().words.push_back({ QRectF(topLeft, bottomRight), text });
        }
        return result;
    }

    // pdffonts: each font's name and whether it is embedded.
    std::vector<std::pair<QString, bool>> fonts() const
    {
        std::vector<std::pair<QString, bool>> fonts;
        const QStringList lines = RunTool(QStringLiteral("pdffonts"), { m_path }).split(u'\n');
        for (const QString &line : lines.mid(2)) {
            const QStringList columns = line.simplified().split(u' ');
            if (columns.size() >= 7)
                fonts.emplace_back(columns.first(), columns.at(columns.size() - 5) == u"yes");
        }
        return fonts;
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// The body of the sheet (every word but the running heads and feet), checked to lie inside the
// margins; the heads and feet checked for their texts.
QString BodyText(const std::vector<Page> &pages, const Reading &reading)
{
    QString body;
    const int count = int(pages.size());
    for (int i = 0; i < count; ++i) {
        const Page &page = pages[std::size_t(i)];
        const double foot = page.size.height() - FootMm * PointsPerMm;
        const double headBottom = TopMm * PointsPerMm + HeadMm * PointsPerMm;
        EXPECT_EQ(page.textBetween(foot, page.size.height()),
            reading.maker + QStringLiteral("%1/%2").arg(i + 1).arg(count))
            << "foot of page " << i + 1;
        if (i > 0) {
            EXPECT_EQ(page.textBetween(0, headBottom),
                Stripped(reading.title + reading.fields.front().text.section(u'\n', 0, 0)
                    + reading.fields.back().text))
                << "running head of page " << i + 1;
        }
        const QRectF inside = QRectF(QPointF(0, 0), page.size)
                                  .adjusted(SideMm * PointsPerMm - 1, TopMm * PointsPerMm - 1,
                                      -SideMm * PointsPerMm + 1, -BottomMm * PointsPerMm + 1);
        for (const Word &word : page.words) {
            if (word.box.top() >= foot || (i > 0 && word.box.bottom() <= headBottom))
                continue;
            EXPECT_TRUE(inside.contains(word.box))
                << "\"" << word.text.toStdString() << "\" on page " << i + 1
                << " lies outside the margins";
            body += word.text;
        }
    }
    return Stripped(body);
}

// Finds the pieces one after the other; names the first one that does not follow.
testing::AssertionResult InOrder(const QString &text, const QStringList &pieces)
{
    qsizetype from = 0;
    for (const QString &piece : pieces) {
        const qsizetype at = text.indexOf(Stripped(piece), from);
        if (at < 0) {
            return testing::AssertionFailure()
                << "\"" << piece.toStdString() << "\" does not follow in " << text.toStdString();
        }
        from = at + Stripped(piece).size();
    }
    return testing::AssertionSuccess();
}

// What the sheet must show, in order: the title, the fields, the report's caption, every item's
// name and the paragraphs of its meaning, and the signature's caption.
QStringList ExpectedOrder(const Reading &reading)
{
    QStringList pieces = { reading.title };
    for (const ReadingField &field : reading.fields)
        pieces << field.caption << field.text;
    pieces << reading.reportCaption;
    for (const ReadingItem &item : reading.items) {
        pieces << item.name;
        for (const QString &paragraph : item.meaning.split(u'\n')) {
            if (!Stripped(paragraph).isEmpty())
                pieces << paragraph;
        }
    }
    pieces << reading.signatureCaption;
    return pieces;
}

const char16_t *const ItemNames[]
    = { u"性格", u"恋愛運", u"仕事運", u"金運", u"健康運", u"対人関係", u"総合" };

// Seven named items, each with a short meaning for every number.
GroupData SheetGroup()
{
    GroupData group;
    for (int item = 1; item <= GroupData::ItemCount; ++item) {
        group.itemName(item) = QString::fromUtf16(ItemNames[item - 1]);
        for (int n = 1; n <= GroupData::MeaningCount; ++n)
            group.meaning(item, n)
                = QStringLiteral("%1の意味、数%2。").arg(group.itemName(item)).arg(n);
    }
    return group;
}

QString LongMeaning()
{
    QString text;
    for (int i = 1; i <= 60; ++i)
        text += QStringLiteral("長い意味の文章が続きます、これは第%1文です。").arg(i);
    // A word without a place to break: it must wrap inside the margins all the same.
    return text + QStringLiteral("\r\n") + QString(150, u'W') + QStringLiteral("\r\n最後の行。");
}

Reading SheetReading(std::int64_t ruling, const std::function<void(GroupData &)> &change = {})
{
    GroupData group = SheetGroup();
    if (change)
        change(group);
    Report report;
    report.validCount = 4;
    report.oddCount = 4;
    report.passSums = { 12, 3, 0 };
    return MakeReading({ QStringLiteral("山田 花子"), ruling, report }, group,
        QStringLiteral("基本グループ"), QDate(2024, 5, 3));
}

struct SheetCase {
    const char *name;
    std::int64_t ruling;
    std::function<void(GroupData &)> change;
    int pages;
    QStringList absent; // texts the sheet must not show
};

class SheetTest : public testing::TestWithParam<SheetCase> { };

TEST_P(SheetTest, ShowsTheReadingInOrderOnA4WithEmbeddedFonts)
{
    const SheetCase &c = GetParam();
    const Reading reading = SheetReading(c.ruling, c.change);
    const SheetPdf pdf(reading);

    EXPECT_EQ(pdf.info(QStringLiteral("Pages")), QString::number(c.pages));
    EXPECT_TRUE(pdf.info(QStringLiteral("Page size")).startsWith(u"595 x 842 pts (A4)"))
        << pdf.info(QStringLiteral("Page size")).toStdString();
    EXPECT_EQ(pdf.info(QStringLiteral("Title")), QStringLiteral("鑑定書 山田 花子"));

    const std::vector<Page> pages = pdf.pages();
    ASSERT_EQ(int(pages.size()), c.pages);
    const QString body = BodyText(pages, reading);
    EXPECT_TRUE(InOrder(body, ExpectedOrder(reading)));
    for (const ReadingField &field : reading.report)
        EXPECT_TRUE(body.contains(field.caption + field.text)) << field.caption.toStdString();
    for (const QString &text : c.absent)
        EXPECT_FALSE(body.contains(Stripped(text))) << text.toStdString();

    // The ruling number large, beside its caption.
    EXPECT_TRUE(body.contains(reading.ruling.caption));
    const auto number = std::find_if(pages[0].words.begin(), pages[0].words.end(),
        [&](const Word &word) { return word.text == reading.ruling.text; });
    ASSERT_NE(number, pages[0].words.end());
    EXPECT_GT(number->box.height(), 30.0);

    bool mincho = false;
    bool gothic = false;
    for (const auto &[font, embedded] : pdf.fonts()) {
        EXPECT_TRUE(embedded) << font.toStdString();
        mincho = mincho || font.contains(u"Mincho");
        gothic = gothic || font.contains(u"Gothic");
    }
    EXPECT_TRUE(mincho && gothic);
}

INSTANTIATE_TEST_SUITE_P(Table, SheetTest,
    testing::Values(SheetCase { "normal result", 3, {}, 2, {} },
        SheetCase { "number 100 shows the number and the report only", 100, {}, 1,
            { QStringLiteral("性格"), QStringLiteral("の意味") } },
        SheetCase { "items with empty names or meanings are left out", 8,
            [](GroupData &g) {
                g.itemName(2).clear();
                g.meaning(5, 8).clear();
            },
            2, { QStringLiteral("恋愛運の意味"), QStringLiteral("健康運") } },
        SheetCase { "line breaks kept and markup shown as text", 3,
            [](GroupData &g) {
                g.meaning(1, 3)
                    = QStringLiteral("<b>太字</b> &amp; <br>\r\n二行目\r\n\r\n　三段落目");
                g.itemName(2) = QStringLiteral("<i>恋愛運</i>");
            },
            2, {} },
        SheetCase { "a long meaning flows onto the next pages", 3,
            [](GroupData &g) { g.meaning(4, 3) = LongMeaning(); }, 3, {} }),
    RowNameOf<SheetCase>);

// A meaning of many thousand lines: the sheet stops at its page limit, and its last page says so
// above the signature line.
TEST(SheetLimitTest, AMeaningBeyondThePageLimitEndsWithANote)
{
    QString meaning;
    for (int line = 1; line <= 20'000; ++line)
        meaning += QStringLiteral("行%1\r\n").arg(line);
    const Reading reading = SheetReading(3, [&](GroupData &g) { g.meaning(2, 3) = meaning; });
    const SheetPdf pdf(reading);
    EXPECT_EQ(pdf.info(QStringLiteral("Pages")), QString::number(ReadingSheetPageLimit));
    const std::vector<Page> pages = pdf.pages();
    ASSERT_EQ(int(pages.size()), ReadingSheetPageLimit);
    const QString last = pages.back().textBetween(0, pages.back().size.height());
    const QString note = Stripped(reading.omissionNote.arg(ReadingSheetPageLimit));
    EXPECT_TRUE(InOrder(last, { note, reading.signatureCaption })) << last.toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("%1/%1").arg(ReadingSheetPageLimit)));
    // The items after the long one are left out with the rest.
    EXPECT_FALSE(last.contains(QStringLiteral("仕事運")));
}

// A name of a hundred thousand characters (a list given as one line): the sheet shows its
// beginning and its length, in the header and in the document's title.
TEST(SheetLimitTest, AVeryLongNameShowsItsBeginningAndItsLength)
{
    Report report;
    const Reading reading = MakeReading(
        { QString(100'000, u'A'), 3, report }, SheetGroup(), QString(), QDate(2024, 5, 3));
    const SheetPdf pdf(reading);
    const QString shown
        = QString(ReadingNameShownCharacters, u'A') + QStringLiteral("…（全 100000 文字）");
    EXPECT_EQ(pdf.info(QStringLiteral("Title")), QStringLiteral("鑑定書 ") + shown);
    const std::vector<Page> pages = pdf.pages();
    ASSERT_FALSE(pages.empty());
    const QString first = pages.front().textBetween(0, pages.front().size.height());
    EXPECT_TRUE(first.contains(Stripped(shown))) << first.left(400).toStdString();
}

// A line break in a meaning ends its line: the next one starts on a line of its own.
TEST(SheetLinesTest, ALineBreakStartsANewLine)
{
    const Reading reading = SheetReading(
        3, [](GroupData &g) { g.meaning(1, 3) = QStringLiteral("一行目です\r\n二行目です"); });
    const std::vector<Page> pages = SheetPdf(reading).pages();
    auto top = [&](const QString &text) {
        for (const Word &word : pages.at(0).words) {
            if (word.text.contains(text))
                return word.box.top();
        }
        ADD_FAILURE() << "no " << text.toStdString();
        return 0.0;
    };
    EXPECT_GT(top(QStringLiteral("二行目です")), top(QStringLiteral("一行目です")) + 10);
}

// A printer's paper that is not A4: the sheet takes its size and lays itself out anew.
TEST(SheetPageSizeTest, TakesTheDevicesPageSize)
{
    const Reading reading = SheetReading(3, [](GroupData &g) { g.meaning(4, 3) = LongMeaning(); });
    const SheetPdf pdf(reading, QPageSize(QPageSize::Letter));
    EXPECT_TRUE(pdf.info(QStringLiteral("Page size")).startsWith(u"612 x 792 pts (letter)"));
    const std::vector<Page> pages = pdf.pages();
    EXPECT_TRUE(InOrder(BodyText(pages, reading), ExpectedOrder(reading)));
}

// The first page drawn by pdftoppm: the page's size in pixels, ink inside the margins, and
// nothing in the side margins.
TEST(SheetPictureTest, PageOneRendersInsideTheMargins)
{
    const Reading reading
        = SheetReading(3, [](GroupData &g) { g.meaning(1, 3) = QString(400, u'W'); });
    const SheetPdf pdf(reading);
    QTemporaryDir dir;
    RunTool(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-f"), QStringLiteral("1"),
            QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
            QStringLiteral("-png"), pdf.path(), dir.filePath(QStringLiteral("page")) });
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.size(), QSize(414, 585)); // A4 at 50 dots per inch, rounded up
    const int margin = int(SideMm / 25.4 * 50) - 1;
    int inked = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const bool ink = qGray(page.pixel(x, y)) < 200;
            if (x < margin || x >= page.width() - margin) {
                ASSERT_FALSE(ink) << "ink in the side margin at " << x << ", " << y;
            }
            inked += ink;
        }
    }
    EXPECT_GT(inked, page.width() * page.height() / 100);
}

} // namespace

int main(int argc, char *argv[])
{
    // Fonts need an application; the sheet never shows a window.
    std::vector<char *> arguments(argv, argv + argc);
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    arguments.insert(arguments.begin() + 1, { platform, offscreen });
    int count = int(arguments.size());
    QGuiApplication app(count, arguments.data());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
