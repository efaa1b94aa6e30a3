// Turned bodies: a (radius, height) profile swept around +z into rings, bands and flat caps.
// The piece builders and the scene's pawn call it with the detail's segment count.
#pragma once

#include <vector>

#include "geometry/vec.h"

// One profile point; a radius of at most kOnAxisRadius lies on the axis.
struct ProfilePoint {
    double Radius;
    double Height;
};

using Profile = std::vector<ProfilePoint>;

constexpr double kOnAxisRadius = 1e-4;

// The body of revolution of a bottom-to-top profile with n segments around the axis, wound
// outward: Segments are the rings then the meridians; Faces the bands, the bottom cap, the top cap.
Mesh makeRevolvedMesh(const Profile& profile, int n);
