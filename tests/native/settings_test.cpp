// Defaults and the limits clampSettings applies.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "settings/settings.h"

namespace {

TEST(Settings, DefaultsAreAFixedPointOfClamp) {
    Settings d = defaultSettings();
    EXPECT_EQ(clampSettings(d), d);
    Settings odd = d;
    odd.FPS = 500;
    odd.MoveGapMinSec = 9;
    odd.MoveGapMaxSec = 1;
    odd.RenderMode = -4;
    EXPECT_EQ(clampSettings(clampSettings(odd)), clampSettings(odd));
}

struct ClampCase {
    const char* name;
    std::function<void(Settings&)> set;
    std::function<bool(const Settings&)> check;
};

TEST(Settings, ClampCases) {
    const ClampCase cases[] = {
        {"render -1", [](Settings& s) { s.RenderMode = -1; },
         [](const Settings& s) { return s.RenderMode == 0; }},
        {"render 3", [](Settings& s) { s.RenderMode = 3; },
         [](const Settings& s) { return s.RenderMode == 0; }},
        {"detail 7", [](Settings& s) { s.PolygonDetail = 7; },
         [](const Settings& s) { return s.PolygonDetail == 1; }},
        {"gap mode -2", [](Settings& s) { s.MoveGapMode = -2; },
         [](const Settings& s) { return s.MoveGapMode == 1; }},
        {"view 4", [](Settings& s) { s.InitialView = 4; },
         [](const Settings& s) { return s.InitialView == 0; }},
        {"shading 2", [](Settings& s) { s.ShadingStyle = 2; },
         [](const Settings& s) { return s.ShadingStyle == 0; }},
        {"gaps 5/2",
         [](Settings& s) {
             s.MoveGapMinSec = 5;
             s.MoveGapMaxSec = 2;
         },
         [](const Settings& s) { return s.MoveGapMinSec == 5 && s.MoveGapMaxSec == 5; }},
        {"gaps 25/3",
         [](Settings& s) {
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
        {"game mode 0", [](Settings& s) { s.GameMode = 0; },
         [](const Settings& s) { return s.GameMode == 2; }},
        {"fov 90", [](Settings& s) { s.FieldOfView = 90; },
         [](const Settings& s) { return s.FieldOfView == 52; }},
        {"fixed fields",
         [](Settings& s) {
             s.CameraSpeed = 3;
             s.BoardRotationDegPerSec = 10;
             s.ChessGameEnabled = false;
             s.CaptureGlowSec = 9;
             s.CapturedPieceDimness = 1;
             s.CapturedSpotlightIntensity = 1;
             s.PieceCount = 2;
             s.RandomizeEachStart = false;
             s.HistoricalFont = 1;
             s.FlyThroughEnabled = true;
         },
         [](const Settings& s) {
             return s.CameraSpeed == 0.7 && s.BoardRotationDegPerSec == 0 && s.ChessGameEnabled &&
                    s.CaptureGlowSec == 0.5 && s.CapturedPieceDimness == 70 &&
                    s.CapturedSpotlightIntensity == 80 && s.PieceCount == 32 &&
                    s.RandomizeEachStart && s.HistoricalFont == 8 && !s.FlyThroughEnabled;
         }},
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
        Settings s = defaultSettings();
        c.set(s);
        EXPECT_TRUE(c.check(clampSettings(s))) << c.name;
    }
}

TEST(Settings, NanPassesTheClampUnchanged) {
    Settings s = defaultSettings();
    s.LightStrength = std::nan("");
    EXPECT_TRUE(std::isnan(clampSettings(s).LightStrength));
}

}  // namespace
