#include "render/retained_geometry.h"

std::vector<float> segmentPoints(const std::vector<Segment>& segments) {
    std::vector<float> points;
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
    return list.Name != 0 && sameMeshFaces(list.Stamp, meshFacesStamp(mesh)) &&
           list.Segments == &segments && list.SegmentCount == segments.size() &&
           list.SmoothingAmount == smoothingAmount;
}

size_t retainedListCount(const RetainedGeometry& retained) {
    size_t count = (retained.Board != 0) + (retained.BoardFrame != 0);
    for (const auto& entry : retained.Lists)
        count += entry.second.Name != 0;
    return count;
}
