// The six piece meshes: sizes at every detail, the order of their parts, the knight's optional
// lists and the bishop's notch.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "geometry/knight_head_table.h"
#include "geometry/piece_meshes.h"
#include "geometry/primitives.h"
#include "geometry/scalar.h"

namespace {

// The tolerance is absolute and applies to each axis separately; the default of 1e-12 allows for
// rounding in values around 1 and nothing more.
void expectVec(Vec3 actual, Vec3 expected, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
    EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}

// Compares exactly and corner by corner, so the same triangle starting from another corner counts
// as different. Exact equality holds because both sides come from the same calls with the same
// arguments.
bool sameTriangle(const Triangle& a, const Triangle& b) {
    auto same = [](Vec3 p, Vec3 q) { return p.X == q.X && p.Y == q.Y && p.Z == q.Z; };
    return same(a.A, b.A) && same(a.B, b.B) && same(a.C, b.C);
}

// The pawn is a single revolved profile with no added solids, wrapped here to give it the
// Mesh(int) form that PieceBuilder stores.
Mesh makePawnMesh(int n) {
    return makeRevolvedMesh(pawnProfile(), n);
}

struct PieceBuilder {
    const char* kind;
    std::function<Mesh(int)> build;
    Profile profile;  // the body's profile, for the lowest band
};

// The order is that of the rows in the size table below, which is indexed by position here. The
// table has six rows, so a builder added to this list needs a row there too.
std::vector<PieceBuilder> builders() {
    return {{"Pawn", makePawnMesh, pawnProfile()},
            {"Rook", makeRookMesh, rookProfile()},
            {"Knight", makeKnightMesh, knightBaseProfile()},
            {"Bishop", makeBishopMesh, bishopBodyProfile()},
            {"Queen", makeQueenMesh, queenProfile()},
            {"King", makeKingMesh, kingProfile()}};
}

TEST(PieceMeshes, SegmentAndTriangleCountsAtEveryDetail) {
    // Every count grows linearly with n, on top of a fixed share from parts whose detail does not
    // follow n. The rook has 352 + 17n segments: 488 at 8, 522 at 10 and 607 at 15.
    struct Sizes {
        size_t segments, faces;
    };
    // Per kind in builder order, at n = 8, 10, 15.
    const Sizes expected[6][3] = {
        {{144, 144}, {180, 180}, {270, 270}},  // Pawn
        {{488, 320}, {522, 356}, {607, 446}},  // Rook
        {{527, 373}, {541, 389}, {576, 429}},  // Knight
        {{304, 284}, {360, 340}, {500, 480}},  // Bishop
        {{348, 320}, {394, 368}, {509, 488}},  // Queen
        {{176, 184}, {214, 224}, {309, 324}},  // King
    };
    const int details[3] = {8, 10, 15};
    std::vector<PieceBuilder> all = builders();
    for (size_t k = 0; k < all.size(); ++k) {
        for (int d = 0; d < 3; ++d) {
            Mesh m = all[k].build(details[d]);
            EXPECT_EQ(m.Segments.size(), expected[k][d].segments)
                << all[k].kind << " n=" << details[d];
            EXPECT_EQ(m.Faces.size(), expected[k][d].faces) << all[k].kind << " n=" << details[d];
        }
    }
}

TEST(PieceMeshes, FaceOrderBeginsAtTheFootAndNoFaceIsDegenerate) {
    for (const PieceBuilder& b : builders()) {
        for (int n : {8, 10, 15}) {
            Mesh m = b.build(n);
            const Triangle& first = m.Faces.front();
            // The second profile point closes the lowest band, so the first face must lie between
            // height 0 and this one.
            const double top = b.profile[1].Height;
            for (Vec3 p : {first.A, first.B, first.C}) {
                EXPECT_GE(p.Z, 0) << b.kind;
                EXPECT_LE(p.Z, top) << b.kind;
            }
            // The first corner is on the foot ring at angle 0, which also requires the profile to
            // start at height 0.
            expectVec(first.A, {b.profile[0].Radius, 0, 0});
            // The cross product's length is twice the triangle's area, so a face with two
            // coinciding corners, as where a ring shrinks to a point on the axis, would give 0 and
            // fail.
            for (const Triangle& t : m.Faces)
                EXPECT_GT(length(cross(sub(t.B, t.A), sub(t.C, t.A))), 1e-9) << b.kind;
        }
    }
}

TEST(PieceMeshes, OnlyTheKnightFillsItsOptionalListsWithItsMainLists) {
    for (const PieceBuilder& b : builders()) {
        Mesh m = b.build(10);
        // The kind is a C string, and comparing it directly with a literal would compare pointers
        // instead of text.
        if (std::string(b.kind) == "Knight") {
            ASSERT_EQ(m.WireSegments.size(), m.Segments.size());
            // This has to stop the test on a mismatch, because the loop below indexes FragFaces by
            // the size of Faces.
            ASSERT_EQ(m.FragFaces.size(), m.Faces.size());
            for (size_t i = 0; i < m.Faces.size(); ++i)
                EXPECT_TRUE(sameTriangle(m.FragFaces[i], m.Faces[i]));
        } else {
            EXPECT_TRUE(m.WireSegments.empty()) << b.kind;
            EXPECT_TRUE(m.FragFaces.empty()) << b.kind;
            // Comparing addresses shows that with an empty optional list the accessor hands back
            // the main list itself and not a copy.
            EXPECT_EQ(&meshWireSegments(&m), &m.Segments);
            EXPECT_EQ(&meshFragFaces(&m), &m.Faces);
        }
    }
}

TEST(PieceMeshes, KnightHeadFollowsItsBaseInTableOrder) {
    const int n = 10;
    Mesh base = makeRevolvedMesh(knightBaseProfile(), n);
    Mesh knight = makeKnightMesh(n);
    const Vec3 a{knightHeadVertices[knightHeadTriangles[0][0]][0],
                 knightHeadVertices[knightHeadTriangles[0][0]][1],
                 knightHeadVertices[knightHeadTriangles[0][0]][2]};
    // The base's face count is the index of the first head face, so the knight must have more
    // faces than that before it is read.
    ASSERT_GT(knight.Faces.size(), base.Faces.size());
    expectVec(knight.Faces[base.Faces.size()].A, a);
    EXPECT_EQ(knight.Faces.size(), base.Faces.size() + kKnightHeadTriangleCount);
    // The head's first segment is its first triangle's first edge, from the lower index.
    const int i = knightHeadTriangles[0][0], j = knightHeadTriangles[0][1];
    // An edge listed as 7 to 3 is expected to start at vertex 3.
    const int lo = std::min(i, j);
    expectVec(knight.Segments[base.Segments.size()].A,
              {knightHeadVertices[lo][0], knightHeadVertices[lo][1], knightHeadVertices[lo][2]});
}

TEST(PieceMeshes, AddedSolidsFollowTheBodyInOrder) {
    const int n = 15;
    // Rook: the first battlement is centred on +x, right after the body.
    Mesh rook = makeRookMesh(n);
    // The body's face count is the index of the first added solid, provided it is built with the
    // same n as the whole piece.
    const size_t rookBody = makeRevolvedMesh(rookProfile(), n).Faces.size();
    Mesh battlement = makeAnnularTurret(3, 0.275, 0.36, 0.91, 1.055, 0, 0.39);
    EXPECT_TRUE(sameTriangle(rook.Faces[rookBody], battlement.Faces[0]));
    // The eighth battlement stands at 7 times 45 degrees, or 315.
    Mesh lastBattlement = makeAnnularTurret(3, 0.275, 0.36, 0.91, 1.055, 7 * kPi / 4, 0.39);
    EXPECT_TRUE(sameTriangle(rook.Faces.back(), lastBattlement.Faces.back()));

    // Queen: eight crown points, then the ball last.
    Mesh queen = makeQueenMesh(n);
    Mesh ball = makeEllipsoidMesh(5, 10, 0, 0, 1.315, 0.075, 0.075, 0.075);
    EXPECT_TRUE(sameTriangle(queen.Faces.back(), ball.Faces.back()));
    const size_t queenBody = makeRevolvedMesh(queenProfile(), n).Faces.size();
    Mesh firstPoint = makeSquarePyramid(0.225, 0, 1.085, 0.052, 1.285, 0);
    EXPECT_TRUE(sameTriangle(queen.Faces[queenBody], firstPoint.Faces[0]));

    // King: the upright, then the crossbar along x, seen face-on from the players' sides.
    Mesh king = makeKingMesh(n);
    // The crossbar is the last 12 faces, two for each side of a box, and this picks its third
    // face, which belongs to the top.
    const Triangle& crossbarTop = king.Faces[king.Faces.size() - 12 + 2];
    EXPECT_DOUBLE_EQ(crossbarTop.A.Z, 1.37);
    double maxX = 0, maxY = 0, maxZ = 0;
    for (const Triangle& t : king.Faces) {
        for (Vec3 p : {t.A, t.B, t.C}) {
            // Corners at or below 1.2 are left out so that the body's width cannot hide the
            // cross's; the height is taken over all corners.
            if (p.Z > 1.2) maxX = std::max(maxX, std::fabs(p.X));
            if (p.Z > 1.2) maxY = std::max(maxY, std::fabs(p.Y));
            maxZ = std::max(maxZ, p.Z);
        }
    }
    EXPECT_DOUBLE_EQ(maxX, 0.2);
    EXPECT_DOUBLE_EQ(maxY, 0.055);
    EXPECT_DOUBLE_EQ(maxZ, 1.45);

    // Bishop: the ball is merged after the notch and keeps its shape.
    Mesh bishop = makeBishopMesh(n);
    // The ball keeps its detail of 4 and 10 although the bishop is built at 15.
    Mesh mitreBall = makeEllipsoidMesh(4, 10, 0, 0, 1.247, 0.084, 0.084, 0.042);
    EXPECT_TRUE(sameTriangle(bishop.Faces.back(), mitreBall.Faces.back()));
}

TEST(PieceMeshes, OverallHeights) {
    struct Case {
        std::function<Mesh(int)> build;
        // Where a ball tops the piece, this is its centre plus its vertical radius: 1.315 + 0.075
        // = 1.39 for the queen, 1.247 + 0.042 = 1.289 for the bishop.
        double height;
    } cases[] = {{makePawnMesh, 0.92},
                 {makeRookMesh, 1.055},
                 {makeQueenMesh, 1.39},
                 {makeKingMesh, 1.45},
                 {makeBishopMesh, 1.289}};
    for (const Case& c : cases) {
        // The starting values are wrong on purpose for every case, so a mesh without faces fails
        // both checks.
        double top = 0, bottom = 1;
        for (const Triangle& t : c.build(10).Faces) {
            for (Vec3 p : {t.A, t.B, t.C}) {
                top = std::max(top, p.Z);
                bottom = std::min(bottom, p.Z);
            }
        }
        EXPECT_NEAR(top, c.height, 1e-12);
        EXPECT_EQ(bottom, 0);
    }
}

TEST(BishopProfile, FifteenPointsWithTheNotchRingsReadOffTheOutline) {
    Profile body = bishopBodyProfile();
    ASSERT_EQ(body.size(), 15u);
    // The middle three are the groove's bottom edge, deepest height and top edge; the outer two
    // lie just beyond it and keep the outline's radius. At 1.006 the slope gives 0.25 - 0.096 /
    // 0.19 * 0.09, about 0.2045.
    const double heights[5] = {0.97, 0.99, 1.006, 1.022, 1.042};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(body[8 + k].Height, heights[k]);
        // Between (0.25, 0.91) and (0.16, 1.1).
        EXPECT_NEAR(body[8 + k].Radius, 0.25 - (heights[k] - 0.91) / 0.19 * 0.09, 1e-12);
    }
    EXPECT_EQ(body[7].Height, 0.91);
    EXPECT_EQ(body[13].Radius, 0.16);
    EXPECT_EQ(body[14].Radius, 0);
    // Above the outline the radius is 0; at height 0 it is the foot's.
    EXPECT_EQ(profileRadiusAt(bishopOutline(), 2.0), 0);
    EXPECT_EQ(profileRadiusAt(bishopOutline(), 0.0), 0.34);
}

