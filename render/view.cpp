/*
 * Computes a frame's view matrix and near-plane half extents from plain numbers.
 */
#include "render/view.h"

#include <cmath>

#include "scene/camera.h"

std::array<double, 16> lookAtMatrix(Vec3 eye, Vec3 target) {
    Vec3 f = normalize(sub(target, eye));
    Vec3 s = normalize(Vec3{f.Y, -f.X, 0});
    if (dot(s, s) < 1e-10) s = {1, 0, 0};
    Vec3 u = cross(s, f);
    // The negated f in the third row makes eye space look down -z, and the last column carries the
    // eye to the origin.
    return {s.X, u.X, -f.X, 0, s.Y,          u.Y,          -f.Y,        0,
            s.Z, u.Z, -f.Z, 0, -dot(s, eye), -dot(u, eye), dot(f, eye), 1};
}

FrustumExtents frustumFor(double fovDeg, int width, int height) {
    double top = kNearPlane * verticalViewTangent(fovDeg, width, height);
    double aspect = static_cast<double>(width) / static_cast<double>(height);
    return {aspect * top, top};
}
