#pragma once

#include <QString>

// The settings panel's own texts, as the panel shows them.

inline const QString CaptionValueSettings = QStringLiteral("数値設定");
inline const QString CaptionMeaningEditing = QStringLiteral("項目意味編集");
inline const QString CaptionSpecialNumbers = QStringLiteral("特別視する数値");
inline const QString CaptionGroupSwitching = QStringLiteral("項目グループ切り替え");

inline const QString CaptionDefault = QStringLiteral("デフォルト");
inline const QString CaptionClear = QStringLiteral("クリア");
inline const QString CaptionEndSettings = QStringLiteral("設定終了");
inline const QString CaptionSave = QStringLiteral("保存");
inline const QString CaptionInitialize = QStringLiteral("初期化");

// Asked before the panel's unsaved edits would be dropped; %1 the group's number.
inline const QString UnsavedEditsQuestion
    = QStringLiteral("グループ %1 の設定が変更されていますが、まだ保存されていません。\r\n"
                     "変更を保存しますか？");

inline const QString MakerText = QStringLiteral("VELMOTH Numerology Works");
inline const QString VersionText = QStringLiteral("Version 3.1  10,Oct,2001");
