# End-to-end driver for the real Vantrel.scr under Wine in a virtual X display. Each case script
# sources this file, calls e2e_setup, drives the screensaver and checks what it did. CTest runs
# the cases one at a time (they share the Wine prefix of the build), except a case that takes a
# private lane (e2e_private_lane), which may run beside them. A case whose script says "# Also
# run in the plain OpenGL lane." runs a second time with VANTREL_PLAIN_GL_LANE=1: Mesa as plain
# as the generic OpenGL 1.1 of Windows (tests/plain_gl/plain_gl.sh), proven by the diagnostic
# build's report when the case ends.
#
# Pictures of a moving scene are taken while the diagnostic build holds the scene still at a
# moment the case names (hold_at, hold_after), never after a fixed wait.
set -u

: "${VANTREL_BUILD:?VANTREL_BUILD must name the windows build folder}"
: "${VANTREL_SOURCE:?VANTREL_SOURCE must name the source folder}"
export WINEPREFIX="$VANTREL_BUILD/wineprefix"
source "$VANTREL_SOURCE/scripts/wine-lib.sh"
source "$VANTREL_SOURCE/tests/plain_gl/plain_gl.sh"

PLAIN_GL_LANE=${VANTREL_PLAIN_GL_LANE:-0}
E2E_NAME=$(basename "$0" .sh)
[ "$PLAIN_GL_LANE" = 1 ] && E2E_NAME="plain_gl_$E2E_NAME"
E2E_OUT="$VANTREL_BUILD/e2e/$E2E_NAME"
SAVER="$VANTREL_BUILD/Vantrel.scr"
SAVER_DIAG="$VANTREL_BUILD/VantrelDiag.scr"
DIAG_REPORT="$VANTREL_BUILD/VantrelDiagnostics.txt"
HOLD_FILE="$VANTREL_BUILD/VantrelHold.txt"
MONITORS_FILE="$VANTREL_BUILD/VantrelMonitors.txt"
REG_KEY=$VANTREL_REG_KEY
SAVER_PID=

E2E_FAILURES=0

# e2e_private_lane: this case's own Wine prefix and its own copy of the diagnostic build, whose
# report lands beside the copy; call it before e2e_setup. Other cases' `wineserver -k` cannot
# reach this prefix and their reports cannot mix with this one.
e2e_private_lane() {
    export WINEPREFIX="$VANTREL_BUILD/wineprefix-$E2E_NAME"
    local dir="$VANTREL_BUILD/lane-$E2E_NAME"
    mkdir -p "$dir"
    cp "$VANTREL_BUILD/VantrelDiag.scr" "$dir/"
    SAVER_DIAG="$dir/VantrelDiag.scr"
    DIAG_REPORT="$dir/VantrelDiagnostics.txt"
    HOLD_FILE="$dir/VantrelHold.txt"
    MONITORS_FILE="$dir/VantrelMonitors.txt"
}

# e2e_setup [WIDTHxHEIGHT]: a fresh display and Wine session, no stored settings.
e2e_setup() {
    rm -rf "$E2E_OUT"
    mkdir -p "$E2E_OUT"
    rm -f "$HOLD_FILE" "$MONITORS_FILE"
    wine_stop
    display_start "${1:-1280x720}"
    wine_prefix_ready
    trap e2e_teardown EXIT
    registry_clear
    if [ "$PLAIN_GL_LANE" = 1 ]; then
        plain_gl_enter wine_gl_facts || fail "the plain OpenGL lane's settings"
    fi
}

# wine_gl_facts: what OpenGL offers a Windows program here, as tests/helpers/gl_facts_win.cpp
# writes it.
wine_gl_facts() {
    local facts="$E2E_OUT/gl-facts.txt"
    rm -f "$facts"
    wine "$VANTREL_BUILD/gl_facts.exe" "$(windows_path "$facts")" && tr -d '\r' <"$facts"
}

