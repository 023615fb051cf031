#!/usr/bin/env bash
# The real program under Xvfb: choose a group, type a name, Calculate, pick an item, Copy, and
# read the clipboard; choose another group from the strip; Direct translation; Exit ends the
# process.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_prepare_groups
e2e_start

e2e_click_group 2                 # "西の組": every letter is worth 2
e2e_wait_for 5 e2e_has_window 'ヴェルモス  西の組' || e2e_fail "choosing group 2 did not set the caption"

e2e_click_input
xdotool type --delay 40 'ANNA'
e2e_click_command calculate               # Calculate: 2222 gives 8
e2e_click_command item2               # item 2, shown for the result once the calculation ends
e2e_expect_output "$(printf '組2 項目2 意味8\n第二行')"

xdotool mousemove --window "$E2E_WID" 5 200 click --delay 0 1   # the strip's background opens the chooser
e2e_click_group 1                 # "東の組": the default values
e2e_wait_for 5 e2e_has_window 'ヴェルモス  東の組' || e2e_fail "choosing group 1 did not set the caption"
e2e_click_command calculate               # the same input: 1551 gives 12, then 3; item 2 is still chosen
e2e_expect_output "$(printf '組1 項目2 意味3\n第二行')"

e2e_click_command direct-translation               # Direct translation of the same input
e2e_expect_output '1551'

e2e_click_command exit               # Exit
e2e_expect_exit 0
echo "PASS"
