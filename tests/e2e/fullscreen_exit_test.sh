#!/usr/bin/env bash
# A full-screen run ends with exit code 0 and the cursor shown again on a key press, a mouse
# click, or a mouse movement of more than 5 pixels after the 0.9 s grace period. A movement
# inside the grace period does not end it early. The diagnostic build reports when it first saw
# the cursor away from (and back at) its start and when and why it chose to end, so each case is
# judged by what the run saw, whenever the machine let the movement land.
source "$(dirname "$0")/lib.sh"
e2e_setup 1280x720

GRACE_MS=900
CENTRE=(640 360)

echo "-- key press"
hold_at drift 1.0,2.5
saver_start "$SAVER_DIAG" /s
check "window appears" wait_window Vantrel
wait_held drift 1 && screenshot board-1
hold_release
wait_held drift 2 && screenshot board-2
check "camera drifts between frames" images_differ "$E2E_OUT/board-1.png" "$E2E_OUT/board-2.png"
rm -f "$HOLD_FILE"
xdotool key space
expect_exit 0 10
check "it ended on the key ($(report_value closing_ms))" test "$(report_field closing_ms 2)" = key
check_cursor_restored

echo "-- mouse click"
saver_start "$SAVER_DIAG" /s
check "window appears" wait_window Vantrel
wait_report_line window 20
xdotool click 1
expect_exit 0 10
check "it ended on the click ($(report_value closing_ms))" \
    test "$(report_field closing_ms 2)" = button
check_cursor_restored

echo "-- mouse movement after the grace period"
xdotool mousemove "${CENTRE[@]}"
hold_at grace 1.0 # scene time never runs ahead of the run's own clock: the grace is over
saver_start "$SAVER_DIAG" /S
check "window appears" wait_window Vantrel
wait_held grace 1 || fail "the run never reached 1 s"
rm -f "$HOLD_FILE"
xdotool mousemove 645 355 # exactly 5 pixels on both axes: not enough
check "a 5-pixel move does not end the run" saver_running
xdotool mousemove 646 360
expect_exit 0 10
check "it ended on the cursor ($(report_value closing_ms))" \
    test "$(report_field closing_ms 2)" = cursor
check_cursor_restored

# start_with_early_move [back]: starts a run from the centre and moves the cursor 100 pixels
# right as soon as the window is there (with "back", returns it to the centre once the run has
# seen it away). Sets AWAY and BACK to the run's times of seeing the cursor away and back.
start_with_early_move() {
    xdotool mousemove "${CENTRE[@]}"
    saver_start "$SAVER_DIAG" /s
    wait_report_line window 20 || fail "no window"
    xdotool mousemove $((CENTRE[0] + 100)) "${CENTRE[1]}"
    wait_report_line cursor_away_ms 20 || fail "the run never saw the cursor move"
    AWAY=$(report_field cursor_away_ms)
    BACK=
    if [ "${1:-}" = back ]; then
        xdotool mousemove "${CENTRE[@]}"
        wait_report_line 'cursor_back_ms\|closing_ms' 20 || fail "the run never saw the cursor return"
        BACK=$(report_field cursor_back_ms)
    fi
}

# inside_grace MS: whether the run saw that moment inside the grace period. On an idle machine
# the moves land there; on a busy one they may come later, and then the run must end at once.
inside_grace() { [ -n "$1" ] && [ "$1" -lt "$GRACE_MS" ]; }

echo "-- a movement inside the grace period, left there"
start_with_early_move
expect_exit 0 10 # 100 pixels away once the grace is over
closed=$(report_field closing_ms)
inside_grace "$AWAY" && where="inside the grace" || where="after the grace"
check "it ended on the cursor ($(report_value closing_ms))" \
    test "$(report_field closing_ms 2)" = cursor
check "it chose to end only after the grace (moved at $AWAY ms, $where; closing at ${closed:-?} ms)" \
    test "${closed:-0}" -ge "$GRACE_MS"
check_cursor_restored

echo "-- a movement brought back, inside the grace period if the machine allows"
hold_at settled 2.0 # scene time never runs ahead of the run's clock: the grace is well over
start_with_early_move back
wait_report_match '^(held settled 1 |closing_ms )' 60 >/dev/null || fail "the run neither settled nor ended"
closed=$(report_value closing_ms)
echo "the run saw the cursor away at $AWAY ms and back at ${BACK:-(never)} ms;" \
    "$(inside_grace "$AWAY" && inside_grace "$BACK" && echo both inside the grace || echo not both inside the grace)"
if [ -z "$closed" ]; then
    check "still running after the grace" saver_running
    check "it saw the cursor back before it could end on it" test -n "$BACK"
    rm -f "$HOLD_FILE"
    xdotool key space
else
    # Only when the machine let the return land after the grace had ended with the cursor away.
    check "it ended on the cursor away after the grace ($closed)" \
        test "$(cut -d' ' -f2 <<<"$closed")" = cursor -a "${closed%% *}" -ge "$GRACE_MS" -a -z "$BACK"
fi
expect_exit 0 10
check_cursor_restored
