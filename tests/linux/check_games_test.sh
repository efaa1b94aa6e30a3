#!/usr/bin/env bash
# vantrel --check-games on what a user may point it at: a PGN file, a folder of them, a path that
# does not exist, an empty file, a binary file, a folder without PGN files. It lists every game or
# why it is skipped, sums up on its last line, and exits with 0 only when a game can be played.
source "$(dirname "$0")/lib.sh"
trap 'finish; exit $?' EXIT
fixtures=$(realpath "$(dirname "$0")/../pgn")

# check_games PATH: runs the check; its output in said, its last line in summary, its code in code.
check_games() {
    said=$("$VANTREL" --check-games "$1" 2>&1)
    code=$?
    summary=$(tail -n 1 <<<"$said")
}

check_games "$fixtures/hard_cases.pgn"
check "a file with playable games exits with 0" test "$code" -eq 0
check "its summary counts the games and names the first skip" \
    test "$summary" = '20 games, 9 skipped: game 4: move 4.: "Na3" is ambiguous'
check "each playable game has its line with its moves" \
    grep -qx 'game 1: White Player v Black Player, 2024, \*: d2d4 g8f6 c2c4 e7e6 b1c3 d7d5 c1g5 b8d7 e2e3 f8e7' <<<"$said"
check "a game ending in mate says so, with the winner's result" \
    grep -qx 'game 29: White Player v Black Player, 2024, 1-0, mate: e2e4 e7e5 f1c4 b8c6 d1h5 g8f6 h5f7' <<<"$said"
check "each skipped game has its reason" \
    grep -qx 'game 14 skipped: move 6...: "dxe3" is illegal' <<<"$said"
check "Latin-1 names come out as UTF-8" grep -q '^game 24: Jürgen Müller v ' <<<"$said"
check "one line per game and the summary" test "$(wc -l <<<"$said")" -eq 30

folder="$TEST_TMP/my games"
mkdir -p "$folder/inner"
printf '[White "Zoë"]\n[Black "Ann"]\n[Date "1999.01.02"]\n\n1. e4 e5 1/2-1/2\n' >"$folder/b.pgn"
printf '1. d4 d5 2. c4 *\n\n1. e5 *\n' >"$folder/A.PGN"
printf '1. c4 *\n' >"$folder/notes.txt"
printf '1. c4 *\n' >"$folder/inner/c.pgn"
check_games "$folder"
check "a folder with playable games exits with 0" test "$code" -eq 0
check "a folder's files are read by name, .pgn in any case, nothing else" \
    test "$said" = 'A.PGN, game 1: ? v ?, *: d2d4 d7d5 c2c4
A.PGN, game 2 skipped: move 1.: "e5" is illegal
b.pgn, game 1: Zoë v Ann, 1999, 1/2-1/2: e2e4 e7e5
2 games, 1 skipped: A.PGN, game 2: move 1.: "e5" is illegal'

check_games "$TEST_TMP/missing.pgn"
check "a missing path exits with 1" test "$code" -eq 1
check "and says so" test "$said" = "\"$TEST_TMP/missing.pgn\" does not exist"

: >"$TEST_TMP/empty.pgn"
check_games "$TEST_TMP/empty.pgn"
check "an empty file exits with 1" test "$code" -eq 1
check "and says it holds no games" test "$summary" = 'no games: no games in "empty.pgn"'

head -c 100000 "$VANTREL" >"$TEST_TMP/binary.pgn"
check_games "$TEST_TMP/binary.pgn"
check "a binary file exits with 1" test "$code" -eq 1
check "and says it is not text" test "$summary" = 'no games: "binary.pgn" is not a text file'

mkdir -p "$TEST_TMP/odd names"
printf '1. e4 e5 2. Ke3 *\n' >"$TEST_TMP/odd names/$(printf 'x\033[2Jy\nz').pgn"
check_games "$TEST_TMP/odd names"
check "control characters of a file's name are not written out" \
    test "$said" = $'x?[2Jy?z.pgn, game 1 skipped: move 2.: "Ke3" is illegal\n0 games, 1 skipped: x?[2Jy?z.pgn, game 1: move 2.: "Ke3" is illegal'

mkdir -p "$TEST_TMP/no-pgn"
check_games "$TEST_TMP/no-pgn"
check "a folder without PGN files exits with 1" test "$code" -eq 1
check "and says so" test "$summary" = "no .pgn files in \"$TEST_TMP/no-pgn\""

said=$("$VANTREL" --check-games 2>&1)
code=$?
check "without a path it stops with the usage" test "$code" -eq 1
check "naming what is missing" grep -q "^vantrel: --check-games needs a PGN file or a folder" <<<"$said"
check "the usage lists it" grep -q -- "--check-games PATH" <<<"$("$VANTREL" --help)"
