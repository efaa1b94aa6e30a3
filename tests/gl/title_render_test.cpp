// The title pass drawn offscreen with an injected two-tone texture, so the pixels are known
// whatever the text renderer makes: the quad lands where the layout puts it, the right way up,
// blended by the fade-in alpha, placed once per game, and the frame's OpenGL state is handed
// back as it was.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>

#include "toolbox/offscreen_gl.h"
#include "projection_helpers.h"
#include "render/frame_gl.h"
#include "scene/scene.h"
#include "settings/settings.h"
#include "tests/helpers/test_run.h"
#include "title/title.h"
#include "title/title_raster.h"
#include "title/title_texture.h"

namespace {

constexpr Rgba kRed = {255, 0, 0, 255};
constexpr Rgba kGreen = {0, 255, 0, 255};
constexpr Rgba kBackground = {0, 0, 255, 255};

// Uploads the raster as the texture of the game's title, as ensureHistoricalTitleTexture would
// have made it from the title's text for this game; maxTextureSize stands in for a driver whose
// largest texture is smaller.
void injectTitleTexture(TitleState& title, const ChessGameState& game,
                        const HistoricalTextRaster& raster, int maxTextureSize = 0) {
    const TitleTexture texture = uploadTitleTextureGL(raster, maxTextureSize);
    ASSERT_NE(texture.Name, 0u);
    title.Game = game.GameNumber;
    title.Texture = {
        texture.Name, raster.W,
        raster.H,     texture.S,
        texture.T,    historicalTitleKey(historicalTitleTexts(game), title.Fonts.Packs.front())};
}

// A pack of three made-up font handles, enough for the title's texts and key.
HistoricalTitleFontPack fakeFontPack() {
    HistoricalTitleFontPack pack;
    pack.MainFont = 1234;
    pack.VFont = 1235;
    pack.MetaFont = 1236;
    pack.MainHeight = 26;
    return pack;
}

// A w x h texture, opaque, red in the bottom half of its rows and green in the top half.
HistoricalTextRaster twoToneRaster(int w, int h) {
    HistoricalTextRaster r;
    r.W = w;
    r.H = h;
    for (int y = 0; y < h; ++y) {
        const Rgba c = y < h / 2 ? kRed : kGreen;
        for (int x = 0; x < w; ++x)
            r.Pixels.insert(r.Pixels.end(), {c.R, c.G, c.B, c.A});
    }
    return r;
}

bool near(Rgba p, Rgba want, int tolerance = 2) {
    return std::abs(p.R - want.R) <= tolerance && std::abs(p.G - want.G) <= tolerance &&
           std::abs(p.B - want.B) <= tolerance;
}

::testing::AssertionResult pixelIs(OffscreenGL& gl, int x, int y, Rgba want) {
    Rgba p = gl.pixel(x, y);
    if (near(p, want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel " << x << "," << y << " is " << int(p.R) << "," << int(p.G) << "," << int(p.B)
           << ", wanted " << int(want.R) << "," << int(want.G) << "," << int(want.B);
}

class TitleRender : public ::testing::Test {
  protected:
    void SetUp() override {
        gameState.Active = true;
        gameState.Historical = true;
        gameState.HistoricalTitle = "Mikhail Tal v Mikhail Botvinnik";
        gameState.HistoricalEvent = "World Championship";
        gameState.HistoricalLocation = "Moscow, USSR";
        gameState.HistoricalYear = "1960";
        gameState.HistoricalTitleStart = 10;
        gameState.Script = {"e2e4", "e7e6"};
        title.Fonts.Packs = {fakeFontPack()};
    }

    void injectTitleTexture(const HistoricalTextRaster& raster, int maxTextureSize = 0) {
        ::injectTitleTexture(title, gameState, raster, maxTextureSize);
    }

    static void clearTo(Rgba c) {
        glClearColor(c.R / 255.0f, c.G / 255.0f, c.B / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    void drawTitle(OffscreenGL& gl, double now) {
        drawHistoricalTitleGL(title, settings, gameState, gl.width(), gl.height(), now,
                              {eye_, {0, 0, 0}, fov_}, 0);
    }

    Vec3 eye_ = {0, -22, 8};
    double fov_ = 50;
    Settings settings = defaultSettings();
    ChessGameState gameState;
    TitleState title;
    const HistoricalTitlePlacement& placed = title.Placement;
};

TEST_F(TitleRender, QuadLandsWhereTheLayoutSaysTheRightWayUp) {
    OffscreenGL gl(320, 240);
    ASSERT_TRUE(gl.ok());
    injectTitleTexture(twoToneRaster(100, 40));
    clearTo(kBackground);
    drawTitle(gl, 10 + 2.3);

    const int top = projectedSceneTopY(320, 240, eye_, {0, 0, 0}, fov_, 0);
    const HistoricalTitlePlacement place = placeHistoricalTitle(320, 240, top, 100, 40);
    ASSERT_EQ(place.Scale, 1.0) << "the case needs a band of 40 rows; top " << top;
    EXPECT_TRUE(title.Placed);
    EXPECT_EQ(placed.X, place.X);
    EXPECT_EQ(placed.Y, place.Y);
    EXPECT_EQ(placed.Scale, 1.0);
    EXPECT_GT(place.Y - 20, top);  // above the board's projected top

    const int x0 = place.X - 50, x1 = place.X + 49;  // first and last covered columns
    const int y0 = place.Y - 20, y1 = place.Y + 19;  // first and last covered rows
    EXPECT_TRUE(pixelIs(gl, x0, y0, kRed));
    EXPECT_TRUE(pixelIs(gl, x1, y0, kRed));
    EXPECT_TRUE(pixelIs(gl, place.X, place.Y - 1, kRed));  // texture row 0 is the bottom
    EXPECT_TRUE(pixelIs(gl, place.X, place.Y, kGreen));
    EXPECT_TRUE(pixelIs(gl, x0, y1, kGreen));
    EXPECT_TRUE(pixelIs(gl, x1, y1, kGreen));
    EXPECT_TRUE(pixelIs(gl, x0 - 1, place.Y, kBackground));
    EXPECT_TRUE(pixelIs(gl, x1 + 1, place.Y, kBackground));
    EXPECT_TRUE(pixelIs(gl, place.X, y0 - 1, kBackground));
    EXPECT_TRUE(pixelIs(gl, place.X, y1 + 1, kBackground));
}

// A title wider than the largest texture (as 2880 pixels are on a driver whose limit is 1024)
// is kept scaled down in the texture and still drawn at its own size.
TEST_F(TitleRender, TitleLargerThanTheLargestTextureKeepsItsSize) {
    OffscreenGL gl(320, 240);
    ASSERT_TRUE(gl.ok());
    injectTitleTexture(twoToneRaster(200, 40), 64);  // 64 x 12 texels of it
    clearTo(kBackground);
    drawTitle(gl, 10 + 2.3);
    EXPECT_EQ(placed.Scale, 1.0);
    const int x = placed.X, y = placed.Y;
    // Two texels in from each end, clear of the blending at the ends and at the middle row.
    EXPECT_TRUE(pixelIs(gl, x - 92, y - 15, kRed));
    EXPECT_TRUE(pixelIs(gl, x + 91, y - 15, kRed));
    EXPECT_TRUE(pixelIs(gl, x - 92, y + 14, kGreen));
    EXPECT_TRUE(pixelIs(gl, x + 91, y + 14, kGreen));
    EXPECT_TRUE(pixelIs(gl, x - 101, y, kBackground));
    EXPECT_TRUE(pixelIs(gl, x + 100, y, kBackground));
    EXPECT_TRUE(pixelIs(gl, x, y - 21, kBackground));
    EXPECT_TRUE(pixelIs(gl, x, y + 20, kBackground));
}

TEST_F(TitleRender, FadesInByAlpha) {
    OffscreenGL gl(320, 240);
    ASSERT_TRUE(gl.ok());
    injectTitleTexture(twoToneRaster(100, 40));

    clearTo(kBackground);
    drawTitle(gl, 10);          // the game's first instant: alpha 0, nothing drawn
    EXPECT_TRUE(title.Placed);  // but placed
    const int x = placed.X;
    const int y = placed.Y - 5;
    EXPECT_TRUE(pixelIs(gl, x, y, kBackground));

    clearTo(kBackground);
    drawTitle(gl, 10 + 1.15);  // halfway: half red over blue
    EXPECT_TRUE(pixelIs(gl, x, y, {128, 0, 128, 255}));

    clearTo(kBackground);
    drawTitle(gl, 10 + 30);
    EXPECT_TRUE(pixelIs(gl, x, y, kRed));
}

TEST_F(TitleRender, PlacedOnceThenHeldWhileTheCameraMoves) {
    OffscreenGL gl(320, 240);
    ASSERT_TRUE(gl.ok());
    injectTitleTexture(twoToneRaster(100, 40));
    drawTitle(gl, 15);
    const int x = placed.X;
    const int y = placed.Y;
    eye_ = {0, -6, 12};
    clearTo(kBackground);
    drawTitle(gl, 16);
    EXPECT_EQ(placed.X, x);
    EXPECT_EQ(placed.Y, y);
    EXPECT_TRUE(pixelIs(gl, x, y - 5, kRed));
}

TEST_F(TitleRender, WideTitleShrinksToTheWindowLessItsMargins) {
    OffscreenGL gl(320, 240);
    ASSERT_TRUE(gl.ok());
    injectTitleTexture(twoToneRaster(640, 20));  // scale 284 / 640
    clearTo(kBackground);
    drawTitle(gl, 20);
    EXPECT_DOUBLE_EQ(placed.Scale, 284.0 / 640);
    const int y = placed.Y - 2;
    EXPECT_TRUE(pixelIs(gl, 18, y, kRed));
    EXPECT_TRUE(pixelIs(gl, 301, y, kRed));
    EXPECT_TRUE(pixelIs(gl, 17, y, kBackground));
    EXPECT_TRUE(pixelIs(gl, 302, y, kBackground));
}

TEST_F(TitleRender, HiddenOnceEveryMoveIsPlayedOrWithoutFonts) {
    OffscreenGL gl(320, 240);
    ASSERT_TRUE(gl.ok());
    injectTitleTexture(twoToneRaster(100, 40));
    drawTitle(gl, 20);
    const int x = placed.X;
    const int y = placed.Y - 5;
    ASSERT_TRUE(pixelIs(gl, x, y, kRed));

    gameState.ScriptIndex = 2;  // the last move has landed
    clearTo(kBackground);
    drawTitle(gl, 21);
    EXPECT_TRUE(pixelIs(gl, x, y, kBackground));

    gameState.ScriptIndex = 1;
    gameState.Phase = Phase::FadeOut;
    clearTo(kBackground);
    drawTitle(gl, 21);
    EXPECT_TRUE(pixelIs(gl, x, y, kBackground));

    gameState.Phase = Phase::AwaitMove;
    title.Fonts.Packs.clear();
    clearTo(kBackground);
    drawTitle(gl, 21);
    EXPECT_TRUE(pixelIs(gl, x, y, kBackground));
}

TEST_F(TitleRender, NoTextureNoTitleAndNoLayout) {
    OffscreenGL gl(320, 240);
    ASSERT_TRUE(gl.ok());
    clearTo(kBackground);
    drawTitle(gl, 20);  // natively no raster can be made
    EXPECT_FALSE(title.Placed);
    EXPECT_EQ(title.Texture.Name, 0u);
    for (int y = 0; y < 240; y += 7) {
        for (int x = 0; x < 320; x += 7)
            ASSERT_TRUE(pixelIs(gl, x, y, kBackground));
    }
}

TEST_F(TitleRender, HandsTheFrameStateBack) {
    OffscreenGL gl(320, 240);
    ASSERT_TRUE(gl.ok());
    injectTitleTexture(twoToneRaster(100, 40));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.1, 0.1, -0.07, 0.07, 0.12, 80);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(1, 2, 3);
    GLdouble projectionBefore[16], modelviewBefore[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projectionBefore);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelviewBefore);
    glEnable(GL_LIGHTING);

    drawTitle(gl, 20);

    GLdouble projectionAfter[16], modelviewAfter[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projectionAfter);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelviewAfter);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(projectionAfter[i], projectionBefore[i]) << i;
        EXPECT_EQ(modelviewAfter[i], modelviewBefore[i]) << i;
    }
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_COLOR_LOGIC_OP));
}

