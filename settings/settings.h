// The one record that tunes the whole screensaver (the forty values of the first format, then
// those added after them), its defaults and the single function that brings any record into its
// limits. A run holds its own copy; every other module
// only reads it. The field table (settings_fields.h) holds each field's key, default and limit.
#pragma once

#include <cstdint>
#include <string>

// The enumerations a record stores. Their integers are the stored values and the item indices of
// the settings window's lists; a stored integer outside a list is clamped to its fallback.
enum class RenderMode : int64_t { Wireframe = 0, Solid = 1, SolidWireframe = 2 };
enum class Detail : int64_t { Low = 0, Medium = 1, High = 2 };
enum class GameMode : int64_t { Historical = 2 };
enum class MoveGap : int64_t { Fixed = 0, Random = 1 };
enum class View : int64_t { WhiteBlack = 0, BlackWhite = 1, White = 2, Black = 3 };
enum class Shading : int64_t { Faceted = 0, Smoothed = 1 };
// Multisampled edges: Automatic is 4x where the driver draws in hardware and off where it draws in
// software, decided when the run's OpenGL is known; the others ask for that many samples (the
// most the driver offers up to it).
enum class SmoothEdges : int64_t { Automatic = 0, Off = 1, TwoX = 2, FourX = 3, EightX = 4 };

// The games a run deals: the famous games built in, the user's own (a PGN file, or a folder of
// .pgn files), or both together.
enum class GameSource : int64_t { Famous = 0, Mine = 1, Both = 2 };

// The longest games path kept, in UTF-16 code units. The stored text holds at most 4096 of them;
// a path escapes to at most twice its length there (a backslash or a quote takes two), which
// leaves the other fields more than a thousand. A longer path, or one holding a control
// character, is no path.
constexpr int64_t kLongestGamesPath = 1024;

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
    ::RenderMode RenderMode;             // render_mode: how the board pieces are drawn
    double LightStrength;                // light_strength: diffuse intensity
    double AmbientLight;                 // ambient_light: ambient intensity
    double ShadingContrast;              // shading_contrast: divides ambient, multiplies diffuse
    double SpecularStrength;             // specular_strength: specular intensity and shininess
    bool MovingLight;                    // moving_light: the light circles the board
    Detail PolygonDetail;                // polygon_detail: mesh resolution
    bool ChessGameEnabled;               // chess_game_enabled: stored only (fixed true)
    ::GameMode GameMode;                 // game_mode: always GameMode::Historical
    MoveGap MoveGapMode;                 // move_gap_mode: fixed or random pause before a move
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
    View InitialView;                    // initial_view: side the camera starts from
    double CameraTiltDeg;                // camera_tilt_deg: added to the camera elevation
    Shading ShadingStyle;                // shading_style: faceted or smoothed normals
    int64_t SmoothingAmount;             // smoothing_amount: share of the smoothed normal, percent
    // Added after the forty; older versions skip their keys.
    ::GameSource GameSource;    // game_source: which games a run deals
    std::string GamesPath;      // games_path: the user's PGN file or folder, UTF-8; empty for none
    bool ShowOnEveryMonitor;    // show_on_every_monitor: Windows draws the board on every monitor
    ::SmoothEdges SmoothEdges;  // smooth_edges: multisampling of every edge drawn
};

// Every field at its default from the field table.
Settings defaultSettings();
// A copy of s brought into its limits, with the twelve fixed fields set.
Settings clampSettings(Settings s);
// Field by field; doubles by ==, so a NaN never equals anything.
bool operator==(const Settings& a, const Settings& b);
inline bool operator!=(const Settings& a, const Settings& b) {
    return !(a == b);
}
