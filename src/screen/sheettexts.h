#pragma once

#include <QString>

// The texts of the reading sheet's entries, window and dialogs, as the program shows them.
namespace SheetText {

// The context menus' entry and the window's buttons.
inline const QString MenuEntry = QStringLiteral("鑑定書…");
inline const QString PrintButton = QStringLiteral("印刷…");
inline const QString PrintTip = QStringLiteral("印刷します (Ctrl+P)");
inline const QString SaveButton = QStringLiteral("PDF に保存…");
inline const QString SaveTip = QStringLiteral("PDF ファイルに保存します (Ctrl+S)");
inline const QString CloseButton = QStringLiteral("閉じる");
inline const QString PrintTitle = QStringLiteral("鑑定書の印刷");
inline const QString SaveTitle = QStringLiteral("鑑定書を PDF に保存");
// The same for a sheet of its own title ("数秘チャートの印刷"): %1 the title.
inline const QString PrintTitleOf = QStringLiteral("%1の印刷");
inline const QString SaveTitleOf = QStringLiteral("%1を PDF に保存");
inline const QString PdfFilter = QStringLiteral("PDF (*.pdf)");

// Ctrl+P or the entry before any result.
inline const QString NoResult
    = QStringLiteral("鑑定書は、名前を入力して「計算」をクリックすると開けます。");
inline const QString PrintFailed
    = QStringLiteral("印刷できませんでした。プリンターを確かめてください。");
// Shown in the sheet window after a save, without a box to click away; %1 the file.
inline const QString Saved = QStringLiteral("PDF を保存しました: %1");
// %1 the file, %2 the reason.
inline const QString SaveFailed = QStringLiteral("PDF を保存できませんでした: %1 (%2)");

} // namespace SheetText
