// hand_model: generates the anatomical hand of the moving hand as a vertex table and a triangle
// table, deterministically, and checks the layout the hand fitting relies on.
//
//   hand_model TABLE.cpp [MODEL.obj]   writes the tables (and, optionally, an OBJ for viewing)
//   hand_model --check TABLE.cpp       exits 1 unless TABLE.cpp is exactly what would be written
//
// The hand is a left hand in its model frame: y runs from the forearm (y -1) to the finger tips
// (y 1.1), the thumb lies at +x, the palm faces -z. It is modelled as rings of vertices: an open
// forearm tube, a wrist, a palm slab with a heel and the ball of the thumb, four finger tubes and
// a thumb tube. A ring splits into branches at a crotch vertex (between two fingers, and between
// thumb and index finger), so the whole hand is one surface, open only at the forearm's end.
// Coordinates are rounded to 7 decimals before any check, as they are written.
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/vec.h"
#include "hand/hand_regions.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kVertexCount = 552;
constexpr int kTriangleCount = 1092;
constexpr int kOpenEndEdges = 10;

// The box the whole model must fit in.
constexpr Vec3 kBoundsLow = {-0.3775851, -0.9993467, -0.1749434};
constexpr Vec3 kBoundsHigh = {0.53907, 1.1001936, 0.2287123};

// ---------------------------------------------------------------------------------------------
// Mesh assembly

// Which part of the hand a vertex is modelled as; checked against the region tests.
enum Part { Finger0, Finger1, Finger2, Finger3, Thumb, Palm, Forearm, PartCount };
const char* const kPartNames[PartCount] = {"finger 0", "finger 1", "finger 2", "finger 3",
                                           "thumb",    "palm",     "forearm"};

// Where a vertex lies on a ring of the forearm, wrist or palm, for pairing the vertices of two
// rings of different sizes column by column.
enum Side { Left, Dorsal, Right, Palmar };

struct Model {
    std::vector<Vec3> Vertices;
    std::vector<Part> Parts;
    std::vector<Side> Sides;
    std::vector<IndexTriple> Triangles;
};

using Ring = std::vector<int>;

double round7(double v) {
    double r = std::round(v * 1e7) / 1e7;
    return r == 0 ? 0.0 : r;  // no negative zero in the table
}

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

double clampUnit(double v) {
    return std::min(1.0, std::max(0.0, v));
}

int addVertex(Model& m, Vec3 p, Part part, Side side = Dorsal) {
    m.Vertices.push_back({round7(p.X), round7(p.Y), round7(p.Z)});
    m.Parts.push_back(part);
    m.Sides.push_back(side);
    return static_cast<int>(m.Vertices.size()) - 1;
}

void addTriangle(Model& m, int a, int b, int c) {
    m.Triangles.push_back({a, b, c});
}

// Joins ring a to ring b, the next ring along the tube. Both rings run the same way round: from
// the tube's -u side over its back (+v) to +u and under its front (-v), where u = heading x v.
// Both start at parameter 0 and carry increasing parameters below 1. Winding comes out outward.
void zipRings(Model& m, const Ring& a, const std::vector<double>& ta, const Ring& b,
              const std::vector<double>& tb) {
    const size_t n = a.size();
    const size_t k = b.size();
    size_t i = 0;
    size_t j = 0;
    while (i < n || j < k) {
        double nextA = i + 1 < n ? ta[i + 1] : 1.0 + ta[0];
        double nextB = j + 1 < k ? tb[j + 1] : 1.0 + tb[0];
        bool stepA = j == k || (i < n && nextA <= nextB);
        if (stepA) {
            addTriangle(m, a[i], a[(i + 1) % n], b[j % k]);
            ++i;
        } else {
            addTriangle(m, a[i % n], b[(j + 1) % k], b[j]);
            ++j;
        }
    }
}

std::vector<double> evenParameters(size_t count) {
    std::vector<double> t(count);
    for (size_t i = 0; i < count; ++i)
        t[i] = static_cast<double>(i) / static_cast<double>(count);
    return t;
}

// Equal rings, vertex i facing vertex i.
void joinRings(Model& m, const Ring& a, const Ring& b) {
    zipRings(m, a, evenParameters(a.size()), b, evenParameters(b.size()));
}

