#include "title/title_text.h"

#include "base/text.h"

namespace {

struct CaseRange {
    char16_t First;
    char16_t Last;
};

// Blocks where capital and small letters alternate: the capital is the even code point in the
// first list, the odd one in the second, and its small partner follows it.
constexpr CaseRange kEvenCapitalPairs[] = {
    {0x0100, 0x012F}, {0x0132, 0x0137}, {0x014A, 0x0177}, {0x01DE, 0x01EF}, {0x01F8, 0x021F},
    {0x0222, 0x0233}, {0x0246, 0x024F}, {0x0370, 0x0373}, {0x0376, 0x0377}, {0x03D8, 0x03EF},
    {0x0460, 0x0481}, {0x048A, 0x04BF}, {0x04D0, 0x052F}, {0x1E00, 0x1E95}, {0x1EA0, 0x1EFF},
};
constexpr CaseRange kOddCapitalPairs[] = {
    {0x0139, 0x0148},
    {0x0179, 0x017E},
    {0x01CD, 0x01DC},
    {0x04C1, 0x04CE},
};

struct CaseMapping {
    char16_t Small;
    char16_t Capital;
};

// Single letters whose capital lies elsewhere (sorted by the small letter).
constexpr CaseMapping kSingleMappings[] = {
    {0x00B5, 0x039C}, {0x00FF, 0x0178}, {0x0131, 0x0049}, {0x017F, 0x0053}, {0x0180, 0x0243},
    {0x0183, 0x0182}, {0x0185, 0x0184}, {0x0188, 0x0187}, {0x018C, 0x018B}, {0x0192, 0x0191},
    {0x0195, 0x01F6}, {0x0199, 0x0198}, {0x019A, 0x023D}, {0x019E, 0x0220}, {0x01A1, 0x01A0},
    {0x01A3, 0x01A2}, {0x01A5, 0x01A4}, {0x01A8, 0x01A7}, {0x01AD, 0x01AC}, {0x01B0, 0x01AF},
    {0x01B4, 0x01B3}, {0x01B6, 0x01B5}, {0x01B9, 0x01B8}, {0x01BD, 0x01BC}, {0x01BF, 0x01F7},
    {0x01C5, 0x01C4}, {0x01C6, 0x01C4}, {0x01C8, 0x01C7}, {0x01C9, 0x01C7}, {0x01CB, 0x01CA},
    {0x01CC, 0x01CA}, {0x01DD, 0x018E}, {0x01F2, 0x01F1}, {0x01F3, 0x01F1}, {0x01F5, 0x01F4},
    {0x023C, 0x023B}, {0x023F, 0x2C7E}, {0x0240, 0x2C7F}, {0x0242, 0x0241}, {0x0250, 0x2C6F},
    {0x0251, 0x2C6D}, {0x0252, 0x2C70}, {0x0253, 0x0181}, {0x0254, 0x0186}, {0x0256, 0x0189},
    {0x0257, 0x018A}, {0x0259, 0x018F}, {0x025B, 0x0190}, {0x0260, 0x0193}, {0x0263, 0x0194},
    {0x0268, 0x0197}, {0x0269, 0x0196}, {0x026F, 0x019C}, {0x0272, 0x019D}, {0x0275, 0x019F},
    {0x0280, 0x01A6}, {0x0283, 0x01A9}, {0x0288, 0x01AE}, {0x0289, 0x0244}, {0x028A, 0x01B1},
    {0x028B, 0x01B2}, {0x028C, 0x0245}, {0x0292, 0x01B7}, {0x0345, 0x0399}, {0x037B, 0x03FD},
    {0x037C, 0x03FE}, {0x037D, 0x03FF}, {0x03AC, 0x0386}, {0x03AD, 0x0388}, {0x03AE, 0x0389},
    {0x03AF, 0x038A}, {0x03C2, 0x03A3}, {0x03CC, 0x038C}, {0x03CD, 0x038E}, {0x03CE, 0x038F},
    {0x03D0, 0x0392}, {0x03D1, 0x0398}, {0x03D5, 0x03A6}, {0x03D6, 0x03A0}, {0x03D7, 0x03CF},
    {0x03F0, 0x039A}, {0x03F1, 0x03A1}, {0x03F2, 0x03F9}, {0x03F3, 0x037F}, {0x03F5, 0x0395},
    {0x03F8, 0x03F7}, {0x03FB, 0x03FA}, {0x04CF, 0x04C0}, {0x1E9B, 0x1E60},
};

struct FullMapping {
    char16_t Small;
    const char16_t* Capitals;
};

// Letters whose capital form is several characters.
constexpr FullMapping kFullMappings[] = {
    {0x00DF, u"SS"},
    {0x0149, u"\u02BCN"},
    {0x01F0, u"J\u030C"},
    {0x0390, u"\u0399\u0308\u0301"},
    {0x03B0, u"\u03A5\u0308\u0301"},
    {0x0587, u"\u0535\u0552"},
    {0x1E96, u"H\u0331"},
    {0x1E97, u"T\u0308"},
    {0x1E98, u"W\u030A"},
    {0x1E99, u"Y\u030A"},
    {0x1E9A, u"A\u02BE"},
};

bool inPairRange(char16_t c, const CaseRange& range, int capitalParity) {
    return c >= range.First && c <= range.Last && (c % 2) != capitalParity;
}

// The capital of a single small letter, or the letter itself.
char16_t simpleCapital(char16_t c) {
    if (c >= u'a' && c <= u'z') return c - 0x20;
    // Latin-1 small letters, except the division sign among them.
    if (c >= 0x00E0 && c <= 0x00FE && c != 0x00F7) return c - 0x20;
    // Greek small letters alpha to upsilon with dialytika; final sigma is in the table.
    if ((c >= 0x03B1 && c <= 0x03C1) || (c >= 0x03C3 && c <= 0x03CB)) return c - 0x20;
    // Cyrillic: the basic alphabet and the letters with capitals at 0x0400.
    if (c >= 0x0430 && c <= 0x044F) return c - 0x20;
    if (c >= 0x0450 && c <= 0x045F) return c - 0x50;
    // Armenian small letters.
    if (c >= 0x0561 && c <= 0x0586) return c - 0x30;
    for (const CaseRange& r : kEvenCapitalPairs) {
        if (inPairRange(c, r, 0)) return c - 1;
    }
    for (const CaseRange& r : kOddCapitalPairs) {
        if (inPairRange(c, r, 1)) return c - 1;
    }
    for (const CaseMapping& m : kSingleMappings) {
        if (m.Small == c) return m.Capital;
    }
    return c;
}

void appendCapital(std::u16string& out, char16_t c) {
    for (const FullMapping& m : kFullMappings) {
        if (m.Small == c) {
            out += m.Capitals;
            return;
        }
    }
    out += simpleCapital(c);
}

bool isWhiteSpace(char16_t c) {
    return (c >= 0x0009 && c <= 0x000D) || c == 0x0020 || c == 0x0085 || c == 0x00A0 ||
           c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

constexpr const char* kPlayersSeparator = " v ";

}  // namespace

std::string upperCaseUtf8(const std::string& text) {
    const std::u16string wide = utf8ToUtf16(text);
    std::u16string out;
    out.reserve(wide.size());
    // Surrogates fall through unchanged: no letter outside the basic plane is mapped.
    for (char16_t c : wide)
        appendCapital(out, c);
    return utf16ToUtf8(out);
}

std::string trimWhiteSpace(const std::string& text) {
    const std::u16string wide = utf8ToUtf16(text);
    size_t first = 0;
    size_t last = wide.size();
    while (first < last && isWhiteSpace(wide[first]))
        ++first;
    while (last > first && isWhiteSpace(wide[last - 1]))
        --last;
    return utf16ToUtf8(wide.substr(first, last - first));
}

HistoricalPlayers splitHistoricalTitle(const std::string& title) {
    const size_t at = title.find(kPlayersSeparator);
    if (at == std::string::npos) return {title, ""};
    return {title.substr(0, at),
            title.substr(at + std::char_traits<char>::length(kPlayersSeparator))};
}
