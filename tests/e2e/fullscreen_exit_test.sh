#!/usr/bin/env bash
# A full-screen run covers the screen with the drifting board and ends with exit code 0 on a key
# press, a mouse click, or a mouse movement of more than 5 pixels after the grace period.
source "$(dirname "$0")/lib.sh"
e2e_setup 1280x720

echo "-- key press"
saver_start "$SAVER_DIAG" /s
check "window appears" wait_window Vantrel
wait_report_line window 10
check "window covers the screen" test "$(report_value window)" = "1280 720 fullscreen"
sleep 1
screenshot board-1
sleep 1.5
screenshot board-2
f=$(bright_fraction "$E2E_OUT/board-1.png")
check "board visible (bright share $f)" between "$f" 0.05 0.6
check "camera drifts between frames" images_differ "$E2E_OUT/board-1.png" "$E2E_OUT/board-2.png"
xdotool key space
expect_exit 0 10

echo "-- mouse click"
saver_start "$SAVER" /s
check "window appears" wait_window Vantrel
sleep 0.5
xdotool click 1
expect_exit 0 10

echo "-- mouse movement after the grace period"
xdotool mousemove 640 360
saver_start "$SAVER" /S
check "window appears" wait_window Vantrel
sleep 1.5
xdotool mousemove 645 355  # exactly 5 pixels on both axes: not enough
sleep 1
check "a 5-pixel move does not end the run" saver_running
xdotool mousemove 646 360
expect_exit 0 10
