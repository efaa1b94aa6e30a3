#!/usr/bin/env bash
# The preview draws into a 152 x 112 child of a host window owned by another process, ignores
# keys and clicks, and ends by itself when the host window goes away. A handle that is not a
# window shows the error and still exits 0.
source "$(dirname "$0")/lib.sh"
e2e_setup 640x480

echo "-- preview inside a host window"
HOST="$VANTREL_BUILD/preview_host.exe"
saver_start "$HOST" "$(winepath -w "$SAVER")" 6
check "host window appears" wait_window "Preview host"
sleep 2.5
screenshot preview
child=$(gl_child_drawable 152x112)
check "the preview has its own 152x112 drawable" test -n "$child"
import -window "$child" "$E2E_OUT/preview-child.png"
f=$(bright_fraction "$E2E_OUT/preview-child.png")
check "the board is drawn into the child (bright share $f)" between "$f" 0.03 0.7
host=$(window_id "Preview host")
eval "$(xdotool getwindowgeometry --shell "$host")"
xdotool mousemove $((X + 76)) $((Y + 56)) click 1 key space mousemove $((X + 10)) $((Y + 10))
sleep 1
check "keys, clicks and moves do not end the preview" \
    pgrep -f 'Vantrel.scr /p' >/dev/null
expect_exit 0 15  # the host closes itself and returns the preview's exit code

echo "-- a preview handle that is not a window"
saver_start "$SAVER" /p 12345
check "an error box appears" wait_window Vantrel 20
sleep 0.5
screenshot invalid-handle
focus_window Vantrel
xdotool key Return
expect_exit 0 10
