// hand_pose_render: fits the hand to a piece of a kind and writes, per closure, the piece and the
// posed hand placed in the piece's frame as the drawing places it at a white piece.
//
//   hand_pose_render OUTDIR [--kind King] [--closures 0,0.5,1] [--detail low|medium|high]
//                    [--stand-in | --cylinder] [--rest]
//
// The piece is the kind's mesh as the scene builds it at the detail level (High unless given);
// with --stand-in the kind's turned outline, with --cylinder a plain cylinder (radius 0.27,
// height 1.2) gripped as that kind. Writes OUTDIR/<kind>_<closure>.obj (piece and hand),
// OUTDIR/<kind>_piece.obj, OUTDIR/<kind>_<closure>_hand.obj and
// OUTDIR/<kind>_<closure>_grip_band.obj (the hand's faces below 0.12 above the grip height), and
// prints per closure, measured through the contact envelope in the fitting's placement, how far
// each finger tip's and the thumb pad's closest vertex stands off the piece's surface, at what
// height and at what angle about its axis, how far the pad lies round from the tips' centre, and
// how many digit vertices lie inside it. --rest also writes, stood upright for mesh_render's
// turntable (back, thumb side, palm, little finger side), the model as tabulated
// (OUTDIR/hand_rest_standing.obj) and the open pose as the screensaver shows it
// (OUTDIR/hand_open_standing.obj: fingers shortened, forearm compressed, scaled 1.5).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/scalar.h"
#include "hand/digit_seating.h"
#include "hand/grip_targets.h"
#include "hand/hand_model.h"
#include "hand/hand_pose.h"
#include "hand/hand_regions.h"
#include "hand/moving_hand.h"
#include "scene/scene.h"
#include "tests/helpers/stand_in_pieces.h"

