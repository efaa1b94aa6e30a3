// The camera path and the view and projection arithmetic of a frame.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/scalar.h"
#include "render/view.h"
#include "scene/camera.h"
#include "settings/settings.h"

namespace {

class CameraTest : public ::testing::Test {
  protected:
    Settings settings = defaultSettings();
};

void expectVec(Vec3 a, Vec3 b, double tol = 1e-9) {
    EXPECT_NEAR(a.X, b.X, tol);
    EXPECT_NEAR(a.Y, b.Y, tol);
    EXPECT_NEAR(a.Z, b.Z, tol);
}

TEST_F(CameraTest, FixedCameraDoesNotMove) {
    settings.OrbitSpeed = 0;
    CameraPose a = cameraForTime(settings, 0);
    CameraPose b = cameraForTime(settings, 123.4);
    expectVec(a.Eye, {9.5, 0, 5.325});
    expectVec(a.Target, {0, 0.42 * std::sin(1.2), 0.68});
    expectVec(b.Eye, a.Eye, 0);
    EXPECT_EQ(a.FieldOfView, 52);
}

TEST_F(CameraTest, OrbitStartsWhereTheFixedCameraStands) {
    for (int64_t view = 0; view < 4; ++view) {
        settings.InitialView = static_cast<View>(view);
        settings.OrbitSpeed = 0;
        CameraPose fixed = cameraForTime(settings, 0);
        settings.OrbitSpeed = 1.3;
        CameraPose orbit = cameraForTime(settings, 0);
        expectVec(orbit.Eye, fixed.Eye);
        expectVec(orbit.Target, fixed.Target);
    }
}

TEST_F(CameraTest, InitialViews) {
    settings.InitialView = View::White;
    CameraPose p = cameraForTime(settings, 0);
    expectVec(p.Eye, {0, -9.5, 5.325});
    expectVec(p.Target, {0, 0, 0.68});
    EXPECT_NEAR(initialViewAngle(View::BlackWhite), kPi, 1e-15);
    EXPECT_NEAR(initialViewAngle(View::Black), kPi / 2, 1e-15);
    EXPECT_EQ(initialViewAngle(static_cast<View>(9)), 0);
}

TEST_F(CameraTest, OrbitMovesAndHeightStaysInItsBand) {
    CameraPose a = cameraForTime(settings, 0);
    CameraPose b = cameraForTime(settings, 10);
    EXPECT_GT(std::hypot(a.Eye.X - b.Eye.X, a.Eye.Y - b.Eye.Y), 0.5);
    for (double t = 0; t < 600; t += 7.3) {
        CameraPose p = cameraForTime(settings, t);
        EXPECT_GE(p.Eye.Z, 4.7 - 1e-12);
        EXPECT_LE(p.Eye.Z, 5.95 + 1e-12);
    }
}

TEST_F(CameraTest, TiltKeepsDistanceAndStopsAtTheLimits) {
    Vec3 target{0, 0, 0.68};
    Vec3 eye{9.5, 0, 5.325};
    expectVec(applyCameraTilt(eye, target, 0), eye, 0);
    Vec3 up = applyCameraTilt(eye, target, 30);
    EXPECT_NEAR(length(sub(up, target)), length(sub(eye, target)), 1e-12);
    EXPECT_GT(up.Z, eye.Z);
    Vec3 top = applyCameraTilt(eye, target, 89);
    EXPECT_NEAR(std::atan2(top.Z - target.Z, std::hypot(top.X, top.Y)), 85 * kPi / 180, 1e-12);
    Vec3 low = applyCameraTilt(eye, target, -89);
    EXPECT_NEAR(std::atan2(low.Z - target.Z, std::hypot(low.X, low.Y)), 3 * kPi / 180, 1e-12);
    expectVec(applyCameraTilt({0, 0, 9}, {0, 0, 0}, 10), {0, 0, 9}, 0);  // eye above target
}

// A monitor's own place on the orbit: the pose at the same moment, turned round the board's
// axis; half a turn from the White - Black view is the Black - White view.
TEST_F(CameraTest, TurnedAboutTheBoardIsTheSameMomentFromElsewhereOnTheOrbit) {
    settings.OrbitSpeed = 0;
    const CameraPose pose = cameraForTime(settings, 0);
    const CameraPose same = turnedAboutBoard(pose, 0);
    expectVec(same.Eye, pose.Eye, 0);
    expectVec(same.Target, pose.Target, 0);
    settings.InitialView = View::BlackWhite;
    const CameraPose opposite = cameraForTime(settings, 0);
    const CameraPose half = turnedAboutBoard(pose, kPi);
    expectVec(half.Eye, opposite.Eye);
    expectVec(half.Target, opposite.Target);
    settings.InitialView = View::WhiteBlack;
    settings.OrbitSpeed = 1.3;
    for (double t : {0.0, 17.5, 300.0}) {
        const CameraPose p = cameraForTime(settings, t);
        const CameraPose turned = turnedAboutBoard(p, 2 * kPi / 3);
        EXPECT_NEAR(std::hypot(turned.Eye.X, turned.Eye.Y), std::hypot(p.Eye.X, p.Eye.Y), 1e-12);
        EXPECT_EQ(turned.Eye.Z, p.Eye.Z);
        EXPECT_NEAR(length(sub(turned.Eye, turned.Target)), length(sub(p.Eye, p.Target)), 1e-12);
        EXPECT_NEAR(std::remainder(std::atan2(turned.Eye.Y, turned.Eye.X) -
                                       std::atan2(p.Eye.Y, p.Eye.X) - 2 * kPi / 3,
                                   2 * kPi),
                    0, 1e-12);
        EXPECT_EQ(turned.FieldOfView, p.FieldOfView);
    }
}

// A monitor's picture among a desk's shows at least a wide screen's horizontal field, whatever
// its shape, so a portrait or square monitor keeps the whole board; a wide one keeps the camera's
// own angle to the last bit.
TEST(DeskPicture, NarrowPicturesShowAWideScreensHorizontalField) {
    const double fov = 52;
    const double k = std::tan(kPi * fov / 360);
    // The horizontal tangent a 16:9 screen shows with the camera's own field.
    const double wide = k * 16 / 9;
    struct Case {
        int width;
        int height;
    };
    for (const Case c : std::vector<Case>{
             {1280, 1024}, {1024, 1024}, {1080, 1920}, {360, 640}, {2, 600}, {1600, 1000}}) {
        const double widened = fieldOfViewForDeskPicture(fov, c.width, c.height);
        const double across = verticalViewTangent(widened, c.width, c.height) * c.width / c.height;
        EXPECT_NEAR(across, wide, 1e-9) << c.width << "x" << c.height;
        EXPECT_LT(widened, 180) << c.width << "x" << c.height;
    }
    for (const Case c :
         std::vector<Case>{{1920, 1080}, {1366, 768}, {3440, 1440}, {0, 600}, {600, 0}})
        EXPECT_EQ(fieldOfViewForDeskPicture(fov, c.width, c.height), fov)
            << c.width << "x" << c.height;
}

TEST(View, LookAtLevelViewAndStraightDown) {
    auto m = lookAtMatrix({0, -9.5, 5}, {0, 0, 0});
    EXPECT_NEAR(m[0], 1, 1e-12);  // s = (1, 0, 0): world +x to the right
    EXPECT_NEAR(m[4], 0, 1e-12);
    EXPECT_NEAR(m[8], 0, 1e-12);
    auto d = lookAtMatrix({0, 0, 5}, {0, 0, 0});
    EXPECT_NEAR(d[0], 1, 1e-12);
    for (double v : d)
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_NEAR(d[14], -5, 1e-12);  // f . e with f = (0, 0, -1)
}

TEST(View, FrustumForSixteenByNine) {
    FrustumExtents f = frustumFor(52, 1600, 900);
    EXPECT_DOUBLE_EQ(f.Top, 0.12 * std::tan(kPi * 52 / 360));
    EXPECT_DOUBLE_EQ(f.Right, (1600.0 / 900.0) * f.Top);
}

// A drawable at least as wide as tall keeps the camera's vertical angle, exactly as it always
// has; a taller one shows the square drawable's horizontal extent and grows upwards instead.
TEST(View, FrustumKeepsTheSquareWidthOnAPortraitDrawable) {
    const double t = 0.12 * std::tan(kPi * 52 / 360);  // a square drawable's half extents
    struct Case {
        int width, height;
        double right, top;
    } cases[] = {
        {1920, 1080, (1920.0 / 1080.0) * t, t},
        {1600, 900, (1600.0 / 900.0) * t, t},
        {800, 800, t, t},
        {1080, 1920, t, t * 1920 / 1080},
        {540, 960, t, t * 960 / 540},
        {360, 1080, t, 3 * t},
        {2, 600, t, 300 * t},
    };
    for (const Case& c : cases) {
        const FrustumExtents f = frustumFor(52, c.width, c.height);
        EXPECT_DOUBLE_EQ(f.Right, c.right) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(f.Top, c.top) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(verticalViewTangent(52, c.width, c.height), c.top / 0.12)
            << c.width << "x" << c.height;
    }
    // Landscape values are the very ones the projection always had, to the last bit.
    const FrustumExtents wide = frustumFor(52, 1920, 1080);
    EXPECT_EQ(wide.Top, 0.12 * std::tan(kPi * 52 / 360));
    EXPECT_EQ(wide.Right, (1920.0 / 1080.0) * wide.Top);
    // A size with no area (never drawn) keeps the camera's angle rather than dividing by it.
    EXPECT_EQ(verticalViewTangent(52, 0, 600), std::tan(kPi * 52 / 360));
    EXPECT_EQ(verticalViewTangent(52, 600, 0), std::tan(kPi * 52 / 360));
}

}  // namespace
