// Composition of one frame: place the camera, set projection and view, draw the board and its
// frame, then the passes in their fixed order. The platform shell advances the run to the
// frame's scene time, calls drawFrameGL with the client size, then presents the buffer.
#pragma once

#include <vector>

#include "geometry/vec.h"
#include "render/run.h"
#include "render/screen_view.h"

// Draws the run as it stands into the current context; only the run's drawing side changes.
// The caller has checked the context and a client area of at least 2 x 2 pixels.
void drawFrameGL(RunState& run, int width, int height, double sceneTime);
// The frame's passes over a view of the run, keeping what they keep in drawing.
void drawSceneGL(const FrameView& frame, RunDrawing& drawing, int width, int height);
// Draws the run as it stands once per screen of a drawable of width x height: the drawable
// cleared, then each screen's picture within its own viewport (nothing of it drawn outside),
// with its own turn of the camera and its own title. The caller gives screens of at least 2 x 2
// pixels inside the drawable; the first takes the run's title, each later one a title of its
// own.
void drawScreensGL(RunState& run, const std::vector<ScreenView>& screens, int width, int height,
                   double sceneTime);

// The 64 squares, turned by the board angle (degrees); the square a1 is black.
void drawBoardGL(RetainedGeometry& retained, double boardAngleDeg);
// The board frame's segments as white lines, turned by the board angle.
void drawBoardFrameGL(RetainedGeometry& retained, const std::vector<Segment>& segments,
                      double boardAngleDeg);
// Lets go of every OpenGL object the run's drawing holds (display lists, the titles' textures
// and the fonts of the screens' titles) while its context is still current; the shells call it
// before they drop the context.
void releaseRunDrawingGL(RunDrawing& drawing);
