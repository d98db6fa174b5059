// Race cameras: the frustum planes worked out by hand for the default lens
// (90 degrees vertically, aspect 4/3, near 1.0, far 512.0), the sphere test's
// boundaries, the far-plane classes read from the configuration and the
// camera switch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "General/ConfigSystem/GameConfig.h"
#include "RacingEngine/Display/Camera/CameraManager.h"
#include "RacingEngine/Display/Camera/FreeCamera.h"
#include "RacingEngine/Display/Camera/RaceCamera.h"
#include "tests/Support/TestSupport.h"

namespace {

constexpr fx32 k1 = 4096;

// Reference of the rounded product: floor((a b + 2048) / 4096) in 64 bits.
int64_t mulRef(int64_t a, int64_t b) {
    const int64_t p = a * b + 2048;
    return p >= 0 ? p / 4096 : -((-p + 4095) / 4096);
}

// The cull distances of "Module.Camera" (a value of 0 leaves the key out).
void useCullDistances(double nearValue, double mediumValue, double farValue) {
    qzk_test::TempFolder dir;
    std::string props;
    auto add = [&](const char* name, double v) {
        if (v != 0)
            props += std::string("<P name=\"") + name + "\" type=\"float\" value=\"" + std::to_string(v) + "\"/>";
    };
    add("CullFarPlane_Near", nearValue);
    add("CullFarPlane_Medium", mediumValue);
    add("CullFarPlane_Far", farValue);
    const std::string xml =
        "<Config><N name=\"Module\" nodeType=\"childNode\"><N name=\"Camera\" nodeType=\"childNode\">"
        "<G nodeType=\"nodeProperty\">" +
        props + "</G></N></N></Config>";
    ASSERT_TRUE(qzk_test::writeFile(dir.file("GameConfig.xml"), xml));
    ASSERT_TRUE(GetGlobalConfig()->loadFromXMLFile(dir.file("GameConfig.xml").c_str()));
}

// A race camera at eye looking along -z (look axis +z), right +x, up +y.
RaceCamera cameraAt(VecFx32 eye) {
    RaceCamera c(False);
    c.setAll(eye, {0, 0, k1}, {0, k1, 0}, {k1, 0, 0});
    c.calculate();
    return c;
}

}  // namespace

// With the eye at the origin: cot = 2896 / 2896 = 1.0, x scale 4096 x 4096 /
// 5461 = 3072; the right plane (-3072, -4096, 0) has length 1.25 and becomes
// (-0.6, -0.8) = (-2458, -3277), the left one (2458, -3277).
TEST(Camera, SidePlanesAndTheirBoundaries) {
    useCullDistances(50.0, 100.0, 200.0);
    RaceCamera c = cameraAt({0, 0, 0});
    EXPECT_EQ(c.planes[Camera::PlaneRight].a, -2458);
    EXPECT_EQ(c.planes[Camera::PlaneRight].b, -3277);
    EXPECT_EQ(c.planes[Camera::PlaneRight].d, 0);
    EXPECT_EQ(c.planes[Camera::PlaneLeft].a, 2458);
    EXPECT_EQ(c.planes[Camera::PlaneLeft].b, -3277);

    struct Case {
        fx32 x, z;
        int64_t a, b;  // the plane the point lies outside of
    } cases[] = {
        {20 * k1, -10 * k1, -2458, -3277},
        {-20 * k1, -10 * k1, 2458, -3277},
        {7 * k1 + 123, 3 * k1, -2458, -3277},
        {-9 * k1 - 77, -2 * k1, 2458, -3277},
    };
    for (const Case& k : cases) {
        const int64_t dist = mulRef(k.a, k.x) + mulRef(k.b, k.z);
        ASSERT_LT(dist, 0);
        const Vector3Fx p(k.x, 99 * k1, k.z);  // the height is never tested
        for (int type = 0; type < 4; ++type) {
            EXPECT_TRUE(bool(c.testSphereInFrustum(p, long(-dist), EFarPlaneType(type)))) << k.x << " " << type;
            EXPECT_FALSE(bool(c.testSphereInFrustum(p, long(-dist - 1), EFarPlaneType(type)))) << k.x << " " << type;
        }
    }
}

// The default race camera's eye (5, 5, 10): the right plane's d is 56320 /
// 4096 / 1.25 = 11.0, and with the rounded products the eye itself lies at
// -12290 - 32770 + 45056 = -4 raw from it (0 from the left plane).
TEST(Camera, EyeSphereNeedsTheEyesOwnRoundedDistance) {
    useCullDistances(50.0, 100.0, 200.0);
    RaceCamera c(False);
    c.calculate();
    EXPECT_EQ(c.planes[Camera::PlaneRight].d, 45056);
    EXPECT_EQ(c.planes[Camera::PlaneLeft].d, 20480);
    const Vector3Fx eye(5 * k1, 5 * k1, 10 * k1);
    EXPECT_FALSE(bool(c.testSphereInFrustum(eye, 3, FarPlane_None)));
    for (long r : {4L, 5L, 4096L, 1L << 20}) EXPECT_TRUE(bool(c.testSphereInFrustum(eye, r, FarPlane_None))) << r;
}

