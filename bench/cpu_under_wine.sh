#!/usr/bin/env bash
# Processor use of the running screensaver under Wine: the share of one core that the
# Vantrel.scr process uses over SECONDS, after 3 s of settling, full screen at WIDTHxHEIGHT and
# in the 152 x 112 preview, beside what the X server (Xvfb, which receives every presented frame)
# and the Wine server use meanwhile. Default settings (60 frames a second, no hand).
#   bench/cpu_under_wine.sh [SECONDS, default 10] [WIDTHxHEIGHT, default 1280x720]
# Run after ./test.sh or a windows build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/windows"
seconds=${1:-10}
size=${2:-1280x720}
export WINEPREFIX="$build/wineprefix"
source "$root/scripts/wine-lib.sh"
trap 'wine_stop; display_stop' EXIT
display_start "$size"
wine_prefix_ready
wine reg delete 'HKCU\Software\Halvern\Vantrel' /f >/dev/null 2>&1 || true
wineserver -w                # the one `wine reg` started ends; then one that stays up
wineserver -p                # between runs, as on a desktop session
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }

# measure LABEL PATTERN: the processor shares over the window of the process matching PATTERN.
measure() {
    local label=$1 pattern=$2 pid server
    sleep 3
    pid=$(pgrep -f "$pattern" | head -n1)
    server=$(pgrep wineserver | head -n1 || true)
    local a0 x0 s0 a1 x1 s1
    a0=$(cpu_ticks "$pid"); x0=$(cpu_ticks "$VANTREL_XVFB_PID"); s0=$(cpu_ticks "$server")
    sleep "$seconds"
    a1=$(cpu_ticks "$pid"); x1=$(cpu_ticks "$VANTREL_XVFB_PID"); s1=$(cpu_ticks "$server")
    awk -v l="$label" -v a=$((a1 - a0)) -v x=$((x1 - x0)) -v s=$((s1 - s0)) -v t="$ticks" \
        -v d="$seconds" 'BEGIN { printf "%-22s Vantrel.scr %5.1f %%   Xvfb %5.1f %%   wineserver %5.1f %%   (of one core)\n",
        l, 100 * a / t / d, 100 * x / t / d, 100 * s / t / d }'
}

wine "$build/Vantrel.scr" /s >/dev/null 2>&1 &
saver=$!
measure "full screen $size" 'Vantrel.scr /s'
xdotool key space
wait "$saver" || true

wine "$build/preview_host.exe" "$(winepath -w "$build/Vantrel.scr")" $((seconds + 5)) \
    >/dev/null 2>&1 &
host=$!
measure "preview 152x112" 'Vantrel.scr /p'
wait "$host" || true
