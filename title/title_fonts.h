// The title fonts: the built-in display typeface installed for this process, three sizes of it
// scaled to the window, and text measuring. The saver window's set-up and clean-up call it; the
// title rasters and the title pass use the pack it builds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// GDI fonts of one window size. Handles are kept as pointer-sized integers so the record is the
// same on every platform; 0 means no font.
struct HistoricalTitleFontPack {
    uintptr_t MainFont = 0;  // the players' names
    uintptr_t VFont = 0;     // the small "v" between them
    uintptr_t MetaFont = 0;  // event, place and year
    int32_t MainHeight = 0;  // character heights in pixels
    int32_t VHeight = 0;
    int32_t MetaHeight = 0;
};

// Empty before initHistoricalFont and after cleanupHistoricalFonts, one pack in between.
extern std::vector<HistoricalTitleFontPack> historicalFontPacks;
// The installed typeface's handle from AddFontMemResourceEx; 0 when not installed.
extern uintptr_t embeddedFontResource;

// The family requested for every title font; the typeface built into the program.
extern const char* const kHistoricalTitleFace;
constexpr int kHistoricalTitleWeight = 700;

struct HistoricalFontHeights {
    int Main;
    int V;
    int Meta;
};

// The three character heights for a client height: a thirteenth of it within 26..90 for the
// names, six tenths of that (at least 18) for the "v", four tenths (at least 15) for the meta
// line.
HistoricalFontHeights historicalFontHeights(int clientHeight);
// The width a text is guessed to take without a font: 0.52 of the height per UTF-8 byte.
int32_t estimatedHistoricalTextWidth(const std::string& text, int height);

// Makes the built-in typeface available to this process only, once.
void installEmbeddedBebasFont();
// Removes the typeface installed by installEmbeddedBebasFont and forgets its handle.
void removeEmbeddedBebasFont();
// Builds the one pack for the saver window's current client height, replacing any earlier one.
void initHistoricalFont();
// The three fonts of the title face for a client height, made by createHistoricalFontBitmaps.
HistoricalTitleFontPack historicalFontPackForHeight(int clientHeight);
// One font of the face, weight and character height; bold "Segoe UI" when the face cannot be
// made; 0 without a device context or for a height below 1.
uintptr_t createHistoricalFontBitmaps(const std::string& face, int weight, int height);
// Releases the title texture, every pack's fonts and the raster cache made with them.
void cleanupHistoricalFonts();
// The width in pixels of a one-line text in the font; the estimate without a font or device
// context; 0 for an empty text or one holding a NUL character.
int32_t historicalTextWidth(const std::string& text, uintptr_t font, int height);
