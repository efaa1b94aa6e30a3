#include "hand/contact_envelope.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/scalar.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kMinBins = 24;
// Keeps a sample at the very top inside the top level.
constexpr double kTopFraction = 0.999999;
// Half the side of the window of cells radiusAt looks at.
constexpr int kWindowReach = 2;

bool isFinite(Vec3 p) {
    return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z);
}

int levelOf(const PieceContactEnvelope& e, double z) {
    double f = clamp((z - e.MinZ) / (e.MaxZ - e.MinZ), 0, kTopFraction);
    return static_cast<int>(std::floor(e.HeightBins * f));
}

int sectorOf(const PieceContactEnvelope& e, double x, double y) {
    double a = std::atan2(y, x);
    if (!std::isfinite(a)) return 0;
    if (a < 0) a += kTwoPi;
    int sector = static_cast<int>(std::floor(e.AngleBins * a / kTwoPi)) % e.AngleBins;
    return sector < 0 ? sector + e.AngleBins : sector;
}

void addSample(PieceContactEnvelope& e, Vec3 p) {
    if (!isFinite(p)) return;
    int level = levelOf(e, p.Z);
    int sector = sectorOf(e, p.X, p.Y);
    double r = std::hypot(p.X, p.Y);
    double& cell = e.CellRadii[static_cast<size_t>(level) * e.AngleBins + sector];
    cell = std::max(cell, r);
    e.LevelRadii[level] = std::max(e.LevelRadii[level], r);
}

// Empty levels take the linear interpolation of the nearest sampled (or already filled) levels
// below and above, or a copy of the only one there is.
void fillEmptyLevels(std::vector<double>& levels) {
    const int count = static_cast<int>(levels.size());
    for (int i = 0; i < count; ++i) {
        if (levels[i] > 0) continue;
        int below = i - 1;
        while (below >= 0 && !(levels[below] > 0))
            --below;
        int above = i + 1;
        while (above < count && !(levels[above] > 0))
            ++above;
        bool hasBelow = below >= 0;
        bool hasAbove = above < count;
        if (hasBelow && hasAbove) {
            double g = static_cast<double>(i - below) / (above - below);
            levels[i] = (1 - g) * levels[below] + g * levels[above];
        } else if (hasBelow) {
            levels[i] = levels[below];
        } else if (hasAbove) {
            levels[i] = levels[above];
        }
    }
}

}  // namespace

PieceContactEnvelope makePieceContactEnvelope(const Mesh* mesh, int heightBins, int angleBins) {
    const double inf = std::numeric_limits<double>::infinity();
    PieceContactEnvelope e{inf, -inf, std::max(heightBins, kMinBins), std::max(angleBins, kMinBins),
                           {},  {}};
    if (!mesh || mesh->Faces.empty()) return e;
    for (const Triangle& t : mesh->Faces) {
        for (Vec3 p : {t.A, t.B, t.C}) {
            if (!isFinite(p)) continue;
            e.MinZ = std::min(e.MinZ, p.Z);
            e.MaxZ = std::max(e.MaxZ, p.Z);
        }
    }
    if (!(e.MaxZ > e.MinZ)) return e;

    e.CellRadii.assign(static_cast<size_t>(e.HeightBins) * e.AngleBins, 0);
    e.LevelRadii.assign(e.HeightBins, 0);
    for (const Triangle& t : mesh->Faces) {
        const Vec3 samples[7] = {t.A,
                                 t.B,
                                 t.C,
                                 mul(add(t.A, t.B), 0.5),
                                 mul(add(t.B, t.C), 0.5),
                                 mul(add(t.C, t.A), 0.5),
                                 mul(add(add(t.A, t.B), t.C), 1.0 / 3)};
        for (Vec3 p : samples)
            addSample(e, p);
    }
    fillEmptyLevels(e.LevelRadii);
    return e;
}

double PieceContactEnvelope::radiusAt(double x, double y, double z) const {
    if (CellRadii.empty() || !(MinZ < MaxZ)) return 0;
    if (!(z >= MinZ && z <= MaxZ)) return 0;  // also refuses a z that is not a number
    const int level = levelOf(*this, z);
    const int sector = sectorOf(*this, x, y);
    // The window's sectors, wrapped round once; the hand fitting asks this for every vertex.
    int sectors[2 * kWindowReach + 1];
    for (int k = 0; k <= 2 * kWindowReach; ++k) {
        int s = sector - kWindowReach + k;
        sectors[k] = ((s % AngleBins) + AngleBins) % AngleBins;
    }
    double best = 0;
    for (int l = std::max(level - kWindowReach, 0);
         l <= std::min(level + kWindowReach, HeightBins - 1); ++l) {
        const double* row = &CellRadii[static_cast<size_t>(l) * AngleBins];
        for (int s : sectors)
            best = std::max(best, row[s]);
    }
    if (best <= 0 && level < static_cast<int>(LevelRadii.size())) return LevelRadii[level];
    return best;
}
