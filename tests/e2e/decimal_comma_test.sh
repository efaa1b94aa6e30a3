#!/usr/bin/env bash
# The settings window on a German Windows, where a decimal is written with a comma: "7,5" typed
# into a decimal box is stored as 7.5, and a text that is no number of its field even so ("7,5,1",
# a comma in the whole-number frame-rate box) stops OK with the row's range message and leaves the
# window open with nothing stored. The diagnostic build reports the locale the window runs in, so
# the case proves that it ran with the comma.
source "$(dirname "$0")/lib.sh"
e2e_setup 1280x720

TITLE="Vantrel - Settings"
VALUE=$VANTREL_SETTINGS_VALUE
INTERNATIONAL='HKCU\Control Panel\International'
# decimal_separator: the separator the user's locale writes, as the prefix holds it.
decimal_separator() {
    wine reg query "$INTERNATIONAL" /v sDecimal 2>/dev/null | tr -d '\r' |
        sed -n 's/^ *sDecimal *REG_SZ *//p'
}
# take_locale: Wine brings the user's locale in the prefix up to date with a windowed process's
# language as that process starts, after the process has read it: a small helper goes first. The
# case puts the prefix, which the other cases share, back in its language at its end.
take_locale() {
    wine "$VANTREL_BUILD/dialog_text.exe" "no such box" "$(windows_path "$E2E_OUT/none.txt")" \
        >/dev/null 2>&1
}
saved_locale=$(declare -p LC_ALL LANG 2>/dev/null)
export LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8
take_locale

# Client-area points of the controls (tests/e2e/settings_window_96dpi.layout).
DISTANCE_EDIT="303 86"  # "Overhead camera distance", a decimal
FPS_EDIT="711 86"       # "Frame-rate limit (10-60 FPS)", a whole number
OK_BUTTON="695 645"
CANCEL_BUTTON="795 645"

settings_window=
open_settings() {
    saver_start "$SAVER_DIAG" /c
    if ! wait_window "$TITLE" 30; then
        fail "the settings window appears"
        return 1
    fi
    settings_window=$(window_id "$TITLE")
    sleep 0.5
}
click_at() {
    # shellcheck disable=SC2086
    xdotool mousemove --window "$settings_window" $1 click 1
    sleep 0.2
}
replace_text() {
    click_at "$1"
    xdotool key --delay 20 End
    for _ in $(seq 1 12); do xdotool key --delay 10 BackSpace; done
    xdotool type --delay 40 "$2"
    sleep 0.2
}

echo "-- a decimal comma is read as the decimal point"
open_settings
wait_report_line locale 10
locale=$(report_value locale)
check "the window runs in a comma-decimal locale ($locale)" test "${locale#* }" = ","
replace_text "$DISTANCE_EDIT" "7,5"
click_at "$OK_BUTTON"
expect_exit 0 10
stored=$(registry_get "$VALUE")
echo "stored: $stored"
check "7,5 stored as 7.5" grep -q '"camera_distance":7.5,' <<<"$stored"

# refused LABEL EDIT TEXT EXPECTED: the text typed into the edit stops OK with the message.
refused() {
    local text
    open_settings
    replace_text "$2" "$3"
    click_at "$OK_BUTTON"
    if wait_window Vantrel 10; then
        text=$(dialog_text Vantrel | tr '\n' ' ')
        echo "message: $text"
        check "$1: the range message says $4" grep -qF "$4" <<<"$text"
        xdotool key Return
    else
        fail "$1: a message box appears"
    fi
    check "$1: the settings window stays open" wait_window "$TITLE" 5
    check "$1: nothing new is stored" test "$(registry_get "$VALUE")" = "$stored"
    click_at "$CANCEL_BUTTON"
    expect_exit 0 10
}

echo "-- a text that is no number of its field is refused with a word"
refused "two commas" "$DISTANCE_EDIT" "7,5,1" "Overhead camera distance"
refused "a comma in a whole number" "$FPS_EDIT" "30,5" "Frame-rate limit"

echo "-- the prefix back in its own language"
unset LC_ALL LANG
eval "$saved_locale"
take_locale
check "the decimal separator is a point again ($(decimal_separator))" test "$(decimal_separator)" = "."
