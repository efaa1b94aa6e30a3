#!/usr/bin/env bash
# Peak memory (the resident set's high-water mark) of the program's own code run natively:
#  - one 1920 x 1080 frame rendered through OSMesa (llvmpipe) by tools/scene_render after the
#    scene build, with the hand shown mid-move (default settings otherwise);
#  - 15 minutes of play at 60 frames a second, every 60th frame drawn, against the null OpenGL:
#    the scene, the games, the gallery and every per-mesh cache, with no OpenGL at all;
#  - the same in the wireframe mode without the gallery and the hand.
#   bench/memory_native.sh   (after ./test.sh or a native build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/linux"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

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
