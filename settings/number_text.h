// Locale-independent number texts: the shortest round-trip forms used in the stored JSON and in
// the settings window, and the lenient parsers the window reads its edits with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Shortest text that reads back to v, exponent form only below 1e-6 or from 1e21 on ("1e-7",
// "1e+21"); nullopt for a NaN or an infinity, which JSON cannot hold.
std::optional<std::string> formatJsonNumber(double v);
// Shortest plain decimal that reads back to v, never with an exponent ("0.0000001").
std::string formatPlainDecimal(double v);

// A decimal number (optional '-', digits, optional fraction and exponent) as a double; nullopt for
// any other text and for a magnitude beyond a double's range (an underflow reads as zero).
std::optional<double> readDecimalDouble(std::string_view text);
// The text, trimmed of white space at both ends, as a double: decimal with optional sign,
// fraction and exponent, or the forms "inf", "infinity" and "nan" in any case; the fallback
// on any other text and on a magnitude beyond a double's range.
double parseFloatOr(std::string_view text, double fallback);
// The trimmed text as a decimal signed 64-bit integer with an optional sign; the fallback on
// any other text and on overflow.
int64_t parseIntOr(std::string_view text, int64_t fallback);

std::string_view trimSpace(std::string_view text);
