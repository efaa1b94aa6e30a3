// The whole frame into the 16-bit depth buffer a plain driver gives, against the same frame into
// a 24-bit one, from near and far cameras: the frame's lines along the board's edges and the
// pieces standing on the squares look the same, so neither fights the squares for depth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "toolbox/offscreen_gl.h"
#include "render/frame_gl.h"
#include "scene/scene.h"
#include "settings/settings.h"
#include "tests/helpers/test_run.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr double kSceneTime = 3;  // the starting position, the camera held still
constexpr int kDifferingChannel = 32;

// One rendering: its colours, and its depth values in the buffer's own steps.
struct Rendering {
    std::vector<Rgba> Colours;
    std::vector<uint32_t> Depths;
};

bool differs(Rgba a, Rgba b) {
    return std::max({std::abs(a.R - b.R), std::abs(a.G - b.G), std::abs(a.B - b.B)}) >
           kDifferingChannel;
}

Rendering renderWithDepthBits(RunState& run, int depthBits) {
    OffscreenGL gl(kWidth, kHeight, ContextStart::LikeARun, depthBits);
    EXPECT_TRUE(gl.ok());
    drawSceneGL(frameViewOf(run, kSceneTime), run.Drawing, kWidth, kHeight);
    return {gl.pixels(), gl.depths()};
}

struct CameraCase {
    double Distance;
    double TiltDeg;
    RenderMode Mode;
};

class DepthPrecision : public ::testing::TestWithParam<CameraCase> {
  protected:
    void SetUp() override {
        Settings s = defaultSettings();
        s.OrbitSpeed = 0;
        s.CameraDistance = GetParam().Distance;
        s.CameraTiltDeg = GetParam().TiltDeg;
        s.RenderMode = GetParam().Mode;
        run = makeTestRun(s);
    }
    RunState run;
};

TEST_P(DepthPrecision, PiecesAndFrameLinesStayInFrontOfTheSquares) {
    const Rendering deep = renderWithDepthBits(run, 24);
    const Rendering shallow = renderWithDepthBits(run, 16);
    run.Game.Pieces.clear();
    const Rendering deepBoard = renderWithDepthBits(run, 24);
    const Rendering shallowBoard = renderWithDepthBits(run, 16);
    ASSERT_EQ(deep.Depths.size(), deep.Colours.size());
    ASSERT_EQ(shallow.Depths.size(), deep.Colours.size());

    // Where a piece stands in front of the squares, the squares' own depth must not be what the
    // shallow buffer kept; where none does, the squares and the frame come out alike. (A piece's
    // own faces may differ among themselves.)
    int pieceLostToSquares = 0;
    int boardOrFrameChanged = 0;
    for (size_t i = 0; i < deep.Colours.size(); ++i) {
        const bool piece = deep.Depths[i] < deepBoard.Depths[i];
        if (piece && shallow.Depths[i] == shallowBoard.Depths[i]) ++pieceLostToSquares;
        if (!piece && differs(deep.Colours[i], shallow.Colours[i])) ++boardOrFrameChanged;
    }
    EXPECT_EQ(pieceLostToSquares, 0);
    EXPECT_EQ(boardOrFrameChanged, 0);
}

// The default camera, the farthest (where a depth step is widest), the farthest tilted down to
// a grazing view, and the nearest tilted up, with and without the wire overlay.
INSTANTIATE_TEST_SUITE_P(NearAndFarCameras, DepthPrecision,
                         ::testing::Values(CameraCase{9.5, 0, RenderMode::Solid},
                                           CameraCase{18, 0, RenderMode::Solid},
                                           CameraCase{18, -30, RenderMode::SolidWireframe},
                                           CameraCase{5.5, 30, RenderMode::SolidWireframe}),
                         [](const ::testing::TestParamInfo<CameraCase>& info) {
                             const CameraCase& c = info.param;
                             const char* tilt = c.TiltDeg < 0   ? "_tiltedDown"
                                                : c.TiltDeg > 0 ? "_tiltedUp"
                                                                : "";
                             return "distance" + std::to_string(static_cast<int>(c.Distance)) +
                                    tilt + (c.Mode == RenderMode::Solid ? "_solid" : "_overlay");
                         });

}  // namespace
