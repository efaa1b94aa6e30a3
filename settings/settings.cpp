#include "settings/settings.h"

#include "settings/settings_fields.h"

Settings defaultSettings() {
    Settings s{};
    s.CameraSpeed = 0.7;
    s.OrbitSpeed = 0.7;
    s.FlySpeed = 1.0;
    s.DiveEverySec = 44;
    s.FlyDurationSec = 8;
    s.FlyHeight = 0.68;
    s.CameraDistance = 9.5;
    s.FieldOfView = 52;
    s.PieceCount = 32;
    s.RandomizeEachStart = true;
    s.WireframeThickness = 2;
    s.WireOverlayOpacity = 16;
    s.FPS = 60;
    s.FlyThroughEnabled = false;
    s.BoardRotationDegPerSec = 0;
    s.RenderMode = RenderModeSolidWireframe;
    s.LightStrength = 0.75;
    s.AmbientLight = 0.2;
    s.ShadingContrast = 1.1;
    s.SpecularStrength = 0.2;
    s.MovingLight = false;
    s.PolygonDetail = DetailHigh;
    s.ChessGameEnabled = true;
    s.GameMode = GameModeHistorical;
    s.MoveGapMode = MoveGapRandom;
    s.MoveGapSec = 0.5;
    s.MoveGapMinSec = 0.4;
    s.MoveGapMaxSec = 1.0;
    s.CaptureGlowSec = 0.5;
    s.HistoricalFont = 8;
    s.ShowMovingHand = false;
    s.HandOpacity = 100;
    s.DisplayCapturedPieces = true;
    s.CapturedPieceScale = 50;
    s.CapturedPieceDimness = 70;
    s.CapturedSpotlightIntensity = 80;
    s.InitialView = ViewWhiteBlack;
    s.CameraTiltDeg = 0;
    s.ShadingStyle = ShadingFaceted;
    s.SmoothingAmount = 100;
    return s;
}

namespace {

// A NaN fails both comparisons and stays NaN; saving then refuses the record.
void limitDouble(double& v, double lo, double hi) {
    if (v < lo) {
        v = lo;
    } else if (v > hi) {
        v = hi;
    }
}

void limitInt(int64_t& v, int64_t lo, int64_t hi) {
    if (v < lo) {
        v = lo;
    } else if (v > hi) {
        v = hi;
    }
}

// Compared as unsigned so that negative values count as outside.
void limitEnum(int64_t& v, uint64_t last, int64_t fallback) {
    if (static_cast<uint64_t>(v) > last) v = fallback;
}

}  // namespace

Settings clampSettings(Settings s) {
    limitDouble(s.OrbitSpeed, 0, 4);
    limitDouble(s.FlySpeed, 0.2, 3);
    limitDouble(s.DiveEverySec, 16, 180);
    limitDouble(s.FlyDurationSec, 3, 40);
    limitDouble(s.FlyHeight, 0.35, 1.8);
    limitDouble(s.CameraDistance, 5.5, 18);
    limitDouble(s.LightStrength, 0, 2);
    limitDouble(s.AmbientLight, 0, 1);
    limitDouble(s.ShadingContrast, 0.1, 2.5);
    limitDouble(s.SpecularStrength, 0, 1.5);
    limitDouble(s.MoveGapSec, 0, 20);
    limitDouble(s.MoveGapMinSec, 0, 20);
    limitDouble(s.MoveGapMaxSec, 0, 20);
    limitDouble(s.CameraTiltDeg, -30, 30);

    limitInt(s.WireframeThickness, 1, 6);
    limitInt(s.WireOverlayOpacity, 0, 100);
    limitInt(s.FPS, 10, 60);
    limitInt(s.HandOpacity, 0, 100);
    limitInt(s.CapturedPieceScale, 10, 100);
    limitInt(s.SmoothingAmount, 0, 100);

    limitEnum(s.RenderMode, 2, RenderModeWireframe);
    limitEnum(s.PolygonDetail, 2, DetailMedium);
    limitEnum(s.MoveGapMode, 1, MoveGapRandom);
    limitEnum(s.InitialView, 3, ViewWhiteBlack);
    limitEnum(s.ShadingStyle, 1, ShadingFaceted);

    if (s.MoveGapMinSec > s.MoveGapMaxSec) s.MoveGapMaxSec = s.MoveGapMinSec;

    s.CameraSpeed = 0.7;
    s.FieldOfView = 52;
    s.BoardRotationDegPerSec = 0;
    s.GameMode = GameModeHistorical;
    s.ChessGameEnabled = true;
    s.CaptureGlowSec = 0.5;
    s.CapturedPieceDimness = 70;
    s.CapturedSpotlightIntensity = 80;
    s.PieceCount = 32;
    s.RandomizeEachStart = true;
    s.HistoricalFont = 8;
    s.FlyThroughEnabled = false;
    return s;
}

bool operator==(const Settings& a, const Settings& b) {
    for (const SettingsField& f : settingsFields()) {
        if (!settingsFieldEqual(f, a, b)) return false;
    }
    return true;
}
