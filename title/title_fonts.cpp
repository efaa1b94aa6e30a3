/*
 * Chooses the title's font heights from the window height, makes and deletes the fonts, and
 * measures and draws text with them. The platform's work goes through the callbacks in fonts.Text,
 * each checked before it is called, so a platform without one gets a zero handle, an estimate or
 * an empty result. initHistoricalFont fills fonts.Packs using DrawableHeight, which must be set
 * before it runs, and cleanupHistoricalFonts empties it again.
 */
#include "title/title_fonts.h"

#include <algorithm>

const char* const kHistoricalTitleFace = "Bebas Neue";

namespace {

constexpr int kMainHeightDivisor = 13;
constexpr int kMinMainHeight = 26;
constexpr int kMaxMainHeight = 90;
constexpr double kVShare = 0.6;
constexpr int kMinVHeight = 18;
constexpr double kMetaShare = 0.4;
constexpr int kMinMetaHeight = 15;
// Average advance of a capital in a condensed face, as a share of the character height.
constexpr double kEstimatedAdvanceShare = 0.52;

int roundedShare(int height, double share) {
    return static_cast<int>(share * height + 0.5);
}

}  // namespace

HistoricalFontHeights historicalFontHeights(int clientHeight) {
    // A height of 1080 gives a main height of 83, and from it 50 and 33. A height of 300 would
    // give 23, which is raised to 26, and the smaller two then rest on their own minimums, 18 and
    // 15.
    const int main = std::clamp(clientHeight / kMainHeightDivisor, kMinMainHeight, kMaxMainHeight);
    return {main, std::max(roundedShare(main, kVShare), kMinVHeight),
            std::max(roundedShare(main, kMetaShare), kMinMetaHeight)};
}

HistoricalTitleFontPack historicalFontPackForHeight(TitleFonts& fonts, int clientHeight) {
    return historicalFontPackOfHeights(fonts, historicalFontHeights(clientHeight));
}

HistoricalTitleFontPack historicalFontPackOfHeights(TitleFonts& fonts,
                                                    const HistoricalFontHeights& h) {
    // A font that could not be made leaves a zero handle while the heights are filled in
    // regardless, so callers that need all three must check the handles. The caller owns the
    // fonts.
    HistoricalTitleFontPack pack;
    pack.MainFont =
        createHistoricalFontBitmaps(fonts, kHistoricalTitleFace, kHistoricalTitleWeight, h.Main);
    pack.VFont =
        createHistoricalFontBitmaps(fonts, kHistoricalTitleFace, kHistoricalTitleWeight, h.V);
    pack.MetaFont =
        createHistoricalFontBitmaps(fonts, kHistoricalTitleFace, kHistoricalTitleWeight, h.Meta);
    pack.MainHeight = h.Main;
    pack.VHeight = h.V;
    pack.MetaHeight = h.Meta;
    return pack;
}

int32_t estimatedHistoricalTextWidth(const std::string& text, int height) {
    // The size is in bytes, so a letter of two UTF-8 bytes counts twice. Ten bytes at height 83
    // give 431.
    return static_cast<int32_t>(height * static_cast<double>(text.size()) * kEstimatedAdvanceShare);
}

int32_t historicalTextWidth(const TitleFonts& fonts, const std::string& text, uintptr_t font,
                            int height) {
    if (font == 0 || !titleFontsCanDraw(fonts)) return estimatedHistoricalTextWidth(text, height);
    // Empty text, or text with a zero byte in it, has no width and is not passed to the platform.
    if (text.empty() || text.find('\0') != std::string::npos) return 0;
    // A handle the platform does not know measures as no font at all.
    const std::optional<TitleTextExtent> extent = measureTitleRun(fonts, text, font);
    return extent ? extent->Width : estimatedHistoricalTextWidth(text, height);
}

void installEmbeddedBebasFont(TitleFonts& fonts) {
    if (fonts.Text.InstallTypeface) fonts.Text.InstallTypeface(fonts);
}

void removeEmbeddedBebasFont(TitleFonts& fonts) {
    if (fonts.Text.RemoveTypeface) fonts.Text.RemoveTypeface(fonts);
}

void initHistoricalFont(TitleFonts& fonts) {
    // Leaving before anything is touched keeps the existing packs when fonts cannot be made now.
    if (!fonts.Text.CanMakeFonts || !fonts.Text.CanMakeFonts(fonts)) return;
    // The typeface goes in before the pack is made, because the fonts are requested by its name.
    // The old packs are deleted before the assignment, which would otherwise lose their handles.
    installEmbeddedBebasFont(fonts);
    cleanupHistoricalFonts(fonts);
    fonts.Packs = {historicalFontPackForHeight(fonts, fonts.DrawableHeight)};
}

uintptr_t createHistoricalFontBitmaps(TitleFonts& fonts, const std::string& face, int weight,
                                      int height) {
    if (height < 1 || !fonts.Text.MakeFont) return 0;
    return fonts.Text.MakeFont(fonts, face, weight, height);
}

// Copies of these packs, such as the one in a FittedTitle without OwnPack, hold dead handles after
// this call and must not be used again.
void cleanupHistoricalFonts(TitleFonts& fonts) {
    for (const HistoricalTitleFontPack& pack : fonts.Packs) {
        for (uintptr_t font : {pack.MainFont, pack.VFont, pack.MetaFont}) {
            if (font != 0 && fonts.Text.DeleteFont) fonts.Text.DeleteFont(fonts, font);
        }
    }
    fonts.Packs.clear();
}

bool titleFontsCanDraw(const TitleFonts& fonts) {
    return fonts.Text.CanDraw && fonts.Text.CanDraw(fonts);
}

std::optional<TitleTextExtent> measureTitleRun(const TitleFonts& fonts, const std::string& text,
                                               uintptr_t font) {
    // An empty result means either no callback or no answer from it; historicalTextWidth treats
    // both alike and falls back to the estimate.
    if (!fonts.Text.MeasureRun) return std::nullopt;
    return fonts.Text.MeasureRun(fonts, text, font);
}

std::optional<std::vector<uint8_t>> drawTitleRuns(const TitleFonts& fonts,
                                                  const std::vector<TitleTextRun>& runs, int w,
                                                  int h) {
    if (!fonts.Text.DrawRuns) return std::nullopt;
    return fonts.Text.DrawRuns(fonts, runs, w, h);
}
