/*
 * Works out the numbers of a chart from a birth date and a name by summing digits in passes, and
 * writes the working out as text. MakeChart() drives it: the date's numbers come first, because a
 * name's maturity number adds the life path number to its destiny number. Each result keeps the
 * steps that led to it, so that WorkingText() can print them without calculating again. A number
 * that cannot be had, for want of a date or of letters, stays empty, and what depends on it stays
 * empty too.
 */
#include "chart.h"

#include "nameparts.h"
#include "state/letterindex.h"

#include <QStringList>

#include <algorithm>

namespace {

// A step from a whole number: the passes over its decimal digits, written in at least `width`
// digits (leading zeros add nothing to a sum).
ChartStep reduceNumber(const GroupData &group, std::int64_t from, int width)
{
    // 24 places hold the 19 digits of the largest 64-bit number as well as the eight of a date.
    // The digits come out lowest first, hence the reversal below; at least one is written, so that
    // 0 gives "0" and not an empty text.
    char16_t digits[24];
    int size = 0;
    for (std::int64_t rest = from; rest > 0 || size < std::max(width, 1); rest /= 10)
        digits[size++] = char16_t(u'0' + rest % 10);
    std::reverse(digits, digits + size);
    ChartStep step;
    step.from = from;
    step.fromWidth = width;
    step.passes = PassSumsUnpaced(group, QStringView(digits, size));
    step.number = step.passes.last();
    return step;
}

// 19901011: the year, the month and the day in one number, as the eight digits read.
constexpr int DateDigits = 8;
std::int64_t dateNumber(int year, int month, int day)
{
    // The year is widened before it is multiplied, so the sum is made in 64 bits.
    return std::int64_t(year) * 10000 + month * 100 + day;
}

bool isNameBlank(QChar c)
{
    return c.isSpace();
}

// The step of a text's ruling number; its number is 0 when the text gives none.
ChartStep nameStep(const GroupData &group, const QString &text)
{
    ChartStep step;
    const std::optional<QString> translation = TranslateUnpaced(group, text);
    if (!translation)
        return step;
    // The translation is kept as the step's digits, so the working later starts from the letters'
    // values and not from a number.
    step.digits = *translation;
    step.passes = PassSumsUnpaced(group, step.digits);
    step.number = step.passes.last();
    return step;
}

QString stepText(const ChartStep &step)
{
    QString text;
    // A step made from a number has no digits text and starts with that number, padded to its
    // width so that a date keeps its leading zeros. From 19901011 with the passes 22 and 4 comes
    // "19901011 → 22 → 4".
    if (step.digits.isEmpty())
        text = QStringLiteral("%1").arg(step.from, step.fromWidth, 10, QLatin1Char('0'));
    for (const QChar c : step.digits) {
        if (!isNameBlank(c))
            text.append(c);
    }
    for (int i = 0; i < step.passes.count; ++i)
        text += QStringLiteral(" → ") + QString::number(step.passes.sums[i]);
    return text;
}

ChartName nameNumbers(const QString &typed, const ChartGroups &groups, NameMethod method,
    const ChartNumber &lifePath, const NameSpeller &spell)
{
    ChartName name;
    name.typed = typed;
    // The three name numbers and the digit counts all read this one spelling, so they cannot
    // disagree about what was counted.
    name.counted = CountedName(typed, spell);
    name.destiny = NameNumber(*groups.destiny, name.counted, method);
    name.soul = NameNumber(*groups.soul, name.counted, method);
    name.personality = NameNumber(*groups.personality, name.counted, method);
    // Needs the destiny number from above. It is reduced by the date's group, the one GroupOf()
    // names for it, though half of it comes from the name.
    name.maturity = MaturityNumber(*groups.date, lifePath, name.destiny);
    name.digitCounts = DigitCounts(*groups.destiny, name.counted);
    // Without counts both lists stay empty; a name without letters is not shown as lacking all
    // nine numbers.
    if (const auto &counts = name.digitCounts) {
        name.missing = MissingNumbers(*counts);
        name.most = MostNumbers(*counts);
    }
    return name;
}

} // namespace

QString ChartKeyOf(ChartNumberKind kind)
{
    switch (kind) {
    case ChartNumberKind::LifePath:
        return QStringLiteral("life_path");
    case ChartNumberKind::Birthday:
        return QStringLiteral("birthday");
    case ChartNumberKind::Destiny:
        return QStringLiteral("destiny");
    case ChartNumberKind::Soul:
        return QStringLiteral("soul");
    case ChartNumberKind::Personality:
        return QStringLiteral("personality");
    case ChartNumberKind::Maturity:
        return QStringLiteral("maturity");
    case ChartNumberKind::PersonalYear:
        return QStringLiteral("personal_year");
    case ChartNumberKind::Missing:
        return QStringLiteral("missing");
    case ChartNumberKind::Most:
        return QStringLiteral("most");
    }
    // Reached only by a value outside the enumeration, which gets an empty key.
    return {};
}

