// The kart following the straight road frame by frame: ground contact on
// the road and on a ramp, a crest, landings and the jump spring, jump and
// can-fall sections, six quick wall hits resting the kart, the squash of a
// hard hit on a 45-degree wall, the 2D moves of track objects and the hippo
// hops, and a kart-to-kart push.
#include <gtest/gtest.h>

#include <cmath>

#include "BehaviorFixture.h"
#include "General/InputSystem/InputManager.h"
#include "RacingEngine/Car/Behavior/Param/SpringPhysicsObject.h"
#include "RacingEngine/GamePlay/TrackObject/KartContact/VOR_Ramp.h"
#include "RacingEngine/Track/CarOnTrack.h"

namespace kart {
namespace {

class TrackFollowingTest : public BehaviorTest {
protected:
    void SetUp() override {
        BehaviorTest::SetUp();
        saved = VORCarBehavior::sCommonParam;
        InputManager::instance()->reset();
        makeKart();
        frames(1);
    }
    void TearDown() override {
        hold(0);
        VORCarBehavior::sCommonParam.mGravity = saved.mGravity;
        VORCarBehavior::sCommonParam.mCollisionRestrictSpeedScale = saved.mCollisionRestrictSpeedScale;
        VORCarBehavior::sCommonParam.mDecelerationAfterCollision = saved.mDecelerationAfterCollision;
        BehaviorTest::TearDown();
    }
    static void hold(uint32_t mask) {
        InputManager::instance()->getGamePad().setKeyValue(mask);
        InputManager::instance()->update();
    }
    // What the kart does with its behaviour after the collision processor:
    // the squash test, then the frame's border flag blocks the next one.
    void afterCollision() {
        const Boolean hit = b().mBorderHit;
        b().updateScaleAfterCollision();
        b().mPrevBorderHit = hit;
    }
    fx32 roadY() const { return car->mTrackPosition->mLane.mGroundPosition.y; }
    // The kart at height h above the road, falling at speed v, then one frame.
    void frameAt(fx32 h, fx32 v = 0) {
        b().mPosition.y = roadY() + h;
        b().mGravitySpeed = v;
        frames(1);
    }
    // The body turned by degrees to the right of the road (+z, right is -x).
    static Vector3Fx heading(double degrees) {
        const double r = degrees * M_PI / 180.0;
        return Vector3Fx(static_cast<fx32>(std::lround(-std::sin(r) * 4096)), 0,
                         static_cast<fx32>(std::lround(std::cos(r) * 4096)));
    }

