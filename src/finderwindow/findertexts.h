#pragma once

#include <QString>

// The texts of the name finder's window, as they are shown.
namespace FinderText {
inline const QString WindowTitle = QStringLiteral("名付け - ヴェルモス");
inline const QString OpenEntry = QStringLiteral("名付け…");
inline const QString FamilyLabel = QStringLiteral("姓");
inline const QString FamilyPlaceholder = QStringLiteral("山田・やまだ・YAMADA（空でも可）");
inline const QString SourceLabel = QStringLiteral("候補");
inline const QString TypedSource = QStringLiteral("入力した候補");
inline const QString DictionarySource = QStringLiteral("辞書の名前（mecab-ipadic）");
inline const QString CandidatesPlaceholder
    = QStringLiteral("候補の名前を改行・空白・読点で区切って入力（かな・漢字・ローマ字）");
inline const QString FileButton = QStringLiteral("ファイルから読む…");
inline const QString StartsWithLabel = QStringLiteral("読みの始まり");
inline const QString KanaLengthLabel = QStringLiteral("かなの数");
inline const QString KanaLengthAny = QStringLiteral("指定なし");
inline const QString KanjiLabel = QStringLiteral("含む漢字");
inline const QString BirthLabel = QStringLiteral("生年月日");
inline const QString BirthPlaceholder
    = QStringLiteral("誕生数・実現数を条件にするとき（1990-10-11、平成2年10月11日）");
inline const QString NeedsBirth = QStringLiteral("%1 を条件にするには生年月日を入力してください。");
inline const QString ConditionsTitle = QStringLiteral("条件（例 1, 3, 11。空なら問わない）");
inline const QString GroupLabel = QStringLiteral("グループ");
inline const QString StyleLabel = QStringLiteral("つづり");
inline const QString FindButton = QStringLiteral("検索");
inline const QString FileMenu = QStringLiteral("ファイル(&F)");
inline const QString EditMenu = QStringLiteral("編集(&E)");
inline const QString CopyEntry = QStringLiteral("コピー(&C)");
inline const QString ExportEntry = QStringLiteral("CSV に書き出す(&E)…");
inline const QString SaveEntry = QStringLiteral("選んだ候補をカルテに保存(&S)…");
inline const QString CloseEntry = QStringLiteral("閉じる(&X)");
inline const QString Found = QStringLiteral("%1 件（%2 件中）");
inline const QString Unread = QStringLiteral("読めない候補（省きました）：%1");
inline const QString BadNumbers
    = QStringLiteral("%1 の条件「%2」は数ではありません。1, 3, 11 のように入力してください。");
inline const QString NoDictionary = QStringLiteral(
    "名前の辞書 %1 がありません。辞書の名前を使うには sudo apt install mecab-ipadic で"
    "インストールしてください。入力した候補（かな・ローマ字）はそのまま使えます。");
inline const QString NoCandidates = QStringLiteral("候補がありません。");
inline const QString FamilyTooLong = QStringLiteral("姓は %1 文字までです。");
inline const QString CandidateTooLong = QStringLiteral("候補「%1…」が長すぎます（%2 文字まで）。");
inline const QString FamilyNotAName = QStringLiteral("姓の「%1」は名前に使う文字ではありません。");
inline const QString FamilyUnread
    = QStringLiteral("「%1」の読みが見つかりません。姓をかなかローマ字で入力してください。");
inline const QString NotNames = QStringLiteral("名前に使わない文字を含む候補（省きました）：%1");
inline const QString NothingChosen = QStringLiteral("保存する候補を表で選んでください。");
inline const QString CsvFilter = QStringLiteral("CSV (*.csv)");
inline const QString CannotWrite = QStringLiteral("%1 に書き込めません：%2");
inline const QString Written = QStringLiteral("%1 件を %2 に書き出しました。");
} // namespace FinderText
