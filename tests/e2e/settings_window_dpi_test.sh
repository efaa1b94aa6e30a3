#!/usr/bin/env bash
# The settings window of "Vantrel.scr /c" at 100, 125, 150 and 200 % display scaling: 96, 120,
# 144 and 192 dpi, which Wine reads from the registry's LogPixels when a process starts. At 96 dpi
# the layout is the one drawn up; at each other dpi the window and every control are that layout
# scaled by dpi/96 (within a pixel of rounding), and the text of every label, check box, button
# and drop-down item fits its control in the control's own font. At 800 x 600 the window's title
# bar stays on the screen. The case keeps a Wine prefix of its own, so no other case ever runs at
# a changed dpi. With VANTREL_UPDATE_DOCS=1 the window's picture at 144 dpi goes to docs/.
source "$(dirname "$0")/lib.sh"
e2e_private_lane
e2e_setup 1920x1440

TITLE="Vantrel - Settings"
DESKTOP_KEY='HKCU\Control Panel\Desktop'
LAYOUT_96="$VANTREL_SOURCE/tests/e2e/settings_window_96dpi.layout"
LINK_ID=1204
CANCEL_ID=1203

# set_dpi DPI: the display dpi of every Wine process started from now on in this prefix.
set_dpi() {
    wine reg add "$DESKTOP_KEY" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 ||
        fail "reg add LogPixels $1"
    wine_stop
}

# layout MODE OUT [TITLE]: the settings_layout helper's report, opened in its own process
# ("open") or read from the running screensaver's window ("read").
layout() {
    local mode=$1 out=$2 win
    win="$(windows_path "$out.tmp")"
    if [ "$mode" = open ]; then
        wine "$VANTREL_BUILD/settings_layout.exe" open "$win" >/dev/null 2>&1 || return 1
    else
        wine "$VANTREL_BUILD/settings_layout.exe" read "$TITLE" "$win" >/dev/null 2>&1 || return 1
    fi
    tr -d '\r' <"$out.tmp" >"$out" && rm -f "$out.tmp"
}

