// The title fonts through GDI: the built-in typeface, a resource of the executable, installed
// privately for this process, fonts created and measured on the saver window's device context,
// and the fallback faces of the system for the letters the typeface lacks.
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "base/text.h"
#include "title/title_fonts.h"
#include "title/title_gdi_win.h"
#include "title/title_text.h"

namespace {

// The typeface file is the RCDATA resource of this name (resources/title_font.rc).
constexpr const wchar_t* kTitleFontResourceName = L"BEBASNEUE";
constexpr const char* kFallbackFace = "Segoe UI";
constexpr int kFallbackWeight = 700;
// Faces that Windows 10 and 11 ship, tried in this order for a letter the title face lacks:
// Segoe UI has Latin, Greek, Cyrillic, Armenian, Georgian, Hebrew and Arabic; Microsoft YaHei
// the CJK ideographs and kana; Malgun Gothic Hangul; Nirmala UI the scripts of India; Segoe UI
// Symbol the symbols; Tahoma, on every Windows and in Wine, Thai and the older systems' letters.
// A few faces cover the scripts of players' names; each tried face costs a font per title.
constexpr const char* kLetterFallbackFaces[] = {
    kFallbackFace, "Microsoft YaHei", "Malgun Gothic", "Nirmala UI", "Segoe UI Symbol", "Tahoma",
};
// What GetGlyphIndicesW gives a unit the font has no glyph for, with GGI_MARK_NONEXISTING_GLYPHS.
constexpr WORD kMissingGlyph = 0xFFFF;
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

bool isLiveFont(uintptr_t font) {
    return font != 0 && GetObjectType(asFont(font)) == OBJ_FONT;
}

// Selects a font into a context for a scope, then the context's previous font back.
class SelectedFont {
  public:
    SelectedFont(HDC dc, HFONT font) : dc_(dc), previous_(SelectObject(dc, font)) {}
    ~SelectedFont() {
        if (previous_) SelectObject(dc_, previous_);
    }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

bool isHighSurrogate(wchar_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(wchar_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The UTF-16 units of the letter at i: two for a surrogate pair, one otherwise.
int letterUnits(const std::wstring& text, size_t i) {
    return i + 1 < text.size() && isHighSurrogate(text[i]) && isLowSurrogate(text[i + 1]) ? 2 : 1;
}

// The glyph of each unit in the context's font, missing ones marked; empty when GDI fails.
std::vector<WORD> glyphsOf(HDC dc, const wchar_t* text, int units) {
    std::vector<WORD> glyphs(static_cast<size_t>(units));
    if (GetGlyphIndicesW(dc, text, units, glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
        return {};
    return glyphs;
}

// GDI looks glyphs up unit by unit and so never finds a letter beyond the basic plane: a
// surrogate pair goes to the first fallback face, where Windows' own font linking may draw it.
bool hasEveryGlyph(const std::vector<WORD>& glyphs, size_t from, int units) {
    return std::none_of(glyphs.begin() + from, glyphs.begin() + from + units,
                        [](WORD glyph) { return glyph == kMissingGlyph; });
}

int textWidth(HDC dc, HFONT font, const std::wstring& text) {
    SelectedFont selected(dc, font);
    SIZE extent = {0, 0};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    return extent.cx;
}

TEXTMETRICW metricsOf(HDC dc, HFONT font) {
    SelectedFont selected(dc, font);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    return metrics;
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

// The width is the sum of the stretches' advances, each with its own font, as drawing advances;
// the cell reaches as high and as low as the tallest font used.
std::optional<TitleTextExtent> measureRun(const TitleFonts& fonts, const std::string& text,
                                          uintptr_t font) {
    HDC dc = deviceOf(fonts);
    std::optional<std::wstring> wide = utf16Ptr(text);
    if (!dc || !isLiveFont(font) || !wide || wide->empty()) return std::nullopt;
    GdiFallbackFonts fallbacks;
    TitleTextExtent extent = {0, 0, 0};
    int descent = 0;
    for (const GdiTextStretch& stretch : gdiTextStretches(dc, asFont(font), *wide, fallbacks)) {
        extent.Width += stretch.Width;
        const TEXTMETRICW metrics = metricsOf(dc, stretch.Font);
        extent.Ascent = std::max(extent.Ascent, static_cast<int>(metrics.tmAscent));
        descent = std::max(descent, static_cast<int>(metrics.tmDescent));
    }
    extent.Height = extent.Ascent + descent;
    return extent;
}

}  // namespace

GdiFallbackFonts::~GdiFallbackFonts() {
    for (const Made& made : made_) {
        if (made.Font) DeleteObject(made.Font);
    }
}

HFONT GdiFallbackFonts::madeFor(HFONT runFont, size_t face) {
    for (const Made& made : made_) {
        if (made.RunFont == runFont && made.Face == face) return made.Font;
    }
    // The run font's height, weight and quality, in the fallback face.
    HFONT font = nullptr;
    LOGFONTW logical = {};
    const std::optional<std::wstring> name = utf16Ptr(kLetterFallbackFaces[face]);
    if (GetObjectW(runFont, sizeof logical, &logical) != 0 && name && name->size() < LF_FACESIZE) {
        std::copy(name->begin(), name->end(), logical.lfFaceName);
        logical.lfFaceName[name->size()] = L'\0';
        logical.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        font = CreateFontIndirectW(&logical);
    }
    made_.push_back({runFont, face, font});
    return font;
}

HFONT GdiFallbackFonts::fontFor(HDC dc, HFONT runFont, const wchar_t* letter, int units) {
    HFONT first = nullptr;
    for (size_t face = 0; face < std::size(kLetterFallbackFaces); ++face) {
        HFONT font = madeFor(runFont, face);
        if (!font) continue;
        if (!first) first = font;
        SelectedFont selected(dc, font);
        const std::vector<WORD> glyphs = glyphsOf(dc, letter, units);
        if (!glyphs.empty() && hasEveryGlyph(glyphs, 0, units)) return font;
    }
    return first ? first : runFont;
}

std::vector<GdiTextStretch> gdiTextStretches(HDC dc, HFONT font, const std::wstring& text,
                                             GdiFallbackFonts& fallbacks) {
    std::vector<WORD> own;
    {
        SelectedFont selected(dc, font);
        own = glyphsOf(dc, text.c_str(), static_cast<int>(text.size()));
    }
    // Where GDI cannot tell, the run's font draws the text as it is.
    std::vector<bool> has(text.size(), true);
    for (size_t i = 0; i < text.size() && !own.empty();) {
        const int units = letterUnits(text, i);
        const bool every = hasEveryGlyph(own, i, units);
        for (int k = 0; k < units; ++k)
            has[i + static_cast<size_t>(k)] = every;
        i += static_cast<size_t>(units);
    }
    has = lettersOfOwnFace(text, std::move(has));
    std::vector<GdiTextStretch> stretches;
    for (size_t i = 0; i < text.size();) {
        const int units = letterUnits(text, i);
        HFONT letterFont = has[i] ? font : fallbacks.fontFor(dc, font, &text[i], units);
        if (stretches.empty() || stretches.back().Font != letterFont)
            stretches.push_back({std::wstring(), letterFont, 0});
        stretches.back().Text.append(text, i, static_cast<size_t>(units));
        i += static_cast<size_t>(units);
    }
    for (GdiTextStretch& stretch : stretches)
        stretch.Width = textWidth(dc, stretch.Font, stretch.Text);
    return stretches;
}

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
