#!/usr/bin/env bash
# At 1280 x 720, 1920 x 1080 and 2560 x 1440 the full-screen window covers the whole primary
# monitor and shows the board with its pieces: the board's white squares, and the lit pieces'
# grey shading in the lower part of the screen, below the title band.
source "$(dirname "$0")/lib.sh"

first=1
for size in 1280x720 1920x1080 2560x1440; do
    echo "-- $size"
    if [ "$first" = 1 ]; then
        e2e_setup "$size"
        first=0
    else
        wine_stop
        display_stop
        display_start "$size"
    fi
    w=${size%x*}
    h=${size#*x}
    saver_start "$SAVER_DIAG" /s
    check "window appears" wait_window Vantrel
    wait_report_line window 20
    check "the window is the primary monitor's size" test "$(report_value window)" = "$w $h fullscreen"
    eval "$(xdotool getwindowgeometry --shell "$(window_id Vantrel)")"
    check "it covers the screen from its corner (${WIDTH}x${HEIGHT}+${X}+${Y})" \
        test "${WIDTH}x${HEIGHT}+${X}+${Y}" = "$size+0+0"
    sleep 1.5
    screenshot "screen-$size"
    xdotool key Escape
    expect_exit 0 10
    picture="$E2E_OUT/screen-$size.png"
    bright=$(bright_fraction "$picture")
    shaded=$(mid_grey_fraction "$picture" "${w}x$((h * 7 / 10))+0+$((h * 3 / 10))")
    check "the board's white squares show (bright share $bright)" between "$bright" 0.05 0.6
    check "shaded pieces show on the board (grey share $shaded)" between "$shaded" 0.01 0.5
done
