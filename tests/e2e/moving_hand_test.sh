#!/usr/bin/env bash
# With the moving hand switched on, a translucent hand reaches in for each moving piece, holds it
# while it travels and lets go; while the game waits for its next move no hand is on the screen.
# The diagnostic build holds the scene still at each moment pictured (the reach, the hold, the
# release and the wait of three quiet moves), so every picture shows exactly its moment however
# busy the machine is.
# Also run in the plain OpenGL lane.
source "$(dirname "$0")/lib.sh"
e2e_setup 1280x720

# Share of the screen in the hand's blue-grey: the board is pure black and white and the pieces,
# under a grey light, neutral grey, so only the hand's material leans towards blue.
# Every other pixel is enough and four times quicker.
hand_share() { convert "$1" -sample 50% -fx '(b-r)>0.012' -format '%[fx:mean]' info:; }

MOVES=3
# Seconds into a quiet move: the move phase lasts 1.32 s, the hand reaching during its first
# 24 %, holding until 84 % and letting go over the rest; then the game waits 1.5 s.
MOMENTS=(reach hold release await)
TIMES=0.18,0.7,1.2,1.9

registry_set "$VANTREL_SETTINGS_VALUE" REG_SZ \
    '{"show_moving_hand":true,"hand_opacity":100,"orbit_speed":0,"camera_distance":6.5,"move_gap_mode":0,"move_gap_sec":1.5}'
hold_at first 1.5 # the first move is awaited until the title has faded in
saver_start "$SAVER_DIAG" /s
check "window appears" wait_window Vantrel

echo "-- before the first move"
if wait_held first 1; then
    screenshot await-first
    share=$(hand_share "$E2E_OUT/await-first.png")
    check "no hand while the first move is awaited (share $share)" between "$share" 0 0.0001
else
    fail "the scene was never held before the first move"
fi

echo "-- quiet moves: reach, hold, release, then the wait for the next move"
for move in $(seq 1 "$MOVES"); do
    # A new request lets the held scene go on to the next quiet move.
    hold_after "move$move" "$TIMES" '^phase 4 .* capture -1$'
    for k in 1 2 3 4; do
        moment=${MOMENTS[$((k - 1))]}
        if ! wait_held "move$move" "$k"; then
            fail "move $move: the scene was never held at its $moment"
            break
        fi
        screenshot "$moment-$move"
        [ "$k" -lt 4 ] && hold_release
    done
    echo "move $move: $(grep '^phase 4 .* capture -1$' "$DIAG_REPORT" | sed -n "$((move))p")"
done

for move in $(seq 1 "$MOVES"); do
    r=$(hand_share "$E2E_OUT/reach-$move.png")
    h=$(hand_share "$E2E_OUT/hold-$move.png")
    l=$(hand_share "$E2E_OUT/release-$move.png")
    a=$(hand_share "$E2E_OUT/await-$move.png")
    check "move $move: the hand shows while it reaches (share $r)" between "$r" 0.0003 1
    check "move $move: the hand shows while it holds the piece (share $h)" between "$h" 0.0003 1
    check "move $move: the hand shows while it lets go (share $l)" between "$l" 0.00005 1
    check "move $move: no hand while the next move is awaited (share $a)" between "$a" 0 0.0001
done

xdotool key space
expect_exit 0 10