// Column parameters for the slab-shaped rings: the back runs from 0 to 0.5 with x, the front
// back again from 0.5 to 1, so vertices at about the same x on two rings are paired.
std::vector<double> columnParameters(const Model& m, const Ring& r) {
    constexpr double kLowX = -0.42;
    constexpr double kHighX = 0.58;
    std::vector<double> t;
    for (int v : r) {
        double s = clampUnit((m.Vertices[v].X - kLowX) / (kHighX - kLowX));
        switch (m.Sides[v]) {
            case Left:
                t.push_back(0);
                break;
            case Dorsal:
                t.push_back(0.5 * s);
                break;
            case Right:
                t.push_back(0.5);
                break;
            case Palmar:
                t.push_back(1 - 0.5 * s);
                break;
        }
    }
    return t;
}

void capRing(Model& m, const Ring& a, int apex) {
    for (size_t i = 0; i < a.size(); ++i)
        addTriangle(m, a[i], a[(i + 1) % a.size()], apex);
}

// ---------------------------------------------------------------------------------------------
// Tube sections: eight vertices round a centre, slot 0 at -U, 2 at +V (the back), 4 at +U,
// 6 at -V (the front, where pads bulge).

constexpr int kTubeSlots = 8;
// Diagonal slots sit at this fraction of the half-axes: 0.707 would be an ellipse, 1 a box.
constexpr double kSectionFullness = 0.8;
constexpr double kSlotU[kTubeSlots] = {-1, -kSectionFullness, 0, kSectionFullness,
                                       1,  kSectionFullness,  0, -kSectionFullness};
constexpr double kSlotV[kTubeSlots] = {0, kSectionFullness,  1,  kSectionFullness,
                                       0, -kSectionFullness, -1, -kSectionFullness};

struct Section {
    Vec3 Centre;
    Vec3 U;
    Vec3 V;
    double HalfWidth;
    double HalfThickness;
    double PadDrop;  // extra depth of the front side
};

Vec3 sectionPoint(const Section& s, int slot) {
    double v = s.HalfThickness * kSlotV[slot];
    if (kSlotV[slot] < 0) v += s.PadDrop * kSlotV[slot];
    return add(s.Centre, add(mul(s.U, s.HalfWidth * kSlotU[slot]), mul(s.V, v)));
}

// A frame for a section heading along d whose back leans towards vRef.
void frameFor(Vec3 d, Vec3 vRef, Vec3& u, Vec3& v) {
    d = normalize(d);
    v = normalize(sub(vRef, mul(d, dot(d, vRef))));
    u = cross(d, v);
}

// ---------------------------------------------------------------------------------------------
// Shape of the forearm and wrist: rounded elliptic rings.

struct Oval {
    double Y;
    double CentreX;
    double CentreZ;
    double HalfWidth;
    double HalfThickness;
};

constexpr double kWristY = -0.25;
constexpr double kForearmEndY = -0.9993467;
constexpr double kOvalExponent = 2.4;  // a little squarer than an ellipse

Oval forearmOval(double y) {
    double s = clampUnit((kWristY - y) / (kWristY - kForearmEndY));  // 0 at the wrist, 1 at the end
    double grow = std::sqrt(s);                                      // muscles swell early
    // The wrist ring itself is a little fuller, easing into the heel of the hand.
    double wrist = y >= kWristY ? 1 : 0;
    return {y, -0.045 - 0.02 * s, 0.018 + 0.05 * s, 0.205 + 0.05 * grow + 0.025 * wrist,
            0.09 + 0.05 * grow + 0.008 * wrist};
}

double signedPower(double v, double p) {
    return v < 0 ? -std::pow(-v, p) : std::pow(v, p);
}

Ring addOvalRing(Model& m, const Oval& o, int count, Part part) {
    Ring r;
    for (int k = 0; k < count; ++k) {
        double phi = 2 * kPi * k / count;
        double c = std::cos(phi);
        double s = std::sin(phi);
        Side side = k == 0 ? Left : (2 * k == count ? Right : (s > 0 ? Dorsal : Palmar));
        Vec3 p = {o.CentreX - o.HalfWidth * signedPower(c, 2 / kOvalExponent), o.Y,
                  o.CentreZ + o.HalfThickness * signedPower(s, 2 / kOvalExponent)};
        r.push_back(addVertex(m, p, part, side));
    }
    return r;
}

// ---------------------------------------------------------------------------------------------
// Shape of the palm: a slab whose back arches across and rises into knuckles, and whose front
// is hollow between the ball of the thumb and the heel under the little finger.

