#!/usr/bin/env bash
# Fuzzes the parsers that read outside input (stored settings text, command line) with libFuzzer
# under AddressSanitizer and UndefinedBehaviorSanitizer, for a bounded time per target.
#   scripts/fuzz.sh [SECONDS per target, default 60]
# Crashing inputs are kept in build/fuzz/<target>/crashes/; turn each into a regression test.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-60}

need=()
command -v clang++ >/dev/null || need+=(clang)
dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q "ok installed" ||
    need+=(libclang-rt-14-dev)
if [ ${#need[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get install -y -qq "${need[@]}" >/dev/null
fi

flags=(-std=c++17 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -I"$root")
declare -A sources=(
    [settings_text]="settings/settings.cpp settings/settings_fields.cpp settings/number_text.cpp settings/settings_json.cpp"
    [args]="shell/args.cpp"
)
[ -f tests/fuzz/historical_move_fuzz.cpp ] &&
    sources[historical_move]="$(ls chess/*.cpp scene/scene.cpp geometry/*.cpp data/*.cpp render/gallery.cpp hand/grip_targets.cpp shell/rng.cpp settings/settings.cpp settings/settings_fields.cpp | tr '\n' ' ')"

status=0
for target in "${!sources[@]}"; do
    out="build/fuzz/$target"
    mkdir -p "$out/corpus" "$out/crashes"
    # shellcheck disable=SC2086
    clang++ "${flags[@]}" "tests/fuzz/${target}_fuzz.cpp" ${sources[$target]} -o "$out/fuzz"
    seeds=()
    [ -d "tests/fuzz/seeds/$target" ] && seeds=("tests/fuzz/seeds/$target")
    echo "== $target: ${seconds}s"
    if ! "$out/fuzz" -max_total_time="$seconds" -max_len=9000 -print_final_stats=1 \
        -artifact_prefix="$out/crashes/" "$out/corpus" "${seeds[@]}" 2>"$out/log.txt"; then
        status=1
        echo "   crash found: see $out/crashes/ and $out/log.txt"
    fi
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$out/log.txt" | sed 's/^/   /'
done
exit $status
