// What the pieces cost: building the six meshes once at start, computing their smoothed normals
// on the first smoothed frame, and one whole frame of the 32 pieces beside the bare board,
// rendered offscreen at 64 x 64 so the figure is our code plus immediate-mode submission.
#include <GL/gl.h>
#include <GL/osmesa.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "chess/game.h"
#include "geometry/piece_meshes.h"
#include "render/frame_gl.h"
#include "render/smooth_normals.h"
#include "scene/scene.h"
#include "settings/settings.h"

namespace {

constexpr int kFrameSize = 64;

void BM_BuildSixPieceMeshesHigh(benchmark::State& state) {
    const int n = segmentsForDetail(DetailHigh);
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
    settings = defaultSettings();
    buildPieceMeshes(segmentsForDetail(DetailHigh));
    for (auto _ : state) {
        smoothNormalCache.clear();
        for (const auto& kindAndMesh : pieceMeshes)
            benchmark::DoNotOptimize(smoothTriangleNormalsForMesh(&kindAndMesh.second).data());
    }
}
BENCHMARK(BM_SmoothNormalsSixPieceMeshesHigh)->Unit(benchmark::kMicrosecond);

// One offscreen context for the frame benchmarks, made current once.
bool offscreenContext() {
    static std::vector<uint8_t> buffer(kFrameSize * kFrameSize * 4);
    static OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGBA, 24, 8, 0, nullptr);
    return context &&
           OSMesaMakeCurrent(context, buffer.data(), GL_UNSIGNED_BYTE, kFrameSize, kFrameSize);
}

// High detail, smoothed, solid with the wire overlay, the starting position; the normals are
// cached before timing as they would be after the first frame.
void prepareScene(bool withPieces) {
    settings = defaultSettings();
    settings.PolygonDetail = DetailHigh;
    settings.ShadingStyle = ShadingSmoothed;
    settings.RenderMode = RenderModeSolidWireframe;
    gameState = ChessGameState();
    buildScene();
    if (!withPieces) pieces.clear();
    drawSceneFrameGL(kFrameSize, kFrameSize, 0);
    glFinish();
}

void runFrames(benchmark::State& state) {
    double t = 0;
    for (auto _ : state) {
        drawSceneFrameGL(kFrameSize, kFrameSize, t);
        glFinish();
        t += 1.0 / 60;
    }
}

void BM_FrameBoardOnly(benchmark::State& state) {
    if (!offscreenContext()) {
        state.SkipWithError("no offscreen context");
        return;
    }
    prepareScene(false);
    runFrames(state);
}
BENCHMARK(BM_FrameBoardOnly)->Unit(benchmark::kMicrosecond);

void BM_FrameThirtyTwoPiecesSmoothedOverlayHigh(benchmark::State& state) {
    if (!offscreenContext()) {
        state.SkipWithError("no offscreen context");
        return;
    }
    prepareScene(true);
    runFrames(state);
}
BENCHMARK(BM_FrameThirtyTwoPiecesSmoothedOverlayHigh)->Unit(benchmark::kMicrosecond);

}  // namespace
