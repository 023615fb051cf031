#!/usr/bin/env bash
# Part of tools/ci/package.sh, run as the unprivileged user under Xvfb with a fresh HOME: starts
# the unpacked program, checks that its group folders (with the starter groups) appear in the
# user's data folder, saves group 1 from the settings panel and checks that the files are
# written there.
#   package-run.sh PATH_TO_UNPACKED_VELMOTH
set -euo pipefail
. "$(dirname "$0")/lib.sh"
program=$1
data=$HOME/.local/share/velmoth
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$HOME/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
E2E_DIR=$HOME
"$program" >"$HOME/velmoth.log" 2>&1 &
E2E_PID=$!
trap 'kill "$E2E_PID" 2>/dev/null || true' EXIT
e2e_wait_for 20 e2e_window_or_end || true
e2e_has_window 'ヴェルモス' || e2e_fail "the main window did not appear"
E2E_WID=$(e2e_find_window 'ヴェルモス')

for n in $(seq -w 1 25); do
  [ -d "$data/ANS$n" ] || e2e_fail "no group folder $data/ANS$n"
done
[ -f "$data/.velmoth.lock" ] || e2e_fail "no lock beside the group folders"
for n in 01 02 03 04; do
  [ -s "$data/ANS$n/ANSWER0.DAT" ] || e2e_fail "the starter group $n is not in $data"
done

# Close the chooser, open the settings panel on group 1, press Default, then Save. The program
# takes the clicks in the order they come: none waits for the one before.
e2e_click 5 5
e2e_click_command settings
e2e_click_twips 0 8820 270 1305 285
touch "$HOME/before-save"
e2e_click_twips 0 4620 5760 1245 285
saved() { [ -n "$(find "$data/ANS01/ANSWER7.DAT" -newer "$HOME/before-save")" ]; }
e2e_wait_for 10 saved || e2e_fail "Save wrote nothing into $data/ANS01"
grep -q '\[1\]\[2\]\[3\]\[4\]\[5\]\[8\]' "$data/ANS01/ANSWER0.DAT" ||
  e2e_fail "ANSWER0.DAT does not hold the default values"
echo "groups and Save in $data"
