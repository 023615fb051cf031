#!/usr/bin/env bash
# The real program under Xvfb: open the settings panel on group 1, press Default, type a group name
# with Japanese text (through the clipboard), Save, and check the bytes of ANSWER0.DAT; then the
# chooser's label carries the new name into the window caption.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
e2e_start

# The panel settingsPanel covers the client area from (0, 0).
settings_click() { # left top width height, twips in the panel
  e2e_click_twips 0 "$@"
}

xdotool mousemove --window "$E2E_WID" 5 5 click --delay 0 1   # the chooser's background closes it
e2e_click_command settings                                  # "設定": the panel opens on group 1
settings_click 8820 270 1305 285                     # "デフォルト"

name='テスト組'
# xclip serves the clipboard for two requests: the check here and the program's paste.
printf '%s' "$name" | xclip -quiet -loops 2 -i -selection clipboard >/dev/null 2>&1 &
xclip_pid=$!
e2e_wait_for 5 e2e_clipboard_is "$name" || e2e_fail "could not put the name on the clipboard"
settings_click 4170 2670 1935 195                    # the group name box groupNameBox
xdotool key --clearmodifiers ctrl+a ctrl+v
e2e_wait_for 5 bash -c "! kill -0 $xclip_pid 2>/dev/null" || e2e_fail "the program did not paste"
wait "$xclip_pid" 2>/dev/null || true
xdotool type --delay 40 ' 3'
name="$name 3"

settings_click 4620 5760 1245 285                    # "保存"
record="$E2E_DIR/app/ANS01/ANSWER0.DAT"
# Each file is replaced whole (written aside, then renamed), and ANSWER7.DAT is the last one.
e2e_wait_for 5 test -s "$E2E_DIR/app/ANS01/ANSWER7.DAT" || e2e_fail "Save wrote no ANSWER7.DAT"

# 7 empty item names, the name, the default values of A..Z and 0..9, 24 flags "0", 24 empty
# special numbers: 92 fields in code page 932, one CR LF at the end.
defaults='1 2 3 4 5 8 3 5 1 1 2 3 4 5 7 8 1 2 3 4 6 6 6 6 1 7 0 1 2 3 4 5 6 7 8 9'
expected="$E2E_DIR/expected.dat"
{
  printf '[]%.0s' 1 2 3 4 5 6 7
  printf '[%s]' "$name"
  printf '[%s]' $defaults
  printf '[0]%.0s' $(seq 24)
  printf '[]%.0s' $(seq 24)
  printf '\r\n'
} | iconv -f UTF-8 -t CP932 >"$expected"
cmp "$expected" "$record" || {
  od -c "$record" | head -20 >&2
  e2e_fail "ANSWER0.DAT is not as expected"
}
for k in 1 2 3 4 5 6 7; do
  [ "$(cat "$E2E_DIR/app/ANS01/ANSWER$k.DAT")" = "$(printf '[]%.0s' $(seq 99))"$'\r' ] ||
    e2e_fail "ANSWER$k.DAT does not hold 99 empty meanings"
done

# Save leaves the caption alone: it changes only when the group is chosen in the chooser.
caption=$(xdotool getwindowname "$E2E_WID")
[ "$caption" = 'ヴェルモス' ] || e2e_fail "Save changed the caption to '$caption'"

settings_click 3270 5760 1245 285                    # "設定終了"
xdotool mousemove --window "$E2E_WID" 333 220 click --delay 0 1   # the strip's background: the chooser
e2e_click_group 1
e2e_wait_for 5 e2e_has_window "ヴェルモス  $name" ||
  e2e_fail "the chooser's label did not take the saved name"

e2e_click_command exit
e2e_expect_exit 0
echo "PASS"
