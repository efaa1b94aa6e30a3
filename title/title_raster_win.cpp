// The title's text primitive through GDI: runs of text drawn white on black into a 32-bit
// top-down DIB section of a memory context compatible with the saver window's, each stretch of a
// run in the font that has its letters.
#include <windows.h>

#include <cstring>

#include "base/text.h"
#include "title/title_gdi_win.h"

namespace {

constexpr COLORREF kWhiteText = RGB(255, 255, 255);

// A memory device context with a DIB section selected into it. Releases everything on the way
// out in this order: the previous bitmap back, the DIB, the previous font back, the context.
class OffscreenCanvas {
  public:
    explicit OffscreenCanvas(HDC compatible) : dc_(CreateCompatibleDC(compatible)) {}
    ~OffscreenCanvas() {
        if (previousBitmap_) SelectObject(dc_, previousBitmap_);
        if (dib_) DeleteObject(dib_);
        if (previousFont_) SelectObject(dc_, previousFont_);
        if (dc_) DeleteDC(dc_);
    }
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    HDC dc() const { return dc_; }
    const uint8_t* bits() const { return bits_; }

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
        SetTextAlign(dc_, TA_BASELINE);
        return true;
    }

  private:
    HDC dc_ = nullptr;
    HGDIOBJ previousFont_ = nullptr;
    HBITMAP dib_ = nullptr;
    HGDIOBJ previousBitmap_ = nullptr;
    uint8_t* bits_ = nullptr;
};

// The pen steps by each stretch's measured advance, so the run takes the width measuring gave it.
void drawRun(OffscreenCanvas& canvas, GdiFallbackFonts& fallbacks, const TitleTextRun& run) {
    if (run.Text.empty() || run.Font == 0) return;
    std::optional<std::wstring> wide = utf16Ptr(run.Text);
    if (!wide || wide->empty()) return;
    int pen = run.X;
    for (const GdiTextStretch& stretch :
         gdiTextStretches(canvas.dc(), reinterpret_cast<HFONT>(run.Font), *wide, fallbacks)) {
        canvas.selectFont(reinterpret_cast<uintptr_t>(stretch.Font));
        TextOutW(canvas.dc(), pen, run.Baseline, stretch.Text.c_str(),
                 static_cast<int>(stretch.Text.size()));
        pen += stretch.Width;
    }
}

}  // namespace

std::optional<std::vector<uint8_t>> drawGdiTitleRuns(const TitleFonts& fonts,
                                                     const std::vector<TitleTextRun>& runs, int w,
                                                     int h) {
    HDC device = reinterpret_cast<HDC>(fonts.DeviceContext);
    if (!device || w < 1 || h < 1) return std::nullopt;
    // Made before the canvas so that they are deleted after its context has let them go.
    GdiFallbackFonts fallbacks;
    OffscreenCanvas canvas(device);
    if (!canvas.dc() || !canvas.createBitmap(w, h)) return std::nullopt;
    for (const TitleTextRun& run : runs)
        drawRun(canvas, fallbacks, run);
    GdiFlush();  // the DIB's memory is read directly below
    const uint8_t* bits = canvas.bits();
    return std::vector<uint8_t>(bits, bits + static_cast<size_t>(w) * h * 4);
}
