#!/usr/bin/env bash
# The Windows release archive as a user unpacks it: exactly the screensaver, the read-me and the
# two licences, the screensaver byte for byte the one built with its version block intact, a
# read-me Notepad shows line by line, and a SHA256SUMS beside the archive that checks it and the
# Windows Installer package.
#   windows_archive_test.sh BUILT_VANTREL_SCR ARCHIVE
source "$(dirname "$0")/../linux/lib.sh"
archive=$(realpath "${2:?usage: $0 BUILT_VANTREL_SCR ARCHIVE}")
source_dir=$(realpath "$(dirname "$0")/../..")
trap 'finish; exit $?' EXIT

# The version block holds the screensaver's own release number, whatever the archive is named.
block_version=1.0.0.62
archive_version=$(basename "$archive" | sed -n 's/^Vantrel-\(.*\)-win64\.zip$/\1/p')

check "the archive is named Vantrel-<version>-win64.zip" test -n "$archive_version"
names=$(unzip -Z1 "$archive" | sort | tr '\n' ' ')
check "it holds exactly LICENSE, OFL.txt, README.txt and Vantrel.scr (holds: $names)" \
    test "$names" = "LICENSE OFL.txt README.txt Vantrel.scr "

unpacked=$TEST_TMP/unpacked
unzip -q "$archive" -d "$unpacked"
check "its Vantrel.scr is the one built, byte for byte" cmp "$VANTREL" "$unpacked/Vantrel.scr"
check "LICENSE and OFL.txt are the project's" \
    bash -c 'cmp "$0/LICENSE" "$1/LICENSE" && cmp "$0/data/OFL.txt" "$1/OFL.txt"' \
    "$source_dir" "$unpacked"

version_values() {  # the UTF-16 strings that follow FileVersion and ProductVersion
    strings -el "$1" | grep -A1 -x -e FileVersion -e ProductVersion | grep -v -x -e FileVersion \
        -e ProductVersion -e -- | sort -u
}
check "the version block says $block_version" \
    test "$(version_values "$unpacked/Vantrel.scr")" = "$block_version"

readme=$unpacked/README.txt
check "every line of the read-me ends with CR LF" awk '!/\r$/ { bad = 1 } END { exit bad }' "$readme"
check "the read-me names the release $archive_version" grep -q "^Vantrel $archive_version " "$readme"
readme_covers_the_user_steps() {
    local heading
    for heading in INSTALL "PICK IT" SETTINGS "WHAT ENDS IT" UNINSTALL; do
        grep -q "^$heading"$'\r'"\$" "$readme" || return 1
    done
    grep -qF 'HKEY_CURRENT_USER\Software\Halvern\Vantrel' "$readme"
}
check "it says how to install, pick, set up, end and uninstall it, and where the settings are" \
    readme_covers_the_user_steps

# The release's Windows Installer package, named as the archive, is listed beside it.
msi=${archive%.zip}.msi
sums=$(dirname "$archive")/SHA256SUMS
check "SHA256SUMS lists exactly the archive and $(basename "$msi")" \
    test "$(awk '{ print $2 }' "$sums" | sort | tr '\n' ' ')" = \
    "$(printf '%s\n' "$(basename "$archive")" "$(basename "$msi")" | sort | tr '\n' ' ')"
check "SHA256SUMS beside them checks" \
    bash -c 'cd "$(dirname "$0")" && sha256sum --quiet -c SHA256SUMS' "$archive"
