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
e2e_click_command 3               # Calculate: 2222 gives 8
sleep 1
e2e_click_command 8               # item 2
e2e_click_command 6               # Copy
expected=$(printf '組2 項目2 意味8\n第二行')
e2e_wait_for 5 e2e_clipboard_is "$expected" ||
  e2e_fail "clipboard holds '$(e2e_clipboard)', expected '$expected'"

xdotool mousemove --window "$E2E_WID" 5 200 click 1   # the strip's background opens the chooser
sleep 0.2
e2e_click_group 1                 # "東の組": the default values
e2e_wait_for 5 e2e_has_window 'ヴェルモス  東の組' || e2e_fail "choosing group 1 did not set the caption"
e2e_click_command 3               # the same input: 1551 gives 12, then 3; item 2 is still chosen
sleep 1
e2e_click_command 6
expected=$(printf '組1 項目2 意味3\n第二行')
e2e_wait_for 5 e2e_clipboard_is "$expected" ||
  e2e_fail "clipboard holds '$(e2e_clipboard)', expected '$expected'"

e2e_click_command 5               # Direct translation of the same input
sleep 1
e2e_click_command 6
e2e_wait_for 5 e2e_clipboard_is '1551' || e2e_fail "direct translation copied '$(e2e_clipboard)'"

e2e_click_command 0               # Exit
e2e_wait_for 5 bash -c "! kill -0 $E2E_PID 2>/dev/null" || e2e_fail "Exit did not end the process"
wait "$E2E_PID" || e2e_fail "the program ended with status $?"
E2E_PID=
echo "PASS"
