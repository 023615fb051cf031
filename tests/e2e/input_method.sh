#!/usr/bin/env bash
# The real program with a real Japanese input method: ibus with mozc under Xvfb. Mozc's server
# refuses to run as root, so a root run goes on as the unprivileged test user (tools/packages.sh);
# every run has a home folder and a D-Bus session of its own, so that a developer's own input
# method and settings are never touched.
#
# In the settings panel's group name box, romaji "tesuto", Space and Return give テスト; then "~"
# and Return give the wave dash as a Linux input method types it (〜, U+301C). Save writes it as
# the code page 932 character it stands for: ANSWER0.DAT holds テスト～ (83 65 83 58 83 67 81 60),
# and the box shows ～ (U+FF5E), what the file gives back.
#
#   bash tests/e2e/input_method.sh build/src/velmoth
#
# E2E_SHOTS=DIR keeps screenshots of the panel with the pre-edit and after Save.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
[ -n "${E2E_IM_SESSION:-}" ] || e2e_in_own_session "$0" "$@"

# In the user's own D-Bus session; lib.sh runs the rest under Xvfb.
e2e_init "$@"
e2e_start_input_method
e2e_start
# Without a window manager the window has the keyboard focus only when it is given it.
xdotool windowfocus --sync "$E2E_WID" 2>/dev/null || true

xdotool mousemove --window "$E2E_WID" 5 5 click --delay 0 1 # the chooser's background closes it
e2e_click_command settings                                # 設定: the panel opens on group 1
e2e_click_twips 0 4170 2670 1935 195               # the group name box groupNameBox

# The keys reach the box through the input method's server, in the order they are typed: てすと as
# pre-edit, Space converts it, Return commits; "~" is 〜, committed by Return. What the box holds
# is read through the clipboard, asking until it is there. The server hears of the box's focus on
# its own way: a first key that overtakes it is typed past the input method, so the name is typed
# once more (into an emptied box) when the box does not hold it.
shot() { [ -z "$E2E_SHOTS" ] || e2e_screenshot "$E2E_SHOTS/$1.png"; }
record="$E2E_DIR/app/ANS01/ANSWER0.DAT"
group_name_box() { e2e_click_twips 0 4170 2670 1935 195; }
box_holds() { # text
  xdotool key ctrl+a ctrl+c
  e2e_wait_for 1 e2e_clipboard_is "$1"
}
type_name() {
  xdotool key ctrl+a BackSpace
  xdotool type --delay 60 tesuto
  xdotool key --delay 200 space
  shot pre-edit
  xdotool key --delay 200 Return
  xdotool type --delay 60 '~'
  xdotool key --delay 200 Return
  e2e_wait_for 15 box_holds 'テスト〜'
}
typed=
for attempt in 1 2 3; do
  type_name && { typed=$attempt; break; }
  echo "attempt $attempt: the box held '$(e2e_clipboard)'"
done
[ -n "$typed" ] || e2e_fail "the group name box holds '$(e2e_clipboard)', not テスト〜 (U+301C) as typed"

name_bytes=$(printf '[\x83\x65\x83\x58\x83\x67\x81\x60]')
e2e_click_twips 0 4620 5760 1245 285 # 保存
e2e_wait_for 5 env LC_ALL=C grep -qF "$name_bytes" "$record" || {
  shot failed
  od -c "$record" 2>/dev/null | head -5 >&2 || true
  e2e_fail "ANSWER0.DAT does not hold the name typed through the input method"
}
shot saved
group_name_box
e2e_wait_for 5 box_holds 'テスト～' ||
  e2e_fail "after Save the box holds '$(e2e_clipboard)', not テスト～ (U+FF5E) as stored"

# Nothing but the name: 7 empty item names, the name, empty values, 24 flags "0", 24 empty numbers.
expected="$E2E_DIR/expected.dat"
{
  printf '[]%.0s' 1 2 3 4 5 6 7
  printf '%s' "$name_bytes"
  printf '[]%.0s' $(seq 36)
  printf '[0]%.0s' $(seq 24)
  printf '[]%.0s' $(seq 24)
  printf '\r\n'
} >"$expected"
cmp "$expected" "$record" || {
  od -c "$record" | head -20 >&2
  e2e_fail "ANSWER0.DAT is not as expected"
}

# The chooser's label takes the saved name, and the caption shows it once the group is chosen.
e2e_click_twips 0 3270 5760 1245 285 # 設定終了
xdotool mousemove --window "$E2E_WID" 333 220 click --delay 0 1 # the strip's background: the chooser
e2e_click_group 1
e2e_wait_for 5 e2e_has_window 'ヴェルモス  テスト～' ||
  e2e_fail "the caption is '$(xdotool getwindowname "$E2E_WID")', not the saved name"

e2e_click_command exit
e2e_expect_exit 0
echo "PASS"
