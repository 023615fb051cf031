#!/usr/bin/env bash
# Only one copy runs: a second start shows the message and ends, the first goes on; a copy that
# was killed does not keep later starts out.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_start
first=$E2E_PID

(cd "$E2E_DIR/app" && exec ./velmoth) >"$E2E_DIR/second.log" 2>&1 &
second=$!
e2e_wait_for 20 e2e_has_window 'VELMOTH' || e2e_fail "the second copy showed no message"
box=$(e2e_find_window 'VELMOTH')
import -window "$box" "$E2E_DIR/message.png"
xdotool key --window "$box" Return || true
e2e_wait_for 10 bash -c "! kill -0 $second 2>/dev/null" || {
  # Without a window manager the key may miss the box: click its only button instead.
  geometry=$(xdotool getwindowgeometry --shell "$box")
  eval "$geometry"
  xdotool mousemove --window "$box" $((WIDTH / 2)) $((HEIGHT - 20)) click 1
  e2e_wait_for 10 bash -c "! kill -0 $second 2>/dev/null" || e2e_fail "the second copy did not end"
}
wait "$second" || e2e_fail "the second copy ended with status $?"
e2e_running || e2e_fail "the first copy is gone"
[ "$(xdotool search --onlyvisible --name 'ヴェルモス' | wc -l)" -eq 1 ] ||
  e2e_fail "the second copy showed a main window"

kill -KILL "$first"
wait "$first" 2>/dev/null || true
E2E_PID=
# The killed copy's window may linger on the display for a moment: wait until it is gone, so
# that the window found next belongs to the new copy.
e2e_wait_for 10 bash -c "[ -z \"\$(xdotool search --onlyvisible --name 'ヴェルモス' 2>/dev/null)\" ]" ||
  e2e_fail "the killed copy's window stayed on the display"
# A refusal would show the VELMOTH message instead of the main window.
e2e_start
e2e_has_window 'VELMOTH' && e2e_fail "a start after a killed copy was refused"
e2e_running || e2e_fail "a start after a killed copy was refused"
echo "PASS"
