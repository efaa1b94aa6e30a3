#!/usr/bin/env bash
# The Windows Installer package as msitools read it: a 64-bit per-machine package with the one
# upgrade code every release carries, its product version formed from the version block so that
# a newer release replaces an older one, Vantrel.scr byte for byte the one built in the 64-bit
# system folder, the licences in Program Files, the entry of Programs and Features, and the
# component that sets the user's screensaver only with SETASSAVER=1. Also the product version
# each release version gives, and the versions the package refuses.
#   windows_msi_tables_test.sh BUILT_VANTREL_SCR MSI CPACK_CONFIG SITE_HOST
source "$(dirname "$0")/../linux/lib.sh"
msi=$(realpath "${2:?usage: $0 BUILT_VANTREL_SCR MSI CPACK_CONFIG SITE_HOST}")
cpack_config=$(realpath "$3")
site_host=$4
source_dir=$(realpath "$(dirname "$0")/../..")
trap 'finish; exit $?' EXIT

# Every release carries this upgrade code; a package with another would install beside the
# releases before it instead of replacing them.
upgrade_code='{8283F6D8-E7D5-4810-B6E8-6C335CC0C13C}'
block_version=1.0.0.62
product_version=1.0.62

# table NAME [PACKAGE]: the rows of a table, without its three header lines.
table() { msiinfo export "${2:-$msi}" "$1" | tr -d '\r' | tail -n +4; }
# property NAME [PACKAGE]: a value of the Property table.
property() { table Property "${2:-$msi}" | awk -F'\t' -v n="$1" '$1 == n { print $2 }'; }
# make_msi VERSION OUTPUT: a package of the built Vantrel.scr under another version.
make_msi() {
    cmake -D VANTREL_CPACK_CONFIG="$cpack_config" -D VANTREL_MSI_VERSION="$1" \
        -D VANTREL_MSI_SAVER="$VANTREL" -D VANTREL_MSI_OUTPUT="$2" \
        -P "$source_dir/cmake/MakeMsi.cmake" >"$TEST_TMP/make-msi.log" 2>&1
}
equals() { [ "$1" = "$2" ] || { echo "     got: $1"; echo "  wanted: $2"; return 1; }; }

check "the package is named Vantrel-<version>-win64.msi" \
    bash -c '[[ $(basename "$0") =~ ^Vantrel-[0-9.]+-win64\.msi$ ]]' "$msi"
check "the version block of Vantrel.scr says $block_version" \
    equals "$(strings -el "$VANTREL" | grep -A1 -x FileVersion | tail -n1)" "$block_version"

echo "-- the package"
check "it is a 64-bit package (template x64;1033)" \
    equals "$(msiinfo suminfo "$msi" | sed -n 's/^Template: //p')" "x64;1033"
check "it installs per machine (ALLUSERS=1)" equals "$(property ALLUSERS)" 1
check "its upgrade code is $upgrade_code" equals "$(property UpgradeCode)" "$upgrade_code"
check "its product version is $product_version, from the version block $block_version" \
    equals "$(property ProductVersion)" "$product_version"
check "its product is Vantrel by Halvern" \
    equals "$(property ProductName) $(property Manufacturer)" "Vantrel Halvern"
check "Programs and Features links the author's site for help and support" \
    equals "$(property ARPHELPLINK) $(property ARPURLINFOABOUT)" \
    "https://$site_host/ https://$site_host/"
check "its comment there names both licences" \
    bash -c 'grep -q "MIT License" <<<"$0" && grep -q "SIL Open Font License" <<<"$0"' \
    "$(property ARPCOMMENTS)"
check "SETASSAVER reaches the installing service (a secure property)" \
    bash -c 'tr ";" "\n" <<<"$0" | grep -qx SETASSAVER' "$(property SecureCustomProperties)"

# A newer release removes this one (versions below it), an older one is refused.
check "a newer release replaces any before it; an older one is detected and refused" \
    equals "$(table Upgrade | cut -f1-5 | sort)" \
    "$upgrade_code		$product_version		1
$upgrade_code	$product_version			2"
check "the refusal says why" \
    equals "$(table LaunchCondition)" \
    "NOT WIX_DOWNGRADE_DETECTED	A newer version of Vantrel is already installed."

