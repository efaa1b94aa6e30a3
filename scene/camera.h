// The camera's path: a slow orbit high above the board with small independent wobbles, as a
// closed-form function of the camera time so it keeps no state and ignores the frame rate.
#pragma once

#include <cstdint>

#include "geometry/vec.h"
#include "settings/settings.h"

// The depth range every frame projects with.
constexpr double kNearPlane = 0.12;
constexpr double kFarPlane = 80;

struct CameraPose {
    Vec3 Eye;
    Vec3 Target;
    double FieldOfView;  // full vertical angle, degrees
};

// The tangent of half the vertical angle a drawable of width x height shows for the camera's
// vertical field of view (degrees). A drawable at least as wide as tall keeps the camera's
// angle; a taller one widens it so that it shows the horizontal field of a square drawable,
// and the board still fits across a portrait screen. Whatever projects the scene onto the
// drawable (the frame's frustum, the title's placement) takes its angle from here.
double verticalViewTangent(double fovDeg, int width, int height);
// The camera's vertical field of view (degrees) for one monitor's picture among a desk's: on a
// picture narrower than 16:9 (a portrait or square monitor beside a wide one) it is widened until
// the picture shows the horizontal field a 16:9 screen shows, so the whole board stays on every
// monitor all round the orbit; on a picture at least as wide it is the camera's own.
double fieldOfViewForDeskPicture(double fovDeg, int width, int height);

// The pose at camera time t (CameraSpeed x scene time) under the settings.
CameraPose cameraForTime(const Settings& s, double t);
// Base azimuth of the InitialView setting, radians; unknown views count as White - Black.
double initialViewAngle(View view);
// The offset turned about +z by a radians.
Vec3 rotateViewOffset(Vec3 offset, double a);
// The pose turned about the board's vertical axis by a radians: the same moment of the orbit
// seen from another place on it. Each monitor of a desk that shows the board has its own turn.
CameraPose turnedAboutBoard(const CameraPose& pose, double a);
// Moves the eye on the vertical circle through the target by tiltDeg of elevation, keeping its
// distance; the elevation is held within 3..85 degrees when a tilt is set.
Vec3 applyCameraTilt(Vec3 eye, Vec3 target, double tiltDeg);
