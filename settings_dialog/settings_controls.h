// The settings window's controls as data: their ids, which settings field each one shows and in
// what form, the percentage labels and the move-gap rules. Portable; the Windows side of the
// dialog (config_window_win.cpp, settings_controls_win.cpp) walks these tables.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/settings.h"
#include "settings/settings_fields.h"

// Control ids within the settings window; 0 is every plain label.
enum ControlId : int {
    IdOrbitSpeed = 1102,
    IdCameraDistance = 1107,
    IdWireframeThickness = 1111,
    IdFPS = 1112,
    IdRenderMode = 1115,
    IdLightStrength = 1116,
    IdAmbientLight = 1117,
    IdShadingContrast = 1118,
    IdSpecularStrength = 1119,
    IdMovingLight = 1120,
    IdPolygonDetail = 1121,
    IdMoveGapSec = 1123,
    IdShowMovingHand = 1126,
    IdWireOverlayOpacity = 1127,
    IdWireOverlayOpacityLabel = 1128,
    IdHandOpacity = 1129,
    IdHandOpacityLabel = 1130,
    IdDisplayCapturedPieces = 1131,
    IdCapturedPieceScale = 1132,
    IdInitialView = 1135,
    IdCameraTiltDeg = 1136,
    IdShadingStyle = 1137,
    IdSmoothingAmount = 1138,
    IdSmoothingAmountLabel = 1139,
    IdMoveGapMode = 1140,
    IdMoveGapMinSec = 1141,
    IdMoveGapMaxSec = 1142,
    IdRestoreDefaults = 1201,
    IdOK = 1202,
    IdCancel = 1203,
    IdSiteLink = 1204,
};

enum class ControlKind {
    DoubleEdit,  // the field's shortest plain decimal
    IntEdit,     // the field in decimal
    Combo,       // drop-down list; the item index is the field's value
    Check,       // check box; checked is true
    Slider,      // trackbar 0..100 with a percentage label beside it
};

// What populating does right after this control has been set.
enum class AfterFill { Nothing, SmoothingEnabling, MoveGapEnabling };

// One field shown by one control; the member's type suits the kind (a combo's is an
// enumeration, whose integer is the item index).
struct ControlBinding {
    int Id;
    ControlKind Kind;
    SettingsMember Member;
    int LabelId;  // a trackbar's percentage label, else 0
    AfterFill Then;
};

constexpr int kDialogFieldCount = 24;

// The fields the window edits, in the order the controls are filled and read.
const std::array<ControlBinding, kDialogFieldCount>& settingsControlBindings();

// An edit's text for the field of s: doubles never in exponent notation ("0.0000001").
std::string editTextFor(const ControlBinding& b, const Settings& s);
// Reads an edit's text into r; text that does not parse, and a NaN, keep r's value.
void readEditText(const ControlBinding& b, std::string_view text, Settings& r);
// The position, item index or check state (0/1) a non-edit control shows for s.
int64_t controlValueFor(const ControlBinding& b, const Settings& s);
void readControlValue(const ControlBinding& b, int64_t value, Settings& r);

// A trackbar's label: "16%".
std::string percentLabel(int64_t position);

constexpr const char* kFixedGapMessage = "The fixed gap must be a number between 0 and 20 seconds.";
constexpr const char* kRandomRangeMessage =
    "The random minimum and maximum must be numbers between 0 and 20 seconds.";
constexpr const char* kRandomOrderMessage =
    "The random maximum gap cannot be lower than the random minimum gap.";

// The message that refuses the move-gap texts of the selected mode (any mode but fixed is random),
// or nullopt when they are acceptable. Only the selected mode's texts are looked at; a text is
// acceptable when it reads as seconds within its field's limits.
std::optional<std::string> moveGapProblem(MoveGap gapMode, std::string_view fixedText,
                                          std::string_view minText, std::string_view maxText);
