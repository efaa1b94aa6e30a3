#!/usr/bin/env bash
# The Linux program on a private Xvfb display: in its own window, full screen, inside a window it
# is given (--window-id, XScreenSaver's -window-id and XSCREENSAVER_WINDOW) and on the root
# window. Each run must draw the board; only the full-screen run ends on a key, a click or a
# move of more than 5 pixels after the 0.9 s grace; SIGTERM ends every run with exit code 0 (how
# long it took is printed as a figure: a busy machine delays it, without it being wrong); a run
# inside a window ends when that window goes.
source "$(dirname "$0")/lib.sh"
start_display 1280x720

SCREEN=1280x720+0+0
BOARD_AREA=640x300+320+300  # the middle of the screen, where the board stands
sigterm_times=()

# start_vantrel ARGS...: runs the program in the background; its pid in vantrel_pid.
start_vantrel() {
    "$VANTREL" --seed 7 "$@" >"$TEST_TMP/out.txt" 2>&1 &
    vantrel_pid=$!
    vantrel_started=$(date +%s%N)
    started_pids+=("$vantrel_pid")
}

# sigterm_check WHAT: sends SIGTERM, checks the process ended with 0 and keeps how long it took.
sigterm_check() {
    local t0 t1 code ms
    t0=$(date +%s%N)
    kill -TERM "$vantrel_pid"
    wait "$vantrel_pid"
    code=$?
    t1=$(date +%s%N)
    ms=$(((t1 - t0) / 1000000))
    sigterm_times+=("$ms")
    check "$1: SIGTERM ends it with code 0 (code $code, in $ms ms)" test "$code" -eq 0
}

# ends_with_zero WHAT: the run ends within 3 s with exit code 0.
ends_with_zero() {
    if ends_within "$vantrel_pid" 3; then
        check "$1 (exit code $ended_code)" test "$ended_code" -eq 0
    else
        check "$1: it did not end" false
        kill -KILL "$vantrel_pid" 2>/dev/null
    fi
}

# after_grace: waits until the run has been going for at least 1.2 s.
after_grace() {
    local left=$((1200000000 - ($(date +%s%N) - vantrel_started)))
    [ "$left" -gt 0 ] && sleep "$(awk -v n="$left" 'BEGIN { printf "%.3f", n / 1e9 }')"
    return 0
}

echo "== its own window"
start_vantrel --window --size 640x360
check "window: draws the board" wait_for_board "$TEST_TMP/window.png" 640x200+0+160
window=$(xdotool search --name '^Vantrel$' | head -n1)
check "window: named Vantrel" test -n "$window"
check "window: 640 x 360" grep -q 'Geometry: 640x360' <(xdotool getwindowgeometry "$window")
xdotool mousemove --window "$window" 100 100 click 1 key space mousemove 600 300
xdotool windowsize "$window" 800 500
sleep 1
check "window: input does not end it" still_running "$vantrel_pid"
check "window: follows a resize and keeps drawing" wait_for_board "$TEST_TMP/resized.png" 800x300+0+200
sigterm_check "window"

echo "== full screen"
xdotool mousemove 640 360
start_vantrel
check "full screen: draws the board" wait_for_board "$TEST_TMP/full.png" "$BOARD_AREA"
check "full screen: covers the screen" grep -q 'Geometry: 1280x720' \
    <(xdotool getwindowgeometry "$(xdotool search --name '^Vantrel$' | head -n1)")
after_grace
xdotool mousemove_relative -- 5 -5
sleep 0.5
check "full screen: a move of 5 pixels does not end it" still_running "$vantrel_pid"
xdotool mousemove_relative -- 1 0
ends_with_zero "full screen: a move to 6 pixels ends it"

xdotool mousemove 640 360
start_vantrel
wait_for_board "$TEST_TMP/full-key.png" "$BOARD_AREA"
xdotool key space
ends_with_zero "full screen: a key press ends it"

