#include "datewords.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("ChartDate", text);
}

QString dayText(const ParsedDate &parsed)
{
    if (!parsed.era.isEmpty()) {
        if (parsed.year < 1)
            return tr("%1%2年という年はありません").arg(parsed.era).arg(parsed.year);
        return tr("%1%2月%3日という日はありません")
            .arg(EraYearText(parsed.era, parsed.year))
            .arg(parsed.month)
            .arg(parsed.day);
    }
    if (parsed.month < 1 || parsed.month > 12)
        return tr("%1月という月はありません").arg(parsed.month);
    return tr("%1年%2月%3日という日はありません")
        .arg(parsed.year)
        .arg(parsed.month)
        .arg(parsed.day);
}

} // namespace

QString DateProblemText(const ParsedDate &parsed)
{
    switch (parsed.fault) {
    case DateFault::None:
        return {};
    case DateFault::Unreadable:
        return tr("「%1」は日付として読めません（例: 1990-10-11、平成2年5月15日、H2.5.15）")
            .arg(parsed.written);
    case DateFault::NoSuchDay:
        break;
    }
    if (const std::optional<QDate> first = parsed.eraFirst) {
        return tr("%1は%2月%3日からです")
            .arg(JapaneseYearText(*first))
            .arg(first->month())
            .arg(first->day());
    }
    if (const std::optional<QDate> last = parsed.eraLast) {
        return tr("%1は%2月%3日までです")
            .arg(JapaneseYearText(*last))
            .arg(last->month())
            .arg(last->day());
    }
    return dayText(parsed);
}
