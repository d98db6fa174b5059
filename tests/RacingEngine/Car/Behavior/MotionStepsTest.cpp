// The motion steps that do not follow the track: the body turn by 70 % of
// the pending rotation, the wrong-way check that starts the turn-around,
// resting after six wall hits with the buttons that free the kart, the
// squash of a hard wall hit and the start of a fall off the track.
#include <gtest/gtest.h>

#include <cmath>

#include "BehaviorFixture.h"
#include "General/InputSystem/InputManager.h"
#include "RacingEngine/Car/Behavior/CarStateTurnaround.h"
#include "RacingEngine/Car/Behavior/Param/SpringPhysicsObject.h"
#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/Track/CarOnTrack.h"

namespace kart {
namespace {

class MotionStepsTest : public BehaviorTest {
protected:
    void SetUp() override {
        BehaviorTest::SetUp();
        VORCarBehavior::turnAroundTime = 0;
        makeKart();
        frames(1);
    }
    void TearDown() override {
        hold(0);
        VORCarBehavior::turnAroundTime = 0;
        BehaviorTest::TearDown();
    }
    // The kart with its own turn-around state in slot 3 (the check asks
    // for that type).
    void unwrappedKart(Car::EType type = Car::TYPE_PLAYER) {
        makeKart(type);
        auto* probe = static_cast<ProbeState*>(b().mStates[VORCarBehavior::BS_TURNAROUND]);
        b().mStates[VORCarBehavior::BS_TURNAROUND] = probe->release();
        delete probe;
        frames(1);
    }
    static void hold(uint32_t mask) {
        InputManager::instance()->getGamePad().setKeyValue(mask);
        InputManager::instance()->update();
    }
    void frame(int32_t bits = 0, int32_t steering = 0) {
        b().mIncomingAction.mAction = bits;
        b().mIncomingAction.mSteering = steering;
        b().update(kDt);
    }
    // The lane direction turned about the up axis by degrees.
    Vector3Fx laneTurned(double degrees) const {
        Vector3Fx l = car->mTrackPosition->mLane.mLaneDirection;
        // Exactly square to the lane: the dot product is 0.
        if (degrees == 90.0) return Vector3Fx(-l.z, 0, l.x);
        const double r = degrees * M_PI / 180.0;
        const double x = l.x * std::cos(r) - l.z * std::sin(r), z = l.x * std::sin(r) + l.z * std::cos(r);
        return Vector3Fx(fx32(std::lround(x)), 0, fx32(std::lround(z)));
    }
};

TEST_F(MotionStepsTest, TheBodyTurnsBySeventyPercentOfWhatIsPending) {
    const Vector3Fx before = b().mCarDir;
    b().mPendingRotation = 9600;
    frame();
    // 0.7 x 9600 = 6720 (1.640625 degrees) turned, 2880 left.
    EXPECT_EQ(b().mPendingRotation, 2880);
    EXPECT_NEAR(b().mCarDir.dotProduct(before), std::cos(1.640625 * M_PI / 180.0) * 4096, 2);
    EXPECT_EQ(b().mVelocityDir, b().mCarDir);
    frame();
    EXPECT_EQ(b().mPendingRotation, 864);  // 0.7 x 2880 = 2016 applied
    // A constant turn of 32 degrees a second adds 4096 a frame while moving on the ground.
    b().mPendingRotation = 0;
    b().mStatus |= VORCarBehavior::CBS_CONSTANTTURN;
    b().mConstantTurnRate = 32 * kOne;
    b().mSpeed = 0;
    frame();
    EXPECT_EQ(b().mPendingRotation, 0);
    b().mSpeed = 5 * kOne;
    frame();
    EXPECT_EQ(b().mPendingRotation, 4096 - 2867);
    // In the air (10.0 above the road) the velocity does not follow the turned body.
    b().mStatus &= ~VORCarBehavior::CBS_CONSTANTTURN;
    b().mOnGround = False;
    b().mPosition.y += 10 * kOne;
    b().mPendingRotation = 9600;
    frame();
    EXPECT_EQ(b().mPendingRotation, 2880);
    EXPECT_LT(b().mVelocityDir.dotProduct(b().mCarDir), 4095);
}

TEST_F(MotionStepsTest, FacingMoreThanNinetyDegreesAwayForOverTheTimeLimitStartsTheTurnAround) {
    struct Case {
        double away;
        bool turns;
    };
    // The arc-cosine table answers a dot product of exactly 0 with index
    // 16392, 90.04 degrees, which is over 90: a body square to the lane
    // counts; 89.5 degrees does not.
    const Case cases[] = {{90.0, true},  {89.5, false}, {-89.5, false}, {91.0, true},
                          {-91.0, true}, {180.0, true}, {45.0, false}};
    for (const Case& c : cases) {
        unwrappedKart();
        VORCarBehavior::turnAroundTime = 0;
        b().mCarDir = laneTurned(c.away);
        // 2.0 s is 64 frames of 1/32 s; only longer counts.
        frames(64);
        EXPECT_EQ(b().mPendingState, VORCarBehavior::BS_NONE) << c.away;
        frames(1);
        EXPECT_EQ(b().mPendingState, c.turns ? VORCarBehavior::BS_TURNAROUND : VORCarBehavior::BS_NONE) << c.away;
        if (!c.turns) continue;
        auto* turn = static_cast<CarStateTurnaround*>(b().getState(VORCarBehavior::BS_TURNAROUND));
        // The arc-cosine table is coarse near 180 degrees (179.34 there).
        EXPECT_NEAR(std::abs(turn->mRemainingAngle), std::abs(c.away) * 4096, 4096) << c.away;
        EXPECT_EQ(VORCarBehavior::turnAroundTime, 0);
    }
    // A computer kart never turns around; the same for a disabled turn-around.
    unwrappedKart(Car::TYPE_CPU);
    b().mCarDir = laneTurned(180.0);
    frames(80);
    EXPECT_EQ(b().mPendingState, VORCarBehavior::BS_NONE);
    unwrappedKart();
    VORCarBehavior::sConfig.mTurnAroundEnabled = True;
    b().mCarDir = laneTurned(180.0);
    frames(80);
    VORCarBehavior::sConfig.mTurnAroundEnabled = False;
    EXPECT_EQ(b().mPendingState, VORCarBehavior::BS_NONE);
}

TEST_F(MotionStepsTest, SixQuickWallHitsRestTheKartUntilTheButtonsFreeIt) {
    struct Case {
        fx32 speed;      // when the sixth hit comes
        uint32_t stays;  // held: the kart stays resting
        uint32_t frees;  // held: the kart is freed
    };
    const Case cases[] = {{5 * kOne, BUTTON_A, BUTTON_SHOULDER_L},
                          {5 * kOne, BUTTON_A, BUTTON_SHOULDER_R},
                          {5 * kOne, BUTTON_A, BUTTON_LEFT},
                          {0, BUTTON_SHOULDER_R, BUTTON_A},
                          {-kOne, BUTTON_SHOULDER_L, BUTTON_UP}};
    for (const Case& c : cases) {
        makeKart();
        frames(1);
        b().mSpeed = c.speed;
        b().mBorderHitCount = 6;
        frame();
        EXPECT_TRUE(bool(b().mResting)) << c.speed;
        EXPECT_EQ(b().mSpeed, 0);
        hold(c.stays);
        frame(VORCarAction::ACCELERATE);
        EXPECT_TRUE(bool(b().mResting)) << c.stays;
        EXPECT_EQ(b().mSpeed, 0) << c.stays;
        hold(c.frees);
        frame();
        EXPECT_FALSE(bool(b().mResting)) << c.frees;
        EXPECT_EQ(b().mBorderHitCount, 0) << c.frees;
        hold(0);
    }
    // In the air (10.0 above the road), or for a computer kart, nothing rests.
    makeKart();
    frames(1);
    b().mOnGround = False;
    b().mPosition.y += 10 * kOne;
    b().mBorderHitCount = 6;
    frame();
    EXPECT_FALSE(bool(b().mResting));
    makeKart(Car::TYPE_CPU);
    frames(1);
    b().mBorderHitCount = 6;
    frame();
    EXPECT_FALSE(bool(b().mResting));
}

TEST_F(MotionStepsTest, AHardSteepWallHitSquashesOnlyInItsFirstFrame) {
    struct Case {
        int borderIndex;  // 65536 to the turn
        fx32 speed;
        fx32 after;
    };
    // 13.0 x 0.9 (3686) = 47918.5, truncated: 47918.
    const Case cases[] = {{8192, 13 * kOne, 47918},     {24576, 13 * kOne, 47918},     {57344, 13 * kOne, 47918},
                          {1820, 13 * kOne, 13 * kOne}, {30947, 13 * kOne, 13 * kOne}, {8192, 12 * kOne, 12 * kOne}};
    for (const Case& c : cases) {
        b().mCollisionSpring = new SpringPhysicsObject(kOne, 100 * kOne, 2, kOne);
        car->mTrackPosition->mBorderAngle = c.borderIndex;
        b().mBorderHit = True;
        b().mPrevBorderHit = False;
        b().mSpeed = c.speed;
        b().updateScaleAfterCollision();
        EXPECT_EQ(b().mSpeed, c.after) << c.borderIndex << " " << c.speed;
        EXPECT_EQ(bool(b().mCollisionSpring->isRunning()), c.after != c.speed) << c.borderIndex;
        // The second frame of the same contact does nothing.
        b().mPrevBorderHit = True;
        b().updateScaleAfterCollision();
        EXPECT_EQ(b().mSpeed, c.after);
        delete b().mCollisionSpring;
        b().mCollisionSpring = nullptr;
    }
    // A jumping kart is not squashed.
    b().mPrevBorderHit = False;
    b().mStatus |= VORCarBehavior::CBS_JUMP;
    car->mTrackPosition->mBorderAngle = 8192;
    b().mSpeed = 13 * kOne;
    b().updateScaleAfterCollision();
    EXPECT_EQ(b().mSpeed, 13 * kOne);
}

TEST_F(MotionStepsTest, AFallDriftsTheWayTheKartMovedAtMostThreeUnitsASecond) {
    struct Case {
        fx32 speed, slide;
        Vector3Fx dir;
        fx32 fallSpeed;
    };
    // 2.0 ahead and 1.0 sideways: |(1.0, 0, 2.0)| = 2.236 (9159), along (0.447, 0, 0.894).
    const Case cases[] = {{2 * kOne, kOne, Vector3Fx(1832, 0, 3663), 9159},
                          {10 * kOne, 0, Vector3Fx(0, 0, kOne), 12288},
                          {3 * kOne, 0, Vector3Fx(0, 0, kOne), 12288},
                          {0, 0, Vector3Fx(0, 0, -kOne), 0}};
    for (const Case& c : cases) {
        makeKart();
        b().mCarDir = Vector3Fx(0, 0, -kOne);
        b().mVelocityDir = Vector3Fx(0, 0, kOne);
        b().mSlideDir = Vector3Fx(kOne, 0, 0);
        b().mSpeed = c.speed;
        b().mSlideSpeed = c.slide;
        b().beginFallOutOfTrack();
        EXPECT_NEAR(b().mFallDir.x, c.dir.x, 1) << c.speed;
        EXPECT_NEAR(b().mFallDir.z, c.dir.z, 1) << c.speed;
        EXPECT_NEAR(b().mFallSpeed, c.fallSpeed, 1) << c.speed;
        EXPECT_EQ(b().mSlideSpeed, 0);
        EXPECT_EQ(b().mPendingState, VORCarBehavior::BS_FALLOUTOFTRACK);
    }
    // Already falling: nothing changes.
    frames(1);
    ASSERT_EQ(b().getCurrentState(), VORCarBehavior::BS_FALLOUTOFTRACK);
    b().mSpeed = 2 * kOne;
    b().beginFallOutOfTrack();
    EXPECT_EQ(b().mFallSpeed, 0);
    EXPECT_EQ(b().mPendingState, VORCarBehavior::BS_NONE);
}

using MotionStepsDeathTest = MotionStepsTest;

TEST_F(MotionStepsDeathTest, TheCheckNeedsTheTurnAroundStateInItsSlot) {
    b().mCarDir = laneTurned(180.0);
    EXPECT_DEATH(frames(70), "CarState");
}

}  // namespace
}  // namespace kart
