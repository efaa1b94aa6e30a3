#!/usr/bin/env bash
# The settings window of "Vantrel.scr /c", driven as a user would: typing into an edit, moving a
# trackbar with the keyboard, picking drop-down items, pressing the buttons. OK stores the values
# in the registry and ends the process with exit code 0; a refused gap leaves the window open;
# Cancel stores nothing. With VANTREL_UPDATE_DOCS=1 the window's picture goes to docs/.
source "$(dirname "$0")/lib.sh"
e2e_setup 1280x720

TITLE="Vantrel - Settings"
VALUE=$VANTREL_SETTINGS_VALUE

# Client-area points of the controls (the X window of a managed Wine window is its client area).
FPS_EDIT="700 86"          # right column, "Frame-rate limit"
RENDER_COMBO="700 116"     # "Piece rendering"
SHADING_COMBO="700 146"    # "Shading style"
HAND_SLIDER="254 551"      # left column, "Hand opacity"
GAP_MIN_EDIT="300 311"     # "Random minimum (seconds)"
GAP_MAX_EDIT="300 341"     # "Random maximum (seconds)"
RESTORE_BUTTON="82 645"
OK_BUTTON="695 645"
CANCEL_BUTTON="795 645"

settings_window=

open_settings() {
    saver_start "$SAVER" "$@"
    if ! wait_window "$TITLE" 30; then
        fail "the settings window appears"
        return 1
    fi
    settings_window=$(window_id "$TITLE")
    sleep 0.5
    pass "the settings window appears"
}

# click_at "X Y": a left click at a client point of the settings window.
click_at() {
    # shellcheck disable=SC2086
    xdotool mousemove --window "$settings_window" $1 click 1
    sleep 0.2
}

# replace_text "X Y" TEXT: clicks into an edit, empties it and types the text.
replace_text() {
    click_at "$1"
    xdotool key --delay 20 End
    for _ in $(seq 1 12); do xdotool key --delay 10 BackSpace; done
    xdotool type --delay 40 "$2"
    sleep 0.2
}

# choose_item "X Y" INDEX: opens a drop-down list and picks the item by its index.
choose_item() {
    click_at "$1"
    xdotool key --delay 50 Home
    for _ in $(seq 1 "$2"); do xdotool key --delay 50 Down; done
    xdotool key Return
    sleep 0.3
}

stored_has() { registry_get "$VALUE" | grep -q "$1"; }

echo "-- edit, trackbar and drop-downs, then OK"
open_settings /c
replace_text "$FPS_EDIT" 45
click_at "$HAND_SLIDER"
xdotool key --delay 20 Home
for _ in $(seq 1 35); do xdotool key --delay 10 Right; done
choose_item "$RENDER_COMBO" 0    # "Wireframe"
choose_item "$SHADING_COMBO" 1   # "Smoothed": enables the smoothing trackbar
sleep 0.5
screenshot edited
wid_geometry=$(xdotool getwindowgeometry --shell "$settings_window")
eval "$wid_geometry"
convert "$E2E_OUT/edited.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage \
    "$E2E_OUT/settings-window.png"
if [ "${VANTREL_UPDATE_DOCS:-0}" = 1 ]; then
    mkdir -p "$VANTREL_SOURCE/docs"
    cp "$E2E_OUT/settings-window.png" "$VANTREL_SOURCE/docs/settings-window.png"
fi
click_at "$OK_BUTTON"
expect_exit 0 10
stored=$(registry_get "$VALUE")
echo "stored: $stored"
check "frame-rate limit typed as 45" stored_has '"fps":45,'
check "hand opacity moved to 35" stored_has '"hand_opacity":35,'
check "wireframe rendering picked" stored_has '"render_mode":0,'
check "smoothed shading picked" stored_has '"shading_style":1,'
check "untouched fields keep their defaults" stored_has '"camera_distance":9.5,'
first=$stored

echo "-- a random gap whose maximum is below its minimum is refused"
open_settings /c:1234
replace_text "$GAP_MIN_EDIT" 5
replace_text "$GAP_MAX_EDIT" 2
click_at "$OK_BUTTON"
check "the error box appears" wait_window Vantrel 10
screenshot refused
xdotool key Return  # closes the box
sleep 0.5
check "the settings window stays open" wait_window "$TITLE" 5
check "nothing new is stored" test "$(registry_get "$VALUE")" = "$first"
click_at "$CANCEL_BUTTON"
expect_exit 0 10
check "Cancel stores nothing" test "$(registry_get "$VALUE")" = "$first"

echo "-- Restore Defaults, then OK"
open_settings
click_at "$RESTORE_BUTTON"
click_at "$OK_BUTTON"
expect_exit 0 10
check "frame-rate limit back to 60" stored_has '"fps":60,'
check "hand opacity back to 100" stored_has '"hand_opacity":100,'
check "rendering back to solid + wireframe" stored_has '"render_mode":2,'
