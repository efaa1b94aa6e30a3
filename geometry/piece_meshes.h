// The six chess pieces: turned bodies from their profiles with the added solids of each kind,
// the knight's sculpted head and the bishop's notched mitre. The scene builds each kind once.
#pragma once

#include "geometry/revolved.h"
#include "geometry/vec.h"

// Bottom-to-top profiles. The pawn and the bishop end on the axis; the others in a flat cap.
Profile pawnProfile();
Profile rookProfile();
Profile knightBaseProfile();
Profile bishopOutline();
// The outline's first eight points, five points read off it around the notch, its last two.
Profile bishopBodyProfile();
Profile queenProfile();
Profile kingProfile();

// The outline's radius at a height, interpolated between the first pair of points that
// brackets it; 0 when none does.
double profileRadiusAt(const Profile& outline, double height);
// Presses the mitre's groove into a point: within 66 degrees of +y and between heights 0.99
// and 1.022 the point moves toward the axis by up to 0.052; elsewhere it is returned unchanged.
Vec3 bishopNotch(Vec3 p);

Mesh makeRookMesh(int n);
Mesh makeKnightMesh(int n);
Mesh makeBishopMesh(int n);
Mesh makeQueenMesh(int n);
Mesh makeKingMesh(int n);
