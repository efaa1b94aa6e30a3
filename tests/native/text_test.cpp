// UTF-8 and UTF-16 conversion for Windows calls and the stored settings.
#include <gtest/gtest.h>

#include "base/text.h"

namespace {

TEST(Text, RoundTripsAndReplacesMalformedInput) {
    EXPECT_EQ(utf8ToUtf16("Reykjav\xC3\xADk"), u"Reykjav\u00EDk");
    EXPECT_EQ(utf16ToUtf8(u"Cura\u00E7ao \U0001F600"),
              "Cura\xC3\xA7"
              "ao \xF0\x9F\x98\x80");
    EXPECT_EQ(utf8ToUtf16("a\xFF"
                          "b"),
              u"a\uFFFDb");
    EXPECT_EQ(utf8ToUtf16("\xE2\x82"), u"\uFFFD\uFFFD");  // truncated sequence
    EXPECT_EQ(utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");  // overlong
    std::u16string lone = u"x";
    lone += static_cast<char16_t>(0xD800);
    EXPECT_EQ(utf16ToUtf8(lone), "x\xEF\xBF\xBD");
    EXPECT_EQ(utf8ToUtf16(std::string("a\0b", 3)), std::u16string(u"a\0b", 3));
}

}  // namespace
