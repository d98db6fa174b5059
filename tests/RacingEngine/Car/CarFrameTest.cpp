// The kart's frame steps after collision: position, body and box frames,
// ground point, sphere, the collision box and the world box of its
// collision entity follow the pose; a bubble shield floats the kart;
// invincibility and the darkened look run out; a kart without a driver
// figure only clears its fired flag.
#include <gtest/gtest.h>

#include "KartFixture.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/TrackSection.h"

namespace {

using kartfix::KartTest;

constexpr fx32 ONE = 4096;

class CarFrameTest : public KartTest {
protected:
    void SetUp() override {
        KartTest::SetUp();
        ASSERT_TRUE(loadTree());
        loadTrack(trk::straight(3));  // along +z, right at -x
    }
};

TEST_F(CarFrameTest, ThePoseStepsFollowTheTrackPosition) {
    Car& k = kart(1, Car::TYPE_CPU);
    k.reset(6, 1, True);
    // Grid place 1: 2 x 2.0 - 3.0 + 0.1 = 1.1 into section 0, 1.5 to the right.
    CarOnTrack& t = *k.getTrackPosition();
    t.setPosition(track->section(1), 5 * ONE, -2 * ONE, True, False);
    // The pose is the behaviour's: a reset takes the kart's new place.
    k.mBehavior.reset();
    const Vector3Fx ground = t.mLane.mGroundPosition;
    ASSERT_EQ(ground.z, 15 * ONE);  // 10.0 + 5.0 along the road
    ASSERT_EQ(ground.x, 2 * ONE);   // 2.0 to the left is +x
    k.updateAfterCollision(ONE / 30, &k);
    EXPECT_EQ(k.mPosition, ground);
    EXPECT_EQ(k.mGroundPoint, ground);
    EXPECT_EQ(k.mSphere.mCenter, ground);
    EXPECT_EQ(k.mSphere.mRadius, 7168);
    // Facing the lane (+z), upright: side = up x forward = +x.
    const Matrix33Fx want{{{{ONE, 0, 0}, {0, ONE, 0}, {0, 0, ONE}}}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(k.mBodyFrame.m[r][c], want.m[r][c]) << r << c;
            EXPECT_EQ(k.mBoxFrame.m[r][c], want.m[r][c]) << r << c;
        }
    // The box sits 0.5 above the position with half extents 1.0; the world
    // box of an unturned box is the box itself.
    EXPECT_EQ(k.mBox.mCenter.x, ground.x);
    EXPECT_EQ(k.mBox.mCenter.y, ground.y + ONE / 2);
    EXPECT_EQ(k.mBox.mCenter.z, ground.z);
    EXPECT_EQ(k.mBox.mExtents.x, ONE);
    const OPC::AABB* box = k.GetBoundVolume();
    EXPECT_EQ(box->GetMin(0), ground.x - ONE);
    EXPECT_EQ(box->GetMax(0), ground.x + ONE);
    EXPECT_EQ(box->GetMin(1), ground.y + ONE / 2 - ONE);
    EXPECT_EQ(box->GetMax(1), ground.y + ONE / 2 + ONE);
    EXPECT_EQ(box->GetMin(2), ground.z - ONE);
    EXPECT_EQ(box->GetMax(2), ground.z + ONE);
    OPC::AABB copy;
    k.GetBoundVolume(&copy);
    EXPECT_EQ(copy.GetMax(2), box->GetMax(2));
    // The box test: a box 1.5 away overlaps, one 2.5 away does not.
    OPC::OBB near(OPC::Point(ground.x + 3 * ONE / 2, ground.y, ground.z), OPC::Point(ONE / 2, ONE / 2, ONE / 2),
                  k.mBox.mRot);
    OPC::OBB far(OPC::Point(ground.x + 5 * ONE / 2 + 1, ground.y, ground.z), OPC::Point(ONE / 2, ONE / 2, ONE / 2),
                 k.mBox.mRot);
    EXPECT_TRUE(k.NarrowCollideCheck(near));
    EXPECT_FALSE(k.NarrowCollideCheck(far));
}

// A shielded kart floats 0.5 + 0.25 sin(pi t) along its up vector, t the
// shield's time in seconds. Worked by hand: pi t is 180 t degrees, the
// angle index 8 t (t raw), the sine table's entry t / 2; the table holds
// 4096 sin 45 = 2896.3 as 2896, and 0.25 x 2896 is exactly 724. So the
// lift is 0.5 (2048) at 0, 1.0 and 2.0 s; 0.5 + 0.177 (2772) at 0.25 and
// 0.75 s; 0.75 (3072) at 0.5 s; 0.25 (1024) at 1.5 s; 0.5 - 0.177 (1324)
// at 1.75 s. The sphere keeps the road's point; the drawn position and the
// collision box (0.5 above the position) take the lifted one.
TEST_F(CarFrameTest, AShieldedKartFloatsOverOnePeriodOfItsShield) {
    Car& k = kart(1, Car::TYPE_CPU);
    k.reset(6, 1, True);
    CarOnTrack& t = *k.getTrackPosition();
    t.setPosition(track->section(1), 5 * ONE, 0, True, False);
    k.mBehavior.reset();
    const Vector3Fx ground = t.mLane.mGroundPosition;
    k.mBehavior.castBubbleShield();
    struct Worked {
        fx32 time, lift;
    };
    const Worked worked[] = {{0, 2048},    {1024, 2772}, {2048, 3072}, {3072, 2772},
                             {4096, 2048}, {6144, 1024}, {7168, 1324}, {8192, 2048}};
    for (const Worked& w : worked) {
        k.mBehavior.mBubbleTime = w.time;
        k.updateAfterCollision(ONE / 30, &k);
        EXPECT_EQ(k.mPosition, Vector3Fx(ground.x, ground.y + w.lift, ground.z)) << w.time;
        EXPECT_EQ(k.getRenderer().mPosition, k.mPosition) << w.time;
        EXPECT_EQ(k.mSphere.mCenter, ground) << w.time;
        EXPECT_EQ(k.mBox.mCenter.y, ground.y + w.lift + ONE / 2) << w.time;
        EXPECT_EQ(k.GetBoundVolume()->GetMax(1), ground.y + w.lift + ONE / 2 + ONE) << w.time;
    }
    // Along the up vector, taken at unit length: a kart whose up is +z
    // (twice as long) is lifted 0.75 along z at 0.5 s.
    k.mBehavior.mCarUp = Vector3Fx(0, 0, 2 * ONE);
    k.mBehavior.mBubbleTime = 2048;
    k.updateAfterCollision(ONE / 30, &k);
    EXPECT_EQ(k.mPosition, Vector3Fx(ground.x, ground.y, ground.z + 3072));
    // No float while turning round.
    k.mBehavior.mCarUp = Vector3Fx(0, ONE, 0);
    k.mBehavior.mCurrentState = VORCarBehavior::BS_TURNAROUND;
    k.updateAfterCollision(ONE / 30, &k);
    EXPECT_EQ(k.mPosition, ground);
    k.mBehavior.mCurrentState = VORCarBehavior::BS_NORMALDRIVE;
    k.updateAfterCollision(ONE / 30, &k);
    EXPECT_EQ(k.mPosition.y, ground.y + 3072);
    // The shield's end leaves the behaviour where the kart floated; from
    // there it is not lifted again.
    k.mBehavior.killBubbleShield();
    k.updateAfterCollision(ONE / 30, &k);
    EXPECT_EQ(k.mPosition, Vector3Fx(ground.x, ground.y + 3072, ground.z));
    EXPECT_EQ(k.mSphere.mCenter, k.mPosition);
}

TEST_F(CarFrameTest, InvincibilityTheDarkLookAndTheLightningHitRunOut) {
    CarRenderInfoMgr infos;
    Car& k = kart(1, Car::TYPE_CPU, kartfix::FullCar, &infos);
    ASSERT_EQ(infos.getCount(), 1);
    CarRenderInfo* info = infos.get(0);
    EXPECT_TRUE(info->mIsAI);
    k.reset(6, 2, True);
    k.setInvincibleInCollision(ONE);
    EXPECT_EQ(k.mRenderer.mBlinkTime, ONE);
    k.set_dark(true);
    k.mDarkTime = ONE;
    k.mLightningHitTime = 2 * ONE;
    k.updateAfterCollision(3 * ONE / 4, &k);
    EXPECT_EQ(k.mInvincibleTime, ONE / 4);
    EXPECT_EQ(k.mDarkTime, ONE / 4);
    EXPECT_EQ(k.mLightningHitTime, 5 * ONE / 4);
    EXPECT_TRUE(info->isDark());
    // Landing exactly on 0 takes the look off in the same step; the
    // invincibility stops at 0.
    k.updateAfterCollision(ONE / 4, &k);
    EXPECT_EQ(k.mDarkTime, 0);
    EXPECT_FALSE(info->isDark());
    k.updateAfterCollision(ONE / 4, &k);
    EXPECT_EQ(k.mInvincibleTime, 0);
    // The lightning-hit time stops at 0 too.
    k.updateAfterCollision(2 * ONE, &k);
    EXPECT_EQ(k.mLightningHitTime, 0);
    // The lightning look off also takes the dark look off.
    k.set_dark(true);
    k.setRenderLightning(true);
    EXPECT_EQ(k.mStrikeLook, 1);
    EXPECT_TRUE(info->isDark());
    k.setRenderLightning(false);
    EXPECT_FALSE(info->isDark());
}

TEST_F(CarFrameTest, AKartWithoutADriverOnlyClearsItsFiredFlag) {
    Car& k = kart(1, Car::TYPE_CPU);
    k.reset(6, 2, True);
    k.mWeaponUsed = True;
    k.mStartLineRender = True;  // would stop the step at its check
    delete k.mDriver;
    k.mDriver = nullptr;
    k.updateBeforeCollision(ONE / 30, True);
    EXPECT_FALSE(k.mWeaponUsed);
    EXPECT_EQ(k.mDt, ONE / 30);
}

TEST_F(CarFrameTest, VisibilityOfThePlayerAndOfOtherKarts) {
    Car& player = kart(0, Car::TYPE_PLAYER);
    Car& other = kart(1, Car::TYPE_CPU);
    player.reset(6, 1, True);
    other.reset(6, 2, True);
    player.mIsVisible = False;
    player.updateVisibility();
    other.updateVisibility();
    EXPECT_TRUE(player.mIsVisible);
    EXPECT_FALSE(other.mIsVisible);  // no race camera sees it
}

using CarFrameDeathTest = CarFrameTest;

TEST_F(CarFrameDeathTest, AGoStageStepWithTheStartLineDrawingOnStops) {
    Car& k = kart(1, Car::TYPE_CPU);
    k.reset(6, 2, True);
    k.mStartLineRender = True;
    EXPECT_DEATH(k.updateBeforeCollision(ONE / 30, True), "!IsEnableStartlineRender\\(\\)");
    gScene->mCollideWorld = nullptr;
    EXPECT_DEATH(k.RefreshCollidePosition(), "mCollideWorld");
    gScene->mCollideWorld = &world;
}

}  // namespace

