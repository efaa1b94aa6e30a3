#!/usr/bin/env bash
# With the moving hand switched on, a translucent hand reaches in for each moving piece, holds it
# while it travels and lets go; while the game waits for its next move no hand is on the screen.
# Keeps screenshots of the reach, the hold and the release of one quiet move.
source "$(dirname "$0")/lib.sh"
e2e_setup 1280x720

# Share of the screen in the hand's blue-grey: the board is pure black and white and the pieces,
# under a grey light, neutral grey, so only the hand's material leans towards blue.
# Every other pixel is enough and four times quicker.
hand_share() { convert "$1" -sample 50% -fx '(b-r)>0.012' -format '%[fx:mean]' info:; }

now() { date +%s.%N; }

# shot_at START SECONDS NAME: a screenshot SECONDS after START (a `now` value); prints how long
# after START it was done.
shot_at() {
    local wait
    wait=$(awk -v s="$1" -v d="$2" -v n="$(now)" 'BEGIN { w = s + d - n; print (w > 0 ? w : 0) }')
    sleep "$wait"
    screenshot "$3"
    awk -v s="$1" -v n="$(now)" 'BEGIN { printf "%.2f", n - s }'
}

registry_set SettingsJSONV62User REG_SZ \
    '{"show_moving_hand":true,"hand_opacity":100,"orbit_speed":0,"camera_distance":6.5,"move_gap_mode":0,"move_gap_sec":1.5}'
saver_start "$SAVER_DIAG" /s
check "window appears" wait_window Vantrel

echo "-- before the first move"
sleep 1.5
screenshot await-first
share=$(hand_share "$E2E_OUT/await-first.png")
check "no hand while the first move is awaited (share $share)" between "$share" 0 0.0001

echo "-- quiet moves: reach, hold, release, then the wait for the next move"
# The move phase lasts 1.32 s: the hand reaches during its first 24 %, holds until 84 % and lets
# go over the rest. A few moves are tried, as a screenshot may land late.
ATTEMPTS=8
waits_missed=0
for attempt in $(seq 1 "$ATTEMPTS"); do
    # Only a move that begins from now on: skip what the report already holds. Not in a
    # subshell, so that the report's read mark advances.
    REPORT_MARK=$(wc -l <"$DIAG_REPORT")
    wait_report_match '^phase 4 .* capture -1$' 60 >"$E2E_OUT/line-$attempt" || break
    start=$(now)
    shot_at "$start" 0.18 "reach-$attempt" >"$E2E_OUT/when-$attempt"
    echo " $(shot_at "$start" 0.7 "hold-$attempt")" >>"$E2E_OUT/when-$attempt"
    echo " $(shot_at "$start" 1.2 "release-$attempt")" >>"$E2E_OUT/when-$attempt"
    wait_report_match '^phase 0 ' 10 >/dev/null || continue
    shot_at "$start" 1.9 "await-$attempt" >/dev/null # the 1.5 s wait after the 1.32 s move
    # On a busy machine the shot may land after the next move has begun; such a shot does not
    # show the wait, so it is set aside.
    if awk -v from="$REPORT_MARK" 'NR > from && /^phase [1-9] /' "$DIAG_REPORT" | grep -q .; then
        echo "the wait after move $attempt was over before its shot was taken; set aside"
        mv "$E2E_OUT/await-$attempt.png" "$E2E_OUT/late-await-$attempt.png"
        waits_missed=$((waits_missed + 1))
    fi
done
reached=0 held=0 released=0 awaited=0 waits=0
for attempt in $(seq 1 "$ATTEMPTS"); do
    [ -f "$E2E_OUT/release-$attempt.png" ] || continue
    r=$(hand_share "$E2E_OUT/reach-$attempt.png")
    h=$(hand_share "$E2E_OUT/hold-$attempt.png")
    l=$(hand_share "$E2E_OUT/release-$attempt.png")
    a=late
    if [ -f "$E2E_OUT/await-$attempt.png" ]; then
        a=$(hand_share "$E2E_OUT/await-$attempt.png")
        waits=$((waits + 1))
        between "$a" 0 0.0001 && awaited=$((awaited + 1))
    fi
    echo "$(cat "$E2E_OUT/line-$attempt"): hand share reach $r hold $h release $l await $a" \
        "(taken at $(tr -d '\n' <"$E2E_OUT/when-$attempt") s)"
    between "$r" 0.0003 1 && reached=$((reached + 1))
    between "$h" 0.0003 1 && held=$((held + 1))
    between "$l" 0.00005 1 && released=$((released + 1))
done
check "the hand shows while it reaches ($reached moves)" test "$reached" -ge 1
check "the hand shows while it holds the piece ($held moves)" test "$held" -ge 3
check "the hand shows while it lets go ($released moves)" test "$released" -ge 1
check "no hand while the next move is awaited ($awaited of $waits, $waits_missed shots late)" \
    test "$awaited" -eq "$waits" -a "$waits" -ge 3

xdotool key space
expect_exit 0 10
