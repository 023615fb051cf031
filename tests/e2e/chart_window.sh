#!/usr/bin/env bash
# The real program under Xvfb with the starter groups: after a Calculate, Ctrl+J opens the chart
# window with the name calculated; a birth date typed in the Japanese calendar gives the numbers;
# Ctrl+P there opens the chart sheet, and printing it to a file writes every number.
. "$(dirname "$0")/lib.sh"
starter=${3:-}
e2e_init "$@"
e2e_use_starter_groups "$starter"
e2e_start

e2e_click_group 1                 # 標準・全文字
e2e_click_input
xdotool type --delay 40 'ANNA'
e2e_click_command calculate       # Calculate: 3
e2e_wait_for 10 bash -c "xdotool search --onlyvisible --name 'ヴェルモス' >/dev/null" ||
  e2e_fail "the main window went away"
sleep 1                            # the paced characters and the reduction
xdotool key ctrl+j
e2e_wait_for 10 e2e_has_window '数秘チャート' || e2e_fail "Ctrl+J opened no chart window"
chart=$(e2e_find_window '数秘チャート')
xdotool windowfocus --sync "$chart" 2>/dev/null || true
xdotool key Tab                   # from the name (ANNA, put in) to the birth date
xdotool type --delay 30 'H2.10.11'
if [ -n "${VELMOTH_CHART_SHOT:-}" ]; then # a picture of the window for the README
  sleep 0.5
  import -window "$chart" "$VELMOTH_CHART_SHOT"
fi
pdf="$HOME/ANNA_数秘チャート_$(date +%F).pdf"
e2e_print_sheet '数秘チャート ANNA' '数秘チャートの印刷' "$pdf"
sheet=$E2E_SHEET
e2e_wait_for 5 bash -c "pdftotext -raw '$pdf' - | tr -d ' \n' | grep -q 最多数15" ||
  e2e_fail "the printed chart is incomplete"
text=$(pdftotext -raw "$pdf" - | tr -d ' \n')
for piece in 数秘チャート ANNA 平成2年10月11日 誕生数22 誕生日数11 運命数3 ソウル数2 \
  パーソナリティ数1 実現数7 個人年数 欠落数2346789 最多数15 '19901011→22'; do
  grep -qF "$piece" <<<"$text" || e2e_fail "the printed chart lacks '$piece'"
done
e2e_expect_embedded_fonts "$pdf"

xdotool windowmove --sync "$sheet" 900 0 2>/dev/null || xdotool windowmove "$sheet" 900 0
xdotool windowmove --sync "$chart" 900 0 2>/dev/null || xdotool windowmove "$chart" 900 0
e2e_click_command exit
e2e_expect_exit 0
echo "PASS"