constexpr double kKnuckleRingY = 0.02;
constexpr double kKnuckleFrontY = 0.09;
constexpr double kThumbSplitY = -0.075;
constexpr double kHeelRingY = -0.16;
constexpr double kPalmMidX = -0.04;

double interpolate(const std::vector<double>& xs, const std::vector<double>& ys, double x) {
    if (x <= xs.front()) return ys.front();
    for (size_t i = 1; i < xs.size(); ++i) {
        if (x <= xs[i]) return lerp(ys[i - 1], ys[i], (x - xs[i - 1]) / (xs[i] - xs[i - 1]));
    }
    return ys.back();
}

double bump(double x, double y, double cx, double cy, double rx, double ry) {
    double dx = (x - cx) / rx;
    double dy = (y - cy) / ry;
    return std::exp(-dx * dx - dy * dy);
}

double palmBackZ(double x, double y) {
    double top = interpolate({kWristY, kHeelRingY, kThumbSplitY, kKnuckleRingY},
                             {0.112, 0.118, 0.115, 0.104}, y);
    double across = (x - 0.0) / 0.34;
    return top - 0.035 * across * across;
}

double palmFrontZ(double x, double y) {
    double base = interpolate({kWristY, kHeelRingY, kThumbSplitY, kKnuckleRingY},
                              {-0.082, -0.08, -0.075, -0.058}, y);
    double thenar = -0.05 * bump(x, y, 0.19, -0.13, 0.085, 0.085);
    double hypothenar = -0.03 * bump(x, y, -0.28, -0.15, 0.075, 0.09);
    return base + thenar + hypothenar;
}

// ---------------------------------------------------------------------------------------------
// Fingers: tubes along +y, from the little finger (0) to the index finger (3).

struct FingerShape {
    double X;              // axis at the knuckles
    double TipX;           // axis at the tip: the fingers lean a little towards the middle one
    double BaseHalfWidth;  // at the knuckles
    double TipHalfWidth;   // at the tip pad
    double TipY;
    double DipBelowY;  // ring just below the tip joint's bend line
    double Knuckle;    // how far the knuckle stands up from the back of the hand
};

// The index, middle and ring fingers end short of a flat hand's proportions: curled and aimed
// by the seating, their tips then come to the piece's surface instead of sinking deep into it.
constexpr FingerShape kFingers[4] = {
    {-0.2865, -0.2700, 0.064, 0.052, 0.867, 0.69, 0.010},
    {-0.1315, -0.1250, 0.072, 0.058, 0.920, 0.70, 0.014},
    {0.0288, 0.0288, 0.075, 0.060, 1.000, 0.70, 0.018},
    {0.1980, 0.1900, 0.074, 0.059, 0.920, 0.70, 0.018},
};

// Column offsets of a finger's back and front vertices, in base half-widths.
constexpr double kFingerColumns[3] = {-kSectionFullness, 0, kSectionFullness};

// One ring of a finger: where it sits and how it is shaped.
struct FingerRing {
    double Y;
    double WidthScale;  // times the finger's tapering half-width
    double HalfThickness;
    double TopZ;  // height of the finger's back
    double PadDrop;
};

// The joint rings straddle the bend lines of the curl (0.4 and 0.72), so that each joint
// creases between two rings.
std::vector<FingerRing> fingerRings(const FingerShape& f) {
    double nearTipY = f.TipY - 0.042;
    double padY = 0.735 + 0.5 * (nearTipY - 0.735);
    return {
        {0.385, 1.03, 0.064, 0.092, 0.0},        // middle joint, below the bend
        {0.425, 1.03, 0.063, 0.090, 0.0},        // middle joint, above the bend
        {0.56, 0.93, 0.056, 0.086, 0.004},       // middle phalanx
        {f.DipBelowY, 0.97, 0.054, 0.081, 0.0},  // tip joint, below the bend
        {0.735, 0.97, 0.053, 0.080, 0.0},        // tip joint, above the bend
        {padY, 0.95, 0.050, 0.074, 0.008},       // tip pad
        {nearTipY, 0.84, 0.042, 0.065, 0.006},   // rounding of the tip
    };
}
constexpr double kFingerApexZ = 0.026;

