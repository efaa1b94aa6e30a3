/*
 * Compiles the run's fixed geometry into display lists and draws changing selections from
 * client-side arrays. The getters for meshes, poses and the frame return the stored name while its
 * inputs hold; otherwise they delete the old list, note the new inputs and compile again through
 * compileList. The board has no inputs and is compiled once. List names mean something only in the
 * context that made them, so a stale record has to be forgotten before a frame asks for lists.
 */
#include <GL/gl.h>

#include <algorithm>

#include "hand/moving_hand.h"
#include "render/frame_view.h"
#include "render/gl_draw.h"
#include "render/retained_geometry.h"

namespace {

// Compared with a squared length, so a normal shorter than 1e-6 counts as zero.
constexpr double kZeroNormalSq = 1e-12;

// The mesh's faces with one face normal each, skipping faces of zero area.
void sendFacetedFaces(FaceNormalsCache& cache, const Mesh& mesh) {
    const std::vector<Vec3>& normals = faceNormalsForMesh(cache, &mesh);
    glBegin(GL_TRIANGLES);
    for (size_t j = 0; j < mesh.Faces.size(); ++j) {
        const Triangle& t = mesh.Faces[j];
        // Read by the face's index, which relies on the cache giving a normal for each face in the
        // same order.
        const Vec3 n = normals[j];
        if (dot(n, n) < kZeroNormalSq) continue;
        glNormal(n);
        glVertex(t.A);
        glVertex(t.B);
        glVertex(t.C);
    }
    glEnd();
}

// Every face with a blended normal per corner; a zero-area face goes with a zero normal.
void sendSmoothedFaces(SmoothNormalCaches& caches, const Settings& s, const Mesh& mesh) {
    const std::vector<SmoothedFaceNormals>& normals = smoothedFaceNormalsForMesh(caches, s, &mesh);
    // The smaller count bounds the loop, so neither array is read past its end.
    const size_t count = std::min(mesh.Faces.size(), normals.size());
    glBegin(GL_TRIANGLES);
    for (size_t j = 0; j < count; ++j) {
        const Triangle& t = mesh.Faces[j];
        glNormal(normals[j].A);
        glVertex(t.A);
        glNormal(normals[j].B);
        glVertex(t.B);
        glNormal(normals[j].C);
        glVertex(t.C);
    }
    glEnd();
}

void sendSegments(const std::vector<Segment>& segments) {
    glBegin(GL_LINES);
    for (const Segment& s : segments) {
        glVertex(s.A);
        glVertex(s.B);
    }
    glEnd();
}

void sendShape(RenderCaches& caches, const Settings& s, const Mesh& mesh, MeshListShape shape) {
    switch (shape) {
        case MeshListShape::FacetedFaces:
            sendFacetedFaces(caches.FaceNormals, mesh);
            break;
        case MeshListShape::SmoothedFaces:
            sendSmoothedFaces(caches.SmoothNormals, s, mesh);
            break;
        case MeshListShape::WireLines:
            sendSegments(meshWireSegments(&mesh));
            break;
    }
}

// Zeroes the caller's name as well, so a second call does nothing and the record keeps no name of
// a deleted list.
void deleteList(unsigned& name) {
    if (name != 0) glDeleteLists(name, 1);
    name = 0;
}

// A new list holding what send() draws; 0 when the context makes none.
template <typename Send>
unsigned compileList(Send send) {
    const GLuint name = glGenLists(1);
    if (name == 0) return 0;
    // GL_COMPILE records without drawing, so the caller still has to call the list. send() runs
    // just here, so what its lambda captures by reference need not outlive this call.
    glNewList(name, GL_COMPILE);
    send();
    glEndList();
    return name;
}

}  // namespace

unsigned meshListGL(RetainedGeometry& retained, RenderCaches& caches, const Settings& s,
                    const Mesh* mesh, MeshListShape shape) {
    if (!mesh) return 0;
    // Only the smoothed faces depend on a setting; a change of shading picks the other shape.
    const int64_t amount = shape == MeshListShape::SmoothedFaces ? s.SmoothingAmount : 0;
    // The first request adds an empty record, whose Name 0 fails the check below, so first and
    // later compiles take the same path.
    MeshList& list = retained.Lists[{mesh, shape}];
    if (meshListHolds(list, mesh, amount)) return list.Name;
    deleteList(list.Name);
    const std::vector<Segment>& segments = meshWireSegments(mesh);
    list.Stamp = meshFacesStamp(mesh);
    // Noted for every shape, since meshListHolds compares the segments whatever the shape is; a
    // new segment list therefore renews the face lists too.
    list.Segments = &segments;
    list.SegmentCount = segments.size();
    list.SmoothingAmount = amount;
    list.Name = compileList([&] { sendShape(caches, s, *mesh, shape); });
    return list.Name;
}

