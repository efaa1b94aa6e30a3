#!/usr/bin/env bash
# Installs what is missing, builds Vantrel.scr and runs it under Wine. Arguments are passed to
# the screensaver (default /s, full screen). Without a display it runs in a virtual one for a
# few seconds and saves screenshots under build/screenshots/.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

scripts/install-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows -j"$(nproc)" --target Vantrel

export WINEPREFIX="$root/build/windows/wineprefix"
source scripts/wine-lib.sh
saver="$root/build/windows/Vantrel.scr"
args=("$@")
[ ${#args[@]} -eq 0 ] && args=(/s)

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    wine_prefix_ready
    wine "$saver" "${args[@]}"
    exit $?
fi

shots="$root/build/screenshots"
mkdir -p "$shots"
trap 'wine_stop; display_stop' EXIT
display_start 1280x720
wine_prefix_ready
echo "No display: running in a virtual 1280x720 display ($DISPLAY)."
wine "$saver" "${args[@]}" &
saver_pid=$!
for second in 2 4 6 8; do
    sleep 2
    import -window root "$shots/vantrel-${second}s.png"
done
xdotool key space  # a key press ends the screensaver, as it would for a user
wait "$saver_pid" && status=0 || status=$?
echo "Screenshots saved in $shots:"
ls -1 "$shots"
echo "Vantrel exited with code $status."
