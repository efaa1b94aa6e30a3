#!/usr/bin/env bash
# The Windows Installer package under Wine's own msiexec, in a Wine prefix made fresh for it, as
# an administrator's silent deployment runs it:
#   - the install puts Vantrel.scr byte for byte into the 64-bit system folder, the licences into
#     Program Files\Vantrel and one entry into the uninstall list, and sets no screensaver; the
#     installed Vantrel.scr /s shows the board and ends on a key;
#   - a newer release (its fourth version field alone higher, carrying the diagnostic build so
#     that the replaced file shows) replaces the file and leaves one entry; with SETASSAVER=1 it
#     makes Vantrel the user's screensaver;
#   - the older release is then refused and changes nothing;
#   - the uninstall removes the file, the licences and the entry, and leaves the user's values.
#   windows_msi_install_test.sh MSI   (VANTREL_BUILD and VANTREL_SOURCE set as for tests/e2e/)
source "$VANTREL_SOURCE/tests/e2e/lib.sh"
msi=$(realpath "${1:?usage: $0 MSI}")
e2e_private_lane
rm -rf "$WINEPREFIX" # a run that stopped half way may have left a product installed
e2e_setup 1280x720

system_saver=$WINEPREFIX/drive_c/windows/system32/Vantrel.scr
licence_folder="$WINEPREFIX/drive_c/Program Files/Vantrel"
desktop_key='HKCU\Control Panel\Desktop'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
installed_path='C:\windows\system32\Vantrel.scr'

# run_msiexec ARGS...: Wine's msiexec with a verbose log of its own; the exit code is Windows
# Installer's, modulo 256 as Unix passes it on (1603, a failed install, arrives as 67).
MSI_RUNS=0
run_msiexec() {
    MSI_RUNS=$((MSI_RUNS + 1))
    MSI_LOG=$E2E_OUT/msiexec-$MSI_RUNS.log
    echo "== $(date +%T.%N) msiexec $*" >>"$E2E_OUT/wine.log"
    wine msiexec "$@" /qn /l*v "$(windows_path "$MSI_LOG")" >>"$E2E_OUT/wine.log" 2>&1
}

# The products Wine's uninstaller lists under the name Vantrel, one product code a line.
vantrel_entries() { wine uninstaller --list 2>/dev/null | tr -d '\r' | sed -n 's/|||Vantrel$//p'; }
one_entry() { [ "$(vantrel_entries | wc -l)" -eq 1 ]; }

# entry_value NAME: a value of the one Vantrel entry in the uninstall list.
entry_value() {
    wine reg query "$uninstall_key\\$(vantrel_entries | head -n1)" /v "$1" 2>/dev/null |
        tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}

# desktop_value NAME: the user's value under Control Panel\Desktop, or nothing.
desktop_value() {
    wine reg query "$desktop_key" /v "$1" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$1 *REG_SZ *//p"
}

# msi_property PACKAGE NAME: a value of the package's Property table.
msi_property() { msiinfo export "$1" Property | tr -d '\r' | sed -n "s/^$2\t//p"; }
product_version() { msi_property "$1" ProductVersion; }

