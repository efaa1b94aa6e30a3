#!/usr/bin/env bash
# A user's own games under Wine: a PGN file of three games chosen in the settings window by typing
# its path, the window's status line counting them, OK storing the choice, and the screensaver
# then opening with a game of that file, its title drawn over the board. Names in Greek and
# Cyrillic, letters the title's typeface lacks, are drawn too (from a face of the system). A path
# that is missing gives the famous games, and the settings window says why. The file is then
# chosen again through Browse... and Windows' file dialog.
source "$(dirname "$0")/lib.sh"
e2e_setup 1280x720

TITLE="Vantrel - Settings"
CLASS="VantrelConfigV62User"
VALUE=$VANTREL_SETTINGS_VALUE
GAMES_COMBO="720 491"  # right column, "Games to play"
PATH_EDIT="600 521"    # "File or folder"
BROWSE_BUTTON="750 521"
OK_BUTTON="695 645"
CANCEL_BUTTON="795 645"
TITLE_AT=3.5           # scene seconds after the game began: its title has faded in

PGN="$E2E_OUT/three games.pgn"
cat >"$PGN" <<'GAMES'
[Event "Autumn Club Cup"]
[Site "Tallinn"]
[Date "2019.10.12"]
[White "Wilhelmina Ostrova"]
[Black "Bartholomew Quince"]
[Result "1-0"]

1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7# 1-0

[Event "Autumn Club Cup"]
[White "Bartholomew Quince"]
[Black "Ingrid Halvorsen"]
[Result "1/2-1/2"]

1. d4 d5 2. c4 e6 3. Nc3 Nf6 1/2-1/2

[Event "Autumn Club Cup"]
[White "Ingrid Halvorsen"]
[Black "Wilhelmina Ostrova"]
[Result "0-1"]

1. f3 e5 2. g4 Qh4# 0-1
GAMES
FROM_FILE='^game [0-9.]+ (Wilhelmina Ostrova v Bartholomew Quince|Bartholomew Quince v Ingrid Halvorsen|Ingrid Halvorsen v Wilhelmina Ostrova)$'

settings_window=
click_at() {
    # shellcheck disable=SC2086
    xdotool mousemove --window "$settings_window" $1 click 1
    sleep 0.2
}

open_settings() {
    saver_start "$SAVER" /c
    if ! wait_window "$TITLE" 30; then
        fail "the settings window appears"
        return 1
    fi
    settings_window=$(window_id "$TITLE")
    sleep 0.5
}

# status_says TEXT: the settings window's texts hold this line (its status line among them).
status_says() { dialog_text "$TITLE" "$CLASS" | grep -qxF "$1"; }
counts_three() { status_says "3 games"; }
says_missing() { status_says "\"$missing\" does not exist - the famous games play instead."; }
file_dialog_gone() { [ -z "$(window_id "Your games")" ]; }
not_from_file() { ! grep -Eq "$FROM_FILE" <<<"$REPORT_LINE"; }

# plays_with_title SHOT WHAT PATTERN: the screensaver's first game matches PATTERN (extended) in
# its report line, and once faded in its title is drawn over the board (screenshot SHOT).
plays_with_title() {
    local shot=$1 what=$2 pattern=$3
    hold_after title "$TITLE_AT" '^game '
    saver_start "$SAVER_DIAG" /s
    if wait_report_match '^game ' 60 >/dev/null; then
        check "$what ($REPORT_LINE)" grep -Eq "$pattern" <<<"$REPORT_LINE"
    else
        fail "a game starts"
    fi
    if wait_held title 1 120; then
        screenshot "$shot"
        check "its title is drawn over the board" \
            test "$(region_bright_fraction "$E2E_OUT/$shot.png" 1280x150+0+0)" != 0
    else
        fail "the scene is held after the title's fade-in"
    fi
    rm -f "$HOLD_FILE"
    xdotool key Escape
    expect_exit 0 10
}

# window_picture NAME: the settings window alone, cropped from the screen.
window_picture() {
    screenshot "$1-screen"
    eval "$(xdotool getwindowgeometry --shell "$settings_window")"
    convert "$E2E_OUT/$1-screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$E2E_OUT/$1.png"
}

echo "-- the file chosen by typing its path, then OK"
open_settings
click_at "$GAMES_COMBO"
xdotool key --delay 50 Home Down Return  # "My games"
sleep 0.3
click_at "$PATH_EDIT"
xdotool type --delay 20 "$(windows_path "$PGN")"
check "the status line counts the file's games" wait_until counts_three 20
window_picture chosen
click_at "$OK_BUTTON"
expect_exit 0 10
stored=$(registry_get "$VALUE")
echo "stored: $stored"
check "my games are stored as the source" grep -q '"game_source":1,' <<<"$stored"
check "the path is stored" grep -qF 'three games.pgn"' <<<"$stored"

echo "-- the screensaver plays a game of the file"
plays_with_title my-game "the first game dealt is one of the file's" "$FROM_FILE"

echo "-- names in Greek and Cyrillic, which the title's typeface lacks"
ALPHABETS="$E2E_OUT/greek and cyrillic.pgn"
cat >"$ALPHABETS" <<'GAMES'
[Event "Πανελλήνιο Πρωτάθλημα"]
[Site "Θεσσαλονίκη"]
[Date "1988.??.??"]
[White "Αλέξανδρος Παπαδόπουλος"]
[Black "Анатолий Карпов"]
[Result "0-1"]

1. f3 e5 2. g4 Qh4# 0-1
GAMES
alphabets=$(windows_path "$ALPHABETS")
registry_set "$VALUE" REG_SZ "{\"game_source\":1,\"games_path\":\"${alphabets//\\/\\\\}\"}"
plays_with_title my-game-alphabets "the file's game plays" 'Карпов'

echo "-- a missing file: the famous games, and the window says why"
missing=$(windows_path "$E2E_OUT/gone.pgn")
registry_set "$VALUE" REG_SZ "{\"game_source\":1,\"games_path\":\"${missing//\\/\\\\}\"}"
saver_start "$SAVER_DIAG" /s
if wait_report_match '^game ' 60 >/dev/null; then
    check "a famous game plays instead ($REPORT_LINE)" not_from_file
else
    fail "a game starts"
fi
xdotool key Escape
expect_exit 0 10
open_settings
check "the settings window says the file does not exist" wait_until says_missing 20
window_picture missing
click_at "$CANCEL_BUTTON"
expect_exit 0 10

echo "-- Browse...: the file picked in Windows' file dialog"
open_settings
click_at "$BROWSE_BUTTON"
xdotool key --delay 100 Down Return  # "A PGN file..."
if wait_window "Your games" 20; then
    focus_window "Your games"
    xdotool type --delay 20 "$(windows_path "$PGN")"
    xdotool key Return
    check "the file dialog closes" wait_until file_dialog_gone 20
    check "the status line counts its games" wait_until counts_three 20
    window_picture browsed
else
    fail "Browse... opens the file dialog"
fi
click_at "$OK_BUTTON"
expect_exit 0 10
check "OK stores the path picked" grep -qF 'three games.pgn"' <<<"$(registry_get "$VALUE")"
