// The title over the text rasteriser the shell hands it, here a stand-in that measures every
// character 10 pixels wide in a 20-pixel cell and draws each run as a white box: the fonts are
// made and released through the ports, and the lines are laid out and cached as the title asks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "title/title_fonts.h"
#include "title/title_raster.h"

namespace {

constexpr int kAdvance = 10;
constexpr int kCell = 20;
// Rows from the cell's top down to the baseline; the box fills these 15 and leaves the cell's last
// 5 blank.
constexpr int kAscent = 15;

// What the stand-in was asked to do; the ports are plain functions, so they write here.
struct Recorder {
    int Installs = 0;
    int Removals = 0;
    std::vector<int> MadeHeights;
    std::vector<uintptr_t> Deleted;
    std::vector<std::vector<TitleTextRun>> Drawn;
    // The answer CanMakeFonts gives, so a test can hold font making back.
    bool Ready = true;
};
Recorder recorder;

// The width counts bytes, not letters, so the expected widths below hold for ASCII texts only.
// Empty text and font 0 have no measure.
std::optional<TitleTextExtent> measure(const TitleFonts&, const std::string& text, uintptr_t font) {
    if (text.empty() || font == 0) return std::nullopt;
    return TitleTextExtent{kAdvance * static_cast<int>(text.size()), kCell, kAscent};
}

// Returns w * h pixels of four bytes, top row first, on black. The runs are kept before drawing so
// that tests can check their positions.
std::optional<std::vector<uint8_t>> draw(const TitleFonts&, const std::vector<TitleTextRun>& runs,
                                         int w, int h) {
    recorder.Drawn.push_back(runs);
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 0);
    for (const TitleTextRun& run : runs) {
        // Both ends of the box are clipped to the bitmap, as a run reaching past an edge would
        // otherwise write outside the buffer.
        const int right = std::min(w, run.X + kAdvance * static_cast<int>(run.Text.size()));
        for (int y = std::max(0, run.Baseline - kAscent); y < std::min(h, run.Baseline); ++y) {
            for (int x = std::max(0, run.X); x < right; ++x)
                std::fill_n(&pixels[(static_cast<size_t>(y) * w + x) * 4], 3, 255);
        }
    }
    return pixels;
}

TitleTextPorts standIn() {
    TitleTextPorts ports;
    ports.InstallTypeface = [](TitleFonts& fonts) {
        ++recorder.Installs;
        fonts.EmbeddedFontResource = 1;
    };
    ports.RemoveTypeface = [](TitleFonts& fonts) {
        ++recorder.Removals;
        fonts.EmbeddedFontResource = 0;
    };
    ports.CanMakeFonts = [](const TitleFonts&) { return recorder.Ready; };
    // The height is recorded first, so handles count up from 101 and are never 0, which measure
    // treats as no font.
    ports.MakeFont = [](TitleFonts&, const std::string&, int, int height) {
        recorder.MadeHeights.push_back(height);
        return static_cast<uintptr_t>(100 + recorder.MadeHeights.size());
    };
    ports.DeleteFont = [](TitleFonts&, uintptr_t font) { recorder.Deleted.push_back(font); };
    ports.CanDraw = [](const TitleFonts& fonts) { return fonts.EmbeddedFontResource != 0; };
    ports.MeasureRun = measure;
    ports.DrawRuns = draw;
    return ports;
}

class TitleRasteriser : public ::testing::Test {
  protected:
    void SetUp() override {
        // The recorder is global and outlives each test; without this reset, counts and handles
        // would carry over from the one before.
        recorder = Recorder{};
        fonts.Text = standIn();
        fonts.DrawableHeight = 720;
    }
    TitleFonts fonts;
    HistoricalRasterCache cache;
};

