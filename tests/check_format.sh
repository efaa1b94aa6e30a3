#!/usr/bin/env bash
# Fails when a C++ source of the project differs from what the checked-in .clang-format makes of
# it, naming each such file.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
mapfile -t files < <(find . -path ./build -prune -o -path ./.git -prune -o \
    \( -name '*.cpp' -o -name '*.h' \) -print | sort)
status=0
for f in "${files[@]}"; do
    if ! clang-format --dry-run -Werror "$f" >/dev/null 2>&1; then
        echo "not formatted: ${f#./} (run: clang-format -i ${f#./})"
        status=1
    fi
done
[ $status -eq 0 ] && echo "${#files[@]} files formatted"
exit $status
