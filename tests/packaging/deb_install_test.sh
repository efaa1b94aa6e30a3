#!/usr/bin/env bash
# The Debian package as a user meets it: dpkg installs it; the installed program renders a frame;
# a user whose XScreenSaver is running adds it to their list with the one step it offers, picks
# it, and the daemon, blanking, runs it from /usr/libexec/xscreensaver on the screen; purging
# leaves none of its files. The package is purged on every way out, so the machine ends as it
# began. Installing needs root, and a machine that has vantrel installed already is left alone:
# both are skipped (exit code 77).
#   deb_install_test.sh BUILT_VANTREL PACKAGE
source "$(dirname "$0")/../linux/lib.sh"
deb=$(realpath "${2:?usage: $0 BUILT_VANTREL PACKAGE}")

skip() {
    echo "skipped: $1"
    rm -rf "$TEST_TMP"
    exit 77
}
[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
if dpkg-query -W -f='${Status}' vantrel 2>/dev/null | grep -qv "not-installed"; then
    skip "vantrel is installed on this machine; the test would remove it"
fi
if ! command -v xscreensaver >/dev/null; then
    echo "FAIL xscreensaver is installed (scripts/install-deps.sh installs it)"
    exit 1
fi

start_display 1280x720
trap 'dpkg --purge vantrel >/dev/null 2>&1; finish; exit $?' EXIT

check "dpkg installs the package" dpkg -i "$deb"
version=$(dpkg-deb -f "$deb" Version)
check "vantrel on the PATH is the installed $version" test "$(vantrel --version)" = "vantrel $version"
check "the installed program renders a frame" \
    /usr/libexec/xscreensaver/vantrel --render "$TEST_TMP/frames" --size 640x360 --at 8 --seed 3
cp "$TEST_TMP/frames/frame-0008.000.png" "$TEST_TMP/installed-render.png" 2>/dev/null
check "the frame shows the board" shows_board "$TEST_TMP/installed-render.png" 320x150+160+150

# A user's preferences as XScreenSaver's settings program writes them, Vantrel not yet listed.
# XScreenSaver refuses to run display modes for root, so the user is "nobody".
home=$TEST_TMP/home
mkdir -p "$home"
cat >"$home/.xscreensaver" <<'PREFERENCES'
# XScreenSaver Preferences File

timeout:	0:10:00
lock:		False
splash:		False
mode:		random
selected:	-1

programs:								      \
				maze --root				    \n\
- GL: 				superquadrics --root			    \n\


pointerHysteresis:  10
PREFERENCES
cp "$home/.xscreensaver" "$TEST_TMP/before"
chmod -R a+rX "$TEST_TMP"
chown -R nobody "$home"
as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups
         env -i HOME="$home" PATH=/usr/bin:/bin DISPLAY="$DISPLAY")

"${as_user[@]}" xscreensaver -no-splash >"$TEST_TMP/daemon.txt" 2>&1 &
started_pids+=($!)
for i in $(seq 1 50); do  # the daemon answers once it is ready
    "${as_user[@]}" xscreensaver-command -version >/dev/null 2>&1 && break
    sleep 0.1
done

add_step() {  # runs the add step as the user, keeping what it says
    "${as_user[@]}" vantrel --add-to-xscreensaver >"$TEST_TMP/said.txt" 2>&1
    local code=$?
    cat "$TEST_TMP/said.txt"
    return $code
}
only_the_entry_added() {
    local changes
    changes=$(diff "$TEST_TMP/before" "$home/.xscreensaver" | grep '^[<>]')
    [ "$(wc -l <<<"$changes")" -eq 1 ] && grep -q '^> *GL: vantrel --root \\n\\$' <<<"$changes"
}
check "the add step succeeds" add_step
check "it says it added vantrel" grep -q "added" "$TEST_TMP/said.txt"
check "it keeps the file as it was" cmp "$TEST_TMP/before" "$home/.xscreensaver.before-vantrel"
check "it changed nothing but adding the one line" only_the_entry_added
cp "$home/.xscreensaver" "$TEST_TMP/added"
check "a second run succeeds" add_step
check "and changes nothing" cmp "$TEST_TMP/added" "$home/.xscreensaver"

# The user picks Vantrel alone, as the settings program's "Only One Screen Saver" does: the
# running daemon reads the change when it blanks.
sed -i 's/^mode:.*/mode:\t\tone/; s/^selected:.*/selected:\t2/' "$home/.xscreensaver"
"${as_user[@]}" xscreensaver-command -activate >/dev/null 2>&1
check "blanking runs the installed vantrel --root" \
    bash -c 'for i in $(seq 1 100); do
                 for pid in $(pgrep -u nobody -f "^vantrel --root"); do
                     [ "$(readlink /proc/$pid/exe)" = /usr/libexec/xscreensaver/vantrel ] && exit 0
                 done
                 sleep 0.1
             done
             exit 1'
check "it draws the board on the blanked screen" \
    wait_for_board "$TEST_TMP/installed-xscreensaver.png" 640x300+320+300
"${as_user[@]}" xscreensaver-command -deactivate >/dev/null 2>&1
check "unblanking ends it" \
    bash -c 'for i in $(seq 1 50); do pgrep -u nobody -f "^vantrel --root" >/dev/null || exit 0
                 sleep 0.1; done; exit 1'

# Purging removes every file the package brought, and every folder no other package owns.
dpkg -L vantrel >"$TEST_TMP/installed-files.txt"
check "dpkg --purge removes the package" dpkg --purge vantrel
left_behind() {
    local path
    while read -r path; do
        if [ -d "$path" ] && [ ! -L "$path" ]; then
            dpkg-query -S "$path" >/dev/null 2>&1 || echo "$path"
        elif [ -e "$path" ] || [ -L "$path" ]; then
            echo "$path"
        fi
    done <"$TEST_TMP/installed-files.txt"
}
left=$(left_behind | tr '\n' ' ')
check "none of its files is left (left: ${left:-none})" test -z "$left"
check "dpkg no longer knows it" \
    bash -c '! dpkg-query -W -f="\${Status}" vantrel 2>/dev/null | grep -qv not-installed'
