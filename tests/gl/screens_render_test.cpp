// A frame with a picture per monitor, drawn offscreen: each screen's part of the drawable is
// exactly the frame a drawable of that screen's size alone shows with its turn of the camera
// (landscape and portrait, title included, its fonts sized for that screen), nothing is drawn
// outside the screens, the screens differ, and a title follows a drawable whose size changes.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "geometry/scalar.h"
#include "render/frame_gl.h"
#include "tests/helpers/box_text.h"
#include "tests/helpers/test_run.h"
#include "title/title.h"
#include "toolbox/offscreen_gl.h"

namespace {

// A run at the moment the title of its first game shows fully, with titles through the boxes
// rasteriser when `titled`.
RunState runShowingTitle(bool titled, double& sceneTime) {
    RunState run = makeTestRun();
    sceneTime = run.Game.State.HistoricalTitleStart + 3;
    advanceRun(run, sceneTime);
    if (titled) run.Drawing.Title.Fonts.Text = boxText();
    return run;
}

// The picture a drawable of the screen's size alone shows, its camera turned as the screen's.
std::vector<Rgba> alonePicture(const ScreenView& screen, bool titled) {
    OffscreenGL gl(screen.Width, screen.Height);
    EXPECT_TRUE(gl.ok());
    double t = 0;
    RunState run = runShowingTitle(titled, t);
    drawScreensGL(run, {{0, 0, screen.Width, screen.Height, screen.OrbitOffset}}, screen.Width,
                  screen.Height, t);
    std::vector<Rgba> pixels = gl.pixels();
    releaseRunDrawingGL(run.Drawing);
    return pixels;
}

// How many pixels of the screen's part of the frame differ from the picture. The software
// rasteriser's results depend a little on the drawable's size and on where in it a line lies,
// so a few edge pixels of the pieces' translucent lines come out a shade apart (a few dozen in
// a hundred thousand).
constexpr double kShadesApart = 0.001;

int differingPixels(const std::vector<Rgba>& frame, int frameWidth, const ScreenView& screen,
                    const std::vector<Rgba>& picture) {
    int differing = 0;
    for (int y = 0; y < screen.Height; ++y) {
        for (int x = 0; x < screen.Width; ++x) {
            const Rgba a = frame[static_cast<size_t>(screen.Y + y) * frameWidth + screen.X + x];
            const Rgba b = picture[static_cast<size_t>(y) * screen.Width + x];
            differing += a.R != b.R || a.G != b.G || a.B != b.B;
        }
    }
    return differing;
}

bool insideAny(const std::vector<ScreenView>& screens, int x, int y) {
    return std::any_of(screens.begin(), screens.end(), [x, y](const ScreenView& s) {
        return x >= s.X && x < s.X + s.Width && y >= s.Y && y < s.Y + s.Height;
    });
}

// A wide monitor, a gap, and a portrait monitor standing higher, seen from a third of the orbit
// further round: the desk of a run with the board on every monitor, in small.
const std::vector<ScreenView> kDesk = {{0, 0, 400, 300, 0}, {420, 40, 200, 360, 2 * kPi / 3}};
constexpr int kDeskWidth = 620;
constexpr int kDeskHeight = 400;

TEST(ScreensRender, EachScreenShowsItsOwnFrameAndNothingIsDrawnBesideThem) {
    for (bool titled : {false, true}) {
        SCOPED_TRACE(titled ? "with titles" : "without titles");
        OffscreenGL gl(kDeskWidth, kDeskHeight);
        ASSERT_TRUE(gl.ok());
        glClearColor(0, 0, 1, 1);  // whatever the drawable held: the frame clears it to black
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0, 0, 0, 0);
        double t = 0;
        RunState run = runShowingTitle(titled, t);
        drawScreensGL(run, kDesk, kDeskWidth, kDeskHeight, t);
        const std::vector<Rgba> frame = gl.pixels();
        if (titled) {
            // Each screen's title has fonts sized for its own screen's height.
            ASSERT_EQ(run.Drawing.ScreenTitles.size(), 1u);
            ASSERT_FALSE(run.Drawing.Title.Fonts.Packs.empty());
            ASSERT_FALSE(run.Drawing.ScreenTitles[0].Fonts.Packs.empty());
            EXPECT_EQ(run.Drawing.Title.Fonts.Packs[0].MainHeight, historicalFontHeights(300).Main);
            EXPECT_EQ(run.Drawing.ScreenTitles[0].Fonts.Packs[0].MainHeight,
                      historicalFontHeights(360).Main);
            EXPECT_TRUE(run.Drawing.Title.Placed);
            EXPECT_TRUE(run.Drawing.ScreenTitles[0].Placed);
        }
        releaseRunDrawingGL(run.Drawing);
        EXPECT_TRUE(run.Drawing.ScreenTitles.empty());

        for (const ScreenView& screen : kDesk) {
            SCOPED_TRACE("screen at " + std::to_string(screen.X));
            const std::vector<Rgba> alone = alonePicture(screen, titled);
            EXPECT_LE(differingPixels(frame, kDeskWidth, screen, alone),
                      kShadesApart * screen.Width * screen.Height);
            if (titled) {
                // The title did show: the picture differs from the one without it.
                EXPECT_GT(differingPixels(frame, kDeskWidth, screen, alonePicture(screen, false)),
                          100);
            }
        }
        int drawnBeside = 0;
        for (int y = 0; y < kDeskHeight; ++y) {
            for (int x = 0; x < kDeskWidth; ++x) {
                const Rgba p = frame[static_cast<size_t>(y) * kDeskWidth + x];
                if (!insideAny(kDesk, x, y)) drawnBeside += p.R != 0 || p.G != 0 || p.B != 0;
            }
        }
        EXPECT_EQ(drawnBeside, 0);
    }
}

