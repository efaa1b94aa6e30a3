#!/usr/bin/env bash
# Start-up of a full-screen run of the diagnostic build under Wine, from the launch of `wine` to
# the first frame presented, split at the moments the build reports on the wall clock: the
# process's creation (as the system recorded it), this executable's static initialisation, WinMain
# (settings read), the diagnostic report opened and the cursor read, the scene built, the window
# created, its OpenGL context current, the title fonts made, the first frame drawn and then
# presented, and the frame loop started after it. One warm-up run, then RUNS measured ones; prints
# each and the medians.
#   bench/startup_under_wine.sh [RUNS, default 5] [WIDTHxHEIGHT, default 1280x720]
# Run after ./test.sh or a windows build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/windows"
runs=${1:-5}
size=${2:-1280x720}
report="$build/VantrelDiagnostics.txt"
export WINEPREFIX="$build/wineprefix"
source "$root/scripts/wine-lib.sh"
trap 'wine_stop; display_stop' EXIT
display_start "$size"
wine_prefix_ready
wine reg delete "$VANTREL_REG_KEY" /f >/dev/null 2>&1 || true  # defaults
wineserver -w                # the one `wine reg` started ends; then one that stays up
wineserver -p                # between runs, as on a desktop session

moment() { sed -n "s/^startup_$1_unix_ns //p" "$report"; }
ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%8.1f", (b - a) / 1e6 }'; }

rows=()
columns=(wine-load wine-init our-init diag buildScene window context fonts shown draw-1st
    swap-1st launch-to proc-to main-to later-frm to-loop)
printf "%-4s" run
printf " %9s" "${columns[@]}"
printf "\n"
for i in $(seq 0 "$runs"); do
    rm -f "$report"
    launched=$(date +%s%N)
    wine "$build/VantrelDiag.scr" /s >/dev/null 2>&1 &
    saver=$!
    for _ in $(seq 1 200); do grep -q '^window ' "$report" 2>/dev/null && break; sleep 0.05; done
    sleep 1.5
    xdotool key space
    wait "$saver" || true
    first=$(moment first_presented)
    if [ -z "$first" ]; then echo "run $i: no frame was presented" >&2; continue; fi
    stages=("$launched")
    for m in process_created runtime_started main_reached run_starting scene_built window_created \
        context_ready fonts_ready window_shown frame_drawn first_presented; do
        stages+=("$(moment "$m")")
    done
    row=""
    for k in $(seq 1 11); do row+=" $(ms "${stages[k - 1]}" "${stages[k]}")"; done
    row+=" $(ms "$launched" "$first") $(ms "${stages[1]}" "$first") $(ms "${stages[3]}" "$first")"
    row+=" $(ms 0 "$(sed -n 's/^frame_work_median_ns //p' "$report")")"
    row+=" $(ms "$first" "$(moment loop_started)")"
    if [ "$i" -eq 0 ]; then
        printf "%-4s%s   (warm-up, not counted)\n" 0 "$row"
    else
        printf "%-4s%s\n" "$i" "$row"
        rows+=("$row")
    fi
done
median_of_column() {
    printf "%s\n" "${rows[@]}" | awk -v c="$1" '{ print $c }' | sort -n |
        awk '{ v[NR] = $1 } END { printf " %8.1f", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
if [ "${#rows[@]}" -gt 0 ]; then
    printf "%-4s" med
    for c in $(seq 1 ${#columns[@]}); do median_of_column "$c"; done
    printf "\n"
fi
echo "(milliseconds. wine-load: launch to the process's creation; wine-init: to our static"
echo " initialisation; our-init: to WinMain with the settings read; diag: the diagnostic build's"
echo " report opened and written and the cursor read; buildScene: the run started (scene built,"
echo " first game dealt); window: class and window; context: pixel format and OpenGL context;"
echo " fonts: the title fonts; shown: the window shown; draw-1st: the first frame drawn; swap-1st:"
echo " its presentation; launch-to, proc-to and main-to: to the first frame presented from the"
echo " launch, from the process's creation and from WinMain; later-frm: the median later frame,"
echo " drawn and presented, for comparison; to-loop: from the first frame presented to the frame"
echo " loop's start, the timed waits' set-up)"
