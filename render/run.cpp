#include "render/run.h"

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

void advanceRun(RunState& run, double sceneTime) {
    updateChessGame(run.Game, run.Settings, sceneTime);
}

FrameView frameViewOf(const RunState& run, double sceneTime) {
    return {run.Settings, run.Scene, run.Game, sceneTime,
            run.Settings.BoardRotationDegPerSec * sceneTime};
}
