#include "timeline.h"

#include "nameparts.h"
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

QString yearDigits(int year)
{
    return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

// The reductions the timeline's rules are written over, once: with their working (a Part is the
// step of one addend or term, a Result a number with its working), as the chart shows them.
class WorkingReductions {
public:
    using Part = ChartStep;
    using Result = ChartNumber;

    explicit WorkingReductions(const GroupData &date)
        : m_date(date)
    {
    }
    Part value(std::int64_t number) const { return ReduceValue(m_date, number); }
    Part yearPasses(int year) const { return ReduceByPasses(m_date, yearDigits(year)); }
    static Part root(std::int64_t number) { return RootStep(number); }
    static Part whole(std::int64_t number) { return wholeStep(number); }
    static std::int64_t numberOf(const Result &result) { return *result.number; }
    // value(first + second), with the two addends as parts.
    Result valueOfSum(Part first, Part second) const
    {
        const std::int64_t sum = first.number + second.number;
        return ChartNumberOf({ std::move(first), std::move(second) }, ReduceValue(m_date, sum));
    }
    // value of the sum of the parts.
    Result valueOfSum(std::vector<Part> parts) const
    {
        std::int64_t sum = 0;
        for (const Part &part : parts)
            sum += part.number;
        return ChartNumberOf(std::move(parts), ReduceValue(m_date, sum));
    }
    // |first − second|, with the two terms as parts.
    static Result difference(Part first, Part second)
    {
        const std::int64_t number = std::abs(first.number - second.number);
        return ChartNumberOf({ std::move(first), std::move(second) }, wholeStep(number));
    }

private:
    const GroupData &m_date;
};

} // namespace

// The same reductions for numbers alone, from the calculator's tables.
class NumberReductions {
public:
    using Part = std::int64_t;
    using Result = std::int64_t;

    explicit NumberReductions(TimelineCalculator &tables)
        : m_tables(tables)
    {
    }
    Part value(std::int64_t number) const
    {
        if (number >= 0 && number < std::int64_t(m_tables.m_values.size()))
            return m_tables.m_values[std::size_t(number)];
        return ReduceValue(m_tables.m_date, number).number;
    }
    Part yearPasses(int year) const
    {
        if (year < 0 || year >= int(m_tables.m_yearPasses.size()))
            return ReduceByPasses(m_tables.m_date, yearDigits(year)).number;
        std::int64_t &passes = m_tables.m_yearPasses[std::size_t(year)];
        if (passes < 0)
            passes = ReduceByPasses(m_tables.m_date, yearDigits(year)).number;
        return passes;
    }
    static Part root(std::int64_t number) { return RootOf(number); }
    static Part whole(std::int64_t number) { return number; }
    static std::int64_t numberOf(Result result) { return result; }
    Result valueOfSum(Part first, Part second) const { return value(first + second); }
    static Result difference(Part first, Part second) { return std::abs(first - second); }

private:
    TimelineCalculator &m_tables;
};

