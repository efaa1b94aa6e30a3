#!/usr/bin/env bash
# The build's libraries hold the files and need the symbols their layer allows.
#
#   check_libraries.sh members AR portable|windows|linux LIBRARY...
#     Every member of a portable library comes from a portable file (no *_win or *_linux
#     source); every member of a platform library from a file of that platform.
#   check_libraries.sh symbols NM LIBRARY -- FORBIDDEN...
#     No symbol the library needs from outside itself is defined by a forbidden library (a
#     platform library or a system library behind it): the library links nothing of them.
set -uo pipefail

# The archive's members, one a line.
members() { "$1" t "$2"; }

check_members() {
    local ar=$1 kind=$2 status=0 library member
    shift 2
    for library in "$@"; do
        while read -r member; do
            local platform=portable
            [[ $member =~ _win\.cpp\.o(bj)?$ ]] && platform=windows
            [[ $member =~ _linux\.cpp\.o(bj)?$ ]] && platform=linux
            if [ "$platform" != "$kind" ]; then
                echo "$(basename "$library") is a $kind library but holds $member ($platform)"
                status=1
            fi
        done < <(members "$ar" "$library")
        [ $status -eq 0 ] && echo "$(basename "$library") holds $kind files only"
    done
    return $status
}

# The symbols a file defines for others to link with (archives and objects; the dynamic table of
# a shared library): text, data, read-only data, zero-filled data and import thunks, not weak
# ones, which any user may carry its own copy of.
defined_symbols() {
    local nm=$1 file=$2 dynamic=()
    [[ $file == *.so* ]] && dynamic=(-D)
    "$nm" "${dynamic[@]}" --defined-only "$file" 2>/dev/null |
        awk 'NF >= 3 && $(NF-1) ~ /^[TDRBI]$/ {print $NF}' | sort -u
}

# What the library's members need that no member defines, weakly or not.
needed_symbols() {
    local nm=$1 library=$2
    comm -23 <("$nm" --undefined-only "$library" | awk '$1 == "U" {print $2}' | sort -u) \
        <("$nm" --defined-only "$library" | awk 'NF >= 3 {print $NF}' | sort -u)
}

check_symbols() {
    local nm=$1 library=$2 status=0
    shift 3  # the library and the "--"
    local needed
    needed=$(needed_symbols "$nm" "$library")
    [ -n "$needed" ] || { echo "$(basename "$library") needs nothing from outside"; return 0; }
    local forbidden found
    for forbidden in "$@"; do
        [ -e "$forbidden" ] || { echo "no such library: $forbidden"; status=1; continue; }
        found=$(comm -12 <(echo "$needed") <(defined_symbols "$nm" "$forbidden"))
        if [ -n "$found" ]; then
            echo "$(basename "$library") needs from $(basename "$forbidden"):"
            sed 's/^/    /' <<<"$found"
            status=1
        fi
    done
    [ $status -eq 0 ] && echo "$(basename "$library") needs nothing of: $(for f in "$@"; do
        printf '%s ' "$(basename "$f")"; done)"
    return $status
}

case ${1:-} in
    members) shift; check_members "$@" ;;
    symbols) shift; check_symbols "$@" ;;
    *) echo "usage: $0 members AR KIND LIBRARY... | symbols NM LIBRARY -- FORBIDDEN..." >&2
       exit 2 ;;
esac
