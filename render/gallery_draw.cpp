/*
 * Turns a captured piece's mesh, place in the row and spotlight into the greys and opacities its
 * drawing needs. A placement gathers the transform, scale, yaw sines and light once; each point
 * and normal is then carried through it to the gallery's grey formula. The greys are kept per row
 * and index together with the inputs they came from, and are computed again when an input differs.
 * Fading is left out of those inputs, as it enters through the separate overlay and inverse
 * strengths.
 */
#include "render/gallery_draw.h"

#include <algorithm>
#include <cmath>

#include "render/face_normals.h"

namespace {

constexpr double kOverlayShare = 0.18;  // of the dimmed brightness, so the lines stay faint
constexpr double kWhiteOverlayGray = 0.72;
constexpr double kBlackOverlayGray = 0.32;
constexpr double kInverseGrayMax = 0.35;  // fainter than the board's inverted lines
constexpr double kZeroNormalSq = 1e-12;
constexpr double kSkippedFace = -1;  // a grey never falls below 0

// Gathers what the greys depend on, for comparison with the kept set. The corner normals are
// represented by their address and count, not their contents, so this stays cheap for a large
// mesh.
CapturedShadeInputs shadeInputsFor(const Settings& s, SmoothNormalCaches& normals,
                                   const CapturedPieceDisplay& entry,
                                   const CapturedPlacement& place) {
    const bool smoothed = s.ShadingStyle == Shading::Smoothed;
    const std::vector<TriangleVertexNormals>* corners =
        smoothed ? &smoothTriangleNormalsForMesh(normals, entry.Mesh) : nullptr;
    return {meshFacesStamp(entry.Mesh),
            smoothed,
            s.SmoothingAmount,
            corners ? corners->data() : nullptr,
            corners ? corners->size() : 0,
            entry.White,
            place};
}

bool sameVec(Vec3 a, Vec3 b) {
    return a.X == b.X && a.Y == b.Y && a.Z == b.Z;
}

// Compares exactly, without a tolerance, so a sliding piece is shaded anew as its x changes and a
// resting one is not. Anything new that affects the greys must be added here and to the gathered
// inputs, or stale greys would be returned.
bool sameInputs(const CapturedShadeInputs& a, const CapturedShadeInputs& b) {
    const CapturedPlacement& p = a.Place;
    const CapturedPlacement& q = b.Place;
    return sameMeshFaces(a.Faces, b.Faces) && a.Smoothed == b.Smoothed &&
           a.SmoothingAmount == b.SmoothingAmount && a.Corners == b.Corners &&
           a.CornerCount == b.CornerCount && a.White == b.White && p.Transform.X == q.Transform.X &&
           p.Transform.Y == q.Transform.Y && p.Transform.Z == q.Transform.Z &&
           p.Transform.Yaw == q.Transform.Yaw && p.Scale == q.Scale && p.CosYaw == q.CosYaw &&
           p.SinYaw == q.SinYaw && p.Light.ByWhite == q.Light.ByWhite &&
           sameVec(p.Light.Position, q.Light.Position) && sameVec(p.Light.Axis, q.Light.Axis) &&
           p.Light.ConeEdge == q.Light.ConeEdge && p.Light.Strength == q.Light.Strength &&
           p.Light.Brightness == q.Light.Brightness;
}

}  // namespace

// The layout of the result depends on the shading style: smoothed gives three greys per face in
// the order A, B, C, so face j starts at 3 * j; flat gives one per face. A missing mesh gives an
// empty list.
std::vector<double> capturedSolidGrays(const Settings& s, SmoothNormalCaches& normals,
                                       const CapturedPieceDisplay& entry,
                                       const CapturedPlacement& place) {
    std::vector<double> grays;
    if (!entry.Mesh) return grays;
    const std::vector<Triangle>& faces = entry.Mesh->Faces;
    if (s.ShadingStyle == Shading::Smoothed) {
        const std::vector<SmoothedFaceNormals>& blended =
            smoothedFaceNormalsForMesh(normals, s, entry.Mesh);
        // Taking the shorter length keeps both lists within bounds should they differ; faces
        // beyond it get no greys.
        const size_t count = std::min(faces.size(), blended.size());
        grays.reserve(3 * count);
        for (size_t j = 0; j < count; ++j) {
            grays.push_back(capturedGrayAt(entry, place, faces[j].A, blended[j].A));
            grays.push_back(capturedGrayAt(entry, place, faces[j].B, blended[j].B));
            grays.push_back(capturedGrayAt(entry, place, faces[j].C, blended[j].C));
        }
        return grays;
    }
    grays.reserve(faces.size());
    for (const Triangle& t : faces) {
        const Vec3 n = faceNormal(t);
        if (dot(n, n) < kZeroNormalSq) {
            // A face too thin to have a normal still takes a slot, so that entry j goes on
            // belonging to face j; the negative value cannot be mistaken for a real grey.
            grays.push_back(kSkippedFace);
            continue;
        }
        const Vec3 centroid = mul(add(add(t.A, t.B), t.C), 1.0 / 3);
        grays.push_back(capturedGrayAt(entry, place, centroid, n));
    }
    return grays;
}

