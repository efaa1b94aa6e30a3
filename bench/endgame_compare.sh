#!/usr/bin/env bash
# Vantrel's Linux program side by side with XScreenSaver's chess hack "endgame": each drawn on
# the root window of the same private Xvfb display, at the same size and frame rate, one after
# the other for the same time, measuring the process's CPU time per second (user + system, from
# /proc), its frames per second (glXSwapBuffers counted by a preloaded shim), its peak resident
# memory (VmHWM) and the X server's CPU per second spent on its frames.
#
#   bench/endgame_compare.sh [SECONDS] [FPS] [WIDTHxHEIGHT]     (defaults 60, 30, 1280x720)
#
# Vantrel runs with everything on (the hand, the gallery, solid pieces with the wire overlay,
# smoothed shading, high detail and the moving light) and with its default settings. endgame's
# own frame pacing is a delay after each frame, so its --delay is first tuned to come close to
# the same frame rate; the CPU per frame compares the two whatever rate each reached.
# The figures go to stdout and to build/bench/endgame_compare.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-60}
fps=${2:-30}
size=${3:-1280x720}
out="$root/build/bench"
mkdir -p "$out"

endgame=/usr/libexec/xscreensaver/endgame
if [ ! -x "$endgame" ]; then
    echo "Installing XScreenSaver's OpenGL hacks (endgame)."
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends xscreensaver-gl >/dev/null
fi

scripts/install-deps.sh
cmake --preset linux >/dev/null
cmake --build --preset linux -j2 --target vantrel >/dev/null
vantrel="$root/build/linux/vantrel"
shim="$out/swap_counter.so"
cc -O2 -shared -fPIC -o "$shim" bench/swap_counter.c -ldl

source scripts/wine-lib.sh
display_start "$size"
work=$(mktemp -d)
trap 'display_stop; rm -rf "$work"' EXIT

mkdir -p "$work/config/vantrel"
cat >"$work/config/vantrel/settings.json" <<JSON
{"fps":$fps,"show_moving_hand":true,"display_captured_pieces":true,"render_mode":2,
 "shading_style":1,"polygon_detail":2,"moving_light":true}
JSON

# cpu_ticks PID: user + system clock ticks the process has used so far.
cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}

swaps() {
    od -An -t u8 "$1" 2>/dev/null | tr -d ' ' || echo 0
}

# measure NAME DURATION COMMAND...: runs the command on the display for DURATION seconds after
# a 3-second warm-up (start-up and the scene's construction are left out) and sets the figures
# cpu_per_s (ms of CPU per second, all its threads), fps_got, peak_kib and xserver_per_s (the X
# server's CPU in the same time: it copies every software-rendered frame to the screen).
measure() {
    local name=$1 duration=$2
    shift 2
    local count="$work/$name.swaps"
    rm -f "$count"
    VANTREL_SWAP_COUNT="$count" LD_PRELOAD="$shim" XDG_CONFIG_HOME="$work/config" "$@" \
        >"$work/$name.log" 2>&1 &
    local pid=$!
    sleep 3
    local hz ticks0 xticks0 swaps0 t0 ticks1 xticks1 swaps1 t1
    hz=$(getconf CLK_TCK)
    ticks0=$(cpu_ticks "$pid")
    xticks0=$(cpu_ticks "$VANTREL_XVFB_PID")
    swaps0=$(swaps "$count")
    t0=$(date +%s%N)
    sleep "$duration"
    ticks1=$(cpu_ticks "$pid")
    xticks1=$(cpu_ticks "$VANTREL_XVFB_PID")
    swaps1=$(swaps "$count")
    t1=$(date +%s%N)
    peak_kib=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null || true
    local elapsed
    elapsed=$(awk -v a="$t0" -v b="$t1" 'BEGIN { print (b - a) / 1e9 }')
    cpu_per_s=$(awk -v t="$((ticks1 - ticks0))" -v hz="$hz" -v s="$elapsed" \
        'BEGIN { printf "%.1f", t / hz / s * 1000 }')
    xserver_per_s=$(awk -v t="$((xticks1 - xticks0))" -v hz="$hz" -v s="$elapsed" \
        'BEGIN { printf "%.1f", t / hz / s * 1000 }')
    fps_got=$(awk -v n="$((swaps1 - swaps0))" -v s="$elapsed" 'BEGIN { printf "%.1f", n / s }')
}

echo "Display $DISPLAY ($size), $seconds s each at $fps frames per second."

# endgame sleeps --delay microseconds after each frame, and its frames cost more or less as its
# scene changes; the delay is tuned over a few windows of 8 s to come close to the frame rate,
# and the figures are also given per frame, which does not depend on the rate.
delay=$((1000000 / fps))
for round in 1 2 3; do
    measure endgame-tune 8 "$endgame" --root --delay "$delay"
    echo "endgame --delay $delay: $fps_got frames per second"
    delay=$(awk -v d="$delay" -v want="$fps" -v got="$fps_got" \
        'BEGIN { n = d + (1 / want - 1 / got) * 1e6; printf "%d", (n < 0 ? 0 : n) }')
done

mkdir -p "$work/defaults/vantrel"
echo "{\"fps\":$fps}" >"$work/defaults/vantrel/settings.json"

rows=()
# row LABEL: one line of the table from the last measurement.
row() {
    local per_frame at_rate
    per_frame=$(awk -v c="$cpu_per_s" -v f="$fps_got" 'BEGIN { printf "%.2f", (f > 0 ? c / f : 0) }')
    at_rate=$(awk -v p="$per_frame" -v f="$fps" 'BEGIN { printf "%.1f", p * f }')
    rows+=("$(printf '%-24s %9s %9s %10s %11s %10s %9s' "$1" "$cpu_per_s" "$fps_got" \
        "$per_frame" "$at_rate" "$xserver_per_s" \
        "$(awk -v k="$peak_kib" 'BEGIN { printf "%.1f", k / 1024 }')")")
}

measure vantrel "$seconds" "$vantrel" --root
row "vantrel, everything on"
v_frame=$(awk -v c="$cpu_per_s" -v f="$fps_got" 'BEGIN { print c / f }')
v_cpu=$cpu_per_s v_x=$xserver_per_s v_peak=$peak_kib
measure vantrel-defaults "$seconds" \
    env XDG_CONFIG_HOME="$work/defaults" "$vantrel" --root
row "vantrel, defaults"
measure endgame "$seconds" "$endgame" --root --delay "$delay"
row "endgame --delay $delay"
e_frame=$(awk -v c="$cpu_per_s" -v f="$fps_got" 'BEGIN { print c / f }')
e_cpu=$cpu_per_s e_x=$xserver_per_s e_peak=$peak_kib

report=$(
    printf '%-24s %9s %9s %10s %11s %10s %9s\n' "" "CPU ms/s" "frames/s" "ms/frame" \
        "ms/s at $fps" "X ms/s" "peak MiB"
    printf '%s\n' "${rows[@]}"
    awk -v vf="$v_frame" -v ef="$e_frame" -v vc="$v_cpu" -v ec="$e_cpu" -v vx="$v_x" \
        -v ex="$e_x" -v vp="$v_peak" -v ep="$e_peak" 'BEGIN {
        printf "vantrel (everything on) / endgame: CPU per frame %.2f, CPU per second %.2f,", vf / ef, vc / ec
        printf " with the X server %.2f, peak memory %.2f\n", (vc + vx) / (ec + ex), vp / ep }'
)
echo "$report" | tee "$out/endgame_compare.txt"
