#!/usr/bin/env bash
# Pictures of the moving hand under Wine: reaching for a piece, holding it and letting go, each
# taken from the diagnostic build during a quiet black move (from White's side the camera sees
# that hand come in over the far side of the board) and copied into docs/ as hand-reach.png,
# hand-hold.png and hand-release.png. Not a test: run it by hand with
#   VANTREL_BUILD=build/windows VANTREL_SOURCE=. bash tests/e2e/hand_pictures.sh [REACH HOLD
#   RELEASE]
# The arguments are the seconds after the move's start at which each screenshot is asked for
# (default 0.2 0.7 1.2; the move lasts 1.32 s and the hand lets go in its last 16 %). Each moment
# has a move of its own, so a slow screenshot cannot push the next one late; a screenshot lands
# a few tenths of a second after it is asked for on a busy machine, so give earlier moments
# there. A moment whose shot shows no hand is tried again on a later move.
source "$(dirname "$0")/lib.sh"
e2e_setup 1280x720

# Share of the screen in the hand's blue-grey, as the moving hand case measures it.
hand_share() { convert "$1" -sample 50% -fx '(b-r)>0.012' -format '%[fx:mean]' info:; }
now() { date +%s.%N; }

# The moving hand case's settings at a low frame rate, which leaves the processor to the
# screenshots; a frame shows the same at any rate.
registry_set "$VANTREL_SETTINGS_VALUE" REG_SZ \
    '{"show_moving_hand":true,"hand_opacity":100,"orbit_speed":0,"camera_distance":6.5,"move_gap_mode":0,"move_gap_sec":1.5,"fps":15}'
saver_start "$SAVER_DIAG" /s
check "window appears" wait_window Vantrel

# next_black_move: waits for a quiet black move to begin; its start (a `now` value) in START.
next_black_move() {
    while true; do
        # Only a move that begins from now on. Not in a subshell, so that the mark advances.
        REPORT_MARK=$(wc -l <"$DIAG_REPORT")
        wait_report_match '^phase 4 .* capture -1$' 60 >/dev/null || return 1
        START=$(now)
        [ $(($(echo "$REPORT_LINE" | cut -d' ' -f4) % 2)) = 1 ] && return 0
    done
}

ATTEMPTS=4
for moment in "reach:${1:-0.2}:0.0003" "hold:${2:-0.7}:0.0003" "release:${3:-1.2}:0.00005"; do
    IFS=: read -r name at least <<<"$moment"
    for attempt in $(seq 1 "$ATTEMPTS"); do
        next_black_move || break
        sleep "$(awk -v s="$START" -v d="$at" -v n="$(now)" \
            'BEGIN { w = s + d - n; print (w > 0 ? w : 0) }')"
        screenshot "$name"
        done_at=$(awk -v s="$START" -v n="$(now)" 'BEGIN { printf "%.2f", n - s }')
        share=$(hand_share "$E2E_OUT/$name.png")
        echo "$name: $REPORT_LINE, asked at $at s, done at $done_at s, hand share $share"
        between "$share" "$least" 1 && break
    done
    if check "$name: the hand shows" between "$share" "$least" 1; then
        mkdir -p "$VANTREL_SOURCE/docs"
        convert "$E2E_OUT/$name.png" -strip -define png:compression-level=9 \
            "$VANTREL_SOURCE/docs/hand-$name.png"
    fi
done

xdotool key space
expect_exit 0 10
