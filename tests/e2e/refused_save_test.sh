#!/usr/bin/env bash
# Saving refused by the registry itself, as on an account where the settings key cannot be
# written: its parent is made a volatile key, under which the registry refuses to create a lasting
# one (tests/helpers/registry_lock_win.cpp). OK then shows the message that the settings could not
# be saved and leaves the window open with what was typed; nothing is stored; the screensaver
# still runs, with the settings it can read (none stored: the defaults). Once the key may be
# written again, OK in the same window stores what was typed before: nothing was lost.
source "$(dirname "$0")/lib.sh"
e2e_setup 1280x720

TITLE="Vantrel - Settings"
VALUE=$VANTREL_SETTINGS_VALUE
LOCK="$VANTREL_BUILD/registry_lock.exe"
FPS_EDIT="711 86"  # "Frame-rate limit (10-60 FPS)" (tests/e2e/settings_window_96dpi.layout)
OK_BUTTON="695 645"

PARENT_KEY=${REG_KEY%\\*}
wine reg delete "$PARENT_KEY" /f >/dev/null 2>&1
check "the key is locked against writing" wine "$LOCK" lock
wine reg add "$REG_KEY" /v "$VALUE" /t REG_SZ /d '{"fps":20}' /f >/dev/null 2>&1
check "the registry itself refuses a write ($(registry_get "$VALUE"))" \
    test -z "$(registry_get "$VALUE")"

echo "-- OK while the key cannot be written"
saver_start "$SAVER" /c
wait_window "$TITLE" 30 || fail "the settings window appears"
settings_window=$(window_id "$TITLE")
sleep 0.5
# shellcheck disable=SC2086
xdotool mousemove --window "$settings_window" $FPS_EDIT click 1
sleep 0.2
xdotool key --delay 20 End
for _ in $(seq 1 12); do xdotool key --delay 10 BackSpace; done
xdotool type --delay 40 45
sleep 0.2
# shellcheck disable=SC2086
xdotool mousemove --window "$settings_window" $OK_BUTTON click 1
if wait_window Vantrel 10; then
    text=$(dialog_text Vantrel | tr '\n' ' ')
    echo "message: $text"
    check "the message says the settings could not be saved" \
        grep -qF "could not save the screensaver settings" <<<"$text"
    screenshot refused
    xdotool key Return
else
    fail "a message box appears"
fi
check "the settings window stays open" wait_window "$TITLE" 5
check "nothing is stored" test -z "$(registry_get "$VALUE")"

echo "-- the screensaver runs, the key still locked"
SETTINGS_PID=$SAVER_PID
saver_start "$SAVER_DIAG" /s
wait_report_line window 30 || fail "the screensaver starts"
check "it runs with the defaults' frame-rate limit" grep -q '"fps":60,' <<<"$(report_value settings)"
xdotool key Escape
expect_exit 0 10

echo "-- the same window, once the key may be written again"
SAVER_PID=$SETTINGS_PID
check "the key is unlocked" wine "$LOCK" unlock
# shellcheck disable=SC2086
xdotool mousemove --window "$settings_window" $OK_BUTTON click 1
expect_exit 0 10
check "what was typed is stored ($(registry_get "$VALUE"))" \
    grep -q '"fps":45,' <<<"$(registry_get "$VALUE")"