TEST(ScreensRender, ScreensOfOneSizeShowDifferentPicturesOfOneGame) {
    const std::vector<ScreenView> pair = {{0, 0, 240, 180, 0}, {240, 0, 240, 180, kPi}};
    OffscreenGL gl(480, 180);
    ASSERT_TRUE(gl.ok());
    double t = 0;
    RunState run = runShowingTitle(false, t);
    drawScreensGL(run, pair, 480, 180, t);
    const std::vector<Rgba> frame = gl.pixels();
    releaseRunDrawingGL(run.Drawing);
    EXPECT_LE(differingPixels(frame, 480, pair[0], alonePicture(pair[0], false)),
              kShadesApart * 240 * 180);
    EXPECT_GT(differingPixels(frame, 480, pair[1], alonePicture(pair[0], false)), 2000)
        << "the second screen repeats the first";
}

// Beside a wide monitor, a portrait or square one shows the whole board too, from every place
// on the orbit: nothing of the scene touches its picture's edges.
TEST(ScreensRender, ANarrowScreenShowsTheWholeBoardAllRoundTheOrbit) {
    struct Size {
        int width, height;
    } sizes[] = {{180, 360}, {300, 300}, {240, 200}};
    for (const Size& size : sizes) {
        for (double turn : {0.0, kPi / 4, 2 * kPi / 3, kPi, 7 * kPi / 4}) {
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) +
                         " turned " + std::to_string(turn));
            const std::vector<Rgba> picture =
                alonePicture({0, 0, size.width, size.height, turn}, false);
            int lit = 0;
            int litOnEdges = 0;
            for (int y = 0; y < size.height; ++y) {
                for (int x = 0; x < size.width; ++x) {
                    const Rgba p = picture[static_cast<size_t>(y) * size.width + x];
                    const bool shows = p.R != 0 || p.G != 0 || p.B != 0;
                    lit += shows;
                    const bool edge =
                        x == 0 || y == 0 || x == size.width - 1 || y == size.height - 1;
                    litOnEdges += shows && edge;
                }
            }
            EXPECT_GT(lit, size.width * size.height / 20);
            EXPECT_EQ(litOnEdges, 0);
        }
    }
}

// A monitor gone: its picture's title goes with its texture; the others keep theirs.
TEST(ScreensRender, AScreenThatGoesTakesItsTitleWithIt) {
    OffscreenGL gl(kDeskWidth, kDeskHeight);
    ASSERT_TRUE(gl.ok());
    double t = 0;
    RunState run = runShowingTitle(true, t);
    std::vector<ScreenView> three = kDesk;
    three.push_back({0, 320, 100, 80, kPi});
    drawScreensGL(run, three, kDeskWidth, kDeskHeight, t);
    ASSERT_EQ(run.Drawing.ScreenTitles.size(), 2u);
    const uint32_t kept = run.Drawing.ScreenTitles[0].Texture.Name;
    const uint32_t gone = run.Drawing.ScreenTitles[1].Texture.Name;
    ASSERT_NE(kept, 0u);
    ASSERT_NE(gone, 0u);
    drawScreensGL(run, kDesk, kDeskWidth, kDeskHeight, t);
    ASSERT_EQ(run.Drawing.ScreenTitles.size(), 1u);
    EXPECT_EQ(run.Drawing.ScreenTitles[0].Texture.Name, kept);
    EXPECT_TRUE(glIsTexture(kept));
    EXPECT_FALSE(glIsTexture(gone));
    releaseRunDrawingGL(run.Drawing);
}

// A display change while a title shows: the fonts are made for the new height and the title is
// placed anew, inside the new drawable.
TEST(ScreensRender, TheTitleFollowsADrawableThatChangesSize) {
    OffscreenGL gl(640, 640);
    ASSERT_TRUE(gl.ok());
    double t = 0;
    RunState run = runShowingTitle(true, t);
    const TitleState& title = run.Drawing.Title;
    struct Size {
        int width, height;
    } sizes[] = {{640, 480}, {360, 640}, {640, 480}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        drawFrameGL(run, size.width, size.height, t);
        ASSERT_FALSE(title.Fonts.Packs.empty());
        EXPECT_EQ(title.Fonts.Packs[0].MainHeight, historicalFontHeights(size.height).Main);
        ASSERT_TRUE(title.Placed);
        EXPECT_EQ(title.Placement.X, size.width / 2);
        const double halfWidth = title.Texture.W * title.Placement.Scale / 2;
        const double halfHeight = title.Texture.H * title.Placement.Scale / 2;
        EXPECT_GE(title.Placement.X - halfWidth, 0);
        EXPECT_LE(title.Placement.X + halfWidth, size.width);
        EXPECT_GE(title.Placement.Y - halfHeight, 0);
        EXPECT_LE(title.Placement.Y + halfHeight, size.height);
    }
    releaseRunDrawingGL(run.Drawing);
}

}  // namespace
