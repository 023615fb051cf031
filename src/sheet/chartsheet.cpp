#include "chartsheet.h"

#include "chart/chartdate.h"
#include "readingsheet.h"

#include <QStringList>

namespace {

using namespace ChartSheetText;

const QString Title = QStringLiteral("数秘チャート");
const QString CurrentNameCaption = QStringLiteral("現在のお名前");
const QString YearCaption = QStringLiteral("個人年数の年");
const QString GridCaption = QStringLiteral("数秘の数");
const QString CurrentSuffix = QStringLiteral("（現在のお名前）");
const QString FullLinesCaption = QStringLiteral("そろった線　");
const QString EmptyLinesCaption = QStringLiteral("空の線　");
const QString NoLine = QStringLiteral("なし");

QString linesText(const std::vector<std::array<int, 3>> &lines)
{
    QStringList texts;
    for (const auto &line : lines)
        texts.append(QStringLiteral("%1-%2-%3").arg(line[0]).arg(line[1]).arg(line[2]));
    return texts.isEmpty() ? NoLine : texts.join(u'、');
}

QString numberText(const ChartNumber &number)
{
    return number.number ? QString::number(*number.number) : NoNumber;
}

class SheetBuilder {
public:
    SheetBuilder(const ChartGroups &groups, const ChartItems &items, Reading &sheet)
        : m_groups(groups)
        , m_items(items)
        , m_sheet(sheet)
    {
    }

    void number(ChartNumberKind kind, const ChartNumber &number, const QString &suffix,
        const QString &whenEmpty)
    {
        QString body;
        if (number.number) {
            body = WorkingCaption + WorkingText(number);
            const QString meaning = SheetMeaningOf(groupOf(kind), itemOf(kind), *number.number);
            if (!meaning.isEmpty())
                body += u'\n' + meaning;
        } else {
            body = whenEmpty;
        }
        add(ChartTitleOf(kind) + suffix + QStringLiteral("　") + numberText(number), body);
    }

    // 欠落数 or 最多数: the numbers, the letters each number has, and the meaning of each.
    void numberList(ChartNumberKind kind, const std::optional<std::vector<int>> &numbers,
        const std::optional<std::array<int, 9>> &counts, const QString &suffix)
    {
        if (!numbers || !counts) {
            add(ChartTitleOf(kind) + suffix + QStringLiteral("　") + NoNumber, NoLetters);
            return;
        }
        QStringList perNumber;
        for (int n = 1; n <= 9; ++n)
            perNumber.append(QStringLiteral("%1：%2").arg(n).arg((*counts)[std::size_t(n - 1)]));
        QString body = QStringLiteral("数ごとの文字数　") + perNumber.join(QStringLiteral("　"));
        for (const int n : *numbers) {
            const QString meaning = SheetMeaningOf(groupOf(kind), itemOf(kind), n);
            if (!meaning.isEmpty())
                body += QStringLiteral("\n%1　").arg(n) + meaning;
        }
        const QString shown = numbers->empty() ? NoNumber : NumberListText(*numbers);
        add(ChartTitleOf(kind) + suffix + QStringLiteral("　") + shown, body);
    }

    // 誕生数の表 with the name's counts as its second layer.
    void birthGrid(const Chart &chart)
    {
        if (!chart.birth) {
            add(BirthGridTitle + QStringLiteral("　") + NoNumber, NoDate);
            return;
        }
        add(BirthGridTitle, BirthGridText(BirthGrid(*chart.birth), chart.name.digitCounts));
    }

private:
    const GroupData &groupOf(ChartNumberKind kind) const { return GroupOf(kind, m_groups); }
    int itemOf(ChartNumberKind kind) const { return m_items[std::size_t(kind)]; }

    void add(const QString &heading, const QString &body)
    {
        m_sheet.items.push_back({ int(m_sheet.items.size()) + 1, heading, body });
    }

    const ChartGroups &m_groups;
    const ChartItems &m_items;
    Reading &m_sheet;
};

void addNameNumbers(
    SheetBuilder &builder, const ChartName &name, bool hasDate, const QString &suffix)
{
    builder.number(ChartNumberKind::Destiny, name.destiny, suffix, NoLetters);
    builder.number(ChartNumberKind::Soul, name.soul, suffix, NoLetters);
    builder.number(ChartNumberKind::Personality, name.personality, suffix, NoLetters);
    builder.number(ChartNumberKind::Maturity, name.maturity, suffix, hasDate ? NoLetters : NoDate);
    builder.numberList(ChartNumberKind::Missing, name.missing, name.digitCounts, suffix);
    builder.numberList(ChartNumberKind::Most, name.most, name.digitCounts, suffix);
}

} // namespace

