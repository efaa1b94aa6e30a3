#!/bin/sh
# Renders the pictures in docs/ from a native build: the piece turntable, the starting position
# from the initial camera in each render mode and shading style, and the hand carrying a piece.
# PNGs are recompressed with ImageMagick when it is installed.
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
bin="$root/build/linux/tools"
out="$root/docs"
mkdir -p "$out"
"$bin/piece_gallery/piece_gallery" turntable "$out/pieces-turntable.png" --cell 160 --smoothed
"$bin/scene_render/scene_render" "$out/render-solid.png" --mode solid
"$bin/scene_render/scene_render" "$out/render-solid-smoothed.png" --mode solid --shading smoothed
"$bin/scene_render/scene_render" "$out/render-overlay.png" --mode overlay
"$bin/scene_render/scene_render" "$out/render-overlay-smoothed.png" --mode overlay \
    --shading smoothed
"$bin/scene_render/scene_render" "$out/render-wireframe.png" --mode wireframe
# The hand carrying a piece: the game played with the hand shown until 60 % into a move.
for mode in solid wireframe; do
    "$bin/scene_render/scene_render" "$out/hand-$mode.png" --mode $mode --hand 4 0.6 --seed 3 \
        --after 40 --distance 6.5
done
if command -v convert >/dev/null 2>&1 && convert -version 2>/dev/null | grep -q ImageMagick; then
    for f in "$out"/pieces-turntable.png "$out"/render-*.png "$out"/hand-solid.png \
        "$out"/hand-wireframe.png; do
        convert "$f" -strip -define png:compression-level=9 "$f"
    done
fi