// Near plane (0, -4096 - 4104, 0 - 8192); a far plane of cull distance C is
// (0, 8200, C + 8192) normalised by 8200 / 4096: at z = -d it is crossed.
TEST(Camera, FarPlaneClassesFromTheConfiguration) {
    useCullDistances(50.0, 0, 200.0);  // no medium key: it takes the near value
    RaceCamera c = cameraAt({0, 0, 0});
    const double scale = 8200.0 / 4096.0;
    const fx32 dNear = fx32(std::llround((50.0 + 2.0) / scale * 4096.0));
    const fx32 dFar = fx32(std::llround((200.0 + 2.0) / scale * 4096.0));
    EXPECT_EQ(c.planes[Camera::PlaneFarNear].b, k1);
    EXPECT_EQ(c.planes[Camera::PlaneFarNear].d, dNear);
    EXPECT_EQ(c.planes[Camera::PlaneFarMedium].d, dNear);
    EXPECT_EQ(c.planes[Camera::PlaneFarFar].d, dFar);

    struct Case {
        fx32 z;
        bool nearClass, mediumClass, farClass;
    } cases[] = {
        {-dNear, true, true, true},
        {-dNear - 1, false, false, true},
        {-dFar, false, false, true},
        {-dFar - 1, false, false, false},
    };
    for (const Case& k : cases) {
        const Vector3Fx p(0, 0, k.z);
        EXPECT_EQ(bool(c.testSphereInFrustum(p, 0, FarPlane_Near)), k.nearClass) << k.z;
        EXPECT_EQ(bool(c.testSphereInFrustum(p, 0, FarPlane_Medium)), k.mediumClass) << k.z;
        EXPECT_EQ(bool(c.testSphereInFrustum(p, 0, FarPlane_Far)), k.farClass) << k.z;
        EXPECT_TRUE(bool(c.testSphereInFrustum(p, 0, FarPlane_None))) << k.z;
    }
}

// Looking straight down, the near and far planes have no direction in the
// ground plane (a = b = 0): they keep what they were, instead of a division
// by zero turned into integers.
TEST(Camera, PlaneWithoutDirectionKeepsThePreviousOne) {
    useCullDistances(50.0, 100.0, 200.0);
    RaceCamera c = cameraAt({0, 0, 0});
    const CameraPlane farBefore = c.planes[Camera::PlaneFarNear];
    c.setAll({0, 0, 0}, {0, k1, 0}, {0, 0, -k1}, {k1, 0, 0});
    c.calculate();
    EXPECT_EQ(c.planes[Camera::PlaneFarNear].a, farBefore.a);
    EXPECT_EQ(c.planes[Camera::PlaneFarNear].b, farBefore.b);
    EXPECT_EQ(c.planes[Camera::PlaneFarNear].d, farBefore.d);
}

TEST(Camera, FreeCameraPassesEveryFarClass) {
    useCullDistances(50.0, 100.0, 200.0);
    FreeCamera f;
    f.setAll({0, 0, 0}, {0, 0, k1}, {0, k1, 0}, {k1, 0, 0});
    f.calculate();
    const Vector3Fx farAway(0, 0, -400 * k1);
    for (int type = 0; type < 4; ++type) EXPECT_TRUE(bool(f.testSphereInFrustum(farAway, 0, EFarPlaneType(type))));
    // The side planes still cull: far to the right.
    EXPECT_FALSE(bool(f.testSphereInFrustum(Vector3Fx(400 * k1, 0, -10 * k1), 0, FarPlane_None)));
}

TEST(Camera, SwitchCopiesEyeAndSection) {
    CameraManager::init();
    ASSERT_EQ(CameraManager::mCameraIndex, CameraType_Race);
    Camera* race = CameraManager::mCurrentCamera;
    ASSERT_EQ(race, CameraManager::mCameraList[CameraType_Race]);
    int marker = 0;
    TrackSection* section = reinterpret_cast<TrackSection*>(&marker);
    race->section = section;
    race->setPosition({1 * k1, 2 * k1, 3 * k1});
    CameraManager::setCamera(CameraType_Race2);
    Camera* second = CameraManager::mCurrentCamera;
    ASSERT_EQ(second, CameraManager::mCameraList[CameraType_Race2]);
    ASSERT_NE(second, race);
    EXPECT_EQ(second->section, section);
    EXPECT_EQ(second->position.x, 1 * k1);
    EXPECT_EQ(second->position.y, 2 * k1);
    EXPECT_EQ(second->position.z, 3 * k1);
    CameraManager::exit();
    EXPECT_EQ(CameraManager::mCurrentCamera, nullptr);
    EXPECT_EQ(CameraManager::mCameraList[CameraType_Race], nullptr);
    EXPECT_EQ(CameraManager::mCameraIndex, CameraType_Race2);
}
