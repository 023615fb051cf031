#!/usr/bin/env bash
# One copy per group folder location. A second start on the same group folders shows the message
# and ends, the first goes on, whatever the second's TMPDIR; a killed copy's lock is taken over,
# also one that another user left in a folder both may write; copies with group folders of their
# own (two users of the installed program) run side by side.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"

# launch NAME DIR [VAR=VALUE ...] [-- PREFIX ...]: starts DIR/velmoth with the variables set, its
# output in NAME.log; sets LAUNCHED to its process id.
launch() {
  local name=$1 dir=$2
  shift 2
  local vars=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do vars+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  (cd "$dir" && exec "$@" env "${vars[@]}" ./velmoth) >"$E2E_DIR/$name.log" 2>&1 &
  LAUNCHED=$!
}
window_of() { # pid name
  xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null | head -n 1
}
has_window_of() { [ -n "$(window_of "$1" "$2")" ]; }
gone() { ! kill -0 "$1" 2>/dev/null; }
# The main window: a window titled ヴェルモス that is no message box (which bears the same title).
has_main_window_of() {
  local id type
  for id in $(xdotool search --all --onlyvisible --pid "$1" --name 'ヴェルモス' 2>/dev/null); do
    # A box's types are DIALOG, then NORMAL for window managers that know no dialogs.
    type=$(xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null) && [[ $type != *DIALOG* ]] && return 0
  done
  return 1
}
window_or_gone() { has_window_of "$1" 'ヴェルモス' || gone "$1"; }

# expect_runs PID WHAT: the copy shows its main window and no refusal.
expect_runs() {
  e2e_wait_for 20 window_or_gone "$1" || true
  e2e_has_message_box "$1" && e2e_fail "$2: refused"
  has_main_window_of "$1" || e2e_fail "$2: no main window"
}

# expect_refused PID WHAT: the copy shows the message, no main window, and ends once it is
# confirmed.
expect_refused() {
  local pid=$1 what=$2 box
  e2e_wait_for 20 e2e_has_message_box "$pid" || e2e_fail "$what: no message"
  has_main_window_of "$pid" && e2e_fail "$what: a main window beside the message"
  # Without a window manager the box has the input focus only when it is given it.
  box=$(e2e_find_message_box "$pid")
  xdotool windowfocus --sync "$box" key Return 2>/dev/null || true
  e2e_wait_for 10 gone "$pid" || e2e_fail "$what: did not end after the message was confirmed"
  wait "$pid" || e2e_fail "$what: ended with status $?"
}

kill_copy() {
  kill -KILL "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
  e2e_wait_for 10 bash -c "[ -z \"\$(xdotool search --onlyvisible --pid $1 2>/dev/null)\" ]" ||
    e2e_fail "the killed copy's window stayed on the display"
}

mkdir -m 700 "$E2E_DIR/tmp-a" "$E2E_DIR/tmp-b"

# 1. A second copy on the same folders, with the same or with another temporary folder.
launch first "$E2E_DIR/app" TMPDIR="$E2E_DIR/tmp-a"
first=$LAUNCHED
E2E_PID=$first
expect_runs "$first" "the first copy"
[ -f "$E2E_DIR/app/.velmoth.lock" ] || e2e_fail "no lock beside the group folders"
launch second "$E2E_DIR/app" TMPDIR="$E2E_DIR/tmp-a"
expect_refused "$LAUNCHED" "a second copy"
launch third "$E2E_DIR/app" TMPDIR="$E2E_DIR/tmp-b"
expect_refused "$LAUNCHED" "a second copy with another TMPDIR"
e2e_running || e2e_fail "the first copy is gone"

# 2. A killed copy's lock is taken over.
kill_copy "$first"
launch after-kill "$E2E_DIR/app"
E2E_PID=$LAUNCHED
expect_runs "$LAUNCHED" "a start after a killed copy"
kill_copy "$LAUNCHED"

# 3. The installed program (no marker) keeps its groups and its lock in each user's data folder:
# two users run side by side, and each is refused a second copy only on their own folders.
mkdir "$E2E_DIR/installed"
cp "$E2E_DIR/app/velmoth" "$E2E_DIR/installed/"
launch user-a "$E2E_DIR/installed" XDG_DATA_HOME="$E2E_DIR/data-a"
user_a=$LAUNCHED
expect_runs "$user_a" "user A's copy"
launch user-b "$E2E_DIR/installed" XDG_DATA_HOME="$E2E_DIR/data-b"
user_b=$LAUNCHED
expect_runs "$user_b" "user B's copy beside user A's"
[ -d "$E2E_DIR/data-a/velmoth/ANS25" ] && [ -d "$E2E_DIR/data-b/velmoth/ANS01" ] ||
  e2e_fail "the installed copies made no group folders in their data folders"
[ -e "$E2E_DIR/installed/ANS01" ] && e2e_fail "the installed copy wrote beside its executable"
launch user-a-again "$E2E_DIR/installed" XDG_DATA_HOME="$E2E_DIR/data-a" TMPDIR="$E2E_DIR/tmp-b"
expect_refused "$LAUNCHED" "user A's second copy"
kill_copy "$user_a"
kill_copy "$user_b"

# 4. Another user's killed copy, in a folder that both may write: needs root to be two users.
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: another user's stale lock needs root"
  echo "PASS"
  exit 0
fi
. "$(dirname "$0")/../../tools/packages.sh"
other=$(velmoth_test_user) || e2e_fail "no unprivileged user"
chmod 755 "$E2E_DIR"
mkdir -m 777 "$E2E_DIR/shared"
cp "$E2E_DIR/app/velmoth" "$E2E_DIR/app/velmoth-portable.txt" "$E2E_DIR/shared/"
chmod 755 "$E2E_DIR/shared/velmoth"
launch root-copy "$E2E_DIR/shared"
expect_runs "$LAUNCHED" "root's copy in the shared folder"
kill_copy "$LAUNCHED"
# The group folders root's copy made are root's: shared as the folder is, so that the other
# user's start has no folder to name that it cannot write (a message box, not the refusal).
chmod 777 "$E2E_DIR/shared"/ANS*
install -d -o "$other" -m 700 "$E2E_DIR/home-other" "$E2E_DIR/runtime-other"
install -o "$other" -m 600 "$XAUTHORITY" "$E2E_DIR/xauth-other"
launch other-user "$E2E_DIR/shared" HOME="$E2E_DIR/home-other" \
  XDG_RUNTIME_DIR="$E2E_DIR/runtime-other" XAUTHORITY="$E2E_DIR/xauth-other" \
  -- setpriv --reuid="$other" --regid="$other" --init-groups
E2E_PID=$LAUNCHED
expect_runs "$LAUNCHED" "another user after root's copy was killed"
echo "PASS"
