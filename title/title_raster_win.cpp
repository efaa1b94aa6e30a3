// The title rasters through GDI: text drawn white on black into 32-bit top-down DIB sections
// of a memory context, read back as coverage.
#include <cstring>

#include "shell/shell_win.h"
#include "title/title_raster.h"

namespace {

// Room round a single line's cell, and the players' line's margins and baseline.
constexpr int kTextMargin = 3;
constexpr int kMainLineSideMargin = 4;
constexpr int kMainLineExtraWidth = 2 * kMainLineSideMargin;
constexpr int kMainLineExtraHeight = 12;
constexpr int kMainLineBaselineOffset = 7;  // below MainHeight, leaving 4 rows under the baseline
constexpr COLORREF kWhiteText = RGB(255, 255, 255);

// A memory device context with a DIB section selected into it. Releases everything on the way
// out in this order: the previous bitmap back, the DIB, the previous font back, the context.
class OffscreenCanvas {
  public:
    OffscreenCanvas() : dc_(CreateCompatibleDC(saverDC)) {}
    ~OffscreenCanvas() {
        if (previousBitmap_) SelectObject(dc_, previousBitmap_);
        if (dib_) DeleteObject(dib_);
        if (previousFont_) SelectObject(dc_, previousFont_);
        if (dc_) DeleteDC(dc_);
    }
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    HDC dc() const { return dc_; }
    uint8_t* bits() const { return bits_; }

    // Selects the font, remembering the context's own font the first time.
    void selectFont(uintptr_t font) {
        HGDIOBJ previous = SelectObject(dc_, reinterpret_cast<HFONT>(font));
        if (!previousFont_ && previous) previousFont_ = previous;
    }

    // A w x h 32-bit DIB with rows from the top, selected in and cleared to black.
    bool createBitmap(int w, int h) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = -h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        dib_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!dib_ || !bits) return false;
        bits_ = static_cast<uint8_t*>(bits);
        previousBitmap_ = SelectObject(dc_, dib_);
        std::memset(bits_, 0, static_cast<size_t>(w) * h * 4);
        SetBkMode(dc_, TRANSPARENT);
        SetTextColor(dc_, kWhiteText);
        return true;
    }

  private:
    HDC dc_ = nullptr;
    HGDIOBJ previousFont_ = nullptr;
    HBITMAP dib_ = nullptr;
    HGDIOBJ previousBitmap_ = nullptr;
    uint8_t* bits_ = nullptr;
};

// Draws one piece of the players' line; an empty text, a 0 font or an unconvertible text is
// skipped.
void drawLinePiece(OffscreenCanvas& canvas, const std::string& text, uintptr_t font, int x, int y) {
    if (text.empty() || font == 0) return;
    std::optional<std::wstring> wide = utf16Ptr(text);
    if (!wide || wide->empty()) return;
    canvas.selectFont(font);
    TextOutW(canvas.dc(), x, y, wide->c_str(), static_cast<int>(wide->size()));
}

}  // namespace

SharedTextRaster makeHistoricalTextRaster(const std::string& text, uintptr_t font, double r,
                                          double g, double b) {
    if (text.empty() || font == 0 || !saverDC) return nullptr;
    const std::string key = historicalRasterKey(text, font, r, g, b);
    auto cached = historicalRasterCache.find(key);
    if (cached != historicalRasterCache.end()) return cached->second;

    OffscreenCanvas canvas;
    if (!canvas.dc()) return nullptr;
    canvas.selectFont(font);
    std::optional<std::wstring> wide = utf16Ptr(text);
    if (!wide || wide->empty()) return nullptr;
    SIZE extent = {0, 0};
    GetTextExtentPoint32W(canvas.dc(), wide->c_str(), static_cast<int>(wide->size()), &extent);
    const int w = extent.cx + 2 * kTextMargin;
    const int h = extent.cy + 2 * kTextMargin;
    if (w < 1 || h < 1) return nullptr;
    if (!canvas.createBitmap(w, h)) return nullptr;
    TextOutW(canvas.dc(), kTextMargin, kTextMargin, wide->c_str(), static_cast<int>(wide->size()));
    GdiFlush();  // the DIB's memory is read directly below

    auto raster =
        std::make_shared<const HistoricalTextRaster>(coverageRaster(canvas.bits(), w, h, r, g, b));
    historicalRasterCache[key] = raster;
    return raster;
}

std::optional<HistoricalTextRaster> makeHistoricalMainLineRaster(
    const std::string& white, const std::string& black, const HistoricalTitleFontPack& pack) {
    const HistoricalTitleWidths widths = historicalTitleWidths(pack, white, black);
    const int w = widths.Total + kMainLineExtraWidth;
    const int h = pack.MainHeight + kMainLineExtraHeight;
    if (w < 1 || h < 1 || !saverDC) return std::nullopt;

    OffscreenCanvas canvas;
    if (!canvas.dc() || !canvas.createBitmap(w, h)) return std::nullopt;
    SetTextAlign(canvas.dc(), TA_BASELINE);
    const int baseline = pack.MainHeight + kMainLineBaselineOffset;
    const int gap = historicalNameGap(pack.MainHeight);
    const int left = kMainLineSideMargin;
    drawLinePiece(canvas, white, pack.MainFont, left, baseline);
    drawLinePiece(canvas, "v", pack.VFont, left + widths.WhiteWidth + gap, baseline);
    drawLinePiece(canvas, black, pack.MainFont, left + widths.WhiteWidth + widths.VWidth + 2 * gap,
                  baseline);
    GdiFlush();
    return coverageRaster(canvas.bits(), w, h, 1, 1, 1);
}
