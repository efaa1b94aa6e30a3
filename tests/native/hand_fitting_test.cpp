// Fitted grips around turned stand-in pieces: at full closure the finger tips meet the piece's
// surface at the grip height, the thumb touches it on its side, and no part of the inner
// digits or the upper palm lies inside it.
#include <gtest/gtest.h>

#include <cmath>

#include "hand/digit_seating.h"
#include "hand/grip_targets.h"
#include "hand/hand_model.h"
#include "hand/hand_pose.h"
#include "hand/hand_regions.h"
#include "tests/helpers/stand_in_pieces.h"

namespace {

constexpr double kHandTilt = 0.7853981633974483;
// A tip centre within this of the surface puts the finger, about this thick, on the surface.
constexpr double kTipReach = 0.13;
constexpr double kTipHeightReach = 0.13;
constexpr double kThumbReach = 0.08;

Vec3 toPieceFrame(Vec3 p, const std::string& kind) {
    return add(rotatePointAroundX(p, {}, -kHandTilt), handGripAnchorLocal(kind));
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

struct StandIn {
    std::string Kind;
    Mesh Piece;
};

std::vector<StandIn> standIns() {
    StandInProfile vase = {{0.3, 0},     {0.34, 0.08}, {0.22, 0.3}, {0.2, 0.55},
                           {0.28, 0.85}, {0.3, 0.95},  {0.22, 1.1}, {0.15, 1.2}};
    return {{"Pawn", standInPieceMesh("Pawn")},     {"Rook", standInPieceMesh("Rook")},
            {"Bishop", standInPieceMesh("Bishop")}, {"Queen", standInPieceMesh("Queen")},
            {"King", standInPieceMesh("King")},     {"Knight", makeTurnedStandIn(vase, 24)}};
}

TEST(HandFitting, ClosedGripMeetsThePieceAndKeepsTheInnerDigitsOut) {
    const std::vector<Vec3>& rest = anatomicalHandRestPositions();
    for (const StandIn& s : standIns()) {
        SCOPED_TRACE(s.Kind);
        gripTargets.clear();
        gripTargets[s.Kind] = measureUpperHalfGripTarget(&s.Piece);
        const double h = pieceGripHeight(s.Kind);
        PieceContactEnvelope e = makePieceContactEnvelope(&s.Piece, 72, 48);
        std::vector<Mesh> poses = makeHandPoseMeshesForPiece(s.Kind, &s.Piece, kHandPoseCount);
        ASSERT_EQ(poses.size(), 33u);
        std::vector<Vec3> closed = poseVertices(poses.back());

        for (size_t i = 0; i < closed.size(); ++i) {
            if (!isStopped(rest[i])) continue;
            Vec3 q = toPieceFrame(closed[i], s.Kind);
            double radius = e.radiusAt(q.X, q.Y, q.Z);
            if (radius <= 0) continue;  // beside the piece's height range
            EXPECT_GE(std::hypot(q.X, q.Y), radius) << "vertex " << i << " inside the piece";
        }

        // Where the curl alone leaves the tips, for comparison.
        std::vector<Vec3> curled;
        for (Vec3 r : rest)
            curled.push_back(
                mul(deformAnatomicalHandVertexForPiece(s.Kind, r.X, r.Y, r.Z, 1), 1.5));
        DigitContactAngles angles = pieceFingerContactAngles(s.Kind);
        for (int f = 0; f < 4; ++f) {
            SCOPED_TRACE(testing::Message() << "finger " << f);
            DigitCentre tip = fingerTipCentre(closed, rest, f);
            ASSERT_TRUE(tip.Found);
            Vec3 q = toPieceFrame(tip.Centre, s.Kind);
            double surface = e.radiusAt(q.X, q.Y, h);
            EXPECT_NEAR(std::hypot(q.X, q.Y), surface, kTipReach);
            EXPECT_NEAR(q.Z, h, kTipHeightReach);
            Vec3 target = pieceSurfaceContactLocal(s.Kind, angles.Fingers[f], h, e);
            DigitCentre before = fingerTipCentre(curled, rest, f);
            EXPECT_LT(length(sub(tip.Centre, target)), length(sub(before.Centre, target)));
        }
        DigitCentre pad = thumbPadCentre(closed, rest);
        ASSERT_TRUE(pad.Found);
        Vec3 q = toPieceFrame(pad.Centre, s.Kind);
        EXPECT_NEAR(std::hypot(q.X, q.Y), e.radiusAt(q.X, q.Y, q.Z), kThumbReach);
        // The thumb holds the piece on its own side, below the fingers' contacts. (Its contact
        // point on the near side is out of its reach for the larger pieces.)
        double thumbAngle = std::atan2(q.Y, q.X);
        EXPECT_GT(thumbAngle, angles.Thumb - 0.3);
        EXPECT_LT(thumbAngle, angles.Fingers[3] - 0.2);
        EXPECT_LT(q.Z, h);
    }
}

TEST(HandFitting, OpenHandStaysClearOfThePiece) {
    Mesh piece = standInPieceMesh("Queen");
    gripTargets.clear();
    gripTargets["Queen"] = measureUpperHalfGripTarget(&piece);
    PieceContactEnvelope e = makePieceContactEnvelope(&piece, 72, 48);
    std::vector<Vec3> open = poseVertices(makeHandPoseMeshForPiece("Queen", 0, e));
    for (Vec3 p : open) {
        Vec3 q = toPieceFrame(p, "Queen");
        double radius = e.radiusAt(q.X, q.Y, q.Z);
        if (radius > 0) {
            EXPECT_GT(std::hypot(q.X, q.Y), radius);
        }
    }
}

}  // namespace
