// The capture and checkmate bursts: which piece bursts at this instant, the colour and flight
// distance of its fragments, each fragment's spin, and the pass that draws them. The frame
// composition calls drawGameExplosionGL after the piece passes and before the hand.
#pragma once

#include "chess/game.h"
#include "geometry/vec.h"
#include "render/frame_view.h"

// What the game phase makes of the burst at one instant.
struct BurstFrame {
    bool Active;     // a burst is under way and its piece is in the list
    bool Mate;       // the mated king's burst rather than a capture's
    int PieceIndex;  // the bursting piece in the game's pieces
    double Progress;
    // One colour for every fragment, alpha last.
    double R, G, B, A;
    double Distance;  // how far each fragment has flown along its direction
};

// The burst of the game's current phase for a piece list of pieceCount entries; inactive
// outside the two burst phases, when no game is active, or when its piece is not in the list.
BurstFrame burstFrameFor(const ChessGameState& game, int pieceCount, double sceneTime);
// The spin of fragment i at progress p, degrees: a fixed start turn plus a steady spin.
double fragmentSpinDeg(int fragmentIndex, double progress);
// The spin axis of a fragment flying along direction; it passes through the piece's origin.
Vec3 fragmentSpinAxis(Vec3 direction);

// A fragment's corner p after the fragment has turned spinDeg about axis (through the piece's
// origin, right-handed as glRotate turns) and then flown `distance` along direction.
Vec3 flownFragmentPoint(Vec3 p, Vec3 direction, double distance, double spinDeg, Vec3 axis);

// Draws the fragments of the current burst, unlit and translucent, turned by the board angle;
// they go in one array, turned and moved here, the array kept in retained's scratch.
struct RetainedGeometry;
void drawGameExplosionGL(const FrameView& frame, RetainedGeometry& retained);