namespace {

TEST_F(CarFrameTest, ThePlayersGroundFrameStaysUprightInAJumpOrRoll) {
    Car& k = kart(0, Car::TYPE_PLAYER);
    k.reset(6, 1, True);
    CarOnTrack& t = *k.getTrackPosition();
    t.setPosition(track->section(1), 5 * ONE, 0, True, False);
    k.mBehavior.reset();
    // Nose up by 30 degrees: forward (0, 0.5, 0.866), up (0, 0.866, -0.5).
    k.mBehavior.mCarDir = Vector3Fx(0, 2048, 3547);
    k.mBehavior.mCarUp = Vector3Fx(0, 3547, -2048);
    k.mBehavior.setPosition(
        Vector3Fx(t.mLane.mGroundPosition.x, t.mLane.mGroundPosition.y + 3 * ONE, t.mLane.mGroundPosition.z));
    const Matrix33Fx upright{{{{ONE, 0, 0}, {0, ONE, 0}, {0, 0, ONE}}}};
    for (uint32_t status : {0u, uint32_t(VORCarBehavior::CBS_JUMP), uint32_t(VORCarBehavior::CBS_ROLLINAIR)}) {
        k.mBehavior.mStatus = status;
        k.updateAfterCollision(ONE / 30, &k);
        ASSERT_NE(k.mBodyFrame.m[2][1], 0) << "the body is tilted";
        const Matrix33Fx& want = status == 0 ? k.mBodyFrame : upright;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(k.mGroundFrame.m[r][c], want.m[r][c]) << status << " " << r << c;
                EXPECT_EQ(k.getRenderer().mGroundFrame.m[r][c], want.m[r][c]) << status << " " << r << c;
            }
        // 3.0 above the road.
        EXPECT_EQ(k.getRenderer().mHeightAboveGround, 3 * ONE) << status;
    }
    // Over a ramp the height is taken from the ramp's.
    k.setLastCollidedRamp(reinterpret_cast<KartRamp*>(&k));  // opaque to the kart
    k.setLastHeightOnRamp(t.mLane.mGroundPosition.y + ONE);
    k.updateAfterCollision(ONE / 30, &k);
    EXPECT_EQ(k.getRenderer().mHeightAboveGround, 2 * ONE);
    k.setLastCollidedRamp(nullptr);
}

}  // namespace
