#include "forecastsheet.h"

#include "chartsheet.h"

#include "chart/timeline.h"

#include <QPainter>
#include <QStringList>

#include <memory>

namespace {

using namespace ChartSheetText;

const QString Title = QStringLiteral("年運鑑定書");
const QString YearCaption = QStringLiteral("鑑定の年");
const QString GridCaption = QStringLiteral("この年の数");
const QString AgeTitle = QStringLiteral("年齢");
const QString PinnacleTitle = QStringLiteral("ピナクル数");
const QString ChallengeTitle = QStringLiteral("チャレンジ数");
const QString EssenceTitle = QStringLiteral("エッセンス");
const QString TransitTitle = QStringLiteral("トランジット");
const QString KarmicTitle = QStringLiteral("カルマ数");
const QString KarmicBody
    = QStringLiteral("計算の途中に 13・14・16・19 を含む数です（カッコ内はその数）。");

// The rows of the picture on paper, over its width: a row of about 7 mm on A4.
constexpr double FigureHeightPerWidth = 0.38;

QString numberText(const std::optional<std::int64_t> &number)
{
    return number ? QString::number(*number) : NoNumber;
}

// The ages of a period and their years; a last age below 0: the period runs on.
QString agesText(int fromAge, int toAge, int birthYear)
{
    if (toAge < 0)
        return QStringLiteral("%1歳～（%2年～）").arg(fromAge).arg(birthYear + fromAge);
    return QStringLiteral("%1～%2歳（%3～%4年）")
        .arg(fromAge)
        .arg(toAge)
        .arg(birthYear + fromAge)
        .arg(birthYear + toAge);
}

class ForecastBuilder {
public:
    ForecastBuilder(const GroupData &date, int item, Reading &sheet)
        : m_date(date)
        , m_item(item)
        , m_sheet(sheet)
    {
    }

    void add(const QString &heading, const QString &body)
    {
        m_sheet.items.push_back({ int(m_sheet.items.size()) + 1, heading, body });
    }

    // "計算　…" and the meaning of the number.
    QString body(const QString &working, const std::optional<std::int64_t> &number) const
    {
        if (!number)
            return working;
        const QString meaning = SheetMeaningOf(m_date, m_item, *number);
        const QString text = WorkingCaption + working;
        return meaning.isEmpty() ? text : text + u'\n' + meaning;
    }

private:
    const GroupData &m_date;
    int m_item;
    Reading &m_sheet;
};

void addPeriods(ForecastBuilder &builder, const ChartPeriods &periods, int birthYear)
{
    for (int period = 0; period < PeriodCount; ++period) {
        const int fromAge = period == 0 ? 0 : (*periods.ends)[std::size_t(period - 1)] + 1;
        const int toAge = period < PeriodCount - 1 ? (*periods.ends)[std::size_t(period)] : -1;
        const ChartNumber &pinnacle = periods.pinnacles[std::size_t(period)];
        const ChartNumber &challenge = periods.challenges[std::size_t(period)];
        const QString heading
            = QStringLiteral("第%1期　%2　%3 %4・%5 %6")
                  .arg(period + 1)
                  .arg(agesText(fromAge, toAge, birthYear), PinnacleTitle,
                      numberText(pinnacle.number), ChallengeTitle, numberText(challenge.number));
        builder.add(heading,
            PinnacleTitle + QStringLiteral("　")
                + builder.body(WorkingText(pinnacle), pinnacle.number) + u'\n' + ChallengeTitle
                + QStringLiteral("　")
                + builder.body(ChallengeWorkingText(challenge), challenge.number));
    }
}

} // namespace

QString ForecastSheetTitle()
{
    return Title;
}

