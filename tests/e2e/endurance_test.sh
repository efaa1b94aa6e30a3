#!/usr/bin/env bash
# Ten minutes of full-screen play at 60 frames a second, game after game with short gaps between
# moves: the run keeps its frame pacing (median frame-start error under 1 ms) and its memory
# flat (resident set no more than 20 MB above its size after the first minute), and ends with
# exit code 0. It takes a private lane (own Wine prefix, display and report), so CTest runs it
# beside the other cases. VANTREL_ENDURANCE_SECONDS shortens it for a quick look.
source "$(dirname "$0")/lib.sh"
e2e_private_lane
e2e_setup 640x480

SECONDS_TO_RUN=${VANTREL_ENDURANCE_SECONDS:-600}
SAMPLE_EVERY=30
SETTLED_AFTER=60               # the first minute fills caches and the allocator's pools
GROWTH_LIMIT_KB=$((20 * 1024)) # a leak of a title texture or a raster per game shows well above
PACING_LIMIT_NS=1000000

registry_set SettingsJSONV62User REG_SZ '{"fps":60,"move_gap_mode":0,"move_gap_sec":0.2}'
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
    "frame starts: error median $(report_value interval_error_median_ns) ns," \
    "p99 $(report_value interval_error_p99_ns) ns;" \
    "presents: median $(report_value present_interval_error_median_ns) ns," \
    "p99 $(report_value present_interval_error_p99_ns) ns"
echo "games begun: $(grep -c '^game ' "$DIAG_REPORT"), captures: $(grep -c '^phase 2 ' "$DIAG_REPORT")"
check "frame starts keep their pacing (median error ${median:-?} ns)" \
    test "${median:-$PACING_LIMIT_NS}" -lt "$PACING_LIMIT_NS"
