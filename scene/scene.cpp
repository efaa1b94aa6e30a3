#include "scene/scene.h"

#include "geometry/board_frame.h"
#include "chess/game.h"
#include "geometry/piece_meshes.h"
#include "hand/grip_targets.h"
#include "hand/hand_pose.h"
#include "render/gallery.h"
#include "settings/settings.h"

std::vector<PieceInstance> pieces;
std::map<std::string, Mesh> pieceMeshes;
std::vector<Segment> boardFrameSegments;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kPieceStandHeight = 0.02;
const char* const kBackRank[8] = {"Rook", "Knight", "Bishop", "Queen",
                                  "King", "Bishop", "Knight", "Rook"};

}  // namespace

Vec3 squarePos(int file, int rank) {
    return {file - 3.5, rank - 3.5, kPieceStandHeight};
}

const Mesh* meshForKind(const std::string& kind) {
    auto it = pieceMeshes.find(kind);
    return it == pieceMeshes.end() ? nullptr : &it->second;
}

std::vector<PieceSpec> standardPieceSpecs() {
    std::vector<PieceSpec> specs;
    specs.reserve(32);
    for (int f = 0; f < 8; ++f)
        specs.push_back({kBackRank[f], true, f, 0, 0});
    for (int f = 0; f < 8; ++f)
        specs.push_back({"Pawn", true, f, 1, 0});
    for (int f = 0; f < 8; ++f)
        specs.push_back({"Pawn", false, f, 6, kPi});
    for (int f = 0; f < 8; ++f)
        specs.push_back({kBackRank[f], false, f, 7, kPi});
    return specs;
}

void resetStandardPieces() {
    std::vector<PieceInstance> fresh;
    std::vector<PieceSpec> specs = standardPieceSpecs();
    fresh.reserve(specs.size());
    for (size_t i = 0; i < specs.size(); ++i) {
        const PieceSpec& s = specs[i];
        fresh.push_back({static_cast<int>(i), meshForKind(s.Kind), squarePos(s.File, s.Rank), s.Rot,
                         s.White, s.Kind, s.File, s.Rank, true});
    }
    pieces = std::move(fresh);
}

int segmentsForDetail(int64_t polygonDetail) {
    if (polygonDetail == DetailLow) return kLowDetailSegments;
    if (polygonDetail == DetailHigh) return kHighDetailSegments;
    return kMediumDetailSegments;
}

void buildPieceMeshes(int n) {
    // Assigned in place: a rebuilt kind keeps its map node, so pieces and the per-mesh normal
    // cache that refer to it by address stay valid (a rebuild changes the face count with n).
    pieceMeshes["Pawn"] = makeRevolvedMesh(pawnProfile(), n);
    pieceMeshes["Rook"] = makeRookMesh(n);
    pieceMeshes["Knight"] = makeKnightMesh(n);
    pieceMeshes["Bishop"] = makeBishopMesh(n);
    pieceMeshes["Queen"] = makeQueenMesh(n);
    pieceMeshes["King"] = makeKingMesh(n);
}

void buildScene() {
    boardFrameSegments = makeBoardFrame();
    buildPieceMeshes(segmentsForDetail(settings.PolygonDetail));
    gripTargets.clear();
    for (const auto& [kind, mesh] : pieceMeshes) {
        gripTargets[kind] = measureUpperHalfGripTarget(&mesh);
    }
    // The poses are fitted against the complete grip targets.
    handPoseMeshes.clear();
    for (const auto& [kind, mesh] : pieceMeshes) {
        handPoseMeshes[kind] = makeHandPoseMeshesForPiece(kind, &mesh, kHandPoseCount);
    }
    clearCapturedDisplays();
    resetStandardPieces();
    initChessGame(0);
}
