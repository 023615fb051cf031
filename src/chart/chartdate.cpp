#include "chartdate.h"

#include <QRegularExpression>

#include <array>

namespace {

struct Era {
    QStringView name;
    QChar letter;
    QDate first; // the era's first day, its year 1 (元年)
};

// From the latest; each era ends the day before the next one begins.
const std::array<Era, 4> &Eras()
{
    static const std::array<Era, 4> eras {
        Era { u"令和", u'R', QDate(2019, 5, 1) },
        Era { u"平成", u'H', QDate(1989, 1, 8) },
        Era { u"昭和", u'S', QDate(1926, 12, 25) },
        Era { u"大正", u'T', QDate(1912, 7, 30) },
    };
    return eras;
}

const Era *eraOfName(const QString &name)
{
    for (const Era &era : Eras()) {
        if (name == era.name || (name.size() == 1 && name[0].toUpper() == era.letter))
            return &era;
    }
    return nullptr;
}

// The day after the era's last day, or an invalid date for the running era.
QDate eraEnd(const Era &era)
{
    const Era *later = nullptr;
    for (const Era &e : Eras()) {
        if (e.first > era.first && (later == nullptr || e.first < later->first))
            later = &e;
    }
    return later != nullptr ? later->first : QDate();
}

QString eraYearText(const Era &era, int year)
{
    return era.name.toString() + (year == 1 ? QStringLiteral("元") : QString::number(year))
        + QStringLiteral("年");
}

ParsedDate refused(const QString &problem)
{
    return ParsedDate { std::nullopt, problem };
}

ParsedDate dayOf(int year, int month, int day)
{
    if (month < 1 || month > 12)
        return refused(QStringLiteral("%1月という月はありません").arg(month));
    const QDate date(year, month, day);
    if (!date.isValid()) {
        return refused(
            QStringLiteral("%1年%2月%3日という日はありません").arg(year).arg(month).arg(day));
    }
    return ParsedDate { date, {} };
}

ParsedDate eraDate(const Era &era, const QString &yearText, int month, int day)
{
    const int eraYear = yearText == QStringLiteral("元") ? 1 : yearText.toInt();
    if (eraYear < 1)
        return refused(QStringLiteral("%1%2年という年はありません").arg(era.name).arg(eraYear));
    const ParsedDate parsed = dayOf(era.first.year() + eraYear - 1, month, day);
    if (!parsed.ok())
        return refused(QStringLiteral("%1%2月%3日という日はありません")
                           .arg(eraYearText(era, eraYear))
                           .arg(month)
                           .arg(day));
    const QDate date = *parsed.date;
    const QDate end = eraEnd(era);
    if (date < era.first) {
        return refused(QStringLiteral("%1は%2月%3日からです")
                           .arg(eraYearText(era, 1))
                           .arg(era.first.month())
                           .arg(era.first.day()));
    }
    if (end.isValid() && date >= end) {
        const QDate last = end.addDays(-1);
        const int lastEraYear = last.year() - era.first.year() + 1;
        return refused(QStringLiteral("%1は%2月%3日までです")
                           .arg(eraYearText(era, lastEraYear))
                           .arg(last.month())
                           .arg(last.day()));
    }
    return parsed;
}

} // namespace

ParsedDate ParseChartDate(const QString &text)
{
    // NFKC makes full-width digits, letters and marks plain, and ㍻ into 平成.
    QString plain = text.normalized(QString::NormalizationForm_KC);
    plain.remove(QRegularExpression(QStringLiteral("\\s")));
    if (plain.isEmpty())
        return {};

    static const QRegularExpression western(
        QStringLiteral("^(\\d{4})(?:[-/.](\\d{1,2})[-/.](\\d{1,2})|年(\\d{1,2})月(\\d{1,2})日?)$"));
    static const QRegularExpression japanese(
        QStringLiteral("^(令和|平成|昭和|大正|[RHSTrhst])"
                       "(\\d{1,2}|元)(?:[-/.](\\d{1,2})[-/."
                       "](\\d{1,2})|年(\\d{1,2})月(\\d{1,2})日?)$"));
    QRegularExpressionMatch match = western.match(plain);
    if (match.hasMatch()) {
        const bool separated = match.capturedLength(2) > 0;
        return dayOf(match.captured(1).toInt(), match.captured(separated ? 2 : 4).toInt(),
            match.captured(separated ? 3 : 5).toInt());
    }
    match = japanese.match(plain);
    if (match.hasMatch()) {
        const bool separated = match.capturedLength(3) > 0;
        return eraDate(*eraOfName(match.captured(1)), match.captured(2),
            match.captured(separated ? 3 : 5).toInt(), match.captured(separated ? 4 : 6).toInt());
    }
    return refused(
        QStringLiteral("「%1」は日付として読めません（例: 1990-10-11、平成2年5月15日、H2.5.15）")
            .arg(text.simplified()));
}

QString WesternDateText(QDate date)
{
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

QString JapaneseDateText(QDate date)
{
    for (const Era &era : Eras()) {
        if (date >= era.first) {
            const int year = date.year() - era.first.year() + 1;
            return eraYearText(era, year)
                + QStringLiteral("%1月%2日").arg(date.month()).arg(date.day());
        }
    }
    return {};
}