QString BirthGridText(
    const std::array<int, 9> &dateCounts, const std::optional<std::array<int, 9>> &nameCounts)
{
    QStringList rows;
    for (const auto &row : BirthGridRows) {
        QStringList cells;
        for (const int n : row) {
            const int count = dateCounts[std::size_t(n - 1)];
            QString cell
                = QStringLiteral("%1：").arg(n) + (count > 0 ? QString::number(count) : NoNumber);
            if (nameCounts)
                cell += u'／' + QString::number((*nameCounts)[std::size_t(n - 1)]);
            cells.append(cell);
        }
        rows.append(cells.join(QStringLiteral("　")));
    }
    rows.append(FullLinesCaption + linesText(GridLinesIn(dateCounts, GridLineState::Full)));
    rows.append(EmptyLinesCaption + linesText(GridLinesIn(dateCounts, GridLineState::Empty)));
    return rows.join(u'\n');
}

QString SheetBirthText(const std::optional<QDate> &birth)
{
    if (!birth)
        return NoNumber;
    const QString japanese = JapaneseDateText(*birth);
    const QString western = WesternDateText(*birth);
    return japanese.isEmpty() ? western : western + QStringLiteral("（") + japanese + u'）';
}

QString SheetMeaningOf(const GroupData &group, int chosenItem, std::int64_t number)
{
    const int item = ShownItem(group, chosenItem, number);
    return SheetItemMeaningText(group, item, MeaningOf(group, item, number));
}

QString ChartSheetTitle()
{
    return Title;
}

Reading MakeChartSheet(
    const Chart &chart, const ChartGroups &groups, const ChartItems &items, QDate date)
{
    // The reading sheet's own texts (maker, signature, page-limit note) where the chart has none.
    Reading sheet = MakeReading({}, GroupData(), QString(), date);
    sheet.title = Title;
    sheet.fields.clear();
    const QString typed = WithLineFeeds(chart.name.typed).trimmed();
    sheet.fields.push_back({ NameCaption, ShownName(typed) });
    const QString counted = WithLineFeeds(chart.name.counted).trimmed();
    if (counted != typed)
        sheet.fields.push_back({ CountedSpellingCaption, ShownName(counted) });
    if (chart.currentName) {
        sheet.fields.push_back(
            { CurrentNameCaption, ShownName(WithLineFeeds(chart.currentName->typed).trimmed()) });
    }
    sheet.fields.push_back({ BirthCaption, SheetBirthText(chart.birth) });
    sheet.fields.push_back({ YearCaption, QStringLiteral("%1年").arg(chart.year) });
    sheet.fields.push_back({ DateCaption, ReadingDateText(date) }); // last: the running head's

    sheet.ruling = { ChartTitleOf(ChartNumberKind::LifePath), numberText(chart.lifePath) };
    sheet.reportCaption = GridCaption;
    const std::array<std::pair<ChartNumberKind, const ChartNumber *>, 6> grid { {
        { ChartNumberKind::Birthday, &chart.birthday },
        { ChartNumberKind::Destiny, &chart.name.destiny },
        { ChartNumberKind::Soul, &chart.name.soul },
        { ChartNumberKind::Personality, &chart.name.personality },
        { ChartNumberKind::Maturity, &chart.name.maturity },
        { ChartNumberKind::PersonalYear, &chart.personalYear },
    } };
    for (std::size_t i = 0; i < grid.size(); ++i)
        sheet.report[i] = { ChartTitleOf(grid[i].first), numberText(*grid[i].second) };

    sheet.items.clear();
    SheetBuilder builder(groups, items, sheet);
    const bool hasDate = chart.birth.has_value();
    builder.number(ChartNumberKind::LifePath, chart.lifePath, {}, NoDate);
    builder.number(ChartNumberKind::Birthday, chart.birthday, {}, NoDate);
    builder.birthGrid(chart);
    addNameNumbers(builder, chart.name, hasDate, {});
    builder.number(ChartNumberKind::PersonalYear, chart.personalYear, {}, NoDate);
    if (chart.currentName)
        addNameNumbers(builder, *chart.currentName, hasDate, CurrentSuffix);
    return sheet;
}

QByteArray ChartSheetPdf(const Reading &sheet, const QPageSize &pageSize)
{
    return ReadingSheetPdf(sheet, pageSize);
}
