/*
 * Fits a title to a width by setting it in smaller fonts first and cutting its texts only when
 * that is not enough. fitHistoricalTitle measures the composed width, makes smaller packs until
 * one fits or its tries run out, then passes the last pack to shortenNames and shortenMeta, which
 * cut through shortenedToWidth. A FittedTitle with OwnPack set owns its three fonts, so
 * releaseFittedTitle must be called before it is dropped or overwritten.
 */
#include "title/title_fit.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "title/title_raster.h"
#include "title/title_text.h"

namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";  // U+2026
// Each smaller pack is measured; a title wider than its first guess is tried again at most this
// often before it is shortened.
constexpr int kMostFitTries = 4;

bool operator==(const HistoricalFontHeights& a, const HistoricalFontHeights& b) {
    return a.Main == b.Main && a.V == b.V && a.Meta == b.Meta;
}

// The outer min keeps a height that is already under its least from growing. A main height of 80
// gives 40 at share 0.5, but 18 rather than 8 at share 0.1.
int scaledHeight(int height, double share, int least) {
    return std::min(height, std::max(least, static_cast<int>(std::floor(height * share))));
}

// The text's first n code points.
std::string firstCodePoints(const std::u32string& points, size_t n) {
    std::string text;
    for (size_t i = 0; i < n; ++i)
        appendUtf8(text, points[i]);
    return text;
}

int widthOf(const TitleFonts& fonts, const std::string& text, uintptr_t font, int height) {
    return historicalTextWidth(fonts, text, font, height);
}

// The names shortened so that the players' line fits the width: a name that takes no more than
// half the room keeps it, and the other has the rest; two long names share it.
void shortenNames(const TitleFonts& fonts, const HistoricalTitleFontPack& pack,
                  HistoricalTitleTexts& texts, int maxWidth) {
    const int line = historicalMainLineWidth(fonts, pack, texts.White, texts.Black);
    if (line <= maxWidth) return;
    const int white = widthOf(fonts, texts.White, pack.MainFont, pack.MainHeight);
    const int black = widthOf(fonts, texts.Black, pack.MainFont, pack.MainHeight);
    // What the line takes besides the two names cannot be cut, so it comes off first. With
    // maxWidth 500, a line of 700 and names of 150 and 450, that part is 100 and the room 400;
    // White fits its half of 200, so Black gets 250.
    const int room = std::max(0, maxWidth - (line - white - black));
    int whiteRoom = room - room / 2;
    int blackRoom = room / 2;
    if (white <= whiteRoom) {
        blackRoom = room - white;
    } else if (black <= blackRoom) {
        whiteRoom = room - black;
    }
    texts.White = shortenedToWidth(fonts, texts.White, pack.MainFont, pack.MainHeight, whiteRoom);
    texts.Black = shortenedToWidth(fonts, texts.Black, pack.MainFont, pack.MainHeight, blackRoom);
}

void shortenMeta(const TitleFonts& fonts, const HistoricalTitleFontPack& pack,
                 HistoricalTitleTexts& texts, int maxWidth) {
    const int line = historicalMetaLineWidth(fonts, pack, texts.Meta);
    if (line <= maxWidth) return;
    // The part of the line that is not text stays the same however short the text gets, so it is
    // taken from the width before cutting.
    const int margins = line - widthOf(fonts, texts.Meta, pack.MetaFont, pack.MetaHeight);
    texts.Meta = shortenedToWidth(fonts, texts.Meta, pack.MetaFont, pack.MetaHeight,
                                  std::max(0, maxWidth - margins));
}

}  // namespace

int composedTitleWidth(const TitleFonts& fonts, const HistoricalTitleFontPack& pack,
                       const HistoricalTitleTexts& texts) {
    return std::max(historicalMainLineWidth(fonts, pack, texts.White, texts.Black),
                    historicalMetaLineWidth(fonts, pack, texts.Meta));
}

HistoricalFontHeights scaledFontHeights(const HistoricalTitleFontPack& pack, double share) {
    return {scaledHeight(pack.MainHeight, share, kLeastFittedMainHeight),
            scaledHeight(pack.VHeight, share, kLeastFittedVHeight),
            scaledHeight(pack.MetaHeight, share, kLeastFittedMetaHeight)};
}

