#!/usr/bin/env bash
# The display changes while the saver runs: a monitor docked or undocked, the resolution
# changed. The diagnostic build stands in for the desk Windows reports (Wine does not pass on a
# change of the X server's monitors) and, as Windows does, announces each change with
# WM_DISPLAYCHANGE; the run's windows must then stand exactly on the new monitors, with the board
# on every monitor or the others covered in black, and the picture must follow the new size.
source "$(dirname "$0")/lib.sh"
e2e_setup 640x480
wine_stop
display_stop

PRIMARY=800x450+360+100
LEFT=360x640+0+0
RIGHT=480x360+1160+40
display_start_monitors $PRIMARY $LEFT $RIGHT
# The monitors as Windows places them: the primary's top-left corner at the origin, 360 pixels
# right of and 100 below the desk's.
W_PRIMARY="0 0 800 450"
W_LEFT="-360 -100 0 540"
W_RIGHT="800 -60 1280 300"

region_shows_board() {
    between "$(region_bright_fraction "$1" "$2")" 0.03 0.6
}

# A white picture on the left monitor shows whether anything of the saver covers it.
convert -size 360x640 xc:white "$E2E_OUT/white.png"
display -immutable -geometry $LEFT "$E2E_OUT/white.png" & # ends with the display
left_is_white() {
    screenshot desktop
    between "$(region_bright_fraction "$E2E_OUT/desktop.png" $LEFT)" 0.99 1
}
wait_until left_is_white 30 || fail "the white picture shows on the left monitor"

# expect_layout K WINDOW PICTURES COVERS PLACES: the run's Kth layout has this window (Windows'
# coordinates), this many pictures and covers, and its windows come to stand at these X places
# (the X server takes Wine's requests in its own time).
expect_layout() {
    wait_report_match "^layout_ready $1 " 30 >/dev/null || fail "layout $1 is reported"
    check "layout $1: the window is $2" test "$(layout_lines "$1" | grep ^window)" = "window $2"
    check "layout $1: $3 pictures" test "$(layout_lines "$1" | grep -c ^picture)" = "$3"
    check "layout $1: $4 covers" test "$(layout_lines "$1" | grep -c ^cover)" = "$4"
    EXPECTED_PLACES=$(echo $5 | tr ' ' '\n' | sort)
    check "layout $1: its windows stand at $(echo $5)" wait_until places_as_expected 10
}
places_as_expected() { [ "$(window_places Vantrel)" = "$EXPECTED_PLACES" ]; }

echo "== the board on every monitor: undocked, docked, then a lower resolution"
registry_set "$VANTREL_SETTINGS_VALUE" REG_SZ '{"show_on_every_monitor":true}'
stand_in_monitors $W_PRIMARY $W_RIGHT # the left monitor not there yet
hold_at undocked 1
saver_start "$SAVER_DIAG" /s
check "window appears" wait_window Vantrel
expect_layout 1 "0 -60 1280 450" 2 0 1280x510+360+40
wait_held undocked 1 || fail "the scene was never held at 1 s"
screenshot undocked
check "the left monitor, not yet there, is left alone" \
    between "$(region_bright_fraction "$E2E_OUT/undocked.png" $LEFT)" 0.99 1
for head in $PRIMARY $RIGHT; do
    check "undocked: the monitor at $head shows the board" \
        region_shows_board "$E2E_OUT/undocked.png" "$head"
done

stand_in_monitors # docked: Windows' own three monitors
expect_layout 2 "-360 -100 1280 540" 3 0 1640x640+0+0
# The next change of phase comes after the new layout: its frame shows it.
hold_after docked 0 '^phase '
wait_held docked 1 || fail "the scene goes on after the change"
screenshot docked
for head in $PRIMARY $LEFT $RIGHT; do
    check "docked: the monitor at $head shows the board" \
        region_shows_board "$E2E_OUT/docked.png" "$head"
done

stand_in_monitors 0 0 640 360 # the primary alone, at a lower resolution
expect_layout 3 "0 0 640 360" 1 0 640x360+360+100
hold_after lower 0 '^phase '
wait_held lower 1 || fail "the scene goes on after the change"
screenshot lower
check "lower resolution: the board fills the new size" \
    region_shows_board "$E2E_OUT/lower.png" 640x360+360+100
rm -f "$HOLD_FILE"
check "the run goes on through the changes" saver_running
xdotool key space
expect_exit 0 10

echo "== the primary alone: the covers follow the monitors"
registry_clear
stand_in_monitors $W_PRIMARY
saver_start "$SAVER_DIAG" /s
check "window appears" wait_window Vantrel
expect_layout 1 "$W_PRIMARY" 1 0 $PRIMARY
stand_in_monitors $W_PRIMARY $W_LEFT # the left monitor docked
expect_layout 2 "$W_PRIMARY" 1 1 "$PRIMARY $LEFT"
stand_in_monitors # all three
expect_layout 3 "$W_PRIMARY" 1 2 "$PRIMARY $LEFT $RIGHT"
stand_in_monitors $W_PRIMARY $W_RIGHT # the left one undocked again
expect_layout 4 "$W_PRIMARY" 1 1 "$PRIMARY $RIGHT"
check "the left monitor is left alone again" wait_until left_is_white 30
check "the run goes on through the changes" saver_running
xdotool key space
expect_exit 0 10
check_cursor_restored
