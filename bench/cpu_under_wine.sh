#!/usr/bin/env bash
# Processor use of the running screensaver under Wine: the share of one core that the
# Vantrel.scr process uses over SECONDS, after 3 s of settling, full screen at WIDTHxHEIGHT and
# in the 152 x 112 preview, beside what the X server (Xvfb, which receives every presented frame)
# and the Wine server use meanwhile. Default settings (60 frames a second, no hand). Then the
# preview while its host window is hidden (the host hides itself 1.5 s after the preview appears
# and shows itself again 5 s after hiding has returned): the screensaver's share over 3 s of the
# hidden time and over 3 s after it is shown again.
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
wine reg delete "$VANTREL_REG_KEY" /f >/dev/null 2>&1 || true
wineserver -w                # the one `wine reg` started ends; then one that stays up
wineserver -p                # between runs, as on a desktop session
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }

# The Wine server of this prefix (others may run on the machine): it works in a directory named
# after the prefix's device and inode.
our_wineserver() {
    local dir p
    dir=$(printf 'server-%x-%x' "$(stat -c %d "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")")
    for p in $(pgrep wineserver); do
        case "$(readlink "/proc/$p/cwd")" in */"$dir") echo "$p" ;; esac
    done
    return 0
}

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

# measure LABEL PATTERN: the processor shares over the window of the process matching PATTERN.
measure() {
    local label=$1 pattern=$2 pid server
    sleep 3
    pid=$(our_process "$pattern")
    server=$(our_wineserver)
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

wine "$build/preview_host.exe" "$(windows_path "$build/Vantrel.scr")" $((seconds + 5)) \
    >/dev/null 2>&1 &
host=$!
measure "preview 152x112" 'Vantrel.scr /p'
wait "$host" || true

# The preview appears well within 1.5 s of its process starting, so 3 to 6 s after the start
# lies within the hidden time, and 10.5 to 13.5 s after it within the time shown again (hiding
# returns about 2 s late under Wine without a window manager, so the host shows itself again
# about 7 s after it hid).
share() { awk -v a="$1" -v t="$ticks" 'BEGIN { printf "%5.1f %%", 100 * a / t / 3 }'; }
wine "$build/preview_host.exe" "$(windows_path "$build/Vantrel.scr")" 16 hide >/dev/null 2>&1 &
host=$!
pid=""
for _ in $(seq 1 100); do
    pid=$(our_process 'Vantrel.scr /p')
    [ -n "$pid" ] && break
    sleep 0.1
done
[ -n "$pid" ] || { echo "the preview with its host hidden never started" >&2; exit 1; }
sleep 3
h0=$(cpu_ticks "$pid")
sleep 3
h1=$(cpu_ticks "$pid")
sleep 4.5
v0=$(cpu_ticks "$pid")
sleep 3
v1=$(cpu_ticks "$pid")
printf "%-22s Vantrel.scr %s while the host is hidden, %s once it is shown again (of one core)\n" \
    "preview, host hidden" "$(share $((h1 - h0)))" "$(share $((v1 - v0)))"
wait "$host" || true
