#!/usr/bin/env bash
# Fails when a C++ source of the project differs from what the checked-in .clang-format makes of
# it, naming each such file. One clang-format run reads them all.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
mapfile -t files < <(find . -path ./build -prune -o -path ./.git -prune -o \
    \( -name '*.cpp' -o -name '*.h' \) -print | sort)
report=$(clang-format --dry-run -Werror "${files[@]}" 2>&1) && status=0 || status=1
mapfile -t unformatted < <(sed -n 's|^\./\([^:]*\):[0-9]*:[0-9]*: error: .*|\1|p' <<<"$report" |
    sort -u)
for f in "${unformatted[@]}"; do
    echo "not formatted: $f (run: clang-format -i $f)"
done
if [ $status -ne 0 ] && [ ${#unformatted[@]} -eq 0 ]; then
    echo "clang-format failed: $report"
fi
[ $status -eq 0 ] && echo "${#files[@]} files formatted"
exit $status
