// Scene construction: the 32 pieces of the starting position, their shared meshes, the
// segment count chosen by the polygon detail, and the hand's poses fitted only for a run that
// shows the hand, a few per frame, the very poses a fitting at once makes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "geometry/scalar.h"
#include "scene/scene.h"
#include "settings/settings.h"
#include "tests/helpers/test_run.h"

namespace {

// Checks that a run's pieces, the meshes they point at and the hand's fitted poses stay consistent
// while the run is built, rebuilt, moved, reset and played. The tests take the default settings,
// change what they need, build a run or a scene from them, then read the pieces from run.Game and
// the meshes from run.Scene. The two are tied by address: a piece's Mesh points at an entry of
// Scene.PieceMeshes, so the tests compare pointers where sharing matters. Hand poses fitted in
// steps are compared by their bits with those of a scene fitted in one go.
class SceneTest : public ::testing::Test {
  protected:
    // googletest builds a new fixture for each test, so a change made here by one test does not
    // reach another.
    Settings settings = defaultSettings();
};

TEST_F(SceneTest, StartingPositionHasThirtyTwoPiecesIndexedByID) {
    const RunState run = makeTestRun(settings);
    const std::vector<PieceInstance>& pieces = run.Game.Pieces;
    ASSERT_EQ(pieces.size(), 32u);
    // The ID doubles as the index: 0 to 15 are White's pieces, 16 to 31 Black's, turned half a
    // circle to face them.
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].ID, static_cast<int>(i));
        EXPECT_TRUE(pieces[i].Alive);
        EXPECT_EQ(pieces[i].White, i < 16);
        EXPECT_EQ(pieces[i].Rot, i < 16 ? 0 : kPi);
        EXPECT_EQ(pieces[i].Pos.Z, 0.02);
    }
    // A square's centre lies at its file and rank minus 3.5. The queen on file 3, rank 0 stands at
    // (-0.5, -3.5), the king on file 4, rank 7 at (0.5, 3.5).
    const PieceInstance& queen = pieces[3];
    EXPECT_EQ(queen.Kind, PieceKind::Queen);
    EXPECT_TRUE(queen.White);
    EXPECT_EQ(queen.Pos.X, -0.5);
    EXPECT_EQ(queen.Pos.Y, -3.5);
    const PieceInstance& king = pieces[28];
    EXPECT_EQ(king.Kind, PieceKind::King);
    EXPECT_FALSE(king.White);
    EXPECT_EQ(king.Pos.X, 0.5);
    EXPECT_EQ(king.Pos.Y, 3.5);
    EXPECT_EQ(king.Rot, kPi);
    EXPECT_EQ(king.File, 4);
    EXPECT_EQ(king.Rank, 7);
    EXPECT_EQ(pieces[8].Kind, PieceKind::Pawn);
    EXPECT_EQ(pieces[8].Rank, 1);
    EXPECT_EQ(pieces[16].Rank, 6);
}

TEST_F(SceneTest, EveryPieceOfAKindSharesTheKindsMesh) {
    const RunState run = makeTestRun(settings);
    const PieceMeshes& meshes = run.Scene.PieceMeshes;
    ASSERT_EQ(meshes.size(), 6u);
    for (PieceKind kind : kPieceKinds) {
        // This check is fatal because at() on the next line throws for an absent kind.
        ASSERT_EQ(meshes.count(kind), 1u) << pieceKindName(kind);
        EXPECT_FALSE(meshes.at(kind).Faces.empty()) << pieceKindName(kind);
    }
    for (const PieceInstance& p : run.Game.Pieces)
        EXPECT_EQ(p.Mesh, &meshes.at(p.Kind)) << p.ID;
}