QString ChartTitleOf(ChartNumberKind kind)
{
    switch (kind) {
    case ChartNumberKind::LifePath:
        return QStringLiteral("誕生数");
    case ChartNumberKind::Birthday:
        return QStringLiteral("誕生日数");
    case ChartNumberKind::Destiny:
        return QStringLiteral("運命数");
    case ChartNumberKind::Soul:
        return QStringLiteral("ソウル数");
    case ChartNumberKind::Personality:
        return QStringLiteral("パーソナリティ数");
    case ChartNumberKind::Maturity:
        return QStringLiteral("実現数");
    case ChartNumberKind::PersonalYear:
        return QStringLiteral("個人年数");
    case ChartNumberKind::Missing:
        return QStringLiteral("欠落数");
    case ChartNumberKind::Most:
        return QStringLiteral("最多数");
    }
    return {};
}

QString CountedName(const QString &typed, const NameSpeller &spell)
{
    return spell ? spell(typed) : typed;
}

// Always runs the passes, even over a single digit, where ReduceValue() would leave the number as
// it is.
ChartStep ReduceByPasses(const GroupData &group, const QString &digits)
{
    ChartStep step;
    step.digits = digits;
    step.passes = PassSumsUnpaced(group, digits);
    step.number = step.passes.last();
    return step;
}

ChartStep ReduceValue(const GroupData &group, std::int64_t number)
{
    // A value that is already final gets no passes at all. WorkingText() relies on that to list it
    // as an addend only, without a reduction of its own.
    if (number < 10 || IsSpecialNumber(group, number)) {
        ChartStep step;
        step.from = number;
        step.number = number;
        return step;
    }
    return reduceNumber(group, number, 0);
}

ChartNumber LifePathNumber(const GroupData &group, QDate birth, LifePathMethod method)
{
    int year = 0, month = 0, day = 0;
    birth.getDate(&year, &month, &day);
    // The two methods can part ways where a special number stops a reduction. For 1985-03-24 all
    // digits give 32, then 5; by parts, 1985 gives 5, the month stays 3 and 24 gives 6, and their
    // sum 14 gives 5, if the group holds none of these sums as special.
    if (method == LifePathMethod::AllDigits)
        return ChartNumberOf({}, reduceNumber(group, dateNumber(year, month, day), DateDigits));
    std::vector<ChartStep> parts { ReduceValue(group, year), ReduceValue(group, month),
        ReduceValue(group, day) };
    const std::int64_t sum = parts[0].number + parts[1].number + parts[2].number;
    return ChartNumberOf(std::move(parts), ReduceValue(group, sum));
}

ChartNumber BirthdayNumber(const GroupData &group, QDate birth)
{
    return ChartNumberOf({}, ReduceValue(group, birth.day()));
}

ChartNumber PersonalYearNumber(const GroupData &group, QDate birth, int year)
{
    int month = 0, day = 0;
    birth.getDate(nullptr, &month, &day);
    // The chart's year stands in for the year of birth. The eight digits are summed in one go,
    // whichever life path method was chosen.
    return ChartNumberOf({}, reduceNumber(group, dateNumber(year, month, day), DateDigits));
}

ChartNumber NameNumber(const GroupData &group, const QString &counted, NameMethod method)
{
    if (method == NameMethod::WholeName) {
        ChartStep step = nameStep(group, counted);
        // 0 marks a text that gives no number; it must become an empty result here, or it would be
        // shown as a real one.
        if (step.number == 0)
            return {};
        return ChartNumberOf({}, std::move(step));
    }
    std::vector<ChartStep> parts;
    std::int64_t sum = 0;
    ForEachNamePart(counted, [&](QStringView text) {
        ChartStep step = nameStep(group, text.toString());
        if (step.number == 0)
            return; // a part without letters of the group adds nothing
        sum += step.number;
        parts.push_back(std::move(step));
    });
    if (parts.empty())
        return {};
    // Each part is reduced before the adding: parts of 7 and 8 make 15, which is then reduced to 6
    // unless 15 is special.
    return ChartNumberOf(std::move(parts), ReduceValue(group, sum));
}

ChartNumber MaturityNumber(
    const GroupData &group, const ChartNumber &lifePath, const ChartNumber &destiny)
{
    if (!lifePath.number || !destiny.number)
        return {};
    // Both are values already: each part stays as it is.
    std::vector<ChartStep> parts { ChartStep { {}, *lifePath.number, 0, {}, *lifePath.number },
        ChartStep { {}, *destiny.number, 0, {}, *destiny.number } };
    return ChartNumberOf(std::move(parts), ReduceValue(group, *lifePath.number + *destiny.number));
}

