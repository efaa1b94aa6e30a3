#!/usr/bin/env bash
# Ten minutes of full-screen play at 60 frames a second, game after game with short gaps between
# moves: the run keeps its memory flat, never stops presenting frames, and ends with exit code 0.
# Memory: the resident set grows no more than 20 MB after the first minute. Frames: the
# diagnostic build reports each 30 s of frames, and they go on to the end of the run. Pacing
# and frame rate are printed as figures (first third against last third), not judged: this case
# takes a private lane (own Wine prefix, display and report), so CTest runs it beside the other
# cases, which take processor time from it while they run, and how much they take is up to the
# machine. VANTREL_ENDURANCE_SECONDS shortens it for a quick look.
# An endurance case.
source "$(dirname "$0")/lib.sh"
e2e_private_lane
e2e_setup 640x480

SECONDS_TO_RUN=${VANTREL_ENDURANCE_SECONDS:-600}
SAMPLE_EVERY=30
SETTLED_AFTER=60               # the first minute fills caches and the allocator's pools
GROWTH_LIMIT_KB=$((20 * 1024)) # a leak of a title texture or a raster per game shows well above
FPS=60

registry_set "$VANTREL_SETTINGS_VALUE" REG_SZ '{"fps":'"$FPS"',"move_gap_mode":0,"move_gap_sec":0.2}'
saver_start "$SAVER_DIAG" /s
check "window appears" wait_report_line window 60

resident_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$SAVER_PID/status" 2>/dev/null; }

samples=()
settled=
for t in $(seq "$SAMPLE_EVERY" "$SAMPLE_EVERY" "$SECONDS_TO_RUN"); do
    sleep "$SAMPLE_EVERY"
    kb=$(resident_kb)
    if [ -z "$kb" ]; then
        fail "the run ended by itself before ${t} s"
        break
    fi
    samples+=("$t:$kb")
    [ "$t" -ge "$SETTLED_AFTER" ] && [ -z "$settled" ] && settled=$kb
    echo "$t s: resident $((kb / 1024)) MB"
done
screenshot after-run
xdotool key Escape
expect_exit 0 30

last=${samples[-1]#*:}
if [ -n "$settled" ] && [ -n "$last" ]; then
    growth=$((last - settled))
    peak=$(printf '%s\n' "${samples[@]}" | awk -F: -v s="$SETTLED_AFTER" '$1 >= s && $2 > m {m = $2} END {print m}')
    echo "memory: $((settled / 1024)) MB after the first minute, $((last / 1024)) MB at the end," \
        "peak $((peak / 1024)) MB, growth $((growth / 1024)) MB (${growth} kB)"
    check "memory stays flat (growth ${growth} kB)" test "$growth" -le "$GROWTH_LIMIT_KB"
else
    echo "memory: too short a run to measure growth after the first minute"
fi

frames=$(report_value frames)
median=$(report_value interval_error_median_ns)
echo "frames: ${frames:-none} in ${SECONDS_TO_RUN} s;" \
    "frame starts: error median ${median:-?} ns, p99 $(report_value interval_error_p99_ns) ns;" \
    "presents: median $(report_value present_interval_error_median_ns) ns," \
    "p99 $(report_value present_interval_error_p99_ns) ns"
echo "games begun: $(grep -c '^game ' "$DIAG_REPORT"), captures: $(grep -c '^phase 2 ' "$DIAG_REPORT")"
echo "frame rate: $(awk -v f="${frames:-0}" -v s="$SECONDS_TO_RUN" 'BEGIN {printf "%.1f", f / s}') a second of $FPS asked"

# Windows after the first minute: "end-second frames median-error", in order.
mapfile -t windows < <(awk -v s="$SETTLED_AFTER" \
    '$1 == "pacing_window" && $2 > s {print $2, $4, $6}' "$DIAG_REPORT")
echo "pacing per 30 s (end s, frames, median error ns):"
printf '  %s\n' "${windows[@]}"
# A window closes with the first frame 30 s after it opened, so a run that stopped presenting
# frames leaves its last window far from the end.
if [ "$SECONDS_TO_RUN" -ge $((SETTLED_AFTER + 3 * SAMPLE_EVERY)) ]; then
    last_end=$(printf '%s\n' "${windows[@]}" | awk 'END {print $1 + 0}')
    check "frames kept coming to the end (last 30 s window closed at ${last_end} s of $SECONDS_TO_RUN)" \
        test "$last_end" -ge $((SECONDS_TO_RUN - 2 * SAMPLE_EVERY))
fi
third=$((${#windows[@]} / 3))
if [ "$third" -ge 1 ]; then
    # median_of FIELD FIRST COUNT: the median of that field over those windows.
    median_of() {
        printf '%s\n' "${windows[@]:$2:$3}" | awk -v f="$1" '{print $f}' | sort -n |
            awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'
    }
    early=$(median_of 3 0 "$third")
    late=$(median_of 3 $((${#windows[@]} - third)) "$third")
    early_frames=$(median_of 2 0 "$third")
    late_frames=$(median_of 2 $((${#windows[@]} - third)) "$third")
    echo "pacing: first third median error $early ns at $early_frames frames a window," \
        "last third $late ns at $late_frames"
else
    echo "pacing: too short a run to compare early and late windows"
fi
