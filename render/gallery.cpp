/*
 * Keeps the two rows of captured pieces and works out where each piece stands, how far its slide
 * and fade have gone, and how grey its faces look under the row's spotlight. Recording a capture
 * fixes the ends and start of the slides; later queries derive place and opacity from the entry
 * and the scene time, so nothing has to be advanced per frame. The rows are global state, and the
 * settings and the scene's pieces are read from globals too. Shading goes from a row's spotlight
 * to the shade at a point and then to the face's grey.
 */
#include "render/gallery.h"

#include <algorithm>
#include <cmath>

#include "geometry/scalar.h"
#include "hand/grip_targets.h"
#include "scene/scene.h"
#include "settings/settings.h"

std::vector<CapturedPieceDisplay> capturedByWhiteDisplays;
std::vector<CapturedPieceDisplay> capturedByBlackDisplays;

namespace {

constexpr double kPi = 3.14159265358979323846;

constexpr double kRowDistance = 5.25;  // each row stands behind its own edge of the board
constexpr double kDisplayHeight = 0.02;
constexpr double kSlotMargin = 0.18;  // added to every scaled piece width
constexpr double kSlotGap = 0.1;      // between neighbouring slots
constexpr double kSlideSec = 0.42;
constexpr double kFadeInSec = 0.42;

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

std::vector<CapturedPieceDisplay>& rowOf(bool byWhite) {
    return byWhite ? capturedByWhiteDisplays : capturedByBlackDisplays;
}

double slotWidth(const CapturedPieceDisplay& entry) {
    return pieceOverallWidth(entry.Kind) * capturedPieceScaleFactor() + kSlotMargin;
}

}  // namespace

double capturedRowY(bool byWhite) {
    return byWhite ? -kRowDistance : kRowDistance;
}

double capturedPieceScaleFactor() {
    return clamp(settings.CapturedPieceScale / 100.0, 0.1, 1);
}

double capturedPieceBrightnessFactor() {
    // Dimness works as a percentage that takes away up to 0.8: 50 gives 1 - 0.4 = 0.6, and 100
    // gives the floor of 0.2.
    return clamp(1 - 0.8 * settings.CapturedPieceDimness / 100.0, 0.2, 1);
}

double capturedSpotlightIntensityFactor() {
    return clamp(settings.CapturedSpotlightIntensity / 100.0, 0, 1);
}

Vec3 capturedSpotlightPosition(bool byWhite) {
    // The inset changes sign with the row so that both lights move towards the board: y is -5.25 +
    // 1.95 = -3.3 for White's row and 3.3 for Black's.
    const double y = capturedRowY(byWhite) + (byWhite ? kSpotlightInset : -kSpotlightInset);
    return {0, y, kSpotlightHeight};
}

double capturedDisplayAlpha(const CapturedPieceDisplay& entry, double sceneTime) {
    // A start of 0 or less means no fade, so a piece captured at scene time 0 shows fully at once.
    if (entry.FadeInStart <= 0) return 1;
    return smoother(clamp((sceneTime - entry.FadeInStart) / kFadeInSec, 0, 1));
}

double smoothstep01(double x) {
    const double v = clamp(x, 0, 1);
    return v * v * (3 - 2 * v);
}

std::vector<double> capturedRowLayoutXs(const std::vector<CapturedPieceDisplay>& list) {
    std::vector<double> widths;
    widths.reserve(list.size());
    double total = 0;
    for (const CapturedPieceDisplay& entry : list) {
        widths.push_back(slotWidth(entry));
        total += widths.back();
    }
    // The size is unsigned, so size - 1 on an empty row would wrap round to a huge count of gaps.
    if (!list.empty()) total += kSlotGap * (list.size() - 1);

    std::vector<double> xs;
    xs.reserve(list.size());
    double x = -total / 2;
    for (double w : widths) {
        xs.push_back(x + w / 2);
        x += w + kSlotGap;
    }
    return xs;
}

double capturedDisplayX(const CapturedPieceDisplay& entry, double sceneTime) {
    if (entry.AnimStart <= 0) return entry.AnimToX;
    const double d = smoother(clamp((sceneTime - entry.AnimStart) / kSlideSec, 0, 1));
    return entry.AnimFromX + d * (entry.AnimToX - entry.AnimFromX);
}

