// The settings window's portable rules: which field each control shows, the text forms of the
// edits, how edit texts are read back, the move-gap checks and the window's placement.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "settings/settings_fields.h"
#include "settings_dialog/config_window.h"
#include "settings_dialog/settings_controls.h"

namespace {

const ControlBinding& bindingFor(int id) {
    for (const ControlBinding& b : settingsControlBindings()) {
        if (b.Id == id) return b;
    }
    throw std::runtime_error("no binding for id " + std::to_string(id));
}

TEST(SettingsControls, EachShownFieldHasExactlyOneControlOfItsType) {
    std::set<int> ids;
    int covered = 0;
    for (const SettingsField& f : settingsFields()) {
        int matches = 0;
        for (const ControlBinding& b : settingsControlBindings()) {
            if (b.Member == f.Member) ++matches;
        }
        EXPECT_LE(matches, 1) << f.Key;
        covered += matches;
    }
    EXPECT_EQ(covered, kDialogFieldCount);
    for (const ControlBinding& b : settingsControlBindings()) {
        EXPECT_TRUE(ids.insert(b.Id).second) << b.Id;
        if (b.LabelId != 0) {
            EXPECT_TRUE(ids.insert(b.LabelId).second) << b.LabelId;
        }
        EXPECT_EQ(b.LabelId != 0, b.Kind == ControlKind::Slider) << b.Id;
    }
}

TEST(SettingsControls, EnablingRunsOnceItsControlsAreFilled) {
    const auto& table = settingsControlBindings();
    auto position = [&](int id) {
        for (size_t i = 0; i < table.size(); ++i)
            if (table[i].Id == id) return i;
        return table.size();
    };
    EXPECT_EQ(bindingFor(IdSmoothingAmount).Then, AfterFill::SmoothingEnabling);
    EXPECT_EQ(bindingFor(IdMoveGapMaxSec).Then, AfterFill::MoveGapEnabling);
    EXPECT_LT(position(IdShadingStyle), position(IdSmoothingAmount));
    EXPECT_LT(position(IdMoveGapMode), position(IdMoveGapSec));
    EXPECT_LT(position(IdMoveGapMinSec), position(IdMoveGapMaxSec));
}

TEST(SettingsControls, EditTextsArePlainDecimals) {
    Settings s = defaultSettings();
    s.CameraTiltDeg = 1e-7;
    s.LightStrength = 0.1 + 0.2;
    s.OrbitSpeed = 0.7;
    s.CameraDistance = 9.5;
    s.AmbientLight = 0;
    s.FPS = 45;
    struct Case {
        int id;
        const char* text;
    } cases[] = {
        {IdOrbitSpeed, "0.7"},          {IdCameraDistance, "9.5"},
        {IdCameraTiltDeg, "0.0000001"}, {IdLightStrength, "0.30000000000000004"},
        {IdAmbientLight, "0"},          {IdFPS, "45"},
        {IdWireframeThickness, "2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editTextFor(bindingFor(c.id), s), c.text) << c.id;
}

TEST(SettingsControls, EditTextsReadBackOrKeepTheLoadedValue) {
    Settings loaded = defaultSettings();
    loaded.OrbitSpeed = 1.5;
    loaded.CameraDistance = 12;
    loaded.WireframeThickness = 3;
    loaded.FPS = 30;
    struct Case {
        int id;
        const char* text;
        double expected;
    } cases[] = {
        {IdOrbitSpeed, "abc", 1.5},
        {IdOrbitSpeed, " 2.25 ", 2.25},
        {IdOrbitSpeed, "nan", 1.5},  // a NaN could never be stored
        {IdOrbitSpeed, "inf", std::numeric_limits<double>::infinity()},  // clamped later
        {IdOrbitSpeed, "1e999", 1.5},
        {IdCameraDistance, "1e1", 10},
        {IdCameraDistance, "", 12},
        {IdWireframeThickness, "", 3},
        {IdWireframeThickness, "2.5", 3},
        {IdWireframeThickness, "9", 9},
        {IdWireframeThickness, " -4", -4},
        {IdFPS, "99999999999999999999", 30},
        {IdFPS, "12abc", 30},
    };
    for (const Case& c : cases) {
        Settings r = loaded;
        const ControlBinding& b = bindingFor(c.id);
        readEditText(b, c.text, r);
        const SettingsValue v = memberValue(b.Member, r);
        const double* d = std::get_if<double>(&v);
        double got = d ? *d : static_cast<double>(std::get<int64_t>(v));
        EXPECT_EQ(got, c.expected) << c.id << " '" << c.text << "'";
    }
}

TEST(SettingsControls, ChecksCombosAndSlidersCarryTheirValues) {
    Settings s = defaultSettings();
    s.ShowMovingHand = true;
    s.RenderMode = RenderMode::Solid;
    s.HandOpacity = 35;
    EXPECT_EQ(controlValueFor(bindingFor(IdShowMovingHand), s), 1);
    EXPECT_EQ(controlValueFor(bindingFor(IdDisplayCapturedPieces), s), 1);
    EXPECT_EQ(controlValueFor(bindingFor(IdMovingLight), s), 0);
    EXPECT_EQ(controlValueFor(bindingFor(IdRenderMode), s),
              static_cast<int64_t>(RenderMode::Solid));
    EXPECT_EQ(controlValueFor(bindingFor(IdHandOpacity), s), 35);
    Settings r = defaultSettings();
    readControlValue(bindingFor(IdMovingLight), 1, r);
    readControlValue(bindingFor(IdInitialView), static_cast<int64_t>(View::Black), r);
    readControlValue(bindingFor(IdSmoothingAmount), 42, r);
    EXPECT_TRUE(r.MovingLight);
    EXPECT_EQ(r.InitialView, View::Black);
    EXPECT_EQ(r.SmoothingAmount, 42);
    EXPECT_EQ(percentLabel(16), "16%");
    EXPECT_EQ(percentLabel(0), "0%");
}

TEST(SettingsControls, MoveGapChecksTheSelectedModeOnly) {
    const std::optional<std::string> ok;
    struct Case {
        MoveGap mode;
        const char* fixed;
        const char* min;
        const char* max;
        std::optional<std::string> problem;
    } cases[] = {
        {MoveGap::Fixed, " 3 ", "abc", "", ok},
        {MoveGap::Fixed, "20", "", "", ok},
        {MoveGap::Fixed, "0", "", "", ok},
        {MoveGap::Fixed, "20.5", "", "", kFixedGapMessage},
        {MoveGap::Fixed, "-0.1", "", "", kFixedGapMessage},
        {MoveGap::Fixed, "", "1", "2", kFixedGapMessage},
        {MoveGap::Fixed, "nan", "", "", kFixedGapMessage},
        {MoveGap::Fixed, "inf", "", "", kFixedGapMessage},
        {MoveGap::Random, "abc", "5", "5", ok},
        {MoveGap::Random, "", "0", "20", ok},
        {MoveGap::Random, "", "5", "2", kRandomOrderMessage},
        {MoveGap::Random, "", "-1", "2", kRandomRangeMessage},
        {MoveGap::Random, "", "-1", "-5", kRandomRangeMessage},  // range wins over order
        {MoveGap::Random, "", "1", "21", kRandomRangeMessage},
        {MoveGap::Random, "", "1", "x", kRandomRangeMessage},
        {MoveGap::Random, "", "nan", "1", kRandomRangeMessage},
        {static_cast<MoveGap>(7), "", "5", "2",
         kRandomOrderMessage},  // any mode but fixed checks the random pair
    };
    for (const Case& c : cases) {
        EXPECT_EQ(moveGapProblem(c.mode, c.fixed, c.min, c.max), c.problem)
            << static_cast<int64_t>(c.mode) << " '" << c.fixed << "' '" << c.min << "' '" << c.max
            << "'";
    }
}

TEST(ConfigWindowOrigin, CentresWithDivisionsTowardZero) {
    struct Case {
        int width, height, x, y;
    } cases[] = {
        {1280, 720, 210, 22},
        {1920, 1080, 530, 202},
        {800, 600, -30, -37},  // -60 / 2 and -75 / 2, truncated toward zero
        {861, 676, 0, 0},
    };
    for (const Case& c : cases) {
        WindowOrigin o = configWindowOrigin(c.width, c.height);
        EXPECT_EQ(o.X, c.x) << c.width;
        EXPECT_EQ(o.Y, c.y) << c.height;
    }
}

}  // namespace
