#include "title/title_fonts.h"

#include <algorithm>

std::vector<HistoricalTitleFontPack> historicalFontPacks;
uintptr_t embeddedFontResource = 0;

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
    const int main = std::clamp(clientHeight / kMainHeightDivisor, kMinMainHeight, kMaxMainHeight);
    return {main, std::max(roundedShare(main, kVShare), kMinVHeight),
            std::max(roundedShare(main, kMetaShare), kMinMetaHeight)};
}

HistoricalTitleFontPack historicalFontPackForHeight(int clientHeight) {
    const HistoricalFontHeights h = historicalFontHeights(clientHeight);
    HistoricalTitleFontPack pack;
    pack.MainFont =
        createHistoricalFontBitmaps(kHistoricalTitleFace, kHistoricalTitleWeight, h.Main);
    pack.VFont = createHistoricalFontBitmaps(kHistoricalTitleFace, kHistoricalTitleWeight, h.V);
    pack.MetaFont =
        createHistoricalFontBitmaps(kHistoricalTitleFace, kHistoricalTitleWeight, h.Meta);
    pack.MainHeight = h.Main;
    pack.VHeight = h.V;
    pack.MetaHeight = h.Meta;
    return pack;
}

int32_t estimatedHistoricalTextWidth(const std::string& text, int height) {
    return static_cast<int32_t>(height * static_cast<double>(text.size()) * kEstimatedAdvanceShare);
}
