#!/usr/bin/env bash
# The settings file on Linux, read through --print-settings: the XDG path before the HOME
# default, and the cases that give the defaults (missing, malformed, oversized, a folder in
# the file's place). The screensaver never writes the file. Then the settings options: each one
# on a command line gives its field, clamped as the file's values are; an unreadable value stops
# the program with exit code 1 before anything runs; an option overrides the file.
# Runs beside other tests: it takes no display.
source "$(dirname "$0")/lib.sh"
trap 'finish; exit $?' EXIT

defaults=$(env -i HOME="$TEST_TMP/nohome" "$VANTREL" --print-settings)
check "the defaults print as compact JSON" grep -q '^{"camera_speed":0.7,.*"fps":60,.*"smoothing_amount":100,"game_source":0,"games_path":"","show_on_every_monitor":false,"smooth_edges":0}$' <<<"$defaults"

# settings_with HOME XDG: what the program prints with these variables (XDG may be "-" for unset).
settings_with() {
    if [ "$2" = - ]; then
        env -i HOME="$1" "$VANTREL" --print-settings
    else
        env -i HOME="$1" XDG_CONFIG_HOME="$2" "$VANTREL" --print-settings
    fi
}

home="$TEST_TMP/home"
xdg="$TEST_TMP/xdg"
mkdir -p "$home/.config/vantrel" "$xdg/vantrel"
echo '{"fps":30}' >"$home/.config/vantrel/settings.json"
echo '{"fps":45,"show_moving_hand":true}' >"$xdg/vantrel/settings.json"

check "HOME's .config is read without XDG_CONFIG_HOME" grep -q '"fps":30,' <<<"$(settings_with "$home" -)"
check "XDG_CONFIG_HOME comes first" grep -q '"fps":45,.*"show_moving_hand":true' <<<"$(settings_with "$home" "$xdg")"
check "an empty XDG_CONFIG_HOME falls back to HOME" grep -q '"fps":30,' <<<"$(settings_with "$home" "")"
check "without HOME or XDG_CONFIG_HOME the defaults apply" test "$(env -i "$VANTREL" --print-settings)" = "$defaults"
check "a relative XDG_CONFIG_HOME is ignored" grep -q '"fps":30,' <<<"$(cd "$TEST_TMP" && settings_with "$home" xdg)"

file="$xdg/vantrel/settings.json"
case_gives() {  # case_gives WHAT EXPECTED-FPS: the fps printed for the file as it now stands
    local got
    got=$(settings_with "$home" "$xdg" | grep -o '"fps":[0-9]*')
    check "$1 (got $got)" test "$got" = "\"fps\":$2"
}

rm "$file"
case_gives "a missing file gives the defaults, not HOME's file" 60
printf '{"fps":30' >"$file"
case_gives "a text cut off in the middle gives the defaults" 60
printf 'fps=30\n' >"$file"
case_gives "a text that is not JSON gives the defaults" 60
printf '[{"fps":30}]' >"$file"
case_gives "a JSON array gives the defaults" 60
printf '{"fps":"30","FPS":25}' >"$file"
case_gives "ill-typed members are skipped, a case-insensitive key matches" 25
printf '\xEF\xBB\xBF{"fps":35}' >"$file"
case_gives "a UTF-8 byte-order mark is allowed" 35
printf '{"fps":40}\0{"fps":20' >"$file"
case_gives "the text ends at its first NUL" 40
printf '{"fps":50}' >"$file"
chmod 000 "$file"
if [ "$(id -u)" -ne 0 ]; then case_gives "an unreadable file gives the defaults" 60; fi
chmod 644 "$file"

# 8192 bytes is the largest text the registry holds; one byte more gives the defaults.
pad() { printf '{"fps":33,"pad":"%s"}' "$(head -c "$1" /dev/zero | tr '\0' x)"; }
pad $((8192 - 19)) >"$file"
check "the 8192-byte file is exactly at the limit" test "$(stat -c %s "$file")" -eq 8192
case_gives "a file of 8192 bytes is read" 33
pad $((8192 - 18)) >"$file"
case_gives "a file of 8193 bytes gives the defaults" 60

rm "$file"
mkdir "$file"
case_gives "a folder in the file's place gives the defaults" 60
rmdir "$file"
mkfifo "$file"
quietly() { "$@" >/dev/null; }
check "a FIFO in the file's place does not hold the start" quietly timeout 5 env -i HOME="$home" XDG_CONFIG_HOME="$xdg" "$VANTREL" --print-settings
case_gives "a FIFO gives the defaults" 60
rm "$file"

printf '{"field_of_view":90,"game_mode":0,"fps":500}' >"$file"
out=$(settings_with "$home" "$xdg")
check "fixed and limited fields are clamped" grep -q '"field_of_view":52,.*"fps":60,.*"game_mode":2' <<<"$out"