namespace {

// How far above the grip height the grip band reaches.
constexpr double kGripBandAbove = 0.12;

Vec3 toPieceFrame(Vec3 p, Vec3 anchor) {
    return add(rotatePointAroundX(p, {}, -kHandTilt), anchor);
}

void writeFaces(std::ostream& out, const std::vector<Triangle>& faces, int& next) {
    for (const Triangle& t : faces) {
        for (Vec3 v : {t.A, t.B, t.C})
            out << "v " << v.X << " " << v.Y << " " << v.Z << "\n";
        out << "f " << next << " " << next + 1 << " " << next + 2 << "\n";
        next += 3;
    }
}

// Posed vertex positions of one pose, recovered from its faces through the triangle table.
std::vector<Vec3> posedVertices(const Mesh& pose) {
    std::vector<Vec3> v(kAnatomicalHandVertexCount);
    for (size_t t = 0; t < pose.Faces.size(); ++t) {
        const IndexTriple& idx = anatomicalHandTriangles[t];
        v[idx[0]] = pose.Faces[t].A;
        v[idx[1]] = pose.Faces[t].B;
        v[idx[2]] = pose.Faces[t].C;
    }
    return v;
}

// Distance of a hand-frame point from the piece's surface at its own height (negative inside).
double surfaceGap(Vec3 handPoint, const GripPiece& piece, const PieceContactEnvelope& env) {
    Vec3 q = toPieceFrame(handPoint, handGripAnchorLocal(piece.Target));
    return std::hypot(q.X, q.Y) - env.radiusAt(q.X, q.Y, q.Z);
}

// The closest of the chosen vertices to the piece's surface: its gap (negative inside) and its
// height above the grip height; gap +1 when none lies beside the piece.
struct Closest {
    double Gap = 1;
    double Dz = 0;
    Vec3 Rest = {};
};

template <typename Select>
Closest closestTo(const std::vector<Vec3>& posed, const std::vector<Vec3>& rest,
                  const GripPiece& piece, const PieceContactEnvelope& env, Select select) {
    Closest c;
    for (size_t i = 0; i < posed.size(); ++i) {
        if (!select(rest[i])) continue;
        Vec3 q = toPieceFrame(posed[i], handGripAnchorLocal(piece.Target));
        if (env.radiusAt(q.X, q.Y, q.Z) <= 0) continue;
        double gap = surfaceGap(posed[i], piece, env);
        if (gap < c.Gap) c = {gap, q.Z - piece.Target.Height, rest[i]};
    }
    return c;
}

// Per digit, the gap of its closest tip (or thumb pad) vertex to the surface and that vertex's
// height off the grip height; then the deepest digit vertex of all and how many vertices that
// the fitting keeps out of the piece lie inside it.
void report(const GripPiece& piece, double closure, const Mesh& pose,
            const PieceContactEnvelope& env) {
    std::vector<Vec3> posed = posedVertices(pose);
    const std::vector<Vec3>& rest = anatomicalHandRestPositions();
    std::printf("%-6s %.2f  tips", pieceKindName(piece.Kind), closure);
    for (int f = 0; f < 4; ++f) {
        Closest c = closestTo(posed, rest, piece, env, [f](Vec3 r) {
            return anatomicalFingerIndex(r.X, r.Y) == f && r.Y >= 0.78;
        });
        Vec3 tip =
            toPieceFrame(fingerTipCentre(posed, rest, f).Centre, handGripAnchorLocal(piece.Target));
        std::printf("  f%d %+.3f dz %+.2f at %+.0f", f, c.Gap, c.Dz,
                    std::atan2(tip.Y, tip.X) * 180 / kPi);
    }
    // The thumb's pad: its last phalanx, beyond the tip joint.
    Closest thumb = closestTo(posed, rest, piece, env,
                              [](Vec3 r) { return isAnatomicalThumb(r.X, r.Y) && r.Y >= 0.3; });
    DigitCentre pad = thumbPadCentre(posed, rest);
    Vec3 padQ = toPieceFrame(pad.Centre, handGripAnchorLocal(piece.Target));
    Vec3 tips = {};
    for (int f = 0; f < 4; ++f)
        tips = add(tips, toPieceFrame(fingerTipCentre(posed, rest, f).Centre,
                                      handGripAnchorLocal(piece.Target)));
    constexpr double kDegrees = 180 / kPi;
    double thumbAngle = std::atan2(padQ.Y, padQ.X);
    double apart = std::fabs(std::remainder(thumbAngle - std::atan2(tips.Y, tips.X), 2 * kPi));
    std::printf("  thumb pad %+.3f dz %+.2f at %+.0f deg (%+.0f), %.0f deg from the tips",
                thumb.Gap, thumb.Dz, thumbAngle * kDegrees,
                pieceFingerContactAngles(piece.Kind).Thumb * kDegrees, apart * kDegrees);
    Closest deepest =
        closestTo(posed, rest, piece, env, [](Vec3 r) { return handVertexIsDigit(r.X, r.Y); });
    int inside = 0;
    for (size_t i = 0; i < posed.size(); ++i) {
        Vec3 r = rest[i];
        bool finger = anatomicalFingerIndex(r.X, r.Y) != kNoFinger;
        bool outer = (finger && r.Y >= 0.56) || (isAnatomicalThumb(r.X, r.Y) && r.X >= 0.4);
        if (!handVertexIsDigit(r.X, r.Y) || outer) continue;
        Vec3 q = toPieceFrame(posed[i], handGripAnchorLocal(piece.Target));
        if (env.radiusAt(q.X, q.Y, q.Z) > 0 && surfaceGap(posed[i], piece, env) < 0) ++inside;
    }
    std::printf("  deepest %+.3f (rest %.2f %.2f)  stopped inside %d\n", deepest.Gap,
                deepest.Rest.X, deepest.Rest.Y, inside);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: hand_pose_render OUTDIR [--kind K] [--closures a,b,c] [--detail D] "
                     "[--stand-in | --cylinder] [--rest]\n");
        return 2;
    }
    std::string dir = argv[1];
    std::string kind = "King";
    std::vector<double> closures = {0, 0.5, 1};
    bool rest = false;
    bool cylinder = false;
    bool standIn = false;
    int segments = kHighDetailSegments;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--kind" && i + 1 < argc) {
            kind = argv[++i];
        } else if (a == "--closures" && i + 1 < argc) {
            closures.clear();
            std::stringstream s(argv[++i]);
            std::string item;
            while (std::getline(s, item, ','))
                closures.push_back(std::atof(item.c_str()));
        } else if (a == "--cylinder") {
            cylinder = true;
        } else if (a == "--stand-in") {
            standIn = true;
        } else if (a == "--rest") {
            rest = true;
        } else if (a == "--detail" && i + 1 < argc) {
            std::string level = argv[++i];
            segments = level == "low" ? kLowDetailSegments
                                      : (level == "medium" ? kMediumDetailSegments : segments);
        }
    }
    const std::optional<PieceKind> pieceKind = pieceKindNamed(kind);
    if (!pieceKind) {
        std::fprintf(stderr, "hand_pose_render: no piece kind \"%s\"\n", kind.c_str());
        return 2;
    }
    Mesh piece;
    if (cylinder) {
        piece = standInCylinder(0.27, 1.2);
    } else if (standIn) {
        piece = standInPieceMesh(*pieceKind);
    } else {
        PieceMeshes meshes;
        buildPieceMeshes(meshes, segments);
        piece = meshes[*pieceKind];
    }
    const GripPiece grip = {*pieceKind, measureUpperHalfGripTarget(&piece)};
    const PieceGripTarget& g = grip.Target;
    std::printf("%s grip height %.3f radius %.3f width %.3f height %.3f\n", kind.c_str(), g.Height,
                g.Radius, g.PieceWidth, g.PieceHeight);
    std::vector<HandPose> poses = makeHandPoseMeshesForPiece(grip, &piece, kHandPoseCount);
    PieceContactEnvelope env = makePieceContactEnvelope(&piece, 72, 48);
    for (double c : closures) {
        int index = handPoseIndex(c, kHandPoseCount);
        const Mesh pose = handPoseMesh(poses[index]);
        report(grip, c, pose, env);
        // Where the drawing puts it at a white piece: open, it stands back and up by the slide.
        HandPlacement place = handPlacementFor(g, true, c, 0);
        Vec3 anchor = {0, place.Offset.Y, place.Offset.Z};
        std::vector<Triangle> placed;
        for (const Triangle& t : pose.Faces) {
            placed.push_back(
                {toPieceFrame(t.A, anchor), toPieceFrame(t.B, anchor), toPieceFrame(t.C, anchor)});
        }
        char name[64];
        std::snprintf(name, sizeof name, "/%s_%.2f.obj", kind.c_str(), c);
        std::ofstream out(dir + name);
        int next = 1;
        writeFaces(out, piece.Faces, next);
        writeFaces(out, placed, next);
        std::snprintf(name, sizeof name, "/%s_piece.obj", kind.c_str());
        std::ofstream pieceOut(dir + name);
        next = 1;
        writeFaces(pieceOut, piece.Faces, next);
        std::snprintf(name, sizeof name, "/%s_%.2f_hand.obj", kind.c_str(), c);
        std::ofstream handOut(dir + name);
        next = 1;
        writeFaces(handOut, placed, next);
        // The part of the hand round the grip, to be seen from above without the back of the
        // hand and the forearm in the way.
        std::vector<Triangle> band;
        for (const Triangle& t : placed) {
            if (std::max({t.A.Z, t.B.Z, t.C.Z}) < g.Height + kGripBandAbove) band.push_back(t);
        }
        std::snprintf(name, sizeof name, "/%s_%.2f_grip_band.obj", kind.c_str(), c);
        std::ofstream bandOut(dir + name);
        next = 1;
        writeFaces(bandOut, band, next);
    }
    if (rest) {
        // Stood upright for a turntable: model y up, the back of the hand towards the first view.
        auto standUp = [](Vec3 p) { return Vec3{p.X, -p.Z, p.Y}; };
        std::vector<Triangle> model, open;
        for (const IndexTriple& t : anatomicalHandTriangles) {
            model.push_back({standUp(anatomicalHandVertices[t[0]]),
                             standUp(anatomicalHandVertices[t[1]]),
                             standUp(anatomicalHandVertices[t[2]])});
        }
        for (const Triangle& t : handPoseMesh(poses.front()).Faces)
            open.push_back({standUp(t.A), standUp(t.B), standUp(t.C)});
        std::ofstream modelOut(dir + "/hand_rest_standing.obj");
        int next = 1;
        writeFaces(modelOut, model, next);
        std::ofstream openOut(dir + "/hand_open_standing.obj");
        next = 1;
        writeFaces(openOut, open, next);
    }
    return 0;
}
