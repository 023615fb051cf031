#!/usr/bin/env bash
# The real program under Xvfb: the bevel frames in screenshots (the chooser's raised frames, the
# sunken boxes, the raised labels), press feedback while a mouse button is held, the input-size
# toggle with its single frame, and the on-screen keyboard and the adder writing into Text1.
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
STRIP=153        # top of the control strip Picture3, pixels
OUTPUT=253       # top of the output pane Picture2, pixels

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
expect "Label8(0) left side" 21 159 $WHITE
expect "Label8(0) top side" 67 151 $WHITE
expect "Label8(0) right side" 133 159 $DARK
expect "Label8(0) bottom side" 67 167 $DARK
expect "Label8(24) right side" 669 247 $DARK

e2e_click_group 2 # "西の組": every letter and digit is worth 2
e2e_wait_for 5 e2e_has_window 'ヴェルモス  西の組' || e2e_fail "choosing group 2 did not set the caption"

# ---- The frame set behind the chooser. -------------------------------------------------------
take_shot panes
expect "Text1 left side" 5 67 $DARK
expect "Text1 top side" 300 9 $DARK
expect "Text1 right side" 673 67 $WHITE
expect "Text1 bottom side" 300 145 $WHITE
expect "Text3 inner left side" 319 $((STRIP + 48)) $DARK
expect "Text3 outer left side" 318 $((STRIP + 48)) $VERY_DARK
expect "Text3 outer top side" 340 $((STRIP + 34)) $VERY_DARK
expect "Text3 inner right side" 357 $((STRIP + 48)) $WHITE
expect "Text3 outer right side" 358 $((STRIP + 48)) $WHITE
expect "Text2 left side" 5 $((OUTPUT + 67)) $DARK
expect "Text2 bottom side" 300 $((OUTPUT + 145)) $WHITE
expect "Label7(3) left side" 295 $((STRIP + 15)) $WHITE
expect "Label7(3) right side" 381 $((STRIP + 15)) $DARK
expect "Label7(10) left side" 295 $((STRIP + 81)) $WHITE
expect "Label9(0) left side" 271 $((STRIP + 47)) $WHITE
expect "Label9(5) bottom side" 50 $((STRIP + 55)) $DARK

# ---- Press feedback. ---------------------------------------------------------------------------
# A right-button press on the Calculate label sinks it; the release raises it again.
press_at 3 338 $((STRIP + 15))
take_shot label7-pressed
expect "pressed Label7(3) left side" 295 $((STRIP + 15)) $DARK
expect "pressed Label7(3) right side" 381 $((STRIP + 15)) $WHITE
expect "Label7(4) beside it" 391 $((STRIP + 15)) $WHITE
release_at 3 338 $((STRIP + 15))
take_shot label7-released
expect "released Label7(3) left side" 295 $((STRIP + 15)) $WHITE
expect "released Label7(3) right side" 381 $((STRIP + 15)) $DARK

# A history label pressed and released over its neighbour: the release goes to the pressed label.
press_at 1 290 $((STRIP + 47))
release_over=242
xdotool mousemove --window "$E2E_WID" $release_over $((STRIP + 47))
take_shot label9-pressed
expect "pressed Label9(0) left side" 271 $((STRIP + 47)) $DARK
expect "Label9(1) under the pointer" 223 $((STRIP + 47)) $WHITE
release_at 1 $release_over $((STRIP + 47))
take_shot label9-released
expect "released Label9(0) left side" 271 $((STRIP + 47)) $WHITE

# A repaint of the window while a history label is held shows its raised frame again: another
# window is put over the row and taken away, which makes the window repaint.
press_at 1 290 $((STRIP + 47))
take_shot label9-held
expect "held Label9(0) left side" 271 $((STRIP + 47)) $DARK
eval "$(xdotool getwindowgeometry --shell "$E2E_WID")"
xev -geometry "120x60+$((X + 240))+$((Y + STRIP + 20))" >/dev/null 2>&1 &
cover=$!
e2e_wait_for 5 e2e_has_window 'Event Tester' || e2e_fail "the covering window did not appear"
kill "$cover"
wait "$cover" 2>/dev/null || true
e2e_wait_for 5 bash -c "! xdotool search --onlyvisible --name 'Event Tester' >/dev/null 2>&1" ||
  e2e_fail "the covering window did not go"
take_shot label9-repainted
expect "Label9(0) after the repaint" 271 $((STRIP + 47)) $WHITE
release_at 1 290 $((STRIP + 47))
e2e_click_command 4 # the release was a click on Label9(0): Clear empties Text1 again

# ---- The input-size toggle: one frame, fitted to the compact box. -----------------------------
e2e_click_command 2
take_shot compact
expect "compact Text1 left side" 5 30 $DARK
expect "compact Text1 bottom side" 300 57 $WHITE
expect "the old bottom side is gone" 300 145 $BLACK
expect "the old left side is gone" 5 100 $BLACK

# ---- The keyboard and the adder write into Text1. ----------------------------------------------
for key in 2940:1230 5370:1530 5370:1530 2940:1230; do # A N N A
  e2e_click_twips 0 "${key%:*}" "${key#*:}" 405 270
done
e2e_click_command 5 # direct translation: every character is worth 2
e2e_expect_output '2222'

e2e_click_command 4 # Clear empties Text1
adder() { # left top width height, in Picture6 (at 360, 990 in Picture1)
  e2e_click_twips 0 $((360 + $1)) $((990 + $2)) "$3" "$4"
}
adder 1170 540 255 225  # 1
adder 1440 540 255 225  # 2
adder 1170 780 255 225  # +
adder 1440 300 255 225  # 5
adder 60 780 1035 225   # ENTER: 17
adder 60 60 1035 210    # ▲ copies "17" into Text1
take_shot adder
e2e_click_command 5
e2e_expect_output '22'

e2e_click_command 2 # tall again: one frame around the tall box
take_shot tall
expect "tall Text1 bottom side" 300 145 $WHITE
expect "tall Text1 left side" 5 100 $DARK

e2e_click_command 0
e2e_expect_exit 0
echo "PASS"
