/*
 * Converts between doubles or 64-bit integers and text through std::to_chars and std::from_chars,
 * so the locale never changes a decimal point. The two formatters write the shortest digits that
 * read back to the same value. On the reading side, readDecimalDouble is the strict core, and
 * parseFloatOr wraps it with trimming, a leading plus and the words for infinity and NaN. No state
 * is kept between calls, and bad input comes back as nullopt or the caller's fallback.
 */
#include "settings/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr int kMaxNumberText = 400;  // a fixed-form double needs at most ~330 characters

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Folds only ASCII capitals of a, so b must be given in lower case.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

// Decimal exponent of the leading significant digit of a well-formed decimal number text, used
// to tell an underflow (which reads as zero) from an overflow when the parser reports a range
// error.
long leadingDigitExponent(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    long position = 0;  // exponent of the next digit read, relative to the first integer digit
    long intDigits = 0;
    bool seenPoint = false;
    long leading = std::numeric_limits<long>::min();
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '.') {
            seenPoint = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        if (!seenPoint) ++intDigits;
        if (c != '0' && leading == std::numeric_limits<long>::min()) leading = position;
        ++position;
    }
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        long parsed = 0;
        std::string_view rest = text.substr(i + 1);
        if (!rest.empty() && rest[0] == '+') rest.remove_prefix(1);
        auto r = std::from_chars(rest.data(), rest.data() + rest.size(), parsed);
        if (r.ec == std::errc::result_out_of_range) {
            parsed = rest[0] == '-' ? std::numeric_limits<long>::min() / 2
                                    : std::numeric_limits<long>::max() / 2;
        }
        exponent = parsed;
    }
    // All digits were zero; the lowest value makes the caller read the text as zero.
    if (leading == std::numeric_limits<long>::min()) return std::numeric_limits<long>::min();
    return exponent + (intDigits - 1 - leading);
}

}  // namespace

std::string_view trimSpace(std::string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<std::string> formatJsonNumber(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    double magnitude = std::fabs(v);
    // Zero is excluded because it lies below 1e-6 and would otherwise come out as "0e+00".
    bool exponentForm = magnitude != 0 && (magnitude < 1e-6 || magnitude >= 1e21);
    char buffer[kMaxNumberText];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, v,
                      exponentForm ? std::chars_format::scientific : std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    if (exponentForm) {
        // "1e-07" -> "1e-7": a negative exponent keeps no leading zero.
        size_t n = text.size();
        // Only a two-digit exponent has its 'e' four from the end: "1e-10" fails the '0' test and
        // "1e-100" the 'e' test, so both stay whole.
        if (n >= 4 && text[n - 4] == 'e' && text[n - 3] == '-' && text[n - 2] == '0') {
            text.erase(n - 2, 1);
        }
    }
    return text;
}

// Without a finiteness check an infinity becomes "inf", which parseFloatOr reads back.
std::string formatPlainDecimal(double v) {
    char buffer[kMaxNumberText];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

std::optional<double> readDecimalDouble(std::string_view text) {
    std::string_view body = text;
    bool negative = false;
    if (!body.empty() && body[0] == '-') {
        negative = true;
        body.remove_prefix(1);
    }
    // from_chars would take a second sign or an "inf"; only digits may follow the sign here.
    if (body.empty() || !((body[0] >= '0' && body[0] <= '9') || body[0] == '.')) {
        return std::nullopt;
    }
    double value = 0;
    auto r =
        std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    // Checked before the range error, since from_chars also moves ptr past an out-of-range number:
    // "1e999x" is refused for its tail.
    if (r.ptr != body.data() + body.size()) return std::nullopt;
    if (r.ec == std::errc::result_out_of_range) {
        // 1e400 gives 400 and is refused, while 1e-400 gives -400 and becomes zero.
        if (leadingDigitExponent(body) >= 0) return std::nullopt;  // overflow
        value = 0;                                                 // underflow reads as zero
    } else if (r.ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

double parseFloatOr(std::string_view text, double fallback) {
    text = trimSpace(text);
    std::string_view body = text;
    bool negative = false;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    if (equalsIgnoringCase(body, "inf") || equalsIgnoringCase(body, "infinity")) {
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    if (equalsIgnoringCase(body, "nan")) return std::numeric_limits<double>::quiet_NaN();
    // readDecimalDouble takes a minus of its own, so "+-5" would otherwise pass as -5.
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) return fallback;
    std::optional<double> value = readDecimalDouble(body);
    if (!value) return fallback;
    return negative ? -*value : *value;
}

int64_t parseIntOr(std::string_view text, int64_t fallback) {
    text = trimSpace(text);
    // from_chars accepts a minus but no plus, so the plus is dropped here, and a second sign is
    // refused before it could be read.
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text[0] == '+' || text[0] == '-')) return fallback;
    }
    if (text.empty()) return fallback;
    int64_t value = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    // The ptr test turns "12.5" into the fallback instead of 12.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return fallback;
    return value;
}