void recordCapturedPiece(int pieceIndex, bool capturedByWhite, double sceneTime) {
    if (pieceIndex < 0 || pieceIndex >= static_cast<int>(pieces.size())) return;
    std::vector<CapturedPieceDisplay>& row = rowOf(capturedByWhite);
    // Each entry's present x has to be read before the loop below overwrites its start and target;
    // a piece caught in mid-slide then goes on from where it stands instead of jumping.
    for (CapturedPieceDisplay& entry : row)
        entry.AnimFromX = capturedDisplayX(entry, sceneTime);

    const PieceInstance& piece = pieces[pieceIndex];
    // The three zeros stand in for the slide's ends and start, which are filled in once the row,
    // with this piece in it, has been laid out.
    CapturedPieceDisplay added{piece.Mesh, piece.White, piece.Kind, piece.Rot, capturedByWhite,
                               0,          0,           0,          sceneTime};
    row.push_back(added);

    const std::vector<double> xs = capturedRowLayoutXs(row);
    for (size_t i = 0; i < row.size(); ++i) {
        row[i].AnimStart = sceneTime;
        row[i].AnimToX = xs[i];
    }
    // Starting the newcomer at its own target keeps it still while it fades in; its neighbours
    // slide to make room.
    row.back().AnimFromX = xs.back();
}

void clearCapturedDisplays() {
    capturedByWhiteDisplays.clear();
    capturedByBlackDisplays.clear();
}

CapturedPieceTransform capturedPieceTransform(const std::vector<CapturedPieceDisplay>& list,
                                              int index, bool byWhite, double sceneTime) {
    const double y = capturedRowY(byWhite);
    // An index outside the row yields the row's centre with the half turn alone, so callers need
    // not check it first.
    if (index < 0 || index >= static_cast<int>(list.size())) return {0, y, kDisplayHeight, kPi};
    const CapturedPieceDisplay& entry = list[index];
    return {capturedDisplayX(entry, sceneTime), y, kDisplayHeight, kPi + entry.Rot};
}

CapturedSpotlight capturedSpotlightFor(bool byWhite) {
    CapturedSpotlight light;
    light.ByWhite = byWhite;
    light.Position = capturedSpotlightPosition(byWhite);
    light.Axis = normalize({0, capturedRowY(byWhite) - light.Position.Y, -kSpotlightDrop});
    light.ConeEdge = std::cos(kSpotlightConeHalfAngle);
    light.Brightness = capturedPieceBrightnessFactor();
    light.Strength = light.Brightness * kSpotGain * capturedSpotlightIntensityFactor();
    return light;
}

double capturedSpotlightShade(bool byWhite, Vec3 point, Vec3 normal) {
    return capturedSpotlightShade(capturedSpotlightFor(byWhite), point, normal);
}

// The normal must have unit length, since its dot products are used as cosines. The beam's light
// is the product of cone, facing and diffuse terms, so a zero in the cone or diffuse term leaves
// just the small glows.
double capturedSpotlightShade(const CapturedSpotlight& light, Vec3 point, Vec3 normal) {
    // The unit vector from the light to the point is the one towards the light, negated: one
    // square root and division serve both terms, with the same bits as two.
    const Vec3 toLight = normalize(sub(light.Position, point));
    // The wrap moves the point of no light from a cosine of 0 to -0.18: a face edge-on to the
    // light still gets 0.18 / 1.18, about 0.15, and one squarely towards it gets 1.
    const double diffuse = clamp((dot(normal, toLight) + kDiffuseWrap) / (1 + kDiffuseWrap), 0, 1);

    // Cosine of the angle between the beam's axis and the ray to the point; it is 1 on the axis
    // and falls to ConeEdge at the rim, where the smoothstep reaches 0 without a hard border.
    const double c = std::max(0.0, -dot(light.Axis, toLight));
    const double edge = light.ConeEdge;
    const double spot = c > edge ? smoothstep01((c - edge) / (1 - edge)) : 0;

    // Faces turned towards the board count as facing: +Y for White's row, -Y for Black's. A facing
    // of 0 keeps 0.13 of the beam and gains the full back glow.
    const double facing = std::max(0.0, light.ByWhite ? normal.Y : -normal.Y);
    const double back = std::max(0.0, 1 - facing);
    const double lit =
        light.Strength * spot * (kFacingFloor + (1 - kFacingFloor) * facing) * diffuse;
    return clamp(lit + kBackGlow * back + kBaseGlow, 0, 1);
}

double capturedFaceGray(bool pieceWhite, bool byWhite, Vec3 point, Vec3 normal) {
    return capturedFaceGray(capturedSpotlightFor(byWhite), pieceWhite, point, normal);
}

double capturedFaceGray(const CapturedSpotlight& light, bool pieceWhite, Vec3 point, Vec3 normal) {
    const double tone = pieceWhite ? kWhitePieceGray : kBlackPieceGray;
    // Brightness is already a factor of the light's strength, so before clamping the beam's part
    // falls with its square (0.6 gives 0.36), while the glows and the grey floor fall with it
    // once.
    return clamp((kGrayFloor + kGrayGain * capturedSpotlightShade(light, point, normal)) * tone *
                     light.Brightness,
                 0, 1);
}
