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
#
# Every failure says why: e2e_fail names what was expected, and a command that ends a script
# through set -e is named, with its file and line, when the script ends.
set -eEuo pipefail

E2E_LIB=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The last command that failed outside a condition; under set -e, the one that ends the script.
trap 'E2E_FAILED_AT="${BASH_SOURCE[0]##*/}:$LINENO: $BASH_COMMAND"' ERR

E2E_SCREEN=${E2E_SCREEN:-"-screen 0 1024x768x24"} # a larger one for pictures

e2e_fail() {
  echo "FAIL: $*" >&2
  E2E_SAID_WHY=1
  e2e_print_logs
  exit 1
}

e2e_print_logs() {
  local log
  for log in "${E2E_DIR:-/nonexistent}"/*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log"):"; cat "$log"; } >&2
  done
  return 0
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
  E2E_PROGRAM=$(readlink -f "$1") && [ -x "$E2E_PROGRAM" ] ||
    e2e_fail "$(id -un) cannot run the program $1"
  E2E_GROUPS=
  if [ -n "${2:-}" ]; then
    E2E_GROUPS=$(readlink -f "$2") && [ -x "$E2E_GROUPS" ] ||
      e2e_fail "$(id -un) cannot run the group writer $2"
  fi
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

# Ends the copy and removes the temporary folder. Run at the end of the script, it says why the
# script failed when nothing did (a command that failed under set -e). STATUS is the script's exit
# status when the caller's own exit handler has run other commands first.
e2e_cleanup() { # [status]
  local status=${1:-$?}
  if [ "$status" -ne 0 ] && [ -z "${E2E_SAID_WHY:-}" ]; then
    echo "FAIL: ended with status $status${E2E_FAILED_AT:+ after $E2E_FAILED_AT}" >&2
    E2E_SAID_WHY=1
    e2e_print_logs
  fi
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

# Copies the starter groups 1 to 4 (the folder the build writes for the package, the script's third
# argument) into the application folder, and gives the run a home of its own, where a print dialog
# proposes its files and nothing of the run reaches the real home.
e2e_use_starter_groups() { # starter_folder
  [ -d "${1:-}/ANS01" ] || e2e_fail "no starter groups given"
  export HOME="$E2E_DIR/home"
  mkdir -p "$HOME"
  cp -r "$1"/ANS0[1-4] "$E2E_DIR/app/"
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

# Prints a sheet to a PDF as a user does: Ctrl+P in the window in use opens the sheet window
# (named $1), whose Ctrl+P opens the print dialog (named $2), whose Return prints to the file it
# proposes ($3); waits until that file is whole. Sets E2E_SHEET to the sheet window.
e2e_print_sheet() { # sheet_title dialog_title pdf
  xdotool key ctrl+p
  e2e_wait_for 10 e2e_has_window "$1" ||
    e2e_fail "Ctrl+P opened no window '$1' (visible: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|'))"
  E2E_SHEET=$(e2e_find_window "$1")
  xdotool windowfocus --sync "$E2E_SHEET" 2>/dev/null || true
  xdotool key ctrl+p
  e2e_wait_for 10 e2e_has_window "$2" || e2e_fail "the sheet's Ctrl+P opened no print dialog"
  local dialog
  dialog=$(e2e_find_window "$2")
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  xdotool key Return
  e2e_wait_for 20 test -s "$3" || e2e_fail "printing wrote no $3 ($(ls "$(dirname "$3")"))"
  # The file is written as it prints: wait for the end of the document.
  e2e_wait_for 10 bash -c "tail -c 16 '$3' | grep -qF '%%EOF'" ||
    e2e_fail "the printed sheet $3 never ended (%%EOF)"
}

# Fails unless every font of the PDF is embedded.
e2e_expect_embedded_fonts() { # pdf
  pdffonts "$1" | awk 'NR > 2 && $(NF-4) != "yes" { bad = 1 } END { exit bad }' ||
    e2e_fail "the printed sheet has a font that is not embedded: $(pdffonts "$1")"
}

# The program's message boxes and questions: dialogs titled ヴェルモス. The main window bears the
# same title until a group is chosen, so the window's type tells them apart. Prints the first
# one's window id, of the given process when one is named.
e2e_find_message_box() { # [pid]
  local id
  for id in $(xdotool search --all --onlyvisible ${1:+--pid "$1"} --name '^ヴェルモス$' 2>/dev/null); do
    if xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG; then
      echo "$id"
      return 0
    fi
  done
}

e2e_has_message_box() { # [pid]
  [ -n "$(e2e_find_message_box "$@")" ]
}

e2e_no_message_box() { # [pid]
  ! e2e_has_message_box "$@"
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

# The text box that has the focus holds exactly TEXT (select all and copy, then the clipboard).
e2e_box_holds() { # text
  xdotool key ctrl+a ctrl+c
  e2e_wait_for 1 e2e_clipboard_is "$1"
}

# Puts TEXT into the text box that has the focus, replacing what it holds, as one paste; fails
# naming what the box holds instead. Text in Japanese goes this way rather than through
# "xdotool type", which types a character that the keyboard map lacks by mapping a spare key to it
# for a moment: a key that a busy program reads only after the map has moved on comes out as
# nothing (an input method, too, hands the program whole words at once).
e2e_paste_into_box() { # text
  printf '%s' "$1" | xclip -selection clipboard -i
  e2e_wait_for 5 e2e_clipboard_is "$1" || e2e_fail "could not put '$1' on the clipboard"
  xdotool key ctrl+a ctrl+v
  e2e_wait_for 10 e2e_box_holds "$1" ||
    e2e_fail "the box holds '$(e2e_clipboard)' after '$1' was pasted into it"
}

# Copy (コピー) and a look at the clipboard: true once the output box holds the text. Copy only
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

# For the scripts that type through a real input method (ibus with mozc). Mozc's server refuses to
# run as root, so a root run goes on as the unprivileged test user (tools/packages.sh); every run
# has a home folder and a D-Bus session of its own, so that a developer's own input method and
# settings are never touched. The program, its portable marker, the group writer and the scripts
# are copied into a temporary folder that the user may enter: the checkout may lie where the user
# cannot (a home or a folder made by mktemp -d, both 0700).
#
#   [ -n "${E2E_IM_SESSION:-}" ] || e2e_in_own_session "$0" "$@"   # runs the script again
#   e2e_init "$@"
#   e2e_start_input_method
e2e_in_own_session() { # script program [group_writer]
  local script=$1 program group_writer=
  program=$(readlink -f "$2") || e2e_fail "no program at $2"
  [ -z "${3:-}" ] || group_writer=$(readlink -f "$3") || e2e_fail "no group writer at $3"
  local tool
  for tool in ibus-daemon ibus dbus-run-session /usr/lib/ibus-mozc/ibus-engine-mozc; do
    command -v "$tool" >/dev/null ||
      e2e_fail "$tool is not installed (./test installs ibus, ibus-mozc, mozc-server and mozc-data)"
  done
  local work
  work=$(mktemp -d)
  # shellcheck disable=SC2064 # the folder is known now
  trap "rm -rf '$work'" EXIT
  mkdir -p "$work/home" "$work/bin"
  local args=("$work/bin/velmoth")
  cp "$program" "$work/bin/velmoth"
  cp "$(dirname "$program")/velmoth-portable.txt" "$E2E_LIB/lib.sh" "$script" "$work/bin/"
  if [ -n "$group_writer" ]; then
    cp "$group_writer" "$work/bin/"
    args+=("$work/bin/$(basename "$group_writer")")
  fi
  local run_as=()
  if [ "$(id -u)" -eq 0 ]; then
    . "$E2E_LIB/../../tools/packages.sh"
    local user
    user=$(velmoth_test_user) || e2e_fail "could not make the unprivileged test user"
    chown -R "$user" "$work"
    run_as=(runuser -u "$user" --)
    "${run_as[@]}" test -x "$work/bin/velmoth" ||
      e2e_fail "the test user $user cannot reach $work (TMPDIR=${TMPDIR:-})"
  fi
  [ -z "${E2E_SHOTS:-}" ] || { mkdir -p "$E2E_SHOTS"; chmod 777 "$E2E_SHOTS"; }
  local status=0
  # A clean environment, but for the sanitizers' settings of a sanitized build; the user's own
  # folder as the working folder, since the one of the caller may be out of the user's reach.
  (cd "$work" && "${run_as[@]}" env -i PATH="$PATH" HOME="$work/home" LANG=C.UTF-8 \
    LC_ALL=C.UTF-8 ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
    LSAN_OPTIONS="${LSAN_OPTIONS:-}" E2E_IM_SESSION=1 E2E_SHOTS="${E2E_SHOTS:-}" \
    TMPDIR="$work" dbus-run-session -- bash "$work/bin/$(basename "$script")" "${args[@]}") ||
    status=$?
  [ "$status" -eq 0 ] || echo "the run in a session of its own ended with status $status" >&2
  exit $status
}

# Starts ibus with mozc in hiragana for this session's home and waits until mozc is the engine;
# QT_IM_MODULE then makes the program use it. Both end with the script.
e2e_start_input_method() {
  export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
  # Mozc starts in direct (Latin) input unless told to start in hiragana.
  mkdir -p "$XDG_CONFIG_HOME/mozc"
  cat >"$XDG_CONFIG_HOME/mozc/ibus_config.textproto" <<'CONFIG'
engines {
  name : "mozc-jp"
  longname : "Mozc"
  layout : "default"
  layout_variant : ""
  layout_option : ""
  rank : 80
}
active_on_launch: True
CONFIG
  # No panel, no configuration program: neither is needed, and waiting for them takes seconds.
  ibus-daemon --single --panel=disable --emoji-extension=disable --cache=refresh --replace \
    >"$E2E_DIR/ibus.log" 2>&1 &
  E2E_IBUS_PID=$!
  trap e2e_end_input_method EXIT
  e2e_wait_for 20 e2e_mozc_set || e2e_fail "ibus did not take mozc"
  export QT_IM_MODULE=ibus
}

# "ibus engine NAME" ends with status 1 even when it sets the engine: ask which one is set.
e2e_mozc_set() {
  ibus engine mozc-jp >/dev/null 2>&1 || true
  [ "$(ibus engine 2>/dev/null)" = mozc-jp ]
}

e2e_end_input_method() {
  local status=$?
  kill "$E2E_IBUS_PID" 2>/dev/null || true
  # Mozc's server outlives the daemon and the session: end the one started for this home.
  local proc
  for proc in /proc/[0-9]*; do
    [ "$(cat "$proc/comm" 2>/dev/null)" = mozc_server ] &&
      tr '\0' '\n' <"$proc/environ" 2>/dev/null | grep -qxF "HOME=$HOME" &&
      kill "${proc#/proc/}" 2>/dev/null || true
  done
  e2e_cleanup "$status"
}
