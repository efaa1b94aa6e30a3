#include "hand/contact_envelope.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/scalar.h"

namespace {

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
    if (a < 0) a += 2 * kPi;
    int sector = static_cast<int>(std::floor(e.AngleBins * a / (2 * kPi))) % e.AngleBins;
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

// For each cell, the largest cell in the window of levels and sectors around it, sectors wrapping
// round, or its level's radius where the whole window is empty. The window is searched along the
// sectors first, then along the levels.
std::vector<double> windowRadii(const PieceContactEnvelope& e) {
    const size_t bins = static_cast<size_t>(e.AngleBins);
    std::vector<double> alongSectors(e.CellRadii.size(), 0);
    for (size_t level = 0; level < static_cast<size_t>(e.HeightBins); ++level) {
        const double* row = &e.CellRadii[level * bins];
        for (int sector = 0; sector < e.AngleBins; ++sector) {
            double best = 0;
            for (int k = -kWindowReach; k <= kWindowReach; ++k)
                best =
                    std::max(best, row[((sector + k) % e.AngleBins + e.AngleBins) % e.AngleBins]);
            alongSectors[level * bins + static_cast<size_t>(sector)] = best;
        }
    }
    std::vector<double> radii(e.CellRadii.size(), 0);
    for (int level = 0; level < e.HeightBins; ++level) {
        const int lo = std::max(level - kWindowReach, 0);
        const int hi = std::min(level + kWindowReach, e.HeightBins - 1);
        for (size_t sector = 0; sector < bins; ++sector) {
            double best = 0;
            for (int l = lo; l <= hi; ++l)
                best = std::max(best, alongSectors[static_cast<size_t>(l) * bins + sector]);
            radii[static_cast<size_t>(level) * bins + sector] =
                best > 0 ? best : e.LevelRadii[level];
        }
    }
    return radii;
}

}  // namespace

PieceContactEnvelope makePieceContactEnvelope(const Mesh* mesh, int heightBins, int angleBins) {
    const double inf = std::numeric_limits<double>::infinity();
    PieceContactEnvelope e{
        inf, -inf, std::max(heightBins, kMinBins), std::max(angleBins, kMinBins), {}, {}, {}};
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
    e.WindowRadii = windowRadii(e);
    return e;
}

double PieceContactEnvelope::radiusAt(double x, double y, double z) const {
    if (WindowRadii.empty() || !(MinZ < MaxZ)) return 0;
    if (!(z >= MinZ && z <= MaxZ)) return 0;  // also refuses a z that is not a number
    return WindowRadii[static_cast<size_t>(levelOf(*this, z)) * AngleBins + sectorOf(*this, x, y)];
}