namespace {

// ピナクル数: M = value(m), D = value(d), Y = the passes over the year's four digits.
template<class Reductions>
std::array<typename Reductions::Result, PeriodCount> pinnaclesWith(
    const Reductions &r, int year, int month, int day)
{
    const auto m = r.value(month);
    const auto d = r.value(day);
    const auto y = r.yearPasses(year);
    auto first = r.valueOfSum(m, d);
    auto second = r.valueOfSum(d, y);
    auto third = r.valueOfSum(Reductions::whole(Reductions::numberOf(first)),
        Reductions::whole(Reductions::numberOf(second)));
    auto fourth = r.valueOfSum(m, y);
    return { std::move(first), std::move(second), std::move(third), std::move(fourth) };
}

// チャレンジ数 from the roots of month, day and year.
template<class Reductions>
std::array<typename Reductions::Result, PeriodCount> challengesWith(int year, int month, int day)
{
    const auto a = Reductions::root(month);
    const auto b = Reductions::root(day);
    const auto c = Reductions::root(year);
    auto first = Reductions::difference(a, b);
    auto second = Reductions::difference(b, c);
    auto third = Reductions::difference(Reductions::whole(Reductions::numberOf(first)),
        Reductions::whole(Reductions::numberOf(second)));
    auto fourth = Reductions::difference(a, c);
    return { std::move(first), std::move(second), std::move(third), std::move(fourth) };
}

// 個人月数: value(個人年数 + k).
template<class Reductions>
std::array<typename Reductions::Result, 12> monthsWith(
    const Reductions &r, std::int64_t personalYear)
{
    std::array<typename Reductions::Result, 12> months;
    for (int k = 1; k <= 12; ++k)
        months[std::size_t(k - 1)]
            = r.valueOfSum(Reductions::whole(personalYear), Reductions::whole(k));
    return months;
}

// The last ages of the first three periods: E = 36 − root(誕生数), E + 9, E + 18.
std::array<int, PeriodCount - 1> periodEnds(std::int64_t lifePath)
{
    const int end = 36 - int(RootOf(lifePath));
    return { end, end + 9, end + 18 };
}

std::array<int, 9> birthGridOf(int year, int month, int day)
{
    std::array<int, 9> counts {};
    for (std::int64_t rest = std::int64_t(year) * 10000 + month * 100 + day; rest > 0; rest /= 10) {
        const int digit = int(rest % 10);
        if (digit > 0)
            ++counts[std::size_t(digit - 1)];
    }
    return counts;
}

// The transits at an age: for each part of the name with a letter of any value, `found(letter,
// years)` for its letter at that age. `yearsOf(c)` gives how long a character lasts (0: passed
// over).
template<class YearsOf, class Found>
void transitsWith(QStringView counted, int age, const YearsOf &yearsOf, const Found &found)
{
    ForEachNamePart(counted, [&](QStringView part) {
        int cycle = 0;
        for (const QChar c : part)
            cycle += yearsOf(c);
        if (cycle == 0)
            return;
        int rest = std::max(age, 0) % cycle;
        for (const QChar c : part) {
            const int years = yearsOf(c);
            if (rest < years) {
                // Only the letters A–Z last: upper case without Unicode's tables.
                found(c >= u'a' && c <= u'z' ? QChar(c.unicode() - u'a' + u'A') : c, years);
                return;
            }
            rest -= years;
        }
    });
}

QString stepText(const ChartStep &step)
{
    ChartNumber alone;
    alone.number = step.number;
    alone.total = step;
    return WorkingText(alone);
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
    periods.pinnacles = pinnaclesWith(WorkingReductions(date), year, month, day);
    periods.challenges = challengesWith<WorkingReductions>(year, month, day);
    if (lifePath.number)
        periods.ends = periodEnds(*lifePath.number);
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
    if (!personalYear.number)
        return {};
    return monthsWith(WorkingReductions(date), *personalYear.number);
}

std::vector<ChartNumber> PersonalDays(
    const GroupData &date, const ChartNumber &personalMonth, int dayCount)
{
    std::vector<ChartNumber> days;
    if (!personalMonth.number)
        return days;
    days.reserve(std::max(dayCount, 0));
    const WorkingReductions reductions(date);
    for (int j = 1; j <= dayCount; ++j)
        days.push_back(reductions.valueOfSum(wholeStep(*personalMonth.number), wholeStep(j)));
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
    std::vector<ChartStep> years;
    transitsWith(
        counted, age, [&destiny](QChar c) { return TransitYearsOf(destiny, c); },
        [&](QChar letter, int letterYears) {
            transits.letters.push_back({ letter, letterYears });
            years.push_back(wholeStep(letterYears));
        });
    if (!transits.letters.empty())
        transits.essence = WorkingReductions(date).valueOfSum(std::move(years));
    return transits;
}

std::array<int, 9> BirthGrid(QDate birth)
{
    int year = 0, month = 0, day = 0;
    birth.getDate(&year, &month, &day);
    return birthGridOf(year, month, day);
}

GridLineState GridLineStateOf(const std::array<int, 9> &counts, const std::array<int, 3> &line)
{
    int present = 0;
    for (const int n : line)
        present += counts[std::size_t(n - 1)] > 0 ? 1 : 0;
    if (present == 3)
        return GridLineState::Full;
    return present == 0 ? GridLineState::Empty : GridLineState::Partial;
}

std::vector<std::array<int, 3>> GridLinesIn(const std::array<int, 9> &counts, GridLineState state)
{
    std::vector<std::array<int, 3>> lines;
    for (const auto &line : BirthGridLines) {
        if (GridLineStateOf(counts, line) == state)
            lines.push_back(line);
    }
    return lines;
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

TimelineCalculator::TimelineCalculator(const ChartGroups &groups)
    : m_date(*groups.date)
    , m_destiny(*groups.destiny)
    , m_yearPasses(10000, -1)
{
    for (std::size_t n = 0; n < m_values.size(); ++n)
        m_values[n] = ReduceValue(m_date, std::int64_t(n)).number;
    for (int letter = 0; letter < 26; ++letter)
        m_letterYears[std::size_t(letter)] = TransitYearsOf(m_destiny, QChar(u'A' + letter));
}

TimelineNumbers TimelineCalculator::numbers(const Chart &chart)
{
    TimelineNumbers numbers;
    numbers.karmic = KarmicMarks(chart);
    if (!chart.birth)
        return numbers;
    int year = 0, month = 0, day = 0;
    chart.birth->getDate(&year, &month, &day);
    const NumberReductions reductions(*this);
    numbers.pinnacles = pinnaclesWith(reductions, year, month, day);
    numbers.challenges = challengesWith<NumberReductions>(year, month, day);
    if (chart.lifePath.number)
        numbers.ends = periodEnds(*chart.lifePath.number);
    if (chart.personalYear.number)
        numbers.personalMonths = monthsWith(reductions, *chart.personalYear.number);
    numbers.birthGrid = birthGridOf(year, month, day);
    if (chart.year < year)
        return numbers;
    numbers.age = chart.year - year; // AgeInYear

    std::int64_t sum = 0;
    transitsWith(
        chart.name.counted, *numbers.age,
        [this](QChar c) {
            const int letter = LetterIndexOf(c.unicode());
            return letter >= 0 && letter < 26 ? m_letterYears[std::size_t(letter)] : 0;
        },
        [&](QChar letter, int years) {
            numbers.transits.append(letter);
            sum += years;
        });
    if (!numbers.transits.empty())
        numbers.essence = reductions.value(sum);
    return numbers;
}