double fingerAxisX(const FingerShape& f, double y) {
    return lerp(f.X, f.TipX, clampUnit((y - kKnuckleRingY) / (f.TipY - kKnuckleRingY)));
}

double fingerHalfWidth(const FingerShape& f, double y) {
    return lerp(f.BaseHalfWidth, f.TipHalfWidth,
                clampUnit((y - kKnuckleRingY) / (f.TipY - kKnuckleRingY)));
}

// Keeps a vertex inside its column so the region tests see it where it is modelled.
double keepInColumn(Part part, double x) {
    constexpr double kMargin = 0.0025;
    constexpr double kColumnEnds[5] = {-1, -0.21, -0.055, 0.11, 0.28};
    if (part > Finger3) return x;
    double lo = kColumnEnds[part] + (part == Finger0 ? 0 : kMargin);
    double hi = kColumnEnds[part + 1] - kMargin;
    return std::min(hi, std::max(lo, x));
}

// ---------------------------------------------------------------------------------------------
// Thumb: a tube from the side of the palm, out and up, lying below the fingers and turned so
// that its nail faces outwards.

struct ThumbRing {
    Vec3 Centre;
    double HalfWidth;
    double HalfThickness;
    double TurnDegrees;  // how far its back is turned from +z towards +x
    double PadDrop;
};

const std::vector<ThumbRing> kThumbRings = {
    {{0.318, kThumbSplitY, -0.05}, 0.04, 0.075, 20, 0.0},  // base, in the palm's ring
    {{0.372, 0.035, -0.075}, 0.072, 0.062, 42, 0.0},       // first joint
    {{0.403, 0.135, -0.09}, 0.064, 0.056, 46, 0.0},        // proximal phalanx
    {{0.432, 0.228, -0.103}, 0.062, 0.054, 50, 0.0},       // tip joint, lower side
    {{0.447, 0.272, -0.107}, 0.061, 0.053, 52, 0.0},       // tip joint, upper side
    {{0.468, 0.372, -0.106}, 0.062, 0.054, 55, 0.006},     // pad
    {{0.483, 0.452, -0.113}, 0.05, 0.043, 55, 0.004},      // rounding of the tip
};
constexpr Vec3 kThumbApex = {0.488, 0.497, -0.113};
// The web between thumb and index finger.
constexpr Vec3 kThumbCrotch = {0.2845, 0.0, -0.012};
constexpr double kThumbMinX = 0.2835;

// The thumb's rings are laid out for a long thumb and drawn in along y to this share of their
// distance from its base: the curled thumb then meets the piece at the grip height rather than
// below it.
constexpr double kThumbReachScale = 0.7;

Vec3 thumbCentre(Vec3 c) {
    return {c.X, kThumbSplitY + kThumbReachScale * (c.Y - kThumbSplitY), c.Z};
}

Section thumbSection(size_t k) {
    const ThumbRing& r = kThumbRings[k];
    Vec3 heading = {0, 1, 0};  // the base ring lies in the palm's ring plane
    if (k > 0) {
        Vec3 next = k + 1 < kThumbRings.size() ? kThumbRings[k + 1].Centre : kThumbApex;
        heading = sub(thumbCentre(next), thumbCentre(kThumbRings[k - 1].Centre));
    }
    double turn = r.TurnDegrees * kPi / 180;
    Section s{thumbCentre(r.Centre), {}, {}, r.HalfWidth, r.HalfThickness, r.PadDrop};
    frameFor(heading, {std::sin(turn), 0, std::cos(turn)}, s.U, s.V);
    return s;
}

Vec3 thumbPoint(const Section& s, int slot) {
    Vec3 p = sectionPoint(s, slot);
    p.X = std::max(p.X, kThumbMinX);
    return p;
}

// ---------------------------------------------------------------------------------------------
// The hand

Oval scaled(Oval o, double s) {
    o.HalfWidth *= s;
    o.HalfThickness *= s;
    return o;
}

// Forearm rings between the open end and the wrist, from the end upwards, each with a share of
// the forearm's full section: the end is rounded in, leaving only a small opening.
struct ForearmRing {
    double Y;
    double Scale;
};
const std::vector<ForearmRing> kForearmRings = {
    {-0.985, 0.72}, {-0.955, 0.93}, {-0.9, 1}, {-0.78, 1}, {-0.63, 1}, {-0.48, 1}, {-0.36, 1}};
constexpr double kOpenEndScale = 0.1;

