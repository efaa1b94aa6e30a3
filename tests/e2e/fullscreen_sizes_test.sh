#!/usr/bin/env bash
# At 1280 x 720, 1920 x 1080 and 2560 x 1440 the full-screen window covers the whole primary
# monitor and shows the board with its pieces: the board's white squares, and the lit pieces'
# grey shading in the lower part of the screen, below the title band, with the scene held at
# 1.5 s. Each size ends another way (a key, a click, a move beyond 5 pixels), with exit code 0
# and the cursor shown again.
source "$(dirname "$0")/lib.sh"

first=1
declare -A ending=([1280x720]=key [1920x1080]=click [2560x1440]=move)
for size in 1280x720 1920x1080 2560x1440; do
    echo "-- $size, ended by a ${ending[$size]}"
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
    xdotool mousemove $((w / 2)) $((h / 2))
    hold_at "screen-$size" 1.5 # scene time never runs ahead of the run's clock: past the grace
    saver_start "$SAVER_DIAG" /s
    check "window appears" wait_window Vantrel
    wait_report_line window 20
    check "the window is the primary monitor's size" test "$(report_value window)" = "$w $h fullscreen"
    eval "$(xdotool getwindowgeometry --shell "$(window_id Vantrel)")"
    check "it covers the screen from its corner (${WIDTH}x${HEIGHT}+${X}+${Y})" \
        test "${WIDTH}x${HEIGHT}+${X}+${Y}" = "$size+0+0"
    wait_held "screen-$size" 1 || fail "the scene was never held at 1.5 s"
    screenshot "screen-$size"
    rm -f "$HOLD_FILE"
    case ${ending[$size]} in
        key) xdotool key Escape ;;
        click) xdotool click 1 ;;
        move) xdotool mousemove $((w / 2 + 6)) $((h / 2)) ;; # the grace is long over
    esac
    expect_exit 0 10
    check_cursor_restored
    picture="$E2E_OUT/screen-$size.png"
    bright=$(bright_fraction "$picture")
    shaded=$(mid_grey_fraction "$picture" "${w}x$((h * 7 / 10))+0+$((h * 3 / 10))")
    check "the board's white squares show (bright share $bright)" between "$bright" 0.05 0.6
    check "shaded pieces show on the board (grey share $shaded)" between "$shaded" 0.01 0.5
done
