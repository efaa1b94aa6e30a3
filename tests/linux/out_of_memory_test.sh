#!/usr/bin/env bash
# Memory running out while the Linux program starts: the test build vantrel_failing_new (beside
# the program) fails the Nth allocation of our own code on request. Whichever allocation fails,
# the program ends with exit code 1 and says on stderr that there is not enough memory, or it
# finishes normally when N is beyond what the run allocates: never a signal, never a core. The
# failure is walked through every allocation of reading the settings and the command line, and a
# spread of those of a rendered frame and of a run in a window.
source "$(dirname "$0")/lib.sh"
start_display 640x360

FAILING="$(dirname "$VANTREL")/vantrel_failing_new"
MESSAGE="vantrel: there is not enough memory to start"
home="$TEST_TMP/home"
mkdir -p "$home/.config/vantrel"
echo '{"fps":30,"show_moving_hand":true}' >"$home/.config/vantrel/settings.json"

# our_allocations ARGS...: how many allocations of our own code a whole run with ARGS makes.
our_allocations() {
    env HOME="$home" VANTREL_COUNT_ALLOCATIONS=1 "$FAILING" "$@" 2>&1 >/dev/null |
        sed -n 's/^allocations //p' | tail -n1
}

# outcome_with N ARGS...: "ok", "message" (exit 1 with the message) or what else happened.
outcome_with() {
    local n=$1 code
    shift
    env HOME="$home" VANTREL_FAIL_ALLOCATION="$n" "$FAILING" "$@" >/dev/null 2>"$TEST_TMP/err.txt"
    code=$?
    if [ "$code" -eq 0 ]; then
        echo ok
    elif [ "$code" -eq 1 ] && grep -q "^$MESSAGE" "$TEST_TMP/err.txt"; then
        echo message
    else
        echo "exit $code: $(head -c 200 "$TEST_TMP/err.txt" | tr '\n' ' ')"
    fi
}

# walk WHAT COUNTS ARGS...: each failing allocation in COUNTS ends the run as it should; prints
# how many of them ended with the message.
walk() {
    local what=$1 counts=$2 n outcome said=0 wrong=()
    shift 2
    for n in $counts; do
        outcome=$(outcome_with "$n" "$@")
        case $outcome in
            message) said=$((said + 1)) ;;
            ok) ;;
            *) wrong+=("$n: $outcome") ;;
        esac
    done
    echo "$what: $(wc -w <<<"$counts") failing allocations, $said said so"
    check "$what: every failing allocation ends with the message, never a crash${wrong[*]:+ (${wrong[*]})}" \
        test ${#wrong[@]} -eq 0
    check "$what: the message came for at least one" test "$said" -gt 0
}

# spread TOTAL: the first ten allocations, then about forty more spread evenly up to TOTAL.
spread() {
    local total=$1 step n
    step=$(((total + 39) / 40))
    { seq 1 10; for ((n = 11; n <= total; n += step)); do echo "$n"; done; echo "$total"; } |
        sort -nu | tr '\n' ' '
}

settings_total=$(our_allocations --print-settings --fps 20 --detail low)
check "reading the settings allocates (${settings_total:-?})" test "${settings_total:-0}" -gt 0
walk "settings and command line" "$(seq 1 "${settings_total:-1}" | tr '\n' ' ')" \
    --print-settings --fps 20 --detail low

mkdir -p "$TEST_TMP/frames"
render_total=$(our_allocations --render "$TEST_TMP/frames" --size 320x180 --at 1)
check "a rendered frame allocates (${render_total:-?})" test "${render_total:-0}" -gt 10
walk "a rendered frame" "$(spread "${render_total:-10}")" --render "$TEST_TMP/frames" --size 320x180 --at 1

# A run in a window: the failure either stops the start with the message, or the run goes on and
# draws; then it is ended by SIGTERM.
echo "-- a run in a window"
window_wrong=()
window_said=0
for n in 1 2 5 20 100 500 2000 5000; do
    env HOME="$home" VANTREL_FAIL_ALLOCATION="$n" "$FAILING" --window --size 320x180 \
        >/dev/null 2>"$TEST_TMP/err.txt" &
    pid=$!
    started_pids+=("$pid")
    if ends_within "$pid" 10; then
        if [ "$ended_code" -eq 1 ] && grep -q "^$MESSAGE" "$TEST_TMP/err.txt"; then
            window_said=$((window_said + 1))
        elif [ "$ended_code" -ne 0 ]; then
            window_wrong+=("$n: exit $ended_code")
        fi
    else
        kill -TERM "$pid"
        ends_within "$pid" 10 || window_wrong+=("$n: did not end on SIGTERM")
        [ "${ended_code:-1}" -eq 0 ] || window_wrong+=("$n: exit $ended_code after SIGTERM")
    fi
done
echo "a run in a window: 8 failing allocations, $window_said said so"
check "a run in a window: each ends with the message or runs on, never a crash${window_wrong[*]:+ (${window_wrong[*]})}" \
    test ${#window_wrong[@]} -eq 0
check "a run in a window: the message came for at least one" test "$window_said" -gt 0
