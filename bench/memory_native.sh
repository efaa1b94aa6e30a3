#!/usr/bin/env bash
# Peak memory (the resident set's high-water mark) of the program's own code run natively:
#  - one 1920 x 1080 frame rendered through OSMesa (llvmpipe) by tools/scene_render after the
#    scene build, with the hand shown mid-move (default settings otherwise);
#  - 15 minutes of play at 60 frames a second, every 60th frame drawn, against the null OpenGL:
#    the scene, the games, the gallery and every per-mesh cache, with no OpenGL at all;
#  - the same in the wireframe mode without the gallery and the hand;
#  - the Linux program full screen on a private WIDTHxHEIGHT Xvfb display (llvmpipe through GLX)
#    for SECONDS, without and with the hand, as memory_under_wine.sh does for Vantrel.scr.
#   bench/memory_native.sh [WIDTHxHEIGHT, default 1920x1080] [SECONDS, default 12]
#   (after ./test.sh or a native build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/linux"
size=${1:-1920x1080}
seconds=${2:-12}
out=$(mktemp -d)
source "$root/scripts/wine-lib.sh"
trap 'display_stop; rm -rf "$out"' EXIT

# peak LABEL COMMAND...: runs the command and prints its peak resident set.
peak() {
    local label=$1
    shift
    python3 - "$@" <<'PY' | awk -v l="$label" '{ printf "%-58s peak %6.1f MB\n", l, $1 / 1024 }'
import resource, subprocess, sys
subprocess.run(sys.argv[1:], check=True, stdout=subprocess.DEVNULL)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
PY
}

peak "scene_render 1920x1080, OSMesa, hand mid-move" \
    "$build/tools/scene_render/scene_render" "$out/frame.png" --size 1920x1080 --hand 4 0.5
peak "15 min of play, null OpenGL, high/overlay/smoothed, hand" \
    "$build/vantrel_frame_cost_null" --game 900 --every 60 --filter high/overlay/smoothed/hand
peak "15 min of play, null OpenGL, high/wireframe, no gallery, no hand" \
    "$build/vantrel_frame_cost_null" --game 900 --every 60 --filter high/wireframe/no-gallery

display_start "$size"
for hand in false true; do
    mkdir -p "$out/config-$hand/vantrel"
    echo "{\"show_moving_hand\":$hand}" >"$out/config-$hand/vantrel/settings.json"
    XDG_CONFIG_HOME="$out/config-$hand" "$build/vantrel" >/dev/null 2>&1 &
    saver=$!
    sleep "$seconds"
    hwm=$(awk '/VmHWM/ {print $2}' "/proc/$saver/status")
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$saver/status")
    printf "%-58s peak %6.1f MB (resident %.1f MB)\n" "vantrel full screen $size, hand $hand" \
        "$(awk -v k="$hwm" 'BEGIN { print k / 1024 }')" "$(awk -v k="$rss" 'BEGIN { print k / 1024 }')"
    kill -TERM "$saver"
    wait "$saver" 2>/dev/null || true
done
