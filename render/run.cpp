#include "render/run.h"

#include <optional>

void attachGameToScene(RunState& run) {
    run.Game.Meshes = meshRefsOf(run.Scene.PieceMeshes);
    run.Game.Widths = pieceWidthsOf(run.Scene.GripTargets);
}

void startRun(RunState& run, const Settings& s, uint64_t seed) {
    run.Settings = s;
    buildScene(run.Scene, s);
    run.Game = ChessGame{};
    run.Game.Random.seed(seed);
    attachGameToScene(run);
    initChessGame(run.Game, run.Settings, 0);
}

namespace {

// Hand poses fitted per frame until all are there: about a millisecond each, so a frame stays
// well within its time while the pawn's and the knight's, which the first moves carry, are done
// within the first 20 frames, before any first move can start.
constexpr int kHandPosesPerFrame = 4;

// The kind the hand carries in this phase of the game, if it carries one.
std::optional<PieceKind> carriedKind(const ChessGame& game) {
    const ChessGameState& state = game.State;
    const Phase phase = state.Phase;
    if (!state.Active || phase < Phase::CaptureReach || phase > Phase::MoveAnimation)
        return std::nullopt;
    const int index = state.Pending.PieceID;
    if (index < 0 || index >= static_cast<int>(game.Pieces.size())) return std::nullopt;
    return game.Pieces[index].Kind;
}

// The hand's poses, fitted a few per frame while the run shows the hand; the kind the hand is
// about to carry at once if the frames have not reached it yet.
void fitHandPosesAsNeeded(RunState& run) {
    if (!run.Settings.ShowMovingHand || handPosesComplete(run.Scene)) return;
    if (const std::optional<PieceKind> kind = carriedKind(run.Game))
        completeHandPosesFor(run.Scene, *kind);
    fitNextHandPoses(run.Scene, kHandPosesPerFrame);
}

}  // namespace

void advanceRun(RunState& run, double sceneTime) {
    updateChessGame(run.Game, run.Settings, sceneTime);
    fitHandPosesAsNeeded(run);
}

FrameView frameViewOf(const RunState& run, double sceneTime) {
    return {run.Settings, run.Scene, run.Game, sceneTime,
            run.Settings.BoardRotationDegPerSec * sceneTime};
}

void forgetContextObjects(RunDrawing& drawing) {
    drawing.Retained = RetainedGeometry{};
    drawing.Title.Texture = HistoricalTitleTexture{};
    forgetSmoothedFramebuffer(drawing.Smoothing);
}
