#!/usr/bin/env bash
# Whatever the registry holds, the screensaver starts normally with the settings the stored-text
# rules give: malformed, truncated, oversized, wrong-typed and older-version values. The
# diagnostic build reports the settings in effect, so they are compared exactly.
source "$(dirname "$0")/lib.sh"
e2e_setup 640x480
VALUE=$VANTREL_SETTINGS_VALUE
OLDER=$VANTREL_OLDER_SETTINGS_VALUE

# settings_in_effect: starts a run, reads the settings it reports, ends it with a key.
settings_in_effect() {
    saver_start "$SAVER_DIAG" /s
    wait_report_line window 20 || fail "no window"
    report_value settings
    xdotool key Escape
    expect_exit 0 10 >/dev/null
}

# expect CASE EXPECTED: compares the settings of a run with the expected text.
expect() {
    local got
    got=$(settings_in_effect)
    if [ "$got" = "$2" ]; then pass "$1"; else fail "$1: got $got"; fi
    registry_clear
}

# with FIELD VALUE...: the default settings text with these fields changed.
with() {
    local text=$DEFAULTS
    while [ $# -ge 2 ]; do
        text=$(sed -E "s/\"$1\":[^,}]*/\"$1\":$2/" <<<"$text")
        shift 2
    done
    echo "$text"
}

DEFAULTS=$(settings_in_effect)
check "defaults without a stored value" test -n "$DEFAULTS"
full=$(with fps 30)

registry_set $VALUE REG_SZ '{"fps":3'
expect "malformed text" "$DEFAULTS"
registry_set $VALUE REG_SZ "${full:0:200}"
expect "text cut off in the middle" "$DEFAULTS"
registry_set $VALUE REG_SZ "{\"fps\":30,\"pad\":\"$(head -c 9000 /dev/zero | tr '\0' x)\"}"
expect "value over 8192 bytes" "$DEFAULTS"
registry_set $VALUE REG_BINARY 7b22667073223a33307d
expect "binary value" "$DEFAULTS"
registry_set $VALUE REG_EXPAND_SZ '{"fps":30}'
expect "expandable string" "$DEFAULTS"
registry_set $VALUE REG_DWORD 30
expect "number value" "$DEFAULTS"
registry_set $VALUE REG_SZ '{"fps":"30","render_mode":1.5,"moving_light":1,"orbit_speed":true,"hand_opacity":null}'
expect "members of the wrong types" "$DEFAULTS"
registry_set $VALUE REG_SZ '{"light_strength":NaN}'
expect "NaN is not JSON" "$DEFAULTS"
registry_set $VALUE REG_SZ '{"light_strength":"NaN","fps":1e999,"orbit_speed":1e999}'
expect "NaN-like and overflowing numbers" "$DEFAULTS"
registry_set $VALUE REG_SZ '{"FPS":45,"Render_Mode":0}'
expect "keys in another letter case" "$(with fps 45 render_mode 0)"
registry_set $VALUE REG_SZ '{"game_mode":0,"field_of_view":90,"fps":500,"camera_distance":1}'
expect "fixed fields and limits" "$(with fps 60 camera_distance 5.5)"
registry_set $OLDER REG_SZ '{"fps":20,"render_mode":0,"hand_opacity":5}'
expect "older value alone" "$(with fps 20 render_mode 0 hand_opacity 5)"
registry_set $VALUE REG_BINARY 00
registry_set $OLDER REG_SZ '{"fps":25}'
expect "older value behind an unreadable current one" "$(with fps 25)"
registry_set $OLDER REG_SZ '{"fps":25}'
registry_set $VALUE REG_SZ '{"fps":35}'
expect "current value wins over the older one" "$(with fps 35)"
