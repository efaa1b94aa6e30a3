#!/usr/bin/env bash
# Pictures of one capture (the victim's glow, its burst, the gallery after the row's slide) and
# of the first game's mate sequence (topple, glow, burst), taken from the diagnostic build under
# Wine at the moments its report names, and copied into docs/. Not a test: run it by hand with
#   VANTREL_BUILD=build/windows VANTREL_SOURCE=. bash tests/e2e/capture_pictures.sh
# It waits for the first game to end, which takes one to three minutes at the short move gap.
source "$(dirname "$0")/lib.sh"
e2e_setup 1280x720

# A short fixed gap reaches captures and the game's end sooner.
registry_set SettingsJSONV62User REG_SZ '{"move_gap_mode":0,"move_gap_sec":0.1}'
saver_start "$SAVER_DIAG" /s
check "window appears" wait_window Vantrel

# The second capture of a white piece: it joins black's row, where the white pieces show up
# brighter than the black ones in white's row, and the piece already there slides to make room.
for capture in 1 2; do
    wait_report_match '^phase 2 .* capture ([0-9]|1[0-5])$' 120 >/dev/null ||
        { fail "capture $capture"; exit 1; }
done
echo "capture: $REPORT_LINE"
screenshot capture-1-glow
wait_report_match '^phase 3 ' 5 >/dev/null || fail "burst"
sleep 0.3
screenshot capture-2-burst
wait_report_match '^phase 4 ' 5 >/dev/null || fail "move after the burst"
sleep 0.5  # the slide and the fade-in take 0.42 s; the move itself 0.72 s
screenshot capture-3-gallery

wait_report_match '^phase 5 ' 240 >/dev/null || { fail "mate sequence"; exit 1; }
echo "mate: $REPORT_LINE"
sleep 1.0  # the king is well on its way down at 1 s of the 1.55 s topple
screenshot mate-1-topple
wait_report_match '^phase 6 ' 5 >/dev/null || fail "mate glow"
sleep 0.2
screenshot mate-2-glow
wait_report_match '^phase 7 ' 5 >/dev/null || fail "mate burst"
sleep 0.35
screenshot mate-3-burst

mkdir -p "$VANTREL_SOURCE/docs"
for name in capture-1-glow capture-2-burst capture-3-gallery mate-1-topple mate-2-glow \
    mate-3-burst; do
    cp "$E2E_OUT/$name.png" "$VANTREL_SOURCE/docs/$name.png"
done
pass "pictures copied to docs/"
