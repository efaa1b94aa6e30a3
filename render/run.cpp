#include "render/run.h"

#include <optional>

void attachGameToScene(RunState& run) {
    run.Game.Meshes = meshRefsOf(run.Scene.PieceMeshes);
    run.Game.Widths = pieceWidthsOf(run.Scene.GripTargets);
}

namespace {

// The user's games are read on at this pace while the run plays: about 2 % of a core at the
// scan's 45 MB a second, a 200 MB file in about three minutes. The first slice is read before
// the first game is dealt, so that a file's first games can open the run.
constexpr double kScanBytesPerSecond = 1 << 20;
constexpr uint64_t kFirstScanBytes = 16 * 1024;
// A frame reads at least this much, so the scan goes on while the scene stands still, and at
// most this much, so a late frame does not make the next one later still.
constexpr uint64_t kLeastScanBytesPerFrame = 4 * 1024;
constexpr uint64_t kMostScanBytesPerFrame = 64 * 1024;

}  // namespace

uint64_t scanBytesForFrame(double sceneTime, double lastSceneTime) {
    const double bytes = (sceneTime - lastSceneTime) * kScanBytesPerSecond;
    if (!(bytes > kLeastScanBytesPerFrame)) return kLeastScanBytesPerFrame;
    if (bytes >= kMostScanBytesPerFrame) return kMostScanBytesPerFrame;
    return static_cast<uint64_t>(bytes);
}

void startRun(RunState& run, const Settings& s, uint64_t seed) {
    run.Settings = s;
    buildScene(run.Scene, s);
    run.Game = ChessGame{};
    attachGameToScene(run);
    restartRunGames(run, seed);
}

void restartRunGames(RunState& run, uint64_t seed) {
    run.Game.Random.seed(seed);
    run.Game.Library = openGameLibrary(run.Settings);
    continueGameLibraryScan(run.Game.Library, kFirstScanBytes);
    run.ScannedAt = 0;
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
    if (gameLibraryScanning(run.Game.Library)) {
        continueGameLibraryScan(run.Game.Library, scanBytesForFrame(sceneTime, run.ScannedAt));
        run.ScannedAt = sceneTime;
    }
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
