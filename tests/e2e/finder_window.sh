#!/usr/bin/env bash
# The real program under Xvfb with the starter groups: Ctrl+F opens the name finder, and the given
# names of the name dictionary after 山田 with two conditions give exactly the rows that
# velmoth-batch gives for the same question; one chosen row, saved to a new person's record, is
# that person's in the records database. Without the dictionary, typed candidates in kana still
# count as the batch tool counts them, and one in kanji is left out.
#
#   bash tests/e2e/finder_window.sh build/src/velmoth build/tests/e2e/velmoth-e2e-groups \
#     build/packaging/starter build/src/velmoth-batch
#
# VELMOTH_FINDER_SHOT=FILE keeps a picture of the window with the results (docs/velmoth-finder.png).
#
# The window is worked by keys: its focus order (family name, style, source, file button, the
# source's boxes, birth date, then each condition followed by its group, the search button and the
# table) is what a keyboard user goes through, so the Tabs below follow it, and a check after each
# part says where it went wrong.
. "$(dirname "$0")/lib.sh"
starter=${3:-}
batch=${4:-}
e2e_init "$@"
batch=$(readlink -f "$batch") && [ -x "$batch" ] || e2e_fail "no batch tool given (the fourth argument)"
unset VELMOTH_NAME_DICTIONARY
dictionary=/usr/share/mecab/dic/ipadic/Noun.name.csv
[ -r "$dictionary" ] || e2e_fail "the name dictionary $dictionary is missing (./test installs mecab-ipadic)"
command -v python3 >/dev/null || e2e_fail "python3 is not installed (it reads the records database)"
e2e_use_starter_groups "$starter"

family=山田 destiny='3, 11' soul='2, 22'
finder_title='名付け - ヴェルモス'
header=$(printf '名前\t読み\tつづり\t運命数\tソウル数\tパーソナリティ数')

open_finder() {
  e2e_start
  e2e_click_group 1 # 標準・全文字
  e2e_wait_for 5 e2e_has_window 'ヴェルモス  標準・全文字' || e2e_fail "choosing group 1 did not set the caption"
  xdotool key ctrl+f
  e2e_wait_for 10 e2e_has_window "$finder_title" || e2e_fail "Ctrl+F opened no name finder"
  finder=$(e2e_find_window "$finder_title")
  xdotool windowfocus --sync "$finder" 2>/dev/null || true
}

# A copy is awaited by putting a marker on the clipboard first. The window copies the title line,
# then one line per row, tab-separated, as the batch tool writes them.
clipboard_changed() { ! e2e_clipboard_is marker; }
mark_clipboard() {
  printf marker | xclip -selection clipboard -i
  e2e_wait_for 5 e2e_clipboard_is marker || e2e_fail "could not put a marker on the clipboard"
}
# The rows of a copy or of the batch tool, without the title line, sorted.
rows_of() { tail -n +2 | sort; }

# --- With the name dictionary ---------------------------------------------------------------
open_finder
# The family name box has the focus; 辞書の名前 is the source's second entry.
e2e_paste_into_box "$family"
xdotool key Tab Tab End
xdotool key Tab Tab Tab Tab Tab Tab Tab # file button, reading's start, kana from, to, kanji, birth, 運命数
xdotool type --delay 20 "$destiny"
xdotool key Tab Tab # its group, ソウル数
xdotool type --delay 20 "$soul"
xdotool key Return # the search
# Its group, パーソナリティ数, its group, 誕生数, its group, 実現数, the search button, the table.
xdotool key Tab Tab Tab Tab Tab Tab Tab Tab
mark_clipboard
xdotool key ctrl+c # in the table, with no row chosen: every row
e2e_wait_for 10 clipboard_changed ||
  e2e_fail "Ctrl+C copied nothing: the table did not get the focus after the search (is the window's focus order as above?)"
copied=$(e2e_clipboard)
expected=$("$batch" --groups "$E2E_DIR/app" --family "$family" --given-names \
  --want-destiny "${destiny// /}" --want-soul "${soul// /}") ||
  e2e_fail "velmoth-batch failed on the same question"
[ "$(head -n 1 <<<"$copied")" = "$header" ] || e2e_fail "the copy begins '$(head -n 1 <<<"$copied")', not the table's titles"
window_rows=$(rows_of <<<"$copied")
batch_rows=$(rows_of <<<"$expected")
[ -n "$batch_rows" ] || e2e_fail "velmoth-batch found no names for $family, 運命数 {$destiny}, ソウル数 {$soul}"
if [ "$window_rows" != "$batch_rows" ]; then
  e2e_fail "the window found $(wc -l <<<"$window_rows") names, velmoth-batch $(wc -l <<<"$batch_rows") for $family, 運命数 {$destiny}, ソウル数 {$soul}; the first differences:
$(diff <(echo "$window_rows") <(echo "$batch_rows") | head -n 8)"
fi

