// Fitting a title to the width it may take, over a stand-in rasteriser whose letters are half as
// wide as the font is tall: a title that fits keeps the regular fonts, a wider one is set in
// smaller fonts of its own, and one too long even at the least size has its names shortened at
// whole letters, ending in an ellipsis.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/text.h"
#include "title/title_fit.h"

namespace {

const std::string kEllipsis = "\xE2\x80\xA6";

struct Fonts {
    std::map<uintptr_t, int> Heights;  // live fonts
    uintptr_t Next = 1;
};
Fonts made;

// The code points written again as UTF-8: the text itself only when it is whole letters.
std::string rewritten(const std::string& text) {
    std::string out;
    for (char32_t c : utf8CodePoints(text))
        appendUtf8(out, c);
    return out;
}

int letters(const std::string& text) {
    return static_cast<int>(utf8CodePoints(text).size());
}

std::optional<TitleTextExtent> measure(const TitleFonts&, const std::string& text, uintptr_t font) {
    const auto it = made.Heights.find(font);
    if (text.empty() || it == made.Heights.end()) return std::nullopt;
    return TitleTextExtent{letters(text) * (it->second / 2), it->second, it->second * 3 / 4};
}

TitleTextPorts standIn() {
    TitleTextPorts ports;
    ports.InstallTypeface = [](TitleFonts& fonts) { fonts.EmbeddedFontResource = 1; };
    ports.RemoveTypeface = [](TitleFonts& fonts) { fonts.EmbeddedFontResource = 0; };
    ports.CanMakeFonts = [](const TitleFonts&) { return true; };
    ports.MakeFont = [](TitleFonts&, const std::string&, int, int height) {
        made.Heights[made.Next] = height;
        return made.Next++;
    };
    ports.DeleteFont = [](TitleFonts&, uintptr_t font) { made.Heights.erase(font); };
    ports.CanDraw = [](const TitleFonts& fonts) { return fonts.EmbeddedFontResource != 0; };
    ports.MeasureRun = measure;
    return ports;
}

class TitleFit : public ::testing::Test {
  protected:
    void SetUp() override {
        made = Fonts{};
        fonts.Text = standIn();
        fonts.DrawableHeight = 1080;
        installEmbeddedBebasFont(fonts);
        initHistoricalFont(fonts);
        ASSERT_EQ(fonts.Packs.size(), 1u);
    }
    void TearDown() override {
        cleanupHistoricalFonts(fonts);
        EXPECT_TRUE(made.Heights.empty()) << "every font made is deleted";
    }
    const HistoricalTitleFontPack& regular() const { return fonts.Packs.front(); }
    TitleFonts fonts;
};

TEST_F(TitleFit, ATitleThatFitsKeepsTheRegularFonts) {
    const HistoricalTitleTexts texts{"TAL", "BOTVINNIK", "WORLD CHAMPIONSHIP \u00B7 1960"};
    FittedTitle fitted = fitHistoricalTitle(fonts, regular(), texts, 1884);
    EXPECT_FALSE(fitted.OwnPack);
    EXPECT_EQ(fitted.Pack.MainFont, regular().MainFont);
    EXPECT_EQ(fitted.Texts.White, texts.White);
    EXPECT_EQ(fitted.Texts.Meta, texts.Meta);
    releaseFittedTitle(fonts, fitted);
    EXPECT_EQ(made.Heights.size(), 3u) << "the regular pack stays";
}

TEST_F(TitleFit, AWiderTitleIsSetSmallerUntilItFitsTheWidth) {
    // Names in several scripts, each a little too wide for the narrower windows.
    const std::vector<HistoricalTitleTexts> titles = {
        {"\u041A\u0410\u0421\u041F\u0410\u0420\u041E\u0412 \u0413\u0410\u0420\u0420\u0418",
         "KARPOV", "MOSCOW \u00B7 1985"},
        {"\u039A\u0391\u03A1\u0391\u0393\u0399\u0391\u039D\u039D\u0397\u03A3", "M\u00DCLLER", ""},
        {"\u674E\u8D85", "\u00C9MILE ZOLA-DESCHAMPS", "PARIS \u00B7 1900"},
    };
    for (const HistoricalTitleTexts& texts : titles) {
        const int natural = composedTitleWidth(fonts, regular(), texts);
        for (int maxWidth : {natural * 9 / 10, natural / 2, natural / 3}) {
            FittedTitle fitted = fitHistoricalTitle(fonts, regular(), texts, maxWidth);
            const std::string what = texts.White + " in " + std::to_string(maxWidth);
            EXPECT_TRUE(fitted.OwnPack) << what;
            EXPECT_LT(fitted.Pack.MainHeight, regular().MainHeight) << what;
            EXPECT_GE(fitted.Pack.MainHeight, kLeastFittedMainHeight) << what;
            EXPECT_GE(fitted.Pack.MetaHeight, kLeastFittedMetaHeight) << what;
            EXPECT_LE(composedTitleWidth(fonts, fitted.Pack, fitted.Texts), maxWidth) << what;
            // Large enough to shrink into: nothing is cut.
            EXPECT_EQ(fitted.Texts.White, texts.White) << what;
            EXPECT_EQ(fitted.Texts.Black, texts.Black) << what;
            EXPECT_EQ(fitted.Texts.Meta, texts.Meta) << what;
            releaseFittedTitle(fonts, fitted);
            EXPECT_FALSE(fitted.OwnPack);
            EXPECT_EQ(made.Heights.size(), 3u) << what << ": its own fonts are deleted";
        }
    }
}

TEST_F(TitleFit, ANameTooLongEvenAtTheLeastSizeIsShortenedAtWholeLetters) {
    std::string longName;
    for (int i = 0; i < 60; ++i)
        longName += "\u0416\u041E\u041B\u0422\u041E\u0412 ";  // Cyrillic, two bytes a letter
    std::string longEvent;
    for (int i = 0; i < 20; ++i)
        longEvent += "\u039F\u039B\u03A5\u039C\u03A0\u0399\u0391\u0394\u0391 ";  // Greek
    const HistoricalTitleTexts texts{longName, "TAL", longEvent + "\u00B7 2026"};
    const int maxWidth = 600;
    FittedTitle fitted = fitHistoricalTitle(fonts, regular(), texts, maxWidth);
    EXPECT_EQ(fitted.Pack.MainHeight, kLeastFittedMainHeight);
    EXPECT_LE(composedTitleWidth(fonts, fitted.Pack, fitted.Texts), maxWidth);
    EXPECT_EQ(fitted.Texts.Black, "TAL") << "the short name keeps its room";
    for (const std::string* cut : {&fitted.Texts.White, &fitted.Texts.Meta}) {
        ASSERT_GT(cut->size(), kEllipsis.size());
        EXPECT_EQ(cut->substr(cut->size() - kEllipsis.size()), kEllipsis);
        EXPECT_NE((*cut)[cut->size() - kEllipsis.size() - 1], ' ')
            << "no space before the ellipsis";
        EXPECT_EQ(rewritten(*cut), *cut) << "cut at a letter's boundary";
    }
    releaseFittedTitle(fonts, fitted);
}

TEST_F(TitleFit, ShortenedTextsEndInAnEllipsisOrAreLeftOut) {
    const uintptr_t font = regular().MetaFont;
    const int h = regular().MetaHeight;
    const int letter = h / 2;
    struct Case {
        std::string text;
        int width;
        std::string expected;
    } cases[] = {
        {"ANDERSSEN", 9 * letter, "ANDERSSEN"},         // fits whole
        {"ANDERSSEN", 5 * letter, "ANDE" + kEllipsis},  // four letters and the ellipsis
        {"AB CD", 4 * letter, "AB" + kEllipsis},        // the space before the cut goes
        {"\u00C9\u00C7\u00D8\u00C5", 3 * letter, "\u00C9\u00C7" + kEllipsis},
        {"ANDERSSEN", letter, kEllipsis},
        {"ANDERSSEN", letter - 1, ""},  // not even the ellipsis
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shortenedToWidth(fonts, c.text, font, h, c.width), c.expected)
            << c.text << " in " << c.width;
    }
}

}  // namespace
