// UTF-8 and UTF-16 conversion for Windows calls and the stored settings.
#include <gtest/gtest.h>

#include "base/text.h"

namespace {

TEST(Text, RoundTripsAndReplacesMalformedInput) {
    EXPECT_EQ(utf8ToUtf16("Reykjav\xC3\xADk"), u"Reykjav\u00EDk");
    // The literal is split because a hex escape takes in every hex digit after it, and the a of
    // "ao" would be read as part of \xA7.
    EXPECT_EQ(utf16ToUtf8(u"Cura\u00E7ao \U0001F600"),
              "Cura\xC3\xA7"
              "ao \xF0\x9F\x98\x80");
    EXPECT_EQ(utf8ToUtf16("a\xFF"
                          "b"),
              u"a\uFFFDb");
    // Each rejected byte gives its own U+FFFD, so two bad bytes become two characters.
    EXPECT_EQ(utf8ToUtf16("\xE2\x82"), u"\uFFFD\uFFFD");  // truncated sequence
    EXPECT_EQ(utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");  // overlong
    std::u16string lone = u"x";
    lone += static_cast<char16_t>(0xD800);
    EXPECT_EQ(utf16ToUtf8(lone), "x\xEF\xBF\xBD");
    // The length is passed explicitly, since a plain C string would end at the zero byte.
    EXPECT_EQ(utf8ToUtf16(std::string("a\0b", 3)), std::u16string(u"a\0b", 3));
}

}  // namespace

TEST(Text, Utf8KeptAndLatin1ReadAsSuch) {
    struct Case {
        std::string Bytes;
        bool Utf8;
        // Where Utf8 is false, each byte stands for one Latin-1 character: FC becomes U+00FC,
        // written C3 BC.
        std::string Text;       // utf8OrLatin1
        // Tab, escape and 7F each become a question mark.
        std::string Printable;  // printableText
    };
    const Case cases[] = {
        {"", true, "", ""},
        {"Morphy", true, "Morphy", "Morphy"},
        {"R\xC3\xA9ti", true, "R\xC3\xA9ti", "R\xC3\xA9ti"},
        {"\xEF\xBF\xBD", true, "\xEF\xBF\xBD", "\xEF\xBF\xBD"},  // U+FFFD itself is well-formed
        {"M\xFCller", false, "M\xC3\xBCller", "M\xC3\xBCller"},
        {"\xC3", false, "\xC3\x83", "\xC3\x83"},                      // a cut sequence
        {"\xC0\xAF", false, "\xC3\x80\xC2\xAF", "\xC3\x80\xC2\xAF"},  // an overlong slash
        {"\xED\xA0\x80", false, "\xC3\xAD\xC2\xA0\xC2\x80",
         "\xC3\xAD\xC2\xA0\xC2\x80"},  // surrogate
        {"a\tb\x1b[2J\x7f", true, "a\tb\x1b[2J\x7f", "a?b?[2J?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isUtf8(c.Bytes), c.Utf8) << c.Bytes;
        EXPECT_EQ(utf8OrLatin1(c.Bytes), c.Text) << c.Bytes;
        EXPECT_EQ(printableText(c.Bytes), c.Printable) << c.Bytes;
    }
}
