// Defaults and the limits clampSettings applies.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>

#include "settings/settings.h"
#include "settings/settings_fields.h"

namespace {

// Clamping must settle in one pass: the defaults come through unchanged, and a second clamp of bad
// settings changes nothing more.
TEST(Settings, DefaultsAreAFixedPointOfClamp) {
    Settings d = defaultSettings();
    EXPECT_EQ(clampSettings(d), d);
    Settings odd = d;
    odd.FPS = 500;
    // A minimum above its maximum brings in the rule between the two gap bounds, beside the range
    // broken by FPS and the enumeration broken by RenderMode.
    odd.MoveGapMinSec = 9;
    odd.MoveGapMaxSec = 1;
    odd.RenderMode = static_cast<RenderMode>(-4);
    EXPECT_EQ(clampSettings(clampSettings(odd)), clampSettings(odd));
}

// One row of the table: set spoils a copy of the defaults, and check looks at that copy after the
// clamp.
struct ClampCase {
    const char* name;
    std::function<void(Settings&)> set;
    std::function<bool(const Settings&)> check;
};

// Numbers outside a range go to the nearer end, but an enumeration outside its values goes to a
// fallback of its own: detail 7 becomes Medium, not High, which is the last value and the default.
TEST(Settings, ClampCases) {
    const ClampCase cases[] = {
        {"render -1", [](Settings& s) { s.RenderMode = static_cast<RenderMode>(-1); },
         [](const Settings& s) { return s.RenderMode == RenderMode::Wireframe; }},
        {"render 3", [](Settings& s) { s.RenderMode = static_cast<RenderMode>(3); },
         [](const Settings& s) { return s.RenderMode == RenderMode::Wireframe; }},
        {"detail 7", [](Settings& s) { s.PolygonDetail = static_cast<Detail>(7); },
         [](const Settings& s) { return s.PolygonDetail == Detail::Medium; }},
        {"gap mode -2", [](Settings& s) { s.MoveGapMode = static_cast<MoveGap>(-2); },
         [](const Settings& s) { return s.MoveGapMode == MoveGap::Random; }},
        {"view 4", [](Settings& s) { s.InitialView = static_cast<View>(4); },
         [](const Settings& s) { return s.InitialView == View::WhiteBlack; }},
        {"shading 2", [](Settings& s) { s.ShadingStyle = static_cast<Shading>(2); },
         [](const Settings& s) { return s.ShadingStyle == Shading::Faceted; }},
        {"gaps 5/2",
         [](Settings& s) {
             // The maximum gives way: 5 and 2 become 5 and 5, and the minimum stays as set.
             s.MoveGapMinSec = 5;
             s.MoveGapMaxSec = 2;
         },
         [](const Settings& s) { return s.MoveGapMinSec == 5 && s.MoveGapMaxSec == 5; }},
        {"gaps 25/3",
         [](Settings& s) {
             // Both rules meet here. The minimum is cut from 25 to 20, and the maximum of 3 must
             // end at that limited 20, not at the 25 first set.
             s.MoveGapMinSec = 25;
             s.MoveGapMaxSec = 3;
         },
         [](const Settings& s) { return s.MoveGapMinSec == 20 && s.MoveGapMaxSec == 20; }},
        {"fps 0", [](Settings& s) { s.FPS = 0; }, [](const Settings& s) { return s.FPS == 10; }},
        {"fps 240", [](Settings& s) { s.FPS = 240; },
         [](const Settings& s) { return s.FPS == 60; }},
        {"thickness 0", [](Settings& s) { s.WireframeThickness = 0; },
         [](const Settings& s) { return s.WireframeThickness == 1; }},
        {"scale 5", [](Settings& s) { s.CapturedPieceScale = 5; },
         [](const Settings& s) { return s.CapturedPieceScale == 10; }},
        {"tilt -45", [](Settings& s) { s.CameraTiltDeg = -45; },
         [](const Settings& s) { return s.CameraTiltDeg == -30; }},
        {"orbit -1", [](Settings& s) { s.OrbitSpeed = -1; },
         [](const Settings& s) { return s.OrbitSpeed == 0; }},
        {"distance 100", [](Settings& s) { s.CameraDistance = 100; },
         [](const Settings& s) { return s.CameraDistance == 18; }},
        {"game mode 0", [](Settings& s) { s.GameMode = static_cast<GameMode>(0); },
         [](const Settings& s) { return s.GameMode == GameMode::Historical; }},
        {"fov 90", [](Settings& s) { s.FieldOfView = 90; },
         [](const Settings& s) { return s.FieldOfView == 52; }},
        {"bools pass",
         [](Settings& s) {
             s.MovingLight = true;
             s.ShowMovingHand = true;
             s.DisplayCapturedPieces = false;
         },
         [](const Settings& s) {
             return s.MovingLight && s.ShowMovingHand && !s.DisplayCapturedPieces;
         }},
    };
    for (const ClampCase& c : cases) {
        // Each case starts from fresh defaults, so that no case sees what another has set.
        Settings s = defaultSettings();
        c.set(s);
        // The lambdas cannot be printed, so the name is what identifies a failing row.
        EXPECT_TRUE(c.check(clampSettings(s))) << c.name;
    }
}

// Whatever a fixed field holds, it comes back as its one value; these are all of them.
TEST(Settings, FixedFieldsTakeTheirOneValue) {
    const struct Case {
        const char* key;
        // held must have the type the field stores, as the comparisons below tell a double from an
        // int64_t of the same number. It also differs from fixed, or the clamp would have nothing
        // to show.
        SettingsValue held;
        SettingsValue fixed;
    } cases[] = {
        {"camera_speed", 3.0, 0.7},
        {"field_of_view", 90.0, 52.0},
        {"piece_count", int64_t{2}, int64_t{32}},
        {"randomize_each_start", false, true},
        {"fly_through_enabled", true, false},
        {"board_rotation_deg_per_sec", 10.0, 0.0},
        {"chess_game_enabled", false, true},
        {"game_mode", int64_t{0}, int64_t{2}},
        {"capture_glow_sec", 9.0, 0.5},
        {"historical_font", int64_t{1}, int64_t{8}},
        {"captured_piece_dimness", int64_t{1}, int64_t{70}},
        {"captured_spotlight_intensity", int64_t{1}, int64_t{80}},
    };
    // The count ties the settings table to the twelve rows above: a field newly made fixed fails
    // here until it gets a row and the number is raised.
    int fixedFields = 0;
    for (const SettingsField& f : settingsFields())
        if (f.Limit == SettingsLimit::Fixed) ++fixedFields;
    EXPECT_EQ(fixedFields, 12);
    for (const Case& c : cases) {
        const SettingsField* f = settingsFieldForKey(c.key);
        ASSERT_NE(f, nullptr) << c.key;
        EXPECT_EQ(f->Limit, SettingsLimit::Fixed) << c.key;
        Settings s = defaultSettings();
        setFieldValue(*f, c.held, s);
        // Read back before the clamp, the field still has the held value. So setFieldValue does
        // not limit anything itself, and the change seen on the next line is the work of
        // clampSettings.
        EXPECT_EQ(fieldValue(*f, s), c.held) << c.key;
        EXPECT_EQ(fieldValue(*f, clampSettings(s)), c.fixed) << c.key;
    }
}

// Every limited field of the table, at and beyond both ends of its limit. The gap minimum starts
// at 0, so that the rule between the two gap bounds stays out of the way.
TEST(Settings, EveryFieldIsBroughtIntoItsLimit) {
    // The loop runs over the table itself, so a new range or enumeration field is covered without
    // a change here. Fixed fields match none of the branches; the test above handles them.
    for (const SettingsField& f : settingsFields()) {
        // Sends one value through the whole clamp and reads the same field back, with the other
        // fields at their defaults.
        auto clamped = [&f](SettingsValue v) {
            Settings s = defaultSettings();
            // This must come before setFieldValue; after it, it would overwrite the value under
            // test when f is the gap minimum itself.
            s.MoveGapMinSec = 0;
            setFieldValue(f, v, s);
            return fieldValue(f, clampSettings(s));
        };
        // The type held by Default tells a range of doubles from one of integers; std::get would
        // throw on the wrong one.
        if (f.Limit == SettingsLimit::Range && std::holds_alternative<double>(f.Default)) {
            const double lo = std::get<double>(f.Lowest);
            const double hi = std::get<double>(f.Highest);
            // The comparison is exact, without a tolerance: a clamped double must be the limit
            // itself.
            EXPECT_EQ(clamped(lo - 1), SettingsValue{lo}) << f.Key;
            EXPECT_EQ(clamped(lo), SettingsValue{lo}) << f.Key;
            EXPECT_EQ(clamped(hi), SettingsValue{hi}) << f.Key;
            EXPECT_EQ(clamped(hi + 1), SettingsValue{hi}) << f.Key;
            EXPECT_EQ(clamped(-HUGE_VAL), SettingsValue{lo}) << f.Key;
            // NaN is unequal even to itself, so EXPECT_EQ could not check this.
            EXPECT_TRUE(std::isnan(std::get<double>(clamped(std::nan(""))))) << f.Key;
        } else if (f.Limit == SettingsLimit::Range) {
            const int64_t lo = std::get<int64_t>(f.Lowest);
            const int64_t hi = std::get<int64_t>(f.Highest);
            EXPECT_EQ(clamped(lo - 1), SettingsValue{lo}) << f.Key;
            EXPECT_EQ(clamped(hi + 1), SettingsValue{hi}) << f.Key;
            // The extremes catch a clamp that subtracts instead of comparing, as the difference
            // would overflow.
            EXPECT_EQ(clamped(INT64_MIN), SettingsValue{lo}) << f.Key;
            EXPECT_EQ(clamped(INT64_MAX), SettingsValue{hi}) << f.Key;
        } else if (f.Limit == SettingsLimit::Enumeration) {
            const int64_t last = std::get<int64_t>(f.Highest);
            // Every value from 0 to the highest is valid and must stay as it is, with no gaps
            // between.
            for (int64_t v = 0; v <= last; ++v)
                EXPECT_EQ(clamped(v), SettingsValue{v}) << f.Key;
            // For detail, whose highest value is 2, this tries -1, 3 and both extremes, each
            // giving Medium. The extremes also show that the value is not cut to 32 bits on the
            // way: INT64_MIN would turn into 0, a valid value.
            for (int64_t v : {int64_t{-1}, last + 1, INT64_MIN, INT64_MAX})
                EXPECT_EQ(clamped(v), f.Fallback) << f.Key << " " << v;
        }
    }
}

// NaN compares false with both ends of a range, so neither end replaces it. Code that reads
// clamped settings therefore cannot take a double to be a number on the strength of the clamp
// alone.
TEST(Settings, NanPassesTheClampUnchanged) {
    Settings s = defaultSettings();
    s.LightStrength = std::nan("");
    EXPECT_TRUE(std::isnan(clampSettings(s).LightStrength));
}

}  // namespace
