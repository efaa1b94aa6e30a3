#!/usr/bin/env bash
# What is stored in the registry changes the picture on the next start: each render mode and
# shading style, full screen from the initial view. With a fixed camera and the scene held at
# the same moment of each run the frames compare.
# Also run in the plain OpenGL lane.
source "$(dirname "$0")/lib.sh"
e2e_setup 1280x720

SHOT_AT=2.0 # scene seconds: the title nearly faded in, the first move not yet begun

# shot NAME JSON: one full-screen run with these stored settings; leaves $E2E_OUT/NAME.png.
shot() {
    registry_set "$VANTREL_SETTINGS_VALUE" REG_SZ "$2"
    hold_at "$1" "$SHOT_AT"
    saver_start "$SAVER_DIAG" /s
    wait_window Vantrel || fail "$1: no window"
    if wait_held "$1" 1; then
        screenshot "$1"
    else
        fail "$1: the scene was never held at $SHOT_AT s"
    fi
    xdotool key Escape
    expect_exit 0 10
}

fixed='"orbit_speed":0,"move_gap_mode":0,"move_gap_sec":20'
shot solid "{$fixed,\"render_mode\":1}"
shot overlay "{$fixed,\"render_mode\":2}"
shot wireframe "{$fixed,\"render_mode\":0}"
shot smoothed "{$fixed,\"render_mode\":1,\"shading_style\":1}"
shot low-detail "{$fixed,\"render_mode\":1,\"polygon_detail\":0}"
shot moving-light "{$fixed,\"render_mode\":1,\"moving_light\":true}"

for a in overlay wireframe smoothed low-detail; do
    check "$a differs from solid" images_differ "$E2E_OUT/solid.png" "$E2E_OUT/$a.png"
done
# Lit solid pieces are shaded in greys; the inverse wireframe only inverts black and white. The
# band above the board holds the game's title, whose grey line and smooth edges are left out.
board_area=1280x500+0+220
s=$(mid_grey_fraction "$E2E_OUT/solid.png" $board_area)
w=$(mid_grey_fraction "$E2E_OUT/wireframe.png" $board_area)
check "solid pieces are shaded (grey share $s)" between "$s" 0.02 1
check "the wireframe is pure inversion (grey share $w)" between "$w" 0 0.002
publish_picture "$E2E_OUT/solid.png" screen-solid.png
publish_picture "$E2E_OUT/overlay.png" screen-overlay.png
publish_picture "$E2E_OUT/wireframe.png" screen-wireframe.png
publish_picture "$E2E_OUT/smoothed.png" screen-smoothed.png
