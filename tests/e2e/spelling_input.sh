#!/usr/bin/env bash
# A name typed in kana through a real Japanese input method (ibus with mozc under Xvfb), then
# Calculate: the input box shows the passport spelling and the result is that spelling's number;
# Ctrl+R lists the spellings, and choosing the OH one puts it into the box. As in
# input_method.sh, mozc's server refuses to run as root, so a root run goes on as the
# unprivileged test user, with a home folder and a D-Bus session of its own.
#
#   bash tests/e2e/spelling_input.sh build/src/velmoth build/tests/e2e/velmoth-e2e-groups
#
# E2E_SHOTS=DIR keeps screenshots of the box after Calculate and of the spelling menu.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
[ -n "${E2E_IM_SESSION:-}" ] || e2e_in_own_session "$0" "$@"

# In the user's own D-Bus session; lib.sh runs the rest under Xvfb.
e2e_init "$@"
e2e_start_input_method
e2e_prepare_groups
e2e_start
xdotool windowfocus --sync "$E2E_WID" 2>/dev/null || true
e2e_click_group 1 # "東の組": the default values
e2e_wait_for 5 e2e_has_window 'ヴェルモス  東の組' || e2e_fail "choosing group 1 did not set the caption"

shot() { [ -z "$E2E_SHOTS" ] || e2e_screenshot "$E2E_SHOTS/$1.png"; }
box_holds() { # text
  xdotool key ctrl+a ctrl+c
  e2e_wait_for 1 e2e_clipboard_is "$1"
}
# "satou" as hiragana pre-edit, committed by Return without conversion. The input method hears
# of the box's focus on its own way: a first key that overtakes it is typed past it, so the name
# is typed once more (into an emptied box) when the box does not hold さとう.
type_name() {
  e2e_click_input
  xdotool key ctrl+a BackSpace
  xdotool type --delay 60 satou
  xdotool key --delay 200 Return
  e2e_wait_for 15 box_holds 'さとう'
}
typed=
for attempt in 1 2 3; do
  type_name && { typed=$attempt; break; }
  echo "attempt $attempt: the box held '$(e2e_clipboard)'"
done
[ -n "$typed" ] || e2e_fail "the input box holds '$(e2e_clipboard)', not さとう as typed"

# Calculate: the box shows the passport spelling, and item 1 shows the meaning of its number
# (SATO with the default values: 3147, 15, 6).
e2e_click_command calculate
e2e_click_command item1
e2e_expect_output "$(printf '組1 項目1 意味6\n第二行')"
e2e_click_input
e2e_wait_for 5 box_holds 'SATO' || e2e_fail "after Calculate the box holds '$(e2e_clipboard)', not SATO"
shot calculated

# Ctrl+R lists SATO, SATOH and SATOU with their numbers (6, 2, 3); the second entry puts SATOH in
# the box, and Calculate gives its number.
xdotool key ctrl+r
# The menu is a window of its own: the screenshot takes the whole screen.
[ -z "$E2E_SHOTS" ] || { sleep 0.5; import -window root "$E2E_SHOTS/menu.png"; }
xdotool key --delay 150 Down Down Return
e2e_wait_for 5 box_holds 'SATOH' || e2e_fail "choosing the OH spelling left '$(e2e_clipboard)' in the box"
e2e_click_command calculate
e2e_expect_output "$(printf '組1 項目1 意味2\n第二行')"

e2e_click_command exit
e2e_expect_exit 0
echo "PASS"
