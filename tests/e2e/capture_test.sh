#!/usr/bin/env bash
# A capture in the real program: the victim glows red, bursts into red fragments, and once the
# capturing piece moves on nothing red is left on the screen. The diagnostic build's report
# names the phases; a short fixed move gap brings the first capture within half a minute.
source "$(dirname "$0")/lib.sh"
e2e_setup 1280x720

registry_set SettingsJSONV62User REG_SZ '{"move_gap_mode":0,"move_gap_sec":0.1}'
saver_start "$SAVER_DIAG" /s
check "window appears" wait_window Vantrel

echo "-- before any capture"
wait_report_match '^phase 4 ' 40 >/dev/null || fail "the first move starts"
echo "first move: $REPORT_LINE"
screenshot quiet

echo "-- the first capture"
wait_report_match '^phase 2 ' 60 >/dev/null || fail "a capture comes"
echo "glow: $REPORT_LINE"
screenshot glow
wait_report_match '^phase 3 ' 5 >/dev/null || fail "the burst follows the glow"
burst=$REPORT_LINE
sleep 0.25
screenshot burst
wait_report_match '^phase 0 ' 5 >/dev/null || fail "the move ends"
echo "move done: $REPORT_LINE"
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
