// Turned stand-ins for the piece meshes, for the hand's tests, benchmark and pose pictures: the
// outline profiles of the six pieces revolved without their added solids (the knight borrows the
// bishop's outline). Header-only so tests, benchmarks and tools can share it.
#pragma once

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "chess/pieces.h"
#include "geometry/scalar.h"
#include "geometry/vec.h"

// (radius, height) points from the bottom up.
using StandInProfile = std::vector<std::pair<double, double>>;

inline Mesh makeTurnedStandIn(const StandInProfile& profile, int segments) {
    auto at = [&](size_t i, int k) {
        double a = 2 * kPi * k / segments;
        return Vec3{profile[i].first * std::cos(a), profile[i].first * std::sin(a),
                    profile[i].second};
    };
    Mesh m;
    auto face = [&](Vec3 a, Vec3 b, Vec3 c) {
        if (length(cross(sub(b, a), sub(c, a))) > 1e-12) m.Faces.push_back({a, b, c});
    };
    Vec3 bottom = {0, 0, profile.front().second};
    for (int k = 0; k < segments; ++k)
        face(bottom, at(0, k + 1), at(0, k));
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        for (int k = 0; k < segments; ++k) {
            face(at(i, k), at(i, k + 1), at(i + 1, k + 1));
            face(at(i, k), at(i + 1, k + 1), at(i + 1, k));
        }
    }
    Vec3 top = {0, 0, profile.back().second};
    for (int k = 0; k < segments; ++k)
        face(top, at(profile.size() - 1, k), at(profile.size() - 1, k + 1));
    return m;
}

inline StandInProfile standInProfile(PieceKind kind) {
    if (kind == PieceKind::Pawn) {
        return {{0.2, 0},     {0.265, 0.05}, {0.27, 0.12}, {0.205, 0.19}, {0.155, 0.36},
                {0.115, 0.6}, {0.165, 0.7},  {0.155, 0.8}, {0.105, 0.87}, {0, 0.92}};
    }
    if (kind == PieceKind::Rook) {
        return {{0.35, 0},   {0.43, 0.07}, {0.42, 0.15}, {0.3, 0.23},  {0.265, 0.43},
                {0.27, 0.7}, {0.33, 0.78}, {0.35, 0.84}, {0.35, 1.055}};
    }
    if (kind == PieceKind::Queen) {
        return {{0.35, 0},     {0.42, 0.065},  {0.41, 0.15},  {0.285, 0.23}, {0.235, 0.45},
                {0.195, 0.67}, {0.275, 0.77},  {0.305, 0.84}, {0.235, 0.91}, {0.315, 0.99},
                {0.33, 1.045}, {0.255, 1.105}, {0.08, 1.39}};
    }
    if (kind == PieceKind::King) {
        return {{0.37, 0},    {0.45, 0.07}, {0.44, 0.16}, {0.31, 0.24}, {0.27, 0.49}, {0.23, 0.77},
                {0.31, 0.89}, {0.25, 0.98}, {0.15, 1.07}, {0.12, 1.14}, {0.06, 1.45}};
    }
    // Bishop, and the knight's stand-in.
    return {{0.34, 0},    {0.42, 0.07}, {0.42, 0.16}, {0.29, 0.23}, {0.24, 0.5},
            {0.18, 0.69}, {0.27, 0.79}, {0.25, 0.91}, {0.16, 1.1},  {0, 1.24}};
}

inline Mesh standInPieceMesh(PieceKind kind, int segments = 15) {
    return makeTurnedStandIn(standInProfile(kind), segments);
}

// A plain upright cylinder: radius r, height h.
inline Mesh standInCylinder(double r, double h, int segments = 24) {
    return makeTurnedStandIn({{r, 0}, {r, h}}, segments);
}
