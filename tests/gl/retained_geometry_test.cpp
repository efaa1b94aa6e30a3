// The display lists a run keeps in its context: compiled once and replayed, compiled anew when
// the look they hold changes, the old ones deleted, none left after the release, a frame from
// the lists the same picture as one drawn into a fresh record, and a context made anew without
// the release given lists of its own; a hand pose fitted anew in place gets a list of its own too.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <vector>

#include "toolbox/offscreen_gl.h"
#include "render/frame_gl.h"
#include "render/retained_geometry.h"
#include "settings/settings.h"
#include "tests/helpers/test_run.h"

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr double kTime = 2.5;

std::vector<unsigned> heldNames(const RetainedGeometry& retained) {
    std::vector<unsigned> names;
    for (unsigned name : {retained.Board, retained.BoardFrame}) {
        if (name != 0) names.push_back(name);
    }
    for (const auto& entry : retained.Lists) {
        if (entry.second.Name != 0) names.push_back(entry.second.Name);
    }
    for (const auto& entry : retained.HandPoses) {
        if (entry.second.Name != 0) names.push_back(entry.second.Name);
    }
    return names;
}

int listsStillInContext(const std::vector<unsigned>& names) {
    int count = 0;
    for (unsigned name : names)
        count += glIsList(name) == GL_TRUE;
    return count;
}

std::vector<Rgba> pixels(OffscreenGL& gl) {
    std::vector<Rgba> all;
    for (int y = 0; y < gl.height(); ++y) {
        for (int x = 0; x < gl.width(); ++x)
            all.push_back(gl.pixel(x, y));
    }
    return all;
}

bool samePixels(const std::vector<Rgba>& a, const std::vector<Rgba>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].R != b[i].R || a[i].G != b[i].G || a[i].B != b[i].B) return false;
    }
    return true;
}

class RetainedGeometryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Settings s = defaultSettings();
        s.RenderMode = RenderMode::SolidWireframe;
        s.ShowMovingHand = true;
        run = makeTestRun(s);
    }
    void draw() { drawFrameGL(run, gl_.width(), gl_.height(), kTime); }

    OffscreenGL gl_{kWidth, kHeight};
    RunState run;
};

TEST_F(RetainedGeometryTest, ListsAreCompiledOnceAndReplayed) {
    ASSERT_TRUE(gl_.ok());
    draw();
    const std::vector<unsigned> first = heldNames(run.Drawing.Retained);
    ASSERT_GT(first.size(), 2u);
    EXPECT_EQ(listsStillInContext(first), static_cast<int>(first.size()));
    draw();
    EXPECT_EQ(heldNames(run.Drawing.Retained), first);
}

TEST_F(RetainedGeometryTest, ALookThatChangesTheMeshesCompilesNewListsAndDeletesTheOld) {
    ASSERT_TRUE(gl_.ok());
    run.Settings.ShadingStyle = Shading::Smoothed;
    draw();
    const RetainedGeometry& retained = run.Drawing.Retained;
    const Mesh* mesh = run.Game.Pieces.front().Mesh;
    const unsigned smoothed = retained.Lists.at({mesh, MeshListShape::SmoothedFaces}).Name;
    run.Settings.SmoothingAmount = run.Settings.SmoothingAmount == 50 ? 80 : 50;
    draw();
    const unsigned resmoothed = retained.Lists.at({mesh, MeshListShape::SmoothedFaces}).Name;
    EXPECT_NE(resmoothed, 0u);
    EXPECT_FALSE(glIsList(smoothed) && smoothed != resmoothed);
    // Another detail level: a new scene, new meshes; the release takes the lists of both.
    Settings low = run.Settings;
    low.PolygonDetail = Detail::Low;
    const std::vector<unsigned> before = heldNames(retained);
    RunDrawing kept = std::move(run.Drawing);
    run = makeTestRun(low);
    run.Drawing = std::move(kept);
    draw();
    const std::vector<unsigned> after = heldNames(run.Drawing.Retained);
    releaseRunDrawingGL(run.Drawing);
    EXPECT_EQ(listsStillInContext(before), 0);
    EXPECT_EQ(listsStillInContext(after), 0);
    EXPECT_EQ(retainedListCount(run.Drawing.Retained), 0u);
}

TEST_F(RetainedGeometryTest, AFrameFromTheListsMatchesOneFromAFreshRecord) {
    ASSERT_TRUE(gl_.ok());
    for (RenderMode mode : {RenderMode::Solid, RenderMode::SolidWireframe, RenderMode::Wireframe}) {
        run.Settings.RenderMode = mode;
        draw();
        draw();
        const std::vector<Rgba> replayed = pixels(gl_);
        const std::vector<unsigned> names = heldNames(run.Drawing.Retained);
        // As when the context is made anew: the record starts empty and compiles again.
        releaseRunDrawingGL(run.Drawing);
        EXPECT_EQ(listsStillInContext(names), 0);
        draw();
        EXPECT_TRUE(samePixels(replayed, pixels(gl_))) << static_cast<int>(mode);
    }
}

TEST_F(RetainedGeometryTest, AHandPoseRefittedInPlaceCompilesANewListAndDeletesTheOld) {
    ASSERT_TRUE(gl_.ok());
    buildHandPoses(run.Scene);
    HandPose& pose = run.Scene.HandPoseMeshes.at(PieceKind::Rook).back();
    RetainedGeometry& retained = run.Drawing.Retained;
    const unsigned first = handPoseListGL(retained, pose);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(handPoseListGL(retained, pose), first);
    pose.Positions.back().Z += 0.25;  // the same pose, fitted anew
    const unsigned second = handPoseListGL(retained, pose);
    EXPECT_NE(second, 0u);
    EXPECT_FALSE(glIsList(first) && first != second);
    EXPECT_EQ(retainedListCount(retained), 1u);
    releaseRunDrawingGL(run.Drawing);
    EXPECT_EQ(glIsList(second), GL_FALSE);
}

TEST(RetainedGeometryContexts, AContextMadeAnewWithoutReleaseGetsListsOfItsOwn) {
    Settings s = defaultSettings();
    s.RenderMode = RenderMode::SolidWireframe;
    RunState run = makeTestRun(s);
    std::vector<Rgba> first;
    {
        OffscreenGL lost(kWidth, kHeight);
        ASSERT_TRUE(lost.ok());
        drawFrameGL(run, kWidth, kHeight, kTime);
        first = pixels(lost);
    }
    OffscreenGL made(kWidth, kHeight);
    ASSERT_TRUE(made.ok());
    drawFrameGL(run, kWidth, kHeight, kTime);
    EXPECT_TRUE(samePixels(first, pixels(made)));
    EXPECT_EQ(listsStillInContext(heldNames(run.Drawing.Retained)),
              static_cast<int>(heldNames(run.Drawing.Retained).size()));
}

}  // namespace