echo "-- what it installs"
# Attributes: 256 a 64-bit component, 4 a registry key path, 16 left in place on uninstall.
check "three components: the screensaver in the 64-bit system folder, the licences in
     Program Files\\Vantrel, the user's screensaver choice only with SETASSAVER=1" \
    equals "$(table Component | cut -f1,3-6 | sort)" \
    "Licences	INSTALLFOLDER	256		Licence
Screensaver	System64Folder	256		VantrelScr
ScreensaverChoice	TARGETDIR	276	SETASSAVER = 1	$(table Registry |
        awk -F'\t' '$5 == "[#VantrelScr]" { print $1 }')"
check "the folders: the system folder and Program Files\\Vantrel" \
    bash -c 'grep -qx "System64Folder	TARGETDIR	." <<<"$0" &&
             grep -qx "INSTALLFOLDER	ProgramFiles64Folder	Vantrel" <<<"$0"' \
    "$(table Directory)"
check "its files: Vantrel.scr with the version of its block, LICENSE.txt and OFL.txt" \
    equals "$(table File | cut -f1-3,5 | sort)" \
    "FontLicence	Licences	OFL.txt	
Licence	Licences	LICENSE.txt	
VantrelScr	Screensaver	Vantrel.scr	$block_version"
check "SETASSAVER sets the user's screensaver to the installed file and makes it active" \
    equals "$(table Registry | cut -f2-6 | sort)" \
    "1	Control Panel\\Desktop	SCRNSAVE.EXE	[#VantrelScr]	ScreensaverChoice
1	Control Panel\\Desktop	ScreenSaveActive	1	ScreensaverChoice"

unpacked=$TEST_TMP/unpacked
msiextract -C "$unpacked" "$msi" >/dev/null
check "its Vantrel.scr is the one built, byte for byte" cmp "$VANTREL" "$unpacked/Vantrel.scr"
crlf_copy_of() {  # crlf_copy_of COPY SOURCE: the source's text with every line ending in CR LF
    awk '!/\r$/ { bad = 1 } END { exit bad }' "$1" && cmp -s <(tr -d '\r' <"$1") "$2"
}
licences_as_the_project_has_them() {
    crlf_copy_of "$unpacked/Vantrel/LICENSE.txt" "$source_dir/LICENSE" &&
        crlf_copy_of "$unpacked/Vantrel/OFL.txt" "$source_dir/data/OFL.txt"
}
check "its LICENSE.txt and OFL.txt are the project's, with CR LF line ends" \
    licences_as_the_project_has_them

echo "-- product versions"
# Windows Installer looks at the first three fields only; the fourth is folded into the third.
refused_with_a_message() {  # refused_with_a_message VERSION
    ! make_msi "$1" "$TEST_TMP/refused.msi" &&
        grep -q "MSI package: the version '$1'" "$TEST_TMP/make-msi.log"
}
while read -r version wanted; do
    if [ "$wanted" = refused ]; then
        check "version $version is refused with a message" refused_with_a_message "$version"
        continue
    fi
    made=$TEST_TMP/$version.msi
    if make_msi "$version" "$made"; then
        check "version $version gives product version $wanted" \
            equals "$(property ProductVersion "$made")" "$wanted"
    else
        check "version $version gives a package: $(tail -n 5 "$TEST_TMP/make-msi.log")" false
    fi
done <<'EOF'
1.0.0.62 1.0.62
1.0.0.63 1.0.63
1.0.1.0 1.0.1000
1.0.1 1.0.1000
2.3.4.5 2.3.4005
255.255.65.535 255.255.65535
1.0.0.1000 refused
1.0.66.0 refused
256.0.0.0 refused
1.0 refused
1.0.0.x refused
EOF
check "a package remade for the same version is the same product (its product code)" \
    equals "$(property ProductCode "$TEST_TMP/1.0.0.62.msi")" "$(property ProductCode)"
check "a package for another version is another product" \
    bash -c '[ "$0" != "$1" ]' "$(property ProductCode "$TEST_TMP/1.0.0.63.msi")" \
    "$(property ProductCode)"
check "no package is left under its name when refused" test ! -e "$TEST_TMP/refused.msi"