TEST_F(SceneTest, PolygonDetailChoosesTheSegmentsAroundTheAxis) {
    // A pawn has 18 faces per segment: 8 segments give 144, 10 give 180 and 15 give 270. Values
    // outside the enumeration, below or above it, get Medium's 10 segments.
    struct Case {
        Detail detail;
        int n;
        size_t pawnFaces;
    } cases[] = {{Detail::Low, 8, 144},
                 {Detail::Medium, 10, 180},
                 {Detail::High, 15, 270},
                 {static_cast<Detail>(-1), 10, 180},
                 {static_cast<Detail>(3), 10, 180},
                 {static_cast<Detail>(99), 10, 180}};
    for (const Case& c : cases) {
        EXPECT_EQ(segmentsForDetail(c.detail), c.n) << static_cast<int64_t>(c.detail);
        settings.PolygonDetail = c.detail;
        Scene scene;
        buildPieceMeshes(scene.PieceMeshes, segmentsForDetail(settings.PolygonDetail));
        EXPECT_EQ(scene.PieceMeshes.at(PieceKind::Pawn).Faces.size(), c.pawnFaces)
            << static_cast<int64_t>(c.detail);
    }
}

TEST_F(SceneTest, RebuildingKeepsEachKindsMeshInPlace) {
    settings.PolygonDetail = Detail::Low;
    RunState run = makeTestRun(settings);
    const Mesh* rook = meshForKind(run.Game.Meshes, PieceKind::Rook);
    std::vector<PieceInstance> before = run.Game.Pieces;
    settings.PolygonDetail = Detail::High;
    // The rebuild has to refill each entry in place, or the Mesh pointers held by existing pieces
    // would dangle. The face count below shows that the contents at the old address are the new
    // ones.
    buildPieceMeshes(run.Scene.PieceMeshes, segmentsForDetail(settings.PolygonDetail));
    EXPECT_EQ(&run.Scene.PieceMeshes.at(PieceKind::Rook), rook);
    EXPECT_EQ(before[0].Mesh, rook);  // earlier pieces still point at a live mesh
    EXPECT_EQ(rook->Faces.size(), 446u);
    // A moved run keeps its meshes where they were, so its pieces still point at them.
    const RunState moved = std::move(run);
    EXPECT_EQ(&moved.Scene.PieceMeshes.at(PieceKind::Rook), rook);
    EXPECT_EQ(moved.Game.Pieces[0].Mesh, rook);
}

TEST_F(SceneTest, ResetDiscardsWhatAGameWrote) {
    RunState run = makeTestRun(settings);
    std::vector<PieceInstance>& pieces = run.Game.Pieces;
    // Copied before the changes below, which touch position, rank, life, kind, mesh and the number
    // of pieces.
    std::vector<PieceInstance> fresh = pieces;
    pieces[12].Pos = {0.5, 0.5, 0.3};
    pieces[12].Rank = 3;
    pieces[5].Alive = false;
    pieces[8].Kind = PieceKind::Queen;
    pieces[8].Mesh = meshForKind(run.Game.Meshes, PieceKind::Queen);
    pieces.pop_back();
    resetStandardPieces(pieces, run.Game.Meshes);
    // The second reset checks that resetting pieces already in place changes nothing and appends
    // no further 32.
    resetStandardPieces(pieces, run.Game.Meshes);
    ASSERT_EQ(pieces.size(), fresh.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].Pos.X, fresh[i].Pos.X);
        EXPECT_EQ(pieces[i].Pos.Y, fresh[i].Pos.Y);
        EXPECT_EQ(pieces[i].Pos.Z, fresh[i].Pos.Z);
        EXPECT_EQ(pieces[i].Rank, fresh[i].Rank);
        EXPECT_EQ(pieces[i].Kind, fresh[i].Kind);
        EXPECT_EQ(pieces[i].Mesh, fresh[i].Mesh);
        EXPECT_TRUE(pieces[i].Alive);
    }
}

