// The sample title's kart camera resources: every player kart's "camera"
// node reads without a warning into a chase camera that chases from behind
// and above, with start-line flights that end, race-end orbits and shake
// presets of six channels.
#include <gtest/gtest.h>

#include "RacingEngine/Display/Camera/RaceCamera.h"
#include "RacingEngine/Display/ChaseCamera/CameraBehavior.h"
#include "tests/RacingEngine/Display/SampleTitleArchiveTest.h"

namespace {

class SampleCameraResourcesTest : public samplefix::SampleTitleArchiveTest {};

TEST_F(SampleCameraResourcesTest, EveryPlayerKartHasAChaseCamera) {
    const SResource* cars = SResources::sResource->getRoot()->getResource(MemberName("cars"));
    ASSERT_NE(cars, nullptr);
    SArray<SResource*> list = cars->getResourceArray(MemberName("playercars"));
    ASSERT_EQ(list.getLength(), 7);
    for (int i = 0; i < list.getLength(); ++i) {
        const SResource* car = list[i]->getResource(MemberName("carres"));
        RaceCamera camera(False);
        CameraBehavior cam(&camera, nullptr, nullptr);
        const std::string out = qzk_test::captureStdout([&] { cam.init(car->getResource(MemberName("camera")), car); });
        EXPECT_EQ(out.find("Warning"), std::string::npos) << i << out;
        EXPECT_GT(cam.mCameraDistance, 0) << i;
        EXPECT_GT(cam.mCameraHeight, 0) << i;
        EXPECT_GT(cam.mCameraFov, 0) << i;
        EXPECT_GT(cam.mFollowSpeedParam, 0) << i;
        // The near chase radius at the near view angle of a kart at rest.
        EXPECT_GT(cam.mRadiusCurve.getY(cam.mFovCurve.getY(0)), 0) << i;
        for (CameraPositionCurve* c : {&cam.mStartLineLeft, &cam.mStartLineRight}) {
            EXPECT_FALSE(c->mPercentTime) << i;
            EXPECT_GT(c->mX.getNum(), 1u) << i;
            EXPECT_GT(c->mDuration, 0) << i;
        }
        for (CameraPositionCurve* c : {&cam.mRaceEndLeft, &cam.mRaceEndRight}) {
            EXPECT_TRUE(c->mPercentTime) << i;
            EXPECT_GT(c->mDuration, 0) << i;
        }
        EXPECT_NE(cam.mBoostShaking.flags, 0u) << i;
        EXPECT_NE(cam.mGloryShaking.flags, 0u) << i;
    }
}

}  // namespace