// The ring of the bishop's body at the deepest height of the groove, by angle in degrees.
std::vector<std::pair<double, double>> notchRingRadii(int n) {
    Mesh m = makeBishopMesh(n);
    // Neighbouring triangles share corners, so each ring point turns up several times and is kept
    // once, by its position.
    std::set<std::pair<long, long>> seen;
    std::vector<std::pair<double, double>> ring;
    for (const Triangle& t : m.Faces) {
        for (Vec3 p : {t.A, t.B, t.C}) {
            // Exact comparison works because the profile holds this very height and the notch
            // leaves Z unchanged. Points on the axis are skipped, having no meaningful angle.
            if (p.Z != 1.006 || std::hypot(p.X, p.Y) < 1e-9) continue;
            // Rounding to 1e-9 merges copies that differ by rounding error; a coordinate of 0.2
            // becomes 200000000, which fits even a 32-bit long.
            auto key = std::make_pair(std::lround(p.X * 1e9), std::lround(p.Y * 1e9));
            if (!seen.insert(key).second) continue;
            ring.push_back({std::atan2(p.Y, p.X) * 180 / kPi, std::hypot(p.X, p.Y)});
        }
    }
    return ring;
}

TEST(BishopNotch, PressesTheRingAtItsDeepestHeightByDetail) {
    const double r = profileRadiusAt(bishopOutline(), 1.006);
    struct Case {
        int n;
        // The notch faces +y, at 90 degrees. At n = 15 the points are 24 degrees apart: 48 and 144
        // lie 42 and 54 from +y and are pressed fully, while 24 lies 66 away and keeps its radius.
        // No ring point at these details gets a partial depth.
        std::vector<double> fullDepthDeg;
    } cases[] = {{15, {48, 72, 96, 120, 144}}, {10, {36, 72, 108, 144}}, {8, {45, 90, 135}}};
    for (const Case& c : cases) {
        auto ring = notchRingRadii(c.n);
        ASSERT_EQ(ring.size(), static_cast<size_t>(c.n));
        int pressed = 0;
        for (auto [angle, radius] : ring) {
            bool full = false;
            for (double a : c.fullDepthDeg)
                full = full || std::fabs(angle - a) < 1e-6;
            if (full) {
                ++pressed;
                EXPECT_NEAR(radius, r - 0.052, 1e-9) << "n=" << c.n << " at " << angle;
            } else {
                EXPECT_NEAR(radius, r, 1e-12) << "n=" << c.n << " at " << angle;
            }
        }
        // Without this count, a listed angle missing from the ring would go unnoticed.
        EXPECT_EQ(pressed, static_cast<int>(c.fullDepthDeg.size()));
    }
}

