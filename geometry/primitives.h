// The small solids the piece builders add to their turned bodies: the bishop's and queen's balls,
// the rook's battlements, the king's cross and the queen's crown points. Each is wound outward.
#pragma once

#include "geometry/vec.h"

// An ellipsoid of stacks bands (at least 3) and slices meridians (at least 6) around
// (cx, cy, cz) with radii rx, ry, rz; no degenerate triangles at the poles.
Mesh makeEllipsoidMesh(int stacks, int slices, double cx, double cy, double cz, double rx,
                       double ry, double rz);
// One battlement: the part of a thick ring between two radii, two heights and two angles
// (radians), in segments steps (at least 2) around the arc; open at the bottom.
Mesh makeAnnularTurret(int segments, double innerRadius, double outerRadius, double bottomZ,
                       double topZ, double centreAngle, double angularWidth);
// The axis-aligned box between two corners (x0 < x1, y0 < y1, z0 < z1).
Mesh makeBoxMesh(double x0, double y0, double z0, double x1, double y1, double z1);
// A square pyramid on the base square of half-side halfSide around (cx, cy) at baseZ, turned by
// rotation (radians), with its apex above the centre at apexZ.
Mesh makeSquarePyramid(double cx, double cy, double baseZ, double halfSide, double apexZ,
                       double rotation);