// The index must not be negative. The returned reference points into the row's storage, so a later
// call with a higher index in the same row can invalidate it when the row grows.
const std::vector<double>& capturedSolidGraysKept(KeptGalleryGrays& kept, const Settings& s,
                                                  SmoothNormalCaches& normals, bool byWhite,
                                                  int index, const CapturedPieceDisplay& entry,
                                                  const CapturedPlacement& place) {
    std::vector<KeptGrays>& row = byWhite ? kept.WhiteRow : kept.BlackRow;
    if (index >= static_cast<int>(row.size())) row.resize(index + 1);
    KeptGrays& slot = row[index];
    // This runs even when the greys turn out to be reusable, because the corner normals have to be
    // fetched before their address can be compared.
    const CapturedShadeInputs inputs = shadeInputsFor(s, normals, entry, place);
    if (slot.Valid && sameInputs(slot.Inputs, inputs)) return slot.Grays;
    slot.Grays = capturedSolidGrays(s, normals, entry, place);
    slot.Inputs = inputs;
    slot.Valid = true;
    return slot.Grays;
}

CapturedPlacement capturedPlacementFor(const Settings& s, const CapturedRow& list, int index,
                                       double sceneTime) {
    // An index outside the list falls back to White's row, and the transform then gives that row's
    // centre.
    const bool byWhite =
        index >= 0 && index < static_cast<int>(list.size()) ? list[index].CapturedByWhite : true;
    const CapturedPieceTransform t = capturedPieceTransform(list, index, byWhite, sceneTime);
    return {t, capturedPieceScaleFactor(s), std::cos(t.Yaw), std::sin(t.Yaw),
            capturedSpotlightFor(s, byWhite)};
}

// Scales, turns about the vertical axis, then moves; the order matters, as the offset must be
// neither scaled nor turned. With scale 0.5, a yaw of pi and the place (2, -5.25, 0.02), the local
// point (1, 0, 0) lands at (1.5, -5.25, 0.02).
Vec3 capturedPlacedPoint(const CapturedPlacement& place, Vec3 local) {
    const double s = place.Scale;
    return {s * local.X * place.CosYaw - s * local.Y * place.SinYaw + place.Transform.X,
            s * local.X * place.SinYaw + s * local.Y * place.CosYaw + place.Transform.Y,
            s * local.Z + place.Transform.Z};
}

// A direction takes the turn alone: the scale is the same on all axes and so does not tilt it, and
// its length stays as it was, which the shading relies on.
Vec3 capturedTurnedNormal(const CapturedPlacement& place, Vec3 local) {
    return {local.X * place.CosYaw - local.Y * place.SinYaw,
            local.X * place.SinYaw + local.Y * place.CosYaw, local.Z};
}

double capturedGrayAt(const CapturedPieceDisplay& entry, const CapturedPlacement& place,
                      Vec3 localPoint, Vec3 localNormal) {
    return capturedFaceGray(place.Light, entry.White, capturedPlacedPoint(place, localPoint),
                            capturedTurnedNormal(place, localNormal));
}

// An amount of 0 counts as flat here, although the greys still come three per face whenever the
// style is smoothed.
bool capturedSmoothShadeModel(const Settings& s) {
    return s.ShadingStyle == Shading::Smoothed && s.SmoothingAmount > 0;
}

double capturedOverlayAlpha(const Settings& s, const CapturedPieceDisplay& entry,
                            double sceneTime) {
    // Opacity is a percentage: 50 at full brightness after the fade gives 50 * 0.18 / 100 = 0.09.
    return capturedDisplayAlpha(entry, sceneTime) * s.WireOverlayOpacity *
           (capturedPieceBrightnessFactor(s) * kOverlayShare) / 100.0;
}

double capturedOverlayGray(bool pieceWhite) {
    return pieceWhite ? kWhiteOverlayGray : kBlackOverlayGray;
}

double capturedInverseGray(const Settings& s, const CapturedPieceDisplay& entry, double sceneTime) {
    // The fade scales the grey itself here, reaching at most 0.35 at full brightness.
    return capturedDisplayAlpha(entry, sceneTime) * capturedPieceBrightnessFactor(s) *
           kInverseGrayMax;
}
