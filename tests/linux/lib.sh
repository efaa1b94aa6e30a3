# Helpers for the Linux program's shell tests: pass/fail bookkeeping, a private Xvfb display,
# screenshots and their brightness, and processes waited for with a deadline.
set -uo pipefail

VANTREL=$(realpath "${1:?usage: $0 PATH_TO_VANTREL}")
TEST_TMP=$(mktemp -d)
failures=0
passes=0
started_pids=()

check() {
    local what=$1
    shift
    if "$@"; then
        echo "ok   $what"
        passes=$((passes + 1))
    else
        echo "FAIL $what"
        failures=$((failures + 1))
    fi
}

finish() {
    local pid
    for pid in "${started_pids[@]}"; do
        kill -KILL "$pid" 2>/dev/null || true
    done
    [ -n "${VANTREL_XVFB_PID:-}" ] && display_stop
    # VANTREL_TEST_SHOTS names a folder that keeps the screenshots for looking at.
    if [ -n "${VANTREL_TEST_SHOTS:-}" ]; then
        mkdir -p "$VANTREL_TEST_SHOTS"
        cp "$TEST_TMP"/*.png "$VANTREL_TEST_SHOTS"/ 2>/dev/null || true
    fi
    rm -rf "$TEST_TMP"
    echo "$passes passed, $failures failed"
    [ "$failures" -eq 0 ]
}

# A private virtual display of the given size with GLX, for the whole script.
start_display() {
    source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine-lib.sh"
    display_start "${1:-1280x720}"
    trap 'finish; exit $?' EXIT
}

# still_running PID: the process has not ended.
still_running() {
    kill -0 "$1" 2>/dev/null
}

# ends_within PID SECONDS: waits for the process to end; its exit code is left in ended_code.
ends_within() {
    local pid=$1 deadline=$(($(date +%s%N) + ${2%.*} * 1000000000))
    while still_running "$pid"; do
        [ "$(date +%s%N)" -ge "$deadline" ] && return 1
        sleep 0.05
    done
    wait "$pid"
    ended_code=$?
    return 0
}

# mean_brightness FILE GEOMETRY: the share (0..1) of the region's pixels brighter than half.
mean_brightness() {
    convert "$1" -crop "$2" +repage -colorspace Gray -threshold 50% -format '%[fx:mean]' info:
}

# shows_board FILE GEOMETRY: the region holds both white and black pixels in the proportions
# of the board under the pieces: neither a black screen nor an undrawn white window.
shows_board() {
    awk -v m="$(mean_brightness "$1" "$2")" 'BEGIN { exit !(m > 0.04 && m < 0.6) }'
}

# wait_for_board FILE GEOMETRY [WINDOW]: screenshots the screen (or a window) until the region
# shows the board, for up to 20 seconds.
wait_for_board() {
    local i
    for i in $(seq 1 100); do
        import -window "${3:-root}" "$1" 2>/dev/null && shows_board "$1" "$2" && return 0
        sleep 0.2
    done
    return 1
}
