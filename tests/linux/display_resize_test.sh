#!/usr/bin/env bash
# The screen's resolution changes while the Linux program runs (a RandR change, which resizes the
# root window): the full-screen window and the root-window run follow the new size, and the
# picture is drawn for it, the board in the middle of the new screen, whether it shrinks or grows.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../../scripts/wine-lib.sh"
display_start_resizable 1024x768
trap 'finish; exit $?' EXIT

# window_is WIDTHxHEIGHT: the program's full-screen window has this size.
window_is() {
    xdotool getwindowgeometry "$(xdotool search --name '^Vantrel$' | head -n1)" 2>/dev/null |
        grep -q "Geometry: $1\$"
}

# wait_for WHAT...: runs the command until it succeeds, for up to 20 seconds.
wait_for() {
    local i
    for i in $(seq 1 100); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}

# board_in_middle NAME WIDTH HEIGHT: screenshots the screen until the board shows on both sides
# of the middle of a screen of that size (the picture centred on the new size).
board_in_middle() {
    local w=$2 h=$3 shot="$TEST_TMP/$1.png"
    local band="$((w / 4))x$((h / 4))"
    local y=$((h / 2))
    for i in $(seq 1 100); do
        import -window root "$shot" 2>/dev/null &&
            shows_board "$shot" "$band+$((w / 4))+$y" && shows_board "$shot" "$band+$((w / 2))+$y" &&
            return 0
        sleep 0.2
    done
    return 1
}

for run in full root; do
    echo "== $run: the screen shrinks, then grows"
    xrandr -s 1024x768
    if [ "$run" = full ]; then
        "$VANTREL" --seed 7 >"$TEST_TMP/out.txt" 2>&1 &
    else
        "$VANTREL" --seed 7 --root >"$TEST_TMP/out.txt" 2>&1 &
    fi
    vantrel_pid=$!
    started_pids+=("$vantrel_pid")
    check "$run: draws the board at 1024x768" board_in_middle "$run-1024" 1024 768
    for size in 800x600 1280x960; do
        xrandr -s "$size"
        [ "$run" = full ] && check "$run: the window follows to $size" wait_for window_is "$size"
        check "$run: the picture follows to $size" \
            board_in_middle "$run-$size" "${size%x*}" "${size#*x}"
    done
    check "$run: still running" still_running "$vantrel_pid"
    kill -TERM "$vantrel_pid"
    wait "$vantrel_pid"
    check "$run: SIGTERM ends it with code 0" test $? -eq 0
done
