#!/usr/bin/env bash
# Start-up of a full-screen run of the diagnostic build under Wine, from the launch of `wine` to
# the first frame presented, split at the moments the build reports on the wall clock: the
# process's creation (as the system recorded it), this executable's static initialisation, WinMain
# (settings read), the scene built, the window with its OpenGL context and fonts ready, and the
# first frame presented. One warm-up run, then RUNS measured ones; prints each and the medians.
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
wine reg delete 'HKCU\Software\Halvern\Vantrel' /f >/dev/null 2>&1 || true  # defaults
wineserver -w                # the one `wine reg` started ends; then one that stays up
wineserver -p                # between runs, as on a desktop session

moment() { sed -n "s/^startup_$1_unix_ns //p" "$report"; }
ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%8.1f", (b - a) / 1e6 }'; }

rows=()
printf "%-4s %9s %9s %9s %9s %9s %9s | %9s %9s\n" run wine-load wine-init our-init \
    buildScene window first-frm launch-to proc-to
for i in $(seq 0 "$runs"); do
    rm -f "$report"
    launched=$(date +%s%N)
    wine "$build/VantrelDiag.scr" /s >/dev/null 2>&1 &
    saver=$!
    for _ in $(seq 1 200); do grep -q '^window ' "$report" 2>/dev/null && break; sleep 0.05; done
    sleep 1.5
    xdotool key space
    wait "$saver" || true
    created=$(moment process_created)
    runtime=$(moment runtime_started)
    main=$(moment main_reached)
    scene=$(moment scene_built)
    window=$(moment window_ready)
    first=$(moment first_presented)
    if [ -z "$first" ]; then echo "run $i: no frame was presented" >&2; continue; fi
    row="$(ms "$launched" "$created") $(ms "$created" "$runtime") $(ms "$runtime" "$main")"
    row+=" $(ms "$main" "$scene") $(ms "$scene" "$window") $(ms "$window" "$first")"
    row+=" $(ms "$launched" "$first") $(ms "$created" "$first")"
    if [ "$i" -eq 0 ]; then
        printf "%-4s %s   (warm-up, not counted)\n" 0 "$row"
    else
        printf "%-4s %s\n" "$i" "$row"
        rows+=("$row")
    fi
done
printf "%s\n" "${rows[@]}" | awk '{ for (c = 1; c <= NF; ++c) v[c][NR] = $c }
    END {
        printf "%-4s", "med"
        for (c = 1; c <= 8; ++c) {
            n = asort(v[c], s)
            printf " %9.1f", (n % 2) ? s[(n + 1) / 2] : (s[n / 2] + s[n / 2 + 1]) / 2
        }
        printf "\n"
    }'
echo "(milliseconds: wine-load = launch to process creation; wine-init = creation to our static"
echo " initialisation; our-init = to WinMain with the settings read; buildScene; window = class,"
echo " window, pixel format, OpenGL context and title fonts; first-frm = the first frame drawn and"
echo " presented; launch-to and proc-to = to the first frame from the launch and from creation)"
