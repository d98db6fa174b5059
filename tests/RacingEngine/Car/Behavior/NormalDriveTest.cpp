// The normal drive on the straight road with the action bits set directly
// (steering comes with them: an action without bits is not taken):
// acceleration to the top speed, coasting, braking, reversing and boosting
// at level 3 with road friction 2.0 and dt 1/32 s, the steering step, the
// accelerate button held against the brake bit, the decaying speed cap of
// player, computer and remote karts and the slow return from above it,
// catch-up, karts outside the lane or in the air, the hop, the slide
// fold-back and the catch-up configuration.
#include <gtest/gtest.h>

#include "BehaviorFixture.h"
#include "General/InputSystem/InputManager.h"
#include "RacingEngine/Car/Behavior/VORCarStateNormalDrive.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "tests/RacingEngine/Display/RaceDisplayConfig.h"
#include "tests/Support/TestSupport.h"

namespace kart {
namespace {

using racedisplay_test::Property;

// A level-3 kart: strength 10000.0 over mass 1000.0, acceleration limit
// 20.0, top speed 25.0, 75 degrees per second, road friction 2.0.
class NormalDriveTest : public BehaviorTest {
protected:
    void SetUp() override {
        BehaviorTest::SetUp();
        saved = VORCarBehavior::sCommonParam.mCarFriction;
        savedDecay = VORCarBehavior::sCommonParam.mMaxSpeedDeceleration;
        VORCarBehavior::sCommonParam.mCarFriction = 2 * kOne;
        VORCarBehavior::sCommonParam.mMaxSpeedDeceleration = 4 * kOne;
    }
    void TearDown() override {
        holdButtons(0);
        VORCarBehavior::sCommonParam.mCarFriction = saved;
        VORCarBehavior::sCommonParam.mMaxSpeedDeceleration = savedDecay;
        BehaviorTest::TearDown();
    }
    // The kart with its engine values; the output of the state's set-up is returned.
    std::string drive(Car::EType type = Car::TYPE_PLAYER) {
        makeKart(type);
        car->initDriver(CarDriverInfo::DriverType(0));
        b().mEngineStrength = 10000 * kOne;
        b().mAcceleration = 20 * kOne;
        b().mMaxSpeed = 25 * kOne;
        b().mHandling = 75 * kOne;
        b().mReverseAccelLimit = -10 * kOne;
        state().mSlideTurnRate = state().mBodyTurnRate = 30 * kOne;  // as the behaviour's set-up leaves them
        return qzk_test::captureStdout([this] { state().init(nullptr); });
    }
    VORCarStateNormalDrive& state() {
        return *static_cast<VORCarStateNormalDrive*>(
            static_cast<ProbeState*>(b().getState(VORCarBehavior::BS_NORMALDRIVE))->real());
    }
    // One frame with these action bits and this steering.
    fx32 frame(int32_t bits, int32_t steering = 0) {
        b().mIncomingAction.mAction = bits;
        b().mIncomingAction.mSteering = steering;
        b().update(kDt);
        return b().mSpeed;
    }
    static void holdButtons(uint32_t mask) {
        InputManager::instance()->getGamePad().setKeyValue(mask);
        InputManager::instance()->update();
    }

    // The newest bit of the brake history.
    uint32_t lastBrake() { return (b().IsBrake() >> ((b().mBrakeHistory.mIndex + 15) % 16)) & 1u; }

