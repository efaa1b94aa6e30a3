/*
 * Sweeps a profile around the z axis into a triangle mesh with its wireframe edges. Each profile
 * point becomes a ring of n points or one point on the axis. Neighbouring rings are joined by a
 * band, and a full ring at either end gets a flat cap. All full rings start at the same angle, so
 * points with equal indices line up and the bands can pair them by index.
 */
#include "geometry/revolved.h"

#include <algorithm>
#include <cmath>

#include "geometry/scalar.h"

namespace {

// The ring of one profile point: a single axis point, or n points counter-clockwise from +x
// seen from above.
struct Ring {
    std::vector<Vec3> Points;
    bool Full;
};

// With n = 4 the points stand at 0, 90, 180 and 270 degrees. The first is not repeated at the end,
// so loops over a ring wrap the index. An n of zero or less gives a full ring without points,
// which adds nothing to the mesh.
Ring ringFor(ProfilePoint p, int n) {
    if (p.Radius <= kOnAxisRadius) return {{{0, 0, p.Height}}, false};
    Ring ring{{}, true};
    ring.Points.reserve(std::max(n, 0));
    for (int j = 0; j < n; ++j) {
        double theta = j * (2 * kPi) / n;
        ring.Points.push_back({p.Radius * std::cos(theta), p.Radius * std::sin(theta), p.Height});
    }
    return ring;
}

void appendBand(Mesh& mesh, const Ring& lowerRing, const Ring& upperRing) {
    const std::vector<Vec3>& lower = lowerRing.Points;
    const std::vector<Vec3>& upper = upperRing.Points;
    // The fan from a lower axis point takes the upper edge backwards, next before j, to keep its
    // normals pointing away from the axis. Two axis points in a row match no branch and add
    // nothing.
    if (!lowerRing.Full && upperRing.Full) {
        const Vec3 p = lower[0];
        const size_t count = upper.size();
        for (size_t j = 0; j < count; ++j) {
            mesh.Segments.push_back({p, upper[j]});
            mesh.Faces.push_back({p, upper[(j + 1) % count], upper[j]});
        }
    } else if (lowerRing.Full && !upperRing.Full) {
        const Vec3 p = upper[0];
        const size_t count = lower.size();
        for (size_t j = 0; j < count; ++j) {
            mesh.Segments.push_back({lower[j], p});
            mesh.Faces.push_back({lower[j], lower[(j + 1) % count], p});
        }
    } else if (lowerRing.Full && upperRing.Full) {
        // Each quad is split along the diagonal from lower j to upper next; that diagonal stays
        // out of Segments, so the wireframe shows only rings and meridians.
        const size_t m = std::min(lower.size(), upper.size());
        for (size_t j = 0; j < m; ++j) {
            const size_t next = (j + 1) % m;
            mesh.Segments.push_back({lower[j], upper[j]});
            mesh.Faces.push_back({lower[j], lower[next], upper[next]});
            mesh.Faces.push_back({lower[j], upper[next], upper[j]});
        }
    }
}

}  // namespace

Mesh makeRevolvedMesh(const Profile& profile, int n) {
    Mesh mesh;
    // Enough for every ring full; the piece builders append their added solids after this.
    const size_t ringCount = profile.size(), around = static_cast<size_t>(std::max(n, 0));
    // Three full rings of 8 points give 24 ring edges and 16 meridians, 40 of the 48 reserved.
    mesh.Segments.reserve(around * (2 * ringCount));
    mesh.Faces.reserve(around * (2 * ringCount + 2));
    std::vector<Ring> rings;
    rings.reserve(profile.size());
    for (ProfilePoint p : profile) {
        rings.push_back(ringFor(p, n));
        if (!rings.back().Full) continue;
        const std::vector<Vec3>& ring = rings.back().Points;
        for (size_t j = 0; j < ring.size(); ++j)
            mesh.Segments.push_back({ring[j], ring[(j + 1) % ring.size()]});
    }
    for (size_t k = 0; k + 1 < rings.size(); ++k)
        appendBand(mesh, rings[k], rings[k + 1]);

    // The bottom cap runs against the ring's order so that it faces down. An end on the axis needs
    // no cap, as its fan already closes the body.
    if (!rings.empty() && rings.front().Full) {
        const std::vector<Vec3>& ring = rings.front().Points;
        const Vec3 centre{0, 0, profile.front().Height};
        for (size_t j = 0; j < ring.size(); ++j)
            mesh.Faces.push_back({centre, ring[(j + 1) % ring.size()], ring[j]});
    }
    if (!rings.empty() && rings.back().Full) {
        const std::vector<Vec3>& ring = rings.back().Points;
        const Vec3 centre{0, 0, profile.back().Height};
        for (size_t j = 0; j < ring.size(); ++j)
            mesh.Faces.push_back({centre, ring[j], ring[(j + 1) % ring.size()]});
    }
    return mesh;
}