TEST(BishopNotch, LeavesPointsOutsideTheGrooveAndWeighsItsEdges) {
    struct Case {
        Vec3 p;
        double expectedRadius;
    } cases[] = {
        {{0, 0.2, 0.989}, 0.2},          // below the groove
        {{0, 0.2, 1.023}, 0.2},          // above it
        {{0, 0.084, 1.247}, 0.084},      // the ball
        {{0, 0.2, 0.99}, 0.2},           // bottom edge: weight 0
        {{0, 0.2, 0.998}, 0.2 - 0.026},  // halfway up: half depth
        {{0, -0.2, 1.006}, 0.2},         // the -y side
        {{0.2 * std::cos(kPi / 3), 0.2 * std::sin(kPi / 3), 1.006}, 0.2 - 0.052},  // 30 from +y
        {{0, 0.03, 1.006}, 0.001},  // never through the axis
    };
    for (const Case& c : cases) {
        // The notch moves a point straight towards the axis, so height and angle must survive. For
        // the last case 0.03 - 0.052 would be negative and put the point on the opposite side; the
        // radius stops at 0.001 instead.
        Vec3 q = bishopNotch(c.p);
        EXPECT_NEAR(std::hypot(q.X, q.Y), c.expectedRadius, 1e-12) << c.p.Y << " " << c.p.Z;
        EXPECT_EQ(q.Z, c.p.Z);
        EXPECT_NEAR(std::atan2(q.Y, q.X), std::atan2(c.p.Y, c.p.X), 1e-12);
    }
    // 60 degrees from +y falls in the feather: u = 0.5, weight 0.5.
    Vec3 feather{0.2 * std::cos(kPi / 2 + kPi / 3), 0.2 * std::sin(kPi / 2 + kPi / 3), 1.006};
    // The point is at 150 degrees and at the deepest height, so the angle alone halves the depth:
    // 0.2 - 0.5 * 0.052 = 0.174.
    Vec3 q = bishopNotch(feather);
    EXPECT_NEAR(std::hypot(q.X, q.Y), 0.2 - 0.026, 1e-12);
}

}  // namespace
