// Hand pose fitting: rotations, the grip anchor, the curl table, and the poses' open end.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/scalar.h"
#include "hand/grip_targets.h"
#include "hand/hand_model.h"
#include "hand/hand_pose.h"
#include "hand/hand_regions.h"
#include "tests/helpers/print_vocabulary.h"
#include "tests/helpers/stand_in_pieces.h"

namespace {

// The anchor test adds this length to y and takes the same length off z, so it shifts the anchor
// along a 45 degree line.
constexpr double kGripSlide = 0.28584791629466183;

// Each axis is checked alone against an absolute tolerance. The default leaves room for rounding
// in sine and cosine: the cosine of kPi / 2 comes out near 6e-17, not 0.
void expectVec(Vec3 actual, Vec3 expected, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
    EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}

// Exact comparison with no tolerance, so both meshes must come from the same arithmetic. Face
// order counts too, and a NaN coordinate makes a mesh differ even from itself.
bool sameFaces(const Mesh& a, const Mesh& b) {
    if (a.Faces.size() != b.Faces.size()) return false;
    for (size_t i = 0; i < a.Faces.size(); ++i) {
        // Corners are matched by position, so the same triangle listed from another starting
        // corner counts as different.
        for (auto corner : {&Triangle::A, &Triangle::B, &Triangle::C}) {
            Vec3 p = a.Faces[i].*corner;
            Vec3 q = b.Faces[i].*corner;
            if (p.X != q.X || p.Y != q.Y || p.Z != q.Z) return false;
        }
    }
    return true;
}

TEST(HandPose, RotationsTurnCounterClockwiseAboutTheirAxisThroughThePivot) {
    expectVec(rotatePointAroundX({5, 1, 0}, {}, kPi / 2), {5, 0, 1});
    // The offset from the pivot is y 1, z 0; a quarter turn makes it y 0, z 1, and adding the
    // pivot back gives y 1, z 2.
    expectVec(rotatePointAroundX({0, 2, 1}, {0, 1, 1}, kPi / 2), {0, 1, 2});
    expectVec(rotatePointAroundZ({1, 0, 5}, {}, kPi / 2), {0, 1, 5});
    expectVec(rotatePointAroundZ({2, 1, 0}, {1, 1, 0}, kPi), {0, 1, 0});
}

TEST(HandPose, GripMotionPerKind) {
    struct Row {
        PieceKind Kind;
        HandGripMotion Motion;
    };
    // The checks below use exact equality, so these factors must be the very values the table
    // holds, not results that rounding has touched.
    const Row rows[] = {
        {PieceKind::King, {0.82, 0.78, 0.72, 0.84, 0.76, 0.78}},
        {PieceKind::Rook, {0.82, 0.78, 0.72, 0.84, 0.76, 0.78}},
        {PieceKind::Pawn, {1, 1, 0.94, 1, 0.96, 1}},
        {PieceKind::Queen, {0.86, 0.82, 0.76, 0.88, 0.8, 0.82}},
        {PieceKind::Bishop, {0.91, 0.87, 0.8, 0.92, 0.85, 0.88}},
        {PieceKind::Knight, {0.94, 0.9, 0.82, 0.94, 0.88, 0.9}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(pieceKindName(r.Kind));
        HandGripMotion m = handGripMotion(r.Kind);
        EXPECT_EQ(m.Knuckle, r.Motion.Knuckle);
        EXPECT_EQ(m.MiddleJoint, r.Motion.MiddleJoint);
        EXPECT_EQ(m.TipJoint, r.Motion.TipJoint);
        EXPECT_EQ(m.ThumbSwing, r.Motion.ThumbSwing);
        EXPECT_EQ(m.ThumbBend, r.Motion.ThumbBend);
        EXPECT_EQ(m.Gathering, r.Motion.Gathering);
    }
}

TEST(HandPose, AnchorFollowsTheGripTargetOrItsDefaults) {
    GripTargets targets;
    targets[PieceKind::Rook] = {0.84, 0.35, 0.86, 1.055};
    // With the row above, y is the slide plus 0.07, about 0.3558, and z is 1.6165 less the slide,
    // about 1.3307. The 0.43 is half of 0.86; the 0.35 does not enter.
    expectVec(handGripAnchorLocal(gripPieceFor(targets, PieceKind::Rook).Target),
              {0, kGripSlide - (0.36 - 0.43), 0.46 + 0.84 + 0.3 * 1.055 - kGripSlide});
    // A kind not measured: width 0.5, grip height 1, height 1.
    expectVec(handGripAnchorLocal(gripPieceFor(targets, PieceKind::Queen).Target),
              {0, kGripSlide - 0.11, 0.46 + 1 + 0.3 - kGripSlide});
}

TEST(HandPose, ForearmCompressesAndFingersShorten) {
    // Only what lies below -0.25 shrinks, by a factor of 0.45: the 0.75 from there to -1 becomes
    // 0.3375. At -0.25 both sides agree, so the wrist does not tear.
    EXPECT_DOUBLE_EQ(compressedForearmY(-1.0), -0.5875);
    EXPECT_EQ(compressedForearmY(-0.25), -0.25);
    EXPECT_EQ(compressedForearmY(0.5), 0.5);
    // Lengths are measured from the knuckle line at -0.02 and scaled by 0.65: 0.4 is 0.42 above
    // it, which becomes 0.273 and ends at 0.253.
    EXPECT_NEAR(shortenedAnatomicalFingerY(0.4), 0.253, 1e-15);
    EXPECT_NEAR(shortenedAnatomicalFingerY(0.72), 0.46099999999999997, 1e-15);
    EXPECT_EQ(anatomicalHandRestPositions().size(), 552u);
    EXPECT_DOUBLE_EQ(anatomicalHandRestPositions()[0].Y,
                     compressedForearmY(anatomicalHandVertices[0].Y));
}

TEST(HandPose, CurlStartsAtTheKnuckleLineAndBendsEachJointBeyondItsLine) {
    const PieceKind kind = PieceKind::Pawn;  // every factor 1 but the tip joint's 0.94
    // On the knuckle line itself: neither shortened nor curled.
    expectVec(deformAnatomicalHandVertexForPiece(kind, 0.1, -0.02, 0.05, 1), {0.1, -0.02, 0.05});
    // At the middle joint's line: shortened and bent at the knuckle only.
    double xg = 0.1 * (1 - 0.1);  // fully gathered from 0.35 above the knuckle line
    // The angle is 28 degrees, negative so that a finger pointing along y turns towards lower z,
    // the palm side. The pivot shares the point's x, so the gathered x passes through unchanged.
    Vec3 knuckleOnly =
        rotatePointAroundX({xg, 0.253, 0.05}, {xg, -0.02, 0.09}, -0.4886921905584123);
    expectVec(deformAnatomicalHandVertexForPiece(kind, 0.1, 0.4, 0.05, 1), knuckleOnly, 1e-12);
    // The step past the line is 1e-7 in y, far too small to move z by 0.01 through the knuckle
    // bend alone.
    Vec3 beyond = deformAnatomicalHandVertexForPiece(kind, 0.1, 0.4000001, 0.05, 1);
    EXPECT_GT(std::fabs(beyond.Z - knuckleOnly.Z), 0.01);  // the middle joint bends it too
    // Palm and forearm never move.
    expectVec(deformAnatomicalHandVertexForPiece(kind, -0.2, -0.6, 0.1, 1), {-0.2, -0.6, 0.1});
}

TEST(HandPose, AVertexBesideTheIndexFingerBelongsToTheThumbBelowY06) {
    // The king's factors are all below 1, so an angle that missed its factor would show here.
    const PieceKind kind = PieceKind::King;
    HandGripMotion m = handGripMotion(kind);
    Vec3 pivot = {0.24, -0.18, 0.05};
    // The swing about z comes first and the bend about x second, both through one pivot; the order
    // matters because turns about different axes do not commute. The king swings 36 * 0.84 = 30.24
    // degrees and bends 32 * 0.76 = 24.32.
    Vec3 swung = rotatePointAroundZ({0.3, 0.59, 0}, pivot, 0.6283185307179586 * m.ThumbSwing);
    expectVec(deformAnatomicalHandVertexForPiece(kind, 0.3, 0.59, 0, 1),
              rotatePointAroundX(swung, pivot, -0.5585053606381855 * m.ThumbBend));
    // At y 0.6 it is a finger: shortened, and at closure 0 otherwise unmoved.
    expectVec(deformAnatomicalHandVertexForPiece(kind, 0.3, 0.6, 0, 0),
              {0.3, shortenedAnatomicalFingerY(0.6), 0});
    // Half closed: the closure is eased, so the thumb has swung half way at 0.5.
    Vec3 half = deformAnatomicalHandVertexForPiece(kind, 0.3, 0.59, 0, 0.5);
    // The easing maps 0.5 to 0.5, so both angles are simply halved, to 15.12 and 12.16 degrees.
    Vec3 halfSwung =
        rotatePointAroundZ({0.3, 0.59, 0}, pivot, 0.5 * 0.6283185307179586 * m.ThumbSwing);
    expectVec(half, rotatePointAroundX(halfSwung, pivot, -0.5 * 0.5585053606381855 * m.ThumbBend));
}

TEST(HandPose, OpenPoseIsTheShortenedCompressedRestHandScaledByOneAndAHalf) {
    Mesh piece = standInPieceMesh(PieceKind::Queen);
    const GripPiece queen = {PieceKind::Queen, measureUpperHalfGripTarget(&piece)};
    PieceContactEnvelope envelope = makePieceContactEnvelope(&piece, 72, 48);
    Mesh open = makeHandPoseMeshForPiece(queen, 0, envelope);
    // This must stop the test on a mismatch, because the loop below uses the face number as an
    // index into the triangle table.
    ASSERT_EQ(open.Faces.size(), 1092u);
    EXPECT_TRUE(open.Segments.empty());
    // Rebuilds a vertex independently: compress, then shorten unless it is thumb or palm, then
    // scale. A finger vertex at y 0.4 goes to 0.253 and then 0.3795. Compressed heights stay at or
    // below -0.25, so no forearm vertex can slip into the thumb or finger branch.
    auto expected = [](int index) {
        Vec3 v = anatomicalHandVertices[index];
        double y = compressedForearmY(v.Y);
        if (!isAnatomicalThumb(v.X, y) && y > -0.02) y = shortenedAnatomicalFingerY(y);
        return mul(Vec3{v.X, y, v.Z}, 1.5);
    };
    for (size_t t = 0; t < open.Faces.size(); ++t) {
        const IndexTriple& idx = anatomicalHandTriangles[t];
        expectVec(open.Faces[t].A, expected(idx[0]), 1e-12);
        expectVec(open.Faces[t].B, expected(idx[1]), 1e-12);
        expectVec(open.Faces[t].C, expected(idx[2]), 1e-12);
    }
}

TEST(HandPose, PoseListRunsFromOpenToClosedWithAtLeastThreePoses) {
    Mesh piece = standInPieceMesh(PieceKind::Bishop);
    const GripPiece bishop = {PieceKind::Bishop, measureUpperHalfGripTarget(&piece)};
    // The list builds its poses from the piece itself, while the direct calls need this envelope.
    // Both must lead to identical vertices, since sameFaces forgives no rounding.
    PieceContactEnvelope envelope = makePieceContactEnvelope(&piece, 72, 48);
    // One pose is asked for and three come back, at closures 0, 0.5 and 1.
    std::vector<HandPose> three = makeHandPoseMeshesForPiece(bishop, &piece, 1);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_TRUE(sameFaces(handPoseMesh(three[0]), makeHandPoseMeshForPiece(bishop, 0, envelope)));
    EXPECT_TRUE(sameFaces(handPoseMesh(three[1]), makeHandPoseMeshForPiece(bishop, 0.5, envelope)));
    EXPECT_TRUE(sameFaces(handPoseMesh(three[2]), makeHandPoseMeshForPiece(bishop, 1, envelope)));
    std::vector<HandPose> all = makeHandPoseMeshesForPiece(bishop, &piece, kHandPoseCount);
    // With 33 poses the closure step is 1/32, which a double holds exactly. Pose 16 is therefore
    // exactly 0.5 and pose 8 exactly 0.25, and the exact comparisons hold.
    ASSERT_EQ(all.size(), 33u);
    EXPECT_TRUE(sameFaces(handPoseMesh(all[16]), handPoseMesh(three[1])));
    EXPECT_TRUE(sameFaces(handPoseMesh(all[8]), makeHandPoseMeshForPiece(bishop, 0.25, envelope)));
    EXPECT_FALSE(sameFaces(handPoseMesh(all[31]), handPoseMesh(all[32])));
}

TEST(HandPose, KindsCurlByTheirOwnRowAndNeedNoMesh) {
    // At x -0.1 and y 0.9 the vertex sits high on the ring finger, beyond the middle joint, so
    // several of the differing knight and bishop factors act on it together.
    const Vec3 knight = deformAnatomicalHandVertexForPiece(PieceKind::Knight, -0.1, 0.9, 0.03, 0.8);
    EXPECT_GT(length(sub(knight, deformAnatomicalHandVertexForPiece(PieceKind::Bishop, -0.1, 0.9,
                                                                    0.03, 0.8))),
              1e-3);
    // With no measured targets and a null mesh the poses must still come out complete, with every
    // triangle of the hand.
    std::vector<HandPose> poses =
        makeHandPoseMeshesForPiece(gripPieceFor({}, PieceKind::Knight), nullptr, 3);
    ASSERT_EQ(poses.size(), 3u);
    EXPECT_EQ(handPoseMesh(poses[2]).Faces.size(), 1092u);
}

}  // namespace
