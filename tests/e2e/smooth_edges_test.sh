#!/usr/bin/env bash
# Smooth edges on the real Vantrel.scr: with 4x stored, the board's front edge gains the greys
# between black and white that one sample a pixel cannot give, and the report names the way the
# driver gave it (a multisampled pixel format, else a multisampled framebuffer, each refused in
# turn); stored off, or left Automatic on this software driver, the picture is today's, bit for
# bit. In the plain OpenGL lane 4x finds nothing to take and the run draws as with it off.
# Also run in the plain OpenGL lane.
source "$(dirname "$0")/lib.sh"
e2e_setup 1280x720

SHOT_AT=2.0              # scene seconds, as in render_modes_test.sh
EDGE=360x34+440+578      # the board's front edge: white squares and the frame's lines on black
BOARD_AREA=1280x500+0+220 # below the title's band: the title is the dealt game's, not the setting's
fixed='"orbit_speed":0,"move_gap_mode":0,"move_gap_sec":20,"render_mode":1'

# shot NAME SMOOTH_EDGES: one full-screen run with the setting stored; leaves $E2E_OUT/NAME.png
# and the run's report line on the way it smoothed edges in $E2E_OUT/NAME.path.
shot() {
    registry_set "$VANTREL_SETTINGS_VALUE" REG_SZ "{$fixed,\"smooth_edges\":$2}"
    hold_at "$1" "$SHOT_AT"
    saver_start "$SAVER_DIAG" /s
    wait_window Vantrel || fail "$1: no window"
    if wait_held "$1" 1; then
        screenshot "$1"
    else
        fail "$1: the scene was never held at $SHOT_AT s"
    fi
    report_value smooth_edges >"$E2E_OUT/$1.path"
    echo "$1: smooth_edges $(cat "$E2E_OUT/$1.path")"
    xdotool key Escape
    expect_exit 0 10
}

# grey_levels FILE: how many distinct grey levels the board's edge holds.
grey_levels() { convert "$1" -crop "$EDGE" +repage -colorspace Gray -format '%k' info:; }

# mean_gap A B: how far apart the two boards' mean brightness lies (0 to 1).
mean_gap() {
    local a b
    a=$(convert "$1[$BOARD_AREA]" -colorspace Gray -format '%[fx:mean]' info:)
    b=$(convert "$2[$BOARD_AREA]" -colorspace Gray -format '%[fx:mean]' info:)
    awk -v a="$a" -v b="$b" 'BEGIN { d = a - b; printf "%.5f", d < 0 ? -d : d }'
}

# same_picture A B: the boards and pieces are equal, pixel for pixel.
same_picture() {
    [ "$(compare -metric AE "$1[$BOARD_AREA]" "$2[$BOARD_AREA]" null: 2>&1)" = 0 ]
}

shot auto 0
shot off 1
shot fourx 3
check "Automatic is off on a software driver" grep -qx "off 0 wanted 0" "$E2E_OUT/auto.path"
check "off asks for nothing" grep -qx "off 0 wanted 0" "$E2E_OUT/off.path"
check "Automatic draws today's picture" same_picture "$E2E_OUT/auto.png" "$E2E_OUT/off.png"
check "4x asks for four samples" grep -q " wanted 4$" "$E2E_OUT/fourx.path"
off_levels=$(grey_levels "$E2E_OUT/off.png")
if [ "$PLAIN_GL_LANE" = 1 ]; then
    check "OpenGL 1.1 offers no smoothing" grep -qx "off 0 wanted 4" "$E2E_OUT/fourx.path"
    check "and 4x draws today's picture" same_picture "$E2E_OUT/fourx.png" "$E2E_OUT/off.png"
else
    check "4x takes a multisampled path" grep -qE "^(pixel_format|framebuffer) [2-8] wanted 4$" \
        "$E2E_OUT/fourx.path"
    four_levels=$(grey_levels "$E2E_OUT/fourx.png")
    gap=$(mean_gap "$E2E_OUT/fourx.png" "$E2E_OUT/off.png")
    echo "grey levels along the board's edge: off $off_levels, 4x $four_levels; mean gap $gap"
    check "one sample a pixel: black and white only ($off_levels levels)" test "$off_levels" -le 2
    check "4x: greys between them ($four_levels levels)" test "$four_levels" -ge 4
    # Within the reference frames' bound on the mean difference: half a level of 255.
    check "4x keeps the picture's brightness (gap $gap)" between "$gap" 0 0.00196
    # Each way refused in turn: the framebuffer takes over, then the window is drawn as today.
    export VANTREL_SMOOTH_REFUSE=pixel_format
    shot refused-format 3
    check "a refused pixel format falls back to the framebuffer" \
        grep -qE "^framebuffer [2-8] wanted 4$" "$E2E_OUT/refused-format.path"
    check "which smooths the edge too" test "$(grey_levels "$E2E_OUT/refused-format.png")" -ge 4
    export VANTREL_SMOOTH_REFUSE=pixel_format,framebuffer
    shot refused-both 3
    unset VANTREL_SMOOTH_REFUSE
    check "with both refused the run draws unsmoothed" grep -qx "off 0 wanted 4" \
        "$E2E_OUT/refused-both.path"
    check "and the picture is today's" same_picture "$E2E_OUT/refused-both.png" "$E2E_OUT/off.png"
    convert "$E2E_OUT/off.png" -crop 160x60+560+560 +repage -filter point -resize 400% \
        "$E2E_OUT/edge-off-4x.png"
    convert "$E2E_OUT/fourx.png" -crop 160x60+560+560 +repage -filter point -resize 400% \
        "$E2E_OUT/edge-smoothed-4x.png"
    publish_picture "$E2E_OUT/fourx.png" screen-smooth-edges.png
    publish_picture "$E2E_OUT/edge-off-4x.png" edge-off-4x.png
    publish_picture "$E2E_OUT/edge-smoothed-4x.png" edge-smoothed-4x.png
fi
