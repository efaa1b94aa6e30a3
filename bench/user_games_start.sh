#!/usr/bin/env bash
# The run's start and its memory with a user's large PGN file (tools/pgn_corpus) beside the famous
# games alone: the time to the first frame (vantrel --render at scene time 0: the scene built, the
# first slice of the file read, one frame drawn and written), and the peak resident set of a
# minute of play (--render at 60 s, every frame's slice of the file read on the way). Prints the
# median of the runs; the two take turns, so outside load falls on both alike.
#   bench/user_games_start.sh [MEGABYTES, default 200] [RUNS, default 3]   (after a native build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/linux"
megabytes=${1:-200}
runs=${2:-3}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

corpus="$out/games.pgn"
"$build/tools/pgn_corpus/pgn_corpus" "$corpus" "$megabytes"
cat "$corpus" >/dev/null  # in the page cache, as a file read before would be

# timed NAME AT ARGS...: one render at scene time AT; appends "seconds peak-kilobytes" to $out/NAME.
timed() {
    local name=$1 at=$2
    shift 2
    mkdir -p "$out/frames"
    /usr/bin/time -f "%e %M" -o "$out/time" \
        "$build/vantrel" --render "$out/frames" --at "$at" --size 640x360 --seed 1 "$@" \
        >/dev/null 2>&1 || true
    cat "$out/time" >>"$out/$name"
}

for _ in $(seq "$runs"); do
    timed famous-first 0
    timed mine-first 0 --games "$corpus" --game-source both
    timed famous-minute 60
    timed mine-minute 60 --games "$corpus" --game-source both
done

printf '%s MB file, median of %d runs\n' "$megabytes" "$runs"
for name in famous-first mine-first famous-minute mine-minute; do
    sort -n "$out/$name" | awk -v n="$runs" -v name="$name" '
        { t[NR] = $1; if ($2 > peak) peak = $2 }
        END { printf "%-14s %6.2f s  peak %6.1f MB\n", name, t[int((n + 1) / 2)], peak / 1024 }'
done