# The newer release: the same version with its fourth field one higher, which Windows Installer
# compares only because the package folds it into the third.
release_version=$(strings -el "$SAVER" | grep -A1 -x FileVersion | tail -n1)
newer_version=${release_version%.*}.$((${release_version##*.} + 1))
newer_msi=$E2E_OUT/Vantrel-$newer_version-win64.msi
cmake -D VANTREL_CPACK_CONFIG="$VANTREL_BUILD/CPackConfig.cmake" \
    -D VANTREL_MSI_VERSION="$newer_version" -D VANTREL_MSI_SAVER="$SAVER_DIAG" \
    -D VANTREL_MSI_OUTPUT="$newer_msi" -P "$VANTREL_SOURCE/cmake/MakeMsi.cmake" \
    >"$E2E_OUT/make-newer-msi.log" 2>&1 || fail "making the newer package $newer_version"

echo "-- a silent install of release $release_version"
check "msiexec /i ends with success" run_msiexec /i "$(windows_path "$msi")"
check "Vantrel.scr is in the 64-bit system folder, byte for byte the one built" \
    cmp "$SAVER" "$system_saver"
check "LICENSE.txt and OFL.txt are in Program Files\\Vantrel" \
    test -s "$licence_folder/LICENSE.txt" -a -s "$licence_folder/OFL.txt"
check "the uninstall list has one Vantrel ($(vantrel_entries | tr '\n' ' '))" one_entry
entry="$(entry_value DisplayName) | $(entry_value Publisher) | $(entry_value DisplayVersion)"
check "its entry: Vantrel by Halvern, version $(product_version "$msi") (is: $entry)" \
    test "$entry" = "Vantrel | Halvern | $(product_version "$msi")"
check "its help link is the author's site ($(entry_value HelpLink))" \
    test "$(entry_value HelpLink)" = "$(msi_property "$msi" ARPHELPLINK)"
check "no screensaver is set without SETASSAVER ($(desktop_value SCRNSAVE.EXE))" \
    test -z "$(desktop_value SCRNSAVE.EXE)"

echo "-- the installed screensaver runs"
shows_board() {
    screenshot installed-saver && between "$(bright_fraction "$E2E_OUT/installed-saver.png")" 0.02 0.6
}
saver_start "$installed_path" /s
check "its window appears" wait_window Vantrel
check "it shows the board" wait_until shows_board 30
xdotool key Escape
expect_exit 0 10

echo "-- release $newer_version replaces it"
registry_set SettingsJSONV62User REG_SZ '{"fps":30}'
check "msiexec /i of $newer_version with SETASSAVER=1 ends with success" \
    run_msiexec /i "$(windows_path "$newer_msi")" SETASSAVER=1
check "Vantrel.scr is the newer package's" cmp "$SAVER_DIAG" "$system_saver"
check "the uninstall list still has one Vantrel ($(vantrel_entries | tr '\n' ' '))" one_entry
check "its version is $(product_version "$newer_msi") ($(entry_value DisplayVersion))" \
    test "$(entry_value DisplayVersion)" = "$(product_version "$newer_msi")"
check "SETASSAVER=1 made it the user's screensaver ($(desktop_value SCRNSAVE.EXE))" \
    test "$(desktop_value SCRNSAVE.EXE)" = "$installed_path"
check "and the screensaver active ($(desktop_value ScreenSaveActive))" \
    test "$(desktop_value ScreenSaveActive)" = 1

echo "-- release $release_version over $newer_version is refused"
run_msiexec /i "$(windows_path "$msi")"
status=$?
check "msiexec /i fails (exit code $status, 1603 modulo 256 is 67)" test "$status" -eq 67
# The refusal's message is a launch condition on this property (the tables test reads it).
check "it found the newer release installed (its log)" \
    grep -aqx "Property(S): WIX_DOWNGRADE_DETECTED = $(msi_property "$newer_msi" ProductCode)" \
    <(tr -d '\r' <"$MSI_LOG")
check "Vantrel.scr is still the newer one" cmp "$SAVER_DIAG" "$system_saver"
check "the uninstall list still has one Vantrel" one_entry

echo "-- a silent uninstall"
check "msiexec /x ends with success" run_msiexec /x "$(windows_path "$newer_msi")"
check "Vantrel.scr is gone from the system folder" test ! -e "$system_saver"
check "Program Files\\Vantrel is gone" test ! -e "$licence_folder"
check "the uninstall list has no Vantrel" test -z "$(vantrel_entries)"
check "the user's settings are left ($(registry_get SettingsJSONV62User))" \
    test "$(registry_get SettingsJSONV62User)" = '{"fps":30}'
check "the user's screensaver choice is left as it was" \
    test "$(desktop_value SCRNSAVE.EXE)" = "$installed_path"
