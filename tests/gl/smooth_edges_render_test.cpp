// Smooth edges drawn offscreen: with the setting forced to 4x, OSMesa's llvmpipe draws the frame
// into a multisampled framebuffer and resolves it, so the board's outer edge and a piece's
// silhouette, pure black and white in the inverse wireframe, gain the greys between, while the
// picture as a whole keeps its brightness. Off, and Automatic on a software renderer, draw the
// frame exactly as a run that never set smoothing up. In the plain OpenGL lane the driver offers
// no multisampled framebuffer: the 4x setting falls back and the frame is today's, bit for bit.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "projection_helpers.h"
#include "render/frame_gl.h"
#include "render/smooth_edges.h"
#include "scene/camera.h"
#include "settings/settings.h"
#include "tests/helpers/test_run.h"
#include "toolbox/offscreen_gl.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr double kSceneTime = 4.1;  // the first move in flight
// The reference frames' bound on the mean difference of the channels, here for the pictures'
// means.
constexpr double kMostMeanDifference = 0.5;

bool inPlainLane() {
    const char* lane = std::getenv("VANTREL_PLAIN_GL");
    return lane && std::string(lane) == "1";
}

Settings fixedCamera(RenderMode mode) {
    Settings s = defaultSettings();
    s.OrbitSpeed = 0;  // the camera stands at (9.5, 0, 5.3) looking at the board's centre
    s.RenderMode = mode;
    return s;
}

// The camera of the frame drawn at this scene time.
CameraPose frameCamera(const Settings& s, double sceneTime) {
    return cameraForTime(s, s.CameraSpeed * sceneTime);
}

// The frame of a run with these settings, its edges smoothed as `setting` asks of this driver.
std::vector<Rgba> frameOf(const Settings& s, SmoothEdges setting, int* samples = nullptr) {
    OffscreenGL gl(kWidth, kHeight);
    if (!gl.ok()) return {};
    RunState run = makeTestRun(s);
    const int made =
        setUpSmoothEdgesGL(run.Drawing.Smoothing, setting, offscreenEntryPoint, kWidth, kHeight);
    if (samples) *samples = made;
    advanceRun(run, kSceneTime);
    drawFrameGL(run, kWidth, kHeight, kSceneTime);
    std::vector<Rgba> pixels = gl.pixels();
    releaseRunDrawingGL(run.Drawing);
    return pixels;
}

// The distinct greys in a box of the frame centred on a pixel.
size_t greyLevelsAround(const std::vector<Rgba>& frame, PixelPoint centre, int half) {
    std::set<int> levels;
    for (int y = centre.Y - half; y <= centre.Y + half; ++y) {
        for (int x = centre.X - half; x <= centre.X + half; ++x) {
            if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
            levels.insert(grey(frame[static_cast<size_t>(y) * kWidth + x]));
        }
    }
    return levels.size();
}

// How many pixels differ between two frames of one size; all of them when the sizes differ.
size_t differingPixels(const std::vector<Rgba>& a, const std::vector<Rgba>& b) {
    if (a.size() != b.size()) return std::max(a.size(), b.size());
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        differing += a[i].R != b[i].R || a[i].G != b[i].G || a[i].B != b[i].B || a[i].A != b[i].A;
    }
    return differing;
}

double meanGrey(const std::vector<Rgba>& frame) {
    double total = 0;
    for (const Rgba& p : frame)
        total += (p.R + p.G + p.B) / 3.0;
    return total / static_cast<double>(frame.size());
}

TEST(SmoothEdges, BoardEdgeAndPieceSilhouetteGainGreysBetweenBlackAndWhite) {
    if (inPlainLane()) GTEST_SKIP() << "the plain lane's driver offers no multisampling";
    const Settings s = fixedCamera(RenderMode::Wireframe);
    int samples = 0;
    const std::vector<Rgba> plain = frameOf(s, SmoothEdges::Off);
    const std::vector<Rgba> smoothed = frameOf(s, SmoothEdges::FourX, &samples);
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(samples, 4);
    const CameraPose camera = frameCamera(s, kSceneTime);
    struct Place {
        const char* what;
        Vec3 world;
        int half;
    } places[] = {
        // The near edge of the board with the frame's lines beyond it, and the far side's edge
        // against the black background.
        {"the board's near edge", {4.1, 1.3, 0}, 12},
        {"the board's far edge", {-4.1, -1.3, 0}, 8},
        // The tops of the rook on h1 and of the pawn on g2, their outlines crossing squares.
        {"a rook's silhouette", {3.5, -3.5, 0.8}, 10},
        {"a pawn's silhouette", {2.5, -2.5, 0.5}, 8},
    };
    for (const Place& p : places) {
        const PixelPoint at = projectToPixel(p.world, camera, kWidth, kHeight);
        ASSERT_TRUE(at.Visible) << p.what;
        EXPECT_EQ(greyLevelsAround(plain, at, p.half), 2u) << p.what << " unsmoothed";
        EXPECT_GE(greyLevelsAround(smoothed, at, p.half), 4u) << p.what << " smoothed";
    }
}

