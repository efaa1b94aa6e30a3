/*
 * The shading here is plain arithmetic without OpenGL. capturedSpotlightFor gathers what a whole
 * row shares, capturedSpotlightShade turns that light with a point and a normal into a shade, and
 * capturedFaceGray turns the shade into the grey of a white or black piece. The overloads that
 * take the settings build the light anew on each call, so loops over many points should build it
 * once and pass it in.
 */
#include "render/gallery_spotlight.h"

#include <algorithm>
#include <cmath>

#include "geometry/scalar.h"

namespace {

// Each spotlight hangs towards the board from its row and aims at the row's centre line at
// the height 2.35 - 2.01 = 0.34.
constexpr double kSpotlightInset = 1.95;
constexpr double kSpotlightHeight = 2.35;
constexpr double kSpotlightDrop = 2.01;
constexpr double kSpotlightConeHalfAngle = 0.7155849933176751;  // 41 degrees
constexpr double kDiffuseWrap = 0.18;  // keeps light a little past the terminator
constexpr double kSpotGain = 2.15;
constexpr double kFacingFloor = 0.13;
constexpr double kBackGlow = 0.014;
constexpr double kBaseGlow = 0.006;
constexpr double kGrayFloor = 0.012;
constexpr double kGrayGain = 2.18;
constexpr double kWhitePieceGray = 0.92;
constexpr double kBlackPieceGray = 0.3;

}  // namespace

double capturedPieceBrightnessFactor(const Settings& s) {
    // Dimness 0 gives 1, 50 gives 0.6 and 100 gives 0.2, which is also the floor.
    return clamp(1 - 0.8 * s.CapturedPieceDimness / 100.0, 0.2, 1);
}

double capturedSpotlightIntensityFactor(const Settings& s) {
    return clamp(s.CapturedSpotlightIntensity / 100.0, 0, 1);
}

Vec3 capturedSpotlightPosition(bool byWhite) {
    const double y = capturedRowY(byWhite) + (byWhite ? kSpotlightInset : -kSpotlightInset);
    return {0, y, kSpotlightHeight};
}

CapturedSpotlight capturedSpotlightFor(const Settings& s, bool byWhite) {
    CapturedSpotlight light;
    light.ByWhite = byWhite;
    light.Position = capturedSpotlightPosition(byWhite);
    // For white's row this is (0, -1.95, -2.01) before normalising, about (0, -0.70, -0.72) after;
    // for black's row Y changes sign.
    light.Axis = normalize({0, capturedRowY(byWhite) - light.Position.Y, -kSpotlightDrop});
    light.ConeEdge = std::cos(kSpotlightConeHalfAngle);
    light.Brightness = capturedPieceBrightnessFactor(s);
    light.Strength = light.Brightness * kSpotGain * capturedSpotlightIntensityFactor(s);
    return light;
}

double capturedSpotlightShade(const Settings& s, bool byWhite, Vec3 point, Vec3 normal) {
    return capturedSpotlightShade(capturedSpotlightFor(s, byWhite), point, normal);
}

double capturedSpotlightShade(const CapturedSpotlight& light, Vec3 point, Vec3 normal) {
    // The unit vector from the light to the point is the one towards the light, negated: one
    // square root and division serve both terms, with the same bits as two.
    const Vec3 toLight = normalize(sub(light.Position, point));
    // The wrap moves the zero from a cosine of 0 to -0.18: a surface edge-on to the light still
    // gets 0.18 / 1.18, about 0.15.
    const double diffuse = clamp((dot(normal, toLight) + kDiffuseWrap) / (1 + kDiffuseWrap), 0, 1);

    const double c = std::max(0.0, -dot(light.Axis, toLight));
    const double edge = light.ConeEdge;
    // Rises from 0 at the cone's edge to 1 on its axis, so the pool of light has no hard rim.
    const double spot = c > edge ? smoothstep01((c - edge) / (1 - edge)) : 0;

    const double facing = std::max(0.0, light.ByWhite ? normal.Y : -normal.Y);
    const double back = std::max(0.0, 1 - facing);
    // The factors multiply, so outside the cone nothing of the lit term is left and the shade lies
    // between 0.006 and 0.02, from the two glows.
    const double lit =
        light.Strength * spot * (kFacingFloor + (1 - kFacingFloor) * facing) * diffuse;
    return clamp(lit + kBackGlow * back + kBaseGlow, 0, 1);
}

double capturedFaceGray(const Settings& s, bool pieceWhite, bool byWhite, Vec3 point, Vec3 normal) {
    return capturedFaceGray(capturedSpotlightFor(s, byWhite), pieceWhite, point, normal);
}

double capturedFaceGray(const CapturedSpotlight& light, bool pieceWhite, Vec3 point, Vec3 normal) {
    const double tone = pieceWhite ? kWhitePieceGray : kBlackPieceGray;
    // Brightness counts here and in light.Strength, so before clamping a factor of 0.6 scales the
    // lit term by 0.36 but the glows by 0.6.
    return clamp((kGrayFloor + kGrayGain * capturedSpotlightShade(light, point, normal)) * tone *
                     light.Brightness,
                 0, 1);
}
