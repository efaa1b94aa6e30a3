// The moving hand during a move: whether it shows, how opaque, closed and lifted it is in the
// current game phase, which prepared pose that selects and where it stands at the moving piece.
// The frame composition lights it and draws it with drawMovingHandGL after the piece and
// explosion passes.
#pragma once

#include <array>
#include <optional>

#include "chess/game.h"
#include "geometry/vec.h"
#include "hand/grip_targets.h"
#include "hand/hand_pose.h"
#include "settings/settings.h"

// What the hand looks like at one instant.
struct HandFrameValues {
    double Opacity;  // 0 to HandOpacity / 100
    double Closure;  // 0 open to 1 closed around the piece; selects the pose
    double Lift;     // 0 at the piece to 1 drawn back and up
};

// The hand of this frame, or Visible false when none is drawn at all.
struct MovingHandState {
    bool Visible;
    int PieceIndex;  // the moving piece in the game's pieces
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

// Invisible when the hand is off or no poses were built for it.
MovingHandState movingHandState(const Settings& s, const ChessGame& game, const HandPoses& poses,
                                double sceneTime);
// The pose matching the closure: rounded (halves away from zero) and kept within the list.
int handPoseIndex(double closure, int poseCount);
HandPlacement handPlacementFor(const PieceGripTarget& target, bool white, double closure,
                               double lift);
HandMaterial handMaterialFor(bool white, double opacity);

// Everything the hand pass sends for one frame.
struct MovingHandDrawing {
    const HandPose* Pose;  // the prepared pose for the closure
    Vec3 PiecePos;         // where the moving piece stands this instant
    HandPlacement Place;
    HandMaterial Material;
};

// The hand of this frame ready to draw, or none when nothing would show: hidden, about
// transparent, or without a pose for the piece's kind.
std::optional<MovingHandDrawing> movingHandDrawing(const Settings& s, const ChessGame& game,
                                                   const HandPoses& poses,
                                                   const GripTargets& targets, double sceneTime);

// Sends a pose's faces as triangles, one normal per face, faces of no area left out; the hand
// pass draws them, or a display list compiled from them.
void sendHandPoseFacesGL(const HandPose& pose);
// Draws the hand at the moving piece: the pose's display list when one is given, its faces sent
// one by one otherwise. Expects the camera's view on the modelview stack, the light set up and
// depth testing on; leaves the modelview as found, blending and lighting off.
void drawMovingHandGL(const MovingHandDrawing& hand, double boardAngleDeg, unsigned poseList = 0);
