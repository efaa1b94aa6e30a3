// The title's text rasteriser through GDI: the built-in typeface, a resource of the executable,
// installed privately for this process, fonts made and measured on the saver window's device
// context (title_fonts_win.cpp), and runs of text drawn into a DIB section
// (title_raster_win.cpp). A private font gets no font linking from GDI, so the letters it lacks
// are measured and drawn with a fallback face of the system, stretch by stretch. The Windows
// shell hands it to the title with the device context.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "title/title_fonts.h"

// The ports of TitleFonts::Text, through GDI.
TitleTextPorts gdiTitleText();

// The DrawRuns port: runs white on black into a 32-bit top-down DIB section of a memory context
// compatible with the fonts' device context.
std::optional<std::vector<uint8_t>> drawGdiTitleRuns(const TitleFonts& fonts,
                                                     const std::vector<TitleTextRun>& runs, int w,
                                                     int h);

// The fonts of the fallback faces made during one measuring or drawing call, each at the height
// and weight of the run font it stands in for. Deletes them when it goes, so it must outlive every
// device context they are selected into (a font still selected cannot be deleted).
class GdiFallbackFonts {
  public:
    GdiFallbackFonts() = default;
    ~GdiFallbackFonts();
    GdiFallbackFonts(const GdiFallbackFonts&) = delete;
    GdiFallbackFonts& operator=(const GdiFallbackFonts&) = delete;

    // The font of the first fallback face that has the letter (one UTF-16 unit, or a surrogate
    // pair as two), or of the first face when none has it; the run's own font when no fallback
    // font can be made. Leaves the context's selected font as it found it.
    HFONT fontFor(HDC dc, HFONT runFont, const wchar_t* letter, int units);

  private:
    struct Made {
        HFONT RunFont;
        size_t Face;  // index into the fallback faces
        HFONT Font;   // null when it could not be made
    };
    HFONT madeFor(HFONT runFont, size_t face);
    std::vector<Made> made_;
};

// A stretch of a run's text drawn with one font, and the advance it takes with it.
struct GdiTextStretch {
    std::wstring Text;
    HFONT Font;
    int Width;
};

// The run's text in stretches: the words the run's font has every glyph of in it, the others
// letter by letter in the fallback font that has them. A surrogate pair stays whole in one stretch.
// Widths are measured on the context, whose selected font is left as it was.
std::vector<GdiTextStretch> gdiTextStretches(HDC dc, HFONT font, const std::wstring& text,
                                             GdiFallbackFonts& fallbacks);