TEST_F(TitleRender, NewTitleReplacesAndDeletesTheOldTexture) {
    OffscreenGL gl(320, 240);
    ASSERT_TRUE(gl.ok());
    injectTitleTexture(twoToneRaster(100, 40));
    const GLuint first = title.Texture.Name;
    ASSERT_TRUE(glIsTexture(first));
    clearHistoricalTitleTexture(title.Texture);
    EXPECT_FALSE(glIsTexture(first));
    EXPECT_EQ(title.Texture.Name, 0u);
    EXPECT_EQ(title.Texture.Key, "");
    clearHistoricalTitleTexture(title.Texture);  // nothing left to delete
    EXPECT_EQ(title.Texture.Name, 0u);
}

TEST_F(TitleRender, EveryNewGameDropsTheTextureTheRastersAndThePlacement) {
    OffscreenGL gl(320, 240);
    ASSERT_TRUE(gl.ok());
    injectTitleTexture(twoToneRaster(100, 40));
    drawTitle(gl, 12);
    ASSERT_TRUE(title.Placed);
    const GLuint first = title.Texture.Name;
    title.RasterCache["1|X|122,122,122"] = std::make_shared<const HistoricalTextRaster>();

    gameState.GameNumber += 1;  // the next game's first frame
    clearTo(kBackground);
    drawTitle(gl, 12.5);
    EXPECT_FALSE(glIsTexture(first));
    EXPECT_TRUE(title.RasterCache.empty());
    EXPECT_FALSE(title.Placed);  // natively no new raster can be made, so nothing shows
    EXPECT_EQ(title.Texture.Name, 0u);
    EXPECT_EQ(title.Game, gameState.GameNumber);
}

