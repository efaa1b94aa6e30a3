#!/usr/bin/env bash
# The board on every monitor of a three-monitor desk: a portrait monitor left of the primary and
# higher (negative coordinates in Windows), the primary, and a smaller one right of it. Without
# the setting the primary shows the board and the others are black, as always; with it one window
# covers the desk exactly and every monitor shows the board at its own size, the title on each,
# and the first move changes every monitor's picture in the same frame (the fixed camera leaves
# nothing else to change); a click on another monitor ends the run as one on the primary. On two
# monitors of one size the two pictures differ: each has its own place on the orbit.
source "$(dirname "$0")/lib.sh"
e2e_setup 640x480
wine_stop
display_stop

PRIMARY=800x450+360+100
LEFT=360x640+0+0
RIGHT=480x360+1160+40
display_start_monitors $PRIMARY $LEFT $RIGHT
# The same monitors as Windows places them: the primary's top-left corner at the origin.
W_PRIMARY="0 0 800 450"
W_LEFT="-360 -100 0 540"
W_RIGHT="800 -60 1280 300"
HEADS="$PRIMARY $LEFT $RIGHT"

# region_shows_board FILE GEOMETRY: the region has the board's share of bright pixels.
region_shows_board() {
    between "$(region_bright_fraction "$1" "$2")" 0.03 0.6
}

# places_as_expected: the saver's windows stand at EXPECTED_PLACES (sorted X places); the X
# server takes Wine's requests in its own time.
places_as_expected() { [ "$(window_places Vantrel)" = "$EXPECTED_PLACES" ]; }

# The top quarter of a monitor: where the title stands, above the board.
title_band() {
    local w h x y
    IFS='x+' read -r w h x y <<<"$1"
    echo "${w}x$((h / 4))+$x+$y"
}

# changed_pixels A B GEOMETRY: how many pixels of the region differ between two pictures.
changed_pixels() {
    convert "$1" -crop "$3" +repage "$E2E_OUT/crop-a.png"
    convert "$2" -crop "$3" +repage "$E2E_OUT/crop-b.png"
    compare -metric AE "$E2E_OUT/crop-a.png" "$E2E_OUT/crop-b.png" null: 2>&1 | cut -d' ' -f1
}

echo "== without the setting: the primary shows the board, the others are black"
hold_at running 1.5
saver_start "$SAVER_DIAG" /s
check "window appears" wait_window Vantrel
wait_report_line layout_ready 30 || fail "the run reports its layout"
check "Windows sees the three monitors" test "$(grep -c '^monitor ' "$DIAG_REPORT")" = 3
check "the left one has negative coordinates" grep -qx "monitor $W_LEFT" "$DIAG_REPORT"
check "the window is the primary monitor" test "$(layout_lines 1 | grep ^window)" = "window $W_PRIMARY"
check "one picture" test "$(layout_lines 1 | grep -c ^picture)" = 1
check "the two others covered" \
    test "$(layout_lines 1 | grep ^cover | sort)" = "$(printf 'cover %s\ncover %s' "$W_LEFT" "$W_RIGHT" | sort)"
EXPECTED_PLACES=$(echo $HEADS | tr ' ' '\n' | sort)
check "its windows stand on the monitors exactly" wait_until places_as_expected 10
wait_held running 1 || fail "the scene was never held at 1.5 s"
screenshot off
rm -f "$HOLD_FILE"
xdotool key space
expect_exit 0 10
check "the board shows on the primary" region_shows_board "$E2E_OUT/off.png" $PRIMARY
for head in $LEFT $RIGHT; do
    f=$(region_bright_fraction "$E2E_OUT/off.png" "$head" 5)
    check "the monitor at $head is black (share above 5% grey: $f)" between "$f" 0 0.0001
done

echo "== with the setting: the board on every monitor"
# A fixed camera and a first move that waits 3 s: between the two held moments only the move
# changes the picture, and the title has faded in fully by the first.
registry_set "$VANTREL_SETTINGS_VALUE" REG_SZ \
    '{"show_on_every_monitor":true,"orbit_speed":0,"move_gap_mode":0,"move_gap_sec":3}'
