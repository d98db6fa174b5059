// World points projected through a race camera onto the 320 x 240 screen,
// against a double-precision perspective reference; points behind the
// camera, in its plane, or without a camera land off screen at (-1, -1).
#include <gtest/gtest.h>

#include "General/Math/FxMtx.h"
#include "RacingEngine/Display/Camera/Camera.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetManager.h"

namespace {

constexpr fx32 kOne = 4096;

// At (0, 2, 10) looking at (0, 2, 0) with y up: eye space is the world moved
// by (0, -2, -10).
class ScreenProjectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera.setPersp(45 * kOne, 5461, kOne, 512 * kOne);
        const VecFx32 position{0, 2 * kOne, 10 * kOne}, up{0, kOne, 0}, target{0, 2 * kOne, 0};
        MTX_LookAt(&position, &up, &target, &camera.view);
    }
    // The pixel the perspective rule gives for eye-space (x, y, z), z < 0
    // (the code truncates and computes in fixed point: within 1.05 of it):
    // ndc = cot / aspect x x / -z and cot x y / -z, cot from the camera's own
    // sine and cosine.
    double refX(double x, double z) const {
        const double cot = static_cast<double>(camera.cosine) / camera.sine;
        return (cot / (5461.0 / 4096.0) * x / -z + 1) * 0.5 * 320;
    }
    double refY(double y, double z) const {
        const double cot = static_cast<double>(camera.cosine) / camera.sine;
        return (1 - cot * y / -z) * 0.5 * 240;
    }

    Camera camera;
};

// A camera at the origin looking down -z with its defaults (half-angle
// 45 degrees, so cot = 1; aspect 4:3): hand-worked pixels. (0, 5, -10): ndc y
// = 5 / 10, so y = (1 - 0.5) x 120 = 60; (5, 0, -10): ndc x = 0.5 / (4 / 3) =
// 0.375, so x = 1.375 x 160 = 220.
TEST(ScreenProjectionDefaults, IdentityViewPixelsAndOffScreenPoints) {
    Camera camera;
    MTX_Identity43_(&camera.view);
    const struct {
        double x, y, z;
        int px, py;
    } cases[] = {
        {0, 0, -10, 160, 120}, {0, 5, -10, 160, 60}, {5, 0, -10, 220, 120}, {0, 0, 10, -1, -1},  // behind the camera
        {0, 0, 0, -1, -1},  // the eye itself: w = 0
    };
    for (const auto& c : cases) {
        const Vector3Fx p(static_cast<fx32>(c.x * kOne), static_cast<fx32>(c.y * kOne), static_cast<fx32>(c.z * kOne));
        EXPECT_EQ(transformWorldPosToScreen(&camera, p), Vector2Fx(c.px * kOne, c.py * kOne))
            << c.x << " " << c.y << " " << c.z;
    }
}

TEST_F(ScreenProjectionTest, LookAtPointIsTheScreenCentreAndAPointAboveIsHigher) {
    const Vector2Fx centre = transformWorldPosToScreen(&camera, Vector3Fx(0, 2 * kOne, 0));
    EXPECT_EQ(centre, Vector2Fx(160 * kOne, 120 * kOne));
    const Vector2Fx above = transformWorldPosToScreen(&camera, Vector3Fx(0, 3 * kOne, 0));
    EXPECT_EQ(above.x, 160 * kOne);
    EXPECT_LT(above.y, centre.y);
}

TEST_F(ScreenProjectionTest, OffCentrePointsFollowThePerspective) {
    const struct {
        double x, y, z;  // world
    } points[] = {{2, 2, 0}, {-3, 1, -5}, {1.5, 4, 4}, {4, 0.5, -20}};
    for (const auto& p : points) {
        const Vector2Fx s = transformWorldPosToScreen(
            &camera,
            Vector3Fx(static_cast<fx32>(p.x * kOne), static_cast<fx32>(p.y * kOne), static_cast<fx32>(p.z * kOne)));
        EXPECT_EQ(s.x % kOne, 0);  // whole pixels
        EXPECT_EQ(s.y % kOne, 0);
        EXPECT_NEAR(s.x / kOne, refX(p.x, p.z - 10), 1.05) << p.x << " " << p.y << " " << p.z;
        EXPECT_NEAR(s.y / kOne, refY(p.y - 2, p.z - 10), 1.05) << p.x << " " << p.y << " " << p.z;
    }
}

// w <= 0: behind the camera (mirrored onto the screen otherwise) or in its
// plane (a division by zero otherwise).
TEST_F(ScreenProjectionTest, PointsBehindOrBesideTheCameraAndNoCameraAreOffScreen) {
    const Vector2Fx offScreen(-kOne, -kOne);
    EXPECT_EQ(transformWorldPosToScreen(&camera, Vector3Fx(kOne, 2 * kOne, 20 * kOne)), offScreen);
    EXPECT_EQ(transformWorldPosToScreen(&camera, Vector3Fx(3 * kOne, 2 * kOne, 10 * kOne)), offScreen);
    EXPECT_EQ(transformWorldPosToScreen(nullptr, Vector3Fx(0, 2 * kOne, 0)), offScreen);
    // Just in front of the camera and far to the side: kept to a whole fx32.
    const Vector2Fx near = transformWorldPosToScreen(&camera, Vector3Fx(400 * kOne, 2 * kOne, 10 * kOne - 1));
    EXPECT_GT(near.x, 320 * kOne);
}

}  // namespace