TEST(SmoothEdges, ThePictureKeepsItsBrightness) {
    if (inPlainLane()) GTEST_SKIP() << "the plain lane's driver offers no multisampling";
    for (RenderMode mode : {RenderMode::SolidWireframe, RenderMode::Solid, RenderMode::Wireframe}) {
        const Settings s = fixedCamera(mode);
        const std::vector<Rgba> plain = frameOf(s, SmoothEdges::Off);
        const std::vector<Rgba> smoothed = frameOf(s, SmoothEdges::FourX);
        ASSERT_FALSE(plain.empty());
        EXPECT_GT(differingPixels(plain, smoothed), 0u) << static_cast<int>(mode);
        EXPECT_LT(std::abs(meanGrey(smoothed) - meanGrey(plain)), kMostMeanDifference)
            << static_cast<int>(mode);
    }
}

// Off asks for nothing, Automatic nothing of a software renderer (llvmpipe here), and in the plain
// lane every level falls back: no framebuffer is made and the frame is the one of a run that
// never set smoothing up.
TEST(SmoothEdges, WithoutSamplesTheFrameIsTodaysBitForBit) {
    const Settings s = fixedCamera(RenderMode::SolidWireframe);
    OffscreenGL gl(kWidth, kHeight);
    ASSERT_TRUE(gl.ok());
    RunState never = makeTestRun(s);
    advanceRun(never, kSceneTime);
    drawFrameGL(never, kWidth, kHeight, kSceneTime);
    const std::vector<Rgba> today = gl.pixels();
    releaseRunDrawingGL(never.Drawing);

    std::vector<SmoothEdges> fallBack = {SmoothEdges::Off, SmoothEdges::Automatic};
    if (inPlainLane()) fallBack.insert(fallBack.end(), {SmoothEdges::TwoX, SmoothEdges::EightX});
    for (SmoothEdges setting : fallBack) {
        int samples = -1;
        EXPECT_EQ(differingPixels(frameOf(s, setting, &samples), today), 0u)
            << static_cast<int>(setting);
        EXPECT_EQ(samples, 0) << static_cast<int>(setting);
    }
}

// The driver's most samples stand for more than it offers; the framebuffer follows the drawable
// to a new size, and lets go of its objects with the drawing.
TEST(SmoothEdges, FramebufferTakesTheMostSamplesAndFollowsTheDrawable) {
    if (inPlainLane()) GTEST_SKIP() << "the plain lane's driver offers no multisampling";
    OffscreenGL gl(kWidth, kHeight);
    ASSERT_TRUE(gl.ok());
    GLint most = 0;
    glGetIntegerv(0x8D57, &most);  // GL_MAX_SAMPLES
    RunState run = makeTestRun(fixedCamera(RenderMode::Solid));
    SmoothedFramebuffer& fb = run.Drawing.Smoothing;
    const int samples =
        setUpSmoothEdgesGL(fb, SmoothEdges::EightX, offscreenEntryPoint, kWidth, kHeight);
    EXPECT_GE(samples, 2);
    EXPECT_LE(samples, most);
    EXPECT_NE(fb.Framebuffer, 0u);
    drawFrameGL(run, kWidth / 2, kHeight / 2, 1);
    EXPECT_EQ(fb.Width, kWidth / 2);
    EXPECT_EQ(fb.Height, kHeight / 2);
    EXPECT_NE(fb.Framebuffer, 0u);
    // The white square e4 at the board's centre, drawn in the smaller frame.
    const PixelPoint centre =
        projectToPixel({0.5, -0.5, 0}, frameCamera(run.Settings, 1), kWidth / 2, kHeight / 2);
    EXPECT_GT(grey(gl.pixel(centre.X, centre.Y)), 240);
    using IsFramebuffer = GLboolean (*)(GLuint);
    const auto isFramebuffer =
        reinterpret_cast<IsFramebuffer>(offscreenEntryPoint("glIsFramebuffer"));
    ASSERT_NE(isFramebuffer, nullptr);
    const unsigned name = fb.Framebuffer;
    EXPECT_TRUE(isFramebuffer(name));
    releaseRunDrawingGL(run.Drawing);
    EXPECT_EQ(fb.Framebuffer, 0u);
    EXPECT_FALSE(isFramebuffer(name));
}

}  // namespace
