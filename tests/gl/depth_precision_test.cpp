// The whole frame into the 16-bit depth buffer a plain driver gives, against the same frame into
// a 24-bit one, from near and far cameras: the frame's lines along the board's edges and the
// pieces standing on the squares look the same, so neither fights the squares for depth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "offscreen_gl.h"
#include "render/frame_gl.h"
#include "scene/scene.h"
#include "settings/settings.h"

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

Rendering renderWithDepthBits(int depthBits) {
    OffscreenGL gl(kWidth, kHeight, depthBits);
    EXPECT_TRUE(gl.ok());
    drawSceneGL(kWidth, kHeight, kSceneTime);
    return {gl.pixels(), gl.depths()};
}

struct CameraCase {
    double Distance;
    double TiltDeg;
    int64_t RenderMode;
};

class DepthPrecision : public ::testing::TestWithParam<CameraCase> {
  protected:
    void SetUp() override {
        saved_ = settings;
        savedPieces_ = pieces;
        settings = defaultSettings();
        settings.OrbitSpeed = 0;
        settings.CameraDistance = GetParam().Distance;
        settings.CameraTiltDeg = GetParam().TiltDeg;
        settings.RenderMode = GetParam().RenderMode;
        buildScene();
    }
    void TearDown() override {
        settings = saved_;
        pieces = savedPieces_;
    }

  private:
    Settings saved_;
    std::vector<PieceInstance> savedPieces_;
};

TEST_P(DepthPrecision, PiecesAndFrameLinesStayInFrontOfTheSquares) {
    const Rendering deep = renderWithDepthBits(24);
    const Rendering shallow = renderWithDepthBits(16);
    const std::vector<PieceInstance> standing = pieces;
    pieces.clear();
    const Rendering deepBoard = renderWithDepthBits(24);
    const Rendering shallowBoard = renderWithDepthBits(16);
    pieces = standing;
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
INSTANTIATE_TEST_SUITE_P(
    NearAndFarCameras, DepthPrecision,
    ::testing::Values(CameraCase{9.5, 0, RenderModeSolid}, CameraCase{18, 0, RenderModeSolid},
                      CameraCase{18, -30, RenderModeSolidWireframe},
                      CameraCase{5.5, 30, RenderModeSolidWireframe}),
    [](const ::testing::TestParamInfo<CameraCase>& info) {
        const CameraCase& c = info.param;
        const char* tilt = c.TiltDeg < 0 ? "_tiltedDown" : c.TiltDeg > 0 ? "_tiltedUp" : "";
        return "distance" + std::to_string(static_cast<int>(c.Distance)) + tilt +
               (c.RenderMode == RenderModeSolid ? "_solid" : "_overlay");
    });

}  // namespace
