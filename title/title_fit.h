// A title fitted to the width it may take, so that names of any length stay legible: one that is
// too wide is set again in smaller fonts, down to a least size that still reads on any screen,
// and only then are its names and its meta line shortened, each ending in an ellipsis. Setting
// the text smaller keeps its letters sharp, where scaling the finished texture down would blur
// them. The title pass fits each game's title once, before it composes the texture.
#pragma once

#include <string>

#include "title/title_fonts.h"

// The texts of a title: the names in capitals (Black empty for a title without " v ") and the
// meta line.
struct HistoricalTitleTexts {
    std::string White;
    std::string Black;
    std::string Meta;
};

// The least character heights a fitted title is set in.
constexpr int kLeastFittedMainHeight = 18;
constexpr int kLeastFittedVHeight = 12;
constexpr int kLeastFittedMetaHeight = 12;

// A title as it fits: its texts, shortened where they had to be, and the pack to set them in,
// the regular one or a smaller one of its own.
struct FittedTitle {
    HistoricalTitleTexts Texts;
    HistoricalTitleFontPack Pack;
    bool OwnPack = false;  // Pack was made for this title; releaseFittedTitle deletes its fonts
};

// The width the composed title takes: the wider of its two lines, margins included.
int composedTitleWidth(const TitleFonts& fonts, const HistoricalTitleFontPack& pack,
                       const HistoricalTitleTexts& texts);
// The pack's heights times share, rounded down, each no smaller than its least (nor larger than
// the pack's own).
HistoricalFontHeights scaledFontHeights(const HistoricalTitleFontPack& pack, double share);
// The longest start of the text, in whole code points and without the spaces that end it, that
// measures at most width with "…" after it; the text itself when it fits whole, empty when not
// even the ellipsis fits.
std::string shortenedToWidth(const TitleFonts& fonts, const std::string& text, uintptr_t font,
                             int height, int width);
// The texts fitted into maxWidth: as they are in the regular pack when they fit, else in the
// largest smaller pack that fits, else in the least pack with the names and the meta line
// shortened to fit.
FittedTitle fitHistoricalTitle(TitleFonts& fonts, const HistoricalTitleFontPack& regular,
                               const HistoricalTitleTexts& texts, int maxWidth);
// Deletes the fonts of a pack made for the title, and forgets them.
void releaseFittedTitle(TitleFonts& fonts, FittedTitle& fitted);