constexpr int kWristCount = 22;
constexpr int kPalmRingCount = 26;

// Palm ring at height y: its left side, the twelve back columns under the fingers, then the
// given right end, then the twelve front columns back to the left.
struct PalmRingSpec {
    double BackY;
    double FrontY;  // the palm's front reaches further up than its back at the knuckles
    double LeftX;
    double Spread;  // columns pulled towards the palm's middle
    double KnuckleShare;
};

Ring addPalmHalf(Model& m, const PalmRingSpec& ring, bool back) {
    Ring r;
    for (int i = back ? 0 : 3; back ? i < 4 : i >= 0; i += back ? 1 : -1) {
        const FingerShape& f = kFingers[i];
        for (int c = 0; c < 3; ++c) {
            double col = kFingerColumns[back ? c : 2 - c];
            double x = kPalmMidX + (f.X + col * f.BaseHalfWidth - kPalmMidX) * ring.Spread;
            double y = back ? ring.BackY : ring.FrontY;
            double z;
            if (back) {
                z = palmBackZ(x, y) + ring.KnuckleShare * f.Knuckle * (col == 0 ? 1 : 0.35);
            } else {
                z = palmFrontZ(x, y);
            }
            r.push_back(addVertex(m, {x, y, z}, Palm, back ? Dorsal : Palmar));
        }
    }
    return r;
}

int addPalmSide(Model& m, const PalmRingSpec& ring, double x, Side side) {
    double y = 0.5 * (ring.BackY + ring.FrontY);
    double z = 0.5 * (palmBackZ(x, ring.BackY) + palmFrontZ(x, ring.FrontY));
    return addVertex(m, {x, y, z}, Palm, side);
}

Ring concat(std::initializer_list<Ring> parts) {
    Ring r;
    for (const Ring& p : parts)
        r.insert(r.end(), p.begin(), p.end());
    return r;
}

