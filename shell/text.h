// Conversion between the program's UTF-8 texts and the UTF-16 that Windows and the stored
// settings use. Portable; malformed input becomes U+FFFD rather than failing.
#pragma once

#include <string>
#include <string_view>

std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);
