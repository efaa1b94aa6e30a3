#!/usr/bin/env bash
# Peak memory of a full-screen run of the real screensaver under Wine: the resident set and its
# high-water mark of the Vantrel.scr process after some seconds, without and with the hand.
#   bench/memory_under_wine.sh [WIDTHxHEIGHT, default 1920x1080] [SECONDS, default 12]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/windows"
size=${1:-1920x1080}
seconds=${2:-12}
export WINEPREFIX="$build/wineprefix"
source "$root/scripts/wine-lib.sh"
trap 'wine_stop; display_stop' EXIT
display_start "$size"
wine_prefix_ready
# our_process PATTERN: the process of this prefix (other worktrees may run theirs) whose command
# line matches PATTERN.
our_process() {
    local p
    for p in $(pgrep -f "$1"); do
        if tr '\0' '\n' <"/proc/$p/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
            echo "$p"
            return 0
        fi
    done
    return 0
}

key=$VANTREL_REG_KEY
for hand in false true; do
    wine reg add "$key" /v "$VANTREL_SETTINGS_VALUE" /t REG_SZ /d "{\"show_moving_hand\":$hand}" /f \
        >/dev/null 2>&1
    wine "$build/Vantrel.scr" /s >/dev/null 2>&1 &
    saver=$!
    sleep "$seconds"
    pid=$(our_process 'Vantrel.scr /s')
    hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
    printf "%s, hand %-5s: resident %d MB, peak %d MB\n" "$size" "$hand" $((rss / 1024)) \
        $((hwm / 1024))
    xdotool key space
    wait "$saver" || true
done
wine reg delete "$key" /f >/dev/null 2>&1 || true
