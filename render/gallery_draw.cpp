#include "render/gallery_draw.h"

#include <cmath>

namespace {

constexpr double kOverlayShare = 0.18;  // of the dimmed brightness, so the lines stay faint
constexpr double kWhiteOverlayGray = 0.72;
constexpr double kBlackOverlayGray = 0.32;
constexpr double kInverseGrayMax = 0.35;  // fainter than the board's inverted lines

}  // namespace

CapturedPlacement capturedPlacementFor(const std::vector<CapturedPieceDisplay>& list, int index,
                                       double sceneTime) {
    const bool byWhite =
        index >= 0 && index < static_cast<int>(list.size()) ? list[index].CapturedByWhite : true;
    const CapturedPieceTransform t = capturedPieceTransform(list, index, byWhite, sceneTime);
    return {t, capturedPieceScaleFactor(), std::cos(t.Yaw), std::sin(t.Yaw)};
}

Vec3 capturedPlacedPoint(const CapturedPlacement& place, Vec3 local) {
    const double s = place.Scale;
    return {s * local.X * place.CosYaw - s * local.Y * place.SinYaw + place.Transform.X,
            s * local.X * place.SinYaw + s * local.Y * place.CosYaw + place.Transform.Y,
            s * local.Z + place.Transform.Z};
}

Vec3 capturedTurnedNormal(const CapturedPlacement& place, Vec3 local) {
    return {local.X * place.CosYaw - local.Y * place.SinYaw,
            local.X * place.SinYaw + local.Y * place.CosYaw, local.Z};
}

double capturedGrayAt(const CapturedPieceDisplay& entry, const CapturedPlacement& place,
                      Vec3 localPoint, Vec3 localNormal) {
    return capturedFaceGray(entry.White, entry.CapturedByWhite,
                            capturedPlacedPoint(place, localPoint),
                            capturedTurnedNormal(place, localNormal));
}

bool capturedSmoothShadeModel(const Settings& s) {
    return s.ShadingStyle == ShadingSmoothed && s.SmoothingAmount > 0;
}

double capturedOverlayAlpha(const CapturedPieceDisplay& entry, double sceneTime) {
    return capturedDisplayAlpha(entry, sceneTime) * settings.WireOverlayOpacity *
           (capturedPieceBrightnessFactor() * kOverlayShare) / 100.0;
}

double capturedOverlayGray(bool pieceWhite) {
    return pieceWhite ? kWhiteOverlayGray : kBlackOverlayGray;
}

double capturedInverseGray(const CapturedPieceDisplay& entry, double sceneTime) {
    return capturedDisplayAlpha(entry, sceneTime) * capturedPieceBrightnessFactor() *
           kInverseGrayMax;
}
