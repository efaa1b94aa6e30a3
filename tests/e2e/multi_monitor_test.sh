#!/usr/bin/env bash
# With two monitors side by side, the full-screen run draws on the primary one and covers the
# other with black; a click on the covered monitor ends the run like one on the board (Wine
# would pass it on even without the cover, so this shows the user's view, not the forwarding),
# and the cover goes with the saver window. A white picture stands open on the second monitor, so a
# missing cover shows.
source "$(dirname "$0")/lib.sh"
e2e_setup 640x480
wine_stop
display_stop
display_start_side_by_side 1280x720

LEFT=1280x720+0+0
RIGHT=1280x720+1280+0

convert -size 1280x720 xc:white "$E2E_OUT/white.png"
display -immutable -geometry $RIGHT "$E2E_OUT/white.png" & # ends with the display
xdotool mousemove 1920 360 # on the second monitor, where the click will be

# right_is_white: the white picture shows on the second monitor now (kept as desktop.png).
right_is_white() {
    screenshot desktop
    between "$(region_bright_fraction "$E2E_OUT/desktop.png" $RIGHT)" 0.99 1
}
wait_until right_is_white 30
f=$(region_bright_fraction "$E2E_OUT/desktop.png" $RIGHT)
check "the second monitor shows the white picture before the run (bright share $f)" between "$f" 0.99 1

hold_at running 1.5
saver_start "$SAVER_DIAG" /s
check "window appears" wait_window Vantrel
wait_report_line window 20
check "Windows sees both monitors" test "$(grep -c '^monitor ' "$DIAG_REPORT")" = 2
check "the left one at 0,0" grep -qx 'monitor 0 0 1280 720' "$DIAG_REPORT"
check "the right one at 1280,0" grep -qx 'monitor 1280 0 2560 720' "$DIAG_REPORT"
check "the saver window is the primary monitor's size" \
    test "$(report_value window)" = "1280 720 fullscreen"
wait_held running 1 || fail "the scene was never held at 1.5 s"
screenshot running
rm -f "$HOLD_FILE"
board=$(region_bright_fraction "$E2E_OUT/running.png" $LEFT)
cover=$(region_bright_fraction "$E2E_OUT/running.png" $RIGHT 5)
check "the board shows on the primary monitor (bright share $board)" between "$board" 0.05 0.6
check "the second monitor is black (share above 5% grey: $cover)" between "$cover" 0 0.0001

xdotool click 1
expect_exit 0 10
check "the click on the second monitor ended the run" test -n "$(report_value closing_ms)"
check "the cursor did not move" test -z "$(report_value cursor_away_ms)"
check_cursor_restored
# The cover went with the saver window; the picture behind it shows again once repainted.
wait_until right_is_white 30
mv "$E2E_OUT/desktop.png" "$E2E_OUT/after.png"
f=$(region_bright_fraction "$E2E_OUT/after.png" $RIGHT)
check "the cover has gone with the saver (bright share $f)" between "$f" 0.99 1
