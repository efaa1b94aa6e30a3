#!/usr/bin/env bash
# The program as an XScreenSaver display mode: listed in ~/.xscreensaver as "vantrel --root" with
# options that controls of its XScreenSaver description write (the hand's check box, a detail
# menu item, the orbit speed slider at its high end), run by the real xscreensaver daemon on a
# private Xvfb display when it blanks the screen, drawn into the window XScreenSaver gives it,
# and gone once XScreenSaver unblanks. XScreenSaver refuses to start display modes as root, so
# under root the daemon runs as the user "nobody".
source "$(dirname "$0")/lib.sh"
start_display 1280x720

if ! command -v xscreensaver >/dev/null; then
    check "xscreensaver is installed (scripts/install-deps.sh installs it)" false
    exit
fi

if ! command -v xmllint >/dev/null; then
    check "xmllint is installed (scripts/install-deps.sh installs it)" false
    exit
fi
xml="$(dirname "$0")/../../resources/xscreensaver/vantrel.xml"
xpath() { xmllint --xpath "$1" "$xml" 2>/dev/null; }
hand=$(xpath 'string(//boolean[@id="show_moving_hand"]/@arg-set)')
low_detail=$(xpath 'string(//select[@id="polygon_detail"]/option[1]/@arg-set)')
orbit=$(xpath 'string(//number[@id="orbit_speed"]/@arg)')
fastest=$(xpath 'string(//number[@id="orbit_speed"]/@high)')
check "the description has the hand, detail and orbit controls" \
    test -n "$hand" -a -n "$low_detail" -a -n "$orbit" -a -n "$fastest"
command="vantrel --root $hand $low_detail ${orbit//%/$fastest}"
echo "     the display mode: $command"

home="$TEST_TMP/home"
mkdir -p "$home/bin"
cp "$VANTREL" "$home/bin/vantrel"
cat >"$home/.xscreensaver" <<CONFIG
mode: one
selected: 0
lock: False
splash: False
timeout: 0:10:00
programs: GL: $command \\n
CONFIG
as_user=(env -i HOME="$home" PATH="$home/bin:/usr/bin:/bin" DISPLAY="$DISPLAY")
user=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
    chmod -R a+rX "$TEST_TMP"
    chown -R nobody "$home"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups "${as_user[@]}")
    user=nobody
fi
"${as_user[@]}" xscreensaver -no-splash >"$TEST_TMP/daemon.txt" 2>&1 &
daemon=$!
started_pids+=("$daemon")

# the daemon answers once it is ready
for i in $(seq 1 50); do
    "${as_user[@]}" xscreensaver-command -version >/dev/null 2>&1 && break
    sleep 0.1
done
"${as_user[@]}" xscreensaver-command -activate >/dev/null 2>&1
check "blanking runs $command" \
    bash -c 'user=$0; for i in $(seq 1 50); do pgrep -u $user -fx "$1" >/dev/null && exit 0; sleep 0.1; done; exit 1' "$user" "$command"
check "it draws the board on the blanked screen" wait_for_board "$TEST_TMP/xscreensaver.png" 640x300+320+300

"${as_user[@]}" xscreensaver-command -deactivate >/dev/null 2>&1
check "unblanking ends it" \
    bash -c 'user=$0; for i in $(seq 1 30); do pgrep -u $user -f "^vantrel --root" >/dev/null || exit 0; sleep 0.1; done; exit 1' "$user"
kill "$daemon" 2>/dev/null
wait "$daemon" 2>/dev/null
