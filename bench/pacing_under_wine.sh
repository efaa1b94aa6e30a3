#!/usr/bin/env bash
# Frame pacing of the real screensaver under Wine: runs the diagnostic build in a preview-sized
# host window for 10 s at each frame-rate limit and prints the median and 99th percentile of the
# frame-interval error (the distance of each interval from 1/FPS).
#   bench/pacing_under_wine.sh [SECONDS, default 10]   (after ./test.sh or a windows build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/windows"
seconds=${1:-10}
export WINEPREFIX="$build/wineprefix"
source "$root/scripts/wine-lib.sh"
trap 'wine_stop; display_stop' EXIT
display_start 1280x720
wine_prefix_ready
key=$VANTREL_REG_KEY
for fps in 60 30; do
    wine reg add "$key" /v "$VANTREL_SETTINGS_VALUE" /t REG_SZ /d "{\"fps\":$fps}" /f >/dev/null 2>&1
    rm -f "$build/VantrelDiagnostics.txt"
    wine "$build/preview_host.exe" "$(windows_path "$build/VantrelDiag.scr")" "$seconds" \
        >/dev/null 2>&1 || true
    report="$build/VantrelDiagnostics.txt"
    median=$(sed -n 's/^interval_error_median_ns //p' "$report")
    p99=$(sed -n 's/^interval_error_p99_ns //p' "$report")
    frames=$(sed -n 's/^frames //p' "$report")
    pm=$(sed -n 's/^present_interval_error_median_ns //p' "$report")
    pp=$(sed -n 's/^present_interval_error_p99_ns //p' "$report")
    awk -v fps="$fps" -v m="$median" -v p="$p99" -v n="$frames" -v pm="$pm" -v pp="$pp" 'BEGIN {
        printf "FPS %2d: %4d frames; frame starts: error median %.3f ms, p99 %.3f ms;" \
               " presents: median %.3f ms, p99 %.3f ms\n", fps, n, m / 1e6, p / 1e6,
               pm / 1e6, pp / 1e6 }'
done
wine reg delete "$key" /f >/dev/null 2>&1 || true
