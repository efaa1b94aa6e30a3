#!/usr/bin/env bash
# The program playing a user's games (--games) rendered to frames: a PGN file and a folder of them
# play without a word, and a path that is missing, an empty file or a binary file still give a
# run of the famous games, with standard error saying why the user's games do not play.
# Runs beside other tests: it takes no display.
source "$(dirname "$0")/lib.sh"
trap 'finish; exit $?' EXIT
fixtures=$(realpath "$(dirname "$0")/../pgn")

# render NAME ARGS...: one frame at 4 s with the seed fixed; its code in code, stderr in said.
render() {
    local name=$1
    shift
    mkdir -p "$TEST_TMP/$name"
    said=$("$VANTREL" --render "$TEST_TMP/$name" --at 4 --size 320x180 --seed 7 --orbit-speed 0 \
        "$@" 2>&1 >/dev/null)
    code=$?
    frame="$TEST_TMP/$name/frame-0004.000.png"
}

render famous
check "the famous games render" test -s "$frame"
famous_frame=$frame

folder="$TEST_TMP/my games"
mkdir -p "$folder"
cp "$fixtures/hard_cases.pgn" "$folder/club.pgn"
printf '[White "Ольга"]\n[Black "李明"]\n\n1. d4 d5 2. c4 e6 *\n' >"$folder/b.pgn"
: >"$TEST_TMP/empty.pgn"
head -c 200000 /dev/urandom >"$TEST_TMP/binary.pgn"

while IFS='|' read -r what path expected; do
    render "$what" --games "$path"
    check "$what: the run starts and renders" test "$code" -eq 0 -a -s "$frame"
    if [ -z "$expected" ]; then
        check "$what: nothing is said" test -z "$said"
        check "$what: a game of the user's plays" bash -c "! cmp -s '$frame' '$famous_frame'"
    else
        check "$what: standard error says why ($said)" grep -q "$expected" <<<"$said"
        check "$what: the famous games play instead" cmp -s "$frame" "$famous_frame"
    fi
done <<LIST
file|$fixtures/hard_cases.pgn|
folder|$folder|
missing path|$TEST_TMP/nowhere.pgn|your games cannot be played: .*the famous games play instead
empty file|$TEST_TMP/empty.pgn|your games cannot be played: no games.*the famous games play instead
binary file|$TEST_TMP/binary.pgn|your games cannot be played: .*the famous games play instead
LIST

render both --games "$TEST_TMP/nowhere.pgn" --game-source both
check "both, with a missing path: only the famous games play" \
    grep -q "your games cannot be played: .*; only the famous games play" <<<"$said"
render overlong --games "/$(head -c 1100 /dev/zero | tr '\0' a)"
check "a path longer than the setting keeps is refused with its limit" \
    grep -q -- "--games takes at most 1024 characters" <<<"$said"
check "and the program stops before it renders" test "$code" -eq 1
