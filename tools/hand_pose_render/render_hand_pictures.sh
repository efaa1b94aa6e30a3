#!/bin/sh
# Renders the pictures in docs/hand/ from a native build: the hand model as tabulated and in its
# open pose (back, thumb side, palm, little finger side), and fitted grips around stand-ins at
# closures 0, 0.5 and 1. Run from the repository root after `cmake --build --preset linux`.
set -e
build=build/linux
out=docs/hand
tmp=$(mktemp -d)
render=$build/tools/mesh_render/mesh_render
$build/tools/hand_pose_render/hand_pose_render "$tmp" --kind King --closures 0,0.5,1 --rest
$build/tools/hand_pose_render/hand_pose_render "$tmp" --kind Pawn --closures 0,0.5,1
$build/tools/hand_pose_render/hand_pose_render "$tmp" --kind Queen --closures 1
$render $out/hand_rest_views.png --views 4 --size 360 --pitch 8 "$tmp/hand_rest_standing.obj"
$render $out/hand_open_views.png --views 4 --size 360 --pitch 8 "$tmp/hand_open_standing.obj"
$render $out/hand_open_wire.png --views 2 --size 480 --pitch 8 --wire "$tmp/hand_open_standing.obj"
for kind in King Pawn; do
    for c in 0.00 0.50 1.00; do
        $render $out/grip_${kind}_$c.png --views 3 --yaw 30 --size 360 --pitch 25 \
            "$tmp/${kind}_$c.obj"
    done
done
$render $out/grip_Queen_1.00.png --views 3 --yaw 30 --size 360 --pitch 25 "$tmp/Queen_1.00.obj"
rm -r "$tmp"
