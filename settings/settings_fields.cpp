#include "settings/settings_fields.h"

#include <type_traits>

namespace {

// Keeps a parameter out of template deduction, so that 52 can stand for a double field's value.
template <typename T>
struct FieldTypeOf {
    using Type = T;
};
template <typename T>
using ValueOf = typename FieldTypeOf<T>::Type;

template <typename T>
SettingsValue storedValue(T v) {
    if constexpr (std::is_enum_v<T>) {
        return SettingsValue{static_cast<int64_t>(v)};
    } else {
        return SettingsValue{v};
    }
}

// One row of the table; each form below fills the parts its limit uses.
SettingsField row(const char* key, SettingsMember m, SettingsValue byDefault, SettingsLimit limit,
                  SettingsValue lowest = {}, SettingsValue highest = {},
                  SettingsValue fallback = {}) {
    return {key, m, byDefault, limit, lowest, highest, fallback, false};
}

// A field that passes whatever value it holds.
template <typename T>
SettingsField unlimited(const char* key, T Settings::*m, ValueOf<T> byDefault) {
    return row(key, m, storedValue(byDefault), SettingsLimit::None);
}

// A number brought into [lo, hi].
template <typename T>
SettingsField range(const char* key, T Settings::*m, ValueOf<T> byDefault, ValueOf<T> lo,
                    ValueOf<T> hi) {
    static_assert(std::is_same_v<T, double> || std::is_same_v<T, int64_t>);
    return row(key, m, storedValue(byDefault), SettingsLimit::Range, storedValue(lo),
               storedValue(hi));
}

// An enumeration of the values 0..last; any other stored value becomes the fallback.
template <typename E>
SettingsField oneOf(const char* key, E Settings::*m, E byDefault, E last, E fallback) {
    static_assert(std::is_enum_v<E>);
    return row(key, m, storedValue(byDefault), SettingsLimit::Enumeration, storedValue(int64_t{0}),
               storedValue(last), storedValue(fallback));
}

// A field that always holds this value, whatever was stored.
template <typename T>
SettingsField fixed(const char* key, T Settings::*m, ValueOf<T> value) {
    return row(key, m, storedValue(value), SettingsLimit::Fixed);
}

// A text of at most longest UTF-16 code units without control characters; any other becomes the
// default.
SettingsField text(const char* key, std::string Settings::*m, const char* byDefault,
                   int64_t longest) {
    return row(key, m, std::string(byDefault), SettingsLimit::Text, {}, longest);
}

// A field whose key the texts of the first stored format lack.
SettingsField later(SettingsField f) {
    f.LaterKey = true;
    return f;
}

// Rows: fixed(key, member, value), range(key, member, default, lowest, highest),
// oneOf(key, member, default, last, fallback), unlimited(key, member, default) or text(key, member,
// default, longest); later(row) marks a key that older texts lack. The forty of the first stored
// format come first, in their stored order; fields added since follow them.
std::array<SettingsField, kSettingsFieldCount> fieldTable() {
    return {{
        fixed("camera_speed", &Settings::CameraSpeed, 0.7),
        range("orbit_speed", &Settings::OrbitSpeed, 0.7, 0, 4),
        range("fly_speed", &Settings::FlySpeed, 1.0, 0.2, 3),
        range("dive_every_sec", &Settings::DiveEverySec, 44, 16, 180),
        range("fly_duration_sec", &Settings::FlyDurationSec, 8, 3, 40),
        range("fly_height", &Settings::FlyHeight, 0.68, 0.35, 1.8),
        range("camera_distance", &Settings::CameraDistance, 9.5, 5.5, 18),
        fixed("field_of_view", &Settings::FieldOfView, 52),
        fixed("piece_count", &Settings::PieceCount, 32),
        fixed("randomize_each_start", &Settings::RandomizeEachStart, true),
        range("wireframe_thickness", &Settings::WireframeThickness, 2, 1, 6),
        range("wire_overlay_opacity", &Settings::WireOverlayOpacity, 16, 0, 100),
        range("fps", &Settings::FPS, 60, 10, 60),
        fixed("fly_through_enabled", &Settings::FlyThroughEnabled, false),
        fixed("board_rotation_deg_per_sec", &Settings::BoardRotationDegPerSec, 0),
        oneOf("render_mode", &Settings::RenderMode, RenderMode::SolidWireframe,
              RenderMode::SolidWireframe, RenderMode::Wireframe),
        range("light_strength", &Settings::LightStrength, 0.75, 0, 2),
        range("ambient_light", &Settings::AmbientLight, 0.2, 0, 1),
        range("shading_contrast", &Settings::ShadingContrast, 1.1, 0.1, 2.5),
        range("specular_strength", &Settings::SpecularStrength, 0.2, 0, 1.5),
        unlimited("moving_light", &Settings::MovingLight, false),
        oneOf("polygon_detail", &Settings::PolygonDetail, Detail::High, Detail::High,
              Detail::Medium),
        fixed("chess_game_enabled", &Settings::ChessGameEnabled, true),
        fixed("game_mode", &Settings::GameMode, GameMode::Historical),
        later(oneOf("move_gap_mode", &Settings::MoveGapMode, MoveGap::Random, MoveGap::Random,
                    MoveGap::Random)),
        range("move_gap_sec", &Settings::MoveGapSec, 0.5, 0, 20),
        later(range("move_gap_min_sec", &Settings::MoveGapMinSec, 0.4, 0, 20)),
        // clampSettings then raises it to move_gap_min_sec when below.
        later(range("move_gap_max_sec", &Settings::MoveGapMaxSec, 1.0, 0, 20)),
        fixed("capture_glow_sec", &Settings::CaptureGlowSec, 0.5),
        fixed("historical_font", &Settings::HistoricalFont, 8),  // the built-in Bebas Neue
        unlimited("show_moving_hand", &Settings::ShowMovingHand, false),
        later(range("hand_opacity", &Settings::HandOpacity, 100, 0, 100)),
        later(unlimited("display_captured_pieces", &Settings::DisplayCapturedPieces, true)),
        later(range("captured_piece_scale", &Settings::CapturedPieceScale, 50, 10, 100)),
        fixed("captured_piece_dimness", &Settings::CapturedPieceDimness, 70),
        fixed("captured_spotlight_intensity", &Settings::CapturedSpotlightIntensity, 80),
        later(oneOf("initial_view", &Settings::InitialView, View::WhiteBlack, View::Black,
                    View::WhiteBlack)),
        later(range("camera_tilt_deg", &Settings::CameraTiltDeg, 0, -30, 30)),
        later(oneOf("shading_style", &Settings::ShadingStyle, Shading::Faceted, Shading::Smoothed,
                    Shading::Faceted)),
        later(range("smoothing_amount", &Settings::SmoothingAmount, 100, 0, 100)),
        later(oneOf("game_source", &Settings::GameSource, GameSource::Famous, GameSource::Both,
                    GameSource::Famous)),
        later(text("games_path", &Settings::GamesPath, "", kLongestGamesPath)),
        later(unlimited("show_on_every_monitor", &Settings::ShowOnEveryMonitor, false)),
        later(oneOf("smooth_edges", &Settings::SmoothEdges, SmoothEdges::Automatic,
                    SmoothEdges::EightX, SmoothEdges::Automatic)),
    }};
}

// The value of member m of s, as stored.
struct ReadMember {
    const Settings& S;
    template <typename T>
    SettingsValue operator()(T Settings::*m) const {
        return storedValue(S.*m);
    }
};

// Sets member m of s from V when V holds the member's stored type.
struct WriteMember {
    const SettingsValue& V;
    Settings& S;
    template <typename T>
    void operator()(T Settings::*m) const {
        if constexpr (std::is_enum_v<T>) {
            if (const int64_t* v = std::get_if<int64_t>(&V)) S.*m = static_cast<T>(*v);
        } else {
            if (const T* v = std::get_if<T>(&V)) S.*m = *v;
        }
    }
};

}  // namespace

const std::array<SettingsField, kSettingsFieldCount>& settingsFields() {
    static const std::array<SettingsField, kSettingsFieldCount> fields = fieldTable();
    return fields;
}

const SettingsField* settingsFieldForKey(std::string_view key) {
    for (const SettingsField& f : settingsFields()) {
        if (key == f.Key) return &f;
    }
    return nullptr;
}

const SettingsField* settingsFieldFor(const SettingsMember& m) {
    for (const SettingsField& f : settingsFields()) {
        if (f.Member == m) return &f;
    }
    return nullptr;
}

SettingsValue memberValue(const SettingsMember& m, const Settings& s) {
    return std::visit(ReadMember{s}, m);
}

void setMemberValue(const SettingsMember& m, const SettingsValue& v, Settings& s) {
    std::visit(WriteMember{v, s}, m);
}
