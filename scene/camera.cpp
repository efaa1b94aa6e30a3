/*
 * Places the camera for a given time and converts its field of view for the shape of the picture.
 * cameraForTime puts the eye on an orbit or at a fixed point, builds the aim as if the view began
 * at angle 0, turns that aim to the view's starting angle and applies the tilt last, so the tilt
 * works on the final eye and target.
 */
#include "scene/camera.h"

#include <cmath>

#include "geometry/scalar.h"

namespace {

constexpr double kFixedEyeHeight = 5.325;  // the orbit's height at t = 0
constexpr double kAimHeight = 0.68;        // the aim point above the board's centre
constexpr double kAimWander = 0.42;
constexpr double kAimPhase = 1.2;
constexpr double kMinElevation = 0.05235987755982989;  // 3 degrees
constexpr double kMaxElevation = 1.4835298641951802;   // 85 degrees
// The narrowest picture of a desk that shows the camera's own field: a wide screen's.
constexpr double kDeskPictureAspect = 16.0 / 9.0;

bool isSideView(View view) {
    return view == View::White || view == View::Black;
}

}  // namespace

double initialViewAngle(View view) {
    switch (view) {
        case View::BlackWhite:
            return kPi;
        case View::White:
            return -kPi / 2;
        case View::Black:
            return kPi / 2;
        default:
            return 0;
    }
}

// Dividing by 360 halves the angle as it becomes radians. At 90 degrees k is 1; a 600 x 800
// picture then gets 1.333 vertically, which keeps 1 across.
double verticalViewTangent(double fovDeg, int width, int height) {
    const double k = std::tan(kPi * fovDeg / 360);
    if (width <= 0 || height <= 0 || width >= height) return k;
    return k * height / width;
}

double fieldOfViewForDeskPicture(double fovDeg, int width, int height) {
    if (width <= 0 || height <= 0) return fovDeg;
    // How many times the vertical tangent the picture shows across (see verticalViewTangent).
    const double across = width >= height ? static_cast<double>(width) / height : 1.0;
    if (across >= kDeskPictureAspect) return fovDeg;
    // Widens the angle until the picture shows as much across as a 16:9 one: 60 degrees on a
    // square picture becomes about 91.5.
    const double k = std::tan(kPi * fovDeg / 360) * kDeskPictureAspect / across;
    return std::atan(k) * 360 / kPi;
}

Vec3 rotateViewOffset(Vec3 o, double a) {
    return {o.X * std::cos(a) - o.Y * std::sin(a), o.X * std::sin(a) + o.Y * std::cos(a), o.Z};
}

CameraPose turnedAboutBoard(const CameraPose& pose, double a) {
    if (a == 0) return pose;
    return {rotateViewOffset(pose.Eye, a), rotateViewOffset(pose.Target, a), pose.FieldOfView};
}

// Changes the elevation but keeps the distance and bearing. An eye 3 out and 4 up is 5 away at
// 53.13 degrees; a tilt of 10 moves it to about 2.26 out and 4.46 up. The elevation limits apply
// only when there is a tilt, and an eye straight above or below the target has no bearing to keep.
Vec3 applyCameraTilt(Vec3 eye, Vec3 target, double tiltDeg) {
    if (std::fabs(tiltDeg) < 1e-9) return eye;
    double h = std::hypot(eye.X - target.X, eye.Y - target.Y);
    if (h < 1e-9) return eye;
    double dz = eye.Z - target.Z;
    double e = clamp(tiltDeg * kPi / 180 + std::atan2(dz, h), kMinElevation, kMaxElevation);
    double d = std::sqrt(h * h + dz * dz);
    double horizontal = std::cos(e) * d / h;
    return {target.X + (eye.X - target.X) * horizontal, target.Y + (eye.Y - target.Y) * horizontal,
            target.Z + d * std::sin(e)};
}

CameraPose cameraForTime(const Settings& s, double t) {
    const double distance = s.CameraDistance;
    const View view = s.InitialView;
    const double phi0 = initialViewAngle(view);
    Vec3 eye;
    Vec3 aim;
    if (s.OrbitSpeed <= 0) {
        eye = {distance * std::cos(phi0), distance * std::sin(phi0), kFixedEyeHeight};
        // These are the moving camera's values at t = 0, where its height is 4.7 + 1.25 * 0.5 =
        // 5.325.
        aim = {0, isSideView(view) ? 0 : kAimWander * std::sin(kAimPhase), kAimHeight};
    } else {
        double theta = 0.145 * t * s.OrbitSpeed + phi0 + 0.3 * std::sin(0.041 * t);
        double radius = distance * (1 + 0.07 * std::sin(0.073 * t));
        eye = {radius * std::cos(theta), radius * std::sin(theta),
               4.7 + 1.25 * (0.5 + 0.5 * std::sin(0.061 * t))};
        double sideways = kAimWander * std::sin(0.043 * t + kAimPhase);
        // Side views subtract the starting phase so that their sideways aim begins at 0, as it
        // does when still.
        if (isSideView(view))
            sideways = kAimWander * (std::sin(0.043 * t + kAimPhase) - std::sin(kAimPhase));
        aim = {kAimWander * std::sin(0.049 * t), sideways, kAimHeight};
    }
    Vec3 target = rotateViewOffset(aim, phi0);
    return {applyCameraTilt(eye, target, s.CameraTiltDeg), target, s.FieldOfView};
}
