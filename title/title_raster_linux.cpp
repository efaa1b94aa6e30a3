// The title rasters in the native build: no text renderer yet, so no raster is ever made.
#include "title/title_raster.h"

SharedTextRaster makeHistoricalTextRaster(const std::string&, uintptr_t, double, double, double) {
    return nullptr;
}

std::optional<HistoricalTextRaster> makeHistoricalMainLineRaster(const std::string&,
                                                                 const std::string&,
                                                                 const HistoricalTitleFontPack&) {
    return std::nullopt;
}
