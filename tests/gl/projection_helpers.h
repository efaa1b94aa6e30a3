// Projects world points to window pixels with the same view and frustum the frame uses, so
// pixel tests can find where a square or a piece must appear.
#pragma once

#include <cmath>

#include "render/view.h"
#include "scene/camera.h"

struct PixelPoint {
    int X;
    int Y;  // from the bottom
    bool Visible;
};

inline PixelPoint projectToPixel(Vec3 world, const CameraPose& camera, int width, int height) {
    std::array<double, 16> m = lookAtMatrix(camera.Eye, camera.Target);
    double ex = m[0] * world.X + m[4] * world.Y + m[8] * world.Z + m[12];
    double ey = m[1] * world.X + m[5] * world.Y + m[9] * world.Z + m[13];
    double ez = m[2] * world.X + m[6] * world.Y + m[10] * world.Z + m[14];
    if (-ez <= kNearPlane) return {0, 0, false};
    FrustumExtents f = frustumFor(camera.FieldOfView, width, height);
    double ndcX = (ex * kNearPlane / -ez) / f.Right;
    double ndcY = (ey * kNearPlane / -ez) / f.Top;
    int x = static_cast<int>(std::floor((ndcX + 1) * 0.5 * width));
    int y = static_cast<int>(std::floor((ndcY + 1) * 0.5 * height));
    bool inside = x >= 0 && x < width && y >= 0 && y < height;
    return {x, y, inside};
}
