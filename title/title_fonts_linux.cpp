// The title fonts through FreeType: the built-in typeface opened from the program's own bytes,
// one face per font handle sized like a GDI font of that character height, with GDI's cell
// metrics and a synthetic bold when a heavier weight is asked of the regular face. A letter the
// built-in face lacks (Cyrillic, Greek, CJK, ...) is drawn from a face of the system that has
// it, found through fontconfig, so that no name shows as boxes.
#include "title/title_fonts_linux.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "title/title_fonts.h"
#include "title/title_text.h"

namespace {

// GDI emboldens a face lighter than semibold when a weight of semibold or more is asked.
constexpr int kSyntheticBoldFromWeight = 600;
// The synthetic bold that GDI's text shows for this face: the outline grows by a 24th of the
// character height in both directions, and the pen's step by one pixel.
constexpr FT_Long kBoldStrengthDivisor = 24;
constexpr FT_Pos kBoldAdvance = 64;
constexpr int kFixedOne = 64;  // 26.6 fixed point: 64 units to the pixel

struct TitleFont {
    FT_Face Face = nullptr;
    // System faces at the same size for letters Face lacks, opened as they were first needed.
    mutable std::vector<FT_Face> Fallbacks;
    int Height = 0;
    bool SyntheticBold = false;
    int Ascent = 0;   // the cell above the baseline, pixels
    int Descent = 0;  // the cell below it
};

// The installed typeface: the library and every face opened from it, which the fonts' handles
// point at. The fonts record holds it as its EmbeddedFontResource.
struct FreeTypeTypeface {
    FT_Library Library = nullptr;
    std::vector<std::unique_ptr<TitleFont>> LiveFonts;
};

FreeTypeTypeface* typefaceOf(const TitleFonts& fonts) {
    return reinterpret_cast<FreeTypeTypeface*>(fonts.EmbeddedFontResource);
}

const TitleFont* findFont(const TitleFonts& fonts, uintptr_t handle) {
    const FreeTypeTypeface* typeface = typefaceOf(fonts);
    if (handle == 0 || !typeface) return nullptr;
    for (const auto& font : typeface->LiveFonts) {
        if (reinterpret_cast<uintptr_t>(font.get()) == handle) return font.get();
    }
    return nullptr;
}

FT_Face openEmbeddedFace(FT_Library library) {
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, embeddedTitleFontData,
                           static_cast<FT_Long>(embeddedTitleFontSize), 0, &face) != 0) {
        return nullptr;
    }
    return face;
}

// Design units scaled to a character height in pixels, rounded as GDI rounds its metrics.
int scaledUnits(int units, int height, int unitsPerEm) {
    return static_cast<int>(std::lround(static_cast<double>(units) * height / unitsPerEm));
}

// The cell GDI gives a TrueType face: the Windows ascent and descent of its OS/2 table, or the
// horizontal header's when the table is missing.
void setCellMetrics(TitleFont& font, int height) {
    const FT_Face face = font.Face;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const int unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 1000;
    if (os2 && os2->version != 0xFFFF) {
        font.Ascent = scaledUnits(os2->usWinAscent, height, unitsPerEm);
        font.Descent = scaledUnits(os2->usWinDescent, height, unitsPerEm);
    } else {
        font.Ascent = scaledUnits(face->ascender, height, unitsPerEm);
        font.Descent = scaledUnits(-face->descender, height, unitsPerEm);
    }
}

bool faceIsLighterThanSemibold(FT_Face face) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF) return os2->usWeightClass < kSyntheticBoldFromWeight;
    return (face->style_flags & FT_STYLE_FLAG_BOLD) == 0;
}

// The file and face index of a bold sans-serif system face that has the code point, as fontconfig
// matches it; none when fontconfig has none.
std::optional<std::pair<std::string, int>> systemFaceWith(char32_t codePoint) {
    if (!FcInit()) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* letters = FcCharSetCreate();
    if (!pattern || !letters) {
        if (pattern) FcPatternDestroy(pattern);
        if (letters) FcCharSetDestroy(letters);
        return std::nullopt;
    }
    FcCharSetAddChar(letters, static_cast<FcChar32>(codePoint));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    FcPatternAddCharSet(pattern, FC_CHARSET, letters);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::optional<std::pair<std::string, int>> found;
    FcChar8* file = nullptr;
    int index = 0;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        found = std::make_pair(std::string(reinterpret_cast<const char*>(file)), index);
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    FcCharSetDestroy(letters);
    return found;
}

