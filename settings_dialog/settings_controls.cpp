#include "settings_dialog/settings_controls.h"

#include <cmath>
#include <limits>

#include "settings/number_text.h"

namespace {

constexpr ControlBinding doubleEdit(int id, double Settings::*member,
                                    AfterFill then = AfterFill::Nothing) {
    return {id, ControlKind::DoubleEdit, member, nullptr, nullptr, 0, then};
}

constexpr ControlBinding intEdit(int id, int64_t Settings::*member) {
    return {id, ControlKind::IntEdit, nullptr, member, nullptr, 0, AfterFill::Nothing};
}

constexpr ControlBinding combo(int id, int64_t Settings::*member,
                               AfterFill then = AfterFill::Nothing) {
    return {id, ControlKind::Combo, nullptr, member, nullptr, 0, then};
}

constexpr ControlBinding check(int id, bool Settings::*member) {
    return {id, ControlKind::Check, nullptr, nullptr, member, 0, AfterFill::Nothing};
}

constexpr ControlBinding slider(int id, int64_t Settings::*member, int labelId,
                                AfterFill then = AfterFill::Nothing) {
    return {id, ControlKind::Slider, nullptr, member, nullptr, labelId, then};
}

// The enabling rules run once the controls they depend on and act on have been filled.
const std::array<ControlBinding, kDialogFieldCount> kBindings = {
    doubleEdit(IdOrbitSpeed, &Settings::OrbitSpeed),
    doubleEdit(IdCameraDistance, &Settings::CameraDistance),
    doubleEdit(IdCameraTiltDeg, &Settings::CameraTiltDeg),
    combo(IdInitialView, &Settings::InitialView),
    intEdit(IdWireframeThickness, &Settings::WireframeThickness),
    slider(IdWireOverlayOpacity, &Settings::WireOverlayOpacity, IdWireOverlayOpacityLabel),
    intEdit(IdFPS, &Settings::FPS),
    combo(IdRenderMode, &Settings::RenderMode),
    combo(IdShadingStyle, &Settings::ShadingStyle),
    slider(IdSmoothingAmount, &Settings::SmoothingAmount, IdSmoothingAmountLabel,
           AfterFill::SmoothingEnabling),
    combo(IdPolygonDetail, &Settings::PolygonDetail),
    doubleEdit(IdLightStrength, &Settings::LightStrength),
    doubleEdit(IdAmbientLight, &Settings::AmbientLight),
    doubleEdit(IdShadingContrast, &Settings::ShadingContrast),
    doubleEdit(IdSpecularStrength, &Settings::SpecularStrength),
    check(IdMovingLight, &Settings::MovingLight),
    combo(IdMoveGapMode, &Settings::MoveGapMode),
    doubleEdit(IdMoveGapSec, &Settings::MoveGapSec),
    doubleEdit(IdMoveGapMinSec, &Settings::MoveGapMinSec),
    doubleEdit(IdMoveGapMaxSec, &Settings::MoveGapMaxSec, AfterFill::MoveGapEnabling),
    check(IdDisplayCapturedPieces, &Settings::DisplayCapturedPieces),
    intEdit(IdCapturedPieceScale, &Settings::CapturedPieceScale),
    check(IdShowMovingHand, &Settings::ShowMovingHand),
    slider(IdHandOpacity, &Settings::HandOpacity, IdHandOpacityLabel),
};

// A gap text as seconds within the limits, or nullopt; a NaN is no number of seconds.
std::optional<double> gapSeconds(std::string_view text) {
    double v = parseFloatOr(text, std::numeric_limits<double>::quiet_NaN());
    if (!(v >= 0 && v <= kMoveGapLimitSec)) return std::nullopt;
    return v;
}

}  // namespace

const std::array<ControlBinding, kDialogFieldCount>& settingsControlBindings() {
    return kBindings;
}

std::string editTextFor(const ControlBinding& b, const Settings& s) {
    if (b.Kind == ControlKind::DoubleEdit) return formatPlainDecimal(s.*b.DoubleMember);
    return std::to_string(s.*b.IntMember);
}

void readEditText(const ControlBinding& b, std::string_view text, Settings& r) {
    if (b.Kind == ControlKind::DoubleEdit) {
        double loaded = r.*b.DoubleMember;
        double v = parseFloatOr(text, loaded);
        // A NaN could not be stored at all, so it counts as unreadable like any other text.
        r.*b.DoubleMember = std::isnan(v) ? loaded : v;
    } else {
        r.*b.IntMember = parseIntOr(text, r.*b.IntMember);
    }
}

int64_t controlValueFor(const ControlBinding& b, const Settings& s) {
    if (b.Kind == ControlKind::Check) return s.*b.BoolMember ? 1 : 0;
    return s.*b.IntMember;
}

void readControlValue(const ControlBinding& b, int64_t value, Settings& r) {
    if (b.Kind == ControlKind::Check) {
        r.*b.BoolMember = value != 0;
    } else {
        r.*b.IntMember = value;
    }
}

std::string percentLabel(int64_t position) {
    return std::to_string(position) + "%";
}

std::optional<std::string> moveGapProblem(int64_t gapMode, std::string_view fixedText,
                                          std::string_view minText, std::string_view maxText) {
    if (gapMode != MoveGapFixed) {
        std::optional<double> lo = gapSeconds(minText);
        std::optional<double> hi = gapSeconds(maxText);
        if (!lo || !hi) return std::string(kRandomRangeMessage);
        if (*lo > *hi) return std::string(kRandomOrderMessage);
        return std::nullopt;
    }
    if (!gapSeconds(fixedText)) return std::string(kFixedGapMessage);
    return std::nullopt;
}
