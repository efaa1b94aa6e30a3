// frame_cost: what one frame of the screensaver costs the processor, scene by scene, and what a
// scene build costs at each detail level. Built three times: against the null OpenGL (our own
// code alone), against OSMesa at 64 x 64 (our code plus immediate-mode submission) and against
// the traced OpenGL (a digest of every call, to prove two builds draw the same).
//
//   frame_cost [--filter TEXT] [--frames N] [--repeats K]   still scenes: CPU time per frame
//   ... --full      OSMesa draws the whole 1280 x 720 frame, rasterising included; run it with
//                   LP_NUM_THREADS=0 so that llvmpipe rasterises in the measured thread
//   ... --monitors N  each frame is a desk of N monitors of 1280 x 720 side by side, one
//                   picture per monitor in one drawable of N x 1280 x 720, as a run with the
//                   board on every monitor draws it (1 to 3)
//   frame_cost --game SECONDS [--every N] [--filter TEXT]  played runs: one report per run
//   frame_cost --list
//
// A still scene holds the game where it is put and draws frames 1/60 s apart (the camera and
// the light move, nothing else). With --callgrind-parts, under `valgrind --tool=callgrind
// --collect-atstart=no`, only the measured frames and the scene builds are counted, each dumped
// as its own part named after it (bench/frame_cost_callgrind.sh).
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

#include "bench/frame_cost/frame_target.h"
#include "chess/game.h"
#include "geometry/scalar.h"
#include "render/frame_gl.h"
#include "render/run.h"
#include "settings/settings.h"

