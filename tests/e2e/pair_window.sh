#!/usr/bin/env bash
# The real program under Xvfb with the starter groups: Ctrl+Shift+J opens the compatibility
# window; two names and two birth dates (the second in the Japanese calendar) typed into it give
# the pair number, and Ctrl+P there opens the compatibility sheet, which printed to a file named
# after both persons holds both names, both dates, the pair number with its working and the
# relations' meanings from the group kept for them, in embedded fonts.
#
#   bash tests/e2e/pair_window.sh build/src/velmoth build/tests/e2e/velmoth-e2e-groups \
#     build/packaging/starter
#
# VELMOTH_PAIR_SHOT=FILE keeps a picture of the window with both persons typed in.
#
# The window is worked by keys alone, from the first name box on, and its table and choices are
# never clicked at a place: what it shows below the persons may grow without breaking this.
. "$(dirname "$0")/lib.sh"
starter=${3:-}
e2e_init "$@"
e2e_use_starter_groups "$starter" # the print dialog proposes a file in the run's home
# Group 5 holds the relations' meanings, and the window keeps it as their group from an earlier day.
"$E2E_GROUPS" "$E2E_DIR/app" --relations 5 || e2e_fail "could not write the relations' group"
printf '[pair]\nrelation_group=5\nrelation_item=0\npair_item=0\n' >"$E2E_DIR/app/velmoth.ini"
e2e_start

# The persons. The pair number is the passes over the sixteen digits of both dates with the
# special numbers of the date's group (標準・全文字: 11, 22, 33): 1990-10-11 and 平成12年1月22日
# (2000-01-22) give 1990101120000122, 1+9+9+0+1+0+1+1 + 2+0+0+0+0+1+2+2 = 29, then 2+9 = 11,
# which is special and stays; without the special numbers it would go on to 2.
first_name=山田花子 first_birth=1990-10-11
second_name=鈴木一郎 second_birth=平成12年1月22日
pair_number=11 working='1990101120000122→29→11'
# 誕生数 22 and 2+0+0+0+0+1+2+2 = 7, 誕生日数 11 and 22: one odd and one even, whose meaning
# (number 4 of the relations' group) stands under each.
relation_meaning='奇数と偶数。違いを補い合い、学び合える関係です。'

e2e_click_group 1 # 標準・全文字
e2e_wait_for 5 e2e_has_window 'ヴェルモス  標準・全文字' || e2e_fail "choosing group 1 did not set the caption"
xdotool key ctrl+shift+j
e2e_wait_for 10 e2e_has_window '相性 - ヴェルモス' || e2e_fail "Ctrl+Shift+J opened no compatibility window"
pair=$(e2e_find_window '相性 - ヴェルモス')
xdotool windowfocus --sync "$pair" 2>/dev/null || true

# The window opens with the first name box in the focus; Tab goes on to the birth date, then past
# the records button to the second person's name and birth date.
e2e_paste_into_box "$first_name"
xdotool key Tab
xdotool type --delay 40 "$first_birth"
e2e_wait_for 10 e2e_box_holds "$first_birth" ||
  e2e_fail "the first birth date box holds '$(e2e_clipboard)', typed '$first_birth'"
xdotool key Tab Tab
e2e_paste_into_box "$second_name"
xdotool key Tab
e2e_paste_into_box "$second_birth"
xdotool key End # the date as a person leaves it, not selected
if [ -n "${VELMOTH_PAIR_SHOT:-}" ]; then # a picture of the window for the README
  sleep 0.5
  import -window "$pair" "$VELMOTH_PAIR_SHOT"
fi

pdf="$HOME/${first_name}と${second_name}_相性鑑定書_$(date +%F).pdf" # both names and the title
e2e_print_sheet "相性鑑定書 $first_name（1990年10月11日）" '相性鑑定書の印刷' "$pdf"
sheet=$E2E_SHEET
text=$(pdftotext -raw "$pdf" - | tr -d ' \n')
for piece in 相性鑑定書 "$first_name（1990年10月11日）" "$second_name（2000年1月22日）" \
  "相性数$pair_number" "$working" "【相性】$relation_meaning"; do
  grep -qF "$piece" <<<"$text" || e2e_fail "the printed sheet lacks '$piece': $text"
done
e2e_expect_embedded_fonts "$pdf"

# The sheet and the window, still open, go aside (no window manager here to move them) and Exit
# ends the program with them.
for window in "$sheet" "$pair"; do
  xdotool windowmove --sync "$window" 900 0 2>/dev/null || xdotool windowmove "$window" 900 0
done
e2e_click_command exit
e2e_expect_exit 0
echo "PASS"
