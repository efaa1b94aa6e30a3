/*
 * Turns raw PGN tag values into the texts a title can show, and recognises result words and the
 * standard variant. Each function trims its input first and reports an unusable value as an empty
 * string, or as false for the variant. Inputs are views of the caller's text; the strings returned
 * are owned copies.
 */
#include "chess/pgn_game.h"

#include <cctype>

#include "base/text.h"

namespace {

constexpr std::string_view kSpaces = " \t\r\n\f\v";

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(kSpaces);
    return text.substr(first, last - first + 1);
}

// Question marks, hyphens and dots alone are how PGN writes a value nobody knows.
bool saysNothing(std::string_view value) {
    // An empty value passes as well, since it holds no other character either.
    return value.find_first_not_of("?-.") == std::string_view::npos;
}

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only `text` is lowered, so `start` must already be in lower case; the same holds for the second
// argument of equalsNoCase.
bool startsWithNoCase(std::string_view text, std::string_view start) {
    if (text.size() < start.size()) return false;
    for (size_t i = 0; i < start.size(); ++i) {
        if (lowerAscii(text[i]) != start[i]) return false;
    }
    return true;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && startsWithNoCase(a, b);
}

// A host name worth showing: letters, digits, dots and hyphens, with at least one dot, not an
// address of numbers alone.
bool isSensibleHost(std::string_view host) {
    if (host.empty() || host.find('.') == std::string_view::npos) return false;
    if (host.front() == '.' || host.back() == '.' || host.front() == '-' || host.back() == '-')
        return false;
    bool letter = false;
    for (char c : host) {
        const bool isLetter = c >= 'a' && c <= 'z';
        if (!isLetter && !(c >= '0' && c <= '9') && c != '.' && c != '-') return false;
        letter = letter || isLetter;
    }
    return letter;
}

std::string hostOfAddress(std::string_view rest) {
    // The order of the cuts matters: the path goes first, so that an "@" or ":" inside it is not
    // taken for the end of a user name or the start of a port.
    std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    const size_t at = host.rfind('@');
    if (at != std::string_view::npos) host.remove_prefix(at + 1);
    host = host.substr(0, host.find(':'));
    std::string lower;
    for (char c : host)
        lower += lowerAscii(c);
    if (lower.compare(0, 4, "www.") == 0) lower.erase(0, 4);
    return isSensibleHost(lower) ? lower : std::string();
}

}  // namespace

std::string tagTitleText(std::string_view value) {
    std::string text = utf8OrLatin1(trimmed(value));
    for (char& c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Bytes of multi-byte UTF-8 characters are 0x80 or above, so this cannot break one.
        if (u < 0x20 || u == 0x7F) c = ' ';
    }
    // Trimmed a second time because a control character at either end has just become a space.
    const std::string_view kept = trimmed(text);
    if (saysNothing(kept)) return "";
    return std::string(kept);
}

std::string yearOfDate(std::string_view date) {
    date = trimmed(date);
    if (date.size() < 4) return "";
    for (size_t i = 0; i < 4; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(date[i]))) return "";
    }
    // A fifth digit means a longer number, not a year: "18581" gives nothing, "1858.06.21" gives
    // "1858".
    if (date.size() > 4 && std::isdigit(static_cast<unsigned char>(date[4]))) return "";
    return std::string(date.substr(0, 4));
}

std::string placeOfSite(std::string_view site) {
    const std::string_view text = trimmed(site);
    for (std::string_view scheme : {"https://", "http://"}) {
        // An address without a sensible host gives an empty place; the raw address is not shown
        // instead.
        if (startsWithNoCase(text, scheme)) return hostOfAddress(text.substr(scheme.size()));
    }
    return tagTitleText(text);
}

std::string knownResult(std::string_view text) {
    text = trimmed(text);
    // Only these exact spellings count, so "1/2" gives an empty string.
    if (text == "1-0" || text == "0-1" || text == "1/2-1/2" || text == "*")
        return std::string(text);
    return "";
}

bool isStandardVariant(std::string_view variant) {
    variant = trimmed(variant);
    return variant.empty() || equalsNoCase(variant, "standard") || equalsNoCase(variant, "chess");
}
