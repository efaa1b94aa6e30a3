#!/usr/bin/env bash
# A leap of the clock under a running screensaver: the process is stopped for four seconds, as a
# machine that sleeps or a stalled process would be, and goes on. The diagnostic build reports
# the leap with the scene time before and after it: the scene goes on from where it stood (it
# advances by at most one frame interval across the leap), and the frames of the second after it
# come at the frame rate, not as a burst of catch-up frames. The stop itself is a fault made on
# purpose, not a wait for a verdict: every check waits for a line the program reports.
source "$(dirname "$0")/lib.sh"
e2e_setup 640x480

FPS=30
registry_set "$VANTREL_SETTINGS_VALUE" REG_SZ "{\"fps\":$FPS}"
saver_start "$SAVER_DIAG" /s
wait_report_line window 30 || fail "the screensaver starts"
wait_report_match '^phase ' 60 >/dev/null || fail "the game moves"

kill -STOP "$SAVER_PID"
sleep 4
kill -CONT "$SAVER_PID"
if wait_report_match '^scene_leap_ms ' 30 >/dev/null; then
    read -r _ leap _ before after <<<"$REPORT_LINE"
    echo "leap: $REPORT_LINE"
    check "the leap is reported as the stop's length ($leap ms)" test "$leap" -ge 3500
    check "the scene goes on from where it stood ($before s -> $after s)" \
        awk -v b="$before" -v a="$after" -v f="$FPS" 'BEGIN { exit !(a > b && a - b <= 1.0 / f + 1e-6) }'
else
    fail "the leap is reported"
fi
if wait_report_match '^frames_in_second_after_leap ' 30 >/dev/null; then
    frames=${REPORT_LINE##* }
    check "no burst of catch-up frames in the second after it ($frames at $FPS FPS)" \
        test "$frames" -le $((FPS + 2))
    check "frames go on in that second ($frames)" test "$frames" -ge 1
else
    fail "the frames after the leap are reported"
fi
check "the game goes on after the leap" wait_report_match '^phase ' 60
xdotool key Escape
expect_exit 0 10