// The face of the font that has the code point: its own (unless the letter's word goes to a
// fallback face), a fallback opened before, or a system face found now; none when no face has it
// (the font's own then draws its glyph or its missing-glyph box).
FT_Face faceFor(const TitleFont& font, char32_t codePoint, bool ownFace) {
    if (ownFace && FT_Get_Char_Index(font.Face, codePoint) != 0) return font.Face;
    for (FT_Face fallback : font.Fallbacks) {
        if (FT_Get_Char_Index(fallback, codePoint) != 0) return fallback;
    }
    const std::optional<std::pair<std::string, int>> system = systemFaceWith(codePoint);
    FT_Face face = nullptr;
    if (!system ||
        FT_New_Face(font.Face->glyph->library, system->first.c_str(), system->second, &face) != 0)
        return nullptr;
    if (FT_Get_Char_Index(face, codePoint) == 0 ||
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(font.Height)) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    font.Fallbacks.push_back(face);
    return face;
}

// Loads the code point's glyph as an outline, from the face that has it, emboldened when the font
// asks for it; the slot's advance then holds the pen's step. None when FreeType fails.
FT_GlyphSlot loadGlyph(const TitleFont& font, char32_t codePoint, bool ownFace) {
    FT_Face face = faceFor(font, codePoint, ownFace);
    if (!face) face = font.Face;
    const FT_UInt index = FT_Get_Char_Index(face, codePoint);
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return nullptr;
    const FT_GlyphSlot slot = face->glyph;
    // A system face brings its own weight.
    if (face == font.Face && font.SyntheticBold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        const FT_Pos strength =
            FT_MulFix(font.Face->units_per_EM, font.Face->size->metrics.y_scale) /
            kBoldStrengthDivisor;
        FT_Outline_EmboldenXY(&slot->outline, strength, strength);
        slot->advance.x += kBoldAdvance;
    }
    return slot;
}

std::vector<bool> ownFaceLetters(const TitleFont& font, const std::u32string& text) {
    std::vector<bool> has(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        has[i] = FT_Get_Char_Index(font.Face, text[i]) != 0;
    return lettersOfOwnFace(text, std::move(has));
}

void closeFaces(const TitleFont& font) {
    for (FT_Face fallback : font.Fallbacks)
        FT_Done_Face(fallback);
    font.Fallbacks.clear();
    FT_Done_Face(font.Face);
}

int advancePixels(const FT_GlyphSlot slot) {
    return static_cast<int>((slot->advance.x + kFixedOne / 2) / kFixedOne);
}

// Copies a rendered glyph's grey levels into the buffer at (left, top), keeping the larger value.
void blitGlyph(const FT_Bitmap& bitmap, int left, int top, std::vector<uint8_t>& coverage, int w,
               int h) {
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const int y = top + static_cast<int>(row);
        if (y < 0 || y >= h) continue;
        const int pitch = bitmap.pitch;
        const uint8_t* source =
            pitch >= 0 ? bitmap.buffer + static_cast<ptrdiff_t>(row) * pitch
                       : bitmap.buffer + static_cast<ptrdiff_t>(bitmap.rows - 1 - row) * -pitch;
        for (unsigned column = 0; column < bitmap.width; ++column) {
            const int x = left + static_cast<int>(column);
            if (x < 0 || x >= w) continue;
            uint8_t& target = coverage[static_cast<size_t>(y) * w + x];
            target = std::max(target, source[column]);
        }
    }
}

void deleteFont(FreeTypeTypeface& typeface, uintptr_t handle) {
    auto& live = typeface.LiveFonts;
    auto it = std::find_if(live.begin(), live.end(), [handle](const auto& font) {
        return reinterpret_cast<uintptr_t>(font.get()) == handle;
    });
    if (it == live.end()) return;
    closeFaces(**it);
    live.erase(it);
}

}  // namespace

bool isTitleFont(const TitleFonts& fonts, uintptr_t font) {
    return findFont(fonts, font) != nullptr;
}

std::u32string titleCodePoints(const std::string& text) {
    if (text.find('\0') != std::string::npos) return {};
    return utf8CodePoints(text);
}

int titleFontAscent(const TitleFonts& fonts, uintptr_t handle) {
    const TitleFont* font = findFont(fonts, handle);
    return font ? font->Ascent : 0;
}