namespace {

// A 720p window; the null and traced targets ignore it, OSMesa clips to its 64 x 64 unless it
// draws the whole frame (--full).
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSmallTarget = 64;
constexpr double kFrameSec = 1.0 / 60;
// Still scenes start here; the burst of the busy scene starts with them.
constexpr double kStillStart = 10;
constexpr uint64_t kSeed = 1;

// In the busy scene: white's rook a1 takes black's queen while the hand holds the rook, and each
// side has captured eight pieces, lined up beside the board.
constexpr int kMovingRook = 0;
constexpr int kBurstingQueen = 27;
constexpr int kTakenByWhite[] = {17, 18, 19, 21, 22, 23, 24, 25};
constexpr int kTakenByBlack[] = {1, 2, 3, 5, 6, 7, 8, 9};

// Set by --callgrind-parts: count in parts, so a profile of the whole run stays possible without.
bool callgrindParts = false;
// Set by --monitors: the desk's pictures, side by side, each a share further round the orbit;
// none for the one window of an ordinary run.
std::vector<ScreenView> desk;

void setUpDesk(int monitors) {
    for (int i = 0; i < monitors; ++i)
        desk.push_back({i * kWidth, 0, kWidth, kHeight, 2 * kPi * i / monitors});
}

// One still frame at scene time t: the ordinary run's window, or the desk.
void drawStillFrame(RunState& run, double t) {
    if (desk.empty()) {
        drawFrameGL(run, kWidth, kHeight, t);
    } else {
        drawScreensGL(run, desk, kWidth * static_cast<int>(desk.size()), kHeight, t);
    }
}

// Callgrind counts from here; nothing happens outside valgrind.
void countingBegin() {
#ifdef CALLGRIND_TOGGLE_COLLECT
    if (callgrindParts) CALLGRIND_TOGGLE_COLLECT;
#endif
}

// Callgrind stops counting and writes what it counted since countingBegin as a part so named.
void countingEnd(const std::string& label) {
#ifdef CALLGRIND_TOGGLE_COLLECT
    if (!callgrindParts) return;
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(label.c_str());
#else
    (void)label;
#endif
}

enum class Content {
    Board,   // the board and its frame, no pieces
    Pieces,  // the 32 pieces of the starting position, nothing else
    Busy,    // sixteen pieces on the board, sixteen in the gallery, a burst and the hand
};

struct StillScene {
    std::string Name;
    ::Detail Detail;
    RenderMode Mode;
    ::Shading Shading;
    Content What;
};

const char* detailName(Detail d) {
    return d == Detail::Low ? "low" : d == Detail::High ? "high" : "medium";
}
const char* modeName(RenderMode m) {
    return m == RenderMode::Solid            ? "solid"
           : m == RenderMode::SolidWireframe ? "overlay"
                                             : "wireframe";
}
const char* shadingName(Shading s) {
    return s == Shading::Smoothed ? "smoothed" : "faceted";
}
const char* contentName(Content c) {
    return c == Content::Board ? "board" : c == Content::Pieces ? "pieces" : "busy";
}

std::vector<StillScene> stillScenes() {
    std::vector<StillScene> scenes;
    scenes.push_back(
        {"board-only", Detail::High, RenderMode::SolidWireframe, Shading::Faceted, Content::Board});
    const struct {
        RenderMode Mode;
        ::Shading Shading;
    } looks[] = {{RenderMode::Wireframe, Shading::Faceted},
                 {RenderMode::Solid, Shading::Faceted},
                 {RenderMode::Solid, Shading::Smoothed},
                 {RenderMode::SolidWireframe, Shading::Faceted},
                 {RenderMode::SolidWireframe, Shading::Smoothed}};
    for (Detail detail : {Detail::Low, Detail::Medium, Detail::High}) {
        for (Content what : {Content::Pieces, Content::Busy}) {
            for (const auto& look : looks) {
                std::string name = std::string(detailName(detail)) + "/" + modeName(look.Mode);
                if (look.Mode != RenderMode::Wireframe)
                    name += std::string("/") + shadingName(look.Shading);
                name += std::string("/") + contentName(what);
                scenes.push_back({name, detail, look.Mode, look.Shading, what});
            }
        }
    }
    return scenes;
}

// The same deal of games every time. The run's drawing side carries over, as its caches would
// in a long run.
void startRunAt(RunState& run, Detail detail) {
    Settings s = defaultSettings();
    s.PolygonDetail = detail;
    countingBegin();
    startRun(run, s, kSeed);
    countingEnd(std::string("buildScene ") + detailName(detail));
}

void lineUpCapture(RunState& run, int id, bool byWhite) {
    recordCapturedPiece(run.Game, run.Settings, id, byWhite, 0);
    run.Game.Pieces[id].Alive = false;
}

// Puts the game into the scene's still state; the scene is built at its detail already.
void setUpStill(RunState& run, const StillScene& scene) {
    Settings& settings = run.Settings;
    ChessGameState& gameState = run.Game.State;
    settings.RenderMode = scene.Mode;
    settings.ShadingStyle = scene.Shading;
    settings.ShowMovingHand = scene.What == Content::Busy;
    // As a run that shows the hand has them by its first move.
    if (settings.ShowMovingHand && !handPosesComplete(run.Scene)) buildHandPoses(run.Scene);
    resetStandardPieces(run.Game.Pieces, run.Game.Meshes);
    clearCapturedDisplays(run.Game);
    gameState.Phase = Phase::AwaitMove;
    gameState.PhaseStart = 0;
    gameState.NextAction = kNever;
    gameState.Pending = ChessMove();
    gameState.MateKingID = -1;
    if (scene.What == Content::Board) run.Game.Pieces.clear();
    if (scene.What != Content::Busy) return;
    for (int id : kTakenByWhite)
        lineUpCapture(run, id, true);
    for (int id : kTakenByBlack)
        lineUpCapture(run, id, false);
    gameState.Phase = Phase::CaptureBurst;
    gameState.PhaseStart = kStillStart;
    gameState.Pending.PieceID = kMovingRook;
    gameState.Pending.CaptureID = kBurstingQueen;
}

// Draws `frames` frames of the still scene from kStillStart on.
void drawMeasuredFrames(RunState& run, int frames) {
    for (int i = 0; i < frames; ++i) {
        drawStillFrame(run, kStillStart + i * kFrameSec);
        finishFrameTarget();
    }
}

int64_t threadCpuNanos() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

bool matches(const std::string& name, const std::string& filter) {
    return filter.empty() || name.find(filter) != std::string::npos;
}

void runStill(RunState& run, const std::string& filter, int frames, int repeats) {
    std::printf("# %s, %d frames x %d repeats per scene; microseconds of CPU per frame\n",
                frameTargetName(), frames, repeats);
    std::printf("%-34s %10s %10s %10s  %s\n", "scene", "median", "min", "first", "report");
    Detail builtDetail = static_cast<Detail>(-1);
    for (const StillScene& scene : stillScenes()) {
        if (!matches(scene.Name, filter)) continue;
        if (scene.Detail != builtDetail) {
            startRunAt(run, scene.Detail);
            builtDetail = scene.Detail;
        }
        setUpStill(run, scene);
        // One frame first, as the run had drawn before: it fills the per-mesh caches (those of
        // an earlier scene at the same detail are filled already).
        const int64_t firstStart = threadCpuNanos();
        drawStillFrame(run, kStillStart);
        finishFrameTarget();
        const double firstFrame = (threadCpuNanos() - firstStart) / 1e3;
        takeFrameTargetReport();
        std::vector<double> perFrame;
        std::string report;
        for (int r = 0; r < repeats; ++r) {
            const int64_t before = threadCpuNanos();
            countingBegin();
            drawMeasuredFrames(run, frames);
            countingEnd(scene.Name + " x" + std::to_string(frames));
            perFrame.push_back((threadCpuNanos() - before) / 1e3 / frames);
            report = takeFrameTargetReport();
        }
        std::sort(perFrame.begin(), perFrame.end());
        std::printf("%-34s %10.1f %10.1f %10.1f  %s\n", scene.Name.c_str(),
                    perFrame[perFrame.size() / 2], perFrame.front(), firstFrame, report.c_str());
        std::fflush(stdout);
    }
}

// A played run: settings for the run, then the first `seconds` at 60 frames a second, the game
// advancing every frame as in the screensaver and every `every`-th frame drawn.
struct PlayedRun {
    std::string Name;
    Settings Look;
};

std::vector<PlayedRun> playedRuns() {
    std::vector<PlayedRun> runs;
    for (Detail detail : {Detail::Low, Detail::Medium, Detail::High}) {
        for (RenderMode mode :
             {RenderMode::Wireframe, RenderMode::Solid, RenderMode::SolidWireframe}) {
            for (Shading shading : {Shading::Faceted, Shading::Smoothed}) {
                Settings s = defaultSettings();
                s.PolygonDetail = detail;
                s.RenderMode = mode;
                s.ShadingStyle = shading;
                s.ShowMovingHand = true;
                runs.push_back({std::string(detailName(detail)) + "/" + modeName(mode) + "/" +
                                    shadingName(shading) + "/hand",
                                s});
            }
        }
    }
    // The gallery's and the smoothing's settings away from their defaults.
    Settings bright = defaultSettings();
    bright.RenderMode = RenderMode::SolidWireframe;
    bright.ShadingStyle = Shading::Smoothed;
    bright.SmoothingAmount = 50;
    bright.CapturedPieceDimness = 0;
    bright.CapturedSpotlightIntensity = 100;
    bright.CapturedPieceScale = 100;
    bright.MovingLight = false;
    bright.ShowMovingHand = true;
    bright.HandOpacity = 60;
    runs.push_back({"high/overlay/smoothed50/bright-gallery", bright});
    Settings dim = defaultSettings();
    dim.PolygonDetail = Detail::Medium;
    dim.RenderMode = RenderMode::Solid;
    dim.ShadingStyle = Shading::Smoothed;
    dim.SmoothingAmount = 0;
    dim.CapturedPieceDimness = 100;
    dim.CapturedSpotlightIntensity = 30;
    dim.CapturedPieceScale = 10;
    dim.WireframeThickness = 5;
    runs.push_back({"medium/solid/smoothed0/dim-gallery", dim});
    Settings bare = defaultSettings();
    bare.RenderMode = RenderMode::Wireframe;
    bare.DisplayCapturedPieces = false;
    bare.ShowMovingHand = false;
    runs.push_back({"high/wireframe/no-gallery/no-hand", bare});
    return runs;
}

void runGames(RunState& run, const std::string& filter, double seconds, int every) {
    std::printf("# %s, %.0f s of play at 60 frames a second per run, every %d drawn\n",
                frameTargetName(), seconds, every);
    for (const PlayedRun& played : playedRuns()) {
        if (!matches(played.Name, filter)) continue;
        startRunAt(run, played.Look.PolygonDetail);
        run.Settings = clampSettings(played.Look);
        unsigned phasesSeen = 0;
        size_t mostCaptured = 0;
        takeFrameTargetReport();
        const int64_t before = threadCpuNanos();
        const int frames = static_cast<int>(seconds * 60);
        // The longest a frame takes, advance and drawing: a run's longest gap between frames.
        int64_t longest = 0;
        for (int i = 0; i < frames; ++i) {
            const int64_t frameStart = threadCpuNanos();
            advanceRun(run, i * kFrameSec);
            if (i % every != 0) continue;
            drawFrameGL(run, kWidth, kHeight, i * kFrameSec);
            finishFrameTarget();
            longest = std::max(longest, threadCpuNanos() - frameStart);
            phasesSeen |= 1u << static_cast<int>(run.Game.State.Phase);
            mostCaptured = std::max(
                mostCaptured, run.Game.CapturedByWhite.size() + run.Game.CapturedByBlack.size());
        }
        const double perFrame = (threadCpuNanos() - before) / 1e3 / (frames / every);
        std::printf("%-40s phases %03x, gallery up to %2zu, %8.1f us/frame, longest %7.1f ms  %s\n",
                    played.Name.c_str(), phasesSeen, mostCaptured, perFrame, longest / 1e6,
                    takeFrameTargetReport().c_str());
        std::fflush(stdout);
    }
}

int usage() {
    std::fprintf(stderr,
                 "usage: frame_cost [--filter TEXT] [--frames N] [--repeats K] [--full] "
                 "[--monitors N] | "
                 "--game SECONDS [--every N] [--filter TEXT] | --list\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string filter;
    int frames = 120;
    int repeats = 7;
    double gameSeconds = 0;
    int every = 1;
    bool full = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--filter" && hasValue) {
            filter = argv[++i];
        } else if (a == "--frames" && hasValue) {
            frames = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--repeats" && hasValue) {
            repeats = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--game" && hasValue) {
            gameSeconds = std::atof(argv[++i]);
        } else if (a == "--every" && hasValue) {
            every = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--full") {
            full = true;
        } else if (a == "--monitors" && hasValue) {
            setUpDesk(std::clamp(std::atoi(argv[++i]), 1, 3));
        } else if (a == "--callgrind-parts") {
            callgrindParts = true;
        } else if (a == "--list") {
            for (const StillScene& s : stillScenes())
                std::printf("%s\n", s.Name.c_str());
            for (const PlayedRun& r : playedRuns())
                std::printf("%s\n", r.Name.c_str());
            return 0;
        } else {
            return usage();
        }
    }
    const int deskWidth = kWidth * std::max(1, static_cast<int>(desk.size()));
    if (!(full ? openFrameTarget(deskWidth, kHeight)
               : openFrameTarget(kSmallTarget, kSmallTarget))) {
        std::fprintf(stderr, "no drawing target\n");
        return 1;
    }
    RunState run;
    if (gameSeconds > 0) {
        runGames(run, filter, gameSeconds, every);
    } else {
        runStill(run, filter, frames, repeats);
    }
    return 0;
}
