#!/usr/bin/env bash
# The game's title in the real drawing code under Wine, through the title_view helper, which
# deals a chosen game first and then runs the screensaver unchanged: full screen at 1920 x 1080
# and 1280 x 720 with the longest title of the library (two consulting players), and in the
# 152 x 112 preview with a place outside ASCII. Each picture is taken while the scene is held
# just after the title's fade-in, and checked against the placement the helper reports: ink
# inside the title's box only, centred, letters rather than a filled block, narrower than the
# window less 36 pixels, and clear of the board's projected top.
# Also run in the plain OpenGL lane.
source "$(dirname "$0")/lib.sh"

VIEW="$VANTREL_BUILD/title_view.exe"
REPORT="$E2E_OUT/title-layout.txt"
PLACEMENT="$E2E_OUT/title-placement.txt" # the report's line for the held scene
MORPHY=8      # Paul Morphy v Duke of Brunswick & Count Isouard, Opera Game, Paris 1858
REYKJAVIK=122 # Fischer v Spassky, World Championship, Reykjavík 1972
TITLE_AT=3.5  # scene seconds: the 2.3 s fade-in is over

e2e_setup 1920x1080

# ink_box FILE GEOMETRY: the bounding box (WxH+X+Y) of the pixels brighter than 20% grey within
# the crop, in the crop's coordinates; "0x0+0+0" when there are none.
ink_box() {
    convert "$1" -crop "$2" +repage -colorspace Gray -threshold 20% -format '%@' info: 2>/dev/null
}

# check_title PICTURE: compares the picture with the last reported placement.
check_title() {
    local picture=$1 w h x y s tw th top
    read -r w h x y s tw th top <"$PLACEMENT" || { fail "no placement reported"; return; }
    local box
    box=$(awk -v w="$w" -v h="$h" -v x="$x" -v y="$y" -v s="$s" -v tw="$tw" -v th="$th" 'BEGIN {
        hw = tw * s / 2; hh = th * s / 2
        left = int(x - hw); right = int(x + hw + 0.999); up = int(h - (y + hh)); down = int(h - (y - hh) + 0.999)
        printf "%d %d %d %d %d", left, right, up, down, int(tw * s + 0.5) }')
    local left right up down scaledW
    read -r left right up down scaledW <<<"$box"
    echo "window ${w}x${h}: title ${scaledW} px wide, rows $up..$down, columns $left..$right, scene top row $((h - top)) from the top"
    check "title narrower than the window less 36 ($scaledW <= $((w - 36)))" test "$scaledW" -le $((w - 36))
    # The band keeps at least 24 rows under the window's top margin, so when the scene reaches
    # that high (as it does in the preview) the title shrinks into those rows instead.
    local upper=$(( h - (h / 60 > 12 ? h / 60 : 12) ))
    local lower=$(( top + (h / 55 > 12 ? h / 55 : 12) ))
    if [ "$lower" -le $((upper - 24)) ]; then
        check "title box above the scene's projected top" test "$down" -lt $((h - top))
    else
        check "title box within the top 24-row band" test "$up" -ge $((h - upper)) -a "$down" -le $((h - upper + 24 + 1))
    fi

    local ink iw ih ix iy
    ink=$(ink_box "$picture" "$((right - left + 2))x$((down - up + 2))+$((left - 1))+$((up - 1))")
    IFS='x+' read -r iw ih ix iy <<<"$ink"
    check "the title is drawn (ink ${ink})" test "$iw" -gt $(( (right - left) / 2 ))
    # Letters leave most of their box dark; a texture the driver refused shows as a white block.
    local fill
    fill=$(region_bright_fraction "$picture" "$((right - left))x$((down - up))+${left}+${up}")
    check "the title is letters, not a block (bright share of its box $fill)" between "$fill" 0.02 0.6
    local centre=$(( left - 1 + ix + iw / 2 ))
    check "the title's ink is centred (column $centre of $w)" test $(( centre - w / 2 )) -ge -4 -a $(( centre - w / 2 )) -le 4
    # Nothing at all between the top of the window and the title, and between the title and the
    # scene's projected top (two rows of slack for the camera's motion between the frames).
    local above below
    above=$(ink_box "$picture" "${w}x${up}+0+0")
    check "nothing above the title (ink $above)" test "${above%%x*}" -eq 0
    local gapRows=$(( h - top - 2 - down - 1 ))
    if [ "$gapRows" -gt 0 ]; then
        below=$(ink_box "$picture" "${w}x${gapRows}+0+$((down + 1))")
        check "nothing between the title and the scene (ink $below)" test "${below%%x*}" -eq 0
    fi
}

# run_view GAME MODE: starts the helper with the scene to be held at TITLE_AT and waits for the
# hold and for a placement report made for the camera of that moment. The helper would end by
# itself after two minutes; the case ends it sooner.
run_view() {
    rm -f "$REPORT" "$PLACEMENT"
    hold_at title "$TITLE_AT"
    saver_start "$VIEW" "$1" "$2" 120 "$(windows_path "$REPORT")" "$TITLE_AT"
    if ! wait_held title 1 120; then
        fail "the scene was never held at $TITLE_AT s"
        return 1
    fi
    # The helper rewrites its report four times a second, so a read may find it emptied for the
    # next line: keep the first whole line read as the placement of the held scene.
    local i line
    for i in $(seq 1 100); do
        line=$(tr -d '\r' 2>/dev/null <"$REPORT")
        if [[ $line != untitled* ]] && [ "$(wc -w <<<"$line")" -eq 8 ]; then
            echo "$line" >"$PLACEMENT"
            return 0
        fi
        sleep 0.1
    done
    fail "the helper reported no title placement (last report: ${line:-none};" \
        "report path $(windows_path "$REPORT"))"
    return 1
}

for size in 1920x1080 1280x720; do
    echo "-- full screen $size, two consulting players"
    if [ "$size" != 1920x1080 ]; then
        wine_stop
        display_stop
        display_start "$size"
    fi
    if run_view "$MORPHY" full; then
        screenshot "title-$size"
        check_title "$E2E_OUT/title-$size.png"
    fi
    xdotool key Escape
    expect_exit 0 30
done

echo "-- preview, Reykjavík"
wine_stop
display_stop
display_start 640x480
if run_view "$REYKJAVIK" preview; then
    child=$(gl_child_drawable 152x112)
    check "the preview has its own 152x112 drawable" test -n "$child"
    if [ -n "$child" ]; then
        import -window "$child" "$E2E_OUT/title-preview.png"
        check_title "$E2E_OUT/title-preview.png"
    fi
fi
# Closing the host window takes the preview with it, as the control panel does.
focus_window "Title preview host"
xdotool key alt+F4
expect_exit 0 30
