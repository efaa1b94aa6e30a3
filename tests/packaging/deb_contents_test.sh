#!/usr/bin/env bash
# The Debian package as built: exactly the files it puts on a system, a Depends field that names
# the package of every library the program links, the two licences in its copyright file,
# lintian without errors (everything it says is printed), and a SHA256SUMS beside it that checks.
#   deb_contents_test.sh BUILT_VANTREL PACKAGE
source "$(dirname "$0")/../linux/lib.sh"
deb=$(realpath "${2:?usage: $0 BUILT_VANTREL PACKAGE}")
source_dir=$(realpath "$(dirname "$0")/../..")
trap 'finish; exit $?' EXIT

expected="usr/bin/vantrel
usr/libexec/xscreensaver/vantrel
usr/share/applications/screensavers/vantrel.desktop
usr/share/doc/vantrel/changelog.gz
usr/share/doc/vantrel/copyright
usr/share/man/man6/vantrel.6.gz
usr/share/xscreensaver/config/vantrel.xml"
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort)
check "it holds exactly the program, its link, its descriptions, manual page and documents" \
    test "$files" = "$expected"
[ "$files" = "$expected" ] || diff <(echo "$expected") <(echo "$files")

root=$TEST_TMP/root
dpkg-deb -x "$deb" "$root"
program=$root/usr/libexec/xscreensaver/vantrel
check "vantrel on the PATH leads to the display mode" \
    test "$(readlink -f "$root/usr/bin/vantrel")" = "$program"
check "the program is the one built, without its symbols" \
    bash -c 'strip -o "$2" "$0" && cmp "$1" "$2"' "$VANTREL" "$program" "$TEST_TMP/stripped"
check "the XScreenSaver description is the project's" \
    cmp "$source_dir/resources/xscreensaver/vantrel.xml" \
    "$root/usr/share/xscreensaver/config/vantrel.xml"
check "the copyright file names the MIT licence and the font's OFL" \
    bash -c 'grep -qx "License: MIT" "$0" && grep -qx "License: OFL-1.1" "$0"' \
    "$root/usr/share/doc/vantrel/copyright"

# The package of each library the program links, found where the loader finds it.
linked_packages() {
    local library path owner
    for library in $(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }'); do
        path=$(ldd "$program" | awk -v l="$library" '$1 == l { print $3 }')
        # dpkg may know it by another name where /lib is a link to /usr/lib
        owner=$({ dpkg-query -S "$path" || dpkg-query -S "/usr$path" ||
                  dpkg-query -S "$(realpath "$path")"; } 2>/dev/null | head -1 | cut -d: -f1)
        echo "${owner:-(no package has $library)}"
    done | sort -u
}
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | awk '{ print $1 }' | sort -u)
echo "     Depends: $(dpkg-deb -f "$deb" Depends)"
echo "     packages of the linked libraries: $(linked_packages | tr '\n' ' ')"
missing=$(comm -23 <(linked_packages) <(echo "$depends") | tr '\n' ' ')
check "Depends names the package of every linked library (missing: ${missing:-none})" \
    test -z "$missing"

if ! command -v lintian >/dev/null; then
    check "lintian is installed (scripts/install-deps.sh installs it)" false
    exit
fi
report=$(lintian --display-info --pedantic "$deb" 2>&1 | grep -v "running with root privileges")
echo "${report:-     lintian: nothing to report}" | sed 's/^\([A-Z]:\)/     lintian \1/'
check "lintian reports no error" bash -c '! grep -q "^E:" <<<"$0"' "$report"

check "SHA256SUMS beside it checks" \
    bash -c 'cd "$(dirname "$0")" && grep -q " $(basename "$0")$" SHA256SUMS &&
             sha256sum --quiet -c SHA256SUMS' "$deb"