e2e_teardown() {
    local status=$?
    [ -n "$SAVER_PID" ] && kill "$SAVER_PID" 2>/dev/null
    wine_stop
    display_stop
    rm -f "$HOLD_FILE" "$MONITORS_FILE"
    if [ "$PLAIN_GL_LANE" = 1 ]; then
        # The last run's own report proves the lane: the program saw Mesa as plain as asked.
        local facts
        if facts=$(grep '^gl_' "$DIAG_REPORT" 2>/dev/null | plain_gl_facts_hold); then
            pass "the run had the plain OpenGL lane's driver: $facts"
        else
            fail "the run had the plain OpenGL lane's driver: $facts"
        fi
    fi
    if [ "$status" -eq 0 ] && [ "$E2E_FAILURES" -gt 0 ]; then status=1; fi
    if [ "$status" -ne 0 ] && [ -s "$E2E_OUT/wine.log" ]; then
        echo "-- what Wine printed, run by run (the last 40 lines)"
        tail -n 40 "$E2E_OUT/wine.log"
    fi
    echo "$E2E_NAME: $([ "$status" -eq 0 ] && echo PASSED || echo FAILED) (artifacts in $E2E_OUT)"
    exit "$status"
}

fail() {
    echo "FAIL: $*"
    E2E_FAILURES=$((E2E_FAILURES + 1))
}

pass() { echo "ok: $*"; }

check() {  # check DESCRIPTION COMMAND...: runs the command, records a failure when it fails
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}

registry_clear() { wine reg delete "$REG_KEY" /f >/dev/null 2>&1 || true; }

# registry_set NAME TYPE DATA: any value type `reg add` takes (REG_SZ, REG_BINARY as hex, ...).
registry_set() {
    wine reg add "$REG_KEY" /v "$1" /t "$2" /d "$3" /f >/dev/null 2>&1 || fail "reg add $1"
}

# registry_get NAME: the REG_SZ text of the value, or nothing.
registry_get() {
    wine reg query "$REG_KEY" /v "$1" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$1 *REG_SZ *//p"
}

# saver_start EXE ARGS...: starts a program under Wine in the background.
saver_start() {
    local exe=$1
    shift
    # Each run's Wine output and report are kept in the case's folder, so a failure in an
    # early run can still be read after the later ones.
    [ -f "$DIAG_REPORT" ] && cat "$DIAG_REPORT" >>"$E2E_OUT/reports.txt"
    rm -f "$DIAG_REPORT"
    REPORT_MARK=0
    echo "== $(date +%T.%N) $(basename "$exe") $*" >>"$E2E_OUT/wine.log"
    wine "$exe" "$@" >>"$E2E_OUT/wine.log" 2>&1 &
    SAVER_PID=$!
}