    fx32 saved = 0;
    fx32 savedDecay = 0;
};

TEST_F(NormalDriveTest, AcceleratingFromRestReachesExactlyTheTopSpeed) {
    drive();
    // First frame from rest: (10.0 + 0.2 x 2.0) x dt = 42598 x 128 -> 1331;
    // then (10.0 - 0.2 x 2.0) x dt = 39322 x 128 -> 1229 a frame.
    const fx32 expected[] = {1331, 2560, 3789, 5018, 6247};
    for (fx32 e : expected) EXPECT_EQ(frame(VORCarAction::ACCELERATE), e);
    for (int f = 6; f <= 83; ++f) frame(VORCarAction::ACCELERATE);
    EXPECT_EQ(b().mSpeed, 1331 + 82 * 1229);  // frame 83, still below 25.0
    EXPECT_EQ(frame(VORCarAction::ACCELERATE), 102400);
    EXPECT_EQ(frame(VORCarAction::ACCELERATE_HOLD), 102400);
    EXPECT_EQ(b().mSpeedCap, 102400);
    EXPECT_EQ(b().mVelocityDir, b().mCarDir);
}

TEST_F(NormalDriveTest, CoastingBrakingReversingAndBoosting) {
    drive();
    b().mSpeed = 102400;
    // Coasting: |dt x (-0.3 x 2.0)| = |128 x -2456| -> 77.
    EXPECT_EQ(frame(0), 102400 - 77);
    // Braking: 2 x (-10.0 - 0.2 x 2.0) = -85196, x 128 -> -2662.
    EXPECT_EQ(frame(VORCarAction::BRAKE), 102400 - 77 - 2662);
    // Below the loss of a frame coasting stops the kart.
    b().mSpeed = 76;
    EXPECT_EQ(frame(0), 0);
    // Reversing from rest: max(-10.0, -10.0 + 0.4) x 128 -> -1229 a frame,
    // down to the top speed backwards.
    EXPECT_EQ(frame(VORCarAction::BRAKE), -1229);
    EXPECT_EQ(frame(VORCarAction::BRAKE), -2458);
    for (int f = 0; f < 100; ++f) frame(VORCarAction::BRAKE);
    EXPECT_EQ(b().mSpeed, -102400);
    // Coasting backwards loses speed towards 0 as well.
    EXPECT_EQ(frame(0), -102400 + 77);
    // Boost: 4 x 10000.0 / 1000.0 x dt = 5120 a frame, up to twice the top speed.
    b().mBoostStrength = 40000 * kOne;
    b().mBoostMaxSpeed = 50 * kOne;
    b().mSpeed = 0;
    b().beginBoost(100 * kOne, False, False);
    EXPECT_EQ(frame(0), 5120);
    EXPECT_EQ(frame(VORCarAction::BRAKE), 10240);
    for (int f = 0; f < 40; ++f) frame(0);
    EXPECT_EQ(b().mSpeed, 204800);
    // The boost ends when its time is up.
    b().mBoostDuration = b().mBoostTime + kDt;
    frame(0);
    EXPECT_EQ(b().mStatus & VORCarBehavior::CBS_BOOST, 0u);
}

TEST_F(NormalDriveTest, SteeringAddsHandlingTimesDtAndInvertsBackwards) {
    drive();
    struct Case {
        fx32 speed;
        int32_t steering;
        fx32 pending;
    };
    // 75.0 x 1.0 x 128 = 9600 (degrees, fx32) is added; the body turn of the
    // same frame applies 0.7 x 9600 = 6720 of it and leaves 2880.
    const Case cases[] = {
        {20 * kOne, 1, 2880}, {20 * kOne, 2, -2880}, {-4 * kOne, 1, -2880}, {-4 * kOne, 2, 2880}, {0, 1, 0},
        {20 * kOne, 0, 0}};
    for (const Case& c : cases) {
        b().mPendingRotation = 0;
        b().mSpeed = c.speed;
        frame(VORCarAction::ACCELERATE, c.steering);
        EXPECT_EQ(b().mPendingRotation, c.pending) << c.speed << " " << c.steering;
    }
    // The steer factor scales the step; in the air nothing turns.
    b().mPendingRotation = 0;
    b().mSteerFactor = kOne / 2;
    b().mSpeed = 20 * kOne;
    frame(VORCarAction::ACCELERATE, 1);
    EXPECT_EQ(b().mPendingRotation, 1440);  // 4800 less 0.7 x 4800 = 3360
    b().mOnGround = False;
    frame(VORCarAction::ACCELERATE, 1);
    EXPECT_EQ(b().mPendingRotation, 432);  // nothing added; 0.7 x 1440 = 1008 applied
}

TEST_F(NormalDriveTest, TheAccelerateButtonHeldAgainstTheBrakeBit) {
    drive();
    frame(0);
    holdButtons(BUTTON_A);
    // At rest only the brake bit: nothing changes.
    EXPECT_EQ(frame(VORCarAction::BRAKE), 0);
    EXPECT_EQ(lastBrake(), 1u);
    // Braking below 1.0: the kart stops and the brake bit is dropped.
    b().mSpeed = 4000;
    EXPECT_EQ(frame(VORCarAction::BRAKE), 0);
    EXPECT_EQ(lastBrake(), 0u);
    // At 1.0 and above it brakes as usual.
    b().mSpeed = kOne;
    EXPECT_EQ(frame(VORCarAction::BRAKE), kOne - 2662);
    EXPECT_EQ(lastBrake(), 1u);
}

TEST_F(NormalDriveTest, AboveTheCapTheCapDecaysAtHalfRateForComputerKartsAndOnlyFrictionSlows) {
    // Top speed 25.0 = 102400; holding accelerate a frame's gain is
    // (10.0 - 0.2 x 2.0) x dt = 39322 x 128 -> 1229, friction's loss
    // |-0.3 x 2.0 x dt| = 2456 x 128 / 4096 = 76.75 -> 77. The stored cap
    // falls by k x dt a frame: 1.0 x 128 = 128 raw, 4.0 x 128 = 512; k is
    // halved for computer (type 2) and remote computer (type 3) karts.
    struct Case {
        Car::EType type;
        fx32 k;
        fx32 fall;
    };
    const Case cases[] = {{Car::TYPE_PLAYER, kOne, 128},    {Car::TYPE_CPU, kOne, 64},
                          {Car::TYPE_REMOTE_CPU, kOne, 64}, {Car::TYPE_PLAYER, 4 * kOne, 512},
                          {Car::TYPE_CPU, 4 * kOne, 256},   {Car::TYPE_REMOTE_CPU, 4 * kOne, 256}};
    for (const Case& c : cases) {
        drive(c.type);
        frame(0);
        VORCarBehavior::sCommonParam.mMaxSpeedDeceleration = c.k;
        // The cap falls from its stored value 150000, not from the speed:
        // 204800 + 1229 overshoots it by more than a frame's gain, so the
        // gain is taken back and only friction's 77 is lost.
        b().mSpeed = 204800;
        b().mSpeedCap = 150000;
        EXPECT_EQ(frame(VORCarAction::ACCELERATE), 204800 - 77) << c.type << " " << c.k;
        EXPECT_EQ(b().mSpeedCap, 150000 - c.fall) << c.type << " " << c.k;
        EXPECT_EQ(frame(VORCarAction::ACCELERATE), 204800 - 154) << c.type << " " << c.k;
        EXPECT_EQ(b().mSpeedCap, 150000 - 2 * c.fall) << c.type << " " << c.k;
        // Within a frame's gain of the falling cap the speed becomes the cap:
        // 149000 + 1229 is 357 (for the fall of 128) above 149872.
        const fx32 cap = 150000 - c.fall;
        b().mSpeed = 149000;
        b().mSpeedCap = 150000;
        EXPECT_EQ(frame(VORCarAction::ACCELERATE), cap) << c.type << " " << c.k;
        // At the cap the overshoot equals the gain: the speed is the cap; one
        // raw unit above it the overshoot exceeds the gain and friction applies.
        b().mSpeed = cap;
        b().mSpeedCap = 150000;
        EXPECT_EQ(frame(VORCarAction::ACCELERATE), cap) << c.type << " " << c.k;
        b().mSpeed = cap + 1;
        b().mSpeedCap = 150000;
        EXPECT_EQ(frame(VORCarAction::ACCELERATE), cap + 1 - 77) << c.type << " " << c.k;
        // The cap never falls below the top speed.
        b().mSpeed = 102400;
        b().mSpeedCap = 102440;
        EXPECT_EQ(frame(VORCarAction::ACCELERATE), 102400) << c.type << " " << c.k;
        EXPECT_EQ(b().mSpeedCap, 102400) << c.type << " " << c.k;
        VORCarBehavior::sCommonParam.mMaxSpeedDeceleration = 4 * kOne;
    }
}

TEST_F(NormalDriveTest, AKartLeavingABoostAtTwiceItsTopSpeedTakesAboutFortyTwoSecondsToComeBack) {
    // The boost ends at 50.0 = 204800 with the cap of 25.0 = 102400 stored
    // from before it, which stays at the top speed. Holding accelerate the
    // kart loses only friction's 77 a frame while it is more than a frame's
    // gain (1229) above the cap: after 1330 frames it is at
    // 204800 - 1330 x 77 = 102390, and the next frame puts it at 25.0 where
    // it stays: 1331 frames of 1/32 s, about 42 s, for every kind of kart.
    for (Car::EType type : {Car::TYPE_PLAYER, Car::TYPE_CPU, Car::TYPE_REMOTE_CPU}) {
        drive(type);
        VORCarBehavior::sCommonParam.mMaxSpeedDeceleration = kOne;
        frame(VORCarAction::ACCELERATE);
        ASSERT_EQ(b().mSpeedCap, 102400) << type;
        b().mBoostStrength = 40000 * kOne;
        b().mBoostMaxSpeed = 50 * kOne;
        b().mSpeed = 50 * kOne;
        b().beginBoost(kDt, False, False);
        EXPECT_EQ(frame(VORCarAction::ACCELERATE), 204800) << type;
        ASSERT_EQ(b().mStatus & VORCarBehavior::CBS_BOOST, 0u) << type;
        for (int f = 1; f <= 1330; ++f)
            ASSERT_EQ(frame(VORCarAction::ACCELERATE), 204800 - f * 77) << type << " frame " << f;
        EXPECT_EQ(b().mSpeed, 102390) << type;
        EXPECT_EQ(b().mSpeedCap, 102400) << type;
        EXPECT_EQ(frame(VORCarAction::ACCELERATE), 102400) << type;
        EXPECT_EQ(frame(VORCarAction::ACCELERATE), 102400) << type;
    }
}

TEST_F(NormalDriveTest, CatchUpAndTheSpeedFactorsSetTheTopSpeed) {
    drive();
    frame(0);
    b().mMaxSpeedOverride = 10 * kOne;
    b().mSpeed = 10 * kOne;
    EXPECT_EQ(frame(VORCarAction::ACCELERATE), 10 * kOne);
    // Catching up ignores the override: 25.0 + 5 units.
    b().mCatchUp = 1;
    b().mSpeed = 30 * kOne - 100;
    EXPECT_EQ(frame(VORCarAction::ACCELERATE), 30 * kOne);
    // The least speed factor scales the cap.
    b().mCatchUp = 0;
    b().mMaxSpeedOverride = -kOne;
    b().mSpeedCoefficient.mWeapon = kOne / 2;  // (the road writes the surface factor each frame)
    b().mSpeed = b().mSpeedCap = 12 * kOne;
    EXPECT_EQ(frame(VORCarAction::ACCELERATE), 12 * kOne + 1229);
    EXPECT_EQ(frame(VORCarAction::ACCELERATE), 51200);  // 12.5
}

TEST_F(NormalDriveTest, OutsideTheLaneOnlyFrictionAndInTheAirNothing) {
    drive();
    frame(0);
    // The lane test of each frame runs after the state (and finds the kart
    // inside on this road), so the flag is set before each frame.
    b().mInTrack = False;
    b().mSpeed = 4 * kOne;
    EXPECT_EQ(frame(VORCarAction::ACCELERATE), 4 * kOne - 77);
    b().mInTrack = False;
    EXPECT_EQ(frame(VORCarAction::BRAKE), 4 * kOne - 154);
    // 10.0 above the road the kart stays in the air for these frames.
    b().mOnGround = False;
    b().mPosition.y += 10 * kOne;
    EXPECT_EQ(frame(VORCarAction::ACCELERATE), 4 * kOne - 154);
    EXPECT_EQ(frame(VORCarAction::BRAKE), 4 * kOne - 154);
    EXPECT_EQ(frame(0), 4 * kOne - 154);
    EXPECT_EQ(b().mOnGround, False);
    // Resting holds the kart at 0.
    b().mOnGround = True;
    b().mResting = True;
    EXPECT_EQ(frame(VORCarAction::ACCELERATE), 0);
}

TEST_F(NormalDriveTest, AHopOnlyFromTheGround) {
    drive();
    frame(0);
    b().mStatus |= VORCarBehavior::CBS_LANDED;
    b().mOnGround = False;
    frame(VORCarAction::HOP);
    EXPECT_EQ(b().mStatus & VORCarBehavior::CBS_JUMP, 0u);
    b().mOnGround = True;
    frame(VORCarAction::HOP);
    EXPECT_NE(b().mStatus & VORCarBehavior::CBS_JUMP, 0u);
    EXPECT_EQ(b().mStatus & VORCarBehavior::CBS_LANDED, 0u);
    // The hop's 3.0 less this frame's gravity, 25.0 x 1/32 s = 3200.
    EXPECT_EQ(b().mGravitySpeed, 3 * kOne - 3200);
    EXPECT_EQ(b().mOnGround, False);
}

TEST_F(NormalDriveTest, ASlideTurnsBackUntilItsSideChanges) {
    drive();
    frame(0);
    b().mCarDir = Vector3Fx(0, 0, kOne);
    b().mSlideDir = Vector3Fx(2896, 0, 2896);  // 45 degrees to the right
    b().mSlideSpeed = 6 * kOne;
    b().mSpeed = 0;
    b().mPendingRotation = 0;
    frame(0);
    // cross = 1.0 x 0.707 - 0 > 0: the body turns by +30.0 x dt = 3840
    // (0.9375 degrees) and the slide direction by -3840, which changes the
    // cross; the body turn of the frame applies 0.7 x 3840 = 2688 of it.
    EXPECT_EQ(b().mPendingRotation, 3840 - 2688);
    EXPECT_EQ(state().mLastSlideCross, 2896);
    EXPECT_NE(b().mSlideDir.x, 2896);
    EXPECT_EQ(b().mSlideSpeed, 6 * kOne);
    // A different cross value the next frame ends the slide: its speed
    // becomes the kart's, and the body turns no more.
    frame(0);
    EXPECT_EQ(b().mPendingRotation, 1152 - 806);  // only the body turn: 0.7 x 1152
    EXPECT_EQ(b().mSlideSpeed, 0);
    EXPECT_EQ(b().mSpeed, 6 * kOne);
    EXPECT_EQ(state().mLastSlideCross, 0);
}

TEST_F(NormalDriveTest, TheCatchUpUnitsComeFromTheConfigurationByRank) {
    ASSERT_TRUE(
        racedisplay_test::useConfiguration({{"AI", {{"CatchupBoost1", "int", "2"}, {"CatchupBoost3", "int", "7"}}}}));
    EXPECT_EQ(drive(), "Catchup Boost = 2\n");
    EXPECT_EQ(state().mCatchUpBoost, 2);
    makeKart();
    car->initDriver(CarDriverInfo::DriverType(0));
    car->mAIRank = 2;
    EXPECT_EQ(qzk_test::captureStdout([this] { state().init(nullptr); }), "Catchup Boost = 7\n");
    EXPECT_EQ(state().mCatchUpBoost, 7);
    ASSERT_TRUE(racedisplay_test::useConfiguration({{"AI", {}}}));
    EXPECT_EQ(drive(), "Catchup Boost configuration not available. Use default = 5.\n");
    EXPECT_EQ(state().mCatchUpBoost, 5);
}

}  // namespace
}  // namespace kart
