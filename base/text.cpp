/*
 * Converts text between UTF-8, UTF-16 and code points without ever failing on bad input. Reading
 * UTF-8 goes through decodeUtf8, which moves the caller's index on by at least one byte, so the
 * loops over it end. Writing UTF-8 goes through appendUtf8. isUtf8 tells a decoding error from a
 * genuine U+FFFD by the bytes consumed, and utf8OrLatin1 and printableText build on that answer.
 */
#include "base/text.h"

#include <cstdint>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[i], advancing i; invalid sequences yield U+FFFD for one byte.
char32_t decodeUtf8(std::string_view text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    uint8_t b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
        minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
        minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
        minimum = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // i + extra is the index of the last byte needed. For E2 82 at the end of a text that is index
    // 2 of size 2, so E2 gives U+FFFD and 82 is then read on its own.
    if (i + extra >= text.size()) {  // truncated sequence
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        uint8_t b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is given up, so the byte that broke the sequence is still read:
            // C3 41 gives U+FFFD and then "A".
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // The bit tests alone let overlong forms through: C0 80 arrives here as 0, below its minimum
    // of 0x80.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) {
        ++i;
        return kReplacement;
    }
    i += extra + 1;
    return cp;
}

}  // namespace

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input: one to three bytes give one unit, and four bytes give two.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t cp = decodeUtf8(text, i);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t unit = text[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            char32_t cp = 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            appendUtf8(out, cp);
            ++i;
        } else if (unit >= 0xD800 && unit < 0xE000) {
            // A surrogate without its partner uses up one unit only; the unit after it is looked
            // at afresh.
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

std::u32string utf8CodePoints(std::string_view text) {
    std::u32string points;
    points.reserve(text.size());
    size_t i = 0;
    while (i < text.size())
        points += decodeUtf8(text, i);
    return points;
}

std::optional<std::wstring> utf16Ptr(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    std::u16string wide = utf8ToUtf16(text);
    // Copies unit by unit, so a surrogate pair stays two wide characters even where wchar_t is
    // wider than 16 bits.
    return std::wstring(wide.begin(), wide.end());
}

bool isUtf8(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const size_t at = i;
        // Only a malformed sequence decodes as U+FFFD in one byte; the character itself takes
        // three.
        if (decodeUtf8(bytes, i) == kReplacement && i == at + 1) return false;
    }
    return true;
}

std::string utf8OrLatin1(std::string_view bytes) {
    if (isUtf8(bytes)) return std::string(bytes);
    std::string out;
    // A Latin-1 character takes at most two bytes in UTF-8.
    out.reserve(bytes.size() * 2);
    // The cast to uint8_t comes first because char may be signed: E9 must become U+00E9, written
    // C3 A9, and not a huge code point.
    for (char c : bytes)
        appendUtf8(out, static_cast<uint8_t>(c));
    return out;
}

std::string printableText(std::string_view bytes) {
    std::string text = utf8OrLatin1(bytes);
    for (char& c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        // The bytes of a multi-byte character are all 0x80 or more, so these tests can't cut one
        // apart, and the length stays the same.
        if (u < 0x20 || u == 0x7F) c = '?';
    }
    return text;
}
