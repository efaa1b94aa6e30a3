// Composition of one frame: place the camera, set projection and view, draw the board and its
// frame, then the passes in their fixed order. The platform shell advances the run to the
// frame's scene time, calls drawFrameGL with the client size, then presents the buffer.
#pragma once

#include <vector>

#include "geometry/vec.h"
#include "render/run.h"

// Draws the run as it stands into the current context, through its multisampled framebuffer when
// the shell set one up; only the run's drawing side changes. The caller has checked the context
// and a client area of at least 2 x 2 pixels.
void drawFrameGL(RunState& run, int width, int height, double sceneTime);
// The frame's passes over a view of the run, keeping what they keep in drawing.
void drawSceneGL(const FrameView& frame, RunDrawing& drawing, int width, int height);

// The 64 squares, turned by the board angle (degrees); the square a1 is black.
void drawBoardGL(RetainedGeometry& retained, double boardAngleDeg);
// The board frame's segments as white lines, turned by the board angle, as wide in a frame of
// `samples` samples a pixel as in one of a single sample.
void drawBoardFrameGL(RetainedGeometry& retained, const std::vector<Segment>& segments,
                      double boardAngleDeg, int samples);
// Lets go of every OpenGL object the run's drawing holds (display lists, the title's texture, the
// multisampled framebuffer) while its context is still current; the shells call it before they
// drop the context.
void releaseRunDrawingGL(RunDrawing& drawing);
