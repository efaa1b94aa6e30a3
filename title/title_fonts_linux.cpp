// The title fonts in the native build: there is no window device context here yet, so no
// fonts are made and widths are estimated. The title then draws nothing unless a test supplies
// a pack and a texture.
#include "title/title_fonts.h"
#include "title/title_raster.h"

void installEmbeddedBebasFont() {}

void removeEmbeddedBebasFont() {
    embeddedFontResource = 0;
}

void initHistoricalFont() {}

uintptr_t createHistoricalFontBitmaps(const std::string&, int, int) {
    return 0;
}

void cleanupHistoricalFonts() {
    clearHistoricalTitleTexture();
    historicalFontPacks.clear();
    clearHistoricalTextRasterCache();
}

int32_t historicalTextWidth(const std::string& text, uintptr_t, int height) {
    return estimatedHistoricalTextWidth(text, height);
}
