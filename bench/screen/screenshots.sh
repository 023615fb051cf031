#!/usr/bin/env bash
# Takes the README's screenshots of the real program under Xvfb, with prepared groups: the group
# chooser at start, the window after a Calculate with an item chosen, the compact input box with
# the on-screen keyboard and the adder, the settings panel, the question before its unsaved edits
# are dropped, and the message of a save that fails.
#   bench/screen/screenshots.sh [BUILD_DIR] [OUT_DIR]
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD=$(readlink -f "${1:-$ROOT/build}")
OUT=$(readlink -f "${2:-$ROOT/docs}")
if [ -z "${E2E_UNDER_XVFB:-}" ]; then
  mkdir -p "$OUT"
  E2E_UNDER_XVFB=1 exec xvfb-run -a -s "-noreset -screen 0 1024x768x24" bash "$0" "$BUILD" "$OUT"
fi
. "$ROOT/tests/e2e/lib.sh"
e2e_init "$BUILD/src/velmoth" "$BUILD/tests/e2e/velmoth-e2e-groups"
e2e_prepare_groups
e2e_start
e2e_screenshot "$OUT/velmoth-chooser.png"
e2e_click_group 1
e2e_click_input
xdotool type --delay 40 'Velmoth Anna'
e2e_click_command item2
e2e_click_command calculate
sleep 2
e2e_click_input
e2e_screenshot "$OUT/velmoth-main.png"
e2e_click_command input-switch
sleep 0.5
e2e_screenshot "$OUT/velmoth-input-aids.png"
e2e_click_command settings
sleep 1
e2e_screenshot "$OUT/velmoth-settings.png"

# An edit (the value of A has the focus), then Esc: the question before it would be dropped.
xdotool type --delay 40 '9'
xdotool key Escape
e2e_wait_for 10 e2e_has_window 'VELMOTH' || e2e_fail "no question before unsaved edits are dropped"
sleep 0.5
import -window "$(e2e_find_window 'VELMOTH')" "$OUT/velmoth-unsaved-question.png"
xdotool key Escape                # キャンセル: back to the panel, the edit kept
e2e_wait_for 10 bash -c "! xdotool search --onlyvisible --name VELMOTH >/dev/null" ||
  e2e_fail "the question stayed open"

# A save that fails: a folder in the place of ANSWER3.DAT. The message names the file and why.
rm "$E2E_DIR/app/ANS01/ANSWER3.DAT"
mkdir "$E2E_DIR/app/ANS01/ANSWER3.DAT"
e2e_click_twips 0 4620 5760 1245 285   # 保存
e2e_wait_for 10 e2e_has_window 'VELMOTH' || e2e_fail "no message for the failed save"
sleep 0.5
import -window "$(e2e_find_window 'VELMOTH')" "$OUT/velmoth-save-error.png"
kill "$E2E_PID"

echo "$OUT/velmoth-chooser.png"
echo "$OUT/velmoth-main.png"
echo "$OUT/velmoth-input-aids.png"
echo "$OUT/velmoth-settings.png"
echo "$OUT/velmoth-unsaved-question.png"
echo "$OUT/velmoth-save-error.png"
