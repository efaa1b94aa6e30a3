// The three passes that draw the captured-piece gallery beside the board, one before each of
// the board's piece passes: software spot-lit grey solids, their translucent wire overlay, or an
// exclusive-or wireframe. The frame composition calls them when captured pieces are displayed.
#pragma once

#include <vector>

#include "chess/gallery.h"
#include "geometry/vec.h"
#include "render/gallery_spotlight.h"
#include "render/smooth_normals.h"
#include "settings/settings.h"

// Where one gallery entry stands this instant, and the turn of its yaw, for placing its points
// and normals in board coordinates (before the board's rotation) the way the pass places them.
struct CapturedPlacement {
    CapturedPieceTransform Transform;
    double Scale;
    double CosYaw;
    double SinYaw;
    CapturedSpotlight Light;  // the spotlight of the entry's row
};

CapturedPlacement capturedPlacementFor(const Settings& s, const CapturedRow& list, int index,
                                       double sceneTime);
// A mesh point scaled, turned and moved to its place in the row.
Vec3 capturedPlacedPoint(const CapturedPlacement& place, Vec3 local);
// A mesh normal turned by the entry's yaw.
Vec3 capturedTurnedNormal(const CapturedPlacement& place, Vec3 local);
// The grey the row's spotlight gives a point of the entry with that normal, both in mesh
// coordinates.
double capturedGrayAt(const CapturedPieceDisplay& entry, const CapturedPlacement& place,
                      Vec3 localPoint, Vec3 localNormal);

// The greys the solid pass sends for an entry, in the order it sends them. In the smoothed style
// one per corner, three per face, from the corner's blended normal; otherwise one per face from
// its centroid and face normal, with -1 for a face of no area, which is not drawn.
std::vector<double> capturedSolidGrays(const Settings& s, SmoothNormalCaches& normals,
                                       const CapturedPieceDisplay& entry,
                                       const CapturedPlacement& place);

// Everything capturedSolidGrays reads, to tell whether kept greys still hold.
struct CapturedShadeInputs {
    MeshFacesStamp Faces;
    bool Smoothed;
    int64_t SmoothingAmount;
    const TriangleVertexNormals* Corners;  // the corner normals blended in the smoothed style
    size_t CornerCount;
    bool White;
    CapturedPlacement Place;
};

struct KeptGrays {
    bool Valid = false;
    CapturedShadeInputs Inputs;
    std::vector<double> Grays;
};

// One slot per entry of each row, by index.
struct KeptGalleryGrays {
    std::vector<KeptGrays> WhiteRow;
    std::vector<KeptGrays> BlackRow;
};

// capturedSolidGrays of the entry at `index` of white's (byWhite) or black's row, kept from an
// earlier frame while the entry's mesh, colour, placement, spotlight and the shading settings are
// all as they were: a piece at rest in its row is shaded once, not every frame.
const std::vector<double>& capturedSolidGraysKept(KeptGalleryGrays& kept, const Settings& s,
                                                  SmoothNormalCaches& normals, bool byWhite,
                                                  int index, const CapturedPieceDisplay& entry,
                                                  const CapturedPlacement& place);

// Smooth shading model for the gallery's solids: the smoothed style with some smoothing.
bool capturedSmoothShadeModel(const Settings& s);
// Opacity of an entry's overlay lines: faint, dimmed with the gallery, and never skipped.
double capturedOverlayAlpha(const Settings& s, const CapturedPieceDisplay& entry, double sceneTime);
// Grey of the overlay lines of a white or a black captured piece.
double capturedOverlayGray(bool pieceWhite);
// Grey an entry's lines exclusive-or into the frame in the wireframe mode, at most 0.35.
double capturedInverseGray(const Settings& s, const CapturedPieceDisplay& entry, double sceneTime);

// The rows of the game's gallery; the caches are the drawing side's (frame_view.h).
// The solids go as vertex arrays (their greys follow the spotlight), the lines from each mesh's
// display list.
struct FrameView;
struct RenderCaches;
struct RetainedGeometry;
void drawCapturedSolidPiecesGL(const FrameView& frame, RenderCaches& caches,
                               RetainedGeometry& retained);
void drawCapturedPieceWireOverlayGL(const FrameView& frame, RenderCaches& caches,
                                    RetainedGeometry& retained);
void drawCapturedWirePiecesInverseGL(const FrameView& frame, RenderCaches& caches,
                                     RetainedGeometry& retained);
