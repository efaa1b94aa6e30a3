// The title's text rasteriser on Linux: the built-in typeface opened with FreeType, one sized
// face per font handle, measured and drawn the way GDI measures and draws a line of text
// (title_fonts_linux.cpp, title_raster_linux.cpp). The Linux shell hands it to the title.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "title/title_fonts.h"

// The ports of TitleFonts::Text, through FreeType.
TitleTextPorts freeTypeTitleText();
// The DrawRuns port: the runs drawn as coverage, then laid out like GDI's white-on-black top-down
// bitmap for the portable code to read.
std::optional<std::vector<uint8_t>> drawFreeTypeTitleRuns(const TitleFonts& fonts,
                                                          const std::vector<TitleTextRun>& runs,
                                                          int w, int h);

// The TrueType file built into the program, generated from data/BebasNeue-Regular.ttf.
extern const unsigned char embeddedTitleFontData[];
extern const size_t embeddedTitleFontSize;

// True when the handle names a font made by createHistoricalFontBitmaps and not yet deleted.
bool isTitleFont(const TitleFonts& fonts, uintptr_t font);
// The text's code points; empty for an empty text or one holding a NUL character.
std::u32string titleCodePoints(const std::string& text);
// The ascent of the font's cell above the baseline, in pixels.
int titleFontAscent(const TitleFonts& fonts, uintptr_t font);
// GDI's extent of a line: the sum of the glyph advances, the cell height (ascent plus descent of
// the face's Windows metrics) and the ascent.
TitleTextExtent measureTitleText(const TitleFonts& fonts, uintptr_t font,
                                 const std::u32string& text);
// Draws the text as coverage into a w x h buffer of one byte per pixel, top row first, the pen
// starting at x on the baseline row; where glyphs overlap the larger coverage stays.
void drawTitleText(const TitleFonts& fonts, uintptr_t font, const std::u32string& text, int x,
                   int baseline, std::vector<uint8_t>& coverage, int w, int h);