TitleTextExtent measureTitleText(const TitleFonts& fonts, uintptr_t handle,
                                 const std::u32string& text) {
    const TitleFont* font = findFont(fonts, handle);
    if (!font) return {0, 0, 0};
    const std::vector<bool> own = ownFaceLetters(*font, text);
    int width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (const FT_GlyphSlot slot = loadGlyph(*font, text[i], own[i]))
            width += advancePixels(slot);
    }
    return {width, font->Ascent + font->Descent, font->Ascent};
}

void drawTitleText(const TitleFonts& fonts, uintptr_t handle, const std::u32string& text, int x,
                   int baseline, std::vector<uint8_t>& coverage, int w, int h) {
    const TitleFont* font = findFont(fonts, handle);
    if (!font) return;
    const std::vector<bool> own = ownFaceLetters(*font, text);
    int pen = x;
    for (size_t i = 0; i < text.size(); ++i) {
        const FT_GlyphSlot slot = loadGlyph(*font, text[i], own[i]);
        if (!slot) continue;
        const int step = advancePixels(slot);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
            blitGlyph(slot->bitmap, pen + slot->bitmap_left, baseline - slot->bitmap_top, coverage,
                      w, h);
        }
        pen += step;
    }
}

namespace {

void installTypeface(TitleFonts& fonts) {
    if (fonts.EmbeddedFontResource != 0 || embeddedTitleFontSize == 0) return;
    auto typeface = std::make_unique<FreeTypeTypeface>();
    if (FT_Init_FreeType(&typeface->Library) != 0) return;
    FT_Face probe = openEmbeddedFace(typeface->Library);
    if (!probe) {
        FT_Done_FreeType(typeface->Library);
        return;
    }
    FT_Done_Face(probe);
    fonts.EmbeddedFontResource = reinterpret_cast<uintptr_t>(typeface.release());
}

void removeTypeface(TitleFonts& fonts) {
    FreeTypeTypeface* typeface = typefaceOf(fonts);
    if (!typeface) return;
    // No face may outlive the library it was opened with.
    for (const auto& font : typeface->LiveFonts)
        closeFaces(*font);
    FT_Done_FreeType(typeface->Library);
    delete typeface;
    fonts.EmbeddedFontResource = 0;
}

bool hasDrawableHeight(const TitleFonts& fonts) {
    return fonts.DrawableHeight >= 1;
}

bool typefaceInstalled(const TitleFonts& fonts) {
    return typefaceOf(fonts) != nullptr;
}

// The program carries one typeface, so every face name resolves to it, as a font matcher would
// substitute the nearest face it has.
uintptr_t makeFont(TitleFonts& fonts, const std::string&, int weight, int height) {
    FreeTypeTypeface* typeface = typefaceOf(fonts);
    if (!typeface || height < 1) return 0;
    auto font = std::make_unique<TitleFont>();
    font->Face = openEmbeddedFace(typeface->Library);
    if (!font->Face) return 0;
    if (FT_Set_Pixel_Sizes(font->Face, 0, static_cast<FT_UInt>(height)) != 0) {
        FT_Done_Face(font->Face);
        return 0;
    }
    setCellMetrics(*font, height);
    font->Height = height;
    font->SyntheticBold =
        weight >= kSyntheticBoldFromWeight && faceIsLighterThanSemibold(font->Face);
    const uintptr_t handle = reinterpret_cast<uintptr_t>(font.get());
    typeface->LiveFonts.push_back(std::move(font));
    return handle;
}

void deleteTitleFont(TitleFonts& fonts, uintptr_t font) {
    if (FreeTypeTypeface* typeface = typefaceOf(fonts)) deleteFont(*typeface, font);
}

std::optional<TitleTextExtent> measureRun(const TitleFonts& fonts, const std::string& text,
                                          uintptr_t font) {
    if (!isTitleFont(fonts, font)) return std::nullopt;
    const std::u32string points = titleCodePoints(text);
    if (points.empty()) return std::nullopt;
    return measureTitleText(fonts, font, points);
}

}  // namespace

TitleTextPorts freeTypeTitleText() {
    TitleTextPorts ports;
    ports.InstallTypeface = installTypeface;
    ports.RemoveTypeface = removeTypeface;
    ports.CanMakeFonts = hasDrawableHeight;
    ports.MakeFont = makeFont;
    ports.DeleteFont = deleteTitleFont;
    ports.CanDraw = typefaceInstalled;
    ports.MeasureRun = measureRun;
    ports.DrawRuns = drawFreeTypeTitleRuns;
    return ports;
}
