#!/usr/bin/env bash
# Instructions, counted by callgrind, of one frame of each still scene of the frame-cost driver
# and of buildScene at each detail level. Counts are stable on a busy machine where times are
# not, so before/after comparisons use these.
#   bench/frame_cost_callgrind.sh [FRAMES, default 10] [FILTER] [null|osmesa, default null]
# With the null OpenGL the count is our own code alone; with osmesa (64 x 64) it is split by the
# object the instructions ran in. Run after ./test.sh or a native build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
frames=${1:-10}
filter=${2:-}
target=${3:-null}
driver="$root/build/linux/vantrel_frame_cost_$target"
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
args=(--frames "$frames" --repeats 1 --callgrind-parts)
[ -n "$filter" ] && args+=(--filter "$filter")
# llvmpipe's rasteriser threads would only add their own start-up to the count.
LP_NUM_THREADS=0 valgrind --tool=callgrind --collect-atstart=no \
    --callgrind-out-file="$out/callgrind.out" "$driver" "${args[@]}" >/dev/null 2>"$out/log" ||
    { cat "$out/log" >&2; exit 1; }
mapfile -t parts < <(cd "$out" && ls -v callgrind.out.* | sed "s|^|$out/|")
by_object=()
[ "$target" = osmesa ] && by_object=(--by-object)
echo "# $(basename "$driver"), $frames frames per scene; instructions counted by callgrind"
python3 "$root/bench/callgrind_parts.py" "${by_object[@]}" "${parts[@]}"
