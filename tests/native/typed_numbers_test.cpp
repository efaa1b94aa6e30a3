// Numbers typed the way the user's language writes them: a decimal comma read as the point, and a
// comma text that is no number of its field refused with the row's range message.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "settings_dialog/settings_controls.h"
#include "settings_dialog/settings_rows.h"
#include "settings_dialog/typed_numbers.h"

namespace {

// Follows typed text on its way into a setting: the comma rule by itself, then reading through a
// settings row, then the messages that refuse a text. Rows are looked up by the member of Settings
// they edit, and a missing row throws, so the test fails with a reason instead of using a null
// pointer. Reading and refusing are separate calls on the same row and text, and the tests check
// that they agree on good input.
const SettingsRow& rowFor(const SettingsMember& m) {
    const SettingsRow* row = settingsRowFor(m);
    if (!row) throw std::runtime_error("no row for a field");
    return *row;
}

TEST(TypedNumbers, ACommaIsTheDecimalPointOnlyWhereItCanBeNothingElse) {
    struct Case {
        const char* typed;
        const char* read;
    } cases[] = {
        {"0,7", "0.7"},
        {" 1,25 ", " 1.25 "},
        {",5", ".5"},
        {"-0,1", "-0.1"},
        {"1,000", "1.000"},  // the rule reads one comma alone as a decimal comma
        {"1.000,5", "1.000,5"},
        {"1,2,3", "1,2,3"},
        {"0.7", "0.7"},
        {"abc", "abc"},
        {"", ""},
    };
    // A comma is replaced when it is the sole one and no point stands beside it. Other texts come
    // back unchanged, surrounding spaces included, so "1.000,5" still is no number when it is read
    // later.
    for (const Case& c : cases)
        EXPECT_EQ(withDecimalPoint(c.typed), c.read) << c.typed;
}

TEST(TypedNumbers, CommaTextsReadIntoEveryDecimalEdit) {
    Settings loaded = defaultSettings();
    struct Case {
        // A pointer to member lets one table cover many fields: it finds the row and then reads
        // the value back from the settings.
        double Settings::*field;
        const char* text;
        double expected;
    } cases[] = {
        {&Settings::OrbitSpeed, "0,7", 0.7},        {&Settings::CameraDistance, "12,5", 12.5},
        {&Settings::CameraTiltDeg, "-7,25", -7.25}, {&Settings::LightStrength, " 1,5 ", 1.5},
        {&Settings::AmbientLight, ",3", 0.3},       {&Settings::SpecularStrength, "0,05", 0.05},
        {&Settings::ShadingContrast, "2,5", 2.5},   {&Settings::MoveGapSec, "0,8", 0.8},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps a value read by an earlier row from hiding a failed
        // read.
        Settings r = loaded;
        const SettingsRow& row = rowFor(c.field);
        readEditText(row, c.text, r);
        // Exact comparison works because the text and the expected literal name the same decimal,
        // which should round to the same double.
        EXPECT_EQ(r.*c.field, c.expected) << row.Label << " '" << c.text << "'";
        EXPECT_EQ(typedNumberProblem(row, c.text), std::nullopt) << row.Label;
    }
}

TEST(TypedNumbers, GapBoxesTakeADecimalCommaToo) {
    // The boxes of the mode not chosen are empty here and must not cause a message.
    EXPECT_EQ(moveGapProblem(MoveGap::Fixed, "0,5", "", ""), std::nullopt);
    EXPECT_EQ(moveGapProblem(MoveGap::Random, "", "0,4", "1,5"), std::nullopt);
    // Both texts are numbers, but 2.5 as the first bound lies above 1.5 as the second, so the
    // message is about their order.
    EXPECT_EQ(moveGapProblem(MoveGap::Random, "", "2,5", "1,5"),
              std::optional<std::string>(kRandomOrderMessage));
    // A readable number out of range and, in the next check, a text with two commas get the same
    // message.
    EXPECT_EQ(moveGapProblem(MoveGap::Fixed, "20,5", "", ""), fixedGapMessage());
    EXPECT_EQ(moveGapProblem(MoveGap::Fixed, "0,5,1", "", ""), fixedGapMessage());
}

TEST(TypedNumbers, ACommaTextThatIsNoNumberOfItsFieldIsRefusedWithTheRangeMessage) {
    struct Case {
        SettingsMember field;
        const char* text;
        // Empty when the text is accepted, otherwise the whole message, with the row's label and
        // limits in it.
        std::optional<std::string> problem;
    } cases[] = {
        {&Settings::OrbitSpeed, "0,7", std::nullopt},
        {&Settings::OrbitSpeed, "9,5", std::nullopt},  // a number: limited later, like 9.5
        {&Settings::OrbitSpeed, "1.000,5",
         "The value of \"Overhead orbit speed (0 = fixed)\" must be a number between 0 and 4."},
        {&Settings::CameraDistance, "1,2,3",
         "The value of \"Overhead camera distance\" must be a number between 5.5 and 18."},
        {&Settings::CameraTiltDeg, "ab,c",
         "The value of \"Camera tilt (degrees)\" must be a number between -30 and 30."},
        {&Settings::FPS, "30,5",
         "The value of \"Frame-rate limit (10-60 FPS)\" must be a whole number between 10 and "
         "60."},
        {&Settings::WireframeThickness, "2,0",
         "The value of \"Wireframe thickness (1-6)\" must be a whole number between 1 and 6."},
        {&Settings::CapturedPieceScale, "5,0",
         "The value of \"Captured piece scale (%)\" must be a whole number between 10 and 100."},
        // Texts without a comma keep the edits' own rules: unreadable ones keep the loaded value.
        {&Settings::OrbitSpeed, "abc", std::nullopt},
        {&Settings::WireframeThickness, "2.5", std::nullopt},
        {&Settings::FPS, "", std::nullopt},
    };
    // Refusal depends on the comma and the kind of field, not on the range. "9,5" passes although
    // the limit is 4, while "2,0" is refused in a whole-number field even though its value is
    // whole.
    for (const Case& c : cases) {
        const SettingsRow& row = rowFor(c.field);
        EXPECT_EQ(typedNumberProblem(row, c.text), c.problem) << row.Label << " '" << c.text << "'";
    }
}

}  // namespace