std::optional<std::array<int, 9>> DigitCounts(const GroupData &group, const QString &counted)
{
    std::array<int, 9> counts {};
    bool anyLetter = false;
    for (const QChar c : counted) {
        const int letter = LetterIndexOf(c.unicode());
        if (letter < 0 || letter >= 26)
            continue;
        // Set before the value is looked at: a name whose letters have no value from 1 to 9 still
        // gives nine zeros, while a name without letters gives none.
        anyLetter = true;
        const QString &value = group.Values[letter];
        // Only a value of one digit counts; an empty value or one such as "12" is passed over, and
        // 0 has no place among the nine.
        if (value.size() == 1 && value[0] >= u'1' && value[0] <= u'9')
            ++counts[value[0].unicode() - u'1'];
    }
    if (!anyLetter)
        return std::nullopt;
    return counts;
}

std::vector<int> MissingNumbers(const std::array<int, 9> &counts)
{
    std::vector<int> missing;
    for (int n = 1; n <= 9; ++n) {
        if (counts[n - 1] == 0)
            missing.push_back(n);
    }
    return missing;
}

std::vector<int> MostNumbers(const std::array<int, 9> &counts)
{
    const int most = *std::max_element(counts.begin(), counts.end());
    std::vector<int> numbers;
    // A tie gives every number that shares the highest count: 1 twice, 5 and 9 three times each
    // give 5 and 9. When all counts are 0 nothing is the most, so the list stays empty.
    for (int n = 1; most > 0 && n <= 9; ++n) {
        if (counts[n - 1] == most)
            numbers.push_back(n);
    }
    return numbers;
}

Chart MakeChart(const ChartInput &input, const ChartGroups &groups)
{
    Chart chart;
    chart.birth = input.birth;
    // A year of 0 or less means the current one, read from the clock, so the same input can give
    // another chart next year.
    chart.year = input.year > 0 ? input.year : QDate::currentDate().year();
    if (input.birth) {
        chart.lifePath = LifePathNumber(*groups.date, *input.birth, input.methods.lifePath);
        chart.birthday = BirthdayNumber(*groups.date, *input.birth);
        chart.personalYear = PersonalYearNumber(*groups.date, *input.birth, chart.year);
    }
    // Has to follow the block above: without a birth date the life path number is empty here, and
    // so is the maturity number.
    chart.name = nameNumbers(input.name, groups, input.methods.name, chart.lifePath, input.spell);
    // A current name of blanks alone counts as not given.
    if (!input.currentName.trimmed().isEmpty())
        chart.currentName = nameNumbers(
            input.currentName, groups, input.methods.name, chart.lifePath, input.spell);
    return chart;
}

const GroupData &GroupOf(ChartNumberKind kind, const ChartGroups &groups)
{
    // Must name the group that each number was calculated with above, or its meaning would be
    // looked up in the wrong one.
    switch (kind) {
    case ChartNumberKind::Destiny:
    case ChartNumberKind::Missing:
    case ChartNumberKind::Most:
        return *groups.destiny;
    case ChartNumberKind::Soul:
        return *groups.soul;
    case ChartNumberKind::Personality:
        return *groups.personality;
    case ChartNumberKind::LifePath:
    case ChartNumberKind::Birthday:
    case ChartNumberKind::Maturity:
    case ChartNumberKind::PersonalYear:
        break;
    }
    return *groups.date;
}

QString MeaningOf(const GroupData &group, int item, std::int64_t number)
{
    // Also catches the 0 of a text without a number. The narrowing to int below relies on this
    // range check.
    if (item < 1 || item > GroupData::ItemCount || number < 1 || number > GroupData::MeaningCount)
        return {};
    return group.meaning(item, int(number));
}

int ShownItem(const GroupData &group, int chosenItem, std::int64_t number)
{
    // An item chosen by the user is kept even when its text is empty; only without a valid choice
    // is the first item with a text searched for, and 0 says that there is none.
    if (chosenItem >= 1 && chosenItem <= GroupData::ItemCount)
        return chosenItem;
    for (int item = 1; item <= GroupData::ItemCount; ++item) {
        if (!MeaningOf(group, item, number).trimmed().isEmpty())
            return item;
    }
    return 0;
}

QString WorkingText(const ChartNumber &number)
{
    if (!number.number)
        return {};
    if (number.parts.empty())
        return stepText(number.total);
    QStringList reduced;
    QStringList addends;
    for (const ChartStep &part : number.parts) {
        // Left out are parts that were final from the start and parts of one single digit, whose
        // line would only repeat it, as in "7 → 7".
        if (part.passes.count > 0 && !(part.passes.count == 1 && part.digits.size() == 1))
            reduced.append(stepText(part));
        addends.append(QString::number(part.number));
    }
    QString text = reduced.join(QStringLiteral(", "));
    if (!text.isEmpty())
        text += QStringLiteral("; ");
    // For 1985-03-24 by parts the whole reads "1985 → 23 → 5, 24 → 6; 5 + 3 + 6 = 14 → 5": the
    // month appears only among the addends.
    text += addends.join(QStringLiteral(" + ")) + QStringLiteral(" = ") + stepText(number.total);
    return text;
}

QString NumberListText(const std::vector<int> &numbers)
{
    QString text;
    for (const int n : numbers) {
        if (!text.isEmpty())
            text += u' ';
        text += QString::number(n);
    }
    return text;
}
