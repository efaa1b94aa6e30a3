#!/usr/bin/env bash
# A capture in the real program: the victim glows red, bursts into red fragments, and once the
# capturing piece has moved on nothing red is left on the screen. The diagnostic build names the
# phases and holds the scene still at each moment pictured, so the pictures do not depend on how
# busy the machine is; a short fixed move gap brings the first capture within half a minute.
# Also run in the plain OpenGL lane.
source "$(dirname "$0")/lib.sh"
e2e_setup 1280x720

registry_set "$VANTREL_SETTINGS_VALUE" REG_SZ '{"move_gap_mode":0,"move_gap_sec":0.1}'
# A quiet moment: a third of a second into the first move (the title is gone by then).
hold_after quiet 0.3 '^phase 4 '
saver_start "$SAVER_DIAG" /s
check "window appears" wait_window Vantrel

echo "-- before any capture"
wait_held quiet 1 || fail "the first move starts"
screenshot quiet

echo "-- the first capture"
# Each new request lets the held scene go on towards its own moment.
hold_after glow 0.25 '^phase 2 '
wait_held glow 1 || fail "a capture comes"
echo "glow: $(grep '^phase 2 ' "$DIAG_REPORT" | head -n1)"
screenshot glow
hold_after burst 0.25 '^phase 3 '
wait_held burst 1 || fail "the burst follows the glow"
burst=$(grep '^phase 3 ' "$DIAG_REPORT" | head -n1)
echo "burst: $burst"
screenshot burst
# The first frame after the capturing move has landed, before the next move can begin.
hold_after after 0 '^phase 0 '
wait_held after 1 || fail "the move ends"
screenshot after

# Measured only now, so that no picture waits for the measuring.
r=$(red_fraction "$E2E_OUT/quiet.png")
g=$(red_fraction "$E2E_OUT/glow.png")
b=$(red_fraction "$E2E_OUT/burst.png")
a=$(red_fraction "$E2E_OUT/after.png")
check "nothing red while a quiet move plays (red share $r)" between "$r" 0 0.0002
check "the victim glows red (red share $g)" between "$g" 0.0003 0.2
check "the burst scatters red fragments (red share $b)" between "$b" 0.0005 0.3
check "no red is left after the move (red share $a)" between "$a" 0 0.0002
check "a real capture: the report names its victim" \
    awk -v l="$burst" 'BEGIN { split(l, f, " "); exit !(f[5] == "capture" && f[6] >= 0) }'
