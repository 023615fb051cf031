#include "timeline.h"

#include "state/letterindex.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::array<std::int64_t, 4> KarmicNumbers { 13, 14, 16, 19 };

std::int64_t digitSum(std::int64_t number)
{
    std::int64_t sum = 0;
    for (; number > 0; number /= 10)
        sum += number % 10;
    return sum;
}

// A number that stays as it is: a part taken whole into a sum.
ChartStep wholeStep(std::int64_t number)
{
    ChartStep step;
    step.from = number;
    step.number = number;
    return step;
}

ChartNumber numberOf(std::vector<ChartStep> parts, ChartStep total)
{
    ChartNumber number;
    number.number = total.number;
    number.parts = std::move(parts);
    number.total = std::move(total);
    return number;
}

// value(first + second), with the two addends as parts.
ChartNumber valueOfSum(const GroupData &date, ChartStep first, ChartStep second)
{
    const std::int64_t sum = first.number + second.number;
    return numberOf({ std::move(first), std::move(second) }, ReduceValue(date, sum));
}

// |first − second|, with the two terms as parts.
ChartNumber difference(ChartStep first, ChartStep second)
{
    const std::int64_t number = std::abs(first.number - second.number);
    return numberOf({ std::move(first), std::move(second) }, wholeStep(number));
}

QString yearDigits(int year)
{
    return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

QString stepText(const ChartStep &step)
{
    ChartNumber alone;
    alone.number = step.number;
    alone.total = step;
    return WorkingText(alone);
}

bool isNameBlank(QChar c)
{
    return c.isSpace();
}

// The letters of one name part that last at least a year, in order.
std::vector<TransitLetter> transitLettersOf(const GroupData &destiny, QStringView part)
{
    std::vector<TransitLetter> letters;
    for (const QChar c : part) {
        const int years = TransitYearsOf(destiny, c);
        if (years > 0)
            letters.push_back({ c.toUpper(), years });
    }
    return letters;
}

std::optional<TransitLetter> letterAt(const std::vector<TransitLetter> &letters, int age)
{
    int cycle = 0;
    for (const TransitLetter &letter : letters)
        cycle += letter.years;
    if (cycle == 0)
        return std::nullopt;
    int rest = age % cycle;
    for (const TransitLetter &letter : letters) {
        if (rest < letter.years)
            return letter;
        rest -= letter.years;
    }
    return std::nullopt;
}

void addMarks(std::vector<KarmicMark> &marks, ChartNumberKind kind, const ChartNumber &number)
{
    if (!number.number)
        return;
    const auto mark = [&](std::int64_t n) {
        if (!IsKarmicNumber(n))
            return;
        const KarmicMark found { kind, int(n) };
        if (std::find(marks.begin(), marks.end(), found) == marks.end())
            marks.push_back(found);
    };
    const auto markStep = [&](const ChartStep &step) {
        if (step.digits.isEmpty())
            mark(step.from);
        for (int i = 0; i < step.passes.count; ++i)
            mark(step.passes.sums[i]);
    };
    for (const ChartStep &part : number.parts)
        markStep(part);
    markStep(number.total);
}

} // namespace

std::int64_t RootOf(std::int64_t number)
{
    number = std::abs(number);
    while (number >= 10)
        number = digitSum(number);
    return number;
}

ChartStep RootStep(std::int64_t number)
{
    ChartStep step;
    step.from = std::abs(number);
    for (std::int64_t rest = step.from; rest >= 10;) {
        rest = digitSum(rest);
        step.passes.append(rest);
    }
    step.number = RootOf(number);
    return step;
}

ChartPeriods PeriodsOf(const GroupData &date, QDate birth, const ChartNumber &lifePath)
{
    ChartPeriods periods;
    if (!birth.isValid())
        return periods;
    int year = 0, month = 0, day = 0;
    birth.getDate(&year, &month, &day);
    const ChartStep m = ReduceValue(date, month);
    const ChartStep d = ReduceValue(date, day);
    const ChartStep y = ReduceByPasses(date, yearDigits(year));
    auto &p = periods.pinnacles;
    p[0] = valueOfSum(date, m, d);
    p[1] = valueOfSum(date, d, y);
    p[2] = valueOfSum(date, wholeStep(*p[0].number), wholeStep(*p[1].number));
    p[3] = valueOfSum(date, m, y);

    const ChartStep a = RootStep(month), b = RootStep(day), c = RootStep(year);
    auto &ch = periods.challenges;
    ch[0] = difference(a, b);
    ch[1] = difference(b, c);
    ch[2] = difference(wholeStep(*ch[0].number), wholeStep(*ch[1].number));
    ch[3] = difference(a, c);

    if (lifePath.number) {
        const int end = 36 - int(RootOf(*lifePath.number));
        periods.ends = std::array<int, PeriodCount - 1> { end, end + 9, end + 18 };
    }
    return periods;
}

int PeriodAt(const std::array<int, PeriodCount - 1> &ends, int age)
{
    int period = 0;
    while (period < PeriodCount - 1 && age > ends[period])
        ++period;
    return period;
}

