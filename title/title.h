// The historical game's title over the board: when it shows, its texts from the game state, the
// composed texture, its place in the band between the board's projected top and the window's
// top, and the fading quad. The frame composition calls drawHistoricalTitleGL as its last pass;
// everything the title keeps between frames lives in the run's TitleState.
#pragma once

#include <cstdint>
#include <string>

#include "chess/game.h"
#include "geometry/vec.h"
#include "scene/camera.h"
#include "settings/settings.h"
#include "title/title_fit.h"
#include "title/title_fonts.h"
#include "title/title_raster.h"

// Event, place and year, each trimmed and left out when empty, the first two in capitals,
// joined by " · ".
std::string historicalMetaLine(const ChessGameState& game);
// The texts of the game's title.
HistoricalTitleTexts historicalTitleTexts(const ChessGameState& game);
// The key under which the texture keeps a title: the texts and the names' font.
std::string historicalTitleKey(const HistoricalTitleTexts& texts,
                               const HistoricalTitleFontPack& pack);

// Whether the game state calls for a title: a historical game with a title, not all moves
// played yet, and not ending (mate sequence or fade-out).
bool historicalTitleWanted(const Settings& s, const ChessGameState& state);
// The title's opacity: a smoothed 2.3 s rise from the game's start.
double historicalTitleAlpha(double now, double titleStart);

// The highest window row (from the bottom) that the board and its pieces' height reach on
// screen, turned by the board angle (degrees) and projected as the frame projects them on a
// drawable of width x height; half the height when nothing lies in front.
int projectedSceneTopY(int width, int height, Vec3 eye, Vec3 target, double fieldOfView,
                       double boardAngle);

struct HistoricalTitlePlacement {
    int X;  // centre, window pixels from the left
    int Y;  // centre, window pixels from the bottom
    double Scale;
};

// The composed title as an OpenGL texture; 0 and empty for none. W and H are the title's size
// in pixels; the texture may be larger (or hold the title scaled down), and S and T are the
// texture coordinates of the title's far corner in it.
struct HistoricalTitleTexture {
    uint32_t Name = 0;
    int W = 0;
    int H = 0;
    double S = 0;
    double T = 0;
    std::string Key;
};

// What the title keeps from frame to frame, on the drawing side of the run.
struct TitleState {
    TitleFonts Fonts;
    HistoricalRasterCache RasterCache;
    HistoricalTitleTexture Texture;
    // The game the texture, the rasters and the placement were made for; the title is fitted
    // and placed once per game, so it holds still while the camera moves on, and again only when
    // the drawable's size changes (a display change), so it never lies outside it.
    int Game = 0;
    bool Placed = false;
    FittedTitle Fitted;
    HistoricalTitlePlacement Placement = {0, 0, 0};
    int PlacedWidth = 0;
    int PlacedHeight = 0;
};

// The widest a title may be drawn in a window this wide: 36 pixels narrower.
int historicalTitleMaxWidth(int width);

// Where a texture of texW x texH goes: centred in the band between a margin over the board's
// top row and a margin under the window's top, scaled down (never up) to fit the band and the
// width less 36 pixels.
HistoricalTitlePlacement placeHistoricalTitle(int width, int height, int sceneTop, int texW,
                                              int texH);

// Makes sure the title texture shows these texts; false when no texture could be made.
bool ensureHistoricalTitleTexture(TitleState& title, const std::string& white,
                                  const std::string& black, const std::string& meta,
                                  const HistoricalTitleFontPack& pack);
// The title texture as a quad centred at (centreX, centreY), scaled, its colour and coverage
// multiplied by alpha; nothing when there is no texture or alpha is about 0.
void drawHistoricalTitleTexture(const HistoricalTitleTexture& texture, int centreX, int centreY,
                                double scale, double alpha);
// The title pass: width and height of the client area, the frame's camera and the board angle
// in degrees. A new game drops the last game's texture, rasters and placement; a drawable of
// another height gets fonts of its own (where the platform can make them now), and one of
// another size a new placement.
void drawHistoricalTitleGL(TitleState& title, const Settings& s, const ChessGameState& game,
                           int width, int height, double sceneTime, const CameraPose& camera,
                           double boardAngle);
// Deletes the title texture in the current context, and forgets it.
void clearHistoricalTitleTexture(HistoricalTitleTexture& texture);
// Makes the title's fonts for the drawable the shell has named in title.Fonts, while its context
// is current; the texture and rasters of earlier fonts go.
void initHistoricalTitleGL(TitleState& title);
// Keeps the title's fonts sized for a drawable of this height: when the height differs from the
// one they were made for and the platform's rasteriser is there, they are made again (dropping
// the texture and rasters of the old ones) and the title is placed again.
void fitHistoricalFontsToHeightGL(TitleState& title, int height);
// Releases the title texture, the rasters and every font while the context is still current.
void releaseHistoricalTitleGL(TitleState& title);
