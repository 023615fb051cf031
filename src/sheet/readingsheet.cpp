#include "readingsheet.h"

#include "artwork/artwork.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The sheet's colours: ink for the texts, a deep blue for the headings and the star, grey for the
// captions and rules, a dark red for the number.
const QColor Ink(28, 28, 32);
const QColor Navy(28, 44, 104);
const QColor Muted(104, 108, 120);
const QColor RuleColor(168, 176, 200);
const QColor Accent(146, 26, 30);

// IPA's faces first; on a system without them (Windows) the faces they stand for.
const QStringList Mincho = { QStringLiteral("IPAMincho"), QStringLiteral("IPA明朝"),
    QStringLiteral("ＭＳ 明朝"), QStringLiteral("MS Mincho") };
const QStringList PMincho = { QStringLiteral("IPAPMincho"), QStringLiteral("IPAP明朝"),
    QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("MS PMincho") };
const QStringList Gothic = { QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック"),
    QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic") };

// Body text: size and line pitch.
constexpr double BodyPoints = 10.5;
constexpr double BodyLeading = 1.85;

using Lines = std::shared_ptr<QTextLayout>;

// Lays the reading out page by page (a list of drawing steps per page), then paints the pages
// with their running heads and feet, once their number is known. All lengths are in the device's
// pixels, whatever its resolution.
class SheetLayout {
public:
    SheetLayout(const Reading &reading, QPagedPaintDevice &device, const SheetFigure &figure)
        : m_reading(reading)
        , m_figure(figure)
        , m_device(device)
        , m_dpi(device.logicalDpiY())
    {
        const QPageLayout page = device.pageLayout();
        const int resolution = device.logicalDpiX();
        // Painter coordinates start at the device's printable area.
        const QPointF origin = page.paintRectPixels(resolution).topLeft();
        m_paper = QRectF(page.fullRectPixels(resolution)).translated(-origin);
        m_body = m_paper.adjusted(mm(22), mm(20), -mm(22), -mm(24));
    }

    int paint()
    {
        layOut();
        QPainter painter;
        if (!painter.begin(&m_device))
            return 0;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const int count = int(m_pages.size());
        // Elided once for all pages: the name may be long.
        const QString head = count > 1 ? runningHead() : QString();
        for (int page = 0; page < count; ++page) {
            if (page > 0)
                m_device.newPage();
            painter.save();
            for (const Step &step : m_pages[std::size_t(page)])
                step(painter);
            paintFoot(painter, page, count);
            if (page > 0)
                paintRunningHead(painter, head);
            painter.restore();
        }
        return count;
    }

private:
    using Step = std::function<void(QPainter &)>;

    double mm(double length) const { return length * m_dpi / 25.4; }
    double pt(double points) const { return points * m_dpi / 72.0; }

    QFont font(const QStringList &families, double points, double letterSpacingEm = 0) const
    {
        QFont font;
        font.setFamilies(families);
        font.setPointSizeF(points);
        font.setHintingPreference(QFont::PreferNoHinting);
        if (letterSpacingEm > 0)
            font.setLetterSpacing(QFont::AbsoluteSpacing, points * letterSpacingEm);
        return QFont(font, &m_device);
    }

    // ---- Laying out ---------------------------------------------------------------------------

    void layOut()
    {
        m_pages.clear();
        m_pages.emplace_back();
        m_y = m_body.top();
        m_full = false;
        m_reserveLastPage = true;
        layOutTitle();
        layOutHeader();
        layOutReport();
        layOutFigure();
        layOutItems();
        m_reserveLastPage = false;
        if (m_full) {
            // The room for the note and the signature was kept free on the last page.
            m_full = false;
            m_y = m_fullAt + mm(2);
            flow(lines(m_reading.omissionNote.arg(ReadingSheetPageLimit), font(Gothic, 9, 0.1),
                     m_body.width()),
                Accent, m_body.left(), pt(16));
        }
        layOutSignature();
    }

    // Nothing more is placed once the sheet has reached its page limit.
    void add(Step step)
    {
        if (!m_full)
            m_pages.back().push_back(std::move(step));
    }

    // What the last page keeps free below its text: the omission note and the signature.
    double lastPageReserve() const { return pt(16) + mm(2) + signatureHeight(); }

    double pageTop() const { return m_pages.size() > 1 ? m_body.top() + mm(10) : m_body.top(); }

    // Starts a new page when the height does not fit below the current place (never on a page
    // still empty, so that a line taller than the page cannot ask for pages without end). On the
    // last page that the limit allows, the sheet is full instead: false from then on.
    bool keep(double height)
    {
        if (m_full)
            return false;
        const bool last = int(m_pages.size()) >= ReadingSheetPageLimit;
        const double bottom = m_body.bottom() - (last && m_reserveLastPage ? lastPageReserve() : 0);
        if (m_y + height <= bottom || m_y <= pageTop())
            return true;
        if (last) {
            m_full = true;
            m_fullAt = m_y;
            return false;
        }
        m_pages.emplace_back();
        m_y = pageTop();
        return true;
    }

    // A text broken into lines of the width; its lines are placed later. At most as many lines
    // as the pages left could hold: the rest of a long text is never laid out.
    Lines lines(const QString &text, const QFont &font, double width,
        Qt::Alignment alignment = Qt::AlignLeft) const
    {
        auto layout = std::make_shared<QTextLayout>(text, font, &m_device);
        QTextOption option(alignment);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        const double smallestPitch = pt(7);
        const double linesLeft = (ReadingSheetPageLimit - double(m_pages.size()) + 1)
            * m_body.height() / smallestPitch;
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            if (layout->lineCount() > linesLeft)
                break;
        }
        layout->endLayout();
        return layout;
    }

    // Places the lines one below the other, each in a band of the pitch, moving to a new page
    // between two lines where the page is full.
    void flow(const Lines &layout, const QColor &color, double left, double pitch)
    {
        for (int i = 0; i < layout->lineCount(); ++i) {
            if (!keep(pitch))
                return;
            const QTextLine line = layout->lineAt(i);
            const QPointF at(left, m_y + (pitch - line.height()) / 2);
            add([layout, i, at, color](QPainter &painter) {
                const QTextLine drawn = layout->lineAt(i);
                painter.setPen(color);
                drawn.draw(&painter, at - drawn.position());
            });
            m_y += pitch;
        }
    }

    void rule(double left, double right, double y, double width, const QColor &color)
    {
        add([=](QPainter &painter) {
            painter.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(left, y), QPointF(right, y));
        });
    }

    void layOutTitle()
    {
        const double radius = mm(8.5);
        const QPointF centre(m_body.center().x(), m_y + radius);
        add([centre, radius](
                QPainter &painter) { Artwork::PaintPrintedStar(painter, centre, radius); });
        m_y += 2 * radius + mm(4);

        const QFont titleFont = font(Gothic, 22, 0.6);
        const Lines title
            = lines(m_reading.title, titleFont, m_body.width() + pt(22) * 0.6, Qt::AlignHCenter);
        flow(title, Navy, m_body.left(), pt(30));
        m_y += mm(3);
        rule(m_body.left(), m_body.right(), m_y, pt(1.1), Navy);
        rule(m_body.left(), m_body.right(), m_y + pt(3), pt(0.4), Navy);
        m_y += mm(9);
    }

    // The name, the group and the date on the left; the ruling number framed on the right.
    void layOutHeader()
    {
        const double boxWidth = mm(44);
        const double boxHeight = mm(40);
        const QRectF box(m_body.right() - boxWidth, m_y, boxWidth, boxHeight);
        layOutNumberBox(box);

        const double width = box.left() - mm(10) - m_body.left();
        const std::size_t firstPage = m_pages.size();
        for (std::size_t i = 0; i < m_reading.fields.size(); ++i) {
            const ReadingField &field = m_reading.fields[i];
            const bool name = i == 0;
            keep(pt(9) * 1.6 + pt(name ? 18 : 12) * 1.5);
            flow(
                lines(field.caption, font(Gothic, 8.5, 0.15), width), Muted, m_body.left(), pt(14));
            const double points = name ? 18 : 12;
            flow(lines(field.text, font(PMincho, points), width), Ink, m_body.left(),
                pt(points) * 1.45);
            m_y += mm(1.2);
            rule(m_body.left(), m_body.left() + width, m_y, pt(0.35), RuleColor);
            m_y += mm(4);
        }
        if (m_pages.size() == firstPage)
            m_y = std::max(m_y, box.bottom() + mm(4));
        m_y += mm(4);
    }

    void layOutNumberBox(const QRectF &box)
    {
        const QFont captionFont = font(Gothic, 9, 0.3);
        // The number as large as fits: a special number may have several digits.
        QFont numberFont = font(PMincho, 44);
        for (double points = 44; points > 12; points -= 2) {
            numberFont = font(PMincho, points);
            if (QFontMetricsF(numberFont, &m_device).horizontalAdvance(m_reading.ruling.text)
                <= box.width() - mm(8))
                break;
        }
        const Lines caption = lines(
            m_reading.ruling.caption, captionFont, box.width() + pt(9) * 0.3, Qt::AlignHCenter);
        const Lines number
            = lines(m_reading.ruling.text, numberFont, box.width(), Qt::AlignHCenter);
        const double lineWidth = pt(0.4);
        add([=, this](QPainter &painter) {
            painter.setPen(QPen(Navy, pt(1.1)));
            painter.setBrush(QColor(248, 249, 253));
            painter.drawRect(box);
            painter.setPen(QPen(Navy, lineWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(box.adjusted(mm(1.3), mm(1.3), -mm(1.3), -mm(1.3)));
            painter.setPen(Muted);
            const QTextLine captionLine = caption->lineAt(0);
            captionLine.draw(
                &painter, QPointF(box.left(), box.top() + mm(5)) - captionLine.position());
            painter.setPen(Accent);
            const QTextLine numberLine = number->lineAt(0);
            const double free = box.height() - mm(10);
            numberLine.draw(&painter,
                QPointF(box.left(), box.top() + mm(10) + (free - numberLine.height()) / 2)
                    - numberLine.position());
        });
    }

    // The report: its caption, then its six titles and numbers in two rows of three.
    void layOutReport()
    {
        const double rowHeight = mm(8);
        keep(pt(14) + 2 * rowHeight + mm(2));
        flow(lines(m_reading.reportCaption, font(Gothic, 9.5, 0.2), m_body.width()), Navy,
            m_body.left(), pt(16));
        const QFont titleFont = font(Gothic, 8.5);
        const QFont numberFont = font(PMincho, 11.5);
        const double cellWidth = m_body.width() / 3;
        rule(m_body.left(), m_body.right(), m_y, pt(0.6), RuleColor);
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 3; ++column) {
                const ReadingField &field = m_reading.report[std::size_t(row * 3 + column)];
                const double left = m_body.left() + column * cellWidth;
                const QRectF cell(left + mm(2), m_y, cellWidth - mm(6), rowHeight);
                const Lines title = lines(field.caption, titleFont, cell.width());
                const Lines number = lines(field.text, numberFont, cell.width(), Qt::AlignRight);
                add([=](QPainter &painter) {
                    for (const auto &[layout, color] :
                        { std::pair(title, Muted), std::pair(number, Ink) }) {
                        const QTextLine line = layout->lineAt(0);
                        painter.setPen(color);
                        line.draw(&painter,
                            QPointF(cell.left(), cell.center().y() - line.ascent() * 0.55)
                                - QPointF(line.position().x(), line.position().y()));
                    }
                });
            }
            m_y += rowHeight;
            rule(m_body.left(), m_body.right(), m_y, pt(row == 1 ? 0.6 : 0.3), RuleColor);
        }
        m_y += mm(10);
    }

    // The figure across the text's width, on one page.
    void layOutFigure()
    {
        if (!m_figure.paint || m_figure.heightPerWidth <= 0)
            return;
        const double height = m_body.width() * m_figure.heightPerWidth;
        if (!keep(height + mm(2)))
            return;
        const QRectF area(m_body.left(), m_y, m_body.width(), height);
        const QFont figureFont = font(Gothic, 9);
        add([this, area, figureFont](QPainter &painter) {
            painter.save();
            painter.setFont(figureFont);
            m_figure.paint(painter, area);
            painter.restore();
        });
        m_y += height + mm(8);
    }

    // Each item: a small star and its name, a rule, and its meaning, paragraph by paragraph. The
    // paragraphs are laid out one at a time, as they are placed, until the sheet is full.
    void layOutItems()
    {
        const QFont headingFont = font(Gothic, 12.5, 0.08);
        const QFont bodyFont = font(Mincho, BodyPoints);
        const double pitch = pt(BodyPoints) * BodyLeading;
        const double indent = mm(6);
        for (const ReadingItem &item : m_reading.items) {
            if (m_full)
                return;
            const Lines heading = lines(item.name, headingFont, m_body.width() - indent);
            const QStringView meaning(item.meaning);
            qsizetype start = 0;
            const auto nextParagraph = [&] {
                qsizetype end = meaning.indexOf(u'\n', start);
                if (end < 0)
                    end = meaning.size();
                const Lines paragraph = lines(meaning.sliced(start, end - start).toString(),
                    bodyFont, m_body.width(), Qt::AlignJustify);
                start = end + 1;
                return paragraph;
            };
            const Lines first = nextParagraph();
            // The heading stays with the first two lines of its meaning.
            const int firstLines = std::min(2, first->lineCount());
            const double headingHeight = heading->lineCount() * pt(20) + mm(3.5);
            if (!keep(headingHeight + firstLines * pitch))
                return;

            const double starY = m_y + pt(10);
            const double starX = m_body.left() + mm(2.2);
            add([this, starX, starY](QPainter &painter) {
                Artwork::PaintPrintedStar(painter, QPointF(starX, starY), mm(2.3));
            });
            flow(heading, Navy, m_body.left() + indent, pt(20));
            m_y += mm(1);
            rule(m_body.left(), m_body.right(), m_y, pt(0.5), RuleColor);
            m_y += mm(2.5);
            flow(first, Ink, m_body.left(), pitch);
            while (!m_full && start <= meaning.size())
                flow(nextParagraph(), Ink, m_body.left(), pitch);
            m_y += mm(8);
        }
    }

    // At the end, on the right: the caption and a line for the practitioner's name or seal.
    double signatureHeight() const { return mm(14) + mm(4) + mm(4); }

    void layOutSignature()
    {
        const double width = mm(72);
        const double height = mm(14);
        keep(height + mm(4));
        m_y += mm(4);
        const double left = m_body.right() - width;
        flow(lines(m_reading.signatureCaption, font(Gothic, 9, 0.3), width), Muted, left, pt(14));
        m_y += height - pt(14);
        rule(left, m_body.right(), m_y, pt(0.6), Navy);
    }

    // ---- The parts of every page --------------------------------------------------------------

    void paintFoot(QPainter &painter, int page, int count) const
    {
        const QFont footFont = font(Gothic, 7.5, 0.1);
        const double y = m_paper.bottom() - mm(14);
        painter.setPen(QPen(RuleColor, pt(0.4)));
        painter.drawLine(QPointF(m_body.left(), y), QPointF(m_body.right(), y));
        painter.setFont(footFont);
        painter.setPen(Muted);
        const QRectF band(m_body.left(), y + mm(1.5), m_body.width(), mm(6));
        painter.drawText(band, Qt::AlignLeft | Qt::AlignTop, m_reading.maker);
        painter.drawText(band, Qt::AlignRight | Qt::AlignTop,
            QStringLiteral("%1 / %2").arg(page + 1).arg(count));
    }

    QFont headFont() const { return font(Gothic, 7.5, 0.1); }

    // The title and the first line of the name, cut to what fits beside the date.
    QString runningHead() const
    {
        const QFontMetricsF metrics(headFont(), &m_device);
        const QString date = m_reading.fields.back().text;
        const QString name = m_reading.fields.front().text.section(u'\n', 0, 0);
        const double dateWidth = metrics.horizontalAdvance(date) + mm(4);
        return metrics.elidedText(m_reading.title + QStringLiteral("　") + name, Qt::ElideRight,
            m_body.width() - dateWidth);
    }

    // On the pages after the first: the title and the name, and the date, above a rule.
    void paintRunningHead(QPainter &painter, const QString &head) const
    {
        const QString date = m_reading.fields.back().text;
        const QRectF band(m_body.left(), m_body.top(), m_body.width(), mm(5));
        painter.setFont(headFont());
        painter.setPen(Muted);
        painter.drawText(band, Qt::AlignLeft | Qt::AlignTop, head);
        painter.drawText(band, Qt::AlignRight | Qt::AlignTop, date);
        painter.setPen(QPen(RuleColor, pt(0.4)));
        const double y = m_body.top() + mm(5.5);
        painter.drawLine(QPointF(m_body.left(), y), QPointF(m_body.right(), y));
    }

    const Reading &m_reading;
    const SheetFigure &m_figure;
    QPagedPaintDevice &m_device;
    double m_dpi;
    QRectF m_paper;
    QRectF m_body;
    double m_y = 0;
    bool m_full = false; // the page limit is reached: nothing more is placed
    double m_fullAt = 0; // where the last page's text ended then
    bool m_reserveLastPage = true; // the items leave room for the note and the signature
    std::vector<std::vector<Step>> m_pages;
};

} // namespace

int PaintReadingSheet(const Reading &reading, QPagedPaintDevice &device, const SheetFigure &figure)
{
    return SheetLayout(reading, device, figure).paint();
}

QString ReadingSheetTitle(const Reading &reading)
{
    const QString name = reading.fields.empty() ? QString() : reading.fields.front().text;
    return (reading.title + u' ' + name.section(u'\n', 0, 0)).trimmed();
}

QByteArray ReadingSheetPdf(
    const Reading &reading, const QPageSize &pageSize, const SheetFigure &figure)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(pageSize);
        writer.setPageOrientation(QPageLayout::Portrait);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(1200);
        writer.setTitle(ReadingSheetTitle(reading));
        writer.setCreator(reading.maker);
        PaintReadingSheet(reading, writer, figure);
    }
    return pdf;
}
