// Which wire segments of an opaque piece can show: a segment whose faces all turn away from the
// eye lies behind the piece's own front faces, so the overlay pass skips it rather than have
// the depth test reject it fragment by fragment. Called by the piece drawing pass.
#pragma once

#include <map>
#include <vector>

#include "geometry/vec.h"
#include "render/face_normals.h"

// The faces of the mesh that have a wire segment as one of their edges (matched by the exact
// end points, either way round): the first two found, -1 where there is none, and how many.
struct SegmentFaces {
    int First = -1;
    int Second = -1;
    int Count = 0;
};

struct SegmentFacesEntry {
    MeshFacesStamp Stamp;
    const std::vector<Segment>* Segments = nullptr;
    size_t SegmentCount = 0;
    std::vector<SegmentFaces> Faces;
};

// Segment faces by mesh; the drawing side of a run keeps one.
using SegmentFacesCache = std::map<const Mesh*, SegmentFacesEntry>;

// SegmentFaces of every meshWireSegments entry, in order; computed on first use and kept while
// the mesh's faces stay the same.
const std::vector<SegmentFaces>& segmentFacesForMesh(SegmentFacesCache& cache, const Mesh* mesh);

// The eye's position in the coordinates of a column-major modelview matrix (the origin of eye
// space carried back through it); false when the matrix cannot be inverted.
bool eyeInModelSpace(const double modelview[16], Vec3& eye);

// visible[i] for each wire segment: false only for a segment between exactly two faces that both
// turn away from the eye (an edge of an open surface, of more than two faces or of a face of no
// area always shows).
void markSegmentsFacingEye(SegmentFacesCache& segmentFaces, FaceNormalsCache& faceNormals,
                           const Mesh* mesh, Vec3 eye, std::vector<char>& visible);
