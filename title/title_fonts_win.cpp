// The title fonts through GDI: the built-in typeface, a resource of the executable, installed
// privately for this process, fonts created and measured on the saver window's device context.
#include <windows.h>

#include "base/text.h"
#include "title/title_fonts.h"
#include "title/title_gdi_win.h"

namespace {

// The typeface file is the RCDATA resource of this name (resources/title_font.rc).
constexpr const wchar_t* kTitleFontResourceName = L"BEBASNEUE";
constexpr const char* kFallbackFace = "Segoe UI";
constexpr int kFallbackWeight = 700;
const LPCWSTR kRawDataType = MAKEINTRESOURCEW(10);  // RT_RCDATA

struct FontBytes {
    void* Data = nullptr;
    DWORD Size = 0;
};

// The bytes of the typeface built into the executable; empty when the resource is missing.
FontBytes embeddedTitleFont() {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC info = FindResourceW(module, kTitleFontResourceName, kRawDataType);
    if (!info) return {};
    HGLOBAL loaded = LoadResource(module, info);
    if (!loaded) return {};
    return {LockResource(loaded), SizeofResource(module, info)};
}

HFONT asFont(uintptr_t handle) {
    return reinterpret_cast<HFONT>(handle);
}

HDC deviceOf(const TitleFonts& fonts) {
    return reinterpret_cast<HDC>(fonts.DeviceContext);
}

uintptr_t createFont(const std::string& face, int weight, int height) {
    std::optional<std::wstring> name = utf16Ptr(face);
    if (!name) return 0;
    HFONT font = CreateFontW(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                             VARIABLE_PITCH | FF_ROMAN, name->c_str());
    return reinterpret_cast<uintptr_t>(font);
}

void installTypeface(TitleFonts& fonts) {
    if (fonts.EmbeddedFontResource != 0) return;
    FontBytes font = embeddedTitleFont();
    if (!font.Data || font.Size == 0) return;
    DWORD installed = 0;
    HANDLE resource = AddFontMemResourceEx(font.Data, font.Size, nullptr, &installed);
    if (resource) fonts.EmbeddedFontResource = reinterpret_cast<uintptr_t>(resource);
}

void removeTypeface(TitleFonts& fonts) {
    if (fonts.EmbeddedFontResource == 0) return;
    RemoveFontMemResourceEx(reinterpret_cast<HANDLE>(fonts.EmbeddedFontResource));
    fonts.EmbeddedFontResource = 0;
}

bool hasDevice(const TitleFonts& fonts) {
    return deviceOf(fonts) != nullptr;
}

// Bold "Segoe UI" when the face cannot be made.
uintptr_t makeFont(TitleFonts& fonts, const std::string& face, int weight, int height) {
    if (!deviceOf(fonts) || height < 1) return 0;
    const uintptr_t font = createFont(face, weight, height);
    if (font != 0 || face == kFallbackFace) return font;
    return createFont(kFallbackFace, kFallbackWeight, height);
}

void deleteFont(TitleFonts&, uintptr_t font) {
    DeleteObject(asFont(font));
}

std::optional<TitleTextExtent> measureRun(const TitleFonts& fonts, const std::string& text,
                                          uintptr_t font) {
    HDC dc = deviceOf(fonts);
    std::optional<std::wstring> wide = utf16Ptr(text);
    if (!dc || font == 0 || !wide || wide->empty()) return std::nullopt;
    HGDIOBJ previous = SelectObject(dc, asFont(font));
    SIZE extent = {0, 0};
    GetTextExtentPoint32W(dc, wide->c_str(), static_cast<int>(wide->size()), &extent);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    if (previous) SelectObject(dc, previous);
    return TitleTextExtent{extent.cx, extent.cy, metrics.tmAscent};
}

}  // namespace

TitleTextPorts gdiTitleText() {
    TitleTextPorts ports;
    ports.InstallTypeface = installTypeface;
    ports.RemoveTypeface = removeTypeface;
    ports.CanMakeFonts = hasDevice;
    ports.MakeFont = makeFont;
    ports.DeleteFont = deleteFont;
    ports.CanDraw = hasDevice;
    ports.MeasureRun = measureRun;
    ports.DrawRuns = drawGdiTitleRuns;
    return ports;
}
