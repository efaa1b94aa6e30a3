#!/usr/bin/env bash
# Checks that the screensaver is a 64-bit GUI executable importing only Windows system DLLs.
set -euo pipefail
exe=$1
dump=$(x86_64-w64-mingw32-objdump -p "$exe")
grep -q "Magic.*020b" <<<"$dump" || { echo "not a PE32+ (64-bit) image"; exit 1; }
grep -q "Subsystem.*(Windows GUI)" <<<"$dump" || { echo "not a GUI-subsystem executable"; exit 1; }
allowed='^(KERNEL32|USER32|GDI32|OPENGL32|ADVAPI32|COMCTL32|SHELL32|COMDLG32|ole32|WINMM|msvcrt)\.dll$'
status=0
while read -r dll; do
    if grep -Eiq "$allowed" <<<"$dll"; then
        echo "imports $dll"
    else
        echo "unexpected import: $dll"
        status=1
    fi
done < <(grep "DLL Name:" <<<"$dump" | awk '{print $3}')
exit $status
