// The behaviour's effects and histories: anchor drag and bubble shield
// running out, a reset during an anchor drag, boosts, the three 16-frame
// rings, and the render scale and direction of the player kart's springs.
#include "BehaviorFixture.h"
#include "RacingEngine/Car/Behavior/Param/SpringPhysicsObject.h"
#include "RacingEngine/Track/CarOnTrack.h"

using namespace kart;
using Log = std::vector<std::string>;

TEST_F(BehaviorTest, AnchorDragHalvesTheSpeedFactorUntilItRunsOut) {
    makeKart(Car::TYPE_CPU);
    b().activeAnchorDrag();
    EXPECT_EQ(services.log, (Log{"anchor play"}));
    // Three frames of 1/32 s: the factor is the anchor's during the frames
    // before the last, whose end gives back 1.0 and stops the cue.
    for (int frame = 1; frame <= 2; ++frame) {
        b().update(kDt);
        EXPECT_EQ(b().mSpeedCoefficient.mSurface, kOne / 2) << frame;
        EXPECT_EQ(b().mSpeedCoefficient.getMinCoefficient(), kOne / 2) << frame;
        EXPECT_EQ(b().mAnchorDrag, 1) << frame;
    }
    b().update(kDt);
    EXPECT_EQ(b().mAnchorDrag, 0);
    EXPECT_EQ(b().mSpeedCoefficient.mSurface, kOne);
    EXPECT_EQ(services.log, (Log{"anchor play", "anchor update", "anchor update", "anchor update", "anchor stop"}));
    b().update(kDt);
    EXPECT_EQ(services.log.size(), 5u);
}

// Mended: a reset during an anchor drag used to leave the half-speed factor
// and the cue for the rest of the race.
TEST_F(BehaviorTest, ResetDuringAnAnchorDragRestoresTheFactorAndStopsTheCue) {
    makeKart(Car::TYPE_CPU);
    b().activeAnchorDrag();
    b().update(kDt);
    ASSERT_EQ(b().mSpeedCoefficient.mSurface, kOne / 2);
    b().reset();
    EXPECT_EQ(b().mAnchorDrag, 0);
    EXPECT_EQ(b().mSpeedCoefficient.mSurface, kOne);
    EXPECT_EQ(services.log, (Log{"anchor play", "anchor update", "anchor stop"}));
    // A reset without a drag stops nothing.
    b().reset();
    EXPECT_EQ(services.log.size(), 3u);
}

TEST_F(BehaviorTest, BubbleShieldEndsAtTheStoredPositionWithItsEndSound) {
    makeKart();
    const Vector3Fx stored(7 * kOne, 2 * kOne, -3 * kOne);
    car->mPosition = stored;
    b().castBubbleShield();
    EXPECT_EQ(b().haveBubbleShield(), True);
    frames(3);
    EXPECT_EQ(b().haveBubbleShield(), True);
    // Meanwhile the kart stands on the road.
    EXPECT_EQ(b().mPosition, car->mTrackPosition->mLane.mGroundPosition);
    EXPECT_EQ(services.log, Log{});
    frames(1);
    EXPECT_EQ(b().haveBubbleShield(), False);
    EXPECT_EQ(b().mPosition, stored);
    EXPECT_EQ(services.log, (Log{"shield 1"}));
    // Killed by a hit: at once, the same way.
    b().castBubbleShield();
    b().mPosition = Vector3Fx(1, 2, 3);
    b().killBubbleShield();
    EXPECT_EQ(b().haveBubbleShield(), False);
    EXPECT_EQ(b().mPosition, stored);
    EXPECT_EQ(services.log, (Log{"shield 1", "shield 1"}));
}

TEST_F(BehaviorTest, BoostRunsUntilStoppedAndIsIgnoredWhileRunning) {
    makeKart();
    b().beginBoost(3 * kOne, False, False);
    EXPECT_EQ(b().mStatus & VORCarBehavior::CBS_BOOST, VORCarBehavior::CBS_BOOST);
    EXPECT_EQ(b().mBoostDuration, 3 * kOne);
    b().mBoostTime = kOne;
    b().beginBoost(9 * kOne, False, False);
    EXPECT_EQ(b().mBoostDuration, 3 * kOne);
    EXPECT_EQ(b().mBoostTime, kOne);
    b().stopBoost();
    EXPECT_EQ(b().mStatus & VORCarBehavior::CBS_BOOST, 0u);
    EXPECT_EQ(b().mBoostDuration, 0);
    EXPECT_EQ(b().mBoostTime, 0);
    b().clearBoostTime();
    EXPECT_EQ(b().mBoostDuration, 1);
}

