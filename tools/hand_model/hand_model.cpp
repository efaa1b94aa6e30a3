// hand_model: generates the anatomical hand of the moving hand as a vertex table and a triangle
// table, deterministically, and checks the layout the hand fitting relies on.
//
//   hand_model TABLE.cpp [MODEL.obj]   writes the tables (and, optionally, an OBJ for viewing)
//   hand_model --check TABLE.cpp       exits 1 unless TABLE.cpp is exactly what would be written
//
// The hand is a left hand in its model frame: y runs from the forearm (y -1) to the finger tips
// (y 1.03), the thumb lies at +x, the palm faces -z. It is modelled as rings of vertices: an open
// forearm tube, a wrist, a palm slab with the heel, the ball of the thumb and the knuckles, four
// finger tubes and a thumb tube. A ring splits into branches at a crotch vertex (between two
// fingers, and between thumb and index finger), so the whole hand is one surface, open only at
// the forearm's end. Fingers taper from the knuckles, swell at their joints and end in a rounded
// pad under a flattened nail side. Coordinates are rounded to 7 decimals before any check, as
// they are written.
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/scalar.h"
#include "geometry/vec.h"
#include "hand/hand_regions.h"

namespace {

constexpr int kVertexCount = 552;
constexpr int kTriangleCount = 1092;
constexpr int kOpenEndEdges = 10;

// The box the whole model must fit in.
constexpr Vec3 kBoundsLow = {-0.3775851, -0.9993467, -0.1749434};
constexpr Vec3 kBoundsHigh = {0.53907, 1.1001936, 0.2287123};

constexpr double kWristY = -0.25;
constexpr double kKnuckleLineY = -0.02;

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

// Rings round a tube, vertex i of one facing vertex i * size(b) / size(a) of the next.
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

// Closes a tube's last ring with a few vertices at its end: one (a point), two (a short ridge
// across the tube), or more (a small polygon), given in the ring's own order at the parameters
// where they face it.
void closeTube(Model& m, const Ring& last, const Ring& end, const std::vector<double>& endT) {
    if (end.size() == 1) {
        for (size_t i = 0; i < last.size(); ++i)
            addTriangle(m, last[i], last[(i + 1) % last.size()], end[0]);
        return;
    }
    zipRings(m, last, evenParameters(last.size()), end, endT);
    for (size_t i = 1; i + 1 < end.size(); ++i)
        addTriangle(m, end[0], end[i], end[i + 1]);
}

// ---------------------------------------------------------------------------------------------
// Tube sections: eight vertices round a centre, slot 0 at -U, 2 at +V (the back), 4 at +U,
// 6 at -V (the front, where pads bulge). Smaller rings sample the same outline.

// The outline |u|^p + |v|^p = 1: p = 2 would be an ellipse; 2.6 puts the diagonals at 0.77 of
// the half-axes. A flat nail raises p on the back.
constexpr double kSectionExponent = 2.6;
constexpr double kNailExponent = 1.6;

struct Section {
    Vec3 Centre;
    Vec3 U;
    Vec3 V;
    double HalfWidth;
    double HalfThickness;
    double PadDrop;   // extra depth of the front side
    double NailFlat;  // 0 a round back, 1 a flat back (the nail) with squarer edges
    double Bump;      // a knuckle: the middle of the back raised by this much
};

// The outline at angle phi (0 at -U, pi / 2 at +V, pi at +U): a superellipse, its back
// flattened by the nail and its front dropped by the pad.
Vec3 sectionPointAt(const Section& s, double phi) {
    double c = -std::cos(phi);
    double sn = std::sin(phi);
    double exponent = kSectionExponent;
    if (sn > 0) exponent += kNailExponent * s.NailFlat;
    auto shaped = [exponent](double v) {
        return v < 0 ? -std::pow(-v, 2 / exponent) : std::pow(v, 2 / exponent);
    };
    double u = shaped(c) * s.HalfWidth;
    double v = shaped(sn) * s.HalfThickness;
    if (sn > 0) {
        v += s.Bump * std::pow(sn, 6);  // the knuckle rises over the middle of the back
    } else {
        v += s.PadDrop * sn * sn * sn;  // the pad drops under the middle of the front
    }
    return add(s.Centre, add(mul(s.U, u), mul(s.V, v)));
}

std::vector<Vec3> sectionRing(const Section& s, int count) {
    std::vector<Vec3> points;
    for (int k = 0; k < count; ++k)
        points.push_back(sectionPointAt(s, 2 * kPi * k / count));
    return points;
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

Oval scaled(Oval o, double s) {
    o.HalfWidth *= s;
    o.HalfThickness *= s;
    return o;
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

// Forearm rings between the open end and the wrist, from the end upwards, each with a share of
// the forearm's full section: the end is rounded in, leaving only a small opening.
struct ForearmRing {
    double Y;
    double Scale;
};
const std::vector<ForearmRing> kForearmRings = {
    {-0.985, 0.72}, {-0.955, 0.93}, {-0.9, 1}, {-0.78, 1}, {-0.63, 1}, {-0.48, 1}, {-0.36, 1}};
constexpr double kOpenEndScale = 0.1;

// ---------------------------------------------------------------------------------------------
// Shape of the palm: a slab whose back arches across and rises into the knuckles, and whose
// front is hollow between the ball of the thumb and the heel under the little finger.

constexpr double kKnuckleRingY = 0.02;
constexpr double kKnuckleFrontY = 0.09;
constexpr double kThumbSplitY = -0.075;
constexpr double kHeelRingY = -0.16;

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
                             {0.112, 0.118, 0.116, 0.104}, y);
    double across = (x + 0.04) / 0.34;
    return top - 0.035 * across * across;
}

// The ball of the thumb, the heel under the little finger and the hollow between them.
double palmFrontZ(double x, double y) {
    double base = interpolate({kWristY, kHeelRingY, kThumbSplitY, kKnuckleFrontY},
                              {-0.084, -0.084, -0.08, -0.056}, y);
    double thenar = -0.072 * bump(x, y, 0.2, -0.13, 0.1, 0.1);
    double hypothenar = -0.034 * bump(x, y, -0.27, -0.15, 0.08, 0.1);
    double hollow = 0.012 * bump(x, y, -0.03, -0.05, 0.12, 0.07);
    return base + thenar + hypothenar + hollow;
}

// ---------------------------------------------------------------------------------------------
// Fingers: tubes along +y, from the little finger (0) to the index finger (3).

struct FingerShape {
    double X;                  // axis at the knuckles
    double TipX;               // axis at the tip: the fingers lean a little towards the middle
    double BaseHalfWidth;      // at the knuckles
    double TipHalfWidth;       // at the tip pad
    double BaseHalfThickness;  // at the knuckles
    double TipHalfThickness;   // at the tip pad
    double TipY;               // the end of the rounded pad
    double Knuckle;            // how far the knuckle stands up from the back of the hand
};

// Where a finger may carry a ring. The joint rings straddle the bend lines of the curl (0.4 and
// 0.72), so that each joint creases between two rings and swells there.
enum Station {
    Base,
    MiddleJointBelow,
    MiddleJointAbove,
    Shaft,
    TipJointBelow,
    TipJointAbove,
    Pad,
    Rounding
};

struct FingerRing {
    double Y;
    double WidthScale;      // times the finger's tapering half-width
    double ThicknessScale;  // times its tapering half-thickness
    double Bump;            // share of the finger's knuckle height
    double PadDrop;
    double NailFlat;
};

FingerRing fingerRing(const FingerShape& f, int station) {
    switch (station) {
        case Base:
            return {0.25, 1.0, 1.0, 0, 0.006, 0};
        case MiddleJointBelow:
            return {0.385, 1.05, 1.02, 0.45, 0.002, 0};
        case MiddleJointAbove:
            return {0.425, 1.05, 1.02, 0.45, 0.002, 0};
        case Shaft:
            return {0.56, 0.93, 0.94, 0, 0.006, 0};
        case TipJointBelow:
            return {0.69, 1.0, 1.0, 0.3, 0.002, 0.2};
        case TipJointAbove:
            return {0.735, 1.0, 1.0, 0.3, 0.002, 0.4};
        case Pad:
            return {std::max(0.79, f.TipY - 0.075), 1.04, 1.0, 0, 0.014, 1};
        default:  // Rounding: the pad curves up to the end of the nail
            return {f.TipY - 0.03, 0.84, 0.78, 0, 0.01, 1};
    }
}

// Finger proportions: the middle finger longest, the ring finger a little longer than the index
// finger, the little finger well short; thickest at the knuckles, the middle and index fingers
// the broadest.
const FingerShape kFingers[4] = {
    {-0.283, -0.272, 0.062, 0.049, 0.057, 0.044, 0.865, 0.016},
    {-0.132, -0.126, 0.07, 0.054, 0.063, 0.047, 0.965, 0.022},
    {0.028, 0.028, 0.074, 0.057, 0.066, 0.049, 1.0, 0.026},
    {0.196, 0.188, 0.074, 0.057, 0.065, 0.049, 0.955, 0.024},
};

// The rings a finger carries, bottom up, with the vertices of each, and how many vertices close
// its tip (2 a ridge, 3 a small triangle). They spend the vertex budget where the finger is most
// seen: the little finger has no ring at its base, the index finger one on its middle phalanx.
struct FingerRings {
    std::vector<int> Stations;
    std::vector<int> Sizes;
    int EndCount;
};

const FingerRings kFingerRings[4] = {
    {{MiddleJointBelow, MiddleJointAbove, TipJointBelow, TipJointAbove, Pad, Rounding},
     {8, 8, 8, 8, 8, 4},
     2},
    {{Base, MiddleJointBelow, MiddleJointAbove, TipJointBelow, TipJointAbove, Pad, Rounding},
     {8, 8, 8, 8, 8, 8, 8},
     2},
    {{Base, MiddleJointBelow, MiddleJointAbove, TipJointBelow, TipJointAbove, Pad, Rounding},
     {8, 8, 8, 8, 8, 8, 6},
     2},
    {{Base, MiddleJointBelow, MiddleJointAbove, Shaft, TipJointBelow, TipJointAbove, Pad, Rounding},
     {8, 8, 8, 8, 8, 8, 8, 8},
     3},
};

// The back of a finger descends from the knuckles to the nail.
constexpr double kFingerBaseTopZ = 0.096;
constexpr double kFingerTipTopZ = 0.074;
// Back columns of a finger on the knuckle ring, in base half-widths.
constexpr double kKnuckleColumns[4] = {-0.86, -0.3, 0.3, 0.86};
// Front columns under a finger on the knuckle ring.
constexpr double kPalmPadColumns[4] = {-0.8, -0.28, 0.28, 0.8};

double fingerShare(const FingerShape& f, double y) {
    return clampUnit((y - kKnuckleRingY) / (f.TipY - kKnuckleRingY));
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

Section fingerSection(const FingerShape& f, const FingerRing& r) {
    double share = fingerShare(f, r.Y);
    double halfThickness = lerp(f.BaseHalfThickness, f.TipHalfThickness, share) * r.ThicknessScale;
    double top = lerp(kFingerBaseTopZ, kFingerTipTopZ, share);
    return {{lerp(f.X, f.TipX, share), r.Y, top - halfThickness},
            {1, 0, 0},
            {0, 0, 1},
            lerp(f.BaseHalfWidth, f.TipHalfWidth, share) * r.WidthScale,
            halfThickness,
            r.PadDrop,
            r.NailFlat,
            r.Bump * f.Knuckle};
}

// The end of a finger: its vertices and the ring parameters they face. A ridge spans the nail's
// width just in front of its middle; a triangle adds the tip of the pad below it.
void fingerEnd(const FingerShape& f, int endCount, Part p, Model& m, Ring& end,
               std::vector<double>& endT) {
    double halfThickness = f.TipHalfThickness * 0.62;
    double top = kFingerTipTopZ - 0.004;
    double y = f.TipY;
    if (endCount == 2) {
        double z = top - halfThickness * 0.95;
        end = {addVertex(m, {keepInColumn(p, f.TipX - 0.42 * f.TipHalfWidth), y, z}, p),
               addVertex(m, {keepInColumn(p, f.TipX + 0.42 * f.TipHalfWidth), y, z}, p)};
        endT = {0.0, 0.5};
        return;
    }
    double z = top - halfThickness * 0.8;
    end = {addVertex(m, {keepInColumn(p, f.TipX - 0.4 * f.TipHalfWidth), y - 0.006, z}, p),
           addVertex(m, {keepInColumn(p, f.TipX + 0.4 * f.TipHalfWidth), y - 0.006, z}, p),
           addVertex(m, {f.TipX, y, z - halfThickness * 0.9}, p)};
    endT = {0.05, 0.45, 0.75};
}

// ---------------------------------------------------------------------------------------------
// Thumb: a tube from the ball of the thumb, out and up, lying below the fingers and turned so
// that its nail faces outwards and its pad the palm's side and the index finger. It is long, as a
// thumb is from its root in the wrist: the seating flexes it at its knuckle and tip joint where
// the piece is near.

struct ThumbRing {
    Vec3 Centre;
    double HalfWidth;
    double HalfThickness;
    double TurnDegrees;  // how far its back is turned from +z towards +x
    double PadDrop;
    double NailFlat;
    double Bump;
};

// Where the seating bends the thumb: rest heights of its knuckle and tip joint, and how far on
// either side of them it looks for their vertices.
constexpr double kThumbKnuckleY = 0.126;
constexpr double kThumbTipJointY = 0.288;
constexpr double kThumbJointBand = 0.035;

const std::vector<ThumbRing> kThumbRings = {
    {{0.318, kThumbSplitY, -0.048}, 0.042, 0.078, 20, 0.0, 0, 0},  // base, in the palm's ring
    {{0.362, 0.022, -0.08}, 0.082, 0.072, 34, 0.02, 0, 0},         // in the ball of the thumb
    {{0.398, 0.126, -0.094}, 0.071, 0.06, 43, 0.004, 0, 0.01},     // knuckle
    {{0.42, 0.21, -0.098}, 0.065, 0.055, 48, 0.006, 0, 0},         // first phalanx
    {{0.438, 0.288, -0.1}, 0.066, 0.054, 52, 0.002, 0.4, 0.007},   // tip joint
    {{0.462, 0.36, -0.1}, 0.067, 0.05, 55, 0.014, 1, 0},           // pad
    {{0.486, 0.417, -0.098}, 0.053, 0.039, 56, 0.01, 1, 0},        // rounding
};
constexpr Vec3 kThumbTip = {0.505, 0.452, -0.097};
constexpr int kThumbEndCount = 4;
// The web between thumb and index finger, in the palm just beside the thumb's column.
constexpr Vec3 kThumbCrotch = {0.274, 0.0, -0.016};
constexpr double kThumbMinX = 0.2835;

Section thumbSection(size_t k) {
    const ThumbRing& r = kThumbRings[k];
    Vec3 heading = {0, 1, 0};  // the base ring lies in the palm's ring plane
    if (k > 0) {
        Vec3 next = k + 1 < kThumbRings.size() ? kThumbRings[k + 1].Centre : kThumbTip;
        heading = sub(next, kThumbRings[k - 1].Centre);
    }
    double turn = r.TurnDegrees * kPi / 180;
    Section s{r.Centre, {}, {}, r.HalfWidth, r.HalfThickness, r.PadDrop, r.NailFlat, r.Bump};
    frameFor(heading, {std::sin(turn), 0, std::cos(turn)}, s.U, s.V);
    return s;
}

Vec3 inThumbColumn(Vec3 p) {
    p.X = std::max(p.X, kThumbMinX);
    return p;
}

// ---------------------------------------------------------------------------------------------
// Palm rings: the left side, back columns by x, the right end, front columns back to the left.

struct PalmRing {
    double BackY;
    double FrontY;  // the palm's front reaches further up than its back at the knuckles
    double LeftX;
    double RightX;
};

int addPalmSide(Model& m, const PalmRing& ring, double x, Side side) {
    double y = 0.5 * (ring.BackY + ring.FrontY);
    double z = 0.5 * (palmBackZ(x, ring.BackY) + palmFrontZ(x, ring.FrontY));
    return addVertex(m, {x, y, z}, Palm, side);
}

// count columns evenly between the ring's sides, set in from them by inset; back in rising x,
// front in falling x.
Ring addPalmColumns(Model& m, const PalmRing& ring, int count, double inset, bool back) {
    Ring r;
    for (int k = 0; k < count; ++k) {
        double s = count == 1 ? 0.5 : static_cast<double>(k) / (count - 1);
        if (!back) s = 1 - s;
        double x = lerp(ring.LeftX + inset, ring.RightX - inset, s);
        double y = back ? ring.BackY : ring.FrontY;
        double z = back ? palmBackZ(x, y) : palmFrontZ(x, y);
        r.push_back(addVertex(m, {x, y, z}, Palm, back ? Dorsal : Palmar));
    }
    return r;
}

// The knuckle ring's columns: four on the back of each finger, rising into its knuckle, and four
// on the front under it.
Ring addKnuckleColumns(Model& m, bool back) {
    Ring r;
    for (int n = 0; n < 4; ++n) {
        int i = back ? n : 3 - n;
        const FingerShape& f = kFingers[i];
        for (int c = 0; c < 4; ++c) {
            int col = back ? c : 3 - c;
            if (back) {
                double x = f.X + kKnuckleColumns[col] * f.BaseHalfWidth;
                double rise = f.Knuckle * (std::fabs(kKnuckleColumns[col]) < 0.5 ? 1 : 0.45);
                r.push_back(addVertex(m, {x, kKnuckleRingY, palmBackZ(x, kKnuckleRingY) + rise},
                                      Palm, Dorsal));
            } else {
                double x = f.X + kPalmPadColumns[col] * f.BaseHalfWidth;
                double pad = std::fabs(kPalmPadColumns[col]) < 0.5 ? 0.008 : 0;
                r.push_back(addVertex(m, {x, kKnuckleFrontY, palmFrontZ(x, kKnuckleFrontY) - pad},
                                      Palm, Palmar));
            }
        }
    }
    return r;
}

Ring concat(std::initializer_list<Ring> parts) {
    Ring r;
    for (const Ring& p : parts)
        r.insert(r.end(), p.begin(), p.end());
    return r;
}

// ---------------------------------------------------------------------------------------------
// The hand

constexpr int kForearmVertices = 170;
constexpr int kWristCount = 18;

Model buildHand() {
    Model m;

    // Forearm, from the open end up to the wrist.
    Ring previous =
        addOvalRing(m, scaled(forearmOval(kForearmEndY), kOpenEndScale), kOpenEndEdges, Forearm);
    int forearmBudget = kForearmVertices - kOpenEndEdges;
    for (size_t k = 0; k < kForearmRings.size(); ++k) {
        int count = forearmBudget / static_cast<int>(kForearmRings.size() - k);
        forearmBudget -= count;
        const ForearmRing& fr = kForearmRings[k];
        Ring ring = addOvalRing(m, scaled(forearmOval(fr.Y), fr.Scale), count, Forearm);
        joinRings(m, previous, ring);
        previous = ring;
    }
    Ring wrist = addOvalRing(m, forearmOval(kWristY), kWristCount, Palm);
    joinRings(m, previous, wrist);

    // Heel of the hand: the ball of the thumb rounds its thumb side.
    PalmRing heel = {kHeelRingY, kHeelRingY, -0.352, 0.277};
    int heelLeft = addPalmSide(m, heel, heel.LeftX, Left);
    Ring heelBack = addPalmColumns(m, heel, 8, 0.03, true);
    int heelRightBack = addVertex(m, {0.262, kHeelRingY, 0.066}, Palm, Dorsal);
    int heelRight = addVertex(m, {heel.RightX, kHeelRingY, -0.03}, Palm, Right);
    int heelRightFront = addVertex(m, {0.255, kHeelRingY, -0.128}, Palm, Palmar);
    Ring heelFront = addPalmColumns(m, heel, 8, 0.05, false);
    Ring heelRing =
        concat({{heelLeft}, heelBack, {heelRightBack, heelRight, heelRightFront}, heelFront});
    zipRings(m, wrist, columnParameters(m, wrist), heelRing, columnParameters(m, heelRing));

    // Thumb split: the palm ring whose right end is the base of the thumb.
    PalmRing split = {kThumbSplitY, kThumbSplitY, -0.366, 0.27};
    int splitLeft = addPalmSide(m, split, split.LeftX, Left);
    Ring splitBack = addPalmColumns(m, split, 9, 0.025, true);
    Section thumbBase = thumbSection(0);
    std::vector<Vec3> baseRing = sectionRing(thumbBase, 8);
    Ring thumbArc;
    for (int slot = 1; slot < 8; ++slot) {
        Side side = slot < 4 ? Dorsal : (slot == 4 ? Right : Palmar);
        thumbArc.push_back(addVertex(m, inThumbColumn(baseRing[slot]), Thumb, side));
    }
    Ring splitFront = addPalmColumns(m, split, 10, 0.02, false);
    Ring splitRing = concat({{splitLeft}, splitBack, thumbArc, splitFront});
    zipRings(m, heelRing, columnParameters(m, heelRing), splitRing, columnParameters(m, splitRing));

    int thumbCrotch = addVertex(m, kThumbCrotch, Palm, Right);
    addTriangle(m, splitBack.back(), thumbArc.front(), thumbCrotch);
    addTriangle(m, thumbArc.back(), splitFront.front(), thumbCrotch);
    Ring palmAboveSplit = concat({{splitLeft}, splitBack, {thumbCrotch}, splitFront});
    Ring thumbRing = concat({{thumbCrotch}, thumbArc});

    // Knuckle ring: the top of the palm, from which the fingers branch.
    PalmRing knuckles = {kKnuckleRingY, kKnuckleFrontY, -0.3625, 0.2765};
    int knuckleLeft = addPalmSide(m, knuckles, knuckles.LeftX, Left);
    Ring knuckleBack = addKnuckleColumns(m, true);
    int knuckleRight = addPalmSide(m, knuckles, knuckles.RightX, Right);
    Ring knuckleFront = addKnuckleColumns(m, false);
    Ring knuckleRing = concat({{knuckleLeft}, knuckleBack, {knuckleRight}, knuckleFront});
    zipRings(m, palmAboveSplit, columnParameters(m, palmAboveSplit), knuckleRing,
             columnParameters(m, knuckleRing));

    // Webs between the fingers, each just inside the column of the finger beyond it.
    constexpr double kWebY = 0.19;
    constexpr double kWebZ = 0.028;
    constexpr double kWebInset = 0.004;
    const double webX[3] = {-0.21 + kWebInset, -0.055 + kWebInset, 0.11 + kWebInset};
    int webs[3];
    for (int i = 0; i < 3; ++i) {
        webs[i] = addVertex(m, {webX[i], kWebY, kWebZ}, static_cast<Part>(Finger0 + i + 1));
        int backA = knuckleBack[4 * i + 3];
        int backB = knuckleBack[4 * i + 4];
        int frontB = knuckleFront[4 * (2 - i) + 3];
        int frontA = knuckleFront[4 * (2 - i) + 4];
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
        for (int c = 0; c < 4; ++c)
            ring.push_back(knuckleBack[4 * i + c]);
        ring.push_back(rightSide);
        for (int c = 0; c < 4; ++c)
            ring.push_back(knuckleFront[4 * (3 - i) + c]);
        const FingerRings& rings = kFingerRings[i];
        for (size_t k = 0; k < rings.Stations.size(); ++k) {
            Section s = fingerSection(f, fingerRing(f, rings.Stations[k]));
            Ring next;
            for (Vec3 p : sectionRing(s, rings.Sizes[k])) {
                p.X = keepInColumn(part, p.X);
                next.push_back(addVertex(m, p, part));
            }
            joinRings(m, ring, next);
            ring = next;
        }
        Ring end;
        std::vector<double> endT;
        fingerEnd(f, rings.EndCount, part, m, end, endT);
        closeTube(m, ring, end, endT);
    }

    // Thumb.
    for (size_t k = 1; k < kThumbRings.size(); ++k) {
        Ring next;
        for (Vec3 p : sectionRing(thumbSection(k), 8))
            next.push_back(addVertex(m, inThumbColumn(p), Thumb));
        joinRings(m, thumbRing, next);
        thumbRing = next;
    }
    // Its end: a small square of the pad under the end of the nail.
    Section tip = thumbSection(kThumbRings.size() - 1);
    tip.Centre = kThumbTip;
    tip.HalfWidth *= 0.5;
    tip.HalfThickness *= 0.45;
    Ring end;
    std::vector<double> endT = evenParameters(kThumbEndCount);
    for (int k = 0; k < kThumbEndCount; ++k) {
        end.push_back(addVertex(m, inThumbColumn(sectionPointAt(tip, 2 * kPi * endT[k])), Thumb));
    }
    closeTube(m, thumbRing, end, endT);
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

// Vertices per region as the region tests divide the hand, the palm split at the knuckle line.
struct RegionCount {
    const char* Name;
    int Wanted;
};
const RegionCount kRegionCounts[] = {
    {"finger 0", 46},   {"finger 1", 59}, {"finger 2", 57},
    {"finger 3", 68},   {"thumb", 59},    {"palm above the knuckle line", 35},
    {"lower palm", 58}, {"forearm", 170},
};

int regionSlot(Vec3 p) {
    Part part = regionOf(p);
    if (part <= Thumb) return part;
    if (part == Forearm) return 7;
    return p.Y > kKnuckleLineY ? 5 : 6;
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
        require(length(n) > 1e-7, "sliver triangle " + std::to_string(t[0]) + " " +
                                      std::to_string(t[1]) + " " + std::to_string(t[2]));
    }
    for (size_t v = 0; v < uses.size(); ++v)
        require(uses[v] > 0, "unused vertex " + std::to_string(v));
    int boundary = 0;
    for (const auto& [edge, count] : directed) {
        require(count == 1, "edge used twice the same way (winding flips) " +
                                std::to_string(edge.first) + " " + std::to_string(edge.second));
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
    int thumbJoint = 0, thumbPad = 0, thumbKnuckle = 0, thumbTipJoint = 0;
    for (Vec3 p : m.Vertices) {
        if (!isAnatomicalThumb(p.X, p.Y)) continue;
        thumbJoint += p.X >= 0.3 && p.X <= 0.39;
        thumbPad += p.X >= 0.48;
        thumbKnuckle += std::fabs(p.Y - kThumbKnuckleY) <= kThumbJointBand;
        thumbTipJoint += std::fabs(p.Y - kThumbTipJointY) <= kThumbJointBand;
    }
    require(thumbJoint > 0 && thumbPad > 0 && thumbKnuckle > 0 && thumbTipJoint > 0,
            "thumb misses a landmark band");
    int counts[8] = {};
    for (Vec3 p : m.Vertices)
        ++counts[regionSlot(p)];
    for (int r = 0; r < 8; ++r) {
        require(counts[r] == kRegionCounts[r].Wanted,
                std::string(kRegionCounts[r].Name) + " has " + std::to_string(counts[r]) +
                    " vertices, not " + std::to_string(kRegionCounts[r].Wanted));
    }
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
    Model m = buildHand();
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
