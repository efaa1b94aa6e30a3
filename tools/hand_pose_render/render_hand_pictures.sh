#!/bin/sh
# Renders the pictures in docs/hand/ from a native build: the hand model as tabulated and in its
# open pose (back, thumb side, palm, little finger side), and for each of the six pieces (High
# detail) the fitted grip at closures 0, 0.5 and 1 as the drawing places it: one row per closure,
# seen from the thumb's side, from the fingers' side, from behind the hand as the camera mostly
# sees it, and from above with the hand cut away above the grip, which shows the thumb against
# the fingers. Needs ImageMagick to put the views together. Run from the repository root after
# `cmake --build --preset linux`.
set -e
build=build/linux
out=docs/hand
tmp=$(mktemp -d)
render=$build/tools/mesh_render/mesh_render
poses=$build/tools/hand_pose_render/hand_pose_render
mkdir -p "$out"
rm -f "$out"/grip_*.png
$poses "$tmp" --kind King --closures 1 --rest >/dev/null
$render $out/hand_rest_views.png --views 4 --size 360 --pitch 8 "$tmp/hand_rest_standing.obj"
$render $out/hand_open_views.png --views 4 --size 360 --pitch 8 "$tmp/hand_open_standing.obj"
$render $out/hand_open_wire.png --views 2 --size 480 --pitch 8 --wire "$tmp/hand_open_standing.obj"
for picture in hand_rest_views hand_open_views hand_open_wire; do
    convert "$out/$picture.png" -strip -define png:compression-level=9 "$out/$picture.png"
done
for kind in Pawn Rook Knight Bishop Queen King; do
    $poses "$tmp" --kind $kind --closures 0,0.5,1 | tail -n 3
    rows=""
    for c in 0.00 0.50 1.00; do
        objs="--together $tmp/${kind}_piece.obj $tmp/${kind}_${c}_hand.obj"
        $render "$tmp/thumb.png" --views 1 --yaw 90 --size 300 --pitch 10 $objs
        $render "$tmp/fingers.png" --views 1 --yaw 210 --size 300 --pitch 10 $objs
        $render "$tmp/behind.png" --views 1 --yaw 330 --size 300 --pitch 20 $objs
        $render "$tmp/above.png" --views 1 --size 300 --pitch 89 \
            --together $tmp/${kind}_piece.obj $tmp/${kind}_${c}_grip_band.obj
        convert "$tmp/thumb.png" "$tmp/fingers.png" "$tmp/behind.png" "$tmp/above.png" +append \
            "$tmp/row_$c.png"
        rows="$rows $tmp/row_$c.png"
    done
    convert $rows -append -strip -define png:compression-level=9 "$out/grip_$kind.png"
done
rm -r "$tmp"