// forearmBudget: the vertices the forearm's rings share out between them.
Model buildHand(int forearmBudget) {
    Model m;

    // Forearm, from the open end up to the wrist.
    Ring previous =
        addOvalRing(m, scaled(forearmOval(kForearmEndY), kOpenEndScale), kOpenEndEdges, Forearm);
    std::vector<double> previousT = evenParameters(previous.size());
    for (size_t k = 0; k < kForearmRings.size(); ++k) {
        int count = forearmBudget / static_cast<int>(kForearmRings.size() - k);
        forearmBudget -= count;
        const ForearmRing& fr = kForearmRings[k];
        Ring ring = addOvalRing(m, scaled(forearmOval(fr.Y), fr.Scale), count, Forearm);
        zipRings(m, previous, previousT, ring, evenParameters(ring.size()));
        previous = ring;
        previousT = evenParameters(ring.size());
    }
    Ring wrist = addOvalRing(m, forearmOval(kWristY), kWristCount, Palm);
    zipRings(m, previous, previousT, wrist, evenParameters(wrist.size()));

    // Heel of the hand.
    PalmRingSpec heel = {kHeelRingY, kHeelRingY, -0.352, 0.9, 0};
    int heelLeft = addPalmSide(m, heel, heel.LeftX, Left);
    Ring heelBack = addPalmHalf(m, heel, true);
    // The ball of the thumb rounds the heel's thumb side.
    constexpr double kHeelRightX = 0.277;
    int heelRightBack = addVertex(m, {0.262, kHeelRingY, 0.065}, Palm, Dorsal);
    int heelRight = addVertex(m, {kHeelRightX, kHeelRingY, -0.025}, Palm, Right);
    int heelRightFront = addVertex(m, {0.258, kHeelRingY, -0.105}, Palm, Palmar);
    Ring heelFront = addPalmHalf(m, heel, false);
    Ring heelRing =
        concat({{heelLeft}, heelBack, {heelRightBack, heelRight, heelRightFront}, heelFront});
    zipRings(m, wrist, columnParameters(m, wrist), heelRing, columnParameters(m, heelRing));

    // Thumb split: the palm ring whose right end is the base of the thumb.
    PalmRingSpec split = {kThumbSplitY, kThumbSplitY, -0.366, 1.0, 0.3};
    int splitLeft = addPalmSide(m, split, split.LeftX, Left);
    Ring splitBack = addPalmHalf(m, split, true);
    Section thumbBase = thumbSection(0);
    Ring thumbArc;
    for (int slot = 1; slot < kTubeSlots; ++slot) {
        Side side = slot < 4 ? Dorsal : (slot == 4 ? Right : Palmar);
        thumbArc.push_back(addVertex(m, thumbPoint(thumbBase, slot), Thumb, side));
    }
    Ring splitFront = addPalmHalf(m, split, false);
    Ring splitRing = concat({{splitLeft}, splitBack, thumbArc, splitFront});
    zipRings(m, heelRing, columnParameters(m, heelRing), splitRing, columnParameters(m, splitRing));

    int thumbCrotch = addVertex(m, kThumbCrotch, Thumb);
    addTriangle(m, splitBack.back(), thumbArc.front(), thumbCrotch);
    addTriangle(m, thumbArc.back(), splitFront.front(), thumbCrotch);
    Ring palmAboveSplit = concat({{splitLeft}, splitBack, {thumbCrotch}, splitFront});
    Ring thumbRing = concat({{thumbCrotch}, thumbArc});

    // Knuckle ring: the top of the palm, from which the fingers branch.
    PalmRingSpec knuckles = {kKnuckleRingY, kKnuckleFrontY, -0.3625, 1.0, 1.0};
    int knuckleLeft = addPalmSide(m, knuckles, knuckles.LeftX, Left);
    Ring knuckleBack = addPalmHalf(m, knuckles, true);
    int knuckleRight = addPalmSide(m, knuckles, 0.2765, Right);
    Ring knuckleFront = addPalmHalf(m, knuckles, false);
    joinRings(m, palmAboveSplit,
              concat({{knuckleLeft}, knuckleBack, {knuckleRight}, knuckleFront}));

    // Webs between the fingers.
    constexpr double kWebY = 0.19;
    constexpr double kWebZ = 0.025;
    int webs[3];
    for (int i = 0; i < 3; ++i) {
        const FingerShape& a = kFingers[i];
        const FingerShape& b = kFingers[i + 1];
        double x = 0.5 * (a.X + a.BaseHalfWidth + b.X - b.BaseHalfWidth);
        Part part = static_cast<Part>(anatomicalFingerIndex(x, kWebY));
        webs[i] = addVertex(m, {x, kWebY, kWebZ}, part);
        int backA = knuckleBack[3 * i + 2];
        int backB = knuckleBack[3 * i + 3];
        int frontB = knuckleFront[3 * (2 - i) + 2];
        int frontA = knuckleFront[3 * (2 - i) + 3];
        addTriangle(m, backA, backB, webs[i]);
        addTriangle(m, frontB, frontA, webs[i]);
    }

    // Fingers.
    for (int i = 0; i < 4; ++i) {
        const FingerShape& f = kFingers[i];
        Part part = static_cast<Part>(Finger0 + i);
        int leftSide = i == 0 ? knuckleLeft : webs[i - 1];
        int rightSide = i == 3 ? knuckleRight : webs[i];
        Ring ring = {leftSide};
        for (int c = 0; c < 3; ++c)
            ring.push_back(knuckleBack[3 * i + c]);
        ring.push_back(rightSide);
        for (int c = 0; c < 3; ++c)
            ring.push_back(knuckleFront[3 * (3 - i) + c]);
        for (const FingerRing& fr : fingerRings(f)) {
            double halfWidth = fingerHalfWidth(f, fr.Y) * fr.WidthScale;
            Section s{{fingerAxisX(f, fr.Y), fr.Y, fr.TopZ - fr.HalfThickness},
                      {1, 0, 0},
                      {0, 0, 1},
                      halfWidth,
                      fr.HalfThickness,
                      fr.PadDrop};
            Ring next;
            for (int slot = 0; slot < kTubeSlots; ++slot) {
                Vec3 p = sectionPoint(s, slot);
                p.X = keepInColumn(part, p.X);
                next.push_back(addVertex(m, p, part));
            }
            joinRings(m, ring, next);
            ring = next;
        }
        capRing(m, ring, addVertex(m, {f.TipX, f.TipY, kFingerApexZ}, part));
    }

    // Thumb.
    for (size_t k = 1; k < kThumbRings.size(); ++k) {
        Section s = thumbSection(k);
        Ring next;
        for (int slot = 0; slot < kTubeSlots; ++slot)
            next.push_back(addVertex(m, thumbPoint(s, slot), Thumb));
        joinRings(m, thumbRing, next);
        thumbRing = next;
    }
    capRing(m, thumbRing, addVertex(m, thumbCentre(kThumbApex), Thumb));
    return m;
}

