// The board pass rendered offscreen from the fixed starting camera: squares where they belong,
// a1 black, the whole board inside a portrait picture, the frame's outer outline drawn in white,
// the background left black.
#include <gtest/gtest.h>

#include <cmath>

#include "toolbox/offscreen_gl.h"
#include "projection_helpers.h"
#include "render/frame_gl.h"
#include "scene/camera.h"
#include "scene/scene.h"
#include "settings/settings.h"
#include "tests/helpers/test_run.h"

namespace {

class BoardRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Settings s = defaultSettings();
        s.OrbitSpeed = 0;  // the fixed camera: eye (9.5, 0, 5.325)
        run = makeTestRun(s);
        run.Game.Pieces.clear();  // the squares alone, not hidden under the starting position
    }
    RunState run;
};

TEST_F(BoardRenderTest, SquaresAlternateWithA1Black) {
    OffscreenGL gl(320, 240);
    ASSERT_TRUE(gl.ok());
    drawFrameGL(run, gl.width(), gl.height(), 0);
    CameraPose camera = cameraForTime(run.Settings, 0);
    struct Case {
        int file, rank;
        bool white;
    } cases[] = {{0, 0, false}, {1, 0, true},  {0, 1, true}, {7, 7, false},
                 {4, 3, true},  {3, 3, false}, {7, 0, true}, {0, 7, true}};
    for (const Case& c : cases) {
        PixelPoint p =
            projectToPixel({c.file - 3.5, c.rank - 3.5, 0}, camera, gl.width(), gl.height());
        ASSERT_TRUE(p.Visible) << c.file << "," << c.rank;
        int g = grey(gl.pixel(p.X, p.Y));
        if (c.white) {
            EXPECT_GT(g, 240) << "square " << c.file << "," << c.rank;
        } else {
            EXPECT_LT(g, 15) << "square " << c.file << "," << c.rank;
        }
    }
}

// On a screen standing upright the board still reaches across the picture as on a square one:
// every square of all eight files and ranks shows its own colour inside the picture, seen from
// the end of the board (ranks across) and from a side (files across).
TEST_F(BoardRenderTest, WholeBoardInsideAPortraitPicture) {
    struct Size {
        int width, height;
    } sizes[] = {{540, 960}, {360, 1080}};
    for (View view : {View::WhiteBlack, View::White}) {
        Settings s = defaultSettings();
        s.OrbitSpeed = 0;
        s.CameraDistance = 12;  // far enough that a square picture holds the whole board
        s.InitialView = view;
        RunState sided = makeTestRun(s);
        sided.Game.Pieces.clear();
        const CameraPose camera = cameraForTime(s, 0);
        for (const Size& size : sizes) {
            OffscreenGL gl(size.width, size.height);
            ASSERT_TRUE(gl.ok());
            drawFrameGL(sided, gl.width(), gl.height(), 0);
            for (int file = 0; file < 8; ++file) {
                for (int rank = 0; rank < 8; ++rank) {
                    const PixelPoint p = projectToPixel({file - 3.5, rank - 3.5, 0}, camera,
                                                        gl.width(), gl.height());
                    ASSERT_TRUE(p.Visible) << "square " << file << "," << rank << " outside "
                                           << size.width << "x" << size.height;
                    const int g = grey(gl.pixel(p.X, p.Y));
                    if ((file + rank) % 2 == 1) {
                        EXPECT_GT(g, 240) << "square " << file << "," << rank;
                    } else {
                        EXPECT_LT(g, 15) << "square " << file << "," << rank;
                    }
                }
            }
        }
    }
}

TEST_F(BoardRenderTest, OuterFrameIsWhiteOverBlackBackground) {
    OffscreenGL gl(320, 240);
    ASSERT_TRUE(gl.ok());
    drawFrameGL(run, gl.width(), gl.height(), 0);
    CameraPose camera = cameraForTime(run.Settings, 0);
    // The outer outline's far side (x = -4.12) runs across the picture beyond the board.
    for (double y : {-2.0, 0.0, 2.0}) {
        PixelPoint p = projectToPixel({-4.12, y, 0.035}, camera, gl.width(), gl.height());
        ASSERT_TRUE(p.Visible);
        int brightest = 0;
        for (int dy = -1; dy <= 1; ++dy)
            brightest = std::max(brightest, grey(gl.pixel(p.X, p.Y + dy)));
        EXPECT_GT(brightest, 150) << "frame line near y=" << y;
    }
    // Well above the board's far edge only the cleared background shows.
    EXPECT_LT(grey(gl.pixel(gl.width() / 2, gl.height() - 3)), 5);
}

}  // namespace
