#!/usr/bin/env bash
# A full-screen run ends with exit code 0 and the cursor shown again on a key press, a mouse
# click, or a mouse movement of more than 5 pixels after the 0.9 s grace period. A movement
# inside the grace period does not end it early: the diagnostic build reports when it first saw
# the cursor away from its start, so the case knows the move really fell inside the grace.
source "$(dirname "$0")/lib.sh"
e2e_setup 1280x720

GRACE_MS=900
CENTRE=(640 360)

echo "-- key press"
saver_start "$SAVER_DIAG" /s
check "window appears" wait_window Vantrel
wait_report_line window 10
sleep 1
screenshot board-1
sleep 1.5
screenshot board-2
check "camera drifts between frames" images_differ "$E2E_OUT/board-1.png" "$E2E_OUT/board-2.png"
xdotool key space
expect_exit 0 10
check_cursor_restored

echo "-- mouse click"
saver_start "$SAVER_DIAG" /s
check "window appears" wait_window Vantrel
sleep 0.5
xdotool click 1
expect_exit 0 10
check_cursor_restored

echo "-- mouse movement after the grace period"
xdotool mousemove "${CENTRE[@]}"
saver_start "$SAVER_DIAG" /S
check "window appears" wait_window Vantrel
sleep 1.5
xdotool mousemove 645 355 # exactly 5 pixels on both axes: not enough
sleep 1
check "a 5-pixel move does not end the run" saver_running
xdotool mousemove 646 360
expect_exit 0 10
check_cursor_restored

# start_with_early_move [back]: starts a run from the centre and moves the cursor 100 pixels
# right as soon as the window is there (with "back", returns it to the centre right after).
# Succeeds once the run saw the move (and the return) within the grace period; a start-up too
# slow for that is retried, and three misses in a row fail the case.
start_with_early_move() {
    local attempt away back
    for attempt in 1 2 3; do
        xdotool mousemove "${CENTRE[@]}"
        saver_start "$SAVER_DIAG" /s
        wait_report_line window 20 || fail "no window"
        xdotool mousemove $((CENTRE[0] + 100)) "${CENTRE[1]}"
        wait_report_line cursor_away_ms 5 || fail "the run never saw the cursor move"
        away=$(report_field cursor_away_ms)
        back=0
        if [ "${1:-}" = back ]; then
            xdotool mousemove "${CENTRE[@]}"
            wait_report_line cursor_back_ms 5 || fail "the run never saw the cursor return"
            back=$(report_field cursor_back_ms)
        fi
        if [ -n "$away" ] && [ "$away" -lt "$GRACE_MS" ] && [ -n "$back" ] &&
            [ "$back" -lt "$GRACE_MS" ]; then
            pass "the run saw the cursor away at ${away} ms${1:+ and back at $back ms} (attempt $attempt)"
            return 0
        fi
        echo "too late (away at ${away:-never} ms, back at ${back:-never} ms), again"
        xdotool key space
        expect_exit 0 10 >/dev/null
    done
    fail "could not move the cursor inside the grace period"
    return 1
}

echo "-- a movement inside the grace period, left there"
if start_with_early_move; then
    expect_exit 0 10 # 100 pixels away once the grace is over
    away=$(report_field cursor_away_ms)
    closed=$(report_field closing_ms)
    check "it chose to end only after the grace (moved at $away ms, closing at ${closed:-?} ms)" \
        test "${closed:-0}" -ge "$GRACE_MS"
    check_cursor_restored
fi

echo "-- a movement inside the grace period, brought back inside it"
if start_with_early_move back; then
    sleep 1.2 # well past the grace
    check "still running after the grace" saver_running
    check "it did not choose to end" test -z "$(report_value closing_ms)"
    xdotool key space
    expect_exit 0 10
    check_cursor_restored
fi
