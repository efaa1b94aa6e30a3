// Visual regression of the offscreen renderer: frames at fixed scene times with a fixed seed,
// rendered by the real program with chosen settings, compared with the reference PNGs in
// tests/reference/. The frames cover the title fading in, a move in flight, a capture's burst,
// the gallery, the hand carrying a piece, the wireframe mode, and the whole scene on screens
// standing upright.
//
// Metric: a pixel differs when one of its channels is off by more than 32 of 255; a frame
// matches when at most 0.15 % of its pixels differ and the mean absolute difference over all
// channels stays below 0.5. Rasteriser differences between machines (vector widths, Mesa
// versions) move single edge pixels and stay far below that, while a missing or misplaced pawn
// at 640 x 360 changes several hundred pixels.
//
// VANTREL_UPDATE_REFERENCES=1 writes the rendered frames over the references instead.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "shell/png_file_linux.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDifferingChannel = 32;
constexpr double kMostDifferingShare = 0.0015;
constexpr double kMostMeanDifference = 0.5;
constexpr const char* kSeed = "7";

struct FrameSet {
    const char* Name;      // the reference folder under tests/reference/
    const char* Settings;  // the stored settings text of the run
    const char* Times;
    const char* Size;
};

const FrameSet kSets[] = {
    // Defaults: solid pieces with the wire overlay, the gallery beside the board, no hand.
    // 1.2 s: the title half faded in; 4.1 s: the first move in flight; 20.3 s: a captured
    // pawn bursting; 24.0 s: a move in flight with a piece in the gallery.
    {"defaults", "{}", "1.2,4.1,20.3,24", "640x360"},
    // Everything on: the hand, smoothed shading. 4.4 s: the hand carries the first move's
    // piece; 26.3 s: it reaches for a capture.
    {"hand", R"({"show_moving_hand":true,"shading_style":1,"moving_light":true})", "4.4,26.3",
     "640x360"},
    // The inverse wireframe mode in the middle of the opening.
    {"wireframe", R"({"render_mode":0})", "12.5", "640x360"},
    // Portrait screens, a tablet's and a narrow rotated monitor's: the board across the width as
    // on a square screen, the title in the band above it and a pawn in the gallery. 4.1 s: the
    // first move in flight; 24.0 s: the gallery holds a pawn.
    {"portrait_540x960", "{}", "4.1,24", "540x960"},
    {"portrait_360x1080", "{}", "4.1,24", "360x1080"},
};

// Names the set in test listings instead of dumping its bytes.
void PrintTo(const FrameSet& set, std::ostream* out) {
    *out << set.Name;
}

struct Comparison {
    bool SameSize = false;
    double DifferingShare = 1;
    double MeanDifference = 255;
};

Comparison compareImages(const RgbaImage& a, const RgbaImage& b) {
    Comparison c;
    c.SameSize = a.Width == b.Width && a.Height == b.Height && !a.Pixels.empty() &&
                 a.Pixels.size() == b.Pixels.size();
    if (!c.SameSize) return c;
    size_t differing = 0;
    double total = 0;
    for (size_t i = 0; i < a.Pixels.size(); i += 4) {
        int worst = 0;
        for (size_t k = 0; k < 3; ++k) {
            const int d = std::abs(a.Pixels[i + k] - b.Pixels[i + k]);
            worst = std::max(worst, d);
            total += d;
        }
        if (worst > kDifferingChannel) ++differing;
    }
    const size_t pixels = a.Pixels.size() / 4;
    c.DifferingShare = static_cast<double>(differing) / pixels;
    c.MeanDifference = total / (pixels * 3.0);
    return c;
}

