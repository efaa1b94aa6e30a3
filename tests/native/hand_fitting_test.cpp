// Fitted grips around the real pieces at every detail level and a turned stand-in: at full
// closure every finger tip and the thumb's pad touch the piece's surface, at about the grip
// height, without sinking into it, the thumb on the side opposite the fingers, and no part of the
// digits lies inside the piece.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/scalar.h"
#include "hand/digit_seating.h"
#include "hand/grip_targets.h"
#include "hand/hand_model.h"
#include "hand/hand_pose.h"
#include "hand/hand_regions.h"
#include "scene/scene.h"
#include "tests/helpers/stand_in_pieces.h"

namespace {

// How far off the surface (measured through the envelope) a touching digit's closest vertex may
// stand, and how far off the grip height a finger tip's centre may lie.
constexpr double kTouchReach = 0.03;
constexpr double kTipHeightReach = 0.13;
// Least angle about the piece's axis between the thumb's pad and the finger tips' centre.
constexpr double kThumbOppositeFingers = 120 * kPi / 180;
// The thumb's pad is its last phalanx, from just beyond its tip joint (rest y 0.288) on.
constexpr double kThumbPadFromY = 0.3;

Vec3 toPieceFrame(Vec3 p, const GripPiece& piece) {
    return add(rotatePointAroundX(p, {}, -kHandTilt), handGripAnchorLocal(piece.Target));
}

// Vertex positions of a pose, read back through the triangle table.
std::vector<Vec3> poseVertices(const Mesh& pose) {
    std::vector<Vec3> v(kAnatomicalHandVertexCount);
    for (size_t t = 0; t < pose.Faces.size(); ++t) {
        const IndexTriple& idx = anatomicalHandTriangles[t];
        v[idx[0]] = pose.Faces[t].A;
        v[idx[1]] = pose.Faces[t].B;
        v[idx[2]] = pose.Faces[t].C;
    }
    return v;
}

// The vertices stopDigitAtPieceSurface keeps out of the piece.
bool isStopped(Vec3 rest) {
    if (!handVertexIsDigit(rest.X, rest.Y)) return false;
    if (anatomicalFingerIndex(rest.X, rest.Y) != kNoFinger && rest.Y >= 0.56) return false;
    return !(isAnatomicalThumb(rest.X, rest.Y) && rest.X >= 0.4);
}

struct GripCase {
    std::string Name;
    PieceKind Kind;
    Mesh Piece;
};

// The six kinds as the scene builds them at each detail level, and a vase-shaped stand-in
// gripped with the bishop's motion and contact angles.
std::vector<GripCase> gripCases() {
    const std::pair<const char*, int> levels[] = {{"Low", kLowDetailSegments},
                                                  {"Medium", kMediumDetailSegments},
                                                  {"High", kHighDetailSegments}};
    std::vector<GripCase> cases;
    for (const auto& [detail, segments] : levels) {
        PieceMeshes meshes;
        buildPieceMeshes(meshes, segments);
        for (PieceKind kind : kPieceKinds)
            cases.push_back({std::string(detail) + " " + pieceKindName(kind), kind, meshes[kind]});
    }
    StandInProfile vase = {{0.3, 0},     {0.34, 0.08}, {0.22, 0.3}, {0.2, 0.55},
                           {0.28, 0.85}, {0.3, 0.95},  {0.22, 1.1}, {0.15, 1.2}};
    cases.push_back({"stand-in Vase", PieceKind::Bishop, makeTurnedStandIn(vase, 24)});
    return cases;
}

// Signed distance of a hand-frame point from the surface at its own height (negative inside),
// or nothing beside the piece's height range.
bool surfaceGap(Vec3 p, const GripPiece& piece, const PieceContactEnvelope& e, double& gap) {
    Vec3 q = toPieceFrame(p, piece);
    double radius = e.radiusAt(q.X, q.Y, q.Z);
    if (radius <= 0) return false;
    gap = std::hypot(q.X, q.Y) - radius;
    return true;
}

// The smallest gap among the chosen vertices.
template <typename Select>
double closestGap(const std::vector<Vec3>& posed, const GripPiece& piece,
                  const PieceContactEnvelope& e, Select select) {
    const std::vector<Vec3>& rest = anatomicalHandRestPositions();
    double closest = 1e9;
    for (size_t i = 0; i < posed.size(); ++i) {
        double gap;
        if (select(rest[i]) && surfaceGap(posed[i], piece, e, gap))
            closest = std::min(closest, gap);
    }
    return closest;
}

// Direction about the piece's axis of a hand-frame point, in the piece frame.
double angleAboutAxis(Vec3 p, const GripPiece& piece) {
    Vec3 q = toPieceFrame(p, piece);
    return std::atan2(q.Y, q.X);
}

TEST(HandFitting, ClosedGripTouchesThePieceWithoutSinkingIntoIt) {
    const std::vector<Vec3>& rest = anatomicalHandRestPositions();
    for (const GripCase& s : gripCases()) {
        SCOPED_TRACE(s.Name);
        const GripPiece piece = {s.Kind, measureUpperHalfGripTarget(&s.Piece)};
        const double h = piece.Target.Height;
        PieceContactEnvelope e = makePieceContactEnvelope(&s.Piece, 72, 48);
        std::vector<Vec3> closed = poseVertices(makeHandPoseMeshForPiece(piece, 1, e));

        // Nothing of the digits or the upper palm inside the piece, the stopped part included.
        int stoppedInside = 0, inside = 0;
        for (size_t i = 0; i < closed.size(); ++i) {
            double gap;
            if (!handVertexIsDigit(rest[i].X, rest[i].Y)) continue;
            if (!surfaceGap(closed[i], piece, e, gap) || gap >= 0) continue;
            ++inside;
            stoppedInside += isStopped(rest[i]);
        }
        EXPECT_EQ(stoppedInside, 0);
        EXPECT_EQ(inside, 0);

        // Each finger's tip touches the surface at about the grip height.
        Vec3 tips = {};
        for (int f = 0; f < 4; ++f) {
            SCOPED_TRACE(testing::Message() << "finger " << f);
            double gap = closestGap(closed, piece, e, [f](Vec3 r) {
                return anatomicalFingerIndex(r.X, r.Y) == f && r.Y >= 0.78;
            });
            EXPECT_GE(gap, 0);
            EXPECT_LE(gap, kTouchReach);
            DigitCentre tip = fingerTipCentre(closed, rest, f);
            ASSERT_TRUE(tip.Found);
            EXPECT_NEAR(toPieceFrame(tip.Centre, piece).Z, h, kTipHeightReach);
            tips = add(tips, tip.Centre);
        }

        // The thumb's pad touches it too, at about the same height, on the side opposite the
        // fingers.
        double padGap = closestGap(closed, piece, e, [](Vec3 r) {
            return isAnatomicalThumb(r.X, r.Y) && r.Y >= kThumbPadFromY;
        });
        EXPECT_GE(padGap, 0);
        EXPECT_LE(padGap, kTouchReach);
        DigitCentre pad = thumbPadCentre(closed, rest);
        ASSERT_TRUE(pad.Found);
        EXPECT_NEAR(toPieceFrame(pad.Centre, piece).Z, h, kTipHeightReach);
        double apart = std::remainder(
            angleAboutAxis(pad.Centre, piece) - angleAboutAxis(mul(tips, 0.25), piece), 2 * kPi);
        EXPECT_GT(std::fabs(apart), kThumbOppositeFingers);
    }
}

TEST(HandFitting, OpenHandStaysClearOfThePiece) {
    Mesh piece = standInPieceMesh(PieceKind::Queen);
    const GripPiece queen = {PieceKind::Queen, measureUpperHalfGripTarget(&piece)};
    PieceContactEnvelope e = makePieceContactEnvelope(&piece, 72, 48);
    std::vector<Vec3> open = poseVertices(makeHandPoseMeshForPiece(queen, 0, e));
    for (Vec3 p : open) {
        Vec3 q = toPieceFrame(p, queen);
        double radius = e.radiusAt(q.X, q.Y, q.Z);
        if (radius > 0) {
            EXPECT_GT(std::hypot(q.X, q.Y), radius);
        }
    }
}

}  // namespace
