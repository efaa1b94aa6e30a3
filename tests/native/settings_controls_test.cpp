// The settings window's portable rules: which field each control shows, the text forms of the
// edits, how edit texts are read back, the move-gap checks and the window's size and placement at
// each display dpi.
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

TEST(ConfigWindowScale, FiguresScaleByDpiOver96WithHalvesAwayFromZero) {
    // Per dpi: the window's width and height, the left column, the link's font height.
    struct Case {
        int dpi, width, height, column, fontHeight;
    } cases[] = {
        {96, 860, 675, 22, -15},     // the layout as drawn
        {120, 1075, 844, 28, -19},   // 1075, 843.75, 27.5, -18.75
        {144, 1290, 1013, 33, -23},  // 1290, 1012.5, 33, -22.5
        {192, 1720, 1350, 44, -30},  // twice the layout
        {48, 430, 338, 11, -8},      // 337.5, -7.5
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scaleToDpi(860, c.dpi), c.width) << c.dpi;
        EXPECT_EQ(scaleToDpi(675, c.dpi), c.height) << c.dpi;
        EXPECT_EQ(scaleToDpi(22, c.dpi), c.column) << c.dpi;
        EXPECT_EQ(scaleToDpi(-15, c.dpi), c.fontHeight) << c.dpi;
        EXPECT_EQ(scaleToDpi(0, c.dpi), 0) << c.dpi;
    }
}

TEST(ConfigWindowPlacement, CentresTheScaledWindowWithinTheWorkAreasTopLeft) {
    struct Case {
        int screenWidth, screenHeight;
        ScreenArea work;
        int dpi;
        WindowPlacement placed;
    } cases[] = {
        {1280, 720, {0, 0, 1280, 720}, 96, {210, 22, 860, 675}},
        {1920, 1080, {0, 0, 1920, 1040}, 96, {530, 202, 860, 675}},  // taskbar below
        {861, 676, {0, 0, 861, 676}, 96, {0, 0, 860, 675}},
        // 800 x 600: the rule alone gives (-30, -37), with the title bar off the screen.
        {800, 600, {0, 0, 800, 600}, 96, {0, 0, 860, 675}},
        {800, 600, {0, 40, 800, 600}, 96, {0, 40, 860, 675}},  // taskbar along the top
        {1920, 1080, {0, 0, 1920, 1040}, 120, {422, 118, 1075, 844}},
        {1920, 1080, {0, 0, 1920, 1040}, 144, {315, 33, 1290, 1013}},
        {2560, 1440, {0, 0, 2560, 1400}, 192, {420, 45, 1720, 1350}},
        {1920, 1080, {0, 0, 1920, 1040}, 192, {100, 0, 1720, 1350}},  // taller than the screen
        {1366, 768, {0, 0, 1366, 728}, 144, {38, 0, 1290, 1013}},
    };
    for (const Case& c : cases) {
        WindowPlacement p = configWindowPlacement(c.screenWidth, c.screenHeight, c.work, c.dpi);
        std::string what = std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight) +
                           " at " + std::to_string(c.dpi);
        EXPECT_EQ(p.X, c.placed.X) << what;
        EXPECT_EQ(p.Y, c.placed.Y) << what;
        EXPECT_EQ(p.Width, c.placed.Width) << what;
        EXPECT_EQ(p.Height, c.placed.Height) << what;
    }
}

}  // namespace
