// The one record of forty values that tunes the whole screensaver, its defaults and the single
// function that brings any record into its limits. A run holds its own copy; every other module
// only reads it.
#pragma once

#include <cstdint>

// Fields in stored-JSON key order. "int" fields are signed 64-bit, as stored.
struct Settings {
    double CameraSpeed;                  // camera_speed: rate of the camera clock (fixed 0.7)
    double OrbitSpeed;                   // orbit_speed: orbit rate; 0 holds the camera still
    double FlySpeed;                     // fly_speed: stored and limited only
    double DiveEverySec;                 // dive_every_sec: stored and limited only
    double FlyDurationSec;               // fly_duration_sec: stored and limited only
    double FlyHeight;                    // fly_height: stored and limited only
    double CameraDistance;               // camera_distance: orbit radius in board squares
    double FieldOfView;                  // field_of_view: vertical degrees (fixed 52)
    int64_t PieceCount;                  // piece_count: stored only (fixed 32)
    bool RandomizeEachStart;             // randomize_each_start: stored only (fixed true)
    int64_t WireframeThickness;          // wireframe_thickness: line width of wire passes, pixels
    int64_t WireOverlayOpacity;          // wire_overlay_opacity: overlay opacity, percent
    int64_t FPS;                         // fps: frame-rate limit
    bool FlyThroughEnabled;              // fly_through_enabled: stored only (fixed false)
    double BoardRotationDegPerSec;       // board_rotation_deg_per_sec: board spin (fixed 0)
    int64_t RenderMode;                  // render_mode: RenderMode* below
    double LightStrength;                // light_strength: diffuse intensity
    double AmbientLight;                 // ambient_light: ambient intensity
    double ShadingContrast;              // shading_contrast: divides ambient, multiplies diffuse
    double SpecularStrength;             // specular_strength: specular intensity and shininess
    bool MovingLight;                    // moving_light: the light circles the board
    int64_t PolygonDetail;               // polygon_detail: Detail* below
    bool ChessGameEnabled;               // chess_game_enabled: stored only (fixed true)
    int64_t GameMode;                    // game_mode: always GameModeHistorical
    int64_t MoveGapMode;                 // move_gap_mode: MoveGap* below
    double MoveGapSec;                   // move_gap_sec: fixed pause before a move
    double MoveGapMinSec;                // move_gap_min_sec: lower end of the random pause
    double MoveGapMaxSec;                // move_gap_max_sec: upper end of the random pause
    double CaptureGlowSec;               // capture_glow_sec: glow before a burst (fixed 0.5)
    int64_t HistoricalFont;              // historical_font: title face (fixed 8, Bebas Neue)
    bool ShowMovingHand;                 // show_moving_hand: a hand carries each moving piece
    int64_t HandOpacity;                 // hand_opacity: percent
    bool DisplayCapturedPieces;          // display_captured_pieces: gallery beside the board
    int64_t CapturedPieceScale;          // captured_piece_scale: gallery piece size, percent
    int64_t CapturedPieceDimness;        // captured_piece_dimness: fixed 70
    int64_t CapturedSpotlightIntensity;  // captured_spotlight_intensity: fixed 80
    int64_t InitialView;                 // initial_view: View* below
    double CameraTiltDeg;                // camera_tilt_deg: added to the camera elevation
    int64_t ShadingStyle;                // shading_style: Shading* below
    int64_t SmoothingAmount;             // smoothing_amount: share of the smoothed normal, percent
};

constexpr int64_t RenderModeWireframe = 0;
constexpr int64_t RenderModeSolid = 1;
constexpr int64_t RenderModeSolidWireframe = 2;
constexpr int64_t GameModeHistorical = 2;
constexpr int64_t MoveGapFixed = 0;
constexpr int64_t MoveGapRandom = 1;
constexpr int64_t ViewWhiteBlack = 0;
constexpr int64_t ViewBlackWhite = 1;
constexpr int64_t ViewWhite = 2;
constexpr int64_t ViewBlack = 3;
constexpr int64_t ShadingFaceted = 0;
constexpr int64_t ShadingSmoothed = 1;
constexpr int64_t DetailLow = 0;
constexpr int64_t DetailMedium = 1;
constexpr int64_t DetailHigh = 2;

Settings defaultSettings();
// A copy of s brought into its limits, with the twelve fixed fields set.
Settings clampSettings(Settings s);
bool operator==(const Settings& a, const Settings& b);
inline bool operator!=(const Settings& a, const Settings& b) {
    return !(a == b);
}
