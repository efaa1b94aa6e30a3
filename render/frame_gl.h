// Composition of one frame: advance the game, place the camera, set projection and view, draw
// the board and its frame, then the passes in their fixed order. The platform shell calls it
// with the client size and the frame's scene time, then presents the buffer.
#pragma once

// Advances the game to the frame's scene time, then draws the frame into the current context.
// The caller has checked the context and a client area of at least 2 x 2 pixels.
void drawSceneFrameGL(int width, int height, double sceneTime);
// Draws the scene as the game state now stands, without advancing it.
void drawSceneGL(int width, int height, double sceneTime);

// The 64 squares, turned by the board angle (degrees); the square a1 is black.
void drawBoardGL(double boardAngleDeg);
// The board frame's segments as white lines, turned by the board angle.
void drawBoardFrameGL(double boardAngleDeg);