// ---------------------------------------------------------------------------------------------
// Checks

bool failed = false;

void require(bool ok, const std::string& what) {
    if (!ok) {
        std::fprintf(stderr, "hand_model: %s\n", what.c_str());
        failed = true;
    }
}

Part regionOf(Vec3 p) {
    if (isAnatomicalThumb(p.X, p.Y)) return Thumb;
    int finger = anatomicalFingerIndex(p.X, p.Y);
    if (finger != kNoFinger) return static_cast<Part>(Finger0 + finger);
    return p.Y < kWristY ? Forearm : Palm;
}

void checkTopology(const Model& m) {
    require(m.Vertices.size() == kVertexCount, "vertex count " + std::to_string(m.Vertices.size()));
    require(m.Triangles.size() == kTriangleCount,
            "triangle count " + std::to_string(m.Triangles.size()));
    std::vector<int> uses(m.Vertices.size(), 0);
    std::map<std::pair<int, int>, int> directed;
    for (const IndexTriple& t : m.Triangles) {
        for (int e = 0; e < 3; ++e) {
            int a = t[e];
            int b = t[(e + 1) % 3];
            require(a >= 0 && a < static_cast<int>(m.Vertices.size()), "index out of range");
            require(a != b, "repeated corner");
            ++uses[a];
            ++directed[{a, b}];
        }
        Vec3 n =
            cross(sub(m.Vertices[t[1]], m.Vertices[t[0]]), sub(m.Vertices[t[2]], m.Vertices[t[0]]));
        require(length(n) > 1e-7, "sliver triangle");
    }
    for (size_t v = 0; v < uses.size(); ++v)
        require(uses[v] > 0, "unused vertex " + std::to_string(v));
    int boundary = 0;
    for (const auto& [edge, count] : directed) {
        require(count == 1, "edge used twice the same way (winding flips)");
        if (!directed.count({edge.second, edge.first})) ++boundary;
    }
    require(boundary == kOpenEndEdges, "open edges " + std::to_string(boundary));
    // A disk: V - E + F = 1.
    long edges = (3 * static_cast<long>(m.Triangles.size()) + boundary) / 2;
    long euler =
        static_cast<long>(m.Vertices.size()) - edges + static_cast<long>(m.Triangles.size());
    require(euler == 1, "not a single open surface, Euler characteristic " + std::to_string(euler));
    // Outward: positive volume seen from the middle of the open end.
    Vec3 o = {};
    for (int k = 0; k < kOpenEndEdges; ++k)
        o = add(o, mul(m.Vertices[k], 1.0 / kOpenEndEdges));
    double volume = 0;
    for (const IndexTriple& t : m.Triangles) {
        Vec3 a = sub(m.Vertices[t[0]], o);
        Vec3 b = sub(m.Vertices[t[1]], o);
        Vec3 c = sub(m.Vertices[t[2]], o);
        volume += dot(a, cross(b, c)) / 6;
    }
    require(volume > 0, "surface wound inwards");
    std::printf("signed volume %.4f\n", volume);
}

void checkLayout(const Model& m) {
    for (size_t v = 0; v < m.Vertices.size(); ++v) {
        Vec3 p = m.Vertices[v];
        require(regionOf(p) == m.Parts[v], "vertex " + std::to_string(v) + " modelled as " +
                                               kPartNames[m.Parts[v]] + " lies in " +
                                               kPartNames[regionOf(p)]);
        require(p.X >= kBoundsLow.X && p.Y >= kBoundsLow.Y && p.Z >= kBoundsLow.Z &&
                    p.X <= kBoundsHigh.X && p.Y <= kBoundsHigh.Y && p.Z <= kBoundsHigh.Z,
                "vertex " + std::to_string(v) + " outside the hand's box");
    }
    for (int finger = 0; finger < 4; ++finger) {
        int middle = 0, tipJoint = 0, pad = 0;
        for (Vec3 p : m.Vertices) {
            if (anatomicalFingerIndex(p.X, p.Y) != finger) continue;
            middle += p.Y >= 0.38 && p.Y <= 0.46;
            tipJoint += p.Y >= 0.67 && p.Y <= 0.74;
            pad += p.Y >= 0.78;
        }
        require(middle > 0 && tipJoint > 0 && pad > 0,
                "finger " + std::to_string(finger) + " misses a landmark band");
    }
    int thumbJoint = 0, thumbPad = 0;
    for (Vec3 p : m.Vertices) {
        if (!isAnatomicalThumb(p.X, p.Y)) continue;
        thumbJoint += p.X >= 0.3 && p.X <= 0.39;
        thumbPad += p.X >= 0.48;
    }
    require(thumbJoint > 0 && thumbPad > 0, "thumb misses a landmark band");
}

