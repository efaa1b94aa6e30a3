/*
 * Tells whether compiled geometry still matches what it was made from, without calling OpenGL. The
 * two checks compare the addresses, counts and stamps kept in a record with the mesh's or pose's
 * present ones, and a false answer makes the caller compile again.
 */
#include "render/retained_geometry.h"

namespace {

bool sameVec(Vec3 a, Vec3 b) {
    return a.X == b.X && a.Y == b.Y && a.Z == b.Z;
}

}  // namespace

std::vector<float> segmentPoints(const std::vector<Segment>& segments) {
    std::vector<float> points;
    // Each segment gives two points of three floats, so 10 segments reserve 60.
    points.reserve(segments.size() * 6);
    for (const Segment& s : segments) {
        for (Vec3 p : {s.A, s.B}) {
            points.push_back(static_cast<float>(p.X));
            points.push_back(static_cast<float>(p.Y));
            points.push_back(static_cast<float>(p.Z));
        }
    }
    return points;
}

bool meshListHolds(const MeshList& list, const Mesh* mesh, int64_t smoothingAmount) {
    const std::vector<Segment>& segments = meshWireSegments(mesh);
    // Name 0 fails at once, so a new record, or one whose compile got no list, is compiled at the
    // next request.
    return list.Name != 0 && sameMeshFaces(list.Stamp, meshFacesStamp(mesh)) &&
           list.Segments == &segments && list.SegmentCount == segments.size() &&
           list.SmoothingAmount == smoothingAmount;
}

bool handPoseListHolds(const HandPoseList& list, const HandPose& pose) {
    const std::vector<Vec3>& p = pose.Positions;
    if (list.Name == 0 || list.Positions != p.data() || list.Count != p.size()) return false;
    // An empty pose has no front or back to read, so its address and count settle the matter.
    return p.empty() || (sameVec(list.First, p.front()) && sameVec(list.Last, p.back()));
}

size_t retainedListCount(const RetainedGeometry& retained) {
    size_t count = (retained.Board != 0) + (retained.BoardFrame != 0);
    for (const auto& entry : retained.Lists)
        count += entry.second.Name != 0;
    for (const auto& entry : retained.HandPoses)
        count += entry.second.Name != 0;
    return count;
}