    struct Saved {
        fx32 mGravity, mCollisionRestrictSpeedScale, mDecelerationAfterCollision;
        Saved& operator=(const VORCarBehavior::CommonParam& p) {
            mGravity = p.mGravity;
            mCollisionRestrictSpeedScale = p.mCollisionRestrictSpeedScale;
            mDecelerationAfterCollision = p.mDecelerationAfterCollision;
            return *this;
        }
    } saved{};
};

TEST_F(TrackFollowingTest, OnTheGroundUpTo204RawAboveTheRoad) {
    struct Case {
        fx32 height, fall;
        bool onGround;
        fx32 heightAfter, fallAfter;
    };
    // Gravity 25.0 x 1/32 s takes 3200 a frame from the vertical speed; the
    // vertical step uses the speed from before.
    const Case cases[] = {{0, 0, true, 0, 0},
                          {204, 0, true, 0, 0},
                          {205, 0, false, 205, -3200},
                          {100, 1, false, 100, 1 - 3200},
                          {2000, -4096, false, 2000 - 128, -4096 - 3200},
                          {300, -16384, true, 0, 0}};  // lands: -512 would go below the road
    for (const Case& c : cases) {
        frameAt(c.height, c.fall);
        EXPECT_EQ(bool(b().mOnGround), c.onGround) << c.height << " " << c.fall;
        EXPECT_EQ(b().mPosition.y - roadY(), c.heightAfter) << c.height << " " << c.fall;
        EXPECT_EQ(b().mGravitySpeed, c.fallAfter) << c.height << " " << c.fall;
    }
}

TEST_F(TrackFollowingTest, ACrestTurningTheGroundOverSixtyDegreesLiftsTheKart) {
    for (double degrees : {59.0, 61.0}) {
        const double r = degrees * M_PI / 180.0;
        b().mPrevUp = Vector3Fx(static_cast<fx32>(std::lround(std::sin(r) * 4096)),
                                static_cast<fx32>(std::lround(std::cos(r) * 4096)), 0);
        frameAt(0);
        EXPECT_EQ(bool(b().mOnGround), degrees < 60.0) << degrees;
        // The next frame the road's normal is the last up vector again.
        EXPECT_EQ(b().mPrevUp, car->mTrackPosition->mLane.mGroundNormal);
    }
}

TEST_F(TrackFollowingTest, OnlyLandingsFasterThanTwoStartTheJumpSpring) {
    VORCarBehavior::sCommonParam.mGravity = 0;
    for (fx32 fall : {-8192, -8193}) {
        b().mJumpSpring = new SpringPhysicsObject(kOne, 100 * kOne, 2, kOne);
        // 205 above the road, a step of at least -256 lands.
        frameAt(205, fall);
        EXPECT_TRUE(bool(b().mOnGround)) << fall;
        EXPECT_EQ(b().mPosition.y, roadY()) << fall;
        EXPECT_EQ(b().mGravitySpeed, 0);
        EXPECT_EQ(bool(b().mJumpSpring->isRunning()), fall < -8192) << fall;
        delete b().mJumpSpring;
        b().mJumpSpring = nullptr;
    }
}

TEST_F(TrackFollowingTest, OverAJumpSectionNeverOnTheGroundAndFallingBelowHalfAUnit) {
    road->section(1)->mFlags |= TrackSection::EF_Jump;
    frameAt(0);
    EXPECT_FALSE(bool(b().mOnGround));
    EXPECT_TRUE(bool(car->mInAir));
    frameAt(-2048);
    EXPECT_FALSE(bool(b().mFalling));
    frameAt(-2049);
    EXPECT_TRUE(bool(b().mFalling));
    EXPECT_EQ(b().mPendingState, VORCarBehavior::BS_FALLOUTOFTRACK);
    road->section(1)->mFlags &= ~TrackSection::EF_Jump;
}

TEST_F(TrackFollowingTest, BeyondTheSideOfACanFallSectionKartsFallButRemoteOnes) {
    road->section(1)->mFlags |= TrackSection::EF_CanFall;
    struct Case {
        Car::EType type;
        fx32 side;
        bool falls;
    };
    const Case cases[] = {{Car::TYPE_CPU, 8 * kOne + 400, true},
                          {Car::TYPE_PLAYER, -8 * kOne - 400, true},
                          {Car::TYPE_CPU, 8 * kOne - 400, false},
                          {Car::TYPE_REMOTE_CPU, 8 * kOne + 400, false},
                          {Car::TYPE_REMOTE, 8 * kOne + 400, false}};
    for (const Case& c : cases) {
        makeKart(c.type, 5 * kOne, c.side);
        b().mPrevUp = car->mTrackPosition->mLane.mGroundNormal;
        frames(1);
        EXPECT_EQ(bool(b().mFalling), c.falls) << c.type << " " << c.side;
        EXPECT_EQ(b().mPendingState == VORCarBehavior::BS_FALLOUTOFTRACK, c.falls) << c.type;
    }
    road->section(1)->mFlags &= ~TrackSection::EF_CanFall;
}

TEST_F(TrackFollowingTest, OutsideASnowboardLaneTheKartSlidesBackIn) {
    road->section(1)->mFlags |= TrackSection::EF_SnowBoard;
    const fx32 savedSpeed = VORCarBehavior::sCommonParam.mSnowboardSpeed;
    VORCarBehavior::sCommonParam.mSnowboardSpeed = 32 * kOne;  // 1.0 more each frame of 1/32 s
    // 0.5 beyond the right edge (8.0), standing.
    makeKart(Car::TYPE_PLAYER, 5 * kOne, 8 * kOne + kOne / 2);
    b().mPrevUp = car->mTrackPosition->mLane.mGroundNormal;
    frames(1);
    EXPECT_FALSE(bool(b().mInTrack));
    EXPECT_EQ(b().mSnowSideSpeed, kOne);
    // The side push of 1.0 a second moved it 1/32 back towards the middle.
    EXPECT_NEAR(car->mTrackPosition->mLane.mSideDistance, 8 * kOne + kOne / 2 - 128, 4);
    int frame = 1;
    for (; frame < 32 && !b().mInTrack; ++frame) frames(1);
    EXPECT_TRUE(bool(b().mInTrack));
    // Back inside: the side speed is gone; with the kart standing its speed stays 0.
    EXPECT_EQ(b().mSnowSideSpeed, 0);
    EXPECT_EQ(b().mSpeed, 0);
    EXPECT_LE(car->mTrackPosition->mLane.mSideDistance, 8 * kOne);
    // Frames of side speed 1.0, 2.0, ... move it (1 + 2 + ...) / 32: five
    // make 15/32, short of 0.5, six make 21/32; the lane test at the start
    // of the seventh frame finds it inside.
    EXPECT_EQ(frame, 7);
    // Off a snowboard section nothing pushes.
    road->section(1)->mFlags &= ~TrackSection::EF_SnowBoard;
    makeKart(Car::TYPE_PLAYER, 5 * kOne, 8 * kOne + kOne / 2);
    frames(1);
    EXPECT_TRUE(bool(b().mInTrack));
    EXPECT_EQ(b().mSnowSideSpeed, 0);
    VORCarBehavior::sCommonParam.mSnowboardSpeed = savedSpeed;
}

TEST_F(TrackFollowingTest, OnARampTheSurfaceHoldsTheKartUpTo40RawAboveIt) {
    // A hump of 10.0 x 6.0 sloped by 10 degrees, its ridge 0.5 ahead of the
    // kart: the kart stands on its first face, 2.5 x tan 10 degrees above
    // the road.
    VOR_Ramp ramp;
    ramp.build(road->section(1), 0, 5 * kOne + kOne / 2, 10 * kOne, 10 * kOne, 6 * kOne);
    car->setLastCollidedRamp(&ramp);
    car->setLastHeightOnRamp(roadY());
    const fx32 ridge = ramp.updateRampHeightAtCarPosition(car.get());
    // The sine table holds 4096 entries a turn: 10 degrees reads entry 113 (9.93 degrees).
    EXPECT_NEAR(ridge - roadY(), 2.5 * std::tan(113 * 2 * M_PI / 4096) * 4096, 8);
    b().mPrevUp = ramp.updateRampNormalAtCarPosition(car.get());
    for (fx32 h : {40, 41, 0, 204}) {
        b().mPosition.y = ridge + h;
        b().mGravitySpeed = 0;
        frames(1);
        EXPECT_EQ(car->getLastCollidedRamp(), &ramp) << h;
        EXPECT_EQ(bool(b().mOnGround), h <= 40) << h;
        EXPECT_EQ(b().mPosition.y, h <= 40 ? ridge : ridge + h) << h;
        // On the ramp the body stands on the slope's normal.
        if (h <= 40) EXPECT_EQ(b().mCarUp, ramp.mSlopeNormals[0]) << h;
    }
    car->setLastCollidedRamp(nullptr);
}

TEST_F(TrackFollowingTest, AKartDrivesOverARampFromFootLineToFootLine) {
    // The hump of 10.0 x 6.0 at 10 degrees centred 5.0 ahead; the kart
    // drives up the road at 4.0 a second. Each frame the ramp is asked
    // about the kart as the collision processor would.
    VOR_Ramp ramp;
    ramp.build(road->section(1), 0, 10 * kOne, 10 * kOne, 10 * kOne, 6 * kOne);
    b().mPosition.y = roadY();
    fx32 highest = 0;
    int boardings = 0;
    bool on = false;
    for (int frame = 0; frame < 160; ++frame) {
        b().mSpeed = 4 * kOne;
        frames(1);
        const CollideResult hit = ramp.collide(car.get());
        EXPECT_FALSE(bool(hit.mHit)) << frame;  // over the foot lines, never a side hit
        const bool nowOn = car->getLastCollidedRamp() == &ramp;
        if (nowOn && !on) ++boardings;
        on = nowOn;
        if (on && b().mPosition.y - roadY() > highest) highest = b().mPosition.y - roadY();
    }
    // On once, and off again beyond the far foot line.
    EXPECT_EQ(boardings, 1);
    EXPECT_EQ(car->getLastCollidedRamp(), nullptr);
    // The body rose to about the ridge, 3.0 x tan 10 degrees (table entry 113).
    EXPECT_NEAR(highest, 3.0 * std::tan(113 * 2 * M_PI / 4096) * 4096, 300);
}

TEST_F(TrackFollowingTest, ARampPushesAKartBackOffItsSide) {
    // A hump 6.0 across and 10.0 along, its near side 1.0 from a small
    // kart (capsule 1.0 each way, radius 0.8) that moves 1.5 square at it.
    VOR_Ramp ramp;
    ramp.build(road->section(1), -6 * kOne, 5 * kOne, 0, 6 * kOne, 10 * kOne);
    makeKart(Car::TYPE_PLAYER, 5 * kOne, -2 * kOne);
    car->mTrackPosition->mLastCapsule.init(kOne, kOne, 3277, False);
    Vector3Fx toSide = ramp.mAcrossDir;
    if (toSide.dotProduct(ramp.mGroundPosition - b().mPosition) < 0) toSide = -toSide;
    b().mPrevPosition = b().mPosition;
    b().mPosition = b().mPosition + toSide * (3 * kOne / 2);
    car->mTrackPosition->mLane.calculate2DPositionOnTrack(b().mPosition, road->section(1));
    CollideResult hit = ramp.collide(car.get());
    ASSERT_TRUE(bool(hit.mHit));
    EXPECT_EQ(hit.mReceiver, &ramp);
    EXPECT_EQ(hit.mOther, car.get());
    ASSERT_NE(hit.mData, nullptr);
    EXPECT_EQ(hit.mDataSize, 8);
    // The correction takes back the motion square to the side: all of it here.
    const Vector2Fx correction = *static_cast<const Vector2Fx*>(hit.mData);
    EXPECT_NEAR(correction.x, -toSide.x * 3 / 2, 8);
    EXPECT_NEAR(correction.y, -toSide.z * 3 / 2, 8);
    CollideInfo info;
    info.mCollideObject = car.get();
    info.mData = hit.mData;
    info.mDataSize = hit.mDataSize;
    ramp.onCollide(info);  // moves the kart back and frees the block
    EXPECT_NEAR(car->mTrackPosition->mLane.mSideDistance, -2 * kOne, 64);
    EXPECT_EQ(car->getLastCollidedRamp(), nullptr);
}

TEST_F(TrackFollowingTest, SixQuickHitsOnNewWallSegmentsRestTheKartUntilSteered) {
    // A long road of 2.0-long sections walled on the right; each section's
    // wall ends a little differently, so every section has its own segment.
    road = std::make_unique<road::StraightRoad>(24, 4, 2 * kOne);
    for (int i = 0; i < 24; ++i) {
        road->section(i)->mFlags |= TrackSection::EF_RightBorder;
        road->section(i)->mRightBorderEnd += i;
    }
    VORCarBehavior::sCommonParam.mCollisionRestrictSpeedScale = kOne;
    makeKart(Car::TYPE_PLAYER, kOne, 3 * kOne + 200);
    b().mMaxSpeed = 40 * kOne;
    b().mCarDir = heading(5.0);
    b().mSpeed = 30 * kOne;
    int frame = 0, hits = 0;
    for (; frame < 32 && !b().mResting; ++frame) {
        b().mSpeed = 30 * kOne;
        frames(1);
        if (b().mBorderHit) ++hits;
        // Each hit meets the wall of a section not hit before, well within 0.5 s.
        if (b().mBorderHit) EXPECT_EQ(b().mBorderHitCount, hits) << frame;
    }
    EXPECT_TRUE(bool(b().mResting));
    EXPECT_EQ(hits, 6);
    EXPECT_EQ(b().mSpeed, 0);
    EXPECT_TRUE(bool(b().mStuckForward));
    // Accelerating into the wall keeps it; steering frees it.
    const Vector3Fx at = b().mPosition;
    hold(BUTTON_A);
    frames(2);
    EXPECT_TRUE(bool(b().mResting));
    EXPECT_EQ(b().mPosition, at);
    hold(BUTTON_LEFT);
    frames(1);
    EXPECT_FALSE(bool(b().mResting));
    EXPECT_EQ(b().mBorderHitCount, 0);
}

TEST_F(TrackFollowingTest, AHitOnAFortyFiveDegreeWallAtThirteenSquashesOnce) {
    road->section(1)->mFlags |= TrackSection::EF_RightBorder;
    VORCarBehavior::sCommonParam.mCollisionRestrictSpeedScale = kOne;
    makeKart(Car::TYPE_PLAYER, 5 * kOne, 3 * kOne + 400);
    b().mCollisionSpring = new SpringPhysicsObject(kOne, 100 * kOne, 2, kOne);
    b().mMaxSpeed = 25 * kOne;
    b().mCarDir = heading(45.0);
    // (This kart has no engine: it neither speeds up nor slows down.)
    b().mSpeed = 13 * kOne;
    frames(1);
    ASSERT_TRUE(bool(b().mBorderHit));
    EXPECT_EQ(b().mSpeed, 13 * kOne);
    afterCollision();
    EXPECT_EQ(b().mSpeed, 47918);  // 13.0 x 0.9 (3686), rounded down
    EXPECT_TRUE(bool(b().mCollisionSpring->isRunning()));
    // The wall pushed the kart's front off it. Another frame of the same
    // contact at 13.0 does not squash again.
    b().mSpeed = 13 * kOne;
    afterCollision();
    EXPECT_EQ(b().mSpeed, 13 * kOne);
    road->section(1)->mFlags &= ~TrackSection::EF_RightBorder;
}

TEST_F(TrackFollowingTest, TrackObjectsMoveTheKartByA2DStep) {
    const Vector3Fx before = b().mPosition;
    b().mCarDir = Vector3Fx(0, kOne, 0) + heading(10.0);  // tipped up: the step lays it on the road
    b().updateOnTrack(Vector2Fx(0, 2 * kOne));
    EXPECT_EQ(b().mPrevPosition, before);
    // 2.0 along the road (+z), with the heading of arc cosine 1.0 (sine
    // 44): 88 raw to the right. The world point moves in steps of a 4096th
    // of the 10.0-long section.
    EXPECT_NEAR(b().mPosition.z - before.z, 2 * kOne, 10);
    EXPECT_EQ(car->mTrackPosition->mLane.mSideDistance, 88);
    EXPECT_EQ(b().mPosition.y, before.y);
    EXPECT_EQ(b().mCarUp, car->mTrackPosition->mLane.mGroundNormal);
    EXPECT_EQ(b().mCarDir.y, 0);
}

TEST_F(TrackFollowingTest, TheHippoHopsPlaceTheKartUprightAtAPoint) {
    const Vector3Fx target = b().mPosition + Vector3Fx(0, 3 * kOne, 4 * kOne);
    const Vector3Fx dir(0, 1000, kOne);
    b().updateCarInfo(target, dir);
    EXPECT_EQ(b().mPosition.y, target.y);
    EXPECT_NEAR(b().mPosition.z, target.z, 10);  // steps of 10 raw along the section
    EXPECT_EQ(b().mPosition.x, car->mTrackPosition->mLane.mGroundPosition.x);
    EXPECT_EQ(b().mPrevPosition, b().mPosition);
    EXPECT_EQ(b().mCarUp, Vector3Fx(0, kOne, 0));
    EXPECT_EQ(b().mCarDir, Vector3Fx(0, 0, kOne));
    EXPECT_EQ(b().mVelocityDir, dir);
}

TEST_F(TrackFollowingTest, AKartHitFromBehindIsPushedSidewaysByTheHittersSpeed) {
    VORCarBehavior::sCommonParam.mDecelerationAfterCollision = 20 * kOne;
    Car other;
    other.mType = Car::TYPE_CPU;
    other.mTrackPosition->init(road->section(1), 7 * kOne, -kOne);
    other.mBehavior.reset();
    const fx32 strength = gFloatToFx32(VORCarBehavior::sConfig.mEngineStrengthBase);
    b().mEngineStrength = other.mBehavior.mEngineStrength = strength;
    other.mBehavior.mVelocityDir = Vector3Fx(0, 0, kOne);
    other.mBehavior.mSpeed = 5 * kOne;
    b().mVelocityDir = Vector3Fx(0, 0, kOne);
    b().mSpeed = 10 * kOne;
    b().mBorderHitCount = 3;
    car->mCarCollision.mCollidedCar = &other;
    b().updateCollisionWithCar(kDt);
    EXPECT_EQ(other.mBehavior.mCollisionPushSpeed, 10 * kOne);
    EXPECT_EQ(b().mCollisionPushSpeed, 24570);  // 0.6 (2457) x 10.0
    // The other kart lies to the left (+x): it goes left, this kart right.
    EXPECT_GT(other.mBehavior.mCollisionPushDir.x, 4000);
    EXPECT_LT(b().mCollisionPushDir.x, -4000);
    EXPECT_EQ(b().mBorderHitCount, 0);
    // Without a hit the push fades by 20.0 a second: 0.625 (2560) a frame.
    car->mCarCollision.mCollidedCar = nullptr;
    b().updateCollisionWithCar(kDt);
    EXPECT_EQ(b().mCollisionPushSpeed, 24570 - 2560);
    b().mCollisionPushSpeed = 100;
    b().updateCollisionWithCar(kDt);
    EXPECT_EQ(b().mCollisionPushSpeed, 0);
}

}  // namespace
}  // namespace kart