ForecastSheet MakeForecastSheet(const Chart &chart, const ChartGroups &groups, int year,
    TimelineSpan span, int item, QDate date)
{
    ForecastSheet forecast;
    Reading &sheet = forecast.reading;
    sheet = MakeReading({}, GroupData(), QString(), date);
    sheet.title = Title;
    sheet.fields.clear();
    const QString typed = WithLineFeeds(chart.name.typed).trimmed();
    sheet.fields.push_back({ NameCaption, ShownName(typed) });
    const QString counted = WithLineFeeds(chart.name.counted).trimmed();
    if (counted != typed)
        sheet.fields.push_back({ CountedSpellingCaption, ShownName(counted) });
    sheet.fields.push_back({ BirthCaption, SheetBirthText(chart.birth) });
    const std::optional<int> age = chart.birth ? AgeInYear(*chart.birth, year) : std::nullopt;
    const int ageYears = age.value_or(0); // read only where there is an age
    sheet.fields.push_back({ YearCaption, QStringLiteral("%1年").arg(year) });
    sheet.fields.push_back({ DateCaption, ReadingDateText(date) }); // last: the running head's

    const GroupData &dateGroup = *groups.date;
    const ChartNumber personalYear
        = chart.birth ? PersonalYearNumber(dateGroup, *chart.birth, year) : ChartNumber {};
    const ChartPeriods periods
        = chart.birth ? PeriodsOf(dateGroup, *chart.birth, chart.lifePath) : ChartPeriods {};
    const ChartTransits transits = age
        ? TransitsAt(*groups.destiny, dateGroup, chart.name.counted, ageYears)
        : ChartTransits {};
    const int period = age && periods.ends ? PeriodAt(*periods.ends, ageYears) : -1;
    QString letters;
    for (const TransitLetter &letter : transits.letters)
        letters += letter.letter;

    sheet.ruling
        = { QStringLiteral("%1年の%2").arg(year).arg(ChartTitleOf(ChartNumberKind::PersonalYear)),
              numberText(personalYear.number) };
    sheet.reportCaption = GridCaption;
    sheet.report = { ReadingField { ChartTitleOf(ChartNumberKind::LifePath),
                         numberText(chart.lifePath.number) },
        ReadingField { AgeTitle, age ? QStringLiteral("%1歳").arg(ageYears) : NoNumber },
        ReadingField { PinnacleTitle,
            period >= 0 ? numberText(periods.pinnacles[std::size_t(period)].number) : NoNumber },
        ReadingField { ChallengeTitle,
            period >= 0 ? numberText(periods.challenges[std::size_t(period)].number) : NoNumber },
        ReadingField { EssenceTitle, numberText(transits.essence.number) },
        ReadingField { TransitTitle, letters.isEmpty() ? NoNumber : letters } };

    sheet.items.clear();
    ForecastBuilder builder(dateGroup, item, sheet);
    const auto [firstYear, yearCount] = TimelineYears(chart, span, QDate(year, 1, 1));
    forecast.picture = MakeTimelinePicture(chart, groups, firstYear, yearCount, date, year);
    if (!chart.birth) {
        builder.add(
            ChartTitleOf(ChartNumberKind::PersonalYear) + QStringLiteral("　") + NoNumber, NoDate);
        return forecast;
    }
    if (periods.ends)
        addPeriods(builder, periods, chart.birth->year());
    builder.add(
        QStringLiteral("%1年の%2　%3")
            .arg(year)
            .arg(ChartTitleOf(ChartNumberKind::PersonalYear), numberText(personalYear.number)),
        builder.body(WorkingText(personalYear), personalYear.number));
    const auto months = PersonalMonths(dateGroup, personalYear);
    for (int k = 1; k <= 12; ++k) {
        const ChartNumber &month = months[std::size_t(k - 1)];
        builder.add(QStringLiteral("%1月の個人月数　%2").arg(k).arg(numberText(month.number)),
            builder.body(WorkingText(month), month.number));
    }
    if (transits.essence.number) {
        builder.add(QStringLiteral("%1（%2歳）　%3　%4 %5")
                        .arg(EssenceTitle)
                        .arg(ageYears)
                        .arg(numberText(transits.essence.number), TransitTitle, letters),
            builder.body(WorkingText(transits.essence), transits.essence.number));
    } else {
        builder.add(EssenceTitle + QStringLiteral("　") + NoNumber, NoLetters);
    }
    const std::vector<KarmicMark> marks = KarmicMarks(chart);
    if (!marks.empty()) {
        QStringList shown;
        for (const KarmicMark &mark : marks)
            shown.append(QStringLiteral("%1（%2）").arg(ChartTitleOf(mark.kind)).arg(mark.number));
        builder.add(KarmicTitle + QStringLiteral("　") + shown.join(u'、'), KarmicBody);
    }
    builder.add(BirthGridTitle, BirthGridText(BirthGrid(*chart.birth), chart.name.digitCounts));
    return forecast;
}

SheetFigure ForecastFigure(const TimelinePicture &picture)
{
    auto shared = std::make_shared<TimelinePicture>(picture);
    return { FigureHeightPerWidth, [shared](QPainter &painter, const QRectF &area) {
                PaintTimelinePicture(painter, *shared, area);
            } };
}

QByteArray ForecastSheetPdf(const ForecastSheet &sheet, const QPageSize &pageSize)
{
    return ReadingSheetPdf(sheet.reading, pageSize, ForecastFigure(sheet.picture));
}
