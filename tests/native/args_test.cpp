// The screensaver command line in all its forms.
#include <gtest/gtest.h>

#include <limits>

#include "shell/args.h"

namespace {

// Two tables feed raw text to parseArgs and parseHandleText and compare the mode and the handle
// they return. A handle is expected only with preview; show and config rows keep 0. Text that is
// no number gives 0, while one too large for 64 bits stops at kMax instead of wrapping.
constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();

// The first recognised argument decides: "/x" is passed over for "/s", and "/s" wins over a later
// "/c". A colon value belongs to the short "/p" alone, so "/preview:123" and "/p123" fall back to
// config.
TEST(ParseArgs, ModeTable) {
    struct Case {
        std::vector<std::string> args;
        const char* mode;
        uint64_t handle;
    } cases[] = {
        {{}, "config", 0},
        {{"/S"}, "show", 0},
        {{"-s"}, "show", 0},
        {{"s"}, "show", 0},
        {{"/start"}, "show", 0},
        {{"SHOW"}, "show", 0},
        {{"\"/s\""}, "show", 0},
        {{"  /s  "}, "show", 0},
        {{"//--s"}, "show", 0},
        {{"/c"}, "config", 0},
        {{"/c:1234"}, "config", 0},
        {{"-configure"}, "config", 0},
        {{"/settings"}, "config", 0},
        {{"/p", "1234"}, "preview", 1234},
        {{"/p:1234"}, "preview", 1234},
        {{"/P:0x1F"}, "preview", 31},
        {{"/preview", "\"77\""}, "preview", 77},
        {{"/p"}, "preview", 0},
        {{"/p", "abc"}, "preview", 0},
        {{"/p", "12345678901234567890123"}, "preview", kMax},
        {{"/preview:123"}, "config", 0},
        {{"/p123"}, "config", 0},
        {{"/x", "/s"}, "show", 0},
        {{"/s", "/c"}, "show", 0},
        {{"/p:"}, "preview", 0},
    };
    for (const Case& c : cases) {
        LaunchRequest r = parseArgs(c.args);
        std::string shown;
        for (const auto& a : c.args)
            shown += a + " ";
        EXPECT_EQ(r.Mode, c.mode) << shown;
        EXPECT_EQ(r.ParentHandle, c.handle) << shown;
    }
}

// A leading 0 means octal, so 017 is 8 + 7 = 15 and 08 fails. One underscore may stand between
// digits or after a prefix, but not doubled, first or last.
TEST(ParseArgs, HandleBasesAndUnderscores) {
    struct Case {
        const char* text;
        uint64_t value;
    } cases[] = {
        {"0x1F", 31},
        {"0X1f", 31},
        {"0o17", 15},
        {"0O17", 15},
        {"017", 15},
        {"0b101", 5},
        {"0B11", 3},
        {"1_000", 1000},
        {"0x_ff", 255},
        {"0_17", 15},
        {" 42 ", 42},
        {"0", 0},
        {"08", 0},
        {"1__0", 0},
        {"_1", 0},
        {"1_", 0},
        {"0x", 0},
        {"-5", 0},
        {"+5", 0},
        {"0b102", 0},
        {"18446744073709551615", kMax},
        {"18446744073709551616", kMax},
        {"0x1_0000_0000_0000_0000", kMax},
        {"", 0},
        {"12ab", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseHandleText(c.text), c.value) << c.text;
}

}  // namespace