void printSummary(const Model& m) {
    for (int part = 0; part < PartCount; ++part) {
        int count = 0;
        Vec3 lo = {1e9, 1e9, 1e9}, hi = {-1e9, -1e9, -1e9};
        for (size_t v = 0; v < m.Vertices.size(); ++v) {
            if (m.Parts[v] != part) continue;
            ++count;
            Vec3 p = m.Vertices[v];
            lo = {std::min(lo.X, p.X), std::min(lo.Y, p.Y), std::min(lo.Z, p.Z)};
            hi = {std::max(hi.X, p.X), std::max(hi.Y, p.Y), std::max(hi.Z, p.Z)};
        }
        std::printf("%-9s %3d  x %9.5f..%8.5f  y %9.5f..%8.5f  z %9.5f..%8.5f\n", kPartNames[part],
                    count, lo.X, hi.X, lo.Y, hi.Y, lo.Z, hi.Z);
    }
    int upperPalm = 0;
    for (size_t v = 0; v < m.Vertices.size(); ++v)
        upperPalm += m.Parts[v] == Palm && m.Vertices[v].Y >= -0.02;
    std::printf("palm above the knuckle line %d\n", upperPalm);
}

// ---------------------------------------------------------------------------------------------
// Output

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7f", v);
    return buf;
}

std::string tableText(const Model& m) {
    std::ostringstream out;
    out << "// Generated by tools/hand_model (hand_model.cpp): the anatomical hand's rest "
           "vertices\n"
           "// and triangles. Do not edit by hand; change the generator and rerun it from the\n"
           "// repository root:\n"
           "//   build/linux/tools/hand_model/hand_model data/hand_model_table.cpp "
           "docs/hand/hand_rest.obj\n"
           "// clang-format off\n"
           "#include \"hand/hand_model.h\"\n\n";
    out << "const std::array<Vec3, " << m.Vertices.size() << "> anatomicalHandVertices = {{\n";
    for (Vec3 p : m.Vertices)
        out << "    {" << number(p.X) << ", " << number(p.Y) << ", " << number(p.Z) << "},\n";
    out << "}};\n\n";
    out << "const std::array<IndexTriple, " << m.Triangles.size()
        << "> anatomicalHandTriangles = {{\n";
    for (const IndexTriple& t : m.Triangles)
        out << "    {" << t[0] << ", " << t[1] << ", " << t[2] << "},\n";
    out << "}};\n// clang-format on\n";
    return out.str();
}

std::string objText(const Model& m) {
    std::ostringstream out;
    out << "# Anatomical hand at rest, written by tools/hand_model\n";
    for (Vec3 p : m.Vertices)
        out << "v " << number(p.X) << " " << number(p.Y) << " " << number(p.Z) << "\n";
    for (const IndexTriple& t : m.Triangles)
        out << "f " << t[0] + 1 << " " << t[1] + 1 << " " << t[2] + 1 << "\n";
    return out.str();
}

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: hand_model TABLE.cpp [MODEL.obj] | --check TABLE.cpp\n");
        return 2;
    }
    // The forearm's rings take whatever the rest of the hand leaves of the vertex budget.
    constexpr int kTrialBudget = 96;
    int rest = static_cast<int>(buildHand(kTrialBudget).Vertices.size()) - kTrialBudget;
    Model m = buildHand(kVertexCount - rest);
    checkTopology(m);
    checkLayout(m);
    printSummary(m);
    if (std::string(argv[1]) == "--check") {
        if (argc < 3) return 2;
        if (failed) return 1;
        if (readFile(argv[2]) != tableText(m)) {
            std::fprintf(stderr, "hand_model: %s is not what the generator writes\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (!writeFile(argv[1], tableText(m))) return 1;
    if (argc > 2 && !writeFile(argv[2], objText(m))) return 1;
    return failed ? 1 : 0;
}
