#!/usr/bin/env bash
# Fuzzes the readers of outside input (stored settings text, command line, the move texts of the
# game library on any board, XScreenSaver's preferences file, users' PGN files and FEN texts)
# with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer, for a bounded time per
# target.
#   scripts/fuzz.sh [SECONDS per target, default 60] [TARGET ...: only these]
# Crashing inputs are kept in build/fuzz/<target>/crashes/; turn each into a regression test.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-60}
shift $(($# > 0 ? 1 : 0))
chosen=("$@")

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
    [xscreensaver_list]="shell/xscreensaver_list.cpp"
    [pgn_reader]="chess/pgn_reader.cpp chess/pgn_game.cpp chess/san.cpp chess/position.cpp chess/pieces.cpp base/text.cpp"
)
# The move reader reaches into the game, the scene and the title: it takes the module sources
# the portable core is built from (no platform, OpenGL, diagnostics or entry point file).
core_sources() {
    ls base/*.cpp shell/*.cpp settings/*.cpp settings_dialog/*.cpp geometry/*.cpp scene/*.cpp \
        chess/*.cpp render/*.cpp hand/*.cpp title/*.cpp data/*.cpp |
        grep -Ev '_(win|linux|gl)\.cpp$|/diagnostics_|/main_' | tr '\n' ' '
}
declare -A extra_flags=()
if [ -f tests/fuzz/historical_move_fuzz.cpp ]; then
    sources[historical_move]="$(core_sources)"
fi

status=0
for target in "${!sources[@]}"; do
    [ ${#chosen[@]} -eq 0 ] || [[ " ${chosen[*]} " == *" $target "* ]] || continue
    out="build/fuzz/$target"
    mkdir -p "$out/corpus" "$out/crashes"
    # shellcheck disable=SC2086
    clang++ "${flags[@]}" "tests/fuzz/${target}_fuzz.cpp" ${sources[$target]} \
        ${extra_flags[$target]:-} -o "$out/fuzz"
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
