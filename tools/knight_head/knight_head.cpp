// knight_head: models the knight's carved head and neck and writes it as the indexed triangle
// table data/knight_head_table.cpp, optionally with OBJ files for looking at it (the head alone,
// and the head standing on the knight's turned base).
//
//   knight_head TABLE.cpp [OBJ_DIR]
//
// The model is a tube of cross-section rings ("stations"). Each ring lies in the plane through a
// point of the back/top outline and a point of the front/under outline of the side view, and is
// symmetric about x = 0. The tube rises from a flared foot hidden inside the base, climbs the
// neck, turns over the poll and runs down the face to the muzzle, which the nose and the lips
// close. Locks of the mane stand out of the crest, and two cupped ears rise from the poll. Only
// the +x half is modelled; the -x half is its mirror image. The program checks the surface (a
// clean, outward-wound disk open only at the foot, inside the bounds) and fails if it is not.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "geometry/scalar.h"

namespace {

struct P3 {
    double x = 0, y = 0, z = 0;
};

P3 operator+(P3 a, P3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
P3 operator-(P3 a, P3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
P3 operator*(P3 a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
double dot(P3 a, P3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
P3 cross(P3 a, P3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double len(P3 a) {
    return std::sqrt(dot(a, a));
}

// ---------------------------------------------------------------------------------------------
// The model, in the piece-local frame: z up, the base centred on the origin with its top cap at
// z = 0.23 (radius 0.29), the muzzle toward +y.

// A point of the side view (the mirror plane x = 0): y toward the muzzle, z up.
struct Side {
    double y, z;
};

// A point of a ring's +x half: t runs from the ring's back/top point (0) to its front/under
// point (1) in the side view, w is the half-width x there.
struct HalfPoint {
    double t, w;
};

// A cross-section ring: its back/top and front/under points on the mirror plane and the +x half
// between them, listed from the back to the front.
struct Station {
    Side back;
    Side front;
    std::vector<HalfPoint> half;
};

// The foot ring closes the tube inside the base: 15 points (a centre point at the back, seven
// pairs, and an edge across the mirror plane at the front) below the top cap.
constexpr int kFootPairs = 7;
constexpr double kFootRadius = 0.325;
constexpr double kFootCentreY = -0.02;
constexpr double kFootZ = 0.186;
constexpr int kFootLowestPair = 4;  // the pair replaced by the fixed lowest points

// Fixed points of the outline, slightly off mirror image: the two lowest points (inside the
// base) and the two ear tips.
constexpr P3 kFootRight = {0.336272, 0.010761, 0.181098};
constexpr P3 kFootLeft = {-0.336239, 0.010812, 0.181122};
constexpr P3 kEarTipRight = {0.166645, 0.076829, 1.326994};
constexpr P3 kEarTipLeft = {-0.165005, 0.076807, 1.32729};

// The bounds the surface keeps to; the fixed points and the mane's furthest lock reach them.
constexpr P3 kBoundsLow = {-0.336239, -0.397706, 0.181098};
constexpr P3 kBoundsHigh = {0.336272, 0.396834, 1.32729};

// clang-format off
// Stations from the neck's base up the mane, over the poll and down the face. Neck rings are
// roughly level; from the jowls on they stand across the head, from the face line to the jaw.
// The first half point behind the crest is kept narrow so the crest stands as a ridge.
const std::vector<Station> kStations = {
    // neck base, just above the base's top cap
    {{-0.23, 0.236}, {0.19, 0.236},
     {{0.3, 0.235}, {0.64, 0.235}, {0.89, 0.15}}},
    // chest
    {{-0.285, 0.40}, {0.235, 0.37},
     {{0.12, 0.038}, {0.3, 0.185}, {0.62, 0.19}, {0.88, 0.11}}},
    {{-0.33, 0.57}, {0.185, 0.52},
     {{0.12, 0.036}, {0.4, 0.17}, {0.8, 0.145}}},
    // throat
    {{-0.365, 0.76}, {0.10, 0.63},
     {{0.12, 0.032}, {0.32, 0.15}, {0.62, 0.155}, {0.88, 0.1}}},
    {{-0.36, 0.93}, {0.065, 0.70},
     {{0.12, 0.032}, {0.32, 0.14}, {0.62, 0.155}, {0.88, 0.105}}},
    {{-0.30, 1.07}, {0.07, 0.75},
     {{0.12, 0.032}, {0.34, 0.13}, {0.65, 0.16}, {0.9, 0.11}}},
    {{-0.18, 1.17}, {0.10, 0.78},
     {{0.12, 0.034}, {0.34, 0.12}, {0.65, 0.16}, {0.9, 0.115}}},
    // behind the ears, over the jowls
    {{-0.05, 1.215}, {0.15, 0.79},
     {{0.06, 0.085}, {0.25, 0.13}, {0.55, 0.165}, {0.8, 0.155}, {0.96, 0.085}}},
    // the poll, in front of the ears
    {{0.07, 1.215}, {0.20, 0.785},
     {{0.06, 0.1}, {0.25, 0.135}, {0.55, 0.16}, {0.8, 0.145}, {0.96, 0.08}}},
    // brow ridge over the eyes
    {{0.17, 1.175}, {0.25, 0.78},
     {{0.08, 0.12}, {0.24, 0.155}, {0.5, 0.14}, {0.8, 0.125}, {0.95, 0.075}}},
    {{0.25, 1.10}, {0.29, 0.775},
     {{0.1, 0.08}, {0.3, 0.105}, {0.55, 0.115}, {0.8, 0.105}, {0.95, 0.07}}},
    // nose, and the nostrils flaring on the muzzle
    {{0.315, 1.025}, {0.33, 0.775},
     {{0.12, 0.075}, {0.4, 0.095}, {0.7, 0.095}, {0.93, 0.065}}},
    {{0.365, 0.955}, {0.37, 0.78},
     {{0.12, 0.07}, {0.38, 0.1}, {0.7, 0.085}, {0.93, 0.06}}},
};

// The locks of the mane: points on the mirror plane standing out behind the crest between
// station `gap` and the next. The one at the back of the neck is the furthest point back.
struct ManeLock {
    int gap;
    Side at;
};
const std::vector<ManeLock> kManeLocks = {
    {1, {-0.334, 0.49}},  {2, {-0.377, 0.67}},  {3, {-0.397706, 0.85}},
    {4, {-0.358, 1.015}}, {5, {-0.262, 1.143}}, {6, {-0.127, 1.218}},
};
// clang-format on

// The ears stand on the quad between stations kEarStation and kEarStation + 1 and between their
// first two half points. The front face is cupped: a point pressed from the front face's centre
// toward the back face's centre by this fraction.
constexpr int kEarStation = 7;
constexpr double kEarCupDepth = 0.45;

// The eyes: a point set into the side of the head under the brow, splitting the triangle of the
// band between station kEyeStation and the next that lies nearest to it.
constexpr int kEyeStation = 9;
constexpr P3 kEye = {0.175, 0.215, 1.05};

// The muzzle: the nose fans from its tip down to the half point kMouthHalf of the last station,
// the lips from the mouth corner pressed in below it.
constexpr Side kNoseTip = {0.396834, 0.90};
constexpr Side kMouth = {0.33, 0.835};
constexpr int kMouthHalf = 2;

// ---------------------------------------------------------------------------------------------
// Building the half surface

// A vertex of the half model. Right vertices (x > 0) have a mirrored left twin with the same
// place in the left run; centre vertices lie on the mirror plane.
enum class Run { Right, Centre, Left };
struct Handle {
    Run run;
    int k;
};

bool operator==(Handle a, Handle b) {
    return a.run == b.run && a.k == b.k;
}

Handle mirror(Handle h) {
    if (h.run == Run::Right) return {Run::Left, h.k};
    if (h.run == Run::Left) return {Run::Right, h.k};
    return h;
}

struct HalfModel {
    std::vector<P3> right;
    std::vector<P3> centre;
    // Triangles of the right half, each written with its mirror image, and triangles that are
    // their own mirror image (across the plane), written once.
    std::vector<std::array<Handle, 3>> halfTriangles;
    std::vector<std::array<Handle, 3>> selfMirrored;

    Handle addRight(P3 p) {
        right.push_back(p);
        return {Run::Right, static_cast<int>(right.size()) - 1};
    }
    Handle addCentre(Side s) {
        centre.push_back({0, s.y, s.z});
        return {Run::Centre, static_cast<int>(centre.size()) - 1};
    }
    P3 point(Handle h) const {
        if (h.run == Run::Right) return right[h.k];
        if (h.run == Run::Centre) return centre[h.k];
        P3 p = right[h.k];
        return {-p.x, p.y, p.z};
    }
    // Corners in outward winding order.
    void triangle(Handle a, Handle b, Handle c) {
        bool acrossPlane = a.run == Run::Left || b.run == Run::Left || c.run == Run::Left;
        if (acrossPlane)
            selfMirrored.push_back({a, b, c});
        else
            halfTriangles.push_back({a, b, c});
    }
};

// A ring's path over the +x half, from its back to its front: starting and ending on centre
// points, or on a right point whose mirror twin continues the ring across the plane.
using Path = std::vector<Handle>;

// The band between two rings, lower path a and upper path b, both running counter-clockwise
// seen from the upper side. Equal paths make quads split along their shorter diagonal (one quad
// may be left open for an ear); unequal ones advance by their fraction of the way.
void stitch(HalfModel& m, const Path& a, const Path& b, int openQuad = -1) {
    auto d = [&](Handle p, Handle q) { return len(m.point(p) - m.point(q)); };
    if (a.size() == b.size()) {
        for (size_t i = 0; i + 1 < a.size(); ++i) {
            if (static_cast<int>(i) == openQuad) continue;
            if (d(a[i], b[i + 1]) <= d(a[i + 1], b[i])) {
                m.triangle(a[i], a[i + 1], b[i + 1]);
                m.triangle(a[i], b[i + 1], b[i]);
            } else {
                m.triangle(a[i], a[i + 1], b[i]);
                m.triangle(a[i + 1], b[i + 1], b[i]);
            }
        }
        return;
    }
    size_t i = 0, j = 0;
    while (i + 1 < a.size() || j + 1 < b.size()) {
        double fa = (i + 1.0) / (a.size() - 1.0), fb = (j + 1.0) / (b.size() - 1.0);
        bool advanceA = j + 1 >= b.size() || (i + 1 < a.size() && fa <= fb);
        if (advanceA) {
            m.triangle(a[i], a[i + 1], b[j]);
            ++i;
        } else {
            m.triangle(a[i], b[j + 1], b[j]);
            ++j;
        }
    }
}

// Splits the half triangle on the edge p-q at the new point l (its mirror image follows).
bool splitEdge(HalfModel& m, Handle p, Handle q, Handle l) {
    for (size_t n = 0; n < m.halfTriangles.size(); ++n) {
        std::array<Handle, 3> t = m.halfTriangles[n];
        for (int e = 0; e < 3; ++e) {
            Handle a = t[e], b = t[(e + 1) % 3], x = t[(e + 2) % 3];
            if ((a == p && b == q) || (a == q && b == p)) {
                m.halfTriangles[n] = {a, l, x};
                m.halfTriangles.push_back({l, b, x});
                return true;
            }
        }
    }
    return false;
}

// An ear on an open quad (corners counter-clockwise seen from outside, the last two along the
// front): a four-sided spike to the tip, its front face cupped.
void buildEar(HalfModel& m, std::array<Handle, 4> base, P3 tip) {
    Handle t = m.addRight(tip);
    P3 q0 = m.point(base[0]), q1 = m.point(base[1]), q2 = m.point(base[2]), q3 = m.point(base[3]);
    P3 frontCentre = (q2 + q3 + tip) * (1.0 / 3.0);
    P3 backCentre = (q0 + q1 + tip) * (1.0 / 3.0);
    Handle cup = m.addRight(frontCentre + (backCentre - frontCentre) * kEarCupDepth);
    m.triangle(base[0], base[1], t);
    m.triangle(base[1], base[2], t);
    m.triangle(base[2], base[3], cup);
    m.triangle(base[3], t, cup);
    m.triangle(t, base[2], cup);
    m.triangle(base[3], base[0], t);
}

// Splits the half triangle of the band between two rings that lies nearest to p (by its
// centroid) into three around the new point p.
void splitNearestTriangle(HalfModel& m, const Path& a, const Path& b, P3 p) {
    size_t best = 0;
    double bestDistance = 1e9;
    for (size_t n = 0; n < m.halfTriangles.size(); ++n) {
        const std::array<Handle, 3>& t = m.halfTriangles[n];
        int inA = 0, inB = 0;
        for (Handle h : t) {
            inA += std::count(a.begin(), a.end(), h) > 0;
            inB += std::count(b.begin(), b.end(), h) > 0;
        }
        if (inA + inB != 3 || inA == 0 || inB == 0) continue;
        P3 c = (m.point(t[0]) + m.point(t[1]) + m.point(t[2])) * (1.0 / 3.0);
        if (len(c - p) < bestDistance) {
            bestDistance = len(c - p);
            best = n;
        }
    }
    std::array<Handle, 3> t = m.halfTriangles[best];
    Handle h = m.addRight(p);
    m.halfTriangles[best] = {t[0], t[1], h};
    m.halfTriangles.push_back({t[1], t[2], h});
    m.halfTriangles.push_back({t[2], t[0], h});
}

P3 sidePoint(Side s) {
    return {0, s.y, s.z};
}

Path addStation(HalfModel& m, const Station& s) {
    P3 back = sidePoint(s.back), front = sidePoint(s.front);
    Path path;
    path.push_back(m.addCentre(s.back));
    for (const HalfPoint& h : s.half) {
        P3 p = back + (front - back) * h.t;
        p.x = h.w;
        path.push_back(m.addRight(p));
    }
    path.push_back(m.addCentre(s.front));
    return path;
}

struct Built {
    HalfModel half;
    Handle footLowest;
    Handle earTip;
};

Built buildHalfModel() {
    Built out;
    HalfModel& m = out.half;
    Path foot;
    foot.push_back(m.addCentre({kFootCentreY - kFootRadius, kFootZ}));
    for (int k = 1; k <= kFootPairs; ++k) {
        double a = -kPi / 2 + k * (kPi / (kFootPairs + 0.5));
        P3 p = {kFootRadius * std::cos(a), kFootCentreY + kFootRadius * std::sin(a), kFootZ};
        if (k == kFootLowestPair) p = kFootRight;
        foot.push_back(m.addRight(p));
        if (k == kFootLowestPair) out.footLowest = foot.back();
    }
    std::vector<Path> rings;
    for (const Station& s : kStations)
        rings.push_back(addStation(m, s));

    // Foot to the neck base, the front closed across the plane.
    stitch(m, foot, rings[0]);
    m.triangle(foot.back(), mirror(foot.back()), rings[0].back());
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        int open = static_cast<int>(i) == kEarStation ? 1 : -1;
        stitch(m, rings[i], rings[i + 1], open);
    }
    for (const ManeLock& lock : kManeLocks) {
        Handle l = m.addCentre(lock.at);
        if (!splitEdge(m, rings[lock.gap].front(), rings[lock.gap + 1].front(), l)) {
            std::fprintf(stderr, "knight_head: no crest edge for the lock at gap %d\n", lock.gap);
            std::exit(1);
        }
    }
    const Path& behind = rings[kEarStation];
    const Path& ahead = rings[kEarStation + 1];
    out.earTip = {Run::Right, static_cast<int>(m.right.size())};
    buildEar(m, {behind[1], behind[2], ahead[2], ahead[1]}, kEarTipRight);

    splitNearestTriangle(m, rings[kEyeStation], rings[kEyeStation + 1], kEye);

    const Path& last = rings.back();
    Handle nose = m.addCentre(kNoseTip);
    Handle mouth = m.addCentre(kMouth);
    int split = kMouthHalf + 1;
    for (int k = 0; k < split; ++k)
        m.triangle(nose, last[k], last[k + 1]);
    m.triangle(nose, last[split], mouth);
    for (size_t k = split; k + 1 < last.size(); ++k)
        m.triangle(mouth, last[k], last[k + 1]);
    return out;
}

// ---------------------------------------------------------------------------------------------
// The indexed table

struct Table {
    std::vector<P3> vertices;
    std::vector<std::array<int, 3>> triangles;
};

// Six decimals, as written to the table, so the checks see what the program will read.
double written(double v) {
    double r = std::round(v * 1e6) / 1e6;
    return r == 0 ? 0.0 : r;
}

// Vertices in three runs: right, centre, left (each left vertex the mirror of the right one in
// the same place); the half triangles each followed by its mirror image, then those across the
// plane.
Table indexTable(const Built& built) {
    const HalfModel& m = built.half;
    int rightCount = static_cast<int>(m.right.size());
    int centreCount = static_cast<int>(m.centre.size());
    auto index = [&](Handle h) {
        if (h.run == Run::Right) return h.k;
        if (h.run == Run::Centre) return rightCount + h.k;
        return rightCount + centreCount + h.k;
    };
    Table t;
    for (P3 p : m.right)
        t.vertices.push_back(p);
    for (P3 p : m.centre)
        t.vertices.push_back(p);
    for (P3 p : m.right)
        t.vertices.push_back({-p.x, p.y, p.z});
    t.vertices[index(mirror(built.footLowest))] = kFootLeft;
    t.vertices[index(mirror(built.earTip))] = kEarTipLeft;
    for (P3& p : t.vertices)
        p = {written(p.x), written(p.y), written(p.z)};
    for (const auto& tri : m.halfTriangles) {
        t.triangles.push_back({index(tri[0]), index(tri[1]), index(tri[2])});
        t.triangles.push_back(
            {index(mirror(tri[0])), index(mirror(tri[2])), index(mirror(tri[1]))});
    }
    for (const auto& tri : m.selfMirrored)
        t.triangles.push_back({index(tri[0]), index(tri[1]), index(tri[2])});
    return t;
}

// ---------------------------------------------------------------------------------------------
// Checks

constexpr int kVertexCount = 163;
constexpr int kTriangleCount = 309;
constexpr int kEdgeCount = 471;
constexpr int kFootEdgeCount = 15;
constexpr double kBaseTopZ = 0.23;
constexpr double kSmallestArea = 1e-5;

// Strict test for two triangles that share no corner: does an edge of one pass through the
// other?
bool segmentHitsTriangle(P3 p, P3 q, P3 a, P3 b, P3 c) {
    P3 n = cross(b - a, c - a);
    double dp = dot(p - a, n), dq = dot(q - a, n);
    if ((dp > 0 && dq > 0) || (dp < 0 && dq < 0) || dp == dq) return false;
    P3 x = p + (q - p) * (dp / (dp - dq));
    double s0 = dot(cross(b - a, x - a), n), s1 = dot(cross(c - b, x - b), n),
           s2 = dot(cross(a - c, x - c), n);
    return (s0 > 0 && s1 > 0 && s2 > 0) || (s0 < 0 && s1 < 0 && s2 < 0);
}

bool selfIntersects(const Table& t) {
    for (size_t i = 0; i < t.triangles.size(); ++i) {
        for (size_t j = i + 1; j < t.triangles.size(); ++j) {
            const auto &u = t.triangles[i], &v = t.triangles[j];
            bool shared = false;
            for (int a : u)
                for (int b : v)
                    shared = shared || a == b;
            if (shared) continue;
            P3 U[3] = {t.vertices[u[0]], t.vertices[u[1]], t.vertices[u[2]]};
            P3 V[3] = {t.vertices[v[0]], t.vertices[v[1]], t.vertices[v[2]]};
            for (int e = 0; e < 3; ++e) {
                if (segmentHitsTriangle(U[e], U[(e + 1) % 3], V[0], V[1], V[2]) ||
                    segmentHitsTriangle(V[e], V[(e + 1) % 3], U[0], U[1], U[2])) {
                    std::fprintf(stderr, "knight_head: triangles %zu and %zu intersect\n", i, j);
                    return true;
                }
            }
        }
    }
    return false;
}

// Volume enclosed by the surface with its foot closed by a fan from the foot's centroid.
double closedVolume(const Table& t, const std::vector<std::pair<int, int>>& footEdges) {
    P3 centroid;
    for (auto& e : footEdges)
        centroid = centroid + t.vertices[e.first] * (1.0 / footEdges.size());
    double v = 0;
    auto add = [&](P3 a, P3 b, P3 c) { v += dot(a, cross(b, c)) / 6.0; };
    for (auto& tri : t.triangles)
        add(t.vertices[tri[0]], t.vertices[tri[1]], t.vertices[tri[2]]);
    for (auto& e : footEdges)
        add(t.vertices[e.second], t.vertices[e.first], centroid);
    return v;
}

bool check(const Table& t) {
    bool ok = true;
    auto fail = [&](const char* what) {
        std::fprintf(stderr, "knight_head: %s\n", what);
        ok = false;
    };
    if (t.vertices.size() != kVertexCount) fail("wrong vertex count");
    if (t.triangles.size() != kTriangleCount) fail("wrong triangle count");
    std::map<std::pair<int, int>, int> directed;
    for (auto& tri : t.triangles) {
        for (int e = 0; e < 3; ++e)
            directed[{tri[e], tri[(e + 1) % 3]}]++;
        P3 a = t.vertices[tri[0]], b = t.vertices[tri[1]], c = t.vertices[tri[2]];
        if (len(cross(b - a, c - a)) / 2 < kSmallestArea) fail("a triangle is (nearly) flat");
    }
    std::map<std::pair<int, int>, int> undirected;
    std::vector<std::pair<int, int>> footEdges;
    for (auto& d : directed) {
        if (d.second != 1) fail("a directed edge is used twice: winding not consistent");
        undirected[{std::min(d.first.first, d.first.second),
                    std::max(d.first.first, d.first.second)}]++;
        if (!directed.count({d.first.second, d.first.first})) footEdges.push_back(d.first);
    }
    if (undirected.size() != kEdgeCount) fail("wrong edge count");
    if (footEdges.size() != kFootEdgeCount) fail("wrong number of open edges");
    for (auto& e : footEdges) {
        if (t.vertices[e.first].z >= kBaseTopZ || t.vertices[e.second].z >= kBaseTopZ)
            fail("an open edge shows above the base");
    }
    // The open edges must make one loop.
    std::map<int, int> next;
    for (auto& e : footEdges)
        next[e.first] = e.second;
    int start = footEdges.empty() ? 0 : footEdges[0].first, steps = 0;
    for (int v = start; steps == 0 || v != start; ++steps) {
        if (!next.count(v) || steps > kFootEdgeCount) {
            fail("the open edges are not one loop");
            break;
        }
        v = next[v];
    }
    for (P3 p : t.vertices) {
        if (p.x < kBoundsLow.x || p.y < kBoundsLow.y || p.z < kBoundsLow.z || p.x > kBoundsHigh.x ||
            p.y > kBoundsHigh.y || p.z > kBoundsHigh.z)
            fail("a vertex lies outside the bounds");
    }
    double volume = closedVolume(t, footEdges);
    if (volume <= 0) fail("the surface is wound inward");
    if (selfIntersects(t)) fail("the surface passes through itself");
    std::fprintf(
        stderr, "knight_head: %zu vertices, %zu triangles, %zu edges (%zu open), volume %.5f\n",
        t.vertices.size(), t.triangles.size(), undirected.size(), footEdges.size(), volume);
    return ok;
}

// ---------------------------------------------------------------------------------------------
// Output

// Shortest text of a value already rounded to six decimals.
std::string number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6f", v);
    std::string s = buffer;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

bool writeTable(const std::string& path, const Table& t) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    std::fprintf(f,
                 "// Generated by tools/knight_head (knight_head.cpp): do not edit by hand; change "
                 "the model\n"
                 "// there and rerun it from the repository root:\n"
                 "//   cmake --build --preset linux --target knight_head\n"
                 "//   build/linux/tools/knight_head/knight_head data/knight_head_table.cpp\n"
                 "// The knight's head and neck: vertices right of the mirror plane x = 0 first, "
                 "then those on\n"
                 "// it, then the left ones; triangles wound outward, the surface open only at its "
                 "foot inside\n"
                 "// the base.\n"
                 "#include \"geometry/knight_head_table.h\"\n\n"
                 "// clang-format off\n"
                 "const double knightHeadVertices[kKnightHeadVertexCount][3] = {\n");
    for (P3 p : t.vertices)
        std::fprintf(f, "    {%s, %s, %s},\n", number(p.x).c_str(), number(p.y).c_str(),
                     number(p.z).c_str());
    std::fprintf(f, "};\n\nconst int knightHeadTriangles[kKnightHeadTriangleCount][3] = {\n");
    for (size_t i = 0; i < t.triangles.size(); i += 6) {
        std::fprintf(f, "   ");
        for (size_t k = i; k < std::min(i + 6, t.triangles.size()); ++k)
            std::fprintf(f, " {%d, %d, %d},", t.triangles[k][0], t.triangles[k][1],
                         t.triangles[k][2]);
        std::fprintf(f, "\n");
    }
    std::fprintf(f, "};\n// clang-format on\n");
    return std::fclose(f) == 0;
}

// The knight's turned base as the piece builder makes it at the finest detail (15 segments).
Table knightBase() {
    const std::vector<std::pair<double, double>> profile = {
        {0.34, 0}, {0.42, 0.07}, {0.42, 0.16}, {0.29, 0.23}};
    const int n = 15;
    Table b;
    for (auto& point : profile) {
        for (int j = 0; j < n; ++j) {
            double a = j * 2 * kPi / n;
            b.vertices.push_back(
                {point.first * std::cos(a), point.first * std::sin(a), point.second});
        }
    }
    int bottom = static_cast<int>(b.vertices.size()), top = bottom + 1;
    b.vertices.push_back({0, 0, profile.front().second});
    b.vertices.push_back({0, 0, profile.back().second});
    int rings = static_cast<int>(profile.size());
    for (int k = 0; k + 1 < rings; ++k) {
        for (int j = 0; j < n; ++j) {
            int j1 = (j + 1) % n, l = k * n, u = (k + 1) * n;
            b.triangles.push_back({l + j, l + j1, u + j1});
            b.triangles.push_back({l + j, u + j1, u + j});
        }
    }
    int last = (rings - 1) * n;
    for (int j = 0; j < n; ++j) {
        b.triangles.push_back({bottom, (j + 1) % n, j});
        b.triangles.push_back({top, last + j, last + (j + 1) % n});
    }
    return b;
}

bool writeObj(const std::string& path, const std::vector<const Table*>& parts) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    int offset = 1;
    for (const Table* t : parts) {
        for (P3 p : t->vertices)
            std::fprintf(f, "v %.6f %.6f %.6f\n", p.x, p.y, p.z);
        for (auto& tri : t->triangles)
            std::fprintf(f, "f %d %d %d\n", tri[0] + offset, tri[1] + offset, tri[2] + offset);
        offset += static_cast<int>(t->vertices.size());
    }
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: knight_head TABLE.cpp [OBJ_DIR]\n");
        return 2;
    }
    Table head = indexTable(buildHalfModel());
    if (!check(head)) return 1;
    if (!writeTable(argv[1], head)) {
        std::fprintf(stderr, "knight_head: cannot write %s\n", argv[1]);
        return 1;
    }
    if (argc > 2) {
        std::string dir = argv[2];
        Table base = knightBase();
        if (!writeObj(dir + "/knight_head.obj", {&head}) ||
            !writeObj(dir + "/knight_on_base.obj", {&head, &base})) {
            std::fprintf(stderr, "knight_head: cannot write the OBJ files in %s\n", dir.c_str());
            return 1;
        }
    }
    return 0;
}
