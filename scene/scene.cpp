#include "scene/scene.h"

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
    for (const auto& [kind, mesh] : scene.PieceMeshes) {
        scene.HandPoseMeshes[kind] = makeHandPoseMeshesForPiece(
            gripPieceFor(scene.GripTargets, kind), &mesh, kHandPoseCount);
    }
}

void buildScene(Scene& scene, const Settings& s) {
    scene.BoardFrameSegments = makeBoardFrame();
    buildPieceMeshes(scene.PieceMeshes, segmentsForDetail(s.PolygonDetail));
    measureGripTargets(scene);
    buildHandPoses(scene);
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
