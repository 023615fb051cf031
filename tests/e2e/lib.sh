# Shared by the end-to-end scripts: a private virtual display, a temporary application folder
# holding a copy of the program, and helpers to click the real window with xdotool.
#
#   . "$(dirname "$0")/lib.sh"
#   e2e_init "$@"          # re-runs the script under Xvfb; sets E2E_PROGRAM, E2E_GROUPS, E2E_DIR
#   e2e_start              # starts the copy in E2E_DIR, sets E2E_PID and E2E_WID
#   e2e_click_twips PANE_TOP_TWIPS LEFT TOP WIDTH HEIGHT   # clicks the centre of a control
#   e2e_wait_for SECONDS COMMAND... || e2e_fail "..."      # waits for a condition, never a fixed time
#
# The program handles the clicks and keys it gets in the order they come, so a click needs no
# pause before the next one; what a test checks afterwards it waits for: a window, a pixel of a
# screenshot, the clipboard, a file.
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
  for tool in xvfb-run xdotool xclip import xwd; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is not installed (./test installs it)"
  done
  if [ -z "${E2E_UNDER_XVFB:-}" ]; then
    # Our own display, so that nothing else takes the clicks or the clipboard. Without -noreset
    # the server resets whenever its last client leaves, and a client that connects at that
    # moment is refused (a copy started just after another one was killed, say).
    E2E_UNDER_XVFB=1 exec xvfb-run -a -s "-noreset $E2E_SCREEN" bash "$0" "$@"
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

# Polls until a command succeeds, up to $1 seconds (of the clock, however long each try takes).
e2e_wait_for() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  while :; do
    "$@" && return 0
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.05
  done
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
  e2e_has_window 'ヴェルモス' || e2e_fail "the main window did not appear"
  E2E_WID=$(e2e_find_window 'ヴェルモス')
  # The chooser covers the window at start; its first label's raised frame shows it is drawn.
  local scale=${QT_SCALE_FACTOR:-1}
  e2e_wait_for 10 e2e_pixel_is $((21 * scale)) $((159 * scale)) FFFFFF ||
    e2e_fail "the main window was not drawn"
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
  xdotool mousemove --window "$E2E_WID" "$1" "$2" click --delay 0 1
}

# Clicks the centre of a control given in twips inside a pane whose top is PANE_TOP (twips).
e2e_click_twips() { # pane_top left top width height
  e2e_click $((($2 + $4 / 2) / 15)) $((($1 + $3 + $5 / 2) / 15))
}

# The places of the main window's controls (twips): panes, strip labels, chooser labels.
E2E_STRIP_TOP=2295
# The labels of the control strip, by what they run: the seven commands in the upper row, the
# items 1..7 in the lower one.
E2E_COMMANDS=(exit settings input-switch calculate clear direct-translation copy
  item1 item2 item3 item4 item5 item6 item7)
e2e_command_index() { # NAME -> its label's index 0..13
  local k
  for k in "${!E2E_COMMANDS[@]}"; do
    [ "${E2E_COMMANDS[$k]}" = "$1" ] && echo "$k" && return 0
  done
  echo "e2e: no command called $1" >&2
  return 1
}
e2e_click_command() { # NAME, one of E2E_COMMANDS
  local k column top=120
  k=$(e2e_command_index "$1") || exit 1
  column=$k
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

# Copy (commandLabel(6)) and a look at the clipboard: true once the output box holds the text. Copy only
# reads the output box, so it can be clicked again and again while a calculation runs.
e2e_copied() { # text
  e2e_click_command copy
  local try
  for try in 1 2 3 4 5 6; do
    e2e_clipboard_is "$1" && return 0
    sleep 0.05
  done
  return 1
}

# Waits until Copy gives the text; fails with what it gave last.
e2e_expect_output() { # text [seconds]
  e2e_wait_for "${2:-10}" e2e_copied "$1" ||
    e2e_fail "the output box holds '$(e2e_clipboard)', expected '$1'"
}

# The window's pixels as they are on the screen now, as an X window dump (xwd: a few
# milliseconds, where a PNG screenshot takes a tenth of a second or more). Its header says where
# the pixels begin, how long a row is and how many bytes a pixel takes (four on Xvfb's 24-bit
# screen, blue first); it is read once, at the grab.
e2e_grab() { # file
  xwd -silent -id "$E2E_WID" >"$1" || return 1
  read -r -a E2E_GRAB_HEADER < <(od -An -tu4 --endian=big -N100 -w100 "$1")
  E2E_GRAB_FILE=$1
}

# Sets E2E_PIXEL to a pixel of the last dump, as RRGGBB (no subshell: the waits call it often).
e2e_read_pixel() { # x y
  local -a h=("${E2E_GRAB_HEADER[@]}")
  if [ "${h[11]:-0}" -ne 32 ] || [ "${h[7]}" -ne 0 ]; then
    E2E_PIXEL=$(convert "xwd:$E2E_GRAB_FILE" -format "%[hex:p{$1,$2}]" info:)
    return
  fi
  local b g r
  read -r b g r < <(od -An -tx1 -j $((h[0] + h[19] * 12 + $2 * h[12] + $1 * 4)) -N3 \
    "$E2E_GRAB_FILE")
  E2E_PIXEL="${r^^}${g^^}${b^^}"
}

# A pixel of the window as it is on the screen now, as RRGGBB.
e2e_pixel() { # x y
  e2e_grab "$E2E_DIR/pixel.xwd" && e2e_read_pixel "$1" "$2" && echo "$E2E_PIXEL"
}

e2e_pixel_is() { # x y RRGGBB
  e2e_grab "$E2E_DIR/pixel.xwd" && e2e_read_pixel "$1" "$2" && [ "$E2E_PIXEL" = "$3" ]
}

# Waits until a pixel shows a colour; fails naming the pixel, what it shows and what was expected.
e2e_expect_pixel() { # what x y RRGGBB [seconds]
  e2e_wait_for "${5:-5}" e2e_pixel_is "$2" "$3" "$4" ||
    e2e_fail "$1 at ($2, $3) is #$(e2e_pixel "$2" "$3"), expected #$4"
}

# Waits until the program has ended, and fails when it has not or ended with another status.
e2e_expect_exit() { # [status]
  e2e_wait_for 5 bash -c "! kill -0 $E2E_PID 2>/dev/null" || e2e_fail "the program did not end"
  local status=0
  wait "$E2E_PID" || status=$?
  E2E_PID=
  [ "$status" -eq "${1:-0}" ] || e2e_fail "the program ended with status $status"
}

e2e_screenshot() { # file
  import -window "$E2E_WID" "$1"
}

e2e_running() {
  kill -0 "$E2E_PID" 2>/dev/null
}
