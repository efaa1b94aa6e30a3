// scene_render: draws one frame of the screensaver offscreen, a run advanced to the frame's time
// and drawn with drawFrameGL, from the default settings, and writes it as a PNG.
//
//   scene_render OUT.png [--size WxH] [--time SECONDS] [--mode solid|overlay|wireframe]
//                [--shading faceted|smoothed] [--detail low|medium|high]
//                [--hand PHASE PROGRESS [--capture] [--after T]] [--seed N] [--distance D]
//                [--frames N [--step SECONDS] [--show-hand]]
//
// --hand plays the games with the moving hand shown, frame by frame at 60 frames a second, until
// the game is in PHASE (a phase number) at least PROGRESS (0 to 1) of the way through it (with
// --capture, of a capturing move; with --after, not before scene time T), and draws that frame.
// --seed fixes the deal of the games;
// --distance sets the camera's distance (board squares).
// --frames plays N frames as the screensaver does, each advancing the game (by --step seconds of
// scene time, default 1/60), and writes the last; the long headless run the leak check uses.
// --show-hand shows the moving hand in it.
#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "chess/game.h"
#include "base/random.h"
#include "render/frame_gl.h"
#include "render/run.h"
#include "settings/settings.h"
#include "toolbox/offscreen_gl.h"

namespace {

bool parseMode(const std::string& v, Settings& s) {
    if (v == "solid")
        s.RenderMode = RenderMode::Solid;
    else if (v == "overlay")
        s.RenderMode = RenderMode::SolidWireframe;
    else if (v == "wireframe")
        s.RenderMode = RenderMode::Wireframe;
    else
        return false;
    return true;
}

bool parseShading(const std::string& v, Settings& s) {
    if (v == "faceted")
        s.ShadingStyle = Shading::Faceted;
    else if (v == "smoothed")
        s.ShadingStyle = Shading::Smoothed;
    else
        return false;
    return true;
}

bool parseDetail(const std::string& v, Settings& s) {
    if (v == "low")
        s.PolygonDetail = Detail::Low;
    else if (v == "medium")
        s.PolygonDetail = Detail::Medium;
    else if (v == "high")
        s.PolygonDetail = Detail::High;
    else
        return false;
    return true;
}

// The phase's length: what the playback waits for before it moves on.
double phaseDuration(const Settings& settings, Phase phase) {
    switch (phase) {
        case Phase::CaptureReach:
            return kCaptureReachSec;
        case Phase::CaptureGlow:
            return settings.CaptureGlowSec;
        case Phase::CaptureBurst:
            return kCaptureBurstSec;
        case Phase::MoveAnimation:
            return effectivePieceMoveDuration(settings);
        default:
            return 1;
    }
}

// Plays frames until the game is far enough into the phase; the scene time it stopped at, or a
// negative value when it did not get there within ten minutes of play.
double playUntil(RunState& run, Phase phase, double progress, bool capture, double after) {
    constexpr double kFrame = 1.0 / 60;
    constexpr double kGiveUp = 600;
    const ChessGameState& gameState = run.Game.State;
    for (double t = 0; t < kGiveUp; t += kFrame) {
        advanceRun(run, t);
        if (t < after || gameState.Phase != phase) continue;
        if (capture && gameState.Pending.CaptureID < 0) continue;
        if ((t - gameState.PhaseStart) / phaseDuration(run.Settings, phase) >= progress) return t;
    }
    return -1;
}

int usage() {
    std::fprintf(stderr,
                 "usage: scene_render OUT.png [--size WxH] [--time S] "
                 "[--mode solid|overlay|wireframe] [--shading faceted|smoothed] "
                 "[--detail low|medium|high] [--hand PHASE PROGRESS [--capture]] [--seed N] "
                 "[--distance D] [--frames N [--step S] [--show-hand]]\n");
    return 2;
}

// Plays the frames one after another from scene time 0; the scene time of the last.
double playFrames(RunState& run, int width, int height, long frames, double step) {
    const ChessGameState& gameState = run.Game.State;
    double t = 0;
    int games = 0;
    std::string title;
    for (long i = 0; i < frames; ++i) {
        t = static_cast<double>(i) * step;
        advanceRun(run, t);
        drawFrameGL(run, width, height, t);
        if (gameState.HistoricalTitle != title) {
            title = gameState.HistoricalTitle;
            ++games;
        }
    }
    glFinish();
    std::printf("%ld frames, %.1f s of scene time, %d games begun, move %d of the last\n", frames,
                t, games, gameState.ScriptIndex);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    // An option in the place of the output name (--help) is a mistake, not a file to write.
    if (argc < 2 || argv[1][0] == '-') return usage();
    const std::string out = argv[1];
    int width = 960, height = 540;
    double time = 0;
    int handPhase = -1;
    double handProgress = 0;
    bool capture = false;
    double after = 0;
    long frames = 0;
    double step = 1.0 / 60;
    bool showHand = false;
    Settings s = defaultSettings();
    uint64_t seed = clockSeed();
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--size" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) return usage();
        } else if (a == "--time" && hasValue) {
            time = std::atof(argv[++i]);
        } else if (a == "--mode" && hasValue) {
            if (!parseMode(argv[++i], s)) return usage();
        } else if (a == "--shading" && hasValue) {
            if (!parseShading(argv[++i], s)) return usage();
        } else if (a == "--detail" && hasValue) {
            if (!parseDetail(argv[++i], s)) return usage();
        } else if (a == "--hand" && i + 2 < argc) {
            handPhase = std::atoi(argv[++i]);
            handProgress = std::atof(argv[++i]);
        } else if (a == "--after" && hasValue) {
            after = std::atof(argv[++i]);
        } else if (a == "--capture") {
            capture = true;
        } else if (a == "--distance" && hasValue) {
            s.CameraDistance = std::atof(argv[++i]);
        } else if (a == "--frames" && hasValue) {
            frames = std::atol(argv[++i]);
        } else if (a == "--step" && hasValue) {
            step = std::atof(argv[++i]);
        } else if (a == "--show-hand") {
            showHand = true;
        } else if (a == "--seed" && hasValue) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else {
            return usage();
        }
    }
    if (width < 2 || height < 2 || frames < 0 || !(step > 0)) return usage();
    if (handPhase >= 0 || showHand) s.ShowMovingHand = true;
    RunState run;
    startRun(run, clampSettings(s), seed);
    if (handPhase >= 0) {
        time = playUntil(run, static_cast<Phase>(handPhase), handProgress, capture, after);
        if (time < 0) {
            std::fprintf(stderr, "the game never reached phase %d\n", handPhase);
            return 1;
        }
        std::printf("phase %d at %.3f s, move %d\n", handPhase, time,
                    run.Game.State.ScriptIndex + 1);
    }

    OffscreenGL gl(width, height, ContextStart::Initial);
    if (!gl.ok()) {
        std::fprintf(stderr, "no offscreen context\n");
        return 1;
    }
    if (frames > 0) {
        playFrames(run, width, height, frames, step);
    } else if (handPhase >= 0) {
        drawFrameGL(run, width, height, time);  // the game already stands at this time
    } else {
        advanceRun(run, time);
        drawFrameGL(run, width, height, time);
    }
    return gl.savePng(out, true) ? 0 : 1;
}
