#!/usr/bin/env bash
# The settings file when it cannot be read, and when it changes while a run draws. The program
# reads it once at its start and never writes it: a file the user may not read gives the defaults
# (tested as an unprivileged user, since root reads any file), and a file rewritten, emptied,
# replaced by garbage or removed during a run changes nothing of that run, which draws on with
# what it read and ends with exit code 0.
source "$(dirname "$0")/lib.sh"
start_display 640x360

home="$TEST_TMP/home"
file="$home/.config/vantrel/settings.json"
mkdir -p "$(dirname "$file")"
chmod 755 "$TEST_TMP" "$home" "$home/.config" "$home/.config/vantrel"

echo "-- a file the user may not read"
echo '{"fps":30}' >"$file"
chmod 000 "$file"
as_nobody() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
out=$(as_nobody env -i HOME="$home" "$VANTREL" --print-settings 2>"$TEST_TMP/err.txt")
code=$?
check "an unreadable file: the program starts (code $code)" test "$code" -eq 0
check "an unreadable file gives the defaults" grep -q '"fps":60,' <<<"$out"
check "an unreadable file: nothing on stderr" test ! -s "$TEST_TMP/err.txt"
chmod 644 "$file"
check "the same file, readable, gives its value" \
    grep -q '"fps":30,' <<<"$(as_nobody env -i HOME="$home" "$VANTREL" --print-settings)"

echo "-- a file that changes while a run draws"
# Wireframe pieces against the default solid ones: what the run draws shows which it read.
echo '{"render_mode":0,"orbit_speed":0}' >"$file"
HOME="$home" "$VANTREL" --seed 5 --window --size 640x360 >"$TEST_TMP/out.txt" 2>&1 &
pid=$!
started_pids+=("$pid")
check "the run draws the board" wait_for_board "$TEST_TMP/before.png" 640x200+0+160
# Lit solid pieces are shaded grey; the wireframe's lines are exclusive-ored into a black and white
# board and leave almost no grey (the board below the title, whose second line is grey: solid
# pieces give about 0.04 there, wireframe about 0.002).
grey_share() {
    convert "$1" -crop 640x200+0+160 +repage -colorspace Gray -fx '(u > 0.15 && u < 0.85) ? 1 : 0' -format '%[fx:mean]' info:
}
for text in '{"render_mode":1}' '' 'garbage {' "$(head -c 20000 /dev/zero | tr '\0' x)"; do
    printf '%s' "$text" >"$file"
    sleep 0.3
done
rm "$file"
sleep 0.3
check "the run goes on after the file changed and went" still_running "$pid"
check "it still draws the board" wait_for_board "$TEST_TMP/after.png" 640x200+0+160
grey=$(grey_share "$TEST_TMP/after.png")
check "it still draws the wireframe it read at its start (grey share $grey)" \
    awk -v g="$grey" 'BEGIN { exit !(g < 0.01) }'
kill -TERM "$pid"
if ends_within "$pid" 10; then
    check "SIGTERM ends it with code 0 (code $ended_code)" test "$ended_code" -eq 0
else
    check "SIGTERM ends it" false
fi
check "the run never wrote the file" test ! -e "$file"
