// The title's text rasteriser through GDI: the built-in typeface, a resource of the executable,
// installed privately for this process, fonts made and measured on the saver window's device
// context (title_fonts_win.cpp), and runs of text drawn into a DIB section
// (title_raster_win.cpp). The Windows shell hands it to the title with the device context.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "title/title_fonts.h"

// The ports of TitleFonts::Text, through GDI.
TitleTextPorts gdiTitleText();

// The DrawRuns port: runs white on black into a 32-bit top-down DIB section of a memory context
// compatible with the fonts' device context.
std::optional<std::vector<uint8_t>> drawGdiTitleRuns(const TitleFonts& fonts,
                                                     const std::vector<TitleTextRun>& runs, int w,
                                                     int h);
