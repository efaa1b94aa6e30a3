/*
 * Scans a mesh's triangle corners twice: once for its extents, then to sort the corners of the
 * upper half into horizontal slices, whose widest gives the grip height and radius. The lookups
 * below read the resulting map and never measure anything themselves. The single-value getters go
 * through gripPieceFor, so a kind absent from the map gets the default target, while
 * pieceGripTarget reports the absence.
 */
#include "hand/grip_targets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr int kSliceCount = 48;
// Counts triangle corners, so a vertex shared by three triangles is enough on its own.
constexpr int kMinPointsPerSlice = 3;
constexpr double kWidthTie = 1e-6;
constexpr PieceGripTarget kDefaultTarget = {1, 0.25, 0.5, 1};

// The infinite bounds let the first point set both ends; an empty slice has no usable width or
// mean.
struct Slice {
    int Count = 0;
    double SumZ = 0;
    double MinX = std::numeric_limits<double>::infinity();
    double MaxX = -std::numeric_limits<double>::infinity();
    double MinY = std::numeric_limits<double>::infinity();
    double MaxY = -std::numeric_limits<double>::infinity();
};

}  // namespace

PieceGripTarget measureUpperHalfGripTarget(const Mesh* mesh) {
    if (!mesh || mesh->Faces.empty()) return kDefaultTarget;
    const double inf = std::numeric_limits<double>::infinity();
    Vec3 lo{inf, inf, inf};
    Vec3 hi{-inf, -inf, -inf};
    auto widen = [&](Vec3 p) {
        lo = {std::min(lo.X, p.X), std::min(lo.Y, p.Y), std::min(lo.Z, p.Z)};
        hi = {std::max(hi.X, p.X), std::max(hi.Y, p.Y), std::max(hi.Z, p.Z)};
    };
    for (const Triangle& t : mesh->Faces) {
        widen(t.A);
        widen(t.B);
        widen(t.C);
    }
    const double pieceWidth = std::max(hi.X - lo.X, hi.Y - lo.Y);
    const double pieceHeight = hi.Z - lo.Z;
    // Keeps the measured extents even when no grip slice can be found; only height and radius are
    // defaults.
    PieceGripTarget fallback = {1, 0.25, pieceWidth, pieceHeight};
    // A flat mesh would make span zero, and the binning divides by it.
    if (!std::isfinite(lo.Z) || !std::isfinite(hi.Z) || lo.Z >= hi.Z) return fallback;

    const double mid = lo.Z + 0.5 * (hi.Z - lo.Z);
    const double span = hi.Z - mid;
    std::array<Slice, kSliceCount> slices;
    auto add = [&](Vec3 p) {
        if (p.Z < mid) return;
        // With z from 0 to 2, mid and span are 1: z 1.5 falls in bin 24, and the top at z 2 gives
        // 48, clamped to 47.
        int bin = static_cast<int>(std::floor((p.Z - mid) / span * kSliceCount));
        bin = std::clamp(bin, 0, kSliceCount - 1);
        Slice& s = slices[bin];
        ++s.Count;
        s.SumZ += p.Z;
        s.MinX = std::min(s.MinX, p.X);
        s.MaxX = std::max(s.MaxX, p.X);
        s.MinY = std::min(s.MinY, p.Y);
        s.MaxY = std::max(s.MaxY, p.Y);
    };
    for (const Triangle& t : mesh->Faces) {
        add(t.A);
        add(t.B);
        add(t.C);
    }

    double bestWidth = -1;
    double bestHeight = 0;
    for (const Slice& s : slices) {
        if (s.Count < kMinPointsPerSlice) continue;
        double width = std::max(s.MaxX - s.MinX, s.MaxY - s.MinY);
        double height = s.SumZ / s.Count;
        // Widths within kWidthTie count as equal, so after 0.5 at height 1.1, a slice of 0.5000005
        // at 1.4 leaves the grip at 1.1.
        bool wider = width > bestWidth + kWidthTie;
        bool lowerTie = std::fabs(width - bestWidth) <= kWidthTie && height < bestHeight;
        if (wider || lowerTie) {
            bestWidth = width;
            bestHeight = height;
        }
    }
    // Still -1 when every slice had too few corners.
    if (bestWidth <= 0) return fallback;
    return {bestHeight, bestWidth * 0.5, pieceWidth, pieceHeight};
}

std::optional<PieceGripTarget> pieceGripTarget(const GripTargets& targets, PieceKind kind) {
    auto it = targets.find(kind);
    if (it == targets.end()) return std::nullopt;
    return it->second;
}

GripPiece gripPieceFor(const GripTargets& targets, PieceKind kind) {
    return {kind, pieceGripTarget(targets, kind).value_or(kDefaultTarget)};
}

double pieceGripHeight(const GripTargets& targets, PieceKind kind) {
    return gripPieceFor(targets, kind).Target.Height;
}

double pieceOverallWidth(const GripTargets& targets, PieceKind kind) {
    return gripPieceFor(targets, kind).Target.PieceWidth;
}

double pieceOverallHeight(const GripTargets& targets, PieceKind kind) {
    return gripPieceFor(targets, kind).Target.PieceHeight;
}

double pieceGripRadius(const GripTargets& targets, PieceKind kind) {
    return gripPieceFor(targets, kind).Target.Radius;
}
