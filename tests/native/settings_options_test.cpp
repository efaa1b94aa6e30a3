// The settings options: they name exactly the fields the settings window edits, each once, with
// an enumeration's words in the order of its values, and they read command-line texts strictly.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "settings/settings_options.h"
#include "settings_dialog/settings_rows.h"

namespace {

// Two sets are built, option names and field keys; insert returns false in its second part for a
// repeat, which catches a duplicate. The keys are then compared with those gathered from the
// window's rows.
TEST(SettingsOptions, NameTheFieldsTheSettingsWindowEdits) {
    std::set<std::string> names;
    std::set<std::string> keys;
    for (const SettingsOption& o : settingsOptions()) {
        const SettingsField& f = optionField(o);
        EXPECT_TRUE(names.insert(o.Name).second) << o.Name;
        EXPECT_TRUE(keys.insert(f.Key).second) << f.Key;
        EXPECT_NE(f.Limit, SettingsLimit::Fixed) << o.Name;
        // Compares addresses: the lookup must return the very element of the list, not an equal
        // copy.
        EXPECT_EQ(settingsOptionNamed(o.Name), &o);
        if (f.Limit == SettingsLimit::Enumeration) {
            // Enumeration values count up from 0, so there is one word more than the highest
            // value: detail has low, medium and high for 0 to 2.
            EXPECT_EQ(static_cast<int64_t>(o.Choices.size()), std::get<int64_t>(f.Highest) + 1)
                << o.Name;
        } else {
            EXPECT_TRUE(o.Choices.empty()) << o.Name;
        }
    }
    std::set<std::string> windowKeys;
    for (const SettingsSection& section : settingsSections()) {
        for (const SettingsRow& row : section.Rows) {
            // Rows without a member edit no field and are skipped, as are fields that have no
            // option on purpose. A member left over must have a field, since the result is
            // dereferenced unchecked.
            if (row.Member && !fieldWithoutOption(*row.Member))
                windowKeys.insert(settingsFieldFor(*row.Member)->Key);
        }
    }
    // Equality of the sets works both ways: a window field without an option fails, and so does an
    // option the window does not show.
    EXPECT_EQ(keys, windowKeys);
    // Only a Windows run can cover every monitor; XScreenSaver runs one instance per screen.
    EXPECT_TRUE(fieldWithoutOption(&Settings::ShowOnEveryMonitor));
    EXPECT_NE(settingsRowFor(&Settings::ShowOnEveryMonitor), nullptr);
    EXPECT_EQ(settingsOptionNamed("no-hand"), nullptr);  // the negation is the parser's
    // Names are matched by case; "fps" is the one that is found.
    EXPECT_EQ(settingsOptionNamed("FPS"), nullptr);
}

TEST(SettingsOptions, ReadValuesOfTheFieldsType) {
    struct Case {
        const char* option;
        const char* text;
        // nullopt stands for a refused text. The variant's type counts too: int64_t 30 and double
        // 30.0 are different values.
        std::optional<SettingsValue> value;
    } cases[] = {
        {"orbit-speed", "2.5", SettingsValue{2.5}},
        {"orbit-speed", "3.016", SettingsValue{3.016}},  // as XScreenSaver's sliders write them
        {"tilt", "-12", SettingsValue{-12.0}},
        {"distance", "1e1", SettingsValue{10.0}},
        {"orbit-speed", "99", SettingsValue{99.0}},  // beyond the range: clamped later
        {"orbit-speed", "", std::nullopt},
        {"orbit-speed", "fast", std::nullopt},
        {"orbit-speed", "nan", std::nullopt},
        {"orbit-speed", "inf", std::nullopt},
        {"orbit-speed", "1e400", std::nullopt},
        {"orbit-speed", "+1", std::nullopt},
        {"orbit-speed", " 1", std::nullopt},
        {"orbit-speed", "1,5", std::nullopt},
        {"fps", "30", SettingsValue{int64_t{30}}},
        {"fps", "-5", SettingsValue{int64_t{-5}}},
        {"fps", "30.5", std::nullopt},
        {"fps", "30.0", std::nullopt},
        {"fps", "0x1e", std::nullopt},
        {"fps", "+30", std::nullopt},
        {"fps", "99999999999999999999", std::nullopt},
        {"detail", "low", SettingsValue{int64_t{0}}},
        {"detail", "high", SettingsValue{int64_t{2}}},
        {"view", "black", SettingsValue{int64_t{3}}},
        {"render-mode", "solid-wireframe", SettingsValue{int64_t{2}}},
        {"detail", "LOW", std::nullopt},
        {"detail", "2", std::nullopt},
        {"detail", "ultra", std::nullopt},
        {"hand", "on", std::nullopt},  // a bool takes no value
    };
    for (const Case& c : cases) {
        const SettingsOption* o = settingsOptionNamed(c.option);
        // ASSERT ends the whole test here, because the next line dereferences o.
        ASSERT_NE(o, nullptr) << c.option;
        // Only the form of the text is judged, not its range: fps accepts -5 although its limits
        // are 10 to 60.
        EXPECT_EQ(readOptionValue(*o, c.text), c.value) << c.option << " " << c.text;
    }
}

TEST(SettingsOptions, TextsOfValuesAndLimits) {
    EXPECT_EQ(optionValueForm(*settingsOptionNamed("detail")), "low|medium|high");
    EXPECT_EQ(optionValueForm(*settingsOptionNamed("fps")), "N");
    EXPECT_EQ(optionValueForm(*settingsOptionNamed("hand")), "");
    // Whole numbers print without decimals, even for tilt, which holds a double.
    EXPECT_EQ(optionLimitsText(*settingsOptionNamed("fps")), "10 to 60, default 60");
    EXPECT_EQ(optionLimitsText(*settingsOptionNamed("tilt")), "-30 to 30, default 0");
    EXPECT_EQ(optionLimitsText(*settingsOptionNamed("contrast")), "0.1 to 2.5, default 1.1");
    // Enumerations and bools have no range to show, so only the default appears, as a word rather
    // than its number.
    EXPECT_EQ(optionLimitsText(*settingsOptionNamed("detail")), "default high");
    EXPECT_EQ(optionLimitsText(*settingsOptionNamed("captured")), "default on");
}

}  // namespace
