# Shell functions for running this build's Windows programs under Wine: a private prefix with no
# Mono or Gecko prompts and no debug noise, and a virtual X display of a chosen size. Sourced by
# the CTest emulator, the end-to-end driver and ./run.sh.

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64

# windows_path PATH: the Unix path as a Windows program sees it through the prefix's Z: drive
# (linked to / when the prefix is made). Worked out here rather than by `winepath`, a Wine process
# of its own that is often the first one after a restart of the display and the Wine server: if
# it fails there, the empty path it hands on quietly changes what the program is asked to do.
windows_path() {
    local path
    path=$(realpath -m "$1")
    printf 'Z:%s\n' "${path//\//\\}"
}

# use_display_from FILE: waits up to 5 s for an X server to write its display number into FILE
# (its -displayfd), then exports DISPLAY and removes the file.
use_display_from() {
    local i
    for i in $(seq 1 100); do
        [ -s "$1" ] && break
        sleep 0.05
    done
    export DISPLAY=":$(head -n1 "$1")"
    rm -f "$1"
}

# Starts Xvfb with one screen of the given size (default 1280x720) and exports DISPLAY.
display_start() {
    local size=${1:-1280x720}
    local fdfile
    fdfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${size}x24" +extension GLX -nolisten tcp -noreset \
        3>"$fdfile" >/dev/null 2>&1 &
    VANTREL_XVFB_PID=$!
    use_display_from "$fdfile"
}

# Starts two side-by-side monitors of the given size (default 1280x720) and exports DISPLAY:
# Xephyr, with Xinerama heads at x = 0 and x = width, inside an Xvfb twice as wide. RandR is
# left out, since Wine would take its single output for the only monitor.
display_start_side_by_side() {
    local size=${1:-1280x720}
    local w=${size%x*} h=${size#*x}
    display_start "$((2 * w))x$h"
    local fdfile
    fdfile=$(mktemp)
    Xephyr -displayfd 3 -origin 0,0 -screen "$size" -origin "$w,0" -screen "$size" +xinerama \
        -extension RANDR +extension GLX -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
    VANTREL_XEPHYR_PID=$!
    use_display_from "$fdfile"
}

display_stop() {
    if [ -n "${VANTREL_XEPHYR_PID:-}" ]; then
        kill "$VANTREL_XEPHYR_PID" 2>/dev/null || true
        wait "$VANTREL_XEPHYR_PID" 2>/dev/null || true
        VANTREL_XEPHYR_PID=
    fi
    if [ -n "${VANTREL_XVFB_PID:-}" ]; then
        kill "$VANTREL_XVFB_PID" 2>/dev/null || true
        wait "$VANTREL_XVFB_PID" 2>/dev/null || true
        VANTREL_XVFB_PID=
    fi
}

# Creates the private prefix once; concurrent callers wait for the first.
wine_prefix_ready() {
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/.vantrel-ready" ]; then
            wineboot -i >/dev/null 2>&1 || true
            wineserver -w
            touch "$WINEPREFIX/.vantrel-ready"
        fi
    ) 9>"$WINEPREFIX.lock"
}

# Ends every Wine process of the prefix.
wine_stop() {
    wineserver -k >/dev/null 2>&1 || true
    wineserver -w >/dev/null 2>&1 || true
}
