// What the pieces cost: building the six meshes once at start, computing their smoothed normals
// on the first smoothed frame, and one whole frame of the 32 pieces beside the bare board,
// rendered offscreen at 64 x 64 so the figure is our code plus immediate-mode submission. The
// still-position frames hold the game where it stands, so the full gallery's (and a burst's)
// share of a frame shows against the same frame without them.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "chess/game.h"
#include "geometry/piece_meshes.h"
#include "render/frame_gl.h"
#include "render/run.h"
#include "render/smooth_normals.h"
#include "scene/scene.h"
#include "settings/settings.h"
#include "toolbox/offscreen_gl.h"

namespace {

constexpr int kFrameSize = 64;
constexpr int kWhiteQueen = 3;  // d1 in the starting position

void BM_BuildSixPieceMeshesHigh(benchmark::State& state) {
    const int n = segmentsForDetail(Detail::High);
    for (auto _ : state) {
        Mesh pawn = makeRevolvedMesh(pawnProfile(), n);
        Mesh rook = makeRookMesh(n);
        Mesh knight = makeKnightMesh(n);
        Mesh bishop = makeBishopMesh(n);
        Mesh queen = makeQueenMesh(n);
        Mesh king = makeKingMesh(n);
        benchmark::DoNotOptimize(pawn.Faces.data());
        benchmark::DoNotOptimize(rook.Faces.data());
        benchmark::DoNotOptimize(knight.Faces.data());
        benchmark::DoNotOptimize(bishop.Faces.data());
        benchmark::DoNotOptimize(queen.Faces.data());
        benchmark::DoNotOptimize(king.Faces.data());
    }
}
BENCHMARK(BM_BuildSixPieceMeshesHigh)->Unit(benchmark::kMicrosecond);

void BM_SmoothNormalsSixPieceMeshesHigh(benchmark::State& state) {
    PieceMeshes meshes;
    buildPieceMeshes(meshes, segmentsForDetail(Detail::High));
    for (auto _ : state) {
        SmoothNormalCaches caches;
        for (const auto& kindAndMesh : meshes)
            benchmark::DoNotOptimize(
                smoothTriangleNormalsForMesh(caches, &kindAndMesh.second).data());
    }
}
BENCHMARK(BM_SmoothNormalsSixPieceMeshesHigh)->Unit(benchmark::kMicrosecond);

// One offscreen context for the frame benchmarks, made current once.
bool offscreenContext() {
    static OffscreenGL context(kFrameSize, kFrameSize, ContextStart::Initial);
    return context.makeCurrent();
}

// High detail, smoothed, solid with the wire overlay, the starting position; the normals are
// cached before timing as they would be after the first frame.
void prepareScene(RunState& run, bool withPieces) {
    Settings s = defaultSettings();
    s.PolygonDetail = Detail::High;
    s.ShadingStyle = Shading::Smoothed;
    s.RenderMode = RenderMode::SolidWireframe;
    startRun(run, s, 1);
    clearCapturedDisplays(run.Game);
    if (!withPieces) run.Game.Pieces.clear();
    advanceRun(run, 0);
    drawFrameGL(run, kFrameSize, kFrameSize, 0);
    glFinish();
}

void runFrames(RunState& run, benchmark::State& state) {
    double t = 0;
    for (auto _ : state) {
        advanceRun(run, t);
        drawFrameGL(run, kFrameSize, kFrameSize, t);
        glFinish();
        t += 1.0 / 60;
    }
}

void BM_FrameBoardOnly(benchmark::State& state) {
    if (!offscreenContext()) {
        state.SkipWithError("no offscreen context");
        return;
    }
    RunState run;
    prepareScene(run, false);
    runFrames(run, state);
}
BENCHMARK(BM_FrameBoardOnly)->Unit(benchmark::kMicrosecond);

void BM_FrameThirtyTwoPiecesSmoothedOverlayHigh(benchmark::State& state) {
    if (!offscreenContext()) {
        state.SkipWithError("no offscreen context");
        return;
    }
    RunState run;
    prepareScene(run, true);
    runFrames(run, state);
}
BENCHMARK(BM_FrameThirtyTwoPiecesSmoothedOverlayHigh)->Unit(benchmark::kMicrosecond);

// Frames of the starting position at a still game state: only the scene time moves.
void runStillFrames(RunState& run, benchmark::State& state) {
    double t = 0;
    for (auto _ : state) {
        drawFrameGL(run, kFrameSize, kFrameSize, t);
        glFinish();
        t += 1.0 / 60;
    }
}

// Eight captured pieces in each row, standing and fully faded in.
void fillGalleryRows(RunState& run) {
    for (int id : {17, 18, 19, 21, 22, 23, 24, 25})
        recordCapturedPiece(run.Game, run.Settings, id, true, 0);
    for (int id : {1, 2, 3, 5, 6, 7, 8, 9})
        recordCapturedPiece(run.Game, run.Settings, id, false, 0);
}

void BM_FrameStillPositionNoGallery(benchmark::State& state) {
    if (!offscreenContext()) {
        state.SkipWithError("no offscreen context");
        return;
    }
    RunState run;
    prepareScene(run, true);
    runStillFrames(run, state);
}
BENCHMARK(BM_FrameStillPositionNoGallery)->Unit(benchmark::kMicrosecond);

void BM_FrameStillPositionGalleryFull(benchmark::State& state) {
    if (!offscreenContext()) {
        state.SkipWithError("no offscreen context");
        return;
    }
    RunState run;
    prepareScene(run, true);
    fillGalleryRows(run);
    runStillFrames(run, state);
}
BENCHMARK(BM_FrameStillPositionGalleryFull)->Unit(benchmark::kMicrosecond);

// The full gallery while a queen bursts: the most a capture frame draws.
void BM_FrameStillPositionGalleryFullQueenBurst(benchmark::State& state) {
    if (!offscreenContext()) {
        state.SkipWithError("no offscreen context");
        return;
    }
    RunState run;
    prepareScene(run, true);
    fillGalleryRows(run);
    run.Game.State.Phase = Phase::CaptureBurst;
    run.Game.State.PhaseStart = 0;
    run.Game.State.Pending.CaptureID = kWhiteQueen;
    runStillFrames(run, state);
}
BENCHMARK(BM_FrameStillPositionGalleryFullQueenBurst)->Unit(benchmark::kMicrosecond);

}  // namespace
