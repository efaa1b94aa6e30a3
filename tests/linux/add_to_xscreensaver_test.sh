#!/usr/bin/env bash
# vantrel --add-to-xscreensaver on the files a user may have: none yet, one without a programs
# list, one that is not text, one kept elsewhere behind a link, private permissions, and a home
# folder it cannot write in. It writes only when it can add the entry, keeps the file's link and
# permissions, and a failed step leaves everything as it was.
# Runs beside other tests: it takes no display.
source "$(dirname "$0")/lib.sh"
trap 'finish; exit $?' EXIT

# As XScreenSaver's settings program writes the list: each entry continued, a blank line after.
write_preferences() {
    printf 'mode:\t\trandom\nprograms:\t\\\n\t\tmaze --root\t\\n\\\n\n\nfade:\tTrue\n' >"$1"
}

# add_step HOME: runs the step for that home folder; its code in step_code, its words in said.
add_step() {
    said=$(env -i HOME="$1" PATH=/usr/bin:/bin "$VANTREL" --add-to-xscreensaver 2>&1)
    step_code=$?
}

home=$TEST_TMP/no-file
mkdir -p "$home"
add_step "$home"
check "without ~/.xscreensaver it fails" test "$step_code" -eq 1
check "and says how XScreenSaver's settings program writes it" \
    grep -q "run xscreensaver-settings, change any setting" <<<"$said"
check "and writes no file" test -z "$(ls -A "$home")"

home=$TEST_TMP/no-list
mkdir -p "$home"
printf 'mode:\t\trandom\ntimeout:\t0:10:00\n' >"$home/.xscreensaver"
cp "$home/.xscreensaver" "$TEST_TMP/no-list.before"
add_step "$home"
check "a file without a programs list fails" test "$step_code" -eq 1
check "and is left as it was, with no backup" \
    bash -c 'cmp "$0" "$1/.xscreensaver" && [ ! -e "$1/.xscreensaver.before-vantrel" ]' \
    "$TEST_TMP/no-list.before" "$home"

home=$TEST_TMP/not-text
mkdir -p "$home"
head -c 20000 /dev/urandom >"$home/.xscreensaver"
cp "$home/.xscreensaver" "$TEST_TMP/not-text.before"
add_step "$home"
check "a file that is not text ends the step with code 1 or 0, never a crash" \
    test "$step_code" -le 1
check "and keeps its bytes unless it held a list by chance" \
    bash -c '[ "$0" -eq 0 ] || cmp -s "$1" "$2/.xscreensaver"' "$step_code" \
    "$TEST_TMP/not-text.before" "$home"

home=$TEST_TMP/linked
mkdir -p "$home" "$TEST_TMP/dotfiles"
write_preferences "$TEST_TMP/dotfiles/xscreensaver"
chmod 600 "$TEST_TMP/dotfiles/xscreensaver"
ln -s ../dotfiles/xscreensaver "$home/.xscreensaver"
add_step "$home"
check "a linked file gets the entry" \
    bash -c '[ "$0" -eq 0 ] && grep -q "^  GL: vantrel --root" "$1"' "$step_code" \
    "$TEST_TMP/dotfiles/xscreensaver"
check "and stays a link" test -L "$home/.xscreensaver"
check "and keeps its permissions" test "$(stat -c %a "$TEST_TMP/dotfiles/xscreensaver")" = 600
check "the backup has the old list and the same permissions" \
    bash -c '! grep -q vantrel "$0" && [ "$(stat -c %a "$0")" = 600 ]' \
    "$home/.xscreensaver.before-vantrel"
check "no half-written file is left" \
    test -z "$(find "$TEST_TMP/dotfiles" "$home" -name '*.vantrel-new')"

# A home folder the user cannot write in (root writes anywhere, so the step runs as "nobody").
home=$TEST_TMP/read-only
mkdir -p "$home"
write_preferences "$home/.xscreensaver"
cp "$home/.xscreensaver" "$TEST_TMP/read-only.before"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chmod a+rx "$TEST_TMP"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
chmod 555 "$home"
said=$("${as_user[@]}" env -i HOME="$home" PATH=/usr/bin:/bin "$VANTREL" --add-to-xscreensaver 2>&1)
step_code=$?
chmod 755 "$home"
check "a home folder it cannot write in fails with code 1" test "$step_code" -eq 1
check "and says what it could not write" grep -q "cannot write" <<<"$said"
check "and leaves the file as it was" cmp "$TEST_TMP/read-only.before" "$home/.xscreensaver"
