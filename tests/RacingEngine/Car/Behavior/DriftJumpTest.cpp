// The drift and the jump, driven directly on a placed kart: the drift puts
// the forward speed aside and gives it back on take-off, turns the heading
// by its side-dependent factors and keeps its direction within the drift
// angle of the heading, and ends by a hop, a released input or a hit; the
// jump hands a drift's speed back at take-off, steers near the ground and
// starts a drift at a landing into the turn.
#include <gtest/gtest.h>

#include <cmath>

#include "RacingEngine/Car/Behavior/Param/SpringPhysicsObject.h"
#include "RacingEngine/Car/Behavior/StateChecks.h"
#include "RacingEngine/Car/Behavior/VORCarStateDrift.h"
#include "RacingEngine/Car/Behavior/VORCarStateJump.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "tests/RacingEngine/Car/Behavior/BehaviorFixture.h"

namespace kart {
namespace {

using V = VORCarBehavior;

// A unit direction in the ground plane, degrees from +z towards +x.
Vector3Fx flat(double degrees) {
    const double r = degrees * M_PI / 180.0;
    return Vector3Fx(fx32(std::lround(std::sin(r) * kOne)), 0, fx32(std::lround(std::cos(r) * kOne)));
}

// Degrees between two directions, in double precision.
double degreesBetween(const Vector3Fx& u, const Vector3Fx& v) {
    const double d = (double(u.x) * v.x + double(u.y) * v.y + double(u.z) * v.z) /
                     std::sqrt(double(u.x) * u.x + double(u.y) * u.y + double(u.z) * u.z) /
                     std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
    return std::acos(std::fmax(-1.0, std::fmin(1.0, d))) * 180.0 / M_PI;
}

class DormantMotionTest : public BehaviorTest {
protected:
    // A kart with its driver, a handling of 90 degrees per second (2.8125
    // degrees, 11520, per 1/32 s), heading +z on the ground.
    void SetUp() override {
        BehaviorTest::SetUp();
        makeKart();
        car->initDriver(CarDriverInfo::DriverType(0));
        b().mHandling = 90 * kOne;
        b().mCarDir = Vector3Fx(0, 0, kOne);
        b().mCarUp = Vector3Fx(0, kOne, 0);
        b().mPosition.y = ground();
        drift().init(nullptr);
        jump().init(nullptr);
    }
    template <class S>
    S& real(V::BehaviorState s) {
        return *static_cast<S*>(static_cast<ProbeState*>(b().getState(s))->real());
    }
    VORCarStateDrift& drift() { return real<VORCarStateDrift>(V::BS_DRIFT); }
    VORCarStateJump& jump() { return real<VORCarStateJump>(V::BS_JUMP); }
    fx32 ground() const { return car->mTrackPosition->mLane.mGroundPosition.y; }
    // The rotation a step adds to the behaviour.
    template <class F>
    fx32 rotationOf(F step) {
        b().mPendingRotation = 0;
        step();
        return b().mPendingRotation;
    }
    // The kart's ramp (the kart only tests it against null).
    KartRamp* someRamp() { return reinterpret_cast<KartRamp*>(this); }
};

// Started at 30.0, the speed waits in the slide slot; 0.4 (1638.4) above
// the ground is still close, one unit more is a take-off that gives it back.
TEST_F(DormantMotionTest, ADriftKeepsItsSpeedAsideUntilTheKartRisesAboveFourTenths) {
    b().mSpeed = 30 * kOne;
    b().mCurrentAction.mAction = VORCarAction::ACCELERATE_HOLD;
    drift().begin(VORCarAction());
    EXPECT_EQ(b().mSlideSpeed, 30 * kOne);
    EXPECT_EQ(b().mSpeed, 0);
    EXPECT_NE(b().mStatus & V::CBS_DRIFT, 0u);
    b().mPosition.y = ground() + 1638;
    drift().update(kDt);
    EXPECT_NE(b().mStatus & V::CBS_DRIFT, 0u);
    EXPECT_EQ(b().mSpeed, 0);
    EXPECT_EQ(drift().getElapsed(), kDt);
    b().mPosition.y = ground() + 1639;
    drift().update(kDt);
    EXPECT_EQ(b().mStatus & V::CBS_DRIFT, 0u);
    EXPECT_EQ(b().mSpeed, 30 * kOne);
    EXPECT_EQ(b().mSlideSpeed, 0);
    // On a ramp the height counts from the ramp's, not the road's.
    b().mSpeed = 30 * kOne;
    drift().begin(VORCarAction());
    car->setLastCollidedRamp(someRamp());
    car->setLastHeightOnRamp(b().mPosition.y - 1000);
    drift().update(kDt);
    EXPECT_EQ(b().mSlideSpeed, 30 * kOne);
    car->setLastHeightOnRamp(b().mPosition.y - 2000);
    drift().update(kDt);
    EXPECT_EQ(b().mSpeed, 30 * kOne);
    car->setLastCollidedRamp(nullptr);
}

// A step of 11520 scaled by 1.7 (6963), 0.2 (819) or 1.1 (4505), rounded
// half up: 19583.44 -> 19583, -19582.94 -> -19583, 2303.44 -> 2303,
// -2302.94 -> -2303, 12670.31 -> 12670, -12669.81 -> -12670. The drift
// direction to the heading's +x side has a negative height component of
// drift x heading.
TEST_F(DormantMotionTest, SteeringTurnsByTheFactorOfTheDriftSide) {
    struct Case {
        int steering;
        double driftDegrees;
        fx32 rotation;
    };
    const Case cases[] = {
        {1, 20, -2303},  {1, -20, 19583}, {2, 20, -19583}, {2, -20, 2303},
        {0, 20, -12670}, {0, -20, 12670}, {0, 0, 12670},   {3, 20, 11520},
    };
    for (const Case& c : cases) {
        b().mSlideDir = flat(c.driftDegrees);
        b().mCurrentAction.mSteering = c.steering;
        EXPECT_EQ(rotationOf([&] { drift().updateRotation(kDt); }), c.rotation) << c.steering << " " << c.driftDegrees;
        EXPECT_EQ(drift().getRotation(), c.rotation);
    }
    // The steering multiplier scales the step: half of it halves 11520.
    b().mSteerMultiplier = kOne / 2;
    b().mCurrentAction.mSteering = 3;
    EXPECT_EQ(rotationOf([&] { drift().updateRotation(kDt); }), 5760);
}

// With the drift angle 25: a drift direction 40 degrees off the heading is
// brought back to 25 on its own side, one 20 off stays.
TEST_F(DormantMotionTest, TheDriftDirectionTrailsTheHeadingByAtMostTheDriftAngle) {
    ASSERT_EQ(V::sCommonParam.mDriftAngle, 25 * kOne);
    for (double heading : {0.0, 70.0, -130.0}) {
        for (double off : {40.0, -40.0, 90.0, -150.0}) {
            b().mCarDir = flat(heading);
            b().mSlideDir = flat(heading + off);
            drift().updateDriftDir();
            // The sine table's step and the normalisation: a tenth of a degree.
            EXPECT_NEAR(degreesBetween(b().mCarDir, b().mSlideDir), 25.0, 0.1) << heading << " " << off;
            const Vector3Fx sideDir = flat(heading + (off > 0 ? 25.0 : -25.0));
            EXPECT_NEAR(degreesBetween(sideDir, b().mSlideDir), 0.0, 0.15) << heading << " " << off;
        }
        b().mSlideDir = flat(heading - 20);
        const Vector3Fx kept = b().mSlideDir;
        drift().updateDriftDir();
        EXPECT_EQ(b().mSlideDir, kept);
    }
}

// Each frame the drift ends by a hop (into the jump, lifted by 3.0, the
// ramp flag on a ramp), or lands when the drift input is let go; a boost
// keeps it; a hit on the border or a kart stops it at once, unturned.
TEST_F(DormantMotionTest, TheDriftsWaysOut) {
    struct Case {
        int32_t action;
        uint32_t extra;  // further status bits
        bool onRamp;
        uint32_t status;  // the drift, jump and landing bits after the update
        fx32 gravity;
    };
    const Case cases[] = {
        {VORCarAction::HOP | VORCarAction::ACCELERATE_HOLD, 0, true, V::CBS_JUMP, 3 * kOne},
        {VORCarAction::HOP, 0, false, V::CBS_JUMP, 3 * kOne},
        {VORCarAction::ACCELERATE, 0, false, V::CBS_LANDED, 0},
        {VORCarAction::ACCELERATE_HOLD, 0, false, V::CBS_DRIFT, 0},
        {VORCarAction::HOP, V::CBS_BOOST, false, V::CBS_DRIFT, 0},
        {0, kStatusHoldsDrift, false, V::CBS_DRIFT, 0},
    };
    const uint32_t mask = V::CBS_DRIFT | V::CBS_JUMP | V::CBS_LANDED;
    for (const Case& c : cases) {
        b().mStatus = c.extra;
        b().mGravitySpeed = 0;
        car->mRampJump = False;
        car->setLastCollidedRamp(c.onRamp ? someRamp() : nullptr);
        b().mCurrentAction.mAction = c.action;
        drift().begin(VORCarAction());
        drift().update(kDt);
        EXPECT_EQ(b().mStatus & mask, c.status) << c.action;
        EXPECT_EQ(b().mGravitySpeed, c.gravity) << c.action;
        EXPECT_EQ(bool(car->mRampJump), c.onRamp) << c.action;
        // A way out restarts the drift's clock; a kept drift runs on.
        EXPECT_EQ(drift().getElapsed() > 0, c.status == V::CBS_DRIFT) << c.action;
    }
    car->setLastCollidedRamp(nullptr);
    // A hit on the border, on a kart, or the race over.
    for (int hit = 0; hit < 3; ++hit) {
        b().mStatus = 0;
        b().mCurrentAction.mAction = VORCarAction::ACCELERATE_HOLD;
        b().mCurrentAction.mSteering = 1;
        drift().begin(VORCarAction());
        drift().update(kDt);
        ASSERT_GT(drift().getElapsed(), 0);
        std::unique_ptr<road::RaceScene> race;
        if (hit == 0) b().mBorderHit = True;
        if (hit == 1) car->mCarCollision.mCollidedCar = car.get();
        if (hit == 2) {
            race = std::make_unique<road::RaceScene>();
            race->mRace.mRaceOver = True;
        }
        EXPECT_EQ(rotationOf([&] { drift().update(kDt); }), 0) << hit;
        EXPECT_EQ(b().mStatus & V::CBS_DRIFT, 0u) << hit;
        EXPECT_EQ(drift().getElapsed(), 0) << hit;
        b().mBorderHit = False;
        car->mCarCollision.mCollidedCar = nullptr;
    }
    // A race still running does not stop it.
    road::RaceScene running;
    drift().begin(VORCarAction());
    EXPECT_NE(rotationOf([&] { drift().update(kDt); }), 0);
    EXPECT_NE(b().mStatus & V::CBS_DRIFT, 0u);
}

// Taking off from a drift: its speed goes along the drift direction.
TEST_F(DormantMotionTest, AJumpTakesTheDriftsSpeedAlongTheDriftDirection) {
    b().mSlideSpeed = 12 * kOne;
    b().mSlideDir = Vector3Fx(3 * kOne, 0, 4 * kOne);
    b().mVelocityDir = Vector3Fx(0, 0, kOne);
    car->setLastCollidedRamp(someRamp());
    jump().begin(VORCarAction());
    EXPECT_EQ(b().mVelocityDir, Vector3Fx(2458, 0, 3277));
    EXPECT_EQ(b().mSpeed, 12 * kOne);
    EXPECT_EQ(b().mSlideSpeed, 0);
    EXPECT_TRUE(bool(car->mRampJump));
    EXPECT_NE(b().mStatus & V::CBS_JUMP, 0u);
    // Without a drift the forward motion stays.
    car->setLastCollidedRamp(nullptr);
    car->mRampJump = False;
    b().mSpeed = 5 * kOne;
    jump().begin(VORCarAction());
    EXPECT_EQ(b().mSpeed, 5 * kOne);
    EXPECT_EQ(b().mVelocityDir, Vector3Fx(2458, 0, 3277));
    EXPECT_FALSE(bool(car->mRampJump));
    car->mInAir = True;
    car->mRampJump = True;
    jump().end();
    EXPECT_FALSE(bool(car->mInAir));
    EXPECT_FALSE(bool(car->mRampJump));
    EXPECT_NE(b().mStatus & V::CBS_JUMP, 0u);
}

// Twice the handling, 180 degrees per second: 23040 a step, its sign from
// steering and the direction of travel; nothing above 0.4.
TEST_F(DormantMotionTest, AJumpSteersOnlyCloseToTheGround) {
    struct Case {
        int steering;
        fx32 speed;
        fx32 height;
        fx32 rotation;
    };
    const Case cases[] = {
        {1, 5 * kOne, 0, 23040},  {1, 0, 1638, 23040}, {2, -kOne, 0, 23040},   {1, -kOne, 0, -23040},
        {2, 5 * kOne, 0, -23040}, {0, 5 * kOne, 0, 0}, {1, 5 * kOne, 1639, 0},
    };
    b().mOnGround = False;
    for (const Case& c : cases) {
        b().mCurrentAction.mSteering = c.steering;
        b().mSpeed = c.speed;
        b().mPosition.y = ground() + c.height;
        EXPECT_EQ(rotationOf([&] { jump().update(kDt); }), c.rotation) << c.steering << " " << c.speed;
        EXPECT_EQ(b().mStatus & (V::CBS_LANDED | V::CBS_DRIFT), 0u);
    }
}

// Landing at 20.0 with the travel 20 degrees off the heading: the drift
// starts when the drift input is held and the steering turns towards the
// travel's side; otherwise the kart lands. The player's jump spring starts.
TEST_F(DormantMotionTest, ALandingIntoTheTurnStartsADrift) {
    struct Case {
        double travel;  // degrees of the travel off the heading
        int steering;
        int32_t action;
        uint32_t extra;
        bool drifts;
    };
    const Case cases[] = {
        {-20, 1, VORCarAction::ACCELERATE_HOLD, 0, true}, {20, 1, VORCarAction::ACCELERATE_HOLD, 0, false},
        {20, 2, VORCarAction::ACCELERATE_HOLD, 0, true},  {-20, 2, VORCarAction::ACCELERATE_HOLD, 0, true},
        {0, 2, VORCarAction::ACCELERATE_HOLD, 0, false},  {-20, 0, VORCarAction::ACCELERATE_HOLD, 0, false},
        {-20, 1, VORCarAction::ACCELERATE, 0, false},     {-20, 1, VORCarAction::ACCELERATE_HOLD, V::CBS_BOOST, false},
    };
    for (const Case& c : cases) {
        delete b().mJumpSpring;
        b().mJumpSpring = new SpringPhysicsObject(kOne, 250 * kOne, 2, 100 * kOne);
        b().mStatus = V::CBS_JUMP | c.extra;
        b().mOnGround = True;
        b().mSpeed = 20 * kOne;
        b().mVelocityDir = flat(c.travel);
        b().mSlideDir = Vector3Fx();
        b().mCurrentAction.mSteering = c.steering;
        b().mCurrentAction.mAction = c.action;
        jump().update(kDt);
        const uint32_t expected = c.extra | (c.drifts ? V::CBS_DRIFT : V::CBS_LANDED);
        EXPECT_EQ(b().mStatus, expected) << c.travel << " " << c.steering;
        if (c.drifts) EXPECT_EQ(b().mSlideDir, b().mVelocityDir);
        EXPECT_TRUE(bool(b().mJumpSpring->isRunning()));
    }
    // At the least drift speed no drift starts; a computer kart's landing
    // leaves the spring alone.
    V::sCommonParam.mMinimumDriftSpeed = 20 * kOne;
    b().mStatus = V::CBS_JUMP;
    b().mVelocityDir = flat(-20);
    b().mCurrentAction.mSteering = 1;
    b().mCurrentAction.mAction = VORCarAction::ACCELERATE_HOLD;
    jump().update(kDt);
    V::sCommonParam.mMinimumDriftSpeed = 0;
    EXPECT_EQ(b().mStatus, V::CBS_LANDED);
    delete b().mJumpSpring;
    b().mJumpSpring = new SpringPhysicsObject(kOne, 250 * kOne, 2, 100 * kOne);
    car->mType = Car::TYPE_CPU;
    b().mStatus = V::CBS_JUMP;
    jump().update(kDt);
    EXPECT_FALSE(bool(b().mJumpSpring->isRunning()));
}

}  // namespace
}  // namespace kart
