# Shell functions for running this build's Windows programs under Wine: a private prefix with no
# Mono or Gecko prompts and no debug noise, and a virtual X display of a chosen size. Sourced by
# the CTest emulator, the end-to-end driver and ./run.sh.

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64

# store_name NAME: the text of the constant NAME in settings/settings_store.h, C's doubled
# backslashes made single, so that the scripts use the registry names the program uses.
store_name() {
    local header text
    header="$(dirname "${BASH_SOURCE[0]}")/../settings/settings_store.h"
    text=$(sed -n "s/^constexpr const char\* $1 = \"\(.*\)\";.*/\1/p" "$header")
    if [ -z "$text" ]; then
        echo "wine-lib.sh: no $1 in $header" >&2
        return 1
    fi
    printf '%s\n' "${text//\\\\/\\}"
}
# Where Vantrel.scr keeps its settings: the key, the value it reads and writes, and the value of
# the older format it still reads.
VANTREL_REG_KEY="HKCU\\$(store_name kSettingsKey)"
VANTREL_SETTINGS_VALUE=$(store_name kSettingsValue)
VANTREL_OLDER_SETTINGS_VALUE=$(store_name kOlderSettingsValue)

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

# Starts two side-by-side monitors of the given size (default 1280x720) and exports DISPLAY.
display_start_side_by_side() {
    local size=${1:-1280x720}
    display_start_monitors "$size+0+0" "$size+${size%x*}+0"
}

# Starts monitors of the given places (WIDTHxHEIGHT+X+Y each, X and Y from the desk's top-left
# corner) and exports DISPLAY: Xephyr, with a Xinerama head per monitor, inside an Xvfb as large
# as the desk. Wine takes the first head for the primary monitor and puts its top-left corner at
# Windows' origin, so a head left of or above it has negative coordinates there. RandR is left
# out, since Wine would take its single output for the only monitor. A screenshot of the desk is
# one of Xephyr's root window. Like Xvfb, Xephyr must not reset when its last client leaves: a
# client connecting at that moment would be refused.
display_start_monitors() {
    local head w h x y right=0 bottom=0 args=()
    for head in "$@"; do
        IFS='x+' read -r w h x y <<<"$head"
        ((x + w > right)) && right=$((x + w))
        ((y + h > bottom)) && bottom=$((y + h))
        args+=(-origin "$x,$y" -screen "${w}x$h")
    done
    display_start "${right}x$bottom"
    local fdfile
    fdfile=$(mktemp)
    Xephyr -displayfd 3 "${args[@]}" +xinerama -extension RANDR +extension GLX -nolisten tcp \
        -noreset 3>"$fdfile" >/dev/null 2>&1 &
    VANTREL_XEPHYR_PID=$!
    use_display_from "$fdfile"
}

# Starts one monitor of the given size (default 1280x720) whose resolution a test changes with
# `xrandr -s WIDTHxHEIGHT` (one of the sizes `xrandr` lists), and exports DISPLAY: a resizeable
# Xephyr with RandR inside an Xvfb of 1600x1200, the largest of those sizes.
display_start_resizable() {
    display_start 1600x1200
    local fdfile
    fdfile=$(mktemp)
    Xephyr -displayfd 3 -screen "${1:-1280x720}" -resizeable +extension RANDR +extension GLX \
        -nolisten tcp -noreset 3>"$fdfile" >/dev/null 2>&1 &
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
