/*
 * Defines the table of sections and rows from which the dialog's controls are filled, read back,
 * checked and enabled. One small helper per kind builds each row, and sectionTable puts them in
 * order. settingsSections builds the table once and hands out that same vector afterwards, so the
 * row pointers the lookups return stay valid while the program runs. Both lookups search linearly
 * and take the first match, so a field or a control id used twice would hide the later row. A new
 * setting needs a row here before the dialog can show it.
 */
#include "settings_dialog/settings_rows.h"

#include <type_traits>
#include <utility>

namespace {

// The helpers fill SettingsRow by position: kind, label, control id, percentage label id, member,
// items, enabling rule and button id. The order must match the struct's, and an id of 0 means that
// there is no such control.
SettingsRow edit(int id, SettingsMember m, const char* label,
                 std::optional<RowEnabling> enabledBy = {}) {
    return {RowKind::Edit, label, id, 0, m, {}, enabledBy};
}

// The index of an item is the value stored in the field, so the items must stand in the order of
// the enumerators, counted from 0. Inserting an item in the middle shifts the meaning of those
// after it.
template <typename E>
SettingsRow combo(int id, E Settings::*m, const char* label, std::vector<const char*> items) {
    // Refuses bool and plain integer members, which the other helpers are for.
    static_assert(std::is_enum_v<E>);
    return {RowKind::Combo, label, id, 0, m, std::move(items), {}};
}

SettingsRow check(int id, bool Settings::*m, const char* label) {
    return {RowKind::Check, label, id, 0, m, {}, {}};
}

// The button id comes after the rule in the struct, so it is passed last here although it is the
// second argument. The button follows the row's enabling rule too.
SettingsRow path(int id, int buttonId, std::string Settings::*m, const char* label,
                 std::optional<RowEnabling> enabledBy = {}) {
    return {RowKind::Path, label, id, 0, m, {}, enabledBy, buttonId};
}

// Has no member, so a lookup by field never returns it and code that dereferences Member must skip
// this kind. The games status line is found by its place directly after the path row, so nothing
// may be put between the two.
SettingsRow text(int id) {
    return {RowKind::Text, "", id, 0, {}, {}, {}};
}

// The percentage label is a control of its own with its own id, which updatePercentLabel writes to
// and the enabling rule covers.
SettingsRow slider(int id, int percentId, int64_t Settings::*m, const char* label,
                   std::optional<RowEnabling> enabledBy = {}) {
    return {RowKind::Slider, label, id, percentId, m, {}, enabledBy};
}

// Enabled while the list of m shows the value, or while it shows any other.
template <typename E>
RowEnabling whileShown(E Settings::*m, E value) {
    // The enum value is widened to int64_t so that it can be compared with the index the list
    // shows.
    return {m, static_cast<int64_t>(value), true};
}
template <typename E>
RowEnabling unlessShown(E Settings::*m, E value) {
    return {m, static_cast<int64_t>(value), false};
}

// Rows: edit(id, member, label), combo(id, member, label, items), check(id, member, label),
// slider(id, percentage id, member, label), path(id, button id, member, label) or text(id), an
// enabling rule last where one applies. The left column holds the camera and where the board
// shows, the pace of play, the captured pieces and the hand; the right one how the pieces are
// drawn, lit and smoothed, then which games play. The columns stay even, so that the window fits
// a 720-pixel screen.
std::vector<SettingsSection> sectionTable() {
    // Shared by both random boxes. The fixed box uses the opposite rule, "any item but Random",
    // while moveGapProblem treats any mode but Fixed as random. The two agree for the present two
    // items; a third mode would need both places looked at.
    const RowEnabling randomGap = whileShown(&Settings::MoveGapMode, MoveGap::Random);
    return {
        {Column::Left,
         "Camera & board",
         {
             edit(1102, &Settings::OrbitSpeed, "Overhead orbit speed (0 = fixed)"),
             edit(1107, &Settings::CameraDistance, "Overhead camera distance"),
             edit(1136, &Settings::CameraTiltDeg, "Camera tilt (degrees)"),
             combo(1135, &Settings::InitialView, "Initial view",
                   {"White - Black", "Black - White", "White", "Black"}),
             check(1150, &Settings::ShowOnEveryMonitor, "Show on every monitor"),
         }},
        {Column::Left,
         "Chess game",
         {
             combo(1140, &Settings::MoveGapMode, "Gap between moves mode", {"Fixed", "Random"}),
             edit(1123, &Settings::MoveGapSec, "Fixed gap (seconds)",
                  unlessShown(&Settings::MoveGapMode, MoveGap::Random)),
             edit(1141, &Settings::MoveGapMinSec, "Random minimum (seconds)", randomGap),
             edit(1142, &Settings::MoveGapMaxSec, "Random maximum (seconds)", randomGap),
         }},
        {Column::Left,
         "Captured pieces",
         {
             check(1131, &Settings::DisplayCapturedPieces, "Display Captured Pieces"),
             edit(1132, &Settings::CapturedPieceScale, "Captured piece scale (%)"),
         }},
        {Column::Left,
         "Moving hand",
         {
             check(1126, &Settings::ShowMovingHand, "Show hand moving pieces"),
             slider(1129, 1130, &Settings::HandOpacity, "Hand opacity"),
         }},
        {Column::Right,
         "Scene & rendering",
         {
             edit(1111, &Settings::WireframeThickness, "Wireframe thickness (1-6)"),
             edit(1112, &Settings::FPS, "Frame-rate limit (10-60 FPS)"),
             combo(1115, &Settings::RenderMode, "Piece rendering",
                   {"Wireframe", "Solid 3D", "Solid + Wireframe"}),
             combo(1137, &Settings::ShadingStyle, "Shading style", {"Faceted", "Smoothed"}),
             slider(1138, 1139, &Settings::SmoothingAmount, "Smoothing amount",
                    whileShown(&Settings::ShadingStyle, Shading::Smoothed)),
             slider(1127, 1128, &Settings::WireOverlayOpacity, "Wire overlay opacity"),
             combo(1121, &Settings::PolygonDetail, "Polygon detail", {"Low", "Medium", "High"}),
             edit(1116, &Settings::LightStrength, "Lighting strength"),
             edit(1117, &Settings::AmbientLight, "Ambient light"),
             edit(1118, &Settings::ShadingContrast, "Shading contrast"),
             edit(1119, &Settings::SpecularStrength, "Specular highlight strength"),
             check(1120, &Settings::MovingLight, "Slowly move the light source"),
             combo(1151, &Settings::SmoothEdges, "Smooth edges",
                   {"Automatic", "Off", "2x", "4x", "8x"}),
         }},
        {Column::Right,
         "Games",
         {
             combo(1160, &Settings::GameSource, "Games to play",
                   {"Famous games", "My games", "Famous + mine"}),
             path(1161, 1162, &Settings::GamesPath, "File or folder",
                  unlessShown(&Settings::GameSource, GameSource::Famous)),
             text(1163),
         }},
    };
}

}  // namespace

