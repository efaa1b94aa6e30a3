#!/usr/bin/env bash
# Runs a test program in the plain OpenGL lane (see plain_gl.sh), after proving with the facts
# program that Mesa took the lane's settings.
#   tests/plain_gl/lane.sh FACTS_PROGRAM COMMAND...
set -u
source "$(dirname "$0")/plain_gl.sh"
facts_program=$1
shift
plain_gl_enter "$facts_program" || exit 1
if ! "$facts_program" | plain_gl_facts_hold; then
    echo "the plain OpenGL lane did not take effect" >&2
    exit 1
fi
exec "$@"
