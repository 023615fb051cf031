#!/usr/bin/env bash
# On a screen scaled by 2 the window doubles, and its pictures (the chooser's star, the strip's
# stone band) are drawn at the screen's pixel ratio, not enlarged pixel by pixel; the window
# carries its icon at several sizes. HIDPI_SHOTS=DIR keeps the screenshots there.
. "$(dirname "$0")/lib.sh"
E2E_SCREEN="-screen 0 1600x1000x24"
e2e_init "$@"
export QT_SCALE_FACTOR=2
e2e_start

eval "$(xdotool getwindowgeometry --shell "$E2E_WID")"
[ "$WIDTH" -eq 1360 ] && [ "$HEIGHT" -eq 812 ] || e2e_fail "the window is ${WIDTH}x$HEIGHT, not 1360x812"

# A picture enlarged pixel by pixel is made of 2 x 2 blocks: halving it with point sampling and
# doubling it again gives it back unchanged. A picture drawn at the ratio does not come back.
changed_by_doubling() { # image x y width height
  convert "$1" -crop "$4x$5+$2+$3" +repage "$E2E_DIR/crop.png"
  convert "$E2E_DIR/crop.png" -sample 50% -sample 200% "$E2E_DIR/doubled.png"
  compare -metric AE "$E2E_DIR/crop.png" "$E2E_DIR/doubled.png" null: 2>&1 || true
}
expect_sharp() { # what image x y width height
  local changed
  changed=$(changed_by_doubling "$2" "$3" "$4" "$5" "$6")
  # A sharp picture changes in far more than a few per cent of its pixels.
  [ "${changed%%.*}" -gt $(($5 * $6 / 20)) ] ||
    e2e_fail "$1 is enlarged pixel by pixel ($changed of $(($5 * $6)) pixels differ from 2 x 2 blocks)"
}

# The chooser covers the window at start: its star, around the centre (342, 205 at scale 1).
e2e_screenshot "$E2E_DIR/chooser.png"
expect_sharp "the chooser's star" "$E2E_DIR/chooser.png" 484 210 400 200

# A click on the star's black background closes the chooser and shows the strip with its band.
xdotool mousemove --window "$E2E_WID" 60 60 click --delay 0 1
band_drawn() {
  e2e_screenshot "$E2E_DIR/strip.png"
  # The band lies in the strip, 153 to 253 at scale 1; the light grey means it is not there yet.
  [ "$(convert "$E2E_DIR/strip.png" -crop 1x1+1200+500 -format '%[hex:p{0,0}]' info:)" != C0C0C0 ]
}
e2e_wait_for 10 band_drawn || e2e_fail "the stone band did not appear"
expect_sharp "the stone band" "$E2E_DIR/strip.png" 0 308 1360 196

# The icon at several sizes, for task bars and window switchers.
sizes=$(xprop -id "$E2E_WID" _NET_WM_ICON | grep -c 'Icon (' || true)
[ "$sizes" -ge 4 ] || e2e_fail "the window carries its icon at $sizes sizes"

if [ -n "${HIDPI_SHOTS:-}" ]; then
  mkdir -p "$HIDPI_SHOTS"
  cp "$E2E_DIR/chooser.png" "$E2E_DIR/strip.png" "$HIDPI_SHOTS/"
fi
echo "PASS"
