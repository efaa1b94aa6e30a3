// The scene's fixed geometry kept where the driver can replay it: display lists (plain OpenGL
// 1.1) of the board, its frame, each piece mesh's faces in the current shading and its wire
// lines, and each hand pose, so that a frame draws a mesh with one call instead of one per
// vertex. A list is compiled on first use and again when its mesh or the look it was compiled
// for changes. The lists live in the context: the shells release them before they drop it, and a
// run drawn into a new context starts from an empty record.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "geometry/vec.h"
#include "hand/hand_pose.h"
#include "render/face_normals.h"

// What a mesh's list holds.
enum class MeshListShape : int {
    FacetedFaces,   // one face normal per face, faces of no area left out
    SmoothedFaces,  // a blended normal per corner
    WireLines,      // the mesh's wire segments
};

// One display list and everything it was compiled from; a list whose inputs differ now is
// compiled again.
struct MeshList {
    MeshFacesStamp Stamp;
    const std::vector<Segment>* Segments = nullptr;
    size_t SegmentCount = 0;
    int64_t SmoothingAmount = 0;  // the smoothed normals' blend, for SmoothedFaces
    unsigned Name = 0;            // the list's OpenGL name; 0 when none is made
};

// A hand pose's list and the positions it was compiled from.
struct HandPoseList {
    const Vec3* Positions = nullptr;
    size_t Count = 0;
    Vec3 First;
    Vec3 Last;
    unsigned Name = 0;
};

// The wire segments' end points as float triples, two per segment in order, for the overlay
// pass that draws only the segments an opaque piece does not hide (glDrawElements over them).
struct WirePoints {
    MeshFacesStamp Stamp;
    const std::vector<Segment>* Segments = nullptr;
    size_t SegmentCount = 0;
    std::vector<float> Points;
};

// The gallery's solids as arrays rebuilt each frame: their greys follow the spotlight.
struct GalleryArrays {
    std::vector<float> Points;
    std::vector<float> Colours;
};

// The board and frame lists, per-mesh lists and the overlay's point arrays, owned by the drawing
// side of a run.
struct RetainedGeometry {
    unsigned Board = 0;
    unsigned BoardFrame = 0;
    const std::vector<Segment>* FrameSegments = nullptr;  // what BoardFrame was compiled from
    size_t FrameSegmentCount = 0;
    std::map<std::pair<const Mesh*, MeshListShape>, MeshList> Lists;
    std::map<const HandPose*, HandPoseList> HandPoses;
    std::map<const Mesh*, WirePoints> Wires;
    std::vector<unsigned> VisibleIndices;  // the overlay's scratch index list
    std::vector<float> Scratch;            // the burst's scratch array
    GalleryArrays Gallery;
};

// Float triples of the segments' end points, A then B of each.
std::vector<float> segmentPoints(const std::vector<Segment>& segments);
// Whether a list compiled from `list`'s inputs still holds for the mesh now.
bool meshListHolds(const MeshList& list, const Mesh* mesh, int64_t smoothingAmount);
// Whether a list compiled from `list`'s positions still holds for the pose now.
bool handPoseListHolds(const HandPoseList& list, const HandPose& pose);
// The number of lists the record holds, for tests and the release check.
size_t retainedListCount(const RetainedGeometry& retained);

struct RenderCaches;
struct Settings;

// The list of the mesh's shape, compiled now when it is missing or no longer holds (the smoothed
// faces also follow the smoothing amount); 0 for a missing mesh. Needs the context current.
unsigned meshListGL(RetainedGeometry& retained, RenderCaches& caches, const Settings& s,
                    const Mesh* mesh, MeshListShape shape);
// The pose's faces as the hand pass shades them, compiled now when missing or no longer holding.
unsigned handPoseListGL(RetainedGeometry& retained, const HandPose& pose);
// The 64 squares in their colours, compiled on first use.
unsigned boardListGL(RetainedGeometry& retained);
// The frame's segments as lines, compiled on first use and again for another list of segments.
unsigned boardFrameListGL(RetainedGeometry& retained, const std::vector<Segment>& segments);
// Draws the mesh's wire segments whose visible[i] is set, as lines, in one call.
void drawVisibleWireSegmentsGL(RetainedGeometry& retained, const Mesh* mesh,
                               const std::vector<char>& visible);
// Draws float triples as triangles, with one RGBA float colour per point when colours is not
// empty, in one call.
void drawTriangleArraysGL(const std::vector<float>& points, const std::vector<float>& colours);
// Empties the record, deleting nothing, when its lists are not those of the current context: it
// was made anew, or lost, without the record's release. Called once per frame, before drawing.
void forgetListsOfAnotherContextGL(RetainedGeometry& retained);
// Deletes every list while the context is current and empties the record.
void releaseRetainedGeometryGL(RetainedGeometry& retained);
