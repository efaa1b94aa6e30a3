// The title's text primitive through FreeType: runs of text drawn as coverage, then laid out like
// GDI's white-on-black top-down bitmap for the portable code to read.
#include "title/title_fonts_linux.h"

std::optional<std::vector<uint8_t>> drawFreeTypeTitleRuns(const TitleFonts& fonts,
                                                          const std::vector<TitleTextRun>& runs,
                                                          int w, int h) {
    if (!fonts.EmbeddedFontResource || w < 1 || h < 1) return std::nullopt;
    std::vector<uint8_t> coverage(static_cast<size_t>(w) * h, 0);
    for (const TitleTextRun& run : runs) {
        if (run.Text.empty() || !isTitleFont(fonts, run.Font)) continue;
        const std::u32string points = titleCodePoints(run.Text);
        if (points.empty()) continue;
        drawTitleText(fonts, run.Font, points, run.X, run.Baseline, coverage, w, h);
    }
    std::vector<uint8_t> pixels(coverage.size() * 4, 0);
    for (size_t i = 0; i < coverage.size(); ++i) {
        pixels[i * 4 + 0] = coverage[i];
        pixels[i * 4 + 1] = coverage[i];
        pixels[i * 4 + 2] = coverage[i];
    }
    return pixels;
}
