/*
 * Builds piece meshes by turning a profile of radius and height pairs around the z axis and adding
 * solids that are not round. Profiles and solids share one frame with the base at height 0, so the
 * constants of an added part must agree with the profile it sits on. The bishop takes a longer
 * path: its outline gains extra rings, the body is turned, and its points are then pressed inward
 * to form the groove. The knight's head comes from an indexed table instead.
 */
#include "geometry/piece_meshes.h"

#include <algorithm>
#include <cmath>

#include "geometry/knight_head_table.h"
#include "geometry/primitives.h"
#include "geometry/scalar.h"

namespace {

// Rook battlements: eight blocks every 45 degrees from +x, seated 0.03 into the body's top.
constexpr int kBattlementCount = 8;
constexpr int kBattlementSegments = 3;
constexpr double kBattlementInnerRadius = 0.275;
constexpr double kBattlementOuterRadius = 0.36;
constexpr double kBattlementBottomZ = 0.91;
constexpr double kBattlementTopZ = 1.055;
constexpr double kBattlementWidth = 0.39;  // radians

// Bishop: the heights read off the outline to give the notch rings of its own, and the groove.
constexpr double kBishopNotchHeights[] = {0.97, 0.99, 1.006, 1.022, 1.042};
constexpr double kNotchBottomZ = 0.99;
constexpr double kNotchDeepestZ = 1.006;
constexpr double kNotchTopZ = 1.022;
// Must equal the distance from the deepest height to both the bottom and the top, so that the
// groove fades to nothing at each end.
constexpr double kNotchHalfHeight = 0.016;
constexpr double kNotchOuterAngle = 1.1519173063162575;  // 66 degrees from +y
constexpr double kNotchFullAngle = 0.9424777960769379;   // 54 degrees: full depth within
// Must equal the outer angle less the full angle (66 - 54), or the depth would jump where the
// falloff begins.
constexpr double kNotchFeather = 0.20943951023931956;    // 12 degrees of smooth falloff
constexpr double kNotchDepth = 0.052;
constexpr double kNotchMinRadius = 0.001;

// Queen: eight crown points on a circle of 0.225, then the ball on top.
constexpr int kCrownPointCount = 8;
constexpr double kCrownRadius = 0.225;
constexpr double kCrownBaseZ = 1.085;
constexpr double kCrownHalfSide = 0.052;
constexpr double kCrownApexZ = 1.285;

// The solids each piece adds to its body, by their sizes and places in the piece's frame.
Mesh bishopBall() {
    return makeEllipsoidMesh(4, 10, 0, 0, 1.247, 0.084, 0.084, 0.042);  // flattened
}
Mesh queenBall() {
    return makeEllipsoidMesh(5, 10, 0, 0, 1.315, 0.075, 0.075, 0.075);
}
Mesh kingCrossUpright() {
    return makeBoxMesh(-0.055, -0.055, 1.08, 0.055, 0.055, 1.45);
}
// Along x, so the cross is seen face-on from the players' sides of the board.
Mesh kingCrossbar() {
    return makeBoxMesh(-0.2, -0.055, 1.27, 0.2, 0.055, 1.37);
}

}  // namespace

Profile pawnProfile() {
    return {{0.2, 0},     {0.265, 0.05}, {0.27, 0.12}, {0.205, 0.19}, {0.155, 0.36},
            {0.115, 0.6}, {0.165, 0.7},  {0.155, 0.8}, {0.105, 0.87}, {0, 0.92}};
}

Profile rookProfile() {
    return {{0.35, 0},   {0.43, 0.07}, {0.42, 0.15}, {0.3, 0.23}, {0.265, 0.43},
            {0.27, 0.7}, {0.33, 0.78}, {0.35, 0.84}, {0.35, 0.94}};
}

Profile knightBaseProfile() {
    return {{0.34, 0}, {0.42, 0.07}, {0.42, 0.16}, {0.29, 0.23}};
}

Profile bishopOutline() {
    return {{0.34, 0},    {0.42, 0.07}, {0.42, 0.16}, {0.29, 0.23}, {0.24, 0.5},
            {0.18, 0.69}, {0.27, 0.79}, {0.25, 0.91}, {0.16, 1.1},  {0, 1.24}};
}

Profile bishopBodyProfile() {
    const Profile outline = bishopOutline();
    // Keeps the points up to (0.25, 0.91). The added heights run from 0.97 to 1.042 and the last
    // two points start at 1.1, so the profile keeps rising. Of the added heights bishopNotch moves
    // only 1.006; the others hold the surface around the groove in place.
    constexpr int kKeptLowerPoints = 8;
    Profile body(outline.begin(), outline.begin() + kKeptLowerPoints);
    for (double h : kBishopNotchHeights)
        body.push_back({profileRadiusAt(outline, h), h});
    body.push_back(outline[outline.size() - 2]);
    body.push_back(outline.back());
    return body;
}

Profile queenProfile() {
    return {{0.35, 0},     {0.42, 0.065}, {0.41, 0.15},  {0.285, 0.23},
            {0.235, 0.45}, {0.195, 0.67}, {0.275, 0.77}, {0.305, 0.84},
            {0.235, 0.91}, {0.315, 0.99}, {0.33, 1.045}, {0.255, 1.105}};
}

Profile kingProfile() {
    return {{0.37, 0},    {0.45, 0.07}, {0.44, 0.16}, {0.31, 0.24}, {0.27, 0.49},
            {0.23, 0.77}, {0.31, 0.89}, {0.25, 0.98}, {0.15, 1.07}, {0.12, 1.14}};
}