TEST_F(BehaviorTest, RingsWrapAfterSixteenWrites) {
    makeKart();
    b().setCarCollideWithObstacle(5);
    EXPECT_EQ(b().IsCarCollideWithObstacle(), 1u);
    for (int k = 1; k < 16; ++k) b().setCarCollideWithObstacle(0);
    EXPECT_EQ(b().IsCarCollideWithObstacle(), 1u);
    // The seventeenth write lands on bit 0 again.
    b().setCarCollideWithObstacle(0);
    EXPECT_EQ(b().IsCarCollideWithObstacle(), 0u);
    b().setCarCollideWithObstacle(1);
    EXPECT_EQ(b().IsCarCollideWithObstacle(), 2u);
    for (int k = 0; k < 16; ++k) b().SetBrake(1);
    EXPECT_EQ(b().IsBrake(), 0xFFFFu);
    b().SetBrake(0);
    EXPECT_EQ(b().IsBrake(), 0xFFFEu);
}

TEST_F(BehaviorTest, GroundAndBrakeRingsFollowTheFrames) {
    makeKart();
    EXPECT_EQ(b().isPeriodOnGround(), 0xFFFFu);
    // 20.0 above the road the kart falls for more than 16 frames; each frame
    // writes the ground flag (and the brake bit of its action).
    b().mPosition.y += 20 * kOne;
    for (int frame = 1; frame <= 15; ++frame) {
        b().mIncomingAction.mAction = frame % 2 == 1 ? VORCarAction::BRAKE : VORCarAction::ACCELERATE;
        b().update(kDt);
        EXPECT_NE(b().isPeriodOnGround(), 0u) << frame;
    }
    EXPECT_EQ(b().isPeriodOnGround(), 0x8000u);
    EXPECT_EQ(b().IsBrake(), 0x5555u);
    b().update(kDt);
    EXPECT_EQ(b().isPeriodOnGround(), 0u);
    // Back on the road.
    b().mPosition.y = car->mTrackPosition->mLane.mGroundPosition.y;
    b().mGravitySpeed = 0;
    b().update(kDt);
    EXPECT_EQ(b().isPeriodOnGround(), 1u);
    // The seventeenth frame's brake write wrapped onto bit 0.
    EXPECT_EQ(b().IsBrake(), 0x5554u);
    // A resting kart writes no brake bit, but still its ground bit.
    b().mResting = True;
    b().mIncomingAction.mAction = VORCarAction::BRAKE;
    b().update(kDt);
    EXPECT_EQ(b().IsBrake(), 0x5554u);
    EXPECT_EQ(b().isPeriodOnGround(), 3u);
}

TEST_F(BehaviorTest, PlayerSpringsScaleAndTurnTheDrawnBody) {
    makeKart();
    EXPECT_EQ(b().getScale(), Vector3Fx::UNIT_SCALE);
    b().mCarDir = Vector3Fx(0, 0, kOne);
    b().mCarUp = Vector3Fx(0, kOne, 0);
    EXPECT_EQ(b().getRenderCarDir(), Vector3Fx(0, 0, kOne));
    b().mWobbleSpring = new SpringPhysicsObject(kOne, 250 * kOne, 2, 300 * kOne);
    b().mJumpSpring = new SpringPhysicsObject(kOne, 250 * kOne, 2, 300 * kOne);
    b().mWobbleSpring->startSimulate();
    b().mJumpSpring->startSimulate();
    b().update(kDt);
    // The springs step once per frame for the player kart: 38403 after the
    // first step (see the spring tests), 9.375 degrees of wobble.
    EXPECT_EQ(b().mWobbleSpring->getPos(), 38403);
    EXPECT_EQ(b().getScale(), Vector3Fx(kOne, kOne + 38403, kOne));
    b().mStatus |= VORCarBehavior::CBS_SQUASH;
    EXPECT_EQ(b().getScale(), Vector3Fx(kOne, (kOne + 38403) / 2, kOne));
    const Vector3Fx d = b().getRenderCarDir();
    // A turn about +y by 9.376 degrees: sin 0.1629, cos 0.9866 of 4096.
    EXPECT_NEAR(std::abs(d.x), 667, 4);
    EXPECT_NEAR(d.z, 4041, 4);
    EXPECT_EQ(d.y, 0);
    // A reset stops them.
    b().reset();
    EXPECT_EQ(b().mWobbleSpring->isRunning(), False);
    EXPECT_EQ(b().getRenderCarDir(), b().mCarDir);
    // Other karts are drawn as they are.
    car->mType = Car::TYPE_CPU;
    b().mWobbleSpring->startSimulate();
    b().update(kDt);
    EXPECT_EQ(b().mWobbleSpring->getPos(), 0);
    b().mStatus |= VORCarBehavior::CBS_SQUASH;
    EXPECT_EQ(b().getScale(), Vector3Fx::UNIT_SCALE);
}
