#!/usr/bin/env bash
# Fuzzes the readers of outside input (stored settings text, command line, the move texts of the
# game library on any board, XScreenSaver's preferences file, users' PGN files and FEN texts)
# with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer, resuming from the corpus
# kept in the repository and merging what it finds back into it.
#   scripts/fuzz.sh [--time SECONDS | --runs EXECUTIONS] [TARGET ...]
#   scripts/fuzz.sh --coverage [TARGET ...]
# Every target by default (tests/fuzz/targets.txt lists them with their sources), 60 s each. A
# run reads the kept corpus tests/fuzz/corpus/<target>/ and the hand-written seeds
# tests/fuzz/seeds/<target>/, writes what it finds to build/fuzz/<target>/found/, and then merges
# into the kept corpus the found inputs that reach code it does not (libFuzzer -merge=1): commit
# them, and the next run starts from there. A crashing input is left in
# build/fuzz/<target>/crashes/: make it a regression test (the case headers in tests/fuzz/ are
# shared with the native tests for that). Each run's executions and time are appended to
# build/fuzz/<target>/campaign.txt.
# --coverage replays the kept corpus and the seeds once through a build with clang's source-based
# coverage and prints the line coverage of each file of the target's reader.
# A long campaign belongs at the lowest priority, so that other work keeps the processor:
#   nice -n 19 scripts/fuzz.sh --runs 100000000 pgn_reader
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

limit=(-max_total_time=60)
coverage=0
chosen=()
while [ $# -gt 0 ]; do
    case $1 in
        --time) limit=(-max_total_time="$2"); shift 2 ;;
        --runs) limit=(-runs="$2"); shift 2 ;;
        --coverage) coverage=1; shift ;;
        [0-9]*) limit=(-max_total_time="$1"); shift ;;  # the older form: SECONDS alone
        *) chosen+=("$1"); shift ;;
    esac
done

need=()
command -v clang++ >/dev/null || need+=(clang)
command -v llvm-cov >/dev/null || need+=(llvm)
dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q "ok installed" ||
    need+=(libclang-rt-14-dev)
if [ ${#need[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get install -y -qq "${need[@]}" >/dev/null
fi

# The portable core's sources: every module file but the platform, OpenGL, diagnostics and entry
# point ones, as the core library is built.
core_sources() {
    ls base/*.cpp shell/*.cpp settings/*.cpp settings_dialog/*.cpp geometry/*.cpp scene/*.cpp \
        chess/*.cpp render/*.cpp hand/*.cpp title/*.cpp data/*.cpp |
        grep -Ev '_(win|linux|gl)\.cpp$|/diagnostics_|/main_'
}

declare -A reader=()
targets=()
while read -r name files; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    targets+=("$name")
    reader[$name]=$files
done <tests/fuzz/targets.txt

# compile OBJDIR FLAGS... -- SOURCE...: each source to an object under OBJDIR, again only when
# the source or a header it includes changed; prints the objects.
compile() {
    local dir=$1 flags=() src obj dep
    shift
    while [ "$1" != -- ]; do flags+=("$1"); shift; done
    shift
    for src in "$@"; do
        obj="$dir/${src%.cpp}.o"
        dep="${obj%.o}.d"
        if [ ! -f "$obj" ] || [ ! -f "$dep" ] || [ -n "$(find $(sed -e 's/^[^:]*://' -e 's/\\$//' \
            "$dep") -newer "$obj" 2>/dev/null | head -n1)" ]; then
            mkdir -p "$(dirname "$obj")"
            clang++ "${flags[@]}" -MMD -MF "$dep" -c "$src" -o "$obj" >&2
        fi
        echo "$obj"
    done
}

# core_archive OBJDIR FLAGS...: the portable core built with these flags into OBJDIR/core.a, from
# which each target takes what it uses; prints the archive.
core_archive() {
    local dir=$1 objects
    shift
    mapfile -t objects < <(compile "$dir" "$@" -- $(core_sources))
    if [ ! -f "$dir/core.a" ] || [ -n "$(find "${objects[@]}" -newer "$dir/core.a" | head -n1)" ]; then
        rm -f "$dir/core.a"
        ar qcs "$dir/core.a" "${objects[@]}"
    fi
    echo "$dir/core.a"
}

fuzz_flags=(-std=c++17 -O1 -g -fsanitize=fuzzer-no-link,address,undefined
            -fno-sanitize-recover=undefined -I"$root")
cover_flags=(-std=c++17 -O0 -g -fprofile-instr-generate -fcoverage-mapping -I"$root")

status=0
for target in "${targets[@]}"; do
    [ ${#chosen[@]} -eq 0 ] || [[ " ${chosen[*]} " == *" $target "* ]] || continue
    out="build/fuzz/$target"
    kept="tests/fuzz/corpus/$target"
    inputs=("$kept")
    [ -d "tests/fuzz/seeds/$target" ] && inputs+=("tests/fuzz/seeds/$target")
    mkdir -p "$out/found" "$out/crashes" "$kept"

    if [ "$coverage" = 1 ]; then
        core=$(core_archive build/fuzz/obj-coverage "${cover_flags[@]}")
        mapfile -t objects < <(compile build/fuzz/obj-coverage "${cover_flags[@]}" -- \
            "tests/fuzz/${target}_fuzz.cpp" tests/fuzz/replay_main.cpp)
        clang++ "${cover_flags[@]}" "${objects[@]}" "$core" -o "$out/replay-coverage"
        rm -f "$out"/coverage-*.profraw
        LLVM_PROFILE_FILE="$out/coverage-%p.profraw" "$out/replay-coverage" "${inputs[@]}" >/dev/null
        llvm-profdata merge -sparse "$out"/coverage-*.profraw -o "$out/coverage.profdata"
        echo "== $target: line coverage of its reader by the kept corpus and the seeds"
        # shellcheck disable=SC2086
        llvm-cov report "$out/replay-coverage" -instr-profile="$out/coverage.profdata" \
            ${reader[$target]} | sed 's/^/   /'
        continue
    fi

    core=$(core_archive build/fuzz/obj "${fuzz_flags[@]}")
    mapfile -t objects < <(compile build/fuzz/obj "${fuzz_flags[@]}" -- "tests/fuzz/${target}_fuzz.cpp")
    clang++ "${fuzz_flags[@]}" -fsanitize=fuzzer "${objects[@]}" "$core" -o "$out/fuzz"
    echo "== $target: ${limit[*]#-}"
    started=$(date +%s)
    crashes=$(ls "$out/crashes" | wc -l)
    # An interrupted run (Ctrl-C, a signal) still prints its figures and merges what it found.
    "$out/fuzz" "${limit[@]}" -max_len=9000 -print_final_stats=1 \
        -artifact_prefix="$out/crashes/" "$out/found" "${inputs[@]}" 2>"$out/log.txt" || true
    if [ "$(ls "$out/crashes" | wc -l)" -gt "$crashes" ]; then
        status=1
        echo "   crash found: see $out/crashes/ and $out/log.txt"
    fi
    seconds=$(($(date +%s) - started))
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/log.txt")
    before=$(ls "$kept" | wc -l)
    "$out/fuzz" -merge=1 -max_len=9000 "$kept" "$out/found" 2>>"$out/merge-log.txt"
    added=$(($(ls "$kept" | wc -l) - before))
    line="$(date -u +%FT%TZ) executions ${runs:-?} seconds $seconds kept $((before + added)) (+$added)"
    echo "$line" >>"$out/campaign.txt"
    echo "   $line"
    grep -E "stat::peak_rss_mb" "$out/log.txt" | sed 's/^/   /'
done
exit $status
