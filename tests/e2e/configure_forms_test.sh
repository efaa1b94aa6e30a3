#!/usr/bin/env bash
# A plain start and every form of the configure argument open the settings window "Vantrel -
# Settings"; closing it with Alt+F4 (WM_CLOSE) ends the process with exit code 0 and, like
# Cancel, stores nothing, even after an edit.
source "$(dirname "$0")/lib.sh"
e2e_setup 1280x720

TITLE="Vantrel - Settings"
FPS_EDIT="700 86" # client point of the "Frame-rate limit" edit

stored_fps_is() { registry_get "$VANTREL_SETTINGS_VALUE" | grep -q "\"fps\":$1,"; }

# close_settings: Alt+F4 on the focused settings window.
close_settings() {
    focus_window "$TITLE"
    xdotool key alt+F4
}

for form in "" /c -c /C /c:1234 c /configure /settings; do
    echo "-- Vantrel.scr ${form:-(no argument)}"
    saver_start "$SAVER" $form
    if wait_window "$TITLE" 30; then
        pass "the settings window opens"
        sleep 0.3
        close_settings
    else
        fail "the settings window opens"
    fi
    expect_exit 0 10
done
check "closing stored nothing" test -z "$(registry_get "$VANTREL_SETTINGS_VALUE")"

# edit_fps TEXT: opens the settings window and types the text into the frame-rate edit.
edit_fps() {
    saver_start "$SAVER" /c
    wait_window "$TITLE" 30 || return 1
    sleep 0.3
    # shellcheck disable=SC2086
    xdotool mousemove --window "$(window_id "$TITLE")" $FPS_EDIT click 1
    xdotool key --delay 20 End BackSpace BackSpace
    xdotool type --delay 40 "$1"
    sleep 0.3
}

echo "-- an edit, then Alt+F4"
edit_fps 25 && close_settings
expect_exit 0 10
check "closing after an edit stored nothing" test -z "$(registry_get "$VANTREL_SETTINGS_VALUE")"

echo "-- the same edit, then OK"
edit_fps 25 && xdotool mousemove --window "$(window_id "$TITLE")" 695 645 click 1
expect_exit 0 10
check "OK stored the edit" stored_fps_is 25
