#!/usr/bin/env bash
# The real program under Xvfb: the bevel frames in screenshots (the chooser's raised frames, the
# sunken boxes, the raised labels), press feedback while a mouse button is held, the input-size
# toggle with its single frame, and the on-screen keyboard and the adder writing into inputBox.
# A window repaint is forced by mapping another window (xev) over it and closing it.
# Set FRAMES_SHOTS to a folder to keep the screenshots.
. "$(dirname "$0")/lib.sh"
e2e_init "$@"
command -v xev >/dev/null || e2e_fail "xev is not installed (x11-utils; ./test installs it)"
e2e_prepare_groups
e2e_start

WHITE=FFFFFF
DARK=000080      # &H00800000&
VERY_DARK=00000F # &H000F0000&
BLACK=000000
STRIP=153        # top of the control strip controlStrip, pixels
OUTPUT=253       # top of the output pane outputPane, pixels

# The checks of one state of the window share one screenshot, taken anew while a pixel does not
# show its colour yet (the window redraws after the step before). FRAMES_SHOTS keeps them.
STATE=start
SHOT=
take_shot() { # name
  STATE=$1
  SHOT=
}

# From the state's dump, taken anew while the pixel does not show its colour.
shot_pixel_is() { # x y colour
  if [ -n "$SHOT" ]; then
    e2e_read_pixel "$1" "$2"
    [ "$E2E_PIXEL" = "$3" ] && return 0
  fi
  SHOT="$E2E_DIR/$STATE.xwd"
  e2e_grab "$SHOT"
  e2e_read_pixel "$1" "$2"
  [ "$E2E_PIXEL" = "$3" ]
}

expect() { # what x y colour
  e2e_wait_for 5 shot_pixel_is "$2" "$3" "$4" ||
    e2e_fail "$STATE: $1 at ($2, $3) is #$E2E_PIXEL, expected #$4"
  if [ -n "${FRAMES_SHOTS:-}" ]; then
    mkdir -p "$FRAMES_SHOTS"
    convert "xwd:$SHOT" "$FRAMES_SHOTS/$STATE.png"
  fi
}

# Press feedback: hold a button over a control of the strip, move, release.
press_at() { # button x y
  xdotool mousemove --window "$E2E_WID" "$2" "$3" mousedown "$1"
}
release_at() { # button x y
  xdotool mousemove --window "$E2E_WID" "$2" "$3" mouseup "$1"
}

# ---- Start-up: the chooser covers the window; its labels have raised frames. -------------------
take_shot chooser
expect "groupLabel(0) left side" 21 159 $WHITE
expect "groupLabel(0) top side" 67 151 $WHITE
expect "groupLabel(0) right side" 133 159 $DARK
expect "groupLabel(0) bottom side" 67 167 $DARK
expect "groupLabel(24) right side" 669 247 $DARK

e2e_click_group 2 # "西の組": every letter and digit is worth 2
e2e_wait_for 5 e2e_has_window 'ヴェルモス  西の組' || e2e_fail "choosing group 2 did not set the caption"

# ---- The frame set behind the chooser. -------------------------------------------------------
take_shot panes
expect "inputBox left side" 5 67 $DARK
expect "inputBox top side" 300 9 $DARK
expect "inputBox right side" 673 67 $WHITE
expect "inputBox bottom side" 300 145 $WHITE
expect "resultBox inner left side" 319 $((STRIP + 48)) $DARK
expect "resultBox outer left side" 318 $((STRIP + 48)) $VERY_DARK
expect "resultBox outer top side" 340 $((STRIP + 34)) $VERY_DARK
expect "resultBox inner right side" 357 $((STRIP + 48)) $WHITE
expect "resultBox outer right side" 358 $((STRIP + 48)) $WHITE
expect "outputBox left side" 5 $((OUTPUT + 67)) $DARK
expect "outputBox bottom side" 300 $((OUTPUT + 145)) $WHITE
expect "計算 left side" 295 $((STRIP + 15)) $WHITE
expect "計算 right side" 381 $((STRIP + 15)) $DARK
expect "item 4 left side" 295 $((STRIP + 81)) $WHITE
expect "historyLabel(0) left side" 271 $((STRIP + 47)) $WHITE
expect "historyLabel(5) bottom side" 50 $((STRIP + 55)) $DARK

