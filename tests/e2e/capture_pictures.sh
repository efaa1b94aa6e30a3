#!/usr/bin/env bash
# Pictures of one capture (the victim's glow, its burst, the gallery after the row's slide) and
# of the first game's mate sequence (topple, glow, burst), taken from the diagnostic build under
# Wine while it holds the scene at moments counted from the phases its report names, and copied
# into docs/. Not a test: run it by hand with
#   VANTREL_BUILD=build/windows VANTREL_SOURCE=. bash tests/e2e/capture_pictures.sh
# It waits for the first game to end, which takes one to three minutes at the short move gap.
source "$(dirname "$0")/lib.sh"
e2e_setup 1280x720

# A short fixed gap reaches captures and the game's end sooner.
registry_set "$VANTREL_SETTINGS_VALUE" REG_SZ '{"move_gap_mode":0,"move_gap_sec":0.1}'
# The second capture of a white piece: it joins black's row, where the white pieces show up
# brighter than the black ones in white's row, and the piece already there slides to make room.
hold_after first-capture 0 '^phase 2 .* capture ([0-9]|1[0-5])$'
saver_start "$SAVER_DIAG" /s
check "window appears" wait_window Vantrel
wait_held first-capture 1 240 || { fail "capture 1"; exit 1; }
hold_after glow 0 '^phase 2 .* capture ([0-9]|1[0-5])$'
wait_held glow 1 240 || { fail "capture 2"; exit 1; }
screenshot capture-1-glow
hold_after burst 0.3 '^phase 3 '
wait_held burst 1 || fail "burst"
screenshot capture-2-burst
# The slide and the fade-in take 0.42 s; the move itself 0.72 s.
hold_after gallery 0.5 '^phase 4 '
wait_held gallery 1 || fail "move after the burst"
screenshot capture-3-gallery

# The king is well on its way down at 1 s of the 1.55 s topple.
hold_after mate 1.0 '^phase 5 '
wait_held mate 1 240 || { fail "mate sequence"; exit 1; }
screenshot mate-1-topple
hold_after mate-glow 0.2 '^phase 6 '
wait_held mate-glow 1 || fail "mate glow"
screenshot mate-2-glow
hold_after mate-burst 0.35 '^phase 7 '
wait_held mate-burst 1 || fail "mate burst"
screenshot mate-3-burst

mkdir -p "$VANTREL_SOURCE/docs"
for name in capture-1-glow capture-2-burst capture-3-gallery mate-1-topple mate-2-glow \
    mate-3-burst; do
    cp "$E2E_OUT/$name.png" "$VANTREL_SOURCE/docs/$name.png"
done
pass "pictures copied to docs/"