QString ChallengeWorkingText(const ChartNumber &challenge)
{
    if (!challenge.number || challenge.parts.size() != 2)
        return {};
    QStringList reduced;
    for (const ChartStep &part : challenge.parts) {
        if (part.passes.count > 0)
            reduced.append(stepText(part));
    }
    QString text = reduced.join(QStringLiteral(", "));
    if (!text.isEmpty())
        text += QStringLiteral("; ");
    return text
        + QStringLiteral("|%1 − %2| = %3")
              .arg(challenge.parts[0].number)
              .arg(challenge.parts[1].number)
              .arg(*challenge.number);
}

std::array<ChartNumber, 12> PersonalMonths(const GroupData &date, const ChartNumber &personalYear)
{
    std::array<ChartNumber, 12> months;
    if (!personalYear.number)
        return months;
    for (int k = 1; k <= 12; ++k)
        months[k - 1] = valueOfSum(date, wholeStep(*personalYear.number), wholeStep(k));
    return months;
}

std::vector<ChartNumber> PersonalDays(
    const GroupData &date, const ChartNumber &personalMonth, int dayCount)
{
    std::vector<ChartNumber> days;
    if (!personalMonth.number)
        return days;
    days.reserve(std::max(dayCount, 0));
    for (int j = 1; j <= dayCount; ++j)
        days.push_back(valueOfSum(date, wholeStep(*personalMonth.number), wholeStep(j)));
    return days;
}

std::optional<int> AgeOn(QDate birth, QDate date)
{
    if (!birth.isValid() || !date.isValid() || date < birth)
        return std::nullopt;
    QDate birthday(date.year(), birth.month(), birth.day());
    if (!birthday.isValid())
        birthday = QDate(date.year(), 3, 1); // 29 February in a year without one
    const int age = date.year() - birth.year();
    return date < birthday ? age - 1 : age;
}

std::optional<int> AgeInYear(QDate birth, int year)
{
    if (!birth.isValid() || year < birth.year())
        return std::nullopt;
    return year - birth.year();
}

int TransitYearsOf(const GroupData &destiny, QChar letter)
{
    const int index = LetterIndexOf(letter.unicode());
    if (index < 0 || index >= 26)
        return 0;
    std::int64_t sum = 0;
    for (const QChar c : destiny.Values[index]) {
        if (c >= u'0' && c <= u'9')
            sum += c.unicode() - u'0';
    }
    return int(RootOf(sum));
}

ChartTransits TransitsAt(
    const GroupData &destiny, const GroupData &date, const QString &counted, int age)
{
    ChartTransits transits;
    std::int64_t sum = 0;
    for (qsizetype i = 0; i < counted.size();) {
        while (i < counted.size() && isNameBlank(counted[i]))
            ++i;
        const qsizetype start = i;
        while (i < counted.size() && !isNameBlank(counted[i]))
            ++i;
        if (i == start)
            break;
        const auto letter
            = letterAt(transitLettersOf(destiny, QStringView(counted).mid(start, i - start)),
                std::max(age, 0));
        if (!letter)
            continue;
        sum += letter->years;
        transits.letters.push_back(*letter);
    }
    if (transits.letters.empty())
        return transits;
    std::vector<ChartStep> parts;
    for (const TransitLetter &letter : transits.letters)
        parts.push_back(wholeStep(letter.years));
    transits.essence = numberOf(std::move(parts), ReduceValue(date, sum));
    return transits;
}

std::array<int, 9> BirthGrid(QDate birth)
{
    std::array<int, 9> counts {};
    int year = 0, month = 0, day = 0;
    birth.getDate(&year, &month, &day);
    for (std::int64_t rest = std::int64_t(year) * 10000 + month * 100 + day; rest > 0; rest /= 10) {
        const int digit = int(rest % 10);
        if (digit > 0)
            ++counts[digit - 1];
    }
    return counts;
}

bool IsKarmicNumber(std::int64_t number)
{
    return std::find(KarmicNumbers.begin(), KarmicNumbers.end(), number) != KarmicNumbers.end();
}

std::vector<KarmicMark> KarmicMarks(const Chart &chart)
{
    std::vector<KarmicMark> marks;
    addMarks(marks, ChartNumberKind::LifePath, chart.lifePath);
    addMarks(marks, ChartNumberKind::Birthday, chart.birthday);
    addMarks(marks, ChartNumberKind::Destiny, chart.name.destiny);
    addMarks(marks, ChartNumberKind::Soul, chart.name.soul);
    addMarks(marks, ChartNumberKind::Personality, chart.name.personality);
    return marks;
}

QString KarmicText(const std::vector<KarmicMark> &marks)
{
    QString text;
    for (const KarmicMark &mark : marks) {
        if (!text.isEmpty())
            text += u' ';
        text += ChartKeyOf(mark.kind) + u':' + QString::number(mark.number);
    }
    return text;
}

ChartTimeline MakeTimeline(const Chart &chart, const ChartGroups &groups)
{
    ChartTimeline timeline;
    timeline.karmic = KarmicMarks(chart);
    if (!chart.birth)
        return timeline;
    timeline.periods = PeriodsOf(*groups.date, *chart.birth, chart.lifePath);
    timeline.personalMonths = PersonalMonths(*groups.date, chart.personalYear);
    timeline.birthGrid = BirthGrid(*chart.birth);
    timeline.age = AgeInYear(*chart.birth, chart.year);
    if (timeline.age)
        timeline.transits
            = TransitsAt(*groups.destiny, *groups.date, chart.name.counted, *timeline.age);
    return timeline;
}