// Each pose's positions, bit for bit.
bool samePoses(const HandPoses& a, const HandPoses& b) {
    // Equal sizes, with each kind of a found in b, mean both hold the same kinds, so b needs no
    // loop of its own.
    if (a.size() != b.size()) return false;
    for (const auto& [kind, poses] : a) {
        const auto other = b.find(kind);
        if (other == b.end() || other->second.size() != poses.size()) return false;
        for (size_t i = 0; i < poses.size(); ++i) {
            const std::vector<Vec3>& x = poses[i].Positions;
            const std::vector<Vec3>& y = other->second[i].Positions;
            // memcmp is stricter than comparing numbers, since 0.0 and -0.0 differ in their bits.
            // Empty vectors skip it because their data() may be null.
            if (x.size() != y.size() ||
                (!x.empty() && std::memcmp(x.data(), y.data(), x.size() * sizeof(Vec3)) != 0))
                return false;
        }
    }
    return true;
}

TEST_F(SceneTest, HandPosesFittedAFewAtATimeAreThoseFittedAtOnce) {
    settings.PolygonDetail = Detail::Low;
    RunState run = makeTestRun(settings);
    EXPECT_TRUE(run.Scene.HandPoseMeshes.empty());  // the hand is off: nothing fitted
    // Copied before any fitting, so both scenes start equal and only the order of the work
    // differs.
    Scene all = run.Scene;
    buildHandPoses(all);
    // One kind asked for out of turn, while another is half fitted, then the rest bit by bit.
    fitNextHandPoses(run.Scene, 5);
    // Five poses leave their kind unfinished, and an unfinished kind stays out of the map.
    EXPECT_TRUE(run.Scene.HandPoseMeshes.empty());
    completeHandPosesFor(run.Scene, PieceKind::King);
    EXPECT_EQ(run.Scene.HandPoseMeshes.size(), 1u);
    for (int frames = 0; !handPosesComplete(run.Scene); ++frames) {
        // The bound turns a fitting that makes no progress into a failure instead of an endless
        // loop.
        ASSERT_LT(frames, 6 * kHandPoseCount);
        fitNextHandPoses(run.Scene, 3);
    }
    EXPECT_TRUE(samePoses(run.Scene.HandPoseMeshes, all.HandPoseMeshes));
}

TEST_F(SceneTest, APlayingRunFitsThePosesBeforeTheHandCarriesAPiece) {
    struct Case {
        bool Hand;
        double GapSec;  // a pause of 0: the first move starts with the first frame it can
    } cases[] = {{false, 0.5}, {true, 0}, {true, 0.5}};
    for (const Case& c : cases) {
        settings.PolygonDetail = Detail::Low;
        settings.ShowMovingHand = c.Hand;
        settings.MoveGapMode = MoveGap::Fixed;
        settings.MoveGapSec = c.GapSec;
        RunState run;
        startRun(run, settings, kTestSeed);
        EXPECT_TRUE(run.Scene.HandPoseMeshes.empty());
        int carried = 0;
        // Twenty seconds of play at 60 frames a second.
        for (int frame = 0; frame < 20 * 60; ++frame) {
            advanceRun(run, frame / 60.0);
            const ChessGameState& state = run.Game.State;
            // The range test relies on the order of Phase's values; frames outside a reach or a
            // move carry nothing to check.
            if (!state.Active || state.Phase < Phase::CaptureReach ||
                state.Phase > Phase::MoveAnimation)
                continue;
            const PieceKind kind = run.Game.Pieces[state.Pending.PieceID].Kind;
            ++carried;
            EXPECT_EQ(run.Scene.HandPoseMeshes.count(kind), c.Hand ? 1u : 0u)
                << "frame " << frame << " gap " << c.GapSec;
        }
        // Without one such frame the check inside the loop would never have run, and the test
        // would pass while proving nothing.
        EXPECT_GT(carried, 0);
        EXPECT_EQ(handPosesComplete(run.Scene), c.Hand);
        EXPECT_EQ(run.Scene.HandPoseMeshes.empty(), !c.Hand);
    }
}

}  // namespace
