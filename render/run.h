// One screensaver run, owned by the shell that shows it: the settings it runs with, the scene
// built for them, the game played on the board and what the drawing keeps between frames. Each
// frame the shell advances the run to the frame's scene time, then draws it (frame_gl.h).
#pragma once

#include <cstdint>
#include <vector>

#include "chess/game.h"
#include "render/frame_view.h"
#include "render/retained_geometry.h"
#include "render/smooth_edges.h"
#include "scene/scene.h"
#include "settings/settings.h"
#include "title/title.h"

// The drawing side of a run: per-mesh caches, the display lists of its fixed geometry, the
// title's fonts, rasters and texture, and the multisampled framebuffer where edges are smoothed
// through one. Only the drawing and the shell's set-up of its context change it.
struct RunDrawing {
    RenderCaches Caches;
    RetainedGeometry Retained;
    TitleState Title;
    // When a frame shows a picture per monitor, the titles of the pictures after the first, each
    // with fonts sized for its own monitor; the first picture's is Title.
    std::vector<TitleState> ScreenTitles;
    SmoothedFramebuffer Smoothing;
};

// The game's pieces point at the scene's meshes, which stay where they are when the run is moved;
// a copy would point at the original's, so a run is never copied.
struct RunState {
    ::Settings Settings = defaultSettings();
    ::Scene Scene;
    ChessGame Game;
    RunDrawing Drawing;
    double ScannedAt = 0;  // the scene time the user's games were last read on at

    RunState() = default;
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;
    RunState(RunState&&) = default;
    RunState& operator=(RunState&&) = default;
};

// Takes the settings, builds the scene for them, opens the games to deal (reading the first slice
// of a user's source) and starts the first game at scene time 0, the game's random source seeded
// with seed.
void startRun(RunState& run, const Settings& s, uint64_t seed);
// Deals the run's games afresh from the beginning, as startRun does: the random source seeded
// again, the games to deal opened again and the first game started at scene time 0.
void restartRunGames(RunState& run, uint64_t seed);
// Points the game at the scene's meshes and measured widths; startRun does it, and a test that
// builds its own scene does it again.
void attachGameToScene(RunState& run);
// Advances the game to the frame's scene time, reading a slice of the user's games on while
// their source is being read, and, while the run shows the hand, fits a few more of its poses
// (those of the piece it is about to carry at once); called once per frame, before it is drawn.
void advanceRun(RunState& run, double sceneTime);
// Forgets every OpenGL object the drawing holds (display lists, the title's texture, the
// multisampled framebuffer) without deleting any: their context was lost. The next frame makes
// them again in the current context; the fonts and rasters stay.
void forgetContextObjects(RunDrawing& drawing);
// The bytes of a user's source a frame reads: its share of a steady pace since the frame before,
// within a floor and a ceiling.
uint64_t scanBytesForFrame(double sceneTime, double lastSceneTime);
// The run's view of one frame for the drawing passes.
FrameView frameViewOf(const RunState& run, double sceneTime);