double profileRadiusAt(const Profile& outline, double height) {
    for (size_t k = 0; k + 1 < outline.size(); ++k) {
        const ProfilePoint p = outline[k], q = outline[k + 1];
        // Neighbouring points must differ in height for the division. For the bishop at 1.006 the
        // pair is (0.25, 0.91) and (0.16, 1.1), giving 0.25 - 0.09 * 0.096 / 0.19, about 0.2045.
        if (p.Height <= height && height <= q.Height) {
            return p.Radius + (height - p.Height) / (q.Height - p.Height) * (q.Radius - p.Radius);
        }
    }
    return 0;
}

Vec3 bishopNotch(Vec3 p) {
    if (p.Z < kNotchBottomZ || p.Z > kNotchTopZ) return p;
    const double r = std::hypot(p.X, p.Y);
    // A point on the axis has no direction to be pressed along, and r is a divisor below.
    if (r < 1e-9) return p;
    const double d = std::atan2(p.Y, p.X) - kPi / 2;
    // Going through sine and cosine brings the difference back between -pi and pi: a point at -135
    // degrees gives -225, which becomes 135.
    const double delta = std::fabs(std::atan2(std::sin(d), std::cos(d)));
    if (delta > kNotchOuterAngle) return p;
    double angularWeight = 1;
    if (delta > kNotchFullAngle) {
        // A smoothstep: at 60 degrees u is 6 / 12 = 0.5 and so is the weight, which makes the
        // groove half as deep there.
        const double u = clamp((kNotchOuterAngle - delta) / kNotchFeather, 0, 1);
        angularWeight = (3 - 2 * u) * u * u;
    }
    const double heightWeight =
        clamp(p.Z <= kNotchDeepestZ ? (p.Z - kNotchBottomZ) / kNotchHalfHeight
                                    : (kNotchTopZ - p.Z) / kNotchHalfHeight,
              0, 1);
    // At full weight the bishop's radius at 1.006 goes from about 0.2045 to 0.1525. The lower
    // bound keeps a point from being pushed through the axis to the other side.
    const double pressed =
        std::max(kNotchMinRadius, r - heightWeight * angularWeight * kNotchDepth);
    return {p.X * pressed / r, p.Y * pressed / r, p.Z};
}

Mesh makeRookMesh(int n) {
    Mesh mesh = makeRevolvedMesh(rookProfile(), n);
    for (int i = 0; i < kBattlementCount; ++i) {
        // The step of kPi / 4 fits eight blocks, so it has to change together with
        // kBattlementCount.
        mergeMesh(mesh, makeAnnularTurret(kBattlementSegments, kBattlementInnerRadius,
                                          kBattlementOuterRadius, kBattlementBottomZ,
                                          kBattlementTopZ, i * kPi / 4, kBattlementWidth));
    }
    return mesh;
}

Mesh makeKnightMesh(int n) {
    Mesh mesh = makeRevolvedMesh(knightBaseProfile(), n);
    std::vector<Vec3> vertices;
    vertices.reserve(kKnightHeadVertexCount);
    for (const auto& v : knightHeadVertices)
        vertices.push_back({v[0], v[1], v[2]});
    std::vector<IndexTriple> triples;
    triples.reserve(kKnightHeadTriangleCount);
    for (const auto& t : knightHeadTriangles)
        triples.push_back({t[0], t[1], t[2]});

    const std::vector<Segment> bodySegments = buildIndexedSegments(vertices, triples);
    const std::vector<Triangle> bodyFaces = buildIndexedFaces(vertices, triples);
    // The head has to be appended before the copies below are taken, or they would hold only the
    // base.
    mesh.Segments.insert(mesh.Segments.end(), bodySegments.begin(), bodySegments.end());
    mesh.Faces.insert(mesh.Faces.end(), bodyFaces.begin(), bodyFaces.end());
    // The knight alone fills its optional lists, with the same contents as the main ones.
    mesh.WireSegments = mesh.Segments;
    mesh.FragFaces = mesh.Faces;
    return mesh;
}

Mesh makeBishopMesh(int n) {
    Mesh mesh = makeRevolvedMesh(bishopBodyProfile(), n);
    // Faces and segments hold their own copies of the points. The notch depends on the point
    // alone, so passing both lists through it keeps the lines on the surface.
    for (Triangle& t : mesh.Faces)
        t = {bishopNotch(t.A), bishopNotch(t.B), bishopNotch(t.C)};
    for (Segment& s : mesh.Segments)
        s = {bishopNotch(s.A), bishopNotch(s.B)};
    mergeMesh(mesh, bishopBall());
    return mesh;
}

Mesh makeQueenMesh(int n) {
    Mesh mesh = makeRevolvedMesh(queenProfile(), n);
    for (int i = 0; i < kCrownPointCount; ++i) {
        const double b = i * kPi / 4;
        // Turning each pyramid by its own angle b makes one of its sides face outward. The base
        // lies 0.02 below the body's top at 1.105.
        mergeMesh(mesh, makeSquarePyramid(kCrownRadius * std::cos(b), kCrownRadius * std::sin(b),
                                          kCrownBaseZ, kCrownHalfSide, kCrownApexZ, b));
    }
    mergeMesh(mesh, queenBall());
    return mesh;
}

Mesh makeKingMesh(int n) {
    Mesh mesh = makeRevolvedMesh(kingProfile(), n);
    mergeMesh(mesh, kingCrossUpright());
    mergeMesh(mesh, kingCrossbar());
    return mesh;
}
