// What every drawing pass receives: one frame's read-only view of the run (its settings, scene
// and game at the frame's scene time and board angle), and the caches the passes keep from frame
// to frame on the drawing side of the run. Drawing never changes the game.
#pragma once

#include <vector>

#include "chess/game.h"
#include "render/face_normals.h"
#include "render/gallery_draw.h"
#include "render/smooth_normals.h"
#include "render/wire_facing.h"
#include "scene/scene.h"
#include "settings/settings.h"

struct FrameView {
    const ::Settings& Settings;
    const ::Scene& Scene;
    const ChessGame& Game;
    double SceneTime;
    double BoardAngleDeg;
};

// Per-mesh data computed once and kept while its mesh stays the same, the gallery's greys kept
// while an entry rests, and the overlay pass's scratch list.
struct RenderCaches {
    FaceNormalsCache FaceNormals;
    SmoothNormalCaches SmoothNormals;
    SegmentFacesCache SegmentFaces;
    KeptGalleryGrays GalleryGrays;
    std::vector<char> VisibleSegments;
};
