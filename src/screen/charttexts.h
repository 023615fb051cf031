#pragma once

#include <QString>

// The texts of the chart window and its entries, as the program shows them.
namespace ChartText {

inline const QString MenuEntry = QStringLiteral("数秘チャート…");
inline const QString TimelineMenuEntry = QStringLiteral("運気の流れ…");
inline const QString WindowTitle = QStringLiteral("数秘チャート");
inline const QString NameTooLong
    = QStringLiteral("名前は %1 文字までです。長すぎる名前は計算していません。");
inline const QString FileMenu = QStringLiteral("ファイル(&F)");
inline const QString PrintAction = QStringLiteral("印刷・PDF…(&P)");
inline const QString SaveToRecordsAction = QStringLiteral("カルテに保存(&S)");
// The kind and the list line of a chart kept in the client records.
inline const QString ReadingKind = QStringLiteral("chart");
inline const QString ReadingSummary = QStringLiteral("数秘チャート　%1");
inline const QString CloseAction = QStringLiteral("閉じる(&C)");

inline const QString PersonCaption = QStringLiteral("お客様");
inline const QString NameLabel = QStringLiteral("お名前(&N)");
inline const QString BirthLabel = QStringLiteral("生年月日(&B)");
inline const QString BirthPlaceholder = QStringLiteral("1990-10-11、平成2年10月11日、H2.10.11");
inline const QString CurrentNameLabel = QStringLiteral("現在のお名前(&U)");
inline const QString CurrentNamePlaceholder = QStringLiteral("結婚後のお名前など（任意）");
inline const QString YearLabel = QStringLiteral("個人年数の年(&Y)");

inline const QString MethodCaption = QStringLiteral("計算方法");
inline const QString LifePathMethodLabel = QStringLiteral("誕生数(&L)");
inline const QString LifePathAllDigits = QStringLiteral("生年月日の全桁を足す");
inline const QString LifePathParts = QStringLiteral("年・月・日をそれぞれ縮めて足す");
inline const QString NameMethodLabel = QStringLiteral("名前の数(&M)");
inline const QString NameWhole = QStringLiteral("名前全体で計算");
inline const QString NameParts = QStringLiteral("姓と名をそれぞれ計算して足す");

inline const QString GroupCaption = QStringLiteral("グループ");
inline const QString DestinyGroupLabel = QStringLiteral("運命数・欠落数・最多数");
inline const QString SoulGroupLabel = QStringLiteral("ソウル数");
inline const QString PersonalityGroupLabel = QStringLiteral("パーソナリティ数");
inline const QString DateGroupLabel = QStringLiteral("誕生数・誕生日数・実現数・個人年数");
// A group without a name in the group boxes: "5 （名前なし）".
inline const QString UnnamedGroup = QStringLiteral("（名前なし）");

inline const QString ItemCaption = QStringLiteral("表示する項目");
inline const QString FirstItemWithMeaning = QStringLiteral("意味のある最初の項目");
// An item without a name in the item boxes: "項目3".
inline const QString UnnamedItem = QStringLiteral("項目%1");

inline const QString NumberColumn = QStringLiteral("数");
inline const QString ValueColumn = QStringLiteral("値");
inline const QString ContentColumn = QStringLiteral("計算と意味");

} // namespace ChartText