start_vantrel
wait_for_board "$TEST_TMP/full-click.png" "$BOARD_AREA"
xdotool click 1
ends_with_zero "full screen: a click ends it"

# The cursor is compared with where it was at the start, so a move within the grace does not
# end the run then, but does once the grace is over and the cursor is still away. The start
# position is taken before the window appears, so the move waits for the window.
xdotool mousemove 640 360
start_vantrel
xdotool search --sync --name '^Vantrel$' >/dev/null
xdotool mousemove_relative -- 100 0
moved_after=$((($(date +%s%N) - vantrel_started) / 1000000))
if [ "$moved_after" -lt 750 ]; then
    sleep 0.05
    check "full screen: a move of 100 pixels in the grace (at $moved_after ms) does not end it" \
        still_running "$vantrel_pid"
    ends_with_zero "full screen: ... but ends it once the grace is over"
else
    echo "skip the move within the grace: the window came after $moved_after ms"
    sigterm_check "full screen"
fi
start_vantrel
wait_for_board "$TEST_TMP/full-term.png" "$BOARD_AREA"
sigterm_check "full screen"

echo "== inside a window it is given"
xev -geometry 640x360+0+0 -name 'Vantrel host' >/dev/null 2>&1 &
host_pid=$!
started_pids+=("$host_pid")
host=$(xdotool search --sync --name '^Vantrel host$' | head -n1)
start_vantrel --window-id "$host"
check "--window-id: draws the board in the window" wait_for_board "$TEST_TMP/embedded.png" 640x200+0+160
check "--window-id: nothing outside it" \
    awk -v m="$(mean_brightness "$TEST_TMP/embedded.png" 600x720+680+0)" 'BEGIN { exit !(m == 0) }'
xdotool mousemove 320 180 click 1 key space mousemove 600 300
sleep 1.2
check "--window-id: input does not end it" still_running "$vantrel_pid"
sigterm_check "--window-id"

start_vantrel -window-id "$(printf '0x%x' "$host")"
check "-window-id 0x...: draws the board" wait_for_board "$TEST_TMP/embedded-hex.png" 640x200+0+160
kill "$host_pid"
wait "$host_pid" 2>/dev/null
ends_with_zero "-window-id: the run ends when its window is destroyed"

xev -geometry 480x270+0+0 -name 'Vantrel host' >/dev/null 2>&1 &
host_pid=$!
started_pids+=("$host_pid")
host=$(xdotool search --sync --name '^Vantrel host$' | head -n1)
XSCREENSAVER_WINDOW=$(printf '0x%x' "$host") start_vantrel --root
check "XSCREENSAVER_WINDOW with --root: draws in that window" wait_for_board "$TEST_TMP/xss.png" 480x150+0+110
sigterm_check "XSCREENSAVER_WINDOW"
XSCREENSAVER_WINDOW=$host start_vantrel
check "XSCREENSAVER_WINDOW alone: draws in that window" wait_for_board "$TEST_TMP/xss-env.png" 480x150+0+110
sigterm_check "XSCREENSAVER_WINDOW alone"
kill "$host_pid"
wait "$host_pid" 2>/dev/null

start_vantrel --window-id 0x3fffff
if ends_within "$vantrel_pid" 10; then
    check "--window-id of no window: fails with code 1 (code $ended_code)" test "$ended_code" -eq 1
else
    check "--window-id of no window: it did not end" false
fi
check "--window-id of no window: says so" grep -q 'no window with that id' "$TEST_TMP/out.txt"

echo "== the root window"
start_vantrel --root
check "--root: draws the board on the root window" wait_for_board "$TEST_TMP/root.png" "$BOARD_AREA"
xdotool mousemove 100 100 click 1 key space
sleep 1.2
check "--root: input does not end it" still_running "$vantrel_pid"
sigterm_check "--root"

echo "SIGTERM to exit, ms: ${sigterm_times[*]}"
