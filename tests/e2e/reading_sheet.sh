#!/usr/bin/env bash
# The real program under Xvfb: Ctrl+P after a Calculate opens the reading sheet, whose Ctrl+P
# opens the print dialog; printing to a file writes the sheet with the result and the group's
# texts.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
# The print dialog proposes a file in the home folder.
export HOME="$E2E_DIR/home"
mkdir -p "$HOME"
e2e_prepare_groups
e2e_start

e2e_click_group 1                 # "東の組": the default values
e2e_wait_for 5 e2e_has_window 'ヴェルモス  東の組' || e2e_fail "choosing group 1 did not set the caption"
e2e_click_command item2               # item 2
e2e_click_input
xdotool type --delay 40 'ANNA'
e2e_click_command calculate               # Calculate: 1551 gives 12, then 3
e2e_expect_output "$(printf '組1 項目2 意味3\n第二行')"

e2e_click_input
pdf="$HOME/ANNA_鑑定書_$(date +%F).pdf"   # the name the save dialog and the batch tool give it
e2e_print_sheet '鑑定書 ANNA' '鑑定書の印刷' "$pdf"
sheet=$E2E_SHEET
e2e_wait_for 5 bash -c "pdftotext '$pdf' - | grep -q 第二行" || e2e_fail "the printed sheet is incomplete"
text=$(pdftotext "$pdf" -)
for piece in 鑑定書 ANNA 東の組 項目2 '組1 項目2 意味3' 第二行; do
  grep -qF "$piece" <<<"$text" || e2e_fail "the printed sheet lacks '$piece'"
done
e2e_expect_embedded_fonts "$pdf"

# The sheet, still open, goes aside (no window manager here to move it) and Exit ends the program
# with it.
xdotool windowmove --sync "$sheet" 900 0 2>/dev/null || xdotool windowmove "$sheet" 900 0
e2e_click_command exit
e2e_expect_exit 0
echo "PASS"
