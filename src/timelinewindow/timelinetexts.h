#pragma once

#include <QString>

// The texts of the timeline window and its entry, as they are shown.
namespace TimelineText {
inline const QString OpenEntry = QStringLiteral("運気の流れ…(&T)");
inline const QString WindowTitle = QStringLiteral("運気の流れ");
inline const QString FileMenu = QStringLiteral("ファイル(&F)");
inline const QString EditMenu = QStringLiteral("編集(&E)");
inline const QString PrintEntry = QStringLiteral("年運鑑定書・PDF…(&P)");
inline const QString CopyEntry = QStringLiteral("画像としてコピー(&C)");
inline const QString CloseEntry = QStringLiteral("閉じる(&X)");
inline const QString SpanLabel = QStringLiteral("表示する期間(&S)");
inline const QString NineYears = QStringLiteral("今年から9年");
inline const QString WholeLife = QStringLiteral("一生（90歳まで）");
inline const QString ItemLabel = QStringLiteral("意味の項目(&I)");
inline const QString FirstItemWithMeaning = QStringLiteral("意味のある最初の項目");
inline const QString UnnamedItem = QStringLiteral("項目%1");
inline const QString GridCaption = QStringLiteral("誕生数の表（大：生年月日、小：名前）");
// "2026年（個人年数 4）の個人月数"
inline const QString MonthsCaption = QStringLiteral("%1年（個人年数 %2）の個人月数");
inline const QString NoMonthsCaption = QStringLiteral("個人月数（生年月日がありません）");
// "2026年3月の個人日数"
inline const QString DaysCaption = QStringLiteral("%1年%2月の個人日数");
inline const QString MonthColumn = QStringLiteral("月");
inline const QString DayColumn = QStringLiteral("日");
inline const QString NumberColumn = QStringLiteral("数");
inline const QString ContentColumn = QStringLiteral("計算と意味");
inline const QString MonthCell = QStringLiteral("%1月");
inline const QString DayCell = QStringLiteral("%1日");
inline const QString PersonCaption = QStringLiteral("%1　%2");
inline const QString NoPerson = QStringLiteral("（数秘チャートに生年月日を入れてください）");
} // namespace TimelineText
