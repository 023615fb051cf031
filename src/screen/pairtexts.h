#pragma once

#include <QString>

// The texts of the compatibility window and its entries, as the program shows them.
namespace PairText {

inline const QString MenuEntry = QStringLiteral("相性…");
inline const QString WindowTitle = QStringLiteral("相性 - ヴェルモス");
inline const QString NameTooLong
    = QStringLiteral("名前は %1 文字までです。長すぎる名前は計算していません。");
inline const QString FileMenu = QStringLiteral("ファイル(&F)");
inline const QString PrintAction = QStringLiteral("相性鑑定書・印刷・PDF…(&P)");
inline const QString SaveToRecordsAction = QStringLiteral("お二人のカルテに保存(&S)");
inline const QString CloseAction = QStringLiteral("閉じる(&C)");
// The kind and the list line of a compatibility sheet kept in the client records.
inline const QString ReadingKind = QStringLiteral("pair");
inline const QString ReadingSummary = QStringLiteral("相性　%1 と %2　相性数 %3");

inline const QString FirstCaption = QStringLiteral("お一人目");
inline const QString SecondCaption = QStringLiteral("お二人目");
inline const QString NameLabel = QStringLiteral("お名前");
inline const QString BirthLabel = QStringLiteral("生年月日");
inline const QString BirthPlaceholder = QStringLiteral("1990-10-11、平成2年10月11日");
inline const QString FromRecordsButton = QStringLiteral("カルテから…");
inline const QString NoPersons = QStringLiteral("カルテに人がいません。");
inline const QString GroupsCaption = QStringLiteral("グループと項目");
inline const QString DestinyGroupLabel = QStringLiteral("運命数");
inline const QString SoulGroupLabel = QStringLiteral("ソウル数");
inline const QString PersonalityGroupLabel = QStringLiteral("パーソナリティ数");
inline const QString DateGroupLabel = QStringLiteral("生年月日の数・相性数");
inline const QString ItemLabel = QStringLiteral("相性数の項目");
inline const QString FirstMeaningItem = QStringLiteral("意味のある最初の項目");
inline const QString RelationGroupLabel = QStringLiteral("関係の意味のグループ");
inline const QString NoRelationGroup = QStringLiteral("なし");
inline const QString RelationItemLabel = QStringLiteral("関係の意味の項目");
inline const QString RelationGroupTip = QStringLiteral(
    "このグループの項目の意味を関係の意味として表示します。\n"
    "意味の番号 1＝同じ、2＝ともに奇数、3＝ともに偶数、4＝奇数と偶数（どの数にも）。\n"
    "数ごとの意味は 十の位が数（1 誕生数、2 誕生日数、3 運命数、4 ソウル数、5 パーソナリティ数、"
    "6 実現数）、一の位が関係：たとえば 31＝運命数が同じ。数ごとの意味が先に使われます。");
inline const QString NumberColumn = QStringLiteral("数");
inline const QString RelationColumn = QStringLiteral("関係");
inline const QString RelationMeaningColumn = QStringLiteral("関係の意味");
inline const QString PairCaption = QStringLiteral("相性数");
inline const QString NoPair = QStringLiteral("相性数：お二人の生年月日を入力してください");

} // namespace PairText
