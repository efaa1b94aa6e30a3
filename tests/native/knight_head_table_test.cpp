// The knight's head-and-neck table: a clean surface, wound outward, open only at a foot hidden in
// the base, inside its bounds, through its fixed points and mirror-symmetric about x = 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "geometry/knight_head_table.h"
#include "geometry/scalar.h"
#include "geometry/vec.h"

namespace {

// Checks an indexed triangle table by arithmetic on its numbers, with nothing drawn. vertex() and
// triple() turn table rows into values; directedEdges() counts edges by direction, and openEdges()
// keeps those with no reverse, which the tests treat as the foot's rim. The hiding test pairs
// baseRadius() with insidePolygon(), and the self-crossing test runs segmentHitsTriangle() over
// pairs of triangles. The tests share only constant tables, so their order does not matter, but
// vertex() does not check its index, so the later results mean something only while the index test
// passes.
constexpr double kBaseTopZ = 0.23;
// Serves two purposes: the largest distance between a vertex and its mirror partner, and the
// largest |x| that still counts as lying on the mirror plane.
constexpr double kMirrorTolerance = 0.001;

Vec3 vertex(int i) {
    return {knightHeadVertices[i][0], knightHeadVertices[i][1], knightHeadVertices[i][2]};
}

std::array<int, 3> triple(int t) {
    return {knightHeadTriangles[t][0], knightHeadTriangles[t][1], knightHeadTriangles[t][2]};
}

// Directed edges of all triangles, with the number of times each is used.
std::map<std::pair<int, int>, int> directedEdges() {
    // The key keeps its direction, so {3, 7} and {7, 3} are separate entries; both the winding
    // check and openEdges() depend on that.
    std::map<std::pair<int, int>, int> edges;
    for (int t = 0; t < kKnightHeadTriangleCount; ++t) {
        std::array<int, 3> v = triple(t);
        for (int e = 0; e < 3; ++e)
            edges[{v[e], v[(e + 1) % 3]}]++;
    }
    return edges;
}

// The directed edges whose reverse no triangle uses: the rim of the open foot.
std::vector<std::pair<int, int>> openEdges() {
    std::map<std::pair<int, int>, int> edges = directedEdges();
    std::vector<std::pair<int, int>> open;
    // Triangles (0, 1, 2) and (2, 1, 3) cancel along 1-2 and leave 0-1, 2-0, 1-3 and 3-2 open. The
    // lookup uses count(), because operator[] would insert the missing reverse edge into the map
    // being walked.
    for (const auto& e : edges)
        if (!edges.count({e.first.second, e.first.first})) open.push_back(e.first);
    return open;
}

// Radius of the knight's turned base at height z (its profile, linear between the points).
double baseRadius(double z) {
    // Each row is {radius, height}, with heights rising. At z = 0.195 the last segment gives f =
    // 0.035 / 0.07 = 0.5 and a radius of 0.42 - 0.5 * 0.13 = 0.355.
    const double profile[4][2] = {{0.34, 0}, {0.42, 0.07}, {0.42, 0.16}, {0.29, 0.23}};
    for (int k = 0; k + 1 < 4; ++k) {
        // Both ends are inclusive so that the top height 0.23 itself still finds the last segment;
        // the cap check asks for exactly that height.
        if (z >= profile[k][1] && z <= profile[k + 1][1]) {
            double f = (z - profile[k][1]) / (profile[k + 1][1] - profile[k][1]);
            return profile[k][0] + f * (profile[k + 1][0] - profile[k][0]);
        }
    }
    // A height off the profile gets radius 0, for which insidePolygon() rejects every point, so a
    // vertex below the base fails the test.
    return 0;
}

// Is (x, y) inside the base's n-gon of circumradius r (corners at angles j·2π/n)?
bool insidePolygon(double x, double y, double r, int n) {
    for (int j = 0; j < n; ++j) {
        // The angle points at the middle of side j, which lies r * cos(pi / n) from the centre.
        // For r = 0.29 and n = 8 that is about 0.268, clearly less than the circumradius. A point
        // exactly on a side counts as outside.
        double a = (j + 0.5) * 2 * kPi / n;
        if (x * std::cos(a) + y * std::sin(a) >= r * std::cos(kPi / n)) return false;
    }
    return true;
}

// Finds where the segment meets the triangle's plane, then asks whether that point lies strictly
// within all three sides. Contact with a side or corner gives a zero and is no hit.
bool segmentHitsTriangle(Vec3 p, Vec3 q, Vec3 a, Vec3 b, Vec3 c) {
    // The normal is left unnormalised: only signs and the ratio dp / (dp - dq) are used, and its
    // length cancels out of both.
    Vec3 n = cross(sub(b, a), sub(c, a));
    double dp = dot(sub(p, a), n), dq = dot(sub(q, a), n);
    // Equal distances mean a segment parallel to the plane or lying in it; leaving here also keeps
    // the division below from having a zero divisor.
    if ((dp > 0 && dq > 0) || (dp < 0 && dq < 0) || dp == dq) return false;
    // With dp = 2 and dq = -1 the crossing lies 2 / 3 of the way from p to q.
    Vec3 x = add(p, mul(sub(q, p), dp / (dp - dq)));
    double s0 = dot(cross(sub(b, a), sub(x, a)), n), s1 = dot(cross(sub(c, b), sub(x, b)), n),
           s2 = dot(cross(sub(a, c), sub(x, c)), n);
    return (s0 > 0 && s1 > 0 && s2 > 0) || (s0 < 0 && s1 < 0 && s2 < 0);
}

TEST(KnightHeadTable, TriplesIndexTheTableWithThreeDistinctCornersOfNonZeroArea) {
    for (int t = 0; t < kKnightHeadTriangleCount; ++t) {
        std::array<int, 3> v = triple(t);
        for (int i : v) {
            EXPECT_GE(i, 0) << "triangle " << t;
            EXPECT_LT(i, kKnightHeadVertexCount) << "triangle " << t;
        }
        EXPECT_NE(v[0], v[1]) << "triangle " << t;
        EXPECT_NE(v[1], v[2]) << "triangle " << t;
        EXPECT_NE(v[0], v[2]) << "triangle " << t;
        // EXPECT failures do not end the test, so a bad index must be skipped here before vertex()
        // reads outside the table.
        if (std::min({v[0], v[1], v[2]}) < 0 ||
            std::max({v[0], v[1], v[2]}) >= kKnightHeadVertexCount)
            continue;
        Vec3 n = cross(sub(vertex(v[1]), vertex(v[0])), sub(vertex(v[2]), vertex(v[0])));
        EXPECT_GT(length(n) / 2, 1e-5) << "triangle " << t << " is (nearly) flat";
    }
}

TEST(KnightHeadTable, IsOneConsistentlyWoundSurfaceOpenOnlyAtOneFootLoop) {
    std::map<std::pair<int, int>, int> directed = directedEdges();
    std::map<std::pair<int, int>, int> undirected;
    for (const auto& e : directed) {
        EXPECT_EQ(e.second, 1) << "edge " << e.first.first << "-" << e.first.second
                               << " runs the same way in two triangles";
        // Both directions fall on one key with the smaller index first, so an edge between two
        // triangles sums to 2 and a rim edge to 1.
        undirected[{std::min(e.first.first, e.first.second),
                    std::max(e.first.first, e.first.second)}] += e.second;
    }
    int shared = 0, single = 0;
    for (const auto& e : undirected) {
        if (e.second == 2) ++shared;
        if (e.second == 1) ++single;
    }
    // The three numbers belong together: 456 + 15 = 471 edges, and 2 * 456 + 15 = 927 triangle
    // sides, which makes 309 triangles. A change to the table's topology has to update them as a
    // set.
    EXPECT_EQ(undirected.size(), 471u);
    EXPECT_EQ(shared, 456);
    EXPECT_EQ(single, 15);

    // The open edges chain into a single loop through 15 distinct vertices.
    std::vector<std::pair<int, int>> open = openEdges();
    ASSERT_EQ(open.size(), 15u);
    std::map<int, int> next;
    for (const auto& e : open)
        next[e.first] = e.second;
    // Two open edges leaving the same vertex would overwrite each other in the map and make it
    // smaller than 15.
    ASSERT_EQ(next.size(), 15u);
    int v = open[0].first, steps = 0;
    // Returning to the start after fewer than 15 steps reveals several loops, such as one of 7 and
    // one of 8. The step limit ends a walk caught in a cycle that misses the start.
    do {
        // Without this check next[v] would insert a missing vertex with the value 0 and quietly
        // carry on from vertex 0.
        ASSERT_TRUE(next.count(v));
        v = next[v];
        ++steps;
    } while (v != open[0].first && steps <= 15);
    EXPECT_EQ(steps, 15);
}

TEST(KnightHeadTable, EnclosesPositiveVolumeWithItsFootClosed) {
    std::vector<std::pair<int, int>> open = openEdges();
    ASSERT_FALSE(open.empty());
    Vec3 centroid;
    // Averages the rim by taking the start of each open edge, which visits each rim vertex once
    // when the rim is a single loop.
    for (const auto& e : open)
        centroid = add(centroid, mul(vertex(e.first), 1.0 / open.size()));
    double volume = 0;
    for (int t = 0; t < kKnightHeadTriangleCount; ++t) {
        std::array<int, 3> v = triple(t);
        // Adds the signed volume of the tetrahedron from the origin to this triangle. The sum is
        // independent of the origin only for a closed surface, so the foot has to be closed below.
        volume += dot(vertex(v[0]), cross(vertex(v[1]), vertex(v[2]))) / 6;
    }
    // The closing fan runs each rim edge backwards, from second to first, so that it matches the
    // winding of the triangle on the other side.
    for (const auto& e : open)
        volume += dot(vertex(e.second), cross(vertex(e.first), centroid)) / 6;
    EXPECT_GT(volume, 0.05);
}

TEST(KnightHeadTable, SurfaceNeverPassesThroughItself) {
    for (int i = 0; i < kKnightHeadTriangleCount; ++i) {
        for (int j = i + 1; j < kKnightHeadTriangleCount; ++j) {
            std::array<int, 3> u = triple(i), w = triple(j);
            bool sharesCorner = false;
            for (int a : u)
                for (int b : w)
                    sharesCorner = sharesCorner || a == b;
            // Triangles with a common corner touch there by design, and rounding could report that
            // touch as a crossing.
            if (sharesCorner) continue;
            for (int e = 0; e < 3; ++e) {
                EXPECT_FALSE(segmentHitsTriangle(vertex(u[e]), vertex(u[(e + 1) % 3]), vertex(w[0]),
                                                 vertex(w[1]), vertex(w[2])))
                    << "triangles " << i << " and " << j;
            }
        }
    }
}

TEST(KnightHeadTable, FootHidesInsideTheBaseAtEveryPolygonDetail) {
    for (const auto& e : openEdges()) {
        EXPECT_LT(vertex(e.first).Z, kBaseTopZ);
    }
    for (int n : {8, 10, 15}) {
        for (int i = 0; i < kKnightHeadVertexCount; ++i) {
            Vec3 p = vertex(i);
            // Vertices at or above the top are meant to be seen; only those lower down must fit
            // within the radius at their own height.
            if (p.Z >= kBaseTopZ) continue;
            EXPECT_TRUE(insidePolygon(p.X, p.Y, baseRadius(p.Z), n))
                << "vertex " << i << " shows outside the base at n = " << n;
        }
        // Where the surface rises through the top cap, it does so inside the cap.
        for (const auto& e : directedEdges()) {
            Vec3 p = vertex(e.first.first), q = vertex(e.first.second);
            // Keeps just the edges with one end on each side of the cap height, which also
            // guarantees q.Z - p.Z is not zero. From 0.19 to 0.27 the crossing is at 0.04 / 0.08 =
            // 0.5.
            if ((p.Z < kBaseTopZ) == (q.Z < kBaseTopZ)) continue;
            Vec3 x = lerp3(p, q, (kBaseTopZ - p.Z) / (q.Z - p.Z));
            EXPECT_TRUE(insidePolygon(x.X, x.Y, baseRadius(kBaseTopZ), n))
                << "edge " << e.first.first << "-" << e.first.second << " at n = " << n;
        }
    }
}

TEST(KnightHeadTable, KeepsToItsBoundsAndPassesThroughItsFixedPoints) {
    Vec3 lo = vertex(0), hi = vertex(0);
    for (int i = 1; i < kKnightHeadVertexCount; ++i) {
        Vec3 p = vertex(i);
        lo = {std::min(lo.X, p.X), std::min(lo.Y, p.Y), std::min(lo.Z, p.Z)};
        hi = {std::max(hi.X, p.X), std::max(hi.Y, p.Y), std::max(hi.Z, p.Z)};
    }
    EXPECT_DOUBLE_EQ(lo.X, -0.336239);
    EXPECT_DOUBLE_EQ(hi.X, 0.336272);
    EXPECT_DOUBLE_EQ(lo.Y, -0.397706);
    EXPECT_DOUBLE_EQ(hi.Y, 0.396834);
    EXPECT_DOUBLE_EQ(lo.Z, 0.181098);
    EXPECT_DOUBLE_EQ(hi.Z, 1.32729);

    const Vec3 fixedPoints[] = {{0.336272, 0.010761, 0.181098},
                                {-0.336239, 0.010812, 0.181122},
                                {0.166645, 0.076829, 1.326994},
                                {-0.165005, 0.076807, 1.32729}};
    // Points are looked up by position, not index, so the table may be renumbered. Between them
    // they hold both x extremes and both z extremes checked above.
    for (Vec3 f : fixedPoints) {
        bool found = false;
        for (int i = 0; i < kKnightHeadVertexCount; ++i)
            found = found || length(sub(vertex(i), f)) < 1e-9;
        EXPECT_TRUE(found) << f.X << ", " << f.Y << ", " << f.Z;
    }
}

TEST(KnightHeadTable, IsMirrorSymmetricAboutXZeroWithTheProfileInTheYZPlane) {
    int partnered = 0;
    double worst = 0;
    for (int i = 0; i < kKnightHeadVertexCount; ++i) {
        Vec3 p = vertex(i), m = {-p.X, p.Y, p.Z};
        double nearest = 1e9;
        // The search includes vertex i itself, so a vertex on the plane is its own partner: x =
        // 0.0004 is 0.0008 from its mirror image.
        for (int j = 0; j < kKnightHeadVertexCount; ++j)
            nearest = std::min(nearest, length(sub(vertex(j), m)));
        if (nearest <= kMirrorTolerance) ++partnered;
        worst = std::max(worst, nearest);
    }
    // All but the two ear tips, which are set slightly off mirror image.
    EXPECT_GE(partnered, 161);
    // The two highest fixed points differ by 0.00164 in |x| and about 0.0003 in z, roughly 0.0017
    // together: too far for the tolerance but inside this limit.
    EXPECT_LT(worst, 0.002);

    // Three runs: right of the plane, on it, left of it.
    int run = 0;
    for (int i = 0; i < kKnightHeadVertexCount; ++i) {
        double x = vertex(i).X;
        int side = x > kMirrorTolerance ? 0 : (x < -kMirrorTolerance ? 2 : 1);
        // run holds the highest side seen so far, so the order 0, 1, 2, 1 fails at the last
        // vertex.
        EXPECT_GE(side, run) << "vertex " << i << " is out of its run";
        run = std::max(run, side);
    }

    // The muzzle points to +y and the mane to -y, both on the mirror plane.
    int front = 0, back = 0;
    for (int i = 1; i < kKnightHeadVertexCount; ++i) {
        if (vertex(i).Y > vertex(front).Y) front = i;
        if (vertex(i).Y < vertex(back).Y) back = i;
    }
    EXPECT_NEAR(vertex(front).X, 0, kMirrorTolerance);
    EXPECT_NEAR(vertex(back).X, 0, kMirrorTolerance);
    EXPECT_GT(vertex(front).Z, 0.6);
    EXPECT_GT(vertex(back).Z, 0.4);
}

}  // namespace
