#!/usr/bin/env bash
# Runs a program on a Wayland desktop of its own: weston with its headless backend (no screen,
# no input devices), with Qt's Wayland platform.
#   under_weston.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
command -v weston >/dev/null || { echo "weston is not installed (./test installs it)" >&2; exit 1; }
runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid=
cleanup() {
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$runtime
socket=velmoth-test
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 200); do
  [ -S "$runtime/$socket" ] && break
  kill -0 "$weston_pid" 2>/dev/null || { cat "$runtime/weston.log" >&2; exit 1; }
  sleep 0.05
done
[ -S "$runtime/$socket" ] || { echo "weston did not start" >&2; cat "$runtime/weston.log" >&2; exit 1; }
status=0
env -u DISPLAY WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$@" || status=$?
[ $status -eq 0 ] || { echo "--- weston's log:" >&2; cat "$runtime/weston.log" >&2; }
exit $status
