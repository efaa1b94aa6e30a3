#include "scene/scene.h"

#include <algorithm>

#include "geometry/board_frame.h"
#include "geometry/piece_meshes.h"

int segmentsForDetail(Detail polygonDetail) {
    if (polygonDetail == Detail::Low) return kLowDetailSegments;
    if (polygonDetail == Detail::High) return kHighDetailSegments;
    return kMediumDetailSegments;
}

void buildPieceMeshes(PieceMeshes& meshes, int n) {
    // Assigned in place: a rebuilt kind keeps its map node, so pieces and the per-mesh caches
    // that refer to it by address stay valid (a rebuild changes the face count with n).
    meshes[PieceKind::Pawn] = makeRevolvedMesh(pawnProfile(), n);
    meshes[PieceKind::Rook] = makeRookMesh(n);
    meshes[PieceKind::Knight] = makeKnightMesh(n);
    meshes[PieceKind::Bishop] = makeBishopMesh(n);
    meshes[PieceKind::Queen] = makeQueenMesh(n);
    meshes[PieceKind::King] = makeKingMesh(n);
}

void measureGripTargets(Scene& scene) {
    scene.GripTargets.clear();
    for (const auto& [kind, mesh] : scene.PieceMeshes)
        scene.GripTargets[kind] = measureUpperHalfGripTarget(&mesh);
}

void buildHandPoses(Scene& scene) {
    // The poses are fitted against the complete grip targets.
    scene.HandPoseMeshes.clear();
    scene.Fitting = HandPoseFitting{};
    for (const auto& [kind, mesh] : scene.PieceMeshes) {
        scene.HandPoseMeshes[kind] = makeHandPoseMeshesForPiece(
            gripPieceFor(scene.GripTargets, kind), &mesh, kHandPoseCount);
    }
}

namespace {

bool hasPoses(const Scene& scene, PieceKind kind) {
    return scene.HandPoseMeshes.count(kind) != 0 || scene.PieceMeshes.count(kind) == 0;
}

// Fits the next pose of the kind in hand, starting the next kind without poses when none is;
// false when every kind has its poses.
bool fitOneHandPose(Scene& scene) {
    HandPoseFitting& fitting = scene.Fitting;
    if (!fitting.Started) {
        const auto next = std::find_if(kHandFittingOrder.begin(), kHandFittingOrder.end(),
                                       [&](PieceKind kind) { return !hasPoses(scene, kind); });
        if (next == kHandFittingOrder.end()) return false;
        fitting.Started = true;
        fitting.Kind = *next;
        fitting.Envelope = handPoseEnvelopeFor(&scene.PieceMeshes.at(*next));
        fitting.Poses.clear();
        fitting.Poses.reserve(kHandPoseCount);
    }
    fitting.Poses.push_back(makeHandPoseAt(gripPieceFor(scene.GripTargets, fitting.Kind),
                                           static_cast<int>(fitting.Poses.size()),
                                           fitting.Envelope));
    if (static_cast<int>(fitting.Poses.size()) == kHandPoseCount) {
        scene.HandPoseMeshes[fitting.Kind] = std::move(fitting.Poses);
        fitting = HandPoseFitting{};
    }
    return true;
}

}  // namespace

bool handPosesComplete(const Scene& scene) {
    return std::all_of(kHandFittingOrder.begin(), kHandFittingOrder.end(),
                       [&](PieceKind kind) { return hasPoses(scene, kind); });
}

void fitNextHandPoses(Scene& scene, int count) {
    for (int i = 0; i < count && fitOneHandPose(scene); ++i) {
    }
}

void completeHandPosesFor(Scene& scene, PieceKind kind) {
    if (hasPoses(scene, kind)) return;
    if (scene.Fitting.Started && scene.Fitting.Kind == kind) {
        while (!hasPoses(scene, kind))
            fitOneHandPose(scene);
        return;
    }
    // Another kind in hand keeps its poses fitted so far for the frames to come.
    scene.HandPoseMeshes[kind] = makeHandPoseMeshesForPiece(
        gripPieceFor(scene.GripTargets, kind), &scene.PieceMeshes.at(kind), kHandPoseCount);
}

void buildScene(Scene& scene, const Settings& s) {
    scene.BoardFrameSegments = makeBoardFrame();
    buildPieceMeshes(scene.PieceMeshes, segmentsForDetail(s.PolygonDetail));
    measureGripTargets(scene);
    scene.HandPoseMeshes.clear();
    scene.Fitting = HandPoseFitting{};
}

PieceWidths pieceWidthsOf(const GripTargets& targets) {
    PieceWidths widths;
    for (const auto& [kind, target] : targets)
        widths[kind] = target.PieceWidth;
    return widths;
}

PieceMeshRefs meshRefsOf(const PieceMeshes& meshes) {
    PieceMeshRefs refs;
    for (const auto& [kind, mesh] : meshes)
        refs[kind] = &mesh;
    return refs;
}
