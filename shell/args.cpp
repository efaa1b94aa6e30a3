/*
 * Finds the launch mode by reducing each argument to a bare lower-case word and comparing it with
 * the known names. Arguments that match nothing are skipped, and the first match returns at once.
 * Only a preview reads further: its handle text comes from behind a colon or from the next
 * argument and goes through parseHandleText.
 */
#include "shell/args.h"

#include <limits>

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimSpace(std::string_view t) {
    while (!t.empty() && isSpace(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && isSpace(t.back()))
        t.remove_suffix(1);
    return t;
}

std::string_view trimQuotes(std::string_view t) {
    while (!t.empty() && t.front() == '"')
        t.remove_prefix(1);
    while (!t.empty() && t.back() == '"')
        t.remove_suffix(1);
    return t;
}

std::string lowerAscii(std::string_view t) {
    std::string out(t);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Lower-cased, trimmed of white space, of quotes at either end and of '/' and '-' in front.
std::string normaliseArgument(std::string_view arg) {
    // The lowered copy needs a name of its own, since t is a view into it. White space goes before
    // quotes and quotes before the switch marks, so "/S" in quotes ends as s.
    std::string lowered = lowerAscii(arg);
    std::string_view t = trimQuotes(trimSpace(lowered));
    while (!t.empty() && (t.front() == '/' || t.front() == '-'))
        t.remove_prefix(1);
    return std::string(t);
}

bool startsWith(std::string_view t, std::string_view prefix) {
    return t.substr(0, prefix.size()) == prefix;
}

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    // 99 is above every base used here, so the caller's d >= base test refuses the character.
    return 99;
}

}  // namespace

uint64_t parseHandleText(std::string_view text) {
    text = trimSpace(text);
    unsigned base = 10;
    bool afterPrefix = false;  // an underscore may follow the prefix directly
    // "0x1F" gives 31 and "010" gives 8; "09" gives 0 because 9 is no octal digit. A lone "0" is
    // too short for this branch and is read as decimal.
    if (text.size() >= 2 && text[0] == '0') {
        char p = text[1];
        if (p == 'x' || p == 'X') base = 16;
        if (p == 'o' || p == 'O') base = 8;
        if (p == 'b' || p == 'B') base = 2;
        if (base != 10) {
            text.remove_prefix(2);
            afterPrefix = true;
        } else {
            base = 8;  // a leading 0 means octal; the 0 itself is a digit
        }
    }
    if (text.empty()) return 0;
    uint64_t value = 0;
    bool overflow = false;
    bool previousWasDigit = afterPrefix;
    bool sawDigit = false;
    for (char c : text) {
        if (c == '_') {
            if (!previousWasDigit) return 0;
            previousWasDigit = false;
            continue;
        }
        unsigned d = static_cast<unsigned>(digitValue(c));
        if (d >= base) return 0;
        previousWasDigit = true;
        sawDigit = true;
        // Tests before multiplying, as the product itself could wrap round. After an overflow the
        // loop still runs on, so that a bad character further along gives 0 and not the largest
        // value.
        if (value > (std::numeric_limits<uint64_t>::max() - d) / base) {
            overflow = true;
        } else {
            value = value * base + d;
        }
    }
    // Refuses "0x_", which has no digit, and "12_", which ends in an underscore.
    if (!sawDigit || !previousWasDigit) return 0;
    return overflow ? std::numeric_limits<uint64_t>::max() : value;
}

LaunchRequest parseArgs(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string t = normaliseArgument(args[i]);
        if (t == "c" || startsWith(t, "c:") || t == "config" || t == "configure" ||
            t == "settings") {
            return {"config", 0};
        }
        if (t == "s" || t == "show" || t == "start") return {"show", 0};
        if (t == "p" || startsWith(t, "p:") || t == "preview") {
            std::string_view handleText;
            size_t colon = t.find(':');
            // "/p:1234" and "/p 1234" both give 1234. With nothing after the colon, or no next
            // argument, the text is empty and the handle 0.
            if (colon != std::string::npos) {
                handleText = std::string_view(t).substr(colon + 1);
            } else if (i + 1 < args.size()) {
                handleText = trimQuotes(args[i + 1]);
            }
            return {"preview", parseHandleText(handleText)};
        }
    }
    return {"config", 0};
}
