/*
 * Keeps the Japanese labels, menu entries, file filters and messages as one shared QString each,
 * so that a wording changes in one place. Many hold numbered places (%1, %2) that the window fills
 * with QString::arg, so a text's numbers and its caller's arguments have to change together.
 */
#pragma once

#include <QString>

// The texts of the client records' windows, as they are shown.
namespace RecordsText {
inline const QString WindowTitle = QStringLiteral("カルテ - ヴェルモス");
inline const QString OpenEntry = QStringLiteral("カルテ…");
inline const QString SaveEntry = QStringLiteral("カルテに保存…");
inline const QString SearchPlaceholder
    = QStringLiteral("名前・よみ（ひらがな/カタカナ）・ローマ字・生年月日で検索");
inline const QString ByReading = QStringLiteral("よみ順");
inline const QString ByLastVisit = QStringLiteral("最終来訪順");
// The letter after & is the key that picks an entry. The file menu uses B, R, C, J, I, S and X, so
// a new entry there needs another letter; S belongs to SalvageEntry, further down.
inline const QString FileMenu = QStringLiteral("ファイル(&F)");
inline const QString PersonMenu = QStringLiteral("人(&P)");
inline const QString BackupEntry = QStringLiteral("バックアップを書き出す(&B)…");
inline const QString RestoreEntry = QStringLiteral("バックアップから復元(&R)…");
inline const QString ExportCsvEntry = QStringLiteral("CSV に書き出す(&C)…");
inline const QString ExportJsonEntry = QStringLiteral("JSON に書き出す(&J)…");
inline const QString ImportCsvEntry = QStringLiteral("CSV から読み込む(&I)…");
inline const QString CloseEntry = QStringLiteral("閉じる(&X)");
inline const QString NewPersonEntry = QStringLiteral("新しい人(&N)");
inline const QString DeletePersonEntry = QStringLiteral("この人を削除(&D)…");
inline const QString RefreshEntry = QStringLiteral("一覧を更新(&U)");
// This label and the next three serve twice: they head the form's rows, and PersonFromBoxes puts
// them into TooLong to say which box is at fault.
inline const QString NameLabel = QStringLiteral("名前（生まれた時）");
inline const QString ReadingLabel = QStringLiteral("よみ（かな）");
inline const QString CurrentNameLabel = QStringLiteral("現在の名前");
inline const QString SpellingLabel = QStringLiteral("ローマ字");
inline const QString BirthLabel = QStringLiteral("生年月日");
inline const QString ContactLabel = QStringLiteral("連絡先");
inline const QString MadeLabel = QStringLiteral("登録日");
inline const QString SavePersonButton = QStringLiteral("保存");
inline const QString ReadingsTitle = QStringLiteral("鑑定（日付順）");
inline const QString OpenReadingButton = QStringLiteral("開く");
inline const QString PrintReadingButton = QStringLiteral("再印刷");
inline const QString PdfReadingButton = QStringLiteral("PDF");
inline const QString NotesTitle = QStringLiteral("メモ");
inline const QString AddNoteButton = QStringLiteral("メモを追加");
inline const QString UpdateNoteButton = QStringLiteral("メモを更新");
// The empty page shows this one when the database is ready, DamagedRecords when it can only be
// read, and NoRecords when it cannot be read either.
inline const QString NoPerson = QStringLiteral("左の一覧から人を選んでください。");
inline const QString NoRecords = QStringLiteral("カルテを開けません。");
// %1 is the list's limit, not the number of persons left out, which the search does not count.
inline const QString MoreFound = QStringLiteral("（ほか %1 人以上。検索語を増やしてください）");
inline const QString NewPersonName = QStringLiteral("新しい人");
// %1 is the person's name, %2 the number of readings and %3 the number of notes that go with the
// person.
inline const QString ConfirmDelete
    = QStringLiteral("「%1」のカルテ（鑑定 %2 件、メモ %3 件）を削除します。よろしいですか？\n"
                     "削除したカルテはバックアップから復元するほかに戻せません。");
inline const QString ConfirmRestore = QStringLiteral(
    "今のカルテをすべて次のバックアップの内容に置き換えます。よろしいですか？\n%1\n"
    "今のカルテは別のバックアップとして残します。");
// %1 is the path that the restore hands back for the records it replaced.
inline const QString Restored
    = QStringLiteral("復元しました。置き換える前のカルテは次に残してあります:\n%1");
inline const QString BackupWritten = QStringLiteral("バックアップを書き出しました:\n%1");
inline const QString Exported = QStringLiteral("書き出しました:\n%1");
// %1 is the file and %2 the reason. The window fills both in one arg call, so a "%2" inside a path
// is not taken for a place to fill.
inline const QString ExportFailed = QStringLiteral("書き出せませんでした。\n%1\n%2");
// %1 leaves out the persons skipped as duplicates, whom ImportSkipped counts on a line of its own.
inline const QString Imported = QStringLiteral("%1 人を読み込みました。読み込めなかった行: %2");
inline const QString ImportDuplicatesQuestion
    = QStringLiteral("このファイルの %1 人は、同じ名前またはよみで同じ生年月日の人がすでに"
                     "カルテにいます。\nこの人たちも追加しますか？");
inline const QString SkipDuplicates = QStringLiteral("追加しない");
inline const QString AddDuplicates = QStringLiteral("重複しても追加する");
inline const QString ImportSkipped
    = QStringLiteral("すでにカルテにいる %1 人は追加しませんでした。");
inline const QString ImportRefusedLine = QStringLiteral("%1 行目: %2");
inline const QString ImportRefusedMore = QStringLiteral("ほかに %1 行を読み込めませんでした。");
inline const QString ImportReadFailed = QStringLiteral("読み込めませんでした。\n%1\n%2");
inline const QString BadBirthDate
    = QStringLiteral("生年月日「%1」は日付として読めません（例: 1980-05-03、昭和55年5月3日）。");
inline const QString BadReading = QStringLiteral("よみ「%1」はかなではありません。");
inline const QString EmptyName = QStringLiteral("名前がありません。");
// %1 is the label of the box and %2 the greatest length allowed.
inline const QString TooLong = QStringLiteral("%1が長すぎます（%2 文字まで）。");
inline const QString SalvageEntry = QStringLiteral("読める記録を新しいデータベースへ写す(&S)…");
// The places follow the order of the caller's arg calls: file, persons, readings, notes,
// unreadable stretches, then readings and notes whose owner was not readable.
inline const QString Salvaged
    = QStringLiteral("読める記録を次のファイルへ写しました（壊れたファイルはそのままです）:\n%1\n"
                     "人 %2 人、鑑定 %3 件、メモ %4 件。読めなかった箇所 %5、持ち主の"
                     "読めなかった鑑定・メモ %6 件。\n"
                     "プログラムを閉じ、壊れたファイルを別のフォルダーへ移してから開き直して、"
                     "このファイルを「バックアップから復元」で読み込んでください。");
inline const QString SalvageFailed = QStringLiteral("読める記録を写せませんでした。\n%1\n%2");
inline const QString DamagedRecords = QStringLiteral(
    "カルテのデータベースが壊れているため、読める記録だけを表示しています（変更はできません）。");
// Shown when the reading is not found as well as when its content does not give a sheet.
inline const QString NotASheet = QStringLiteral("この鑑定は鑑定書として開けません。");
// The dialog that saves a reading.
inline const QString SaveTitle = QStringLiteral("カルテに保存");
inline const QString SaveToNew = QStringLiteral("新しい人として保存");
inline const QString SaveToFound = QStringLiteral("%1（%2）に追加");
inline const QString FoundTitle = QStringLiteral("保存先");
inline const QString SaveButton = QStringLiteral("保存");
inline const QString CancelButton = QStringLiteral("キャンセル");
inline const QString Saved = QStringLiteral("「%1」のカルテに保存しました。");
inline const QString NoResult
    = QStringLiteral("先に計算してください。カルテに保存できるのは計算の結果です。");
// The pattern in the brackets is what the file dialog filters by; it matches the ending of the
// backup name the window proposes.
inline const QString BackupFilter = QStringLiteral("カルテのバックアップ (*.sqlite)");
inline const QString CsvFilter = QStringLiteral("CSV (*.csv)");
inline const QString JsonFilter = QStringLiteral("JSON (*.json)");
} // namespace RecordsText
