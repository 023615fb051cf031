#pragma once

#include <QString>

// Why a save was refused. %1 names the field as the panel shows it; for the character message
// %2 is the character and %3 its code point (U+XXXX), since some of them cannot be told apart by
// eye.
inline const QString RefuseCharacterText
    = QStringLiteral("%1 に、保存できない文字「%2」(%3) があります。");
// Follows the character message when the code page holds the character's full-width form: %1 is
// that form, %2 its code point.
inline const QString RefuseFullWidthText = QStringLiteral("全角の「%1」(%2) なら保存できます。");
inline const QString RefuseUnmatchedCloseText
    = QStringLiteral("%1 に、対応する「[」のない「]」があります。");
inline const QString RefuseUnclosedOpenText
    = QStringLiteral("%1 に、閉じていない「[」があります。");
inline const QString RefuseOpenBeforeBreakText
    = QStringLiteral("%1 に、直後で改行している「[」があります。");
inline const QString RefuseOtherText
    = QStringLiteral("%1 に、このままでは保存できない文字の並びがあります。");
inline const QString RefuseNothingSavedText = QStringLiteral("保存は行っていません。");

// How the refusal names a field.
inline const QString FieldItemNameText = QStringLiteral("項目%1 の名前");
inline const QString FieldGroupNameText = QStringLiteral("グループ名");
inline const QString FieldValueText = QStringLiteral("「%1=」の数値");
inline const QString FieldSpecialFlagText = QStringLiteral("特別視する数値 %1 のチェック");
inline const QString FieldSpecialNumberText = QStringLiteral("特別視する数値 %1");
inline const QString FieldMeaningText = QStringLiteral("項目%1 の意味 %2");
// A meaning of an item that has a name is named by it, as the panel's item buttons show it.
inline const QString FieldNamedMeaningText = QStringLiteral("「%1」の意味 %2");
