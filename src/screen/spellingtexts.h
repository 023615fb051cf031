#pragma once

#include <QString>

// The Japanese texts of the spelling of names on the calculation screen. They are not run
// through translation.
namespace SpellingText {

// The notices under the input box. %1 a run of kanji, %2 its reading in katakana.
inline const QString Unread
    = QStringLiteral("「%1」の読みが名前の辞書にありません。読みをかなで入力してください。");
inline const QString NoDictionary
    = QStringLiteral("名前の辞書（mecab-ipadic）がないため漢字を読めません。"
                     "sudo apt install mecab-ipadic で入れるか、読みをかなで入力してください。");
inline const QString ReadingChosen = QStringLiteral(
    "「%1」を「%2」と読みました。ほかの読みとつづりは右クリック（Ctrl+R）で選べます。");

// The spellings in the input box's context menu and under Ctrl+R.
inline const QString MenuTitle = QStringLiteral("つづり");
inline const QString NothingToSpell = QStringLiteral("かな・漢字・全角の名前がありません");
// %1 the spelling, %2 the number it gives in the chosen group, %3 the style (and reading).
inline const QString Choice = QStringLiteral("%1　→ %2　（%3）");
inline const QString NoNumber = QStringLiteral("—");
inline const QString StyleMenu = QStringLiteral("つづりの方式");

} // namespace SpellingText
