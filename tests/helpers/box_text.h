// A title text rasteriser for tests that needs no typeface: every font is made, every character
// is a white box of a fixed advance, so a title draws the same on any machine.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "title/title_fonts.h"

namespace box_text {

constexpr int kAdvance = 10;  // every character's width, in pixels
constexpr int kCell = 20;
constexpr int kAscent = 15;

inline std::optional<TitleTextExtent> measure(const TitleFonts&, const std::string& text,
                                              uintptr_t font) {
    if (text.empty() || font == 0) return std::nullopt;
    return TitleTextExtent{kAdvance * static_cast<int>(text.size()), kCell, kAscent};
}

inline std::optional<std::vector<uint8_t>> draw(const TitleFonts&,
                                                const std::vector<TitleTextRun>& runs, int w,
                                                int h) {
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 0);
    for (const TitleTextRun& run : runs) {
        const int right = std::min(w, run.X + kAdvance * static_cast<int>(run.Text.size()));
        for (int y = std::max(0, run.Baseline - kAscent); y < std::min(h, run.Baseline); ++y) {
            for (int x = std::max(0, run.X); x < right; ++x)
                std::fill_n(&pixels[(static_cast<size_t>(y) * w + x) * 4], 3, 255);
        }
    }
    return pixels;
}

}  // namespace box_text

inline TitleTextPorts boxText() {
    TitleTextPorts ports;
    ports.InstallTypeface = [](TitleFonts& fonts) { fonts.EmbeddedFontResource = 1; };
    ports.RemoveTypeface = [](TitleFonts& fonts) { fonts.EmbeddedFontResource = 0; };
    ports.CanMakeFonts = [](const TitleFonts&) { return true; };
    ports.MakeFont = [](TitleFonts&, const std::string&, int, int height) {
        return static_cast<uintptr_t>(height);
    };
    ports.DeleteFont = [](TitleFonts&, uintptr_t) {};
    ports.CanDraw = [](const TitleFonts& fonts) { return fonts.EmbeddedFontResource != 0; };
    ports.MeasureRun = box_text::measure;
    ports.DrawRuns = box_text::draw;
    return ports;
}
