#!/usr/bin/env bash
# The preview draws into a 152 x 112 child of a host window owned by another process, leaves the
# cursor alone, ignores keys, clicks and moves, and ends by itself with exit code 0 when the
# host window goes or when it is sent WM_CLOSE. While its host is hidden it draws nothing. A
# handle that is not a window shows the error and still exits 0. The host's timers count from
# the moment the preview appears in it, and the picture is taken with the scene held, so a slow
# start changes nothing.
source "$(dirname "$0")/lib.sh"
e2e_setup 640x480

HOST="$VANTREL_BUILD/preview_host.exe"
HOST_SECONDS=6

preview_running() { pgrep -f 'VantrelDiag.scr /p' >/dev/null; }
preview_gone() { ! preview_running; }

echo "-- preview inside a host window, given the input that ends a full-screen run"
hold_at preview 1.0
saver_start "$HOST" "$(windows_path "$SAVER_DIAG")" "$HOST_SECONDS" poke
check "host window appears" wait_window "Preview host"
wait_held preview 1 || fail "the preview's scene was never held"
screenshot preview
child=$(gl_child_drawable 152x112)
check "the preview has its own 152x112 drawable" test -n "$child"
if [ -n "$child" ]; then
    import -window "$child" "$E2E_OUT/preview-child.png"
    f=$(bright_fraction "$E2E_OUT/preview-child.png")
    check "the board is drawn into the child (bright share $f)" between "$f" 0.03 0.7
    convert "$E2E_OUT/preview-child.png" -filter point -resize 400% "$E2E_OUT/preview-4x.png"
    publish_picture "$E2E_OUT/preview-4x.png" preview.png
fi
# The host's own input first (1.5 s after the preview appeared), then the user's.
wait_report_line cursor_away_ms 30 || fail "the preview never saw the host's cursor move"
host=$(window_id "Preview host")
if [ -n "$host" ]; then
    eval "$(xdotool getwindowgeometry --shell "$host")"
    xdotool mousemove $((X + 76)) $((Y + 56)) click 1 key space mousemove $((X + 10)) $((Y + 10))
fi
hold_release # the scene may go on; nothing else depends on it
check "keys, clicks and moves do not end the preview" preview_running
expect_exit 0 30 # the host closes itself and returns the preview's exit code (107: no child)
check "the preview ran in its parent's client area" test "$(report_value window)" = "152 112 preview"
check "the cursor was left shown ($(report_value cursor_first_frame))" \
    test "$(report_value cursor_first_frame)" = shown
away=$(report_value cursor_away_ms)
check "the preview saw the mouse move and the cursor 200,150 away (${away:-not seen})" \
    test "$(cut -d' ' -f2- <<<"$away")" = "200 150"
check "the cursor's display count was never touched" test -z "$(report_value cursor_shown_count)"
closing=$(report_value closing_ms)
check "nothing but the host's end closed it (closing of its own: ${closing:-none})" \
    test -z "$closing"
check "its window went with the host ($(report_field destroyed_ms) ms)" \
    test -n "$(report_field destroyed_ms)"
check "the cursor is still shown at the end ($(report_field destroyed_ms 3))" \
    test "$(report_field destroyed_ms 3)" = shown
check "a full report was written" test "$(tail -n1 "$DIAG_REPORT")" = end

echo "-- a preview sent WM_CLOSE ends while its host stays"
saver_start "$HOST" "$(windows_path "$SAVER_DIAG")" "$HOST_SECONDS" close
check "host window appears" wait_window "Preview host"
wait_report_line destroyed_ms 30
check "the preview closed on WM_CLOSE (closing: $(report_value closing_ms))" \
    test "$(report_field closing_ms 2)" = close
check "the preview process has ended" wait_until preview_gone 10
check "the host is still open" wait_window "Preview host" 1
expect_exit 0 30

echo "-- a preview whose host is hidden draws nothing until the host is shown again"
# The host hides itself 1.5 s after the preview appears and shows itself again 5 s after hiding
# has returned, which under Wine without a window manager takes about 2 s more; it closes itself
# 14 s after the preview appeared, well after that. The preview notices either change within a
# quarter of a second.
saver_start "$HOST" "$(windows_path "$SAVER_DIAG")" 14 hide
check "host window appears" wait_window "Preview host"
expect_exit 0 30
gap=$(report_field longest_frame_gap_ms 1)
check "no frame started while the host was hidden (longest gap ${gap:-none} ms)" \
    between "${gap:-0}" 4500 1000000
after=$(report_field longest_frame_gap_ms 2)
check "frames started again once it was shown (${after:-no} after the gap; unseen at \
$(report_value frames_unseen_ms) ms, seen again at $(report_value frames_seen_ms) ms)" \
    test "${after:-0}" -gt 0

echo "-- a preview handle that is not a window"
saver_start "$SAVER" /p 12345
check "an error box appears" wait_window Vantrel 20
sleep 0.5
screenshot invalid-handle
text=$(dialog_text Vantrel)
echo "the box says: $(tr '\n' '|' <<<"$text")"
check "it says the window could not be created" \
    grep -qx "The screensaver window could not be created." <<<"$text"
focus_window Vantrel
xdotool key Return
expect_exit 0 10
