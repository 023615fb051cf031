#!/usr/bin/env bash
# The first start of the installed program with a fresh data folder: the starter groups are
# there (group 5 chosen for the relations' meanings), choosing group 4 (Pythagorean) and
# calculating a name gives its number and meaning; a second start with the folder there changes
# nothing. A portable copy starts with empty groups.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
starter=${3:-}
[ -d "$starter/ANS04" ] || e2e_fail "no starter groups given (the build writes them)"

# The installed layout: no marker beside the program, the starter groups in ../share/velmoth.
rm "$E2E_DIR/app/velmoth-portable.txt"
mkdir -p "$E2E_DIR/share/velmoth"
cp -r "$starter" "$E2E_DIR/share/velmoth/starter"
export XDG_DATA_HOME="$E2E_DIR/data"
data=$XDG_DATA_HOME/velmoth
e2e_start

for n in 01 02 03 04 05; do
  for k in 0 1 2 3 4 5 6 7; do
    cmp -s "$starter/ANS$n/ANSWER$k.DAT" "$data/ANS$n/ANSWER$k.DAT" ||
      e2e_fail "ANS$n/ANSWER$k.DAT is not the starter file"
  done
done
[ -d "$data/ANS25" ] && [ -z "$(ls "$data/ANS06")" ] || e2e_fail "groups 6 to 25 are not empty folders"
# Group 5 holds the relations' meanings, and the compatibility window reads them from it.
grep -qx 'relation_group=5' "$data/velmoth.ini" ||
  e2e_fail "the first start did not choose group 5 for the relations' meanings"

e2e_click_group 1
e2e_wait_for 5 e2e_has_window 'ヴェルモス  標準・全文字' || e2e_fail "group 1 is not the starter group"
xdotool mousemove --window "$E2E_WID" 5 200 click --delay 0 1   # the strip's background opens the chooser
e2e_click_group 4
e2e_wait_for 5 e2e_has_window 'ヴェルモス  ピタゴラス式' || e2e_fail "group 4 is not the Pythagorean group"

# TOMO: Pythagorean 2646 -> 18 -> 9 (the whole name with the default values gives 22).
e2e_click_input
xdotool type --delay 40 'TOMO'
e2e_click_command calculate               # Calculate
e2e_click_command item1               # item 1, 性格: its meaning of 9 once the calculation ends
e2e_expect_output '心が広く、人の痛みがわかる博愛の人です。理想が高く、広い視野で物事を見ることができます。'
e2e_click_command exit               # Exit
e2e_expect_exit 0

# A second start finds the folder there: a group the user emptied stays empty, nothing changes.
rm "$data/ANS04/"*
# Every group folder, and every file with its size and time (the lock comes and goes, and so do
# the client records' write-ahead log and its index while the records are open).
snapshot() {
  (cd "$data" && find . \( -name '.velmoth.lock*' -o -name 'velmoth.sqlite-*' \) -prune \
    -o -type d -printf '%p\n' \
    -o -type f -printf '%p %s %T@\n' | sort)
}
before=$(snapshot)
e2e_start
after=$(snapshot)
[ "$before" = "$after" ] || e2e_fail "the second start changed the data folder"
kill "$E2E_PID"
wait "$E2E_PID" 2>/dev/null || true
E2E_PID=

# A portable copy beside the same starter groups keeps its own 25 empty groups.
cp "$(dirname "$E2E_PROGRAM")/velmoth-portable.txt" "$E2E_DIR/app/"
e2e_start
[ -d "$E2E_DIR/app/ANS01" ] && [ -z "$(ls "$E2E_DIR/app/ANS01")" ] ||
  e2e_fail "the portable copy's group 1 is not an empty folder"
echo "PASS"