# wait_window TITLE [SECONDS]: waits for a visible X window with exactly this title.
wait_window() {
    local title=$1 limit=${2:-30} i
    for i in $(seq 1 $((limit * 10))); do
        if xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# wait_report_line PREFIX [SECONDS]: waits for a line of the diagnostic report.
wait_report_line() {
    local prefix=$1 limit=${2:-30} i
    for i in $(seq 1 $((limit * 10))); do
        grep -q "^$prefix" "$DIAG_REPORT" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

report_value() { sed -n "s/^$1 //p" "$DIAG_REPORT" 2>/dev/null | head -n1; }

# report_field NAME [N]: the Nth word (default 1) after the name on the report's line.
report_field() { report_value "$1" | cut -d' ' -f"${2:-1}"; }

# check_cursor_restored: from the report of a full-screen run that has ended: the cursor was
# hidden while it ran, ShowCursor(TRUE) brought its display count back to 0 when the window
# went, and Windows reports it visible from then on.
check_cursor_restored() {
    local first count gone
    first=$(report_value cursor_first_frame)
    count=$(report_value cursor_shown_count)
    gone=$(report_field destroyed_ms 3)
    check "cursor hidden during the run ($first)" test "$first" = hidden
    check "cursor display count back to 0 (${count:-none})" test "${count:-none}" = 0
    check "cursor shown after the window went (${gone:-no report})" test "$gone" = shown
}

saver_running() { [ -n "$SAVER_PID" ] && kill -0 "$SAVER_PID" 2>/dev/null; }

# wait_until COMMAND [SECONDS]: waits for the command to succeed (default 10 s); fails if it never
# does. For a state the case waits for, not for a verdict.
wait_until() {
    local what=$1 limit=${2:-10} i
    for i in $(seq 1 $((limit * 10))); do
        "$what" && return 0
        sleep 0.1
    done
    return 1
}

# expect_exit CODE [SECONDS]: the started program ends within the time with that exit code.
expect_exit() {
    local want=$1 limit=${2:-10} i code
    for i in $(seq 1 $((limit * 10))); do
        saver_running || break
        sleep 0.1
    done
    if saver_running; then
        fail "still running after ${limit}s (wanted exit $want)"
        kill "$SAVER_PID" 2>/dev/null
        SAVER_PID=
        return 1
    fi
    wait "$SAVER_PID"
    code=$?
    SAVER_PID=
    if [ "$code" -eq "$want" ]; then pass "exit code $code"; else fail "exit code $code, wanted $want"; fi
}

screenshot() { import -window root "$E2E_OUT/$1.png"; }

# bright_fraction FILE [PERCENT]: share of pixels brighter than PERCENT grey (default 50).
bright_fraction() {
    convert "$1" -colorspace Gray -threshold "${2:-50}%" -format '%[fx:mean]' info:
}

# region_bright_fraction FILE GEOMETRY [PERCENT]: the same within a crop such as 152x112+43+66.
region_bright_fraction() {
    convert "$1" -crop "$2" +repage -colorspace Gray -threshold "${3:-50}%" -format '%[fx:mean]' info:
}

# between VALUE LOW HIGH: a decimal comparison for the image figures.
between() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v >= lo && v <= hi) }'; }

images_differ() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1)" != "0" ]; }

# The X window of a Windows top-level window with this title (first match).
window_id() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1; }

# focus_window TITLE: gives the window the keyboard focus (there is no window manager).
focus_window() {
    local id
    id=$(window_id "$1")
    [ -n "$id" ] && xdotool windowfocus --sync "$id" 2>/dev/null
}

# dialog_text CAPTION [CLASS]: the texts of the message box with this caption, one a line (the
# button's label among them), or of the window of that class; nothing when no such window is open.
dialog_text() {
    local out="$E2E_OUT/dialog-text.txt"
    rm -f "$out"
    wine "$VANTREL_BUILD/dialog_text.exe" "$1" "$(windows_path "$out")" ${2:+"$2"} >/dev/null 2>&1 ||
        return 1
    tr -d '\r' <"$out"
}

# The X drawable of a GL child window of another process's window, found by its size. Wine keeps
# such a child offscreen (composite-redirected) rather than inside the host's X window, so the
# preview's pixels are read from here.
gl_child_drawable() {
    xwininfo -root -tree | awk -v size=" $1+0+0 " 'index($0, size) && /has no name/ {print $1; exit}'
}

