// The projection arithmetic of a frame, free of OpenGL so it can be checked exactly: the look-at
// view matrix and the frustum of the camera's field of view.
#pragma once

#include <array>

#include "geometry/vec.h"

// Column-major look-at matrix with +z as the world's up; a camera looking straight up or down
// takes world +x as its right.
std::array<double, 16> lookAtMatrix(Vec3 eye, Vec3 target);

struct FrustumExtents {
    double Right;
    double Top;
};

// Half extents at the near plane for the camera's vertical field of view (degrees) on a client
// of this size, widened on a portrait one as verticalViewTangent says.
FrustumExtents frustumFor(double fovDeg, int width, int height);