before=$(ls -la --time-style=full-iso "$xdg/vantrel" "$home/.config/vantrel")
settings_with "$home" "$xdg" >/dev/null
env -i HOME="$home" XDG_CONFIG_HOME="$TEST_TMP/fresh" "$VANTREL" --print-settings >/dev/null
check "reading never writes or creates a file" test "$before" = "$(ls -la --time-style=full-iso "$xdg/vantrel" "$home/.config/vantrel")" -a ! -e "$TEST_TMP/fresh"

# options_give FIELD ARGS...: with these options (and no settings file) the printed settings hold
# FIELD, written "key":value.
options_give() {
    local want=$1 out
    shift
    out=$(env -i HOME="$TEST_TMP/nohome" "$VANTREL" "$@" --print-settings)
    check "$* gives $want" grep -Eq "[{,]$want[,}]" <<<"$out"
}
options_give '"orbit_speed":2.5' --orbit-speed 2.5
options_give '"orbit_speed":4' --orbit-speed 9
options_give '"orbit_speed":0' -orbit-speed -1
options_give '"camera_distance":12.25' --distance 12.25
options_give '"camera_distance":5.5' --distance 1
options_give '"camera_tilt_deg":-12' --tilt -12
options_give '"camera_tilt_deg":30' --tilt 45
options_give '"initial_view":1' --view black-white
options_give '"initial_view":2' --view white
options_give '"move_gap_mode":0' --gap-mode fixed
options_give '"move_gap_sec":3' --gap 3
options_give '"move_gap_sec":20' --gap 20.5
options_give '"move_gap_min_sec":0' --gap-min -0.1
options_give '"move_gap_max_sec":7.377' --gap-max 7.377
options_give '"move_gap_max_sec":5' --gap-min 5 --gap-max 2
options_give '"display_captured_pieces":false' --no-captured
options_give '"captured_piece_scale":100' --captured-scale 250
options_give '"show_moving_hand":true' --hand
options_give '"hand_opacity":35' --hand-opacity 35
options_give '"hand_opacity":0' --hand-opacity -20
options_give '"render_mode":0' --render-mode wireframe
options_give '"render_mode":1' -render-mode solid
options_give '"shading_style":1' --shading smoothed
options_give '"smoothing_amount":40' --smoothing 40
options_give '"wire_overlay_opacity":100' --wire-opacity 101
options_give '"wireframe_thickness":6' --wire-width 9
options_give '"polygon_detail":1' --detail medium
options_give '"fps":30' --fps 30
options_give '"fps":10' --fps 0
options_give '"light_strength":2' --light 2.5
options_give '"ambient_light":0.35' --ambient 0.35
options_give '"shading_contrast":0.1' --contrast 0
options_give '"specular_strength":1.5' --specular 1e3
options_give '"moving_light":true' --moving-light
options_give '"moving_light":false' --moving-light --no-moving-light
options_give '"smooth_edges":1' --smooth-edges off
options_give '"smooth_edges":4' --smooth-edges 8x
options_give '"smooth_edges":0' --smooth-edges 4x --smooth-edges auto

# refused ARGS...: the program prints nothing, exits 1 and shows the usage on stderr.
refused() {
    local out code
    out=$(env -i HOME="$TEST_TMP/nohome" "$VANTREL" --print-settings "$@" 2>"$TEST_TMP/err.txt")
    code=$?
    check "$* is refused with exit code 1 (code $code)" \
        bash -c '[ "$0" -eq 1 ] && [ -z "$1" ] && grep -q "^usage:" "$2"' "$code" "$out" \
        "$TEST_TMP/err.txt"
}
refused --fps
refused --fps 30.5
refused --fps sixty
refused --hand-opacity 1e2
refused --orbit-speed nan
refused --orbit-speed 1e999
refused --tilt ""
refused --detail ultra
refused --smooth-edges 16x
refused --view White
refused --no-fps 30
refused --hand yes
refused --bogus

home="$TEST_TMP/options-home"
mkdir -p "$home/.config/vantrel"
echo '{"fps":30,"show_moving_hand":true,"hand_opacity":40}' >"$home/.config/vantrel/settings.json"
file_and_options() { env -i HOME="$home" "$VANTREL" --print-settings "$@"; }
check "without options the file's settings apply" \
    grep -q '"fps":30,.*"show_moving_hand":true,"hand_opacity":40,' <<<"$(file_and_options)"
check "an option overrides the file; the file's other settings stay" \
    grep -q '"fps":45,.*"show_moving_hand":true,"hand_opacity":40,' <<<"$(file_and_options --fps 45)"
check "--no-hand overrides the file's hand" \
    grep -q '"show_moving_hand":false,"hand_opacity":40,' <<<"$(file_and_options --no-hand)"