# wait_report_match REGEX [SECONDS]: waits for a new line of the diagnostic report matching the
# extended regular expression, after the last line matched before; prints it and keeps it in
# REPORT_LINE. Call it in the script's own shell (redirect its output, don't capture it with
# $(...)): a subshell would lose the mark and the next call would search from the start again.
# The diagnostic build reports "game <t> <title>" and "phase <n> <t> <moves played> capture
# <id>" whenever the game, the move or the phase changes (t is the scene time of the frame that
# showed it).
REPORT_MARK=0
REPORT_LINE=
wait_report_match() {
    local regex=$1 limit=${2:-60} i hit
    for i in $(seq 1 $((limit * 20))); do
        hit=$(awk -v from="$REPORT_MARK" -v re="$regex" 'NR > from && $0 ~ re {print NR ":" $0; exit}' \
            "$DIAG_REPORT" 2>/dev/null)
        if [ -n "$hit" ]; then
            REPORT_MARK=${hit%%:*}
            REPORT_LINE=${hit#*:}
            echo "$REPORT_LINE"
            return 0
        fi
        sleep 0.05
    done
    return 1
}

# hold_at ID SECONDS[,SECONDS...]: asks the diagnostic build to hold the scene still at these
# scene times, one after the other (hold_release lets each go). Written before the run starts or
# while the scene is held, so that no moment can pass before the request is read; a new request
# lets a held scene go.
hold_at() {
    echo "hold $1 $2" >"$HOLD_FILE.new" && mv "$HOLD_FILE.new" "$HOLD_FILE"
}

# hold_after ID SECONDS[,SECONDS...] REGEX: the same, the times counted from the next game or
# phase line of the report matching the extended regular expression (for a phase, from the
# instant the phase began).
hold_after() {
    echo "hold $1 $2 $3" >"$HOLD_FILE.new" && mv "$HOLD_FILE.new" "$HOLD_FILE"
}

# hold_release: lets the scene go on from the moment it is held at, towards the request's next.
hold_release() { echo release >>"$HOLD_FILE"; }

# wait_held ID K [SECONDS]: waits until the scene is held at the request's Kth moment (counting
# from 1), its frame on the screen; then a screenshot shows exactly that moment.
wait_held() {
    wait_report_match "^held $1 $2 " "${3:-60}" >/dev/null
}

# stand_in_monitors [LEFT TOP RIGHT BOTTOM]...: the diagnostic build lays a full-screen run out on
# these monitors (Windows' coordinates, the primary's at 0 0) instead of those Windows reports;
# with none, on Windows' own again. Either is a display change to a running saver, which reports
# its new layout ("layout_ready <k> ...").
stand_in_monitors() {
    if [ $# -eq 0 ]; then
        rm -f "$MONITORS_FILE"
        return
    fi
    while [ $# -ge 4 ]; do
        echo "monitor $1 $2 $3 $4"
        shift 4
    done >"$MONITORS_FILE.new" && mv "$MONITORS_FILE.new" "$MONITORS_FILE"
}

# layout_lines K: the lines of the Kth layout the run reported, without their "layout K ".
layout_lines() { sed -n "s/^layout $1 //p" "$DIAG_REPORT" 2>/dev/null; }

# window_places TITLE: the places (WIDTHxHEIGHT+X+Y, X server pixels) of the top-level windows
# with this title, one a line, sorted.
window_places() {
    xwininfo -root -tree 2>/dev/null | awk -v t="\"$1\":" '$2 == t { print $(NF - 1) }' | sort
}

# publish_picture FILE DOCS_NAME: with VANTREL_UPDATE_DOCS=1 the picture also goes to docs/,
# so ordinary test runs never change a tracked file.
publish_picture() {
    if [ "${VANTREL_UPDATE_DOCS:-0}" = 1 ]; then
        mkdir -p "$VANTREL_SOURCE/docs"
        convert "$1" -strip -define png:compression-level=9 "$VANTREL_SOURCE/docs/$2"
    fi
}

# mid_grey_fraction FILE [GEOMETRY]: share of pixels that are neither near black nor near white
# (shading), in the whole picture or a crop such as 1280x500+0+220.
mid_grey_fraction() {
    convert "$1" ${2:+-crop "$2" +repage} -colorspace Gray -fx '(u > 0.15 && u < 0.85) ? 1 : 0' \
        -format '%[fx:mean]' info:
}

# red_fraction FILE: share of pixels that are clearly red (the capture glow and the bursts): red
# above half, and above both green and blue by 0.3. The colour matrix puts R - G, R - B and R in
# the three channels, each is thresholded, and the three masks are combined by their minimum.
red_fraction() {
    convert "$1" -color-matrix '1 -1 0  1 0 -1  1 0 0' -channel R -threshold 30% \
        -channel G -threshold 30% -channel B -threshold 50% +channel -separate \
        -evaluate-sequence min -format '%[fx:mean]' info:
}