const std::vector<SettingsSection>& settingsSections() {
    // Built on the first call, so it does not depend on the order in which other files' static
    // objects are initialised. Being const, the vectors never reallocate under a pointer to a row.
    static const std::vector<SettingsSection> sections = sectionTable();
    return sections;
}

const SettingsRow* settingsRowFor(const SettingsMember& m) {
    for (const SettingsSection& section : settingsSections()) {
        for (const SettingsRow& row : section.Rows) {
            // The pointer leads into the static table, so the caller must not free it. A row
            // without a member compares unequal to every field.
            if (row.Member == m) return &row;
        }
    }
    return nullptr;
}

// Matches a row's main control only: 1161 finds the path row, but its button 1162 gives null, as
// does a slider's percentage label such as 1130.
const SettingsRow* settingsRowWithId(int id) {
    for (const SettingsSection& section : settingsSections()) {
        for (const SettingsRow& row : section.Rows) {
            if (row.Id == id) return &row;
        }
    }
    return nullptr;
}

// Equality of two bools covers both kinds of rule. For the path row, whose rule holds Famous with
// WhenShown false, showing Famous gives true == false, so it is disabled; showing My games gives
// false == false, so it is enabled.
bool enabledWhileShown(const RowEnabling& rule, int64_t shown) {
    return (shown == rule.Value) == rule.WhenShown;
}
