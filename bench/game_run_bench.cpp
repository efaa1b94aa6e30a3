// Time to simulate a whole run of the 200-game library on a 60 Hz clock, as the frame loop
// drives it, with and without the hand (the hand lengthens every move).
#include <benchmark/benchmark.h>

#include <cmath>

#include "chess/game.h"
#include "settings/settings.h"

namespace {

constexpr double kFrameSec = 1.0 / 60;

void BM_WholeLibraryRun(benchmark::State& state) {
    Settings settings = defaultSettings();
    settings.ShowMovingHand = state.range(0) != 0;
    long frames = 0;
    double simulated = 0;
    for (auto _ : state) {
        ChessGame game;
        game.Random.seed(1);
        long frame = 0;
        do {
            updateChessGame(game, settings, ++frame * kFrameSec);
        } while (!(game.State.Phase == Phase::AwaitMove && std::isinf(game.State.NextAction)));
        frames = frame;
        simulated = frame * kFrameSec;
        benchmark::DoNotOptimize(game.State.Board);
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["simulated_hours"] = simulated / 3600;
    state.counters["ns_per_frame"] = benchmark::Counter(
        static_cast<double>(frames) * state.iterations(),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

BENCHMARK(BM_WholeLibraryRun)->Arg(0)->Arg(1)->ArgName("hand")->Unit(benchmark::kMillisecond);

}  // namespace
