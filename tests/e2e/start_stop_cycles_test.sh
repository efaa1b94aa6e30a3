#!/usr/bin/env bash
# Thirty full-screen runs of the product one after another, each ended by a key, a click or a
# mouse movement in turn, and each exits with code 0: start-up and clean-up leave nothing
# behind that spoils the next run.
# An endurance case.
source "$(dirname "$0")/lib.sh"
e2e_setup 1280x720

CYCLES=30
clean=0
for i in $(seq 1 "$CYCLES"); do
    xdotool mousemove 640 360
    saver_start "$SAVER" /s
    if ! wait_window Vantrel 20; then
        fail "cycle $i: no window"
        kill "$SAVER_PID" 2>/dev/null
        wait "$SAVER_PID" 2>/dev/null
        SAVER_PID=
        continue
    fi
    case $((i % 3)) in
        0) how="key" && xdotool key Escape ;;
        1) how="click" && xdotool click 1 ;;
        2) how="move" && sleep 1.2 && xdotool mousemove 700 400 ;;
    esac
    if expect_exit 0 10 >/dev/null; then
        clean=$((clean + 1))
    else
        fail "cycle $i (ended by $how) did not exit with code 0"
    fi
done
check "$clean of $CYCLES start and stop cycles exited with code 0" test "$clean" -eq "$CYCLES"
