#!/usr/bin/env bash
# Installs what is missing, builds Vantrel and runs it.
#
#   ./run.sh [ARGS]         the Linux program, passing ARGS (full screen by default). Without a
#                           display it renders frames offscreen into build/screenshots/ instead
#                           (ARGS, when given, go to the program as they are, e.g. --render).
#   ./run.sh --wine [ARGS]  Vantrel.scr under Wine, passing ARGS (default /s). Without a display
#                           it runs in a virtual one for a few seconds and saves screenshots under
#                           build/screenshots/.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
shots="$root/build/screenshots"

has_display() {
    [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1
}

run_native() {
    cmake --preset linux >/dev/null
    cmake --build --preset linux -j"$(nproc)" --target vantrel
    local vantrel="$root/build/linux/vantrel"
    if has_display; then
        exec "$vantrel" "$@"
    fi
    if [ $# -gt 0 ]; then
        exec "$vantrel" "$@"
    fi
    echo "No display: rendering frames offscreen into $shots."
    mkdir -p "$shots"
    "$vantrel" --render "$shots" --size 1280x720 --at 2,4,6,8,30
}

run_wine() {
    cmake --preset windows >/dev/null
    cmake --build --preset windows -j"$(nproc)" --target Vantrel

    export WINEPREFIX="$root/build/windows/wineprefix"
    source scripts/wine-lib.sh
    local saver="$root/build/windows/Vantrel.scr"
    local args=("$@")
    [ ${#args[@]} -eq 0 ] && args=(/s)

    if has_display; then
        wine_prefix_ready
        wine "$saver" "${args[@]}"
        exit $?
    fi

    mkdir -p "$shots"
    trap 'wine_stop; display_stop' EXIT
    display_start 1280x720
    wine_prefix_ready
    echo "No display: running in a virtual 1280x720 display ($DISPLAY)."
    wine "$saver" "${args[@]}" &
    local saver_pid=$! second status
    for second in 2 4 6 8; do
        sleep 2
        import -window root "$shots/vantrel-${second}s.png"
    done
    xdotool key space  # a key press ends the screensaver, as it would for a user
    wait "$saver_pid" && status=0 || status=$?
    echo "Screenshots saved in $shots:"
    ls -1 "$shots"
    echo "Vantrel exited with code $status."
}

scripts/install-deps.sh
if [ "${1:-}" = --wine ]; then
    shift
    run_wine "$@"
else
    run_native "$@"
fi
