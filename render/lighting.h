// The shared fixed-function state of the board's piece passes: the light, a piece's material,
// its visual state in the current game phase, blending, and its pose including a mated king's
// topple. The values are computed by portable functions; the *GL functions send them.
#pragma once

#include <array>

#include "chess/game.h"
#include "settings/settings.h"

// Light 0 as the piece passes send it.
struct LightSetup {
    bool SmoothShading;             // GL_SMOOTH rather than GL_FLAT
    std::array<float, 4> Position;  // world position, w = 1
    std::array<float, 4> Ambient;   // grey, alpha 1
    std::array<float, 4> Diffuse;   // grey, alpha 1
    std::array<float, 4> Specular;  // grey, alpha 1
};

// The material of one board piece, front and back.
struct PieceMaterial {
    std::array<float, 4> AmbientDiffuse;
    std::array<float, 4> Specular;
    std::array<float, 4> Emission;
    float Shininess;
};

// What the current game phase makes of one piece.
struct PieceVisualState {
    bool Hidden;   // not drawn at all
    bool Glow;     // drawn in the capture glow colour
    double Alpha;  // opacity in [0, 1]
};

// The placement of a piece: translation, yaw, and the topple of a mated king.
struct PiecePose {
    Vec3 Position;
    double YawDeg;
    bool Toppling;      // a mated king in the phases that lay it down
    double ToppleDeg;   // about the piece's own x axis, after its yaw
    double ToppleLift;  // raise of the base point
};

// The moving light circles the board's axis and swings in height; the fixed one stands at the
// front right of White's side.
constexpr double kLightOrbitRate = 0.18;  // radians of orbit per scene second
constexpr double kLightOrbitRadius = 5.7;
constexpr double kLightMeanHeight = 6.5;
constexpr double kLightHeightSwing = 1.2;
constexpr double kLightSwingRate = 0.53;  // of the orbit angle
constexpr Vec3 kFixedLightPosition{5.5, -3.5, 7.0};

// Opacity from which a piece is drawn opaque, with blending off.
constexpr double kOpaqueAlpha = 0.999;

LightSetup lightSetupFor(const Settings& s, double sceneTime);
PieceMaterial pieceMaterialFor(const Settings& s, bool white, bool glow, double alpha);
// The visual state of the game's piece at index; hidden for an index outside the list or a
// captured piece, fully shown when no game is active.
PieceVisualState pieceVisualState(const Settings& s, const ChessGame& game, int index,
                                  double sceneTime);
bool blendsAtAlpha(double alpha);
PiecePose piecePose(const ChessGameState& game, const PieceInstance& piece, double sceneTime);

// Enables lighting, light 0 and normalisation for the pass that follows; called with the
// camera's view alone on the modelview stack, so the light stands in the world.
void setupLightingGL(const Settings& s, double sceneTime);
void setPieceMaterialGL(const Settings& s, bool white, bool glow, double alpha);
// Blending on (source alpha) below kOpaqueAlpha, off from it.
void setBlendForAlpha(double alpha);
// Back faces culled from kOpaqueAlpha on, drawn below it. The pieces are closed and wound
// outward, so an opaque one hides its back faces anyway; a translucent one shows them through.
// The caller disables GL_CULL_FACE after its pass.
void setCullingForAlpha(double alpha);
// Multiplies the piece's placement onto the modelview matrix; the caller pushes and pops.
void applyPiecePoseGL(const ChessGameState& game, const PieceInstance& piece, double sceneTime);
