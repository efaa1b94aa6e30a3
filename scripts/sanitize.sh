#!/usr/bin/env bash
# Builds the native suites and the frame player with AddressSanitizer (with LeakSanitizer) and
# UndefinedBehaviorSanitizer in build/sanitize, runs both suites, then plays a few thousand
# frames of the screensaver headless through OSMesa, the game advancing, and reports any leak.
#   scripts/sanitize.sh [FRAMES, default 4000]
# Mesa's own allocations are suppressed (tests/sanitize/lsan.supp); a leak of ours fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
frames=${1:-4000}
build=build/sanitize

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_SANITIZE=ON \
    -DVANTREL_WERROR=ON >/dev/null
cmake --build "$build" -j2 --target vantrel_tests vantrel_gl_tests scene_render

export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$root/tests/sanitize/lsan.supp:print_suppressions=1"

echo "== native suite"
"$build/vantrel_tests" --gtest_brief=1
echo "== OpenGL pixel suite (OSMesa)"
"$build/vantrel_gl_tests" --gtest_brief=1
echo "== $frames frames with the moving hand, 0.1 s of scene time each"
"$build/tools/scene_render/scene_render" "$build/frames.png" --size 320x240 --frames "$frames" \
    --step 0.1 --show-hand
echo "== no sanitizer finding"
