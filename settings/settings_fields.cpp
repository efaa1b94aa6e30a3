#include "settings/settings_fields.h"

namespace {

constexpr SettingsField doubleField(const char* key, double Settings::*m) {
    return {key, SettingsFieldType::Double, m, nullptr, nullptr};
}
constexpr SettingsField intField(const char* key, int64_t Settings::*m) {
    return {key, SettingsFieldType::Int, nullptr, m, nullptr};
}
constexpr SettingsField boolField(const char* key, bool Settings::*m) {
    return {key, SettingsFieldType::Bool, nullptr, nullptr, m};
}

const std::array<SettingsField, kSettingsFieldCount> kFields = {{
    doubleField("camera_speed", &Settings::CameraSpeed),
    doubleField("orbit_speed", &Settings::OrbitSpeed),
    doubleField("fly_speed", &Settings::FlySpeed),
    doubleField("dive_every_sec", &Settings::DiveEverySec),
    doubleField("fly_duration_sec", &Settings::FlyDurationSec),
    doubleField("fly_height", &Settings::FlyHeight),
    doubleField("camera_distance", &Settings::CameraDistance),
    doubleField("field_of_view", &Settings::FieldOfView),
    intField("piece_count", &Settings::PieceCount),
    boolField("randomize_each_start", &Settings::RandomizeEachStart),
    intField("wireframe_thickness", &Settings::WireframeThickness),
    intField("wire_overlay_opacity", &Settings::WireOverlayOpacity),
    intField("fps", &Settings::FPS),
    boolField("fly_through_enabled", &Settings::FlyThroughEnabled),
    doubleField("board_rotation_deg_per_sec", &Settings::BoardRotationDegPerSec),
    intField("render_mode", &Settings::RenderMode),
    doubleField("light_strength", &Settings::LightStrength),
    doubleField("ambient_light", &Settings::AmbientLight),
    doubleField("shading_contrast", &Settings::ShadingContrast),
    doubleField("specular_strength", &Settings::SpecularStrength),
    boolField("moving_light", &Settings::MovingLight),
    intField("polygon_detail", &Settings::PolygonDetail),
    boolField("chess_game_enabled", &Settings::ChessGameEnabled),
    intField("game_mode", &Settings::GameMode),
    intField("move_gap_mode", &Settings::MoveGapMode),
    doubleField("move_gap_sec", &Settings::MoveGapSec),
    doubleField("move_gap_min_sec", &Settings::MoveGapMinSec),
    doubleField("move_gap_max_sec", &Settings::MoveGapMaxSec),
    doubleField("capture_glow_sec", &Settings::CaptureGlowSec),
    intField("historical_font", &Settings::HistoricalFont),
    boolField("show_moving_hand", &Settings::ShowMovingHand),
    intField("hand_opacity", &Settings::HandOpacity),
    boolField("display_captured_pieces", &Settings::DisplayCapturedPieces),
    intField("captured_piece_scale", &Settings::CapturedPieceScale),
    intField("captured_piece_dimness", &Settings::CapturedPieceDimness),
    intField("captured_spotlight_intensity", &Settings::CapturedSpotlightIntensity),
    intField("initial_view", &Settings::InitialView),
    doubleField("camera_tilt_deg", &Settings::CameraTiltDeg),
    intField("shading_style", &Settings::ShadingStyle),
    intField("smoothing_amount", &Settings::SmoothingAmount),
}};

}  // namespace

const std::array<SettingsField, kSettingsFieldCount>& settingsFields() {
    return kFields;
}

bool settingsFieldEqual(const SettingsField& f, const Settings& a, const Settings& b) {
    switch (f.Type) {
        case SettingsFieldType::Double:
            return a.*f.DoubleMember == b.*f.DoubleMember;
        case SettingsFieldType::Int:
            return a.*f.IntMember == b.*f.IntMember;
        case SettingsFieldType::Bool:
            return a.*f.BoolMember == b.*f.BoolMember;
    }
    return false;
}
