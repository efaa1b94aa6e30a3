// A lost context met with a new one, offscreen: a run drawn with its title (over a stand-in text
// rasteriser that draws each run of text as a white box) and its edges smoothed through a
// multisampled framebuffer where the driver offers one, then its OSMesa context destroyed as a
// driver reset destroys it, and a new one made through the renewal's ports. The next frame at
// the same scene time is the frame drawn before the loss, pixel for pixel: the display lists, the
// title's texture and the framebuffer were made again in the new context, none of the old names
// taken for its own.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "render/frame_gl.h"
#include "render/retained_geometry.h"
#include "render/smooth_edges.h"
#include "shell/context_renewal.h"
#include "tests/helpers/box_text.h"
#include "tests/helpers/test_run.h"
#include "title/title.h"
#include "title/title_fonts.h"
#include "toolbox/offscreen_gl.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr double kSceneTime = 2.0;  // the title nearly faded in

size_t differingPixels(const std::vector<Rgba>& a, const std::vector<Rgba>& b) {
    if (a.size() != b.size()) return std::max(a.size(), b.size());
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); ++i)
        differing += a[i].R != b[i].R || a[i].G != b[i].G || a[i].B != b[i].B;
    return differing;
}

TEST(ContextRenewal, ANewContextDrawsTheRunAsTheLostOneDid) {
    auto lost = std::make_unique<OffscreenGL>(kWidth, kHeight);
    ASSERT_TRUE(lost->ok());
    RunState run = makeTestRun();
    TitleState& title = run.Drawing.Title;
    title.Fonts.Text = boxText();
    title.Fonts.DrawableHeight = kHeight;
    initHistoricalTitleGL(title);
    // Off in the plain lane, whose driver has no multisampled framebuffer to offer.
    setUpSmoothEdgesGL(run.Drawing.Smoothing, SmoothEdges::FourX, offscreenEntryPoint, kWidth,
                       kHeight);
    advanceRun(run, kSceneTime);
    drawFrameGL(run, kWidth, kHeight, kSceneTime);
    const std::vector<Rgba> before = lost->pixels();
    ASSERT_NE(title.Texture.Name, 0u) << "the title shows at this moment";
    ASSERT_GT(retainedListCount(run.Drawing.Retained), 0u);

    std::unique_ptr<OffscreenGL> renewed;
    ContextPorts ports;
    ports.DropLost = [&lost] { lost.reset(); };
    ports.MakeNew = [&renewed] {
        renewed = std::make_unique<OffscreenGL>(kWidth, kHeight);
        return renewed->ok();
    };
    ContextRenewals renewals;
    ASSERT_TRUE(renewLostContext(renewals, run.Drawing, 0, ports));
    EXPECT_EQ(lost, nullptr);
    EXPECT_EQ(title.Texture.Name, 0u);

    advanceRun(run, kSceneTime);
    drawFrameGL(run, kWidth, kHeight, kSceneTime);
    EXPECT_EQ(differingPixels(renewed->pixels(), before), 0u);
    EXPECT_TRUE(glIsTexture(title.Texture.Name));
    EXPECT_TRUE(glIsList(run.Drawing.Retained.Board));
    releaseRunDrawingGL(run.Drawing);
    EXPECT_EQ(retainedListCount(run.Drawing.Retained), 0u);
}

// When the driver makes no new context the run is told to end, and nothing of the lost one is
// kept to be released later.
TEST(ContextRenewal, NoNewContextLeavesNothingToRelease) {
    auto lost = std::make_unique<OffscreenGL>(kWidth, kHeight);
    ASSERT_TRUE(lost->ok());
    RunState run = makeTestRun();
    setUpSmoothEdgesGL(run.Drawing.Smoothing, SmoothEdges::FourX, offscreenEntryPoint, kWidth,
                       kHeight);
    drawFrameGL(run, kWidth, kHeight, 1);
    ContextPorts ports;
    ports.DropLost = [&lost] { lost.reset(); };
    ports.MakeNew = [] { return false; };
    ContextRenewals renewals;
    EXPECT_FALSE(renewLostContext(renewals, run.Drawing, 0, ports));
    EXPECT_EQ(retainedListCount(run.Drawing.Retained), 0u);
    EXPECT_EQ(run.Drawing.Smoothing.Framebuffer, 0u);
    EXPECT_EQ(run.Drawing.Title.Texture.Name, 0u);
}

}  // namespace
