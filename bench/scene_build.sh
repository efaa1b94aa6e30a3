#!/usr/bin/env bash
# buildScene at each detail level, natively and under Wine (the same code built by g++ for
# Linux and by mingw-w64 for Windows): median and least wall-clock milliseconds of RUNS builds,
# and its two big parts, the piece meshes and the 6 x 33 hand poses.
#   bench/scene_build.sh [RUNS, default 15]   (after ./test.sh, or both builds)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-15}
echo "== native (g++, Linux)"
"$root/build/linux/vantrel_scene_build" "$runs"
echo "== Windows build under Wine (mingw-w64)"
export WINEPREFIX="$root/build/windows/wineprefix"
source "$root/scripts/wine-lib.sh"
trap 'wine_stop' EXIT
wine_prefix_ready
wine "$root/build/windows/vantrel_scene_build.exe" "$runs" 2>/dev/null | tr -d '\r'