# The third row chosen by keys: its copy is that row alone.
xdotool key Home Down Down
mark_clipboard
xdotool key ctrl+c
e2e_wait_for 10 clipboard_changed || e2e_fail "Ctrl+C on a chosen row copied nothing"
chosen=$(rows_of < <(e2e_clipboard))
[ "$(wc -l <<<"$chosen")" -eq 1 ] || e2e_fail "the copy of one chosen row holds: $chosen"
grep -qxF "$chosen" <<<"$batch_rows" || e2e_fail "the chosen row '$chosen' is not one the search found"
if [ -n "${VELMOTH_FINDER_SHOT:-}" ]; then # a picture of the window for the README
  sleep 0.5
  import -window "$finder" "$VELMOTH_FINDER_SHOT"
fi

# 選んだ候補をカルテに保存 (Ctrl+S): the records' dialog, filled with the family name, saves to a
# new person; the finder's status line says so, with no box to confirm.
xdotool key ctrl+s
e2e_wait_for 10 e2e_has_window 'カルテに保存' || e2e_fail "Ctrl+S opened no dialog to save to the records"
xdotool windowfocus --sync "$(e2e_find_window 'カルテに保存')" 2>/dev/null || true
xdotool key Return # 保存, as a new person

# The database beside the group folders: one person 山田 with one reading of the finder's kind
# whose candidates are the chosen row, and its one-line summary for the records' list.
database="$E2E_DIR/app/velmoth.sqlite"
saved_reading() {
  python3 - "$database" <<'PY' 2>/dev/null
import sqlite3, sys
db = sqlite3.connect(f"file:{sys.argv[1]}?mode=ro", uri=True)
sys.exit(0 if db.execute("SELECT count(*) FROM readings").fetchone()[0] > 0 else 1)
PY
}
e2e_wait_for 10 saved_reading || e2e_fail "saving to the records stored no reading"
e2e_has_message_box && e2e_fail "saving to the records asked for a box to be confirmed"
[ -s "$database" ] || e2e_fail "the program wrote no records database at $database"
stored=$(python3 - "$database" "$family" <<'PY'
import json, sqlite3, sys
db = sqlite3.connect(f"file:{sys.argv[1]}?mode=ro", uri=True)
persons = db.execute("SELECT id, name FROM persons").fetchall()
if [name for _, name in persons] != [sys.argv[2]]:
    sys.exit(f"the records hold the persons {persons}, not {sys.argv[2]} alone")
readings = db.execute("SELECT kind, summary, content FROM readings WHERE person_id = ?",
                      (persons[0][0],)).fetchall()
if len(readings) != 1 or readings[0][0] != "finder":
    sys.exit(f"{sys.argv[2]} has the readings {[(k, s) for k, s, _ in readings]}, not one of the finder")
content = json.loads(readings[0][2])
print(readings[0][1])
for c in content["candidates"]:
    print("\t".join(str(c[k]) for k in ("name", "reading", "spelling", "destiny", "soul", "personality")))
PY
) || e2e_fail "the records database is not as saved: $stored"
IFS=$'\t' read -r written _ spelling d s p <<<"$chosen"
summary="名付け候補　$family　$written $spelling $d・$s・$p"
[ "$(head -n 1 <<<"$stored")" = "$summary" ] ||
  e2e_fail "the stored reading's summary is '$(head -n 1 <<<"$stored" | cut -c 1-300)', expected '$summary'"
[ "$(tail -n +2 <<<"$stored")" = "$chosen" ] ||
  e2e_fail "the stored reading holds the candidates '$(tail -n +2 <<<"$stored" | head -n 5)', expected the chosen '$chosen' alone"

xdotool windowmove --sync "$finder" 900 0 2>/dev/null || xdotool windowmove "$finder" 900 0
e2e_click_command exit
e2e_expect_exit 0

# --- Without the name dictionary ------------------------------------------------------------
# Typed candidates in kana count after a family name in kana; one in kanji cannot be read and is
# left out, as velmoth-batch leaves it out.
export VELMOTH_NAME_DICTIONARY="$E2E_DIR/no-dictionary.csv"
open_finder
e2e_paste_into_box やまだ
xdotool key Tab Tab Tab Tab # style, source (入力した候補), file button, the candidates
e2e_paste_into_box 'はなこ たろう 花子'
xdotool key ctrl+Return # the search
mark_clipboard
xdotool key alt+e c # 編集 > コピー: every row
e2e_wait_for 10 clipboard_changed || e2e_fail "編集 > コピー copied nothing after the search without the dictionary"
expected=$("$batch" --groups "$E2E_DIR/app" --family やまだ はなこ たろう 花子 2>"$E2E_DIR/batch.err") ||
  e2e_fail "velmoth-batch failed without the dictionary: $(cat "$E2E_DIR/batch.err")"
window_rows=$(rows_of < <(e2e_clipboard))
batch_rows=$(rows_of <<<"$expected")
[ "$(wc -l <<<"$batch_rows")" -eq 2 ] || e2e_fail "velmoth-batch without the dictionary gave: $batch_rows"
[ "$window_rows" = "$batch_rows" ] ||
  e2e_fail "without the dictionary the window found '$window_rows', velmoth-batch '$batch_rows'"

xdotool windowmove --sync "$finder" 900 0 2>/dev/null || xdotool windowmove "$finder" 900 0
e2e_click_command exit
e2e_expect_exit 0
echo "PASS"
