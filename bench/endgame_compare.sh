#!/usr/bin/env bash
# Vantrel's Linux program side by side with XScreenSaver's chess hack "endgame": each drawn on
# the root window of the same private Xvfb display, at the same size and frame rate, in turns
# for the same time, measuring the process's CPU time per second (user + system, from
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

now_ns() {
    date +%s%N
}

# launch NAME COMMAND...: starts the command on the display, lets it warm up for 3 seconds
# (start-up and the scene's construction are left out) and stops it; its pid in pid_NAME.
launch() {
    local name=$1
    shift
    rm -f "$work/$name.swaps"
    VANTREL_SWAP_COUNT="$work/$name.swaps" LD_PRELOAD="$shim" XDG_CONFIG_HOME="$work/config" \
        "$@" >"$work/$name.log" 2>&1 &
    printf -v "pid_$name" '%s' "$!"
    sleep 3
    kill -STOP "$!"
    printf -v "ticks_$name" 0
    printf -v "xticks_$name" 0
    printf -v "frames_$name" 0
    printf -v "ns_$name" 0
}

# slice NAME SECONDS: lets the stopped program run alone for SECONDS (after half a second to
# settle) and adds its CPU ticks, the X server's, its frames and the time to its totals.
slice() {
    local name=$1 seconds=$2
    local pid_var="pid_$name"
    local pid=${!pid_var}
    local count="$work/$name.swaps"
    kill -CONT "$pid"
    sleep 0.5
    local t0 c0 x0 s0
    t0=$(now_ns) c0=$(cpu_ticks "$pid") x0=$(cpu_ticks "$VANTREL_XVFB_PID") s0=$(swaps "$count")
    sleep "$seconds"
    local t1 c1 x1 s1
    t1=$(now_ns) c1=$(cpu_ticks "$pid") x1=$(cpu_ticks "$VANTREL_XVFB_PID") s1=$(swaps "$count")
    kill -STOP "$pid"
    local v
    v="ticks_$name" && printf -v "$v" '%s' $((${!v} + c1 - c0))
    v="xticks_$name" && printf -v "$v" '%s' $((${!v} + x1 - x0))
    v="frames_$name" && printf -v "$v" '%s' $((${!v} + s1 - s0))
    v="ns_$name" && printf -v "$v" '%s' $((${!v} + t1 - t0))
}

# finish_program NAME: reads its peak memory, ends it and sets the figures cpu_per_s (ms of CPU
# per second, all its threads), fps_got, peak_kib and xserver_per_s (the X server's CPU in the
# same time: it copies every software-rendered frame to the screen).
finish_program() {
    local name=$1
    local pid_var="pid_$name" ticks_var="ticks_$name" xticks_var="xticks_$name"
    local frames_var="frames_$name" ns_var="ns_$name"
    local pid=${!pid_var} hz
    hz=$(getconf CLK_TCK)
    peak_kib=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")
    kill -CONT "$pid"
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null || true
    local s
    s=$(awk -v n="${!ns_var}" 'BEGIN { print n / 1e9 }')
    cpu_per_s=$(awk -v t="${!ticks_var}" -v hz="$hz" -v s="$s" 'BEGIN { printf "%.1f", t / hz / s * 1000 }')
    xserver_per_s=$(awk -v t="${!xticks_var}" -v hz="$hz" -v s="$s" 'BEGIN { printf "%.1f", t / hz / s * 1000 }')
    fps_got=$(awk -v n="${!frames_var}" -v s="$s" 'BEGIN { printf "%.1f", n / s }')
}

# measure NAME DURATION COMMAND...: one program alone, for tuning.
measure() {
    local name=$1 duration=$2
    shift 2
    launch "$name" "$@"
    slice "$name" "$duration"
    finish_program "$name"
}

echo "Display $DISPLAY ($size), $seconds s each at $fps frames per second."

# endgame sleeps --delay microseconds after each frame, and its frames cost more or less as its
# scene changes; the delay is tuned over a few windows of 8 s to come close to the frame rate
# (each step moves it at most halfway to zero or double, so one window starved by other load
# cannot throw it far), and the figures are also given per frame, which depends little on the
# rate.
delay=$((1000000 / fps))
for round in 1 2 3; do
    measure endgame_tune 8 "$endgame" --root --delay "$delay"
    echo "endgame --delay $delay: $fps_got frames per second"
    delay=$(awk -v d="$delay" -v want="$fps" -v got="$fps_got" 'BEGIN {
        n = d + (1 / want - 1 / (got > 0 ? got : 1)) * 1e6
        if (n < d / 2) n = d / 2
        if (n > d * 2) n = d * 2
        printf "%d", n }')
done

mkdir -p "$work/defaults/vantrel"
echo "{\"fps\":$fps}" >"$work/defaults/vantrel/settings.json"

rows=()
# row LABEL: one line of the table from the last program finished.
row() {
    local per_frame at_rate
    per_frame=$(awk -v c="$cpu_per_s" -v f="$fps_got" 'BEGIN { printf "%.2f", (f > 0 ? c / f : 0) }')
    at_rate=$(awk -v p="$per_frame" -v f="$fps" 'BEGIN { printf "%.1f", p * f }')
    rows+=("$(printf '%-24s %9s %9s %10s %11s %10s %9s' "$1" "$cpu_per_s" "$fps_got" \
        "$per_frame" "$at_rate" "$xserver_per_s" \
        "$(awk -v k="$peak_kib" 'BEGIN { printf "%.1f", k / 1024 }')")")
}

# The three run in turns of a tenth of the time each, the others stopped meanwhile, so that
# load from elsewhere on the machine falls on all three alike and each game goes on long
# enough to fill its gallery.
launch vantrel "$vantrel" --root
launch defaults env XDG_CONFIG_HOME="$work/defaults" "$vantrel" --root
launch endgame "$endgame" --root --delay "$delay"
turns=10
turn_seconds=$(awk -v s="$seconds" -v n="$turns" 'BEGIN { printf "%.3f", s / n }')
for turn in $(seq 1 "$turns"); do
    slice vantrel "$turn_seconds"
    slice endgame "$turn_seconds"
    slice defaults "$turn_seconds"
done

finish_program vantrel
row "vantrel, everything on"
v_frame=$(awk -v c="$cpu_per_s" -v f="$fps_got" 'BEGIN { print c / f }')
v_cpu=$cpu_per_s v_x=$xserver_per_s v_peak=$peak_kib
finish_program defaults
row "vantrel, defaults"
finish_program endgame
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
