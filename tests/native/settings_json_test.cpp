// The stored JSON text: the tolerant field-by-field reader and the compact writer.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <set>
#include <string>

#include "base/text.h"
#include "settings/settings_fields.h"
#include "settings/number_text.h"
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

// A games path with what its stored form must escape, and that form.
const std::string kOtherPath = R"(C:\Users\Zoë\partie "1".pgn)";
const std::string kOtherPathJson = R"("C:\\Users\\Zoë\\partie \"1\".pgn")";

// A value of the field other than its default that its limit lets pass; the default of a fixed
// field.
SettingsValue otherValue(const SettingsField& f) {
    switch (f.Limit) {
        case SettingsLimit::Text:
            return kOtherPath;
        case SettingsLimit::Range:
        case SettingsLimit::Enumeration: {
            const SettingsValue lowest =
                f.Limit == SettingsLimit::Range ? f.Lowest : SettingsValue{int64_t{0}};
            return f.Default == f.Highest ? lowest : f.Highest;
        }
        case SettingsLimit::None:
            return !std::get<bool>(f.Default);
        case SettingsLimit::Fixed:
            break;
    }
    return f.Default;
}

std::string jsonOf(const SettingsValue& v) {
    if (std::holds_alternative<std::string>(v)) return kOtherPathJson;
    if (const bool* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (const int64_t* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    return formatJsonNumber(std::get<double>(v)).value();
}

std::string upperCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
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
    EXPECT_EQ(s.GameMode, GameMode::Historical);
    EXPECT_EQ(s.FieldOfView, 52);
    EXPECT_EQ(s.OrbitSpeed, 2);
}

TEST(SettingsJson, KeysAbsentFromTheRawTextTakeTheirDefaults) {
    // "HAND_OPACITY" matches without regard to case, but the raw text lacks "hand_opacity".
    Settings s = fromText(R"({"HAND_OPACITY":10,"Fps":30,"SHADING_STYLE":1})");
    EXPECT_EQ(s.HandOpacity, 100);
    EXPECT_EQ(s.ShadingStyle, Shading::Faceted);
    EXPECT_EQ(s.FPS, 30);  // fps is not among the later keys
    EXPECT_EQ(fromText(R"({"hand_opacity":10})").HandOpacity, 10);
}

// The keys the first stored format lacked take their defaults when the raw text lacks them, even
// where a key in another letter case matched; every other key applies in any letter case.
TEST(SettingsJson, OnlyTheLaterKeysFallBackWhenTheRawTextLacksThem) {
    const std::set<std::string> laterKeys = {
        "hand_opacity",          "display_captured_pieces",
        "captured_piece_scale",  "initial_view",
        "camera_tilt_deg",       "shading_style",
        "smoothing_amount",      "move_gap_mode",
        "move_gap_min_sec",      "move_gap_max_sec",
        "game_source",           "games_path",
        "show_on_every_monitor", "smooth_edges",
    };
    for (const SettingsField& f : settingsFields()) {
        EXPECT_EQ(f.LaterKey, laterKeys.count(f.Key) == 1) << f.Key;
        if (f.Limit == SettingsLimit::Fixed) continue;
        const SettingsValue other = otherValue(f);
        ASSERT_NE(other, f.Default) << f.Key;
        const std::string exact = std::string("{\"") + f.Key + "\":" + jsonOf(other) + "}";
        const std::string upper = "{\"" + upperCase(f.Key) + "\":" + jsonOf(other) + "}";
        EXPECT_EQ(fieldValue(f, fromText(exact)), other) << exact;
        EXPECT_EQ(fieldValue(f, fromText(upper)), f.LaterKey ? f.Default : other) << upper;
    }
}

// The defaults as stored: every key in field order with its default; the forty of the first
// format exactly as they always were, then the keys added after them.
TEST(SettingsJson, DefaultsText) {
    const std::string forty =
        R"({"camera_speed":0.7,"orbit_speed":0.7,"fly_speed":1,"dive_every_sec":44,)"
        R"("fly_duration_sec":8,"fly_height":0.68,"camera_distance":9.5,)"
        R"("field_of_view":52,"piece_count":32,"randomize_each_start":true,)"
        R"("wireframe_thickness":2,"wire_overlay_opacity":16,"fps":60,)"
        R"("fly_through_enabled":false,"board_rotation_deg_per_sec":0,"render_mode":2,)"
        R"("light_strength":0.75,"ambient_light":0.2,"shading_contrast":1.1,)"
        R"("specular_strength":0.2,"moving_light":false,"polygon_detail":2,)"
        R"("chess_game_enabled":true,"game_mode":2,"move_gap_mode":1,"move_gap_sec":0.5,)"
        R"("move_gap_min_sec":0.4,"move_gap_max_sec":1,"capture_glow_sec":0.5,)"
        R"("historical_font":8,"show_moving_hand":false,"hand_opacity":100,)"
        R"("display_captured_pieces":true,"captured_piece_scale":50,)"
        R"("captured_piece_dimness":70,"captured_spotlight_intensity":80,)"
        R"("initial_view":0,"camera_tilt_deg":0,"shading_style":0,)"
        R"("smoothing_amount":100)";
    const std::string added =
        R"("game_source":0,"games_path":"","show_on_every_monitor":false,"smooth_edges":0)";
    EXPECT_EQ(encodeSettingsJson(defaultSettings()).value(), forty + "," + added + "}");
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
    for (const SettingsField& f : settingsFields())
        setFieldValue(f, otherValue(f), s);
    ASSERT_EQ(clampSettings(s), s);
    EXPECT_EQ(fromText(encodeSettingsJson(s).value()), s);
    s.OrbitSpeed = 0.1 + 0.2;  // 0.30000000000000004 needs all 17 digits
    s.CameraTiltDeg = 1e-7;
    s.CameraDistance = 17.999999999999996;
    s.FPS = 37;
    s.RenderMode = RenderMode::Wireframe;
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

// Texts written now hold the keys added after the forty. Older versions read them with this same
// reader over a table of the forty alone, which is what renaming the later keys out of this
// table's reach stands for here: they are skipped, whatever they hold, and the forty read as
// written.
TEST(SettingsJson, KeysAReaderDoesNotKnowLeaveTheFortyAsWritten) {
    Settings s = defaultSettings();
    for (const SettingsField& f : settingsFields())
        setFieldValue(f, otherValue(f), s);
    std::string text = encodeSettingsJson(s).value();
    // Every key after the forty made one the reader does not know.
    for (size_t i = 40; i < settingsFields().size(); ++i) {
        const std::string key = std::string("\"") + settingsFields()[i].Key + "\"";
        const size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        text.insert(at + 1, "unknown_");
    }
    const Settings read = fromText(text);
    for (size_t i = 0; i < settingsFields().size(); ++i) {
        const SettingsField& f = settingsFields()[i];
        EXPECT_EQ(fieldValue(f, read), i < 40 ? fieldValue(f, s) : f.Default) << f.Key;
    }
    // Whatever an unknown key holds: strings with brackets, quotes and escapes, nested values.
    const Settings odd = fromText(
        R"({"fps":30,"later":"}{\"],[\\","more":{"x":["y",{"z":"\u00e9"}]},"light_strength":1.5})");
    EXPECT_EQ(odd.FPS, 30);
    EXPECT_EQ(odd.LightStrength, 1.5);
}

// The stored text stays well within the 4096 UTF-16 code units a reader takes: the longest path
// kept, all of it characters the text spells out at twice their length, beside every other field
// at its longest.
TEST(SettingsJson, TheLongestPathKeepsTheStoredTextWithinItsBound) {
    Settings s = defaultSettings();
    for (const SettingsField& f : settingsFields()) {
        if (f.Limit == SettingsLimit::Range && std::holds_alternative<double>(f.Default)) {
            // Seventeen digits and a sign where the range allows one.
            setFieldValue(f, std::get<double>(f.Lowest) / 3 - 1.0 / 3e5, s);
        } else {
            setFieldValue(f, otherValue(f), s);
        }
    }
    s = clampSettings(s);
    for (const char filler : {'\\', '"'}) {
        s.GamesPath = std::string(kLongestGamesPath, filler);
        ASSERT_EQ(clampSettings(s), s);
        const std::string text = encodeSettingsJson(s).value();
        EXPECT_LT(utf8ToUtf16(text).size() + 1, 3500u) << filler;
        EXPECT_EQ(fromText(text), s) << filler;
    }
    struct Case {
        const char* what;
        std::string path;
        bool kept;
    } cases[] = {
        {"one code unit more", std::string(kLongestGamesPath + 1, 'a'), false},
        {"a letter outside the BMP, two code units", std::string(1023, 'a') + "\xF0\x9D\x84\x9E",
         false},
        {"a letter outside the BMP at the bound", std::string(1022, 'a') + "\xF0\x9D\x84\x9E",
         true},
        {"a line break", "C:\\games\n.pgn", false},
        {"a tab", "C:\\games\t.pgn", false},
        {"Cyrillic and CJK", "/home/ольга/棋譜/партии.pgn", true},
        {"empty", "", true},
    };
    for (const Case& c : cases) {
        Settings t = defaultSettings();
        t.GamesPath = c.path;
        EXPECT_EQ(clampSettings(t).GamesPath, c.kept ? c.path : "") << c.what;
    }
}

}  // namespace
