// Two karts touching on a generated straight road, through the race's
// kart-to-kart test and the karts' next frames: the faster kart behind
// pushes the slower one sideways away from it and is pushed the other way
// itself, the pushes carry both karts apart across the road and fade.
#include "RacingEngine/Track/CarOnTrack.h"
#include "tests/RacingEngine/Car/KartFixture.h"

namespace kartfix {

TEST_F(KartTest, AKartRunningIntoAnotherPushesBothApartAcrossTheRoad) {
    ASSERT_TRUE(loadTree());
    trackgen::Options road = trk::straight(4);
    road.length = 20.0;
    loadTrack(road);
    VORCarBehavior::sCommonParam.mDecelerationAfterCollision = 20 * 4096;
    Car& behind = kart(0, Car::TYPE_CPU);
    Car& ahead = kart(1, Car::TYPE_CPU);
    // Overlapping: the kart behind 0.5 back and 0.3 to the side.
    behind.setStartPosition(track->section(1), 5 * 4096, 1229, False);
    ahead.setStartPosition(track->section(1), 5 * 4096 + 2048, 0, False);
    for (Car* k : {&behind, &ahead}) {
        k->mCollidable = True;
        k->mBehavior.mVelocityDir = k->mBehavior.mCarDir;
        k->mBehavior.mEngineStrength = gFloatToFx32(VORCarBehavior::sConfig.mEngineStrengthBase);
    }
    behind.mBehavior.mSpeed = 10 * 4096;
    ahead.mBehavior.mSpeed = 5 * 4096;
    race.testCarCollision();
    ASSERT_TRUE(behind.mCarCollision.mCollidedCar == &ahead || ahead.mCarCollision.mCollidedCar == &behind);
    const fx32 sideBehind = behind.getTrackPosition()->mLane.mSideDistance;
    const fx32 sideAhead = ahead.getTrackPosition()->mLane.mSideDistance;
    behind.mBehavior.update(128);
    ahead.mBehavior.update(128);
    // The kart ahead takes the speed of the one behind, 10.0, across the
    // road; the one behind 60 % of it (2457 x 10.0) the other way.
    EXPECT_EQ(ahead.mBehavior.mCollisionPushSpeed, 40960);
    EXPECT_EQ(behind.mBehavior.mCollisionPushSpeed, 24570);
    EXPECT_LT(ahead.mBehavior.mCollisionPushDir.dotProduct(behind.mBehavior.mCollisionPushDir), 0);
    // Further frames, the race's test first in each: the karts drift apart
    // and their pushes fade once they no longer touch.
    for (int f = 0; f < 24; ++f) {
        race.testCarCollision();
        behind.mBehavior.update(128);
        ahead.mBehavior.update(128);
    }
    EXPECT_EQ(behind.mCarCollision.mCollidedCar, nullptr);
    EXPECT_EQ(ahead.mCarCollision.mCollidedCar, nullptr);
    EXPECT_EQ(ahead.mBehavior.mCollisionPushSpeed, 0);
    EXPECT_EQ(behind.mBehavior.mCollisionPushSpeed, 0);
    const fx32 gapBefore = sideAhead - sideBehind;
    const fx32 gapAfter =
        ahead.getTrackPosition()->mLane.mSideDistance - behind.getTrackPosition()->mLane.mSideDistance;
    // Apart by far more than the contact's own separation.
    EXPECT_GT(gapBefore < 0 ? -gapAfter : gapAfter, (gapBefore < 0 ? -gapBefore : gapBefore) + 4096);
}

}  // namespace kartfix
