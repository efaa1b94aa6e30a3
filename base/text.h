// Conversion between the program's UTF-8 texts and the UTF-16 that Windows and the stored
// settings use, and the one UTF-8 encoder every module appends code points with. Portable;
// malformed input becomes U+FFFD rather than failing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);
// Appends the code point's UTF-8 bytes; the caller passes a scalar value (not a surrogate).
void appendUtf8(std::string& out, char32_t codePoint);
// The text's code points, a malformed byte read as U+FFFD.
std::u32string utf8CodePoints(std::string_view text);
// Whether the bytes are well-formed UTF-8 (no overlong form, surrogate or value past U+10FFFF).
bool isUtf8(std::string_view bytes);
// The bytes as UTF-8: kept when they are UTF-8 already, otherwise read as Latin-1, as older text
// files from elsewhere are written.
std::string utf8OrLatin1(std::string_view bytes);
// The bytes as utf8OrLatin1 gives them, with each control character shown as "?": a message
// that quotes a user's text or a file's name can then go to a terminal or a window safely.
std::string printableText(std::string_view bytes);
// A NUL-terminated UTF-16 copy of the text for a Windows call, whose wide characters are UTF-16
// code units; nullopt when the text itself holds a NUL character.
std::optional<std::wstring> utf16Ptr(std::string_view text);