std::string shortenedToWidth(const TitleFonts& fonts, const std::string& text, uintptr_t font,
                             int height, int width) {
    if (widthOf(fonts, text, font, height) <= width) return text;
    const std::u32string points = utf8CodePoints(text);
    // The most code points whose start, with the ellipsis, fits: found by halving.
    size_t fits = 0;
    // The full length is already known to be too wide, so it can serve as the upper bound. The
    // search relies on longer starts not measuring narrower. With 10 code points of which 6 fit,
    // it tries 5, 7 and 6 and stops at 6.
    size_t tooMany = points.size();
    auto candidate = [&](size_t n) {
        std::string start = trimWhiteSpace(firstCodePoints(points, n));
        return start + kEllipsis;
    };
    while (tooMany - fits > 1) {
        const size_t middle = fits + (tooMany - fits) / 2;
        if (widthOf(fonts, candidate(middle), font, height) <= width) {
            fits = middle;
        } else {
            tooMany = middle;
        }
    }
    // When no tried start fitted, fits is still 0, a length that was never measured; the candidate
    // is then the ellipsis alone and needs the check below.
    const std::string shortest = candidate(fits);
    return widthOf(fonts, shortest, font, height) <= width ? shortest : "";
}

FittedTitle fitHistoricalTitle(TitleFonts& fonts, const HistoricalTitleFontPack& regular,
                               const HistoricalTitleTexts& texts, int maxWidth) {
    FittedTitle fitted{texts, regular, false};
    // Without a rasteriser to measure with, the title is left whole; placing it scales it down.
    if (!fonts.Text.MeasureRun || !fonts.Text.MakeFont) return fitted;
    int width = composedTitleWidth(fonts, regular, texts);
    // Widths of zero or less are returned unfitted, which also keeps them out of the division in
    // the loop.
    if (width <= maxWidth || width <= 0 || maxWidth <= 0) return fitted;
    HistoricalFontHeights tried = {regular.MainHeight, regular.VHeight, regular.MetaHeight};
    double share = 1;
    for (int attempt = 0; attempt < kMostFitTries; ++attempt) {
        // The share builds up over the tries but is applied to the regular heights, so rounding
        // losses do not add up. With maxWidth 900 and width 1200 it is 0.75 and a main height of
        // 80 becomes 60; if that measures 930, the next share is about 0.726 and the height 58.
        share *= static_cast<double>(maxWidth) / width;
        HistoricalFontHeights heights = scaledFontHeights(regular, share);
        // Measured widths do not shrink quite in proportion; each try is a pixel smaller at least.
        if (heights == tried && heights.Main > kLeastFittedMainHeight)
            heights = scaledFontHeights(regular,
                                        static_cast<double>(tried.Main - 1) / regular.MainHeight);
        // Equal heights here mean the main font is at its least and the others did not change, so
        // another pack would measure the same.
        if (heights == tried) break;
        // Frees the pack of the previous try. On the first try OwnPack is false, so the regular
        // fonts are left alone.
        releaseFittedTitle(fonts, fitted);
        fitted.Pack = historicalFontPackOfHeights(fonts, heights);
        // Set before the check below, so that when only some of the three fonts could be made, the
        // release still deletes those.
        fitted.OwnPack = true;
        if (!fitted.Pack.MainFont || !fitted.Pack.VFont || !fitted.Pack.MetaFont) {
            releaseFittedTitle(fonts, fitted);
            return {texts, regular, false};
        }
        tried = heights;
        width = composedTitleWidth(fonts, fitted.Pack, texts);
        if (width <= maxWidth) return fitted;
    }
    // After the last try the pack may still be above the least heights; the cuts are measured in
    // whichever pack was reached.
    shortenNames(fonts, fitted.Pack, fitted.Texts, maxWidth);
    shortenMeta(fonts, fitted.Pack, fitted.Texts, maxWidth);
    return fitted;
}

void releaseFittedTitle(TitleFonts& fonts, FittedTitle& fitted) {
    // A regular pack is only borrowed from TitleFonts; deleting its fonts here would break later
    // titles. Clearing the pack and the flag at the end makes a second call harmless.
    if (!fitted.OwnPack) return;
    for (uintptr_t font : {fitted.Pack.MainFont, fitted.Pack.VFont, fitted.Pack.MetaFont}) {
        if (font != 0 && fonts.Text.DeleteFont) fonts.Text.DeleteFont(fonts, font);
    }
    fitted.Pack = {};
    fitted.OwnPack = false;
}