# scaled_like_96 DPI LAYOUT: every control in the 96-dpi order, its rectangle exactly that of the
# 96-dpi layout at 96 dpi and that times dpi/96 within a pixel at any other (where a drop-down
# list's closed height follows its font, not the layout, and is left out); prints the controls
# that differ.
scaled_like_96() {
    awk -v dpi="$1" '
        function off(got, figure) {
            d = got - figure * dpi / 96
            return dpi == 96 ? d != 0 : d > 1 || d < -1
        }
        FNR == NR {
            if ($0 !~ /^#/) { n++; c[n] = $1; id[n] = $2; x[n] = $3; y[n] = $4; w[n] = $5; h[n] = $6 }
            next
        }
        $1 == "control" {
            m++
            if ($2 != c[m] || $3 != id[m]) {
                print "control " m ": " $2 " " $3 " for " c[m] " " id[m]; bad++; next
            }
            tall = ($2 == "ComboBox" && dpi != 96) ? 0 : off($7, h[m])
            if (off($4, x[m]) || off($5, y[m]) || off($6, w[m]) || tall) {
                print $2 " " $3 " at " $4 "," $5 " " $6 "x" $7 " for " x[m] "," y[m] " " w[m] "x" h[m]
                bad++
            }
        }
        END { if (m != n) { print m " controls for " n; bad++ }; exit bad > 0 }
    ' "$LAYOUT_96" "$2"
}

# texts_fit LAYOUT: the text of every label, check box, button and drop-down list fits the room its
# control leaves, in width and height; an edit shows a value, and the link is judged apart.
# Prints the controls whose text does not fit.
texts_fit() {
    awk -v link="$LINK_ID" '
        $1 == "control" && ($2 == "Static" || $2 == "Button" || $2 == "ComboBox") && $3 != link {
            if ($9 > $8 || $10 > $7) {
                text = $2 == "ComboBox" ? "(its widest item)" : $12
                for (i = 13; i <= NF; i++) text = text " " $i
                print $2 " " $3 " room " $8 "x" $7 " text " $9 "x" $10 ": " text
                bad++
            }
        }
        END { exit bad > 0 }
    ' "$1"
}

# control_field ID N LAYOUT, window_field N LAYOUT: the Nth word of a control's or the window's line.
control_field() { awk -v id="$1" -v n="$2" '$1 == "control" && $3 == id { print $n; exit }' "$3"; }
window_field() { awk -v n="$1" '$1 == "window" { print $n; exit }' "$2"; }
dpi_line() { sed -n 's/^dpi //p' "$1"; }

# place_of LAYOUT: the control lines' class, id and rectangle, which both processes must share.
place_of() { awk '$1 == "window" || $1 == "control" { print $1, $2, $3, $4, $5, $6, $7 }' "$1"; }

for dpi in 96 120 144 192; do
    echo "-- $dpi dpi"
    set_dpi "$dpi"
    opened="$E2E_OUT/layout-$dpi.txt"
    if ! layout open "$opened"; then
        fail "the helper opens the settings window at $dpi dpi"
        continue
    fi
    check "the display and the window's layout are at $dpi dpi ($(dpi_line "$opened"))" \
        test "$(dpi_line "$opened")" = "$dpi $dpi"
    width=$(window_field 4 "$opened")
    height=$(window_field 5 "$opened")
    want_width=$(awk -v d="$dpi" 'BEGIN { printf "%d", 860 * d / 96 + 0.5 }')
    want_height=$(awk -v d="$dpi" 'BEGIN { printf "%d", 705 * d / 96 + 0.5 }')
    check "window ${width}x$height, 860x705 scaled ($want_width x $want_height)" \
        test "$width x $height" = "$want_width x $want_height"
    check "every control is the 96-dpi layout's scaled by $dpi/96" scaled_like_96 "$dpi" "$opened"
    check "every text fits its control" texts_fit "$opened"
    # The link's face is "Segoe UI", missing under Wine, whose stand-in is wider than the face on
    # Windows and overflows the link even at 96 dpi; here its font is judged: 15 pixels scaled.
    link_font=$(control_field "$LINK_ID" 11 "$opened")
    want_font=$(awk -v d="$dpi" 'BEGIN { printf "%d", -(15 * d / 96 + 0.5) }')
    check "the link's font height $link_font, -15 scaled ($want_font)" test "$link_font" = "$want_font"
    check "the client area holds every control" awk '
        $1 == "window" { cw = $6; ch = $7 }
        $1 == "control" && ($4 + $6 > cw || $5 + $7 > ch) { bad++ }
        END { exit bad > 0 }' "$opened"

    # The screensaver's own window shows the same layout, and its Cancel button is where it says.
    saver_start "$SAVER" /c
    if ! wait_window "$TITLE" 30; then
        fail "the settings window appears at $dpi dpi"
        continue
    fi
    shown="$E2E_OUT/shown-$dpi.txt"
    check "the screensaver's window is read" layout read "$shown"
    check "the screensaver's window has the same layout" \
        diff <(place_of "$opened") <(place_of "$shown")
    settings_window=$(window_id "$TITLE")
    sleep 0.5
    screenshot "screen-$dpi"
    eval "$(xdotool getwindowgeometry --shell "$settings_window")"
    convert "$E2E_OUT/screen-$dpi.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage \
        "$E2E_OUT/settings-window-${dpi}dpi.png"
    [ "$dpi" = 144 ] && publish_picture "$E2E_OUT/settings-window-144dpi.png" \
        settings-window-144dpi.png
    cancel_x=$(($(control_field "$CANCEL_ID" 4 "$shown") + $(control_field "$CANCEL_ID" 6 "$shown") / 2))
    cancel_y=$(($(control_field "$CANCEL_ID" 5 "$shown") + $(control_field "$CANCEL_ID" 7 "$shown") / 2))
    xdotool mousemove --window "$settings_window" "$cancel_x" "$cancel_y" click 1
    expect_exit 0 10
done

echo "-- 800 x 600 at 96 dpi"
set_dpi 96
display_stop
display_start 800x600
saver_start "$SAVER" /c
if wait_window "$TITLE" 30; then
    small="$E2E_OUT/shown-800x600.txt"
    check "the screensaver's window is read" layout read "$small"
    check "the title bar is within the work area: window at $(window_field 2 "$small"),$(window_field 3 "$small")" \
        test "$(window_field 2 "$small") $(window_field 3 "$small")" = "0 0"
    screenshot screen-800x600
    kill "$SAVER_PID" 2>/dev/null
    SAVER_PID=
else
    fail "the settings window appears at 800 x 600"
fi
