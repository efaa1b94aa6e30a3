// scene_build: how long buildScene takes at each detail level, the same build without the hand
// poses, and its two big parts: the six piece meshes and the 6 x 33 hand poses fitted to them.
// Portable, built natively and for Windows, so the same code can be timed on Linux and under Wine
// (bench/scene_build.sh).
//   scene_build [RUNS, default 15]
//   scene_build --digest      a digest of everything buildScene makes, at each detail level, to
//                             prove that a faster build makes the very same scene
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "geometry/board_frame.h"
#include "hand/grip_targets.h"
#include "hand/hand_pose.h"
#include "render/run.h"
#include "scene/scene.h"
#include "settings/settings.h"

namespace {

// Median and least wall-clock milliseconds of `runs` calls.
struct Timing {
    double Median;
    double Least;
};

Timing timeRuns(int runs, const std::function<void()>& work) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front()};
}

// FNV-1a over the exact bits of every value.
struct Digest {
    uint64_t Value = 14695981039346656037ull;
    void add(const void* data, size_t size) {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
            Value = (Value ^ p[i]) * 1099511628211ull;
    }
    void add(double v) { add(&v, sizeof v); }
    void add(const std::string& s) { add(s.data(), s.size()); }
    void add(Vec3 v) {
        add(v.X);
        add(v.Y);
        add(v.Z);
    }
    void add(const std::vector<Segment>& list) {
        add(static_cast<double>(list.size()));
        for (const Segment& s : list) {
            add(s.A);
            add(s.B);
        }
    }
    void add(const std::vector<Triangle>& list) {
        add(static_cast<double>(list.size()));
        for (const Triangle& t : list) {
            add(t.A);
            add(t.B);
            add(t.C);
        }
    }
    void add(const Mesh& m) {
        add(m.Segments);
        add(m.Faces);
        add(m.WireSegments);
        add(m.FragFaces);
    }
};

// A run's start but the fitting of the hand poses, which is most of it.
void startRunWithoutHandPoses(RunState& run, const Settings& s) {
    run.Settings = s;
    run.Scene.BoardFrameSegments = makeBoardFrame();
    buildPieceMeshes(run.Scene.PieceMeshes, segmentsForDetail(s.PolygonDetail));
    measureGripTargets(run.Scene);
    run.Game = ChessGame{};
    attachGameToScene(run);
    initChessGame(run.Game, run.Settings, 0);
}

// The kinds by name, the order the digest has always walked them in.
std::vector<PieceKind> kindsByName() {
    std::vector<PieceKind> kinds(kPieceKinds.begin(), kPieceKinds.end());
    std::sort(kinds.begin(), kinds.end(), [](PieceKind a, PieceKind b) {
        return std::string(pieceKindName(a)) < pieceKindName(b);
    });
    return kinds;
}

int printDigests() {
    for (Detail detail : {Detail::Low, Detail::Medium, Detail::High}) {
        Settings s = defaultSettings();
        s.PolygonDetail = detail;
        Scene scene;
        buildScene(scene, s);
        buildHandPoses(scene);
        Digest meshes, grips, poses;
        meshes.add(scene.BoardFrameSegments);
        for (PieceKind kind : kindsByName()) {
            meshes.add(std::string(pieceKindName(kind)));
            meshes.add(scene.PieceMeshes.at(kind));
        }
        for (PieceKind kind : kindsByName()) {
            const PieceGripTarget& g = scene.GripTargets.at(kind);
            grips.add(std::string(pieceKindName(kind)));
            grips.add(g.Height);
            grips.add(g.Radius);
            grips.add(g.PieceWidth);
            grips.add(g.PieceHeight);
        }
        for (PieceKind kind : kindsByName()) {
            poses.add(std::string(pieceKindName(kind)));
            for (const HandPose& p : scene.HandPoseMeshes.at(kind))
                poses.add(handPoseMesh(p));
        }
        std::printf("detail %" PRId64 ": meshes %016" PRIx64 " grip targets %016" PRIx64
                    " hand poses %016" PRIx64 "\n",
                    static_cast<int64_t>(detail), meshes.Value, grips.Value, poses.Value);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--digest") == 0) return printDigests();
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    // As the screensaver does it: once, in a fresh process, at the default detail.
    const Settings defaults = defaultSettings();
    const Timing first = timeRuns(1, [&] {
        RunState run;
        startRun(run, defaults, 1);
    });
    std::printf("first buildScene of the process (%s detail): %.1f ms\n",
                defaults.PolygonDetail == Detail::High ? "high" : "default", first.Median);
    std::printf("# %d runs each; wall-clock milliseconds, median (least)\n", runs);
    std::printf("%-8s %18s %18s %18s %18s\n", "detail", "buildScene", "without poses",
                "piece meshes", "hand poses");
    const struct {
        const char* Name;
        ::Detail Detail;
    } levels[] = {{"low", Detail::Low}, {"medium", Detail::Medium}, {"high", Detail::High}};
    for (const auto& level : levels) {
        Settings s = defaultSettings();
        s.PolygonDetail = level.Detail;
        const int n = segmentsForDetail(level.Detail);
        const Timing whole = timeRuns(runs, [&] {
            RunState run;
            startRun(run, s, 1);
        });
        const Timing noPoses = timeRuns(runs, [&] {
            RunState run;
            startRunWithoutHandPoses(run, s);
        });
        Scene scene;
        const Timing meshes = timeRuns(runs, [&] { buildPieceMeshes(scene.PieceMeshes, n); });
        measureGripTargets(scene);
        const Timing poses = timeRuns(runs, [&] { buildHandPoses(scene); });
        std::printf("%-8s %9.1f (%5.1f) %9.2f (%5.2f) %9.2f (%5.2f) %9.1f (%5.1f)\n", level.Name,
                    whole.Median, whole.Least, noPoses.Median, noPoses.Least, meshes.Median,
                    meshes.Least, poses.Median, poses.Least);
    }
    return 0;
}