# ---- Press feedback. ---------------------------------------------------------------------------
# A right-button press on the Calculate label sinks it; the release raises it again.
press_at 3 338 $((STRIP + 15))
take_shot calculate-pressed
expect "pressed 計算 left side" 295 $((STRIP + 15)) $DARK
expect "pressed 計算 right side" 381 $((STRIP + 15)) $WHITE
expect "クリア beside it" 391 $((STRIP + 15)) $WHITE
release_at 3 338 $((STRIP + 15))
take_shot calculate-released
expect "released 計算 left side" 295 $((STRIP + 15)) $WHITE
expect "released 計算 right side" 381 $((STRIP + 15)) $DARK

# A history label pressed and released over its neighbour: the release goes to the pressed label.
press_at 1 290 $((STRIP + 47))
release_over=242
xdotool mousemove --window "$E2E_WID" $release_over $((STRIP + 47))
take_shot historyLabel-pressed
expect "pressed historyLabel(0) left side" 271 $((STRIP + 47)) $DARK
expect "historyLabel(1) under the pointer" 223 $((STRIP + 47)) $WHITE
release_at 1 $release_over $((STRIP + 47))
take_shot historyLabel-released
expect "released historyLabel(0) left side" 271 $((STRIP + 47)) $WHITE

# A repaint of the window while a history label is held shows its raised frame again: another
# window is put over the row and taken away, which makes the window repaint.
press_at 1 290 $((STRIP + 47))
take_shot historyLabel-held
expect "held historyLabel(0) left side" 271 $((STRIP + 47)) $DARK
eval "$(xdotool getwindowgeometry --shell "$E2E_WID")"
xev -geometry "120x60+$((X + 240))+$((Y + STRIP + 20))" >/dev/null 2>&1 &
cover=$!
e2e_wait_for 5 e2e_has_window 'Event Tester' || e2e_fail "the covering window did not appear"
kill "$cover"
wait "$cover" 2>/dev/null || true
e2e_wait_for 5 bash -c "! xdotool search --onlyvisible --name 'Event Tester' >/dev/null 2>&1" ||
  e2e_fail "the covering window did not go"
take_shot historyLabel-repainted
expect "historyLabel(0) after the repaint" 271 $((STRIP + 47)) $WHITE
release_at 1 290 $((STRIP + 47))
e2e_click_command clear # the release was a click on historyLabel(0): Clear empties inputBox again

# ---- The input-size toggle: one frame, fitted to the compact box. -----------------------------
e2e_click_command input-switch
take_shot compact
expect "compact inputBox left side" 5 30 $DARK
expect "compact inputBox bottom side" 300 57 $WHITE
expect "the old bottom side is gone" 300 145 $BLACK
expect "the old left side is gone" 5 100 $BLACK

# ---- The keyboard and the adder write into inputBox. ----------------------------------------------
for key in 2940:1230 5370:1530 5370:1530 2940:1230; do # A N N A
  e2e_click_twips 0 "${key%:*}" "${key#*:}" 405 270
done
e2e_click_command direct-translation # direct translation: every character is worth 2
e2e_expect_output '2222'

e2e_click_command clear # Clear empties inputBox
adder() { # left top width height, in adderPane (at 360, 990 in inputPane)
  e2e_click_twips 0 $((360 + $1)) $((990 + $2)) "$3" "$4"
}
adder 1170 540 255 225  # 1
adder 1440 540 255 225  # 2
adder 1170 780 255 225  # +
adder 1440 300 255 225  # 5
adder 60 780 1035 225   # ENTER: 17
adder 60 60 1035 210    # ▲ copies "17" into inputBox
take_shot adder
e2e_click_command direct-translation
e2e_expect_output '22'

e2e_click_command input-switch # tall again: one frame around the tall box
take_shot tall
expect "tall inputBox bottom side" 300 145 $WHITE
expect "tall inputBox left side" 5 100 $DARK

e2e_click_command exit
e2e_expect_exit 0
echo "PASS"