TEST_F(TitleRasteriser, FontsAreMadeAndReleasedThroughThePorts) {
    // While fonts cannot be made, the call must leave no pack behind and not even install the
    // typeface.
    recorder.Ready = false;
    initHistoricalFont(fonts);
    EXPECT_TRUE(fonts.Packs.empty());
    EXPECT_EQ(recorder.Installs, 0);

    recorder.Ready = true;
    initHistoricalFont(fonts);
    ASSERT_EQ(fonts.Packs.size(), 1u);
    const HistoricalFontHeights h = historicalFontHeights(720);
    EXPECT_EQ(recorder.MadeHeights, (std::vector<int>{h.Main, h.V, h.Meta}));
    // A second pack replaces the first, whose fonts go; the typeface stays installed.
    initHistoricalFont(fonts);
    // The second call made 104 to 106, so only the first three handles are gone here; the cleanup
    // below brings the count to six.
    EXPECT_EQ(recorder.Deleted, (std::vector<uintptr_t>{101, 102, 103}));
    cleanupHistoricalFonts(fonts);
    EXPECT_EQ(recorder.Deleted.size(), 6u);
    EXPECT_TRUE(fonts.Packs.empty());
    removeEmbeddedBebasFont(fonts);
    EXPECT_EQ(recorder.Removals, 1);
    EXPECT_FALSE(titleFontsCanDraw(fonts));
    EXPECT_EQ(createHistoricalFontBitmaps(fonts, kHistoricalTitleFace, 700, 0), 0u);
}

TEST_F(TitleRasteriser, SingleLineIsTheMeasuredCellWithItsMarginAndIsCached) {
    // CanDraw answers false until the install port has set EmbeddedFontResource, so this comes
    // before any drawing.
    installEmbeddedBebasFont(fonts);
    const SharedTextRaster line = makeHistoricalTextRaster(fonts, cache, "TAL", 7, 1, 1, 1);
    ASSERT_NE(line, nullptr);
    // Three pixels of margin on every side: 30 + 6 wide and 20 + 6 high.
    EXPECT_EQ(line->W, 3 * kAdvance + 6);
    EXPECT_EQ(line->H, kCell + 6);
    ASSERT_EQ(recorder.Drawn.size(), 1u);
    ASSERT_EQ(recorder.Drawn[0].size(), 1u);
    EXPECT_EQ(recorder.Drawn[0][0].X, 3);
    EXPECT_EQ(recorder.Drawn[0][0].Baseline, 3 + kAscent);
    // The box the stand-in drew is the raster's coverage, bottom row first.
    const auto alphaAt = [&](int x, int yFromTop) {
        // Raster rows run upwards while yFromTop counts down: in 26 rows, row 3 from the top is
        // stored as row 22.
        return line->Pixels[(static_cast<size_t>(line->H - 1 - yFromTop) * line->W + x) * 4 + 3];
    };
    EXPECT_EQ(alphaAt(3, 3), 255);
    EXPECT_EQ(alphaAt(2, 3), 0);
    // Row 18 from the top is the baseline itself, the first row below the box.
    EXPECT_EQ(alphaAt(3, 3 + kAscent), 0);
    // Comparing pointers shows that the same raster is handed back, and the draw count stays at
    // one.
    EXPECT_EQ(makeHistoricalTextRaster(fonts, cache, "TAL", 7, 1, 1, 1), line);
    EXPECT_EQ(recorder.Drawn.size(), 1u);
}

TEST_F(TitleRasteriser, PlayersLineRunsAroundTheV) {
    installEmbeddedBebasFont(fonts);
    HistoricalTitleFontPack pack;
    pack.MainFont = 1;
    pack.VFont = 2;
    pack.MetaFont = 3;
    pack.MainHeight = 50;
    pack.VHeight = 30;
    const std::optional<HistoricalTextRaster> line =
        makeHistoricalMainLineRaster(fonts, "TAL", "BOTVINNIK", pack);
    ASSERT_TRUE(line);
    const int gap = historicalNameGap(50);
    // With a gap of 18 this is 36 + 130 + 8 = 174, the 8 being four pixels of margin at each end.
    EXPECT_EQ(line->W, 2 * gap + (3 + 1 + 9) * kAdvance + 8);
    EXPECT_EQ(line->H, 50 + 12);
    ASSERT_EQ(recorder.Drawn.size(), 1u);
    const std::vector<TitleTextRun>& runs = recorder.Drawn[0];
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].X, 4);
    EXPECT_EQ(runs[1].Text, "v");
    EXPECT_EQ(runs[1].Font, 2u);
    EXPECT_EQ(runs[1].X, 4 + 3 * kAdvance + gap);
    // The black name starts at 4 + 40 + 36 = 80 and is 90 wide, ending at 170, four short of the
    // edge.
    EXPECT_EQ(runs[2].X, 4 + 4 * kAdvance + 2 * gap);
    // The smaller v shares the names' baseline, so all three runs stand on one line.
    for (const TitleTextRun& run : runs)
        EXPECT_EQ(run.Baseline, 50 + 7);
}

}  // namespace
