#!/usr/bin/env bash
# A lost OpenGL context on the real Vantrel.scr, provoked through the diagnostic build's request
# file as a driver reset would lose it: the run makes a new context and goes on, drawing the
# scene as before the loss (the board, the pieces and the smoothed edges made again in the new
# context), until input ends it; and when no new context can be made, the run ends at once with
# exit code 0, as on input, its window gone.
source "$(dirname "$0")/lib.sh"
e2e_setup 1280x720

BOARD_AREA=1280x500+0+220 # below the title's band: the title is the dealt game's, not the scene's
# The camera and the board stand still and the first move waits: the scene at 2.5 s looks as at
# 2.0 s but for the title.
registry_set "$VANTREL_SETTINGS_VALUE" REG_SZ \
    '{"orbit_speed":0,"move_gap_mode":0,"move_gap_sec":20,"render_mode":1,"smooth_edges":3}'

same_board() {
    [ "$(compare -metric AE "$1[$BOARD_AREA]" "$2[$BOARD_AREA]" null: 2>&1)" = 0 ]
}

# The run goes on in a new context.
hold_at renewed 2.0,2.5
saver_start "$SAVER_DIAG" /s
wait_window Vantrel || fail "no window"
wait_held renewed 1 || fail "the scene was never held at 2.0 s"
screenshot before
echo lose_context >>"$HOLD_FILE"
if wait_report_match "^context_(renewed|not_renewed)_ms " 30; then
    check "a new context was made" grep -q "^context_renewed_ms " <<<"$REPORT_LINE"
else
    fail "the provoked loss was never met"
fi
hold_release
if wait_held renewed 2; then
    screenshot after
    check "frames go on in the new context, drawn as before" same_board "$E2E_OUT/before.png" \
        "$E2E_OUT/after.png"
    check "and not blank" between "$(bright_fraction "$E2E_OUT/after.png")" 0.05 1
else
    fail "no frame was held after the new context"
fi
check "the run is still on" saver_running
xdotool key Escape
expect_exit 0 10
check "it ended on the key ($(report_value closing_ms))" test "$(report_field closing_ms 2)" = key

# No new context: the run ends by itself, promptly, as on input.
rm -f "$HOLD_FILE"
printf 'hold ended 2.0\nlose_context\nrefuse_context\n' >"$HOLD_FILE.new"
mv "$HOLD_FILE.new" "$HOLD_FILE"
saver_start "$SAVER_DIAG" /s
expect_exit 0 20
check "the loss was met with no new context" grep -q "^context_not_renewed_ms " "$DIAG_REPORT"
check "and closed the window ($(report_value closing_ms))" \
    test "$(report_field closing_ms 2)" = context_lost
check "which is gone" test -z "$(window_id Vantrel)"
