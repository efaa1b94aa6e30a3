// The three passes that draw the pieces standing on the board, selected by the render mode:
// lit solid triangles, a translucent wire overlay on top of them, or an inverting wireframe.
// The frame composition calls them with the frame's view of the run; each mesh is drawn from its
// display list (retained_geometry.h).
#pragma once

#include "render/frame_view.h"
#include "render/retained_geometry.h"

// Lit, filled pieces, faceted or with smoothed corner normals.
void drawSolidPiecesGL(const FrameView& frame, RenderCaches& caches, RetainedGeometry& retained);
// The pieces' edges as translucent lines over the solid pieces.
void drawPieceWireOverlayGL(const FrameView& frame, RenderCaches& caches,
                            RetainedGeometry& retained);
// The pieces' edges alone, exclusive-ored into the frame so they invert what lies behind;
// a glowing piece is drawn in translucent red on top instead.
void drawWirePiecesInverseGL(const FrameView& frame, RenderCaches& caches,
                             RetainedGeometry& retained);
