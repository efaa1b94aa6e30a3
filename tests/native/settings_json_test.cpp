// The stored JSON text: the tolerant field-by-field reader and the compact writer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "settings/settings_fields.h"
#include "settings/settings_json.h"

namespace {

Settings fromText(const std::string& text) {
    return settingsFromStoredText(text);
}

Settings withFps(int64_t fps) {
    Settings s = defaultSettings();
    s.FPS = fps;
    return s;
}

TEST(SettingsJson, MemberTypesDecideWhatApplies) {
    struct Case {
        const char* text;
        int64_t fps;
    } cases[] = {
        {R"({"fps":30})", 30},
        {R"({"fps":30.5})", 60},         // a fraction for an int field
        {R"({"fps":"30"})", 60},         // a string for a number field
        {R"({"FPS":30})", 30},           // case-insensitive match
        {R"({"Fps":30,"fps":20})", 20},  // a later duplicate wins
        {R"({"fps":20,"FPS":40})", 40},
        {R"({"fps":3e1})", 60},  // an exponent for an int field
        {R"({"fps":null})", 60},
        {R"({"fps":true})", 60},
        {R"({"fps":[30]})", 60},
        {R"({"fps":{"a":30}})", 60},
        {R"({"fps":99999999999999999999})", 60},  // beyond 64 bits
        {R"({"fps":-9223372036854775808})", 10},  // the smallest int64, then clamped
        {R"({"f\u0070s":30})", 30},               // escapes in keys are decoded before matching
        {R"( { "fps" : 30 , "unknown" : [1, {"x": null}] } )", 30},
        {R"({"fps":30,"light_strength":1e999})", 30},  // an overflowing double spoils only itself
    };
    for (const Case& c : cases)
        EXPECT_EQ(fromText(c.text).FPS, c.fps) << c.text;
}

TEST(SettingsJson, MalformedTextsGiveExactlyTheDefaults) {
    const char* texts[] = {
        "",
        "{",
        R"({"fps":30)",
        R"({"fps":30,})",
        R"({"fps":30}x)",
        R"([{"fps":30}])",
        "30",
        "null",
        R"({"fps":030})",
        R"({"fps":+30})",
        R"({"fps":.5})",
        R"({"fps":NaN})",
        R"({"fps":Infinity})",
        R"({'fps':30})",
        "{\"fps\":\"a\nb\"}",
        R"({"fps":"\x"})",
        R"({"fps":30 "fov":1})",
        R"({"a":[1,2,}])",
        R"({"a":[)",
        "\xEF\xBB\xBF{\"fps\":30}",
    };
    for (const char* t : texts)
        EXPECT_EQ(fromText(t), defaultSettings()) << t;
}

TEST(SettingsJson, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    std::string deep =
        R"({"fps":30,"x":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
    EXPECT_EQ(fromText(deep), defaultSettings());
    std::string fine = R"({"fps":30,"x":)" + std::string(500, '[') + std::string(500, ']') + "}";
    EXPECT_EQ(fromText(fine).FPS, 30);
}

TEST(SettingsJson, FixedFieldsAreRestoredAfterReading) {
    Settings s = fromText(R"({"game_mode":0,"field_of_view":90,"orbit_speed":2})");
    EXPECT_EQ(s.GameMode, 2);
    EXPECT_EQ(s.FieldOfView, 52);
    EXPECT_EQ(s.OrbitSpeed, 2);
}

TEST(SettingsJson, KeysAbsentFromTheRawTextTakeTheirDefaults) {
    // "HAND_OPACITY" matches without regard to case, but the raw text lacks "hand_opacity".
    Settings s = fromText(R"({"HAND_OPACITY":10,"Fps":30,"SHADING_STYLE":1})");
    EXPECT_EQ(s.HandOpacity, 100);
    EXPECT_EQ(s.ShadingStyle, 0);
    EXPECT_EQ(s.FPS, 30);  // fps is not among the later keys
    EXPECT_EQ(fromText(R"({"hand_opacity":10})").HandOpacity, 10);
}

TEST(SettingsJson, EncodingIsCompactInFieldOrder) {
    std::string text = encodeSettingsJson(defaultSettings()).value();
    EXPECT_EQ(text.substr(0, 48), R"({"camera_speed":0.7,"orbit_speed":0.7,"fly_speed)");
    EXPECT_NE(text.find(R"("field_of_view":52,)"), std::string::npos);
    EXPECT_NE(text.find(R"("move_gap_max_sec":1,)"), std::string::npos);
    EXPECT_NE(text.find(R"("randomize_each_start":true,)"), std::string::npos);
    EXPECT_EQ(text.find(' '), std::string::npos);
    size_t last = 0;
    for (const SettingsField& f : settingsFields()) {
        size_t at = text.find(std::string("\"") + f.Key + "\":");
        ASSERT_NE(at, std::string::npos) << f.Key;
        EXPECT_GE(at, last) << f.Key;
        last = at;
    }
    EXPECT_EQ(text.back(), '}');
}

TEST(SettingsJson, RoundTripOfEveryField) {
    Settings s = defaultSettings();
    s.OrbitSpeed = 0.1 + 0.2;  // 0.30000000000000004 needs all 17 digits
    s.CameraTiltDeg = 1e-7;
    s.CameraDistance = 17.999999999999996;
    s.FPS = 37;
    s.RenderMode = 0;
    s.MovingLight = true;
    s.ShowMovingHand = true;
    s.DisplayCapturedPieces = false;
    s.HandOpacity = 0;
    s.SmoothingAmount = 3;
    std::string text = encodeSettingsJson(s).value();
    EXPECT_NE(text.find(R"("camera_tilt_deg":1e-7)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("orbit_speed":0.30000000000000004)"), std::string::npos) << text;
    EXPECT_EQ(fromText(text), clampSettings(s));
}

TEST(SettingsJson, NanCannotBeEncoded) {
    Settings s = defaultSettings();
    s.AmbientLight = std::nan("");
    EXPECT_FALSE(encodeSettingsJson(s).has_value());
}

TEST(SettingsJson, DecodeReportsMalformedAndLeavesTheRecord) {
    Settings s = withFps(42);
    EXPECT_FALSE(decodeSettingsJson(R"({"fps":30)", s));
    EXPECT_EQ(s.FPS, 42);
    EXPECT_FALSE(decodeSettingsJson(R"([1,2])", s));
    EXPECT_TRUE(decodeSettingsJson(R"({"fps":31})", s));
    EXPECT_EQ(s.FPS, 31);
}

}  // namespace
