#!/usr/bin/env bash
# Digests of every OpenGL call the program makes, with the exact bits of every argument, for
# each still scene of the frame-cost driver and for 15-minute played runs in every render mode,
# shading style and detail level with the hand shown (and a few settings away from their
# defaults). Two builds that print the same digests drew the same: run it before and after a
# change that must not alter the picture and compare the outputs, e.g.
#   bench/gl_trace_digests.sh > before.txt; (change, rebuild); bench/gl_trace_digests.sh | diff before.txt -
# VANTREL_TRACED_DRIVER names another build of the traced driver (a copy kept from before).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
driver=${VANTREL_TRACED_DRIVER:-$root/build/linux/vantrel_frame_cost_traced}
seconds=${1:-900}
"$driver" --frames 5 --repeats 1 | awk 'NR > 2 { print $1, $4, $5, $6 }'
"$driver" --game "$seconds" --every 12 | sed -E "s/ +[0-9.]+ us\/frame//"
