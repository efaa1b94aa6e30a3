// The moving hand during a move: whether it shows, how opaque, closed and lifted it is in the
// current game phase, which prepared pose that selects and where it stands at the moving piece.
// The frame composition draws it with drawMovingHandGL after the piece and explosion passes.
#pragma once

#include <array>
#include <string>

#include "geometry/vec.h"

// What the hand looks like at one instant.
struct HandFrameValues {
    double Opacity;  // 0 to HandOpacity / 100
    double Closure;  // 0 open to 1 closed around the piece; selects the pose
    double Lift;     // 0 at the piece to 1 drawn back and up
};

// The hand of this frame, or Visible false when none is drawn at all.
struct MovingHandState {
    bool Visible;
    int PieceIndex;  // the moving piece in pieces
    HandFrameValues Values;
};

// Where the hand frame stands relative to the moving piece's position, in the board's frame.
struct HandPlacement {
    Vec3 Offset;
    double YawDeg;  // 0 for a white piece, 180 for a black one
};

// The hand's material: front and back, alpha carrying the opacity.
struct HandMaterial {
    std::array<float, 4> AmbientDiffuse;
    std::array<float, 4> Specular;
    std::array<float, 4> Emission;
    float Shininess;
};

// Fades in over the first 28 % of progress u, descends over the first 72 % and closes from
// closingStart to the end.
HandFrameValues handReachValues(double u, double closingStart, double base);
// Opens, rises a little and fades out over the last 16 % of the move's progress e.
HandFrameValues handReleaseValues(double e, double base);
HandFrameValues handHoldValues(double base);

// Reads settings, gameState and pieces.
MovingHandState movingHandState(double sceneTime);
// The pose matching the closure: rounded (halves away from zero) and kept within the list.
int handPoseIndex(double closure, int poseCount);
HandPlacement handPlacementFor(const std::string& kind, bool white, double closure, double lift);
HandMaterial handMaterialFor(bool white, double opacity);

// Draws the hand at the moving piece, or nothing. Expects the camera's view on the modelview
// stack and depth testing on; leaves the modelview as found, blending and lighting off.
void drawMovingHandGL(double sceneTime, double boardAngleDeg);
