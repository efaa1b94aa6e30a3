// The scan of a user's PGN file one chunk per call, as the program will spread it over frames:
// the time of a call (one 64 KB chunk read, every move checked) and the bytes and games it gets
// through per second; the slice a run reads each frame at 60 frames a second; and the reading back
// of one game from its place, as a deal does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "chess/game_library.h"
#include "chess/game_source.h"
#include "render/run.h"

namespace {

constexpr int kLibraryCopies = 8;  // about 1 MB of real games

// A file of the library's PGN source, several times over, in the system's temporary folder.
struct BenchFile {
    std::string Path;
    int64_t Bytes = 0;
};

BenchFile libraryFile() {
    std::string source = __FILE__;  // <top>/bench/pgn_scan_bench.cpp
    source = source.substr(0, source.find_last_of('/'));
    source = source.substr(0, source.find_last_of('/')) + "/data/historical_games.pgn";
    std::ifstream in(source, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    BenchFile file{"/tmp/vantrel-pgn-scan-bench.pgn", 0};
    std::ofstream out(file.Path, std::ios::binary);
    for (int i = 0; i < kLibraryCopies; ++i)
        out << text.str();
    file.Bytes = static_cast<int64_t>(text.str().size()) * kLibraryCopies;
    return file;
}

void BM_ScanOneChunkPerCall(benchmark::State& state) {
    const BenchFile file = libraryFile();
    int64_t games = 0;
    int64_t calls = 0;
    for (auto _ : state) {
        GameSourceScan scan = beginGameSourceScan(file.Path);
        do {
            ++calls;
        } while (!continueGameSourceScan(scan, 1));
        games += static_cast<int64_t>(scan.Playable.size());
        benchmark::DoNotOptimize(scan.Playable.data());
    }
    state.SetBytesProcessed(file.Bytes * state.iterations());
    state.counters["games_per_s"] =
        benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
    state.counters["time_per_call"] = benchmark::Counter(
        static_cast<double>(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    std::remove(file.Path.c_str());
}

// The run's own slice: the bytes a 60 Hz frame reads on, through the library a run deals from.
void BM_ScanOneFrameSlice(benchmark::State& state) {
    const BenchFile file = libraryFile();
    Settings s = defaultSettings();
    s.GameSource = GameSource::Mine;
    s.GamesPath = file.Path;
    const uint64_t slice = scanBytesForFrame(1.0 / 60, 0);
    GameLibrary library = openGameLibrary(s);
    for (auto _ : state) {
        if (!gameLibraryScanning(library)) {
            state.PauseTiming();
            library = openGameLibrary(s);
            state.ResumeTiming();
        }
        continueGameLibraryScan(library, slice);
    }
    state.SetBytesProcessed(static_cast<int64_t>(slice) * state.iterations());
    state.counters["slice_bytes"] = static_cast<double>(slice);
    std::remove(file.Path.c_str());
}

void BM_ReadOneGameBack(benchmark::State& state) {
    const BenchFile file = libraryFile();
    GameSourceScan scan = beginGameSourceScan(file.Path);
    while (!continueGameSourceScan(scan, uint64_t{1} << 30)) {
    }
    size_t next = 0;
    for (auto _ : state) {
        std::optional<PlayableGame> game =
            readGameAt(scan.Files, scan.Playable[next++ % scan.Playable.size()]);
        benchmark::DoNotOptimize(game);
    }
    std::remove(file.Path.c_str());
}

BENCHMARK(BM_ScanOneChunkPerCall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanOneFrameSlice)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadOneGameBack)->Unit(benchmark::kMicrosecond);

}  // namespace
