#!/usr/bin/env bash
# The Linux program when what it runs in goes away: SIGTERM and SIGHUP, the window XScreenSaver
# gave it (XSCREENSAVER_WINDOW) destroyed, and the X server itself gone. Each run ends by itself
# with exit code 0, so no signal killed it and no core was dumped. How long each took is printed;
# a generous bound keeps a busy machine from failing the test, the figure shows the real time.
source "$(dirname "$0")/lib.sh"
start_display 640x360

BOUND=10  # seconds; the program itself takes well under one
end_times=()

start_vantrel() {
    "$VANTREL" --seed 3 "$@" >"$TEST_TMP/out.txt" 2>&1 &
    vantrel_pid=$!
    started_pids+=("$vantrel_pid")
}

# ends_cleanly WHAT T0: the run ends within the bound with exit code 0; the time since T0 (ns) is
# printed and kept.
ends_cleanly() {
    local ms
    if ends_within "$vantrel_pid" "$BOUND"; then
        ms=$((($(date +%s%N) - $2) / 1000000))
        end_times+=("$1 $ms")
        check "$1: ends by itself with exit code 0 (code $ended_code, in $ms ms)" \
            test "$ended_code" -eq 0
    else
        check "$1: ends within ${BOUND}s" false
        kill -KILL "$vantrel_pid" 2>/dev/null
    fi
}

# The window a run draws in shows the board before the host is taken away, so the run is past its
# start when it happens.
for signal in TERM HUP; do
    start_vantrel --window --size 640x360
    check "SIG$signal: the run draws" wait_for_board "$TEST_TMP/$signal.png" 640x200+0+160
    t0=$(date +%s%N)
    kill -"$signal" "$vantrel_pid"
    ends_cleanly "SIG$signal" "$t0"
done

xev -geometry 480x270+0+0 -name 'XScreenSaver host' >/dev/null 2>&1 &
host_pid=$!
started_pids+=("$host_pid")
host=$(xdotool search --sync --name '^XScreenSaver host$' | head -n1)
XSCREENSAVER_WINDOW=$(printf '0x%x' "$host") start_vantrel --root
check "XScreenSaver's window: the run draws in it" wait_for_board "$TEST_TMP/xss.png" 480x150+0+110
t0=$(date +%s%N)
xdotool windowkill "$host" 2>/dev/null || kill "$host_pid"
ends_cleanly "XScreenSaver's window destroyed" "$t0"

# The X server goes while a run draws on it: a display of its own, so the others stay.
source "$(dirname "$0")/../../scripts/wine-lib.sh"
shared_display=$DISPLAY
shared_xvfb=$VANTREL_XVFB_PID
display_start 640x360
doomed_xvfb=$VANTREL_XVFB_PID
start_vantrel --window --size 640x360
check "X server gone: the run draws" wait_for_board "$TEST_TMP/doomed.png" 640x200+0+160
t0=$(date +%s%N)
kill -KILL "$doomed_xvfb"
wait "$doomed_xvfb" 2>/dev/null
ends_cleanly "X server gone" "$t0"
check "X server gone: nothing but a quiet end on stderr" test ! -s "$TEST_TMP/out.txt"
export DISPLAY=$shared_display
VANTREL_XVFB_PID=$shared_xvfb

echo "time to end, ms: ${end_times[*]}"
