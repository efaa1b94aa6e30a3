// The historical game's title over the board: when it shows, its texts from the game state, the
// composed texture, its place in the band between the board's projected top and the window's
// top, and the fading quad. The frame composition calls drawHistoricalTitleGL as its last pass.
#pragma once

#include <cstdint>
#include <string>

#include "chess/game.h"
#include "geometry/vec.h"
#include "title/title_fonts.h"

// The fade-in from the game's start; the first move waits for it too.
constexpr double kTitleFadeInSec = 2.3;

struct HistoricalTitleTexts {
    std::string White;  // in capitals
    std::string Black;  // in capitals; empty for a title without " v "
    std::string Meta;
};

// Event, place and year, each trimmed and left out when empty, the first two in capitals,
// joined by " · ".
std::string historicalMetaLine();
// The texts of the title that gameState holds.
HistoricalTitleTexts historicalTitleTexts();
// The key under which the texture keeps a title: the texts and the names' font.
std::string historicalTitleKey(const HistoricalTitleTexts& texts,
                               const HistoricalTitleFontPack& pack);

// Whether the game state calls for a title: a historical game with a title, not all moves
// played yet, and not ending (mate sequence or fade-out).
bool historicalTitleWanted(const ChessGameState& state);
// The title's opacity: a smoothed 2.3 s rise from the game's start.
double historicalTitleAlpha(double now, double titleStart);

// The highest window row (from the bottom) that the board and its pieces' height reach on
// screen, turned by the board angle (degrees); half the height when nothing lies in front.
int projectedSceneTopY(int width, int height, Vec3 eye, Vec3 target, double fieldOfView,
                       double boardAngle);

struct HistoricalTitlePlacement {
    int X;  // centre, window pixels from the left
    int Y;  // centre, window pixels from the bottom
    double Scale;
};

// Where a texture of texW x texH goes: centred in the band between a margin over the board's
// top row and a margin under the window's top, scaled down (never up) to fit the band and the
// width less 36 pixels.
HistoricalTitlePlacement placeHistoricalTitle(int width, int height, int sceneTop, int texW,
                                              int texH);

// Makes sure the title texture shows these texts; false when no texture could be made.
bool ensureHistoricalTitleTexture(const std::string& white, const std::string& black,
                                  const std::string& meta, const HistoricalTitleFontPack& pack);
// The title texture as a quad centred at (centreX, centreY), scaled, its colour and coverage
// multiplied by alpha; nothing when there is no texture or alpha is about 0.
void drawHistoricalTitleTexture(int centreX, int centreY, double scale, double alpha);
// The title pass: width and height of the client area, the frame's camera (field of view
// vertical, degrees) and the board angle in degrees.
void drawHistoricalTitleGL(int width, int height, double sceneTime, double eyeX, double eyeY,
                           double eyeZ, double targetX, double targetY, double targetZ,
                           double fieldOfView, double boardAngle);
// Deletes one texture name in the current context; the shell lends it to the title texture's
// bookkeeping while its context is current.
void releaseTitleTextureGL(uint32_t texture);
