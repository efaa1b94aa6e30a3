// The title fonts: the built-in display typeface installed for the run, three sizes of it scaled
// to the window, and text measuring. The shells install and release them around their OpenGL
// context; the title rasters and the title pass use the pack they build. The platform's text
// rasteriser (GDI on Windows, FreeType on Linux) makes and draws the fonts behind the handles;
// the shell hands it over in the fonts record's Text ports.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Fonts of one window size. Handles are kept as pointer-sized integers so the record is the same
// on every platform; 0 means no font.
struct HistoricalTitleFontPack {
    uintptr_t MainFont = 0;  // the players' names
    uintptr_t VFont = 0;     // the small "v" between them
    uintptr_t MetaFont = 0;  // event, place and year
    int32_t MainHeight = 0;  // character heights in pixels
    int32_t VHeight = 0;
    int32_t MetaHeight = 0;
};

struct TitleFonts;

// A line of text as GDI measures it: the advances' sum, the cell's height and its ascent.
struct TitleTextExtent {
    int Width;
    int Height;
    int Ascent;
};

// A piece of text drawn with a font, its pen starting at x on the baseline row (from the top).
struct TitleTextRun {
    std::string Text;
    uintptr_t Font;
    int X;
    int Baseline;
};

// The platform's text rasteriser, over which the title's lines are laid out once: what the shell
// hands the title (title_gdi_win.h, title_fonts_linux.h). Each port works on the handles the
// fonts record holds; a record without ports measures by estimate and draws nothing.
struct TitleTextPorts {
    // Makes the built-in typeface available to this process only, once; removes it again and
    // forgets its handle, with every font made from it.
    void (*InstallTypeface)(TitleFonts& fonts) = nullptr;
    void (*RemoveTypeface)(TitleFonts& fonts) = nullptr;
    // Whether fonts can be made for the record now: a device context on Windows, a drawable's
    // height on Linux.
    bool (*CanMakeFonts)(const TitleFonts& fonts) = nullptr;
    // One font of the face, weight and character height (at least 1); 0 when none can be made.
    uintptr_t (*MakeFont)(TitleFonts& fonts, const std::string& face, int weight,
                          int height) = nullptr;
    void (*DeleteFont)(TitleFonts& fonts, uintptr_t font) = nullptr;
    // True while text can be drawn: a device context on Windows, the typeface installed on Linux.
    bool (*CanDraw)(const TitleFonts& fonts) = nullptr;
    // None for an empty text, a font that is not live, or a text the platform cannot take.
    std::optional<TitleTextExtent> (*MeasureRun)(const TitleFonts& fonts, const std::string& text,
                                                 uintptr_t font) = nullptr;
    // The runs white on black into w x h 32-bit pixels (blue, green, red, unused; rows from the
    // top), where glyphs overlap the brighter stays. A run with an empty text, no font or a text
    // the platform cannot take is left out. None when the platform cannot draw.
    std::optional<std::vector<uint8_t>> (*DrawRuns)(const TitleFonts& fonts,
                                                    const std::vector<TitleTextRun>& runs, int w,
                                                    int h) = nullptr;
};

// What the title's text is made with on this platform.
struct TitleFonts {
    // The platform's text rasteriser, set by the shell with the device context or height.
    TitleTextPorts Text;
    // The built-in typeface installed for this process: GDI's private font resource, or the
    // FreeType library with the faces opened from it; 0 when not installed.
    uintptr_t EmbeddedFontResource = 0;
    // Windows: the saver window's device context the fonts are made and measured on; Linux:
    // unused. 0 stands for "no device context".
    uintptr_t DeviceContext = 0;
    // The client height the fonts are sized for, set by the shell while its context is current;
    // 0 when there is nothing to size them for.
    int DrawableHeight = 0;
    // Empty before initHistoricalFont and after cleanupHistoricalFonts, one pack in between.
    std::vector<HistoricalTitleFontPack> Packs;
};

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
void installEmbeddedBebasFont(TitleFonts& fonts);
// Removes the typeface installed by installEmbeddedBebasFont and forgets its handle.
void removeEmbeddedBebasFont(TitleFonts& fonts);
// Builds the one pack for DrawableHeight, replacing any earlier one; nothing without a device
// context (Windows) or a height (Linux).
void initHistoricalFont(TitleFonts& fonts);
// The three fonts of the title face for a client height, made by createHistoricalFontBitmaps.
HistoricalTitleFontPack historicalFontPackForHeight(TitleFonts& fonts, int clientHeight);
// The three fonts of the title face at these heights, made by createHistoricalFontBitmaps.
HistoricalTitleFontPack historicalFontPackOfHeights(TitleFonts& fonts,
                                                    const HistoricalFontHeights& h);
// One font of the face, weight and character height, as the rasteriser's MakeFont makes it (GDI
// falls back to bold "Segoe UI" when the face cannot be made); 0 without a device context or
// typeface, or for a height below 1.
uintptr_t createHistoricalFontBitmaps(TitleFonts& fonts, const std::string& face, int weight,
                                      int height);
// Releases every pack's fonts.
void cleanupHistoricalFonts(TitleFonts& fonts);
// The width in pixels of a one-line text in the font; the estimate without a font or device
// context; 0 for an empty text or one holding a NUL character.
int32_t historicalTextWidth(const TitleFonts& fonts, const std::string& text, uintptr_t font,
                            int height);

// The platform's text primitive through the record's ports; none of them without the port.

// True while text can be drawn: a device context on Windows, the typeface installed on Linux.
bool titleFontsCanDraw(const TitleFonts& fonts);
// None for an empty text, a font that is not live, or a text the platform cannot take.
std::optional<TitleTextExtent> measureTitleRun(const TitleFonts& fonts, const std::string& text,
                                               uintptr_t font);
// The runs drawn white on black, as the DrawRuns port draws them.
std::optional<std::vector<uint8_t>> drawTitleRuns(const TitleFonts& fonts,
                                                  const std::vector<TitleTextRun>& runs, int w,
                                                  int h);