unsigned handPoseListGL(RetainedGeometry& retained, const HandPose& pose) {
    HandPoseList& list = retained.HandPoses[&pose];
    if (handPoseListHolds(list, pose)) return list.Name;
    deleteList(list.Name);
    const std::vector<Vec3>& p = pose.Positions;
    list.Positions = p.data();
    list.Count = p.size();
    // front() and back() must not be called on an empty vector. The default positions stored
    // instead are not compared while the pose stays empty.
    list.First = p.empty() ? Vec3{} : p.front();
    list.Last = p.empty() ? Vec3{} : p.back();
    list.Name = compileList([&] { sendHandPoseFacesGL(pose); });
    return list.Name;
}

unsigned boardListGL(RetainedGeometry& retained) {
    if (retained.Board != 0) return retained.Board;
    retained.Board = compileList([] {
        glBegin(GL_QUADS);
        for (int rank = 0; rank < 8; ++rank) {
            for (int file = 0; file < 8; ++file) {
                // Squares whose rank and file add up to an odd number pass 1, the others 0: rank
                // 0, file 0 passes 0 and its neighbour on file 1 passes 1.
                glColor((rank + file) % 2 == 1 ? 1 : 0);
                // Taking 4 off centres the board on the origin: file 0 spans x from -4 to -3 and
                // file 7 from 3 to 4.
                double x0 = file - 4;
                double y0 = rank - 4;
                glVertex(x0, y0, 0);
                glVertex(x0 + 1, y0, 0);
                glVertex(x0 + 1, y0 + 1, 0);
                glVertex(x0, y0 + 1, 0);
            }
        }
        glEnd();
    });
    return retained.Board;
}

unsigned boardFrameListGL(RetainedGeometry& retained, const std::vector<Segment>& segments) {
    if (retained.BoardFrame != 0 && retained.FrameSegments == &segments &&
        retained.FrameSegmentCount == segments.size())
        return retained.BoardFrame;
    deleteList(retained.BoardFrame);
    retained.FrameSegments = &segments;
    retained.FrameSegmentCount = segments.size();
    retained.BoardFrame = compileList([&] { sendSegments(segments); });
    return retained.BoardFrame;
}

void drawVisibleWireSegmentsGL(RetainedGeometry& retained, const Mesh* mesh,
                               const std::vector<char>& visible) {
    if (!mesh) return;
    const std::vector<Segment>& segments = meshWireSegments(mesh);
    WirePoints& wire = retained.Wires[mesh];
    const MeshFacesStamp stamp = meshFacesStamp(mesh);
    // A new entry has null Segments, so its points are built on the first call and afterwards only
    // when the mesh or its segments change.
    if (!sameMeshFaces(wire.Stamp, stamp) || wire.Segments != &segments ||
        wire.SegmentCount != segments.size()) {
        wire.Points = segmentPoints(segments);
        wire.Stamp = stamp;
        wire.Segments = &segments;
        wire.SegmentCount = segments.size();
    }
    std::vector<unsigned>& indices = retained.VisibleIndices;
    indices.clear();
    // Flags without a segment and segments without a flag are both left out.
    const size_t count = std::min(visible.size(), segments.size());
    for (size_t i = 0; i < count; ++i) {
        if (!visible[i]) continue;
        // Segment i owns points 2i and 2i + 1 of wire.Points, so segment 3 adds indices 6 and 7.
        indices.push_back(static_cast<unsigned>(2 * i));
        indices.push_back(static_cast<unsigned>(2 * i + 1));
    }
    if (indices.empty()) return;
    glEnableClientState(GL_VERTEX_ARRAY);
    // OpenGL keeps only the pointer and reads the floats during the draw call, so wire.Points must
    // not change before it returns.
    glVertexPointer(3, GL_FLOAT, 0, wire.Points.data());
    glDrawElements(GL_LINES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, indices.data());
    glDisableClientState(GL_VERTEX_ARRAY);
}

void drawTriangleArraysGL(const std::vector<float>& points, const std::vector<float>& colours) {
    const size_t vertices = points.size() / 3;
    const bool coloured = !colours.empty();
    // Three floats make a point and four a colour, so 18 point floats need at least 24 colour
    // floats. With fewer, nothing is drawn, as the draw call would read past the colours' end.
    if (vertices == 0 || (coloured && colours.size() / 4 < vertices)) return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, points.data());
    if (coloured) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, 0, colours.data());
    }
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices));
    // Client state outlasts the call, so both arrays are switched off again lest a later array
    // draw read these pointers.
    if (coloured) glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

// The names are dropped and not deleted because in the current context the same numbers could
// belong to other lists. A record whose Board is 0 is left as it is.
void forgetListsOfAnotherContextGL(RetainedGeometry& retained) {
    // The board's list is made first and kept for the record's life: the one to ask about.
    if (retained.Board != 0 && glIsList(retained.Board) != GL_TRUE) retained = RetainedGeometry{};
}

void releaseRetainedGeometryGL(RetainedGeometry& retained) {
    deleteList(retained.Board);
    deleteList(retained.BoardFrame);
    for (auto& entry : retained.Lists)
        deleteList(entry.second.Name);
    for (auto& entry : retained.HandPoses)
        deleteList(entry.second.Name);
    // The names are already 0 here; this also drops the noted inputs, the wire points and the
    // scratch arrays, so the next use starts from nothing.
    retained = RetainedGeometry{};
}
