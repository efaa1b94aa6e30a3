// Time to simulate a whole run of the 200-game library on a 60 Hz clock, as the frame loop
// drives it, with and without the hand (the hand lengthens every move).
#include <benchmark/benchmark.h>

#include <cmath>

#include "chess/game.h"
#include "chess/library.h"
#include "render/gallery.h"
#include "scene/scene.h"
#include "settings/settings.h"
#include "base/random.h"

namespace {

constexpr double kFrameSec = 1.0 / 60;

void BM_WholeLibraryRun(benchmark::State& state) {
    settings = defaultSettings();
    settings.ShowMovingHand = state.range(0) != 0;
    long frames = 0;
    double simulated = 0;
    for (auto _ : state) {
        historicalOrder.clear();
        historicalOrderPos = 0;
        rng.seed(1);
        gameState = ChessGameState();
        long frame = 0;
        do {
            updateChessGame(++frame * kFrameSec);
        } while (!(gameState.Phase == PhaseAwaitMove && std::isinf(gameState.NextAction)));
        frames = frame;
        simulated = frame * kFrameSec;
        benchmark::DoNotOptimize(gameState.Board);
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["simulated_hours"] = simulated / 3600;
    state.counters["ns_per_frame"] = benchmark::Counter(
        static_cast<double>(frames) * state.iterations(),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

BENCHMARK(BM_WholeLibraryRun)->Arg(0)->Arg(1)->ArgName("hand")->Unit(benchmark::kMillisecond);

}  // namespace
