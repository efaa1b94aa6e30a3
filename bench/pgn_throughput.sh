#!/usr/bin/env bash
# The PGN reader beside pgn-extract on one large file of varied games (tools/pgn_corpus): each
# reads every game, checks every move and writes every playable game's moves in coordinate
# notation (vantrel --check-games; pgn-extract -s -Wuci) to /dev/null. Prints the median time of
# the runs, games read and checked per second and megabytes per second, and each one's peak
# resident set. The two take turns, so outside load falls on both alike.
#   bench/pgn_throughput.sh [MEGABYTES, default 200] [RUNS, default 3]   (after a native build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/linux"
megabytes=${1:-200}
runs=${2:-3}
tool=$(command -v pgn-extract || echo /usr/games/pgn-extract)
[ -x "$tool" ] || { echo "pgn-extract is not installed (apt-get install pgn-extract)" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

corpus="$out/games.pgn"
"$build/tools/pgn_corpus/pgn_corpus" "$corpus" "$megabytes"
# The first read fills the page cache and says how many games there are.
summary=$("$build/vantrel" --check-games "$corpus" | tail -n 1)
echo "vantrel: $summary"
read -r playable skipped < <(sed -E 's/^([0-9]+) games?(, ([0-9]+) skipped)?.*/\1 \3/' <<<"$summary")
games=$((playable + ${skipped:-0}))
size=$(stat -c %s "$corpus")

# timed NAME COMMAND...: one run; appends "seconds peak-kilobytes" to $out/NAME.
timed() {
    local name=$1
    shift
    /usr/bin/time -f "%e %M" -o "$out/time" "$@" >/dev/null 2>&1 || true
    cat "$out/time" >>"$out/$name"
}

for _ in $(seq "$runs"); do
    timed vantrel "$build/vantrel" --check-games "$corpus"
    timed pgn-extract "$tool" -s -Wuci "$corpus"
done

awk -v g="$games" -v s="${skipped:-0}" -v b="$size" -v n="$runs" \
    'BEGIN { printf "%d games (%d skipped), %.1f MB, median of %d runs\n", g, s, b / 1048576, n }'
for name in vantrel pgn-extract; do
    sort -n "$out/$name" | awk -v n="$runs" -v g="$games" -v b="$size" -v name="$name" '
        { t[NR] = $1; if ($2 > peak) peak = $2 }
        END { m = t[int((n + 1) / 2)];
              printf "%-12s %7.2f s  %9.0f games/s  %6.1f MB/s  peak %6.1f MB\n",
                     name, m, g / m, b / 1048576 / m, peak / 1024 }'
done