// Renders the set's frames with its settings into a fresh folder; the folder, or empty on
// failure.
fs::path renderSet(const FrameSet& set) {
    const fs::path root = fs::temp_directory_path() /
                          ("vantrel-regression-" + std::to_string(getpid()) + "-" + set.Name);
    fs::remove_all(root);
    fs::create_directories(root / "config" / "vantrel");
    std::ofstream(root / "config" / "vantrel" / "settings.json") << set.Settings;
    const std::string command = std::string("env XDG_CONFIG_HOME='") + (root / "config").string() +
                                "' '" VANTREL_PROGRAM "' --render '" + (root / "frames").string() +
                                "' --size " + set.Size + " --seed " + kSeed + " --at " + set.Times +
                                " >/dev/null";
    if (std::system(command.c_str()) != 0) return {};
    return root;
}

std::vector<fs::path> pngsIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".png") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

class RenderRegression : public ::testing::TestWithParam<FrameSet> {};

TEST_P(RenderRegression, FramesMatchTheReferences) {
    const FrameSet& set = GetParam();
    const fs::path rendered = renderSet(set);
    ASSERT_FALSE(rendered.empty()) << "the renderer failed for " << set.Name;
    const fs::path references = fs::path(VANTREL_REFERENCE_DIR) / set.Name;
    const std::vector<fs::path> frames = pngsIn(rendered / "frames");
    ASSERT_FALSE(frames.empty());

    if (std::getenv("VANTREL_UPDATE_REFERENCES")) {
        fs::remove_all(references);
        fs::create_directories(references);
        for (const fs::path& frame : frames)
            fs::copy_file(frame, references / frame.filename());
        fs::remove_all(rendered);
        GTEST_SKIP() << "references written to " << references;
    }

    ASSERT_EQ(frames.size(), pngsIn(references).size()) << "frames of " << references;
    bool allMatch = true;
    for (const fs::path& frame : frames) {
        const RgbaImage got = readPngFile(frame.string());
        const RgbaImage want = readPngFile((references / frame.filename()).string());
        const Comparison c = compareImages(got, want);
        const bool match = c.SameSize && c.DifferingShare <= kMostDifferingShare &&
                           c.MeanDifference <= kMostMeanDifference;
        allMatch = allMatch && match;
        std::printf("%s/%s: %.4f %% of pixels differ, mean difference %.4f\n", set.Name,
                    frame.filename().c_str(), c.DifferingShare * 100, c.MeanDifference);
        EXPECT_TRUE(match) << set.Name << "/" << frame.filename().string() << ": "
                           << (c.SameSize ? "" : "size differs; ") << c.DifferingShare * 100
                           << " % of pixels differ, mean difference " << c.MeanDifference
                           << "; the frame is kept in " << frame.string();
    }
    if (allMatch) fs::remove_all(rendered);
}

INSTANTIATE_TEST_SUITE_P(Frames, RenderRegression, ::testing::ValuesIn(kSets),
                         [](const ::testing::TestParamInfo<FrameSet>& info) {
                             return std::string(info.param.Name);
                         });

TEST(RenderComparison, TheMetricSeesAMissingPieceButNotAnEdge) {
    RgbaImage a;
    a.Width = 640;
    a.Height = 360;
    a.Pixels.assign(640 * 360 * 4, 0);
    RgbaImage edge = a;
    // A one-pixel shift along a long edge: 400 pixels flip, under the share allowed.
    for (int x = 0; x < 300; ++x)
        edge.Pixels[(100 * 640 + x) * 4] = 255;
    const Comparison small = compareImages(a, edge);
    EXPECT_LE(small.DifferingShare, kMostDifferingShare);
    EXPECT_LE(small.MeanDifference, kMostMeanDifference);
    // A pawn of 15 x 30 pixels gone from one square and standing on another.
    RgbaImage moved = a;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 15; ++x) {
            for (int k = 0; k < 3; ++k) {
                moved.Pixels[((200 + y) * 640 + 300 + x) * 4 + k] = 200;
                moved.Pixels[((200 + y) * 640 + 340 + x) * 4 + k] = 200;
            }
        }
    }
    EXPECT_GT(compareImages(a, moved).DifferingShare, kMostDifferingShare);
}

}  // namespace
