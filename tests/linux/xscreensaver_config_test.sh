#!/usr/bin/env bash
# XScreenSaver's description of the display mode (resources/xscreensaver/vantrel.xml) read as
# XScreenSaver's settings window reads it, against the program: for every control, each command
# line the window can write for it (a number's option at its low, high and default value, a check
# box's option, each menu item's) is accepted, and --print-settings shows the setting the control
# names (its id is the setting's key) at that value. A control at its default writes no option,
# so the default it shows must also be what the program has without one.
# Runs beside other tests: it takes no display.
source "$(dirname "$0")/lib.sh"
trap 'finish; exit $?' EXIT
xml=$(realpath "$(dirname "$0")/../../resources/xscreensaver/vantrel.xml")

if ! command -v xmllint >/dev/null; then
    check "xmllint is installed (scripts/install-deps.sh installs it)" false
    exit
fi
check "the description is well-formed XML" xmllint --noout "$xml"

xpath() { xmllint --xpath "$1" "$xml" 2>/dev/null; }

# printed KEY [OPTIONS...]: the value of KEY in the settings the program prints with these
# options and no settings file; empty when it refuses them.
printed() {
    local key=$1
    shift
    env -i HOME="$TEST_TMP/nohome" "$VANTREL" "$@" --print-settings 2>/dev/null |
        grep -o "[{,]\"$key\":[^,}]*" | cut -d: -f2
}
same_number() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a != "" && b != "" && a + 0 == b + 0) }'; }

# with_value ARG VALUE: the words of a number's option with its % replaced, as XScreenSaver
# splits them; left in the array words.
with_value() { read -ra words <<<"${1//%/$2}"; }

numbers=$(xpath 'count(//number)')
check "it has number controls ($numbers)" test "$numbers" -gt 0
for i in $(seq 1 "$numbers"); do
    n="(//number)[$i]"
    id=$(xpath "string($n/@id)")
    arg=$(xpath "string($n/@arg)")
    for end in low high default; do
        value=$(xpath "string($n/@$end)")
        with_value "$arg" "$value"
        got=$(printed "$id" "${words[@]}")
        want=$value
        # The one rule between two settings: the longest random pause is never below the shortest.
        if [ "$id" = move_gap_max_sec ]; then
            want=$(awk -v v="$value" -v m="$(printed move_gap_min_sec)" 'BEGIN { print (v < m ? m : v) }')
        fi
        check "$id: ${words[*]} gives $want (got ${got:-a refusal})" same_number "$got" "$want"
    done
    got=$(printed "$id")
    check "$id: without its option the program has the default $value (got $got)" \
        same_number "$got" "$value"
done

checks=$(xpath 'count(//boolean)')
check "it has check boxes ($checks)" test "$checks" -gt 0
for i in $(seq 1 "$checks"); do
    b="(//boolean)[$i]"
    id=$(xpath "string($b/@id)")
    set=$(xpath "string($b/@arg-set)")
    unset=$(xpath "string($b/@arg-unset)")
    # A box with arg-set is unchecked by default, one with arg-unset checked.
    if [ -n "$set" ]; then option=$set on=true off=false; else option=$unset on=false off=true; fi
    read -ra words <<<"$option"
    got=$(printed "$id" "${words[@]}")
    check "$id: $option gives $on (got ${got:-a refusal})" test "$got" = "$on"
    got=$(printed "$id")
    check "$id: without its option the program has $off (got $got)" test "$got" = "$off"
done

menus=$(xpath 'count(//select)')
check "it has menus ($menus)" test "$menus" -gt 0
for i in $(seq 1 "$menus"); do
    s="(//select)[$i]"
    id=$(xpath "string($s/@id)")
    items=$(xpath "count($s/option)")
    plain=0
    for j in $(seq 1 "$items"); do
        option=$(xpath "string($s/option[$j]/@arg-set)")
        read -ra words <<<"$option"
        # The items follow the setting's values from 0; the one without an option is the default.
        [ -z "$option" ] && plain=$((plain + 1))
        got=$(printed "$id" "${words[@]}")
        check "$id: item $j (${option:-no option}) gives $((j - 1)) (got ${got:-a refusal})" \
            test "$got" = "$((j - 1))"
    done
    check "$id: exactly one item, the default, has no option" test "$plain" -eq 1
done
