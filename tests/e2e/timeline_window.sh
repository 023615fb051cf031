#!/usr/bin/env bash
# The real program under Xvfb with the starter groups: the chart window of ANNA born H2.10.11,
# Ctrl+T there opens the timeline; a click on the third year of the picture chooses it (its
# months are shown); Ctrl+P opens the forecast sheet of that year, and printing it to a file
# writes the periods and the months.
. "$(dirname "$0")/lib.sh"
starter=${3:-}
e2e_init "$@"
e2e_use_starter_groups "$starter"
e2e_start

e2e_click_group 1                 # 標準・全文字
e2e_click_input
xdotool type --delay 40 'ANNA'
e2e_click_command calculate
sleep 1                            # the paced characters and the reduction
xdotool key ctrl+j
e2e_wait_for 10 e2e_has_window '数秘チャート' || e2e_fail "Ctrl+J opened no chart window"
chart=$(e2e_find_window '数秘チャート')
xdotool windowfocus --sync "$chart" 2>/dev/null || true
xdotool key Tab                   # from the name to the birth date
xdotool type --delay 30 'H2.10.11'
xdotool key ctrl+t
e2e_wait_for 10 e2e_has_window '運気の流れ' || e2e_fail "Ctrl+T opened no timeline window"
timeline=$(e2e_find_window '運気の流れ')
xdotool windowmove --sync "$timeline" 0 0 2>/dev/null || xdotool windowmove "$timeline" 0 0
xdotool windowfocus --sync "$timeline" 2>/dev/null || true
sleep 0.5
# The picture's band of years: the titles take 132 pixels, each year 64; the third year is this
# year + 2.
year=$(($(date +%Y) + 2))
xdotool mousemove --window "$timeline" 310 95 click --delay 0 1
sleep 0.5
if [ -n "${VELMOTH_TIMELINE_SHOT:-}" ]; then # a picture of the window for the README
  import -window "$timeline" "$VELMOTH_TIMELINE_SHOT"
fi
pdf="$HOME/ANNA_年運鑑定書_$(date +%F).pdf"
e2e_print_sheet '年運鑑定書 ANNA' '年運鑑定書の印刷' "$pdf"
sheet=$E2E_SHEET
e2e_wait_for 5 bash -c "pdftotext -raw '$pdf' - | tr -d ' \n' | grep -q 誕生数の表" ||
  e2e_fail "the printed forecast is incomplete"
text=$(pdftotext -raw "$pdf" - | tr -d ' \n' | sed 's/〜/～/g') # the wave dash read back for ～
# 1990-10-11: pinnacles 3 3 6 2, challenges 1 1 0 0, 誕生数 22 ends the first period at 32.
for piece in 年運鑑定書 ANNA 平成2年10月11日 "${year}年の個人年数" \
  '第1期0～32歳（1990～2022年）ピナクル数3・チャレンジ数1' 1月の個人月数 12月の個人月数 \
  西暦 ピナクル数 チャレンジ数 エッセンス; do
  grep -qF "$piece" <<<"$text" || e2e_fail "the printed forecast lacks '$piece' (the click chose another year?)"
done
e2e_expect_embedded_fonts "$pdf"

xdotool windowmove --sync "$sheet" 900 0 2>/dev/null || xdotool windowmove "$sheet" 900 0
xdotool windowmove --sync "$timeline" 900 0 2>/dev/null || xdotool windowmove "$timeline" 900 0
xdotool windowmove --sync "$chart" 900 0 2>/dev/null || xdotool windowmove "$chart" 900 0
e2e_click_command exit
e2e_expect_exit 0
echo "PASS"