// The whole frame from the fixed starting camera, on a wide and on an upright drawable: the
// title is drawn last, over the scene, and its place is above everything the scene volume can
// cover on screen as the frame itself projects it.
TEST(TitleFrame, FrameDrawsTheTitleLastAboveTheBoard) {
    Settings s = defaultSettings();
    s.OrbitSpeed = 0;
    const CameraPose camera = cameraForTime(s, 0);
    struct Size {
        int width, height;
    } sizes[] = {{480, 270}, {270, 480}};
    for (const Size& size : sizes) {
        RunState run = makeTestRun(s);  // deals a game of the library
        TitleState& title = run.Drawing.Title;
        const HistoricalTitlePlacement& placed = title.Placement;
        const ChessGameState& gameState = run.Game.State;
        title.Fonts.Packs = {fakeFontPack()};
        OffscreenGL gl(size.width, size.height);
        ASSERT_TRUE(gl.ok());
        HistoricalTextRaster raster = twoToneRaster(200, 30);
        injectTitleTexture(title, gameState, raster);
        drawFrameGL(run, gl.width(), gl.height(), gameState.HistoricalTitleStart + 3);
        ASSERT_TRUE(title.Placed);
        EXPECT_TRUE(pixelIs(gl, placed.X, placed.Y - 3, kRed)) << size.width << "x" << size.height;
        EXPECT_TRUE(pixelIs(gl, placed.X, placed.Y + 3, kGreen))
            << size.width << "x" << size.height;

        // projectedSceneTopY agrees with the frame's own projection of the volume's corners.
        int highest = 0;
        for (double z : {0.0, 1.72}) {
            for (double x : {-4.25, 4.25}) {
                for (double y : {-4.25, 4.25}) {
                    PixelPoint p = projectToPixel({x, y, z}, camera, gl.width(), gl.height());
                    highest = std::max(highest, p.Y);
                }
            }
        }
        const int top = projectedSceneTopY(gl.width(), gl.height(), camera.Eye, camera.Target,
                                           camera.FieldOfView, 0);
        EXPECT_NEAR(top, highest, 1) << size.width << "x" << size.height;
        const double halfHeight = 30 * placed.Scale / 2;
        EXPECT_GT(placed.Y - halfHeight, top) << size.width << "x" << size.height;
    }
}

}  // namespace
