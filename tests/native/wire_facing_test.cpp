// The overlay's choice of wire segments: edges matched to their faces, the eye carried back
// through a modelview matrix, and the segments of a closed box kept or skipped by where the eye
// stands.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/scalar.h"
#include "render/wire_facing.h"

namespace {

// A unit cube centred on the origin, wound outward, with its twelve edges and two face
// diagonals as wire segments, plus one segment on no face.
Mesh outwardCube() {
    const Vec3 v[8] = {{-0.5, -0.5, -0.5}, {0.5, -0.5, -0.5}, {0.5, 0.5, -0.5}, {-0.5, 0.5, -0.5},
                       {-0.5, -0.5, 0.5},  {0.5, -0.5, 0.5},  {0.5, 0.5, 0.5},  {-0.5, 0.5, 0.5}};
    const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                             {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    Mesh m;
    for (const auto& q : quads) {
        m.Faces.push_back({v[q[0]], v[q[1]], v[q[2]]});
        m.Faces.push_back({v[q[0]], v[q[2]], v[q[3]]});
    }
    const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                              {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& e : edges)
        m.Segments.push_back({v[e[0]], v[e[1]]});
    m.Segments.push_back({v[6], v[4]});  // the top's diagonal, reversed
    m.Segments.push_back({v[0], v[2]});  // the bottom's diagonal
    m.Segments.push_back({{0, 0, 2}, {0, 0, 3}});
    return m;
}

TEST(WireFacing, SegmentsFindTheirFacesEitherWayRound) {
    const Mesh cube = outwardCube();
    SegmentFacesCache cache;
    const std::vector<SegmentFaces>& faces = segmentFacesForMesh(cache, &cube);
    ASSERT_EQ(faces.size(), cube.Segments.size());
    for (size_t i = 0; i < 14; ++i)
        EXPECT_EQ(faces[i].Count, 2) << "segment " << i;
    EXPECT_EQ(faces[12].First / 2, 1);  // both halves of the top
    EXPECT_EQ(faces[12].Second / 2, 1);
    EXPECT_EQ(faces[14].Count, 0);
    EXPECT_EQ(faces[14].First, -1);
}

TEST(WireFacing, SegmentsBetweenTwoFacesTurnedAwayAreSkipped) {
    const Mesh cube = outwardCube();
    SegmentFacesCache segmentFaces;
    FaceNormalsCache faceNormals;
    std::vector<char> visible;
    // From far above: the top's edges and diagonal show, the bottom's and its diagonal do not;
    // the side edges lie between two side faces seen edge-on from straight above, which count
    // as turned away, but the segment on no face always shows.
    markSegmentsFacingEye(segmentFaces, faceNormals, &cube, {0, 0, 10}, visible);
    ASSERT_EQ(visible.size(), cube.Segments.size());
    const char fromAbove[15] = {0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 0, 1};
    for (size_t i = 0; i < visible.size(); ++i)
        EXPECT_EQ(visible[i], fromAbove[i]) << "segment " << i;
    // From a corner above (+x, +y, +z): the three faces there show, with all their edges.
    markSegmentsFacingEye(segmentFaces, faceNormals, &cube, {5, 6, 7}, visible);
    const char fromCorner[15] = {0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 1};
    for (size_t i = 0; i < visible.size(); ++i)
        EXPECT_EQ(visible[i], fromCorner[i]) << "segment " << i;
    // An open edge (one face) always shows.
    Mesh open = cube;
    open.Faces.resize(2);  // the bottom alone
    markSegmentsFacingEye(segmentFaces, faceNormals, &open, {0, 0, 10}, visible);
    EXPECT_EQ(visible[0], 1);
}

TEST(WireFacing, EyeComesBackThroughRotationScaleAndTranslation) {
    // Modelview = T(1, 2, -10) * Rz(30 deg) * S(0.5); the eye (eye-space origin) in model space
    // is S^-1 Rz(-30) (-1, -2, 10).
    const double c = std::cos(kPi / 6), s = std::sin(kPi / 6), k = 0.5;
    const double m[16] = {c * k, s * k, 0, 0, -s * k, c * k, 0, 0, 0, 0, k, 0, 1, 2, -10, 1};
    Vec3 eye;
    ASSERT_TRUE(eyeInModelSpace(m, eye));
    EXPECT_NEAR(eye.X, (c * -1 + s * -2) / k, 1e-12);
    EXPECT_NEAR(eye.Y, (-s * -1 + c * -2) / k, 1e-12);
    EXPECT_NEAR(eye.Z, 10 / k, 1e-12);
    const double flat[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_FALSE(eyeInModelSpace(flat, eye));
}

}  // namespace
