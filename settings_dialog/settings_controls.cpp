#include "settings_dialog/settings_controls.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include "settings/number_text.h"

namespace {

constexpr ControlBinding doubleEdit(int id, double Settings::*member,
                                    AfterFill then = AfterFill::Nothing) {
    return {id, ControlKind::DoubleEdit, member, 0, then};
}

constexpr ControlBinding intEdit(int id, int64_t Settings::*member) {
    return {id, ControlKind::IntEdit, member, 0, AfterFill::Nothing};
}

template <typename E>
constexpr ControlBinding combo(int id, E Settings::*member, AfterFill then = AfterFill::Nothing) {
    static_assert(std::is_enum_v<E>);
    return {id, ControlKind::Combo, member, 0, then};
}

constexpr ControlBinding check(int id, bool Settings::*member) {
    return {id, ControlKind::Check, member, 0, AfterFill::Nothing};
}

constexpr ControlBinding slider(int id, int64_t Settings::*member, int labelId,
                                AfterFill then = AfterFill::Nothing) {
    return {id, ControlKind::Slider, member, labelId, then};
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

// A gap text as seconds within the limits of the field it is for, or nullopt; a NaN is no number
// of seconds.
std::optional<double> gapSeconds(std::string_view text, double Settings::*member) {
    const SettingsField* f = settingsFieldFor(member);
    double v = parseFloatOr(text, std::numeric_limits<double>::quiet_NaN());
    if (!f || !(v >= std::get<double>(f->Lowest) && v <= std::get<double>(f->Highest))) {
        return std::nullopt;
    }
    return v;
}

}  // namespace

const std::array<ControlBinding, kDialogFieldCount>& settingsControlBindings() {
    return kBindings;
}

std::string editTextFor(const ControlBinding& b, const Settings& s) {
    const SettingsValue v = memberValue(b.Member, s);
    if (const double* d = std::get_if<double>(&v)) return formatPlainDecimal(*d);
    return std::to_string(std::get<int64_t>(v));
}

void readEditText(const ControlBinding& b, std::string_view text, Settings& r) {
    const SettingsValue loaded = memberValue(b.Member, r);
    if (const double* d = std::get_if<double>(&loaded)) {
        double v = parseFloatOr(text, *d);
        // A NaN could not be stored at all, so it counts as unreadable like any other text.
        if (!std::isnan(v)) setMemberValue(b.Member, v, r);
    } else {
        setMemberValue(b.Member, parseIntOr(text, std::get<int64_t>(loaded)), r);
    }
}

int64_t controlValueFor(const ControlBinding& b, const Settings& s) {
    const SettingsValue v = memberValue(b.Member, s);
    if (const bool* checked = std::get_if<bool>(&v)) return *checked ? 1 : 0;
    return std::get<int64_t>(v);
}

void readControlValue(const ControlBinding& b, int64_t value, Settings& r) {
    if (b.Kind == ControlKind::Check) {
        setMemberValue(b.Member, value != 0, r);
    } else {
        setMemberValue(b.Member, value, r);
    }
}

std::string percentLabel(int64_t position) {
    return std::to_string(position) + "%";
}

std::optional<std::string> moveGapProblem(MoveGap gapMode, std::string_view fixedText,
                                          std::string_view minText, std::string_view maxText) {
    if (gapMode != MoveGap::Fixed) {
        std::optional<double> lo = gapSeconds(minText, &Settings::MoveGapMinSec);
        std::optional<double> hi = gapSeconds(maxText, &Settings::MoveGapMaxSec);
        if (!lo || !hi) return std::string(kRandomRangeMessage);
        if (*lo > *hi) return std::string(kRandomOrderMessage);
        return std::nullopt;
    }
    if (!gapSeconds(fixedText, &Settings::MoveGapSec)) return std::string(kFixedGapMessage);
    return std::nullopt;
}
