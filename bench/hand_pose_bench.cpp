// Hand pose fitting at scene construction: the 33 poses of one kind around a turned stand-in,
// the memory all six kinds' poses hold for the rest of the run, and the whole scene build at
// High detail with all 6 x 33 poses fitted to the real pieces.
#include <benchmark/benchmark.h>

#include "hand/grip_targets.h"
#include "hand/hand_model.h"
#include "hand/hand_pose.h"
#include "scene/scene.h"
#include "settings/settings.h"
#include "tests/helpers/stand_in_pieces.h"

namespace {

size_t poseBytes(const std::vector<HandPose>& poses) {
    size_t bytes = poses.capacity() * sizeof(HandPose);
    for (const HandPose& p : poses)
        bytes += p.Positions.capacity() * sizeof(Vec3);
    return bytes;  // the triangles they share are the model's table, in read-only data
}

void BM_HandPosesForOneKind(benchmark::State& state) {
    Mesh piece = standInPieceMesh(PieceKind::King);
    const GripPiece king = {PieceKind::King, measureUpperHalfGripTarget(&piece)};
    size_t bytes = 0;
    for (auto _ : state) {
        std::vector<HandPose> poses = makeHandPoseMeshesForPiece(king, &piece, kHandPoseCount);
        bytes = poseBytes(poses);
        benchmark::DoNotOptimize(poses.data());
    }
    state.counters["poses"] = kHandPoseCount;
    state.counters["bytes_per_kind"] = static_cast<double>(bytes);
}
BENCHMARK(BM_HandPosesForOneKind)->Unit(benchmark::kMillisecond);

// All six kinds as scene construction builds them; reports the bytes of the poses.
void BM_HandPosesForAllKinds(benchmark::State& state) {
    std::vector<Mesh> pieces;
    std::vector<GripPiece> grips;
    for (PieceKind kind : kPieceKinds) {
        pieces.push_back(standInPieceMesh(kind));
        grips.push_back({kind, measureUpperHalfGripTarget(&pieces.back())});
    }
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (size_t k = 0; k < pieces.size(); ++k) {
            std::vector<HandPose> poses =
                makeHandPoseMeshesForPiece(grips[k], &pieces[k], kHandPoseCount);
            bytes += poseBytes(poses);
            benchmark::DoNotOptimize(poses.data());
        }
    }
    state.counters["pose_bytes"] = static_cast<double>(bytes);
    state.counters["pose_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_HandPosesForAllKinds)->Unit(benchmark::kMillisecond);

// What buildScene does once per run, at High detail: board frame, the six meshes, grip targets,
// 6 x 33 hand poses, gallery, pieces and the first game. Reports the poses' bytes.
void BM_BuildSceneAtHighDetail(benchmark::State& state) {
    Settings settings = defaultSettings();
    settings.PolygonDetail = Detail::High;
    Scene scene;
    for (auto _ : state) {
        buildScene(scene, settings);
        benchmark::DoNotOptimize(scene.HandPoseMeshes.size());
    }
    size_t bytes = 0, poses = 0, faces = 0;
    for (const auto& [kind, list] : scene.HandPoseMeshes) {
        bytes += poseBytes(list);
        poses += list.size();
        faces += list.size() * anatomicalHandTriangles.size();
    }
    state.counters["poses"] = static_cast<double>(poses);
    state.counters["pose_faces"] = static_cast<double>(faces);
    state.counters["pose_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_BuildSceneAtHighDetail)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The poses alone, around the six real pieces at High detail.
void BM_HandPosesForTheRealPieces(benchmark::State& state) {
    Scene scene;
    buildPieceMeshes(scene.PieceMeshes, kHighDetailSegments);
    measureGripTargets(scene);
    for (auto _ : state) {
        for (const auto& [kind, mesh] : scene.PieceMeshes) {
            std::vector<HandPose> poses = makeHandPoseMeshesForPiece(
                gripPieceFor(scene.GripTargets, kind), &mesh, kHandPoseCount);
            benchmark::DoNotOptimize(poses.data());
        }
    }
}
BENCHMARK(BM_HandPosesForTheRealPieces)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
