#pragma once

#include "commands.h"

#include <QString>

#include <array>

// The Japanese texts of the calculation screen, as the system writes them. They are not run
// through translation.
namespace ScreenText {

inline const QString WindowCaption = QStringLiteral("ヴェルモス");
// The caption prefix once a group is chosen: the title and two spaces.
inline const QString TitlePrefix = QStringLiteral("ヴェルモス  ");
inline const QString AlreadyRunning = QStringLiteral("既に ヴェルモス は起動されています。");

// The captions of the commands (CommandActions).
inline const QString ExitCaption = QStringLiteral("終了");
inline const QString SettingsCaption = QStringLiteral("設定");
inline const QString InputSwitchCaption = QStringLiteral("入力切替");
inline const QString CalculateCaption = QStringLiteral("計算");
inline const QString ClearCaption = QStringLiteral("クリア");
inline const QString DirectTranslationCaption = QStringLiteral("直訳");
inline const QString CopyCaption = QStringLiteral("コピー");

// The tooltips of the commands name each command's key: "計算 (Ctrl+Enter)". Copy's key copies
// the output box only when this holds.
inline const QString CopyKeyCondition = QStringLiteral("、文字を選択していないとき");
// The settings panel's "設定終了" closes on Escape too.
inline const QString EndSettingsToolTip = QStringLiteral("設定終了 (Esc)");
// An item label's tooltip names an item without a name by its number; %1 the number.
inline const QString UnnamedItem = QStringLiteral("項目%1");

inline const QString HistoryClear = QStringLiteral("CL⇒");
inline const QString EnlargeTab = QStringLiteral("▲");

} // namespace ScreenText
