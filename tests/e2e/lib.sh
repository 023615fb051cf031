# Shared by the end-to-end scripts: a private virtual display, a temporary application folder
# holding a copy of the program, and helpers to click the real window with xdotool.
#
#   . "$(dirname "$0")/lib.sh"
#   e2e_init "$@"          # re-runs the script under Xvfb; sets E2E_PROGRAM, E2E_GROUPS, E2E_DIR
#   e2e_start              # starts the copy in E2E_DIR, sets E2E_PID and E2E_WID
#   e2e_click_twips PANE_TOP_TWIPS LEFT TOP WIDTH HEIGHT   # clicks the centre of a control
set -euo pipefail

E2E_SCREEN="-screen 0 1024x768x24"

e2e_fail() {
  echo "FAIL: $*" >&2
  local log
  for log in "${E2E_DIR:-/nonexistent}"/*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log"):"; cat "$log"; } >&2
  done
  exit 1
}

e2e_init() {
  [ $# -ge 1 ] || e2e_fail "usage: $0 PATH_TO_VELMOTH [PATH_TO_GROUP_WRITER]"
  for tool in xvfb-run xdotool xclip import; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is not installed (./test installs it)"
  done
  if [ -z "${E2E_UNDER_XVFB:-}" ]; then
    # Our own display, so that nothing else takes the clicks or the clipboard.
    E2E_UNDER_XVFB=1 exec xvfb-run -a -s "$E2E_SCREEN" bash "$0" "$@"
  fi
  export QT_QPA_PLATFORM=xcb
  E2E_PROGRAM=$(readlink -f "$1")
  E2E_GROUPS=${2:+$(readlink -f "$2")}
  E2E_DIR=$(mktemp -d)
  E2E_PID=
  export XDG_RUNTIME_DIR="$E2E_DIR/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  # A portable copy (its marker beside it) makes the group folders beside the executable: run
  # one in the temporary folder.
  mkdir "$E2E_DIR/app"
  cp "$E2E_PROGRAM" "$E2E_DIR/app/velmoth"
  cp "$(dirname "$E2E_PROGRAM")/velmoth-portable.txt" "$E2E_DIR/app/"
  trap e2e_cleanup EXIT
}

e2e_cleanup() {
  if [ -n "${E2E_PID:-}" ] && kill -0 "$E2E_PID" 2>/dev/null; then
    kill "$E2E_PID" 2>/dev/null || true
    wait "$E2E_PID" 2>/dev/null || true
  fi
  rm -rf "$E2E_DIR"
}

# Writes the prepared groups 1 and 2 into the application folder.
e2e_prepare_groups() {
  [ -n "$E2E_GROUPS" ] || e2e_fail "no group writer given"
  "$E2E_GROUPS" "$E2E_DIR/app" || e2e_fail "could not write the group folders"
}

# Polls until a command succeeds, up to $1 seconds.
e2e_wait_for() {
  local seconds=$1
  shift
  local tries=$((seconds * 20))
  while [ $tries -gt 0 ]; do
    "$@" && return 0
    sleep 0.05
    tries=$((tries - 1))
  done
  return 1
}

e2e_find_window() { # name
  xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1
}

e2e_has_window() {
  [ -n "$(e2e_find_window "$1")" ]
}

# Starts the copy of the program and waits for its main window.
e2e_start() {
  e2e_launch
  if ! e2e_running; then
    # A copy that dies on its way up, before any window (the virtual display refusing it, say),
    # is shown and started once more; what the tests check begins with a window.
    echo "velmoth ended on its way up; its log:" >&2
    cat "$E2E_DIR/velmoth.log" >&2 || true
    e2e_launch
  fi
  e2e_has_window 'ヴェルモス' || e2e_fail "the main window did not appear"
  E2E_WID=$(e2e_find_window 'ヴェルモス')
  sleep 0.3
}

# Starts the copy and waits until its main window shows or the process has ended.
e2e_launch() {
  (cd "$E2E_DIR/app" && exec ./velmoth) >"$E2E_DIR/velmoth.log" 2>&1 &
  E2E_PID=$!
  e2e_wait_for 20 e2e_window_or_end || true
}

e2e_window_or_end() {
  e2e_has_window 'ヴェルモス' || ! e2e_running
}

e2e_click() { # x y, pixels in the window
  xdotool mousemove --window "$E2E_WID" "$1" "$2" click 1
  sleep 0.15
}

# Clicks the centre of a control given in twips inside a pane whose top is PANE_TOP (twips).
e2e_click_twips() { # pane_top left top width height
  e2e_click $((($2 + $4 / 2) / 15)) $((($1 + $3 + $5 / 2) / 15))
}

# The places of the main window's controls (twips): panes, strip labels, chooser labels.
E2E_STRIP_TOP=2295
e2e_click_command() { # k = 0..13 of Label7
  local k=$1 column=$1 top=120
  if [ "$k" -ge 7 ]; then column=$((k - 7)); top=1110; fi
  e2e_click_twips $E2E_STRIP_TOP $((120 + 1440 * column)) $top 1275 225
}
e2e_click_group() { # group 1..25
  local k=$(($1 - 1))
  e2e_click_twips 0 $((330 + 2010 * (k % 5))) $((2280 + 330 * (k / 5))) 1665 225
}
e2e_click_input() {
  e2e_click_twips 0 90 150 10005 705
}

e2e_clipboard() {
  xclip -o -selection clipboard 2>/dev/null || true
}

e2e_clipboard_is() {
  [ "$(e2e_clipboard)" = "$1" ]
}

e2e_screenshot() { # file
  import -window "$E2E_WID" "$1"
}

e2e_running() {
  kill -0 "$E2E_PID" 2>/dev/null
}