hold_after before 0 '^phase 4 '
xdotool mousemove 150 300 # on the left monitor, where the click will be
saver_start "$SAVER_DIAG" /s
check "window appears" wait_window Vantrel
wait_report_line layout_ready 30 || fail "the run reports its layout"
check "the window spans the desk" test "$(layout_lines 1 | grep ^window)" = "window -360 -100 1280 540"
check "a picture per monitor" test "$(layout_lines 1 | grep -c ^picture)" = 3
check "no covers" test "$(layout_lines 1 | grep -c ^cover)" = 0
# Each picture is its monitor's rectangle in the window, the primary's first and unturned.
check "the pictures are the monitors" test "$(layout_lines 1 | grep ^picture)" = \
    "$(printf 'picture 360 100 1160 550 0\npicture 0 0 360 640 -120\npicture 1160 40 1640 400 120')"
EXPECTED_PLACES=1640x640+0+0
check "one window over the whole desk" wait_until places_as_expected 10
wait_held before 1 || fail "the first move starts"
screenshot before
hold_after after 0 '^phase 0 '
wait_held after 1 || fail "the first move lands"
screenshot after
moves_before=$(grep '^phase 4 ' "$DIAG_REPORT" | head -n1 | cut -d' ' -f4)
moves_after=$(grep '^phase 0 ' "$DIAG_REPORT" | tail -n1 | cut -d' ' -f4)
check "the held moments are before and after the first move ($moves_before, $moves_after)" \
    test "$moves_before/$moves_after" = 0/1
rm -f "$HOLD_FILE"
xdotool click 1
expect_exit 0 10
check "the click on the left monitor ended the run" test "$(report_field closing_ms 2)" = button
check_cursor_restored
# For the docs: the monitors on black, without what the X server shows between them.
desk=(-size 1640x640 xc:black)
for head in $HEADS; do
    desk+=(\( "$E2E_OUT/before.png" -crop "$head" +repage \) -geometry "+${head#*+}" -composite)
done
convert "${desk[@]}" "$E2E_OUT/desk.png"
publish_picture "$E2E_OUT/desk.png" every-monitor.png

for head in $HEADS; do
    check "the monitor at $head shows the board" region_shows_board "$E2E_OUT/before.png" "$head"
    t=$(region_bright_fraction "$E2E_OUT/before.png" "$(title_band "$head")")
    check "the monitor at $head shows the title above it (bright share $t)" between "$t" 0.005 0.5
    n=$(changed_pixels "$E2E_OUT/before.png" "$E2E_OUT/after.png" "$head")
    check "the move changed the picture on the monitor at $head ($n pixels)" test "$n" -gt 50
done

echo "== two monitors of one size: each its own picture"
wine_stop
display_stop
display_start_side_by_side 640x360
registry_set "$VANTREL_SETTINGS_VALUE" REG_SZ '{"show_on_every_monitor":true}'
hold_at pair 1.5
saver_start "$SAVER_DIAG" /s
check "window appears" wait_window Vantrel
wait_held pair 1 || fail "the scene was never held at 1.5 s"
screenshot pair
rm -f "$HOLD_FILE"
xdotool key space
expect_exit 0 10
convert "$E2E_OUT/pair.png" -crop 640x360+0+0 +repage "$E2E_OUT/pair-left.png"
convert "$E2E_OUT/pair.png" -crop 640x360+640+0 +repage "$E2E_OUT/pair-right.png"
for half in left right; do
    check "the $half monitor shows the board" region_shows_board "$E2E_OUT/pair-$half.png" 640x360+0+0
done
n=$(changed_pixels "$E2E_OUT/pair-left.png" "$E2E_OUT/pair-right.png" 640x360+0+0)
check "the two pictures differ ($n pixels)" test "$n" -gt 5000
