// Kart operations that no race frame calls: the nearest karts ahead and
// behind of a controller, the wheels, the driving-backwards test, a turn of
// the box frame and the respawn at a given section.
#include <cmath>

#include "RacingEngine/Car/Controller/VORPlayerCarController.h"
#include "RacingEngine/GamePlay/GameLogicData.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/Layout/TrackSection.h"
#include "tests/RacingEngine/Car/KartFixture.h"

namespace kartfix {
namespace {

constexpr fx32 kOne = 4096;

class SpareStepsTest : public KartTest {
protected:
    void SetUp() override {
        KartTest::SetUp();
        ASSERT_TRUE(loadTree());
        loadTrack(squareRing());  // a lap of 40.0
    }
    static void atLap(Car& k, int units) { k.getTrackPosition()->mLane.mLapDistance = units * kOne; }
};

TEST_F(SpareStepsTest, TheNearestKartsAheadAndBehindTheShorterWayRound) {
    Car& own = kart(0, Car::TYPE_PLAYER);
    Car& near = kart(1, Car::TYPE_CPU);
    Car& far = kart(2, Car::TYPE_CPU);
    Car& across = kart(3, Car::TYPE_CPU);
    Car& twin = kart(4, Car::TYPE_CPU);
    atLap(own, 10);
    atLap(near, 12);    // 2.0 ahead
    atLap(far, 17);     // 7.0 ahead
    atLap(across, 36);  // 14.0 behind, across the start line
    atLap(twin, 12);    // as far as near, later in the array
    VORPlayerCarController player(&own.mBehavior, &own);
    const CarController* c = &player;
    fx32 range = 50 * kOne;
    EXPECT_EQ(c->getAheadCar(range), &near);
    EXPECT_EQ(range, 2 * kOne);
    // Strictly within the range: 2.0 is not within 2.0.
    EXPECT_EQ(c->getAheadCar(range), nullptr);
    EXPECT_EQ(range, 2 * kOne);
    range = -50 * kOne;
    EXPECT_EQ(c->getBehindCar(range), &across);
    EXPECT_EQ(range, -14 * kOne);
    range = -10 * kOne;
    EXPECT_EQ(c->getBehindCar(range), nullptr);
    EXPECT_EQ(range, -10 * kOne);
}

TEST_F(SpareStepsTest, TheFrontWheelsTurnTowardsTheSteeringAndAllSpinWithTheSpeed) {
    Car& k = kart(0, Car::TYPE_PLAYER);
    ASSERT_NE(k.getWheel(Wheel::FRONT_LEFT), nullptr);
    const fx32 savedSpeed = Car::sParamWheelSteeringRotationSpeed, savedMax = Car::sParamWheelMaxSteeringRotationAngle;
    Car::sParamWheelSteeringRotationSpeed = 320 * kOne;  // 10 degrees a frame of 1/32 s
    Car::sParamWheelMaxSteeringRotationAngle = 25 * kOne;
    k.mBehavior.mSpeed = 4 * kOne;
    k.mBehavior.mLastAction.mSteering = 1;
    const fx32 left[] = {10 * kOne, 20 * kOne, 25 * kOne, 25 * kOne};
    for (fx32 angle : left) {
        k.updateWheel(128);
        EXPECT_EQ(k.getWheel(Wheel::FRONT_LEFT)->mSteeringAngle, angle);
        EXPECT_EQ(k.getWheel(Wheel::FRONT_RIGHT)->mSteeringAngle, angle);
        EXPECT_EQ(k.getWheel(Wheel::REAR_LEFT)->mSteeringAngle, 0);
    }
    // Four frames at 4.0: 4 x 1/32 x 4.0 = 0.5 of spin on every wheel.
    for (int i = 0; i < Wheel::COUNT; ++i) EXPECT_EQ(k.getWheel(Wheel::EWheel(i))->mSpinAngle, kOne / 2) << i;
    k.mBehavior.mLastAction.mSteering = 2;
    k.updateWheel(128);
    EXPECT_EQ(k.mWheelSteerAngle, 15 * kOne);
    k.mBehavior.mLastAction.mSteering = 0;
    k.updateWheel(128);
    k.updateWheel(128);
    EXPECT_EQ(k.mWheelSteerAngle, 0);
    // A computer kart's wheels stay as they are.
    Car& cpu = kart(1, Car::TYPE_CPU);
    cpu.mBehavior.mLastAction.mSteering = 1;
    cpu.updateWheel(128);
    EXPECT_EQ(cpu.mWheelSteerAngle, 0);
    Car::sParamWheelSteeringRotationSpeed = savedSpeed;
    Car::sParamWheelMaxSteeringRotationAngle = savedMax;
}

TEST_F(SpareStepsTest, DrivingBackIsFacingAgainstTheRaceDirection) {
    Car& k = kart(0, Car::TYPE_PLAYER);
    k.setStartPosition(track->section(1), 5 * kOne, 0, False);
    const Vector3Fx lane = k.getTrackPosition()->mLane.mLaneDirection;
    for (bool reversed : {false, true}) {
        GameLogicData::sm_instance->getRaceSettings().mReverse = reversed ? 1 : 0;
        k.mBehavior.mCarDir = lane;
        EXPECT_EQ(bool(k.isDrivingBack()), reversed);
        k.mBehavior.mCarDir = -lane;
        EXPECT_EQ(bool(k.isDrivingBack()), !reversed);
        // Square to the lane is not against it.
        k.mBehavior.mCarDir = lane.crossProduct(Vector3Fx(0, kOne, 0));
        EXPECT_FALSE(bool(k.isDrivingBack()));
    }
    GameLogicData::sm_instance->getRaceSettings().mReverse = 0;
}

TEST_F(SpareStepsTest, TheBoxFrameTurnsAboutAnAxis) {
    Car& k = kart(0, Car::TYPE_PLAYER);
    k.mBoxFrame = Matrix33Fx::IDENTITY;
    k.computeRotationMatrix(Angle(0), Vector3Fx(0, kOne, 0));
    EXPECT_EQ(std::memcmp(&k.mBoxFrame, &Matrix33Fx::IDENTITY, sizeof(Matrix33Fx)), 0);
    // A quarter turn about y, applied twice, is a half turn: x and z flip.
    k.computeRotationMatrix(Angle(90 * kOne), Vector3Fx(0, kOne, 0));
    k.computeRotationMatrix(Angle(90 * kOne), Vector3Fx(0, kOne, 0));
    EXPECT_NEAR(k.mBoxFrame.m[0][0], -kOne, 2);
    EXPECT_NEAR(k.mBoxFrame.m[2][2], -kOne, 2);
    EXPECT_NEAR(k.mBoxFrame.m[1][1], kOne, 2);
    EXPECT_NEAR(k.mBoxFrame.m[0][2], 0, 2);
}

TEST_F(SpareStepsTest, RespawnAtAGivenSectionAndSide) {
    Car& k = kart(0, Car::TYPE_PLAYER);
    k.setStartPosition(track->section(0), kOne, 0, False);
    k.mDelegated = True;
    k.respawnOnMsg(2, kOne);
    const LaneOnTrack& lane = k.getTrackPosition()->mLane;
    EXPECT_EQ(lane.mSection, track->section(2));
    EXPECT_EQ(lane.mForwardDistance, kOne);  // 1.0 into a 10.0-long section
    EXPECT_EQ(lane.mSideDistance, kOne);
    EXPECT_EQ(k.mBehavior.getPosition(), lane.mGroundPosition);
    EXPECT_FALSE(bool(k.mDelegated));
    // A section the track does not have leaves the kart where it is.
    for (int index : {99, 4, -1}) {
        k.respawnOnMsg(index, 0);
        EXPECT_EQ(lane.mSection, track->section(2)) << index;
    }
}

// The gap rule, worked by hand: beyond a threshold (-60.0, 60.0 with a
// lane gap of 40.0) the target is the middle of the wider side; between
// them it passes on the side away from the other kart. An odd negative sum
// halves towards minus infinity by the shift, towards 0 by the division.
TEST(GapRuleTest, TheTargetPassesOnTheWiderSide) {
    struct Case {
        double other, own;
        fx32 expected;
    } cases[] = {
        {-70, 0, 15 * kOne}, {70, 0, -15 * kOne}, {-60, 0, 20 * kOne}, {60, 0, -20 * kOne},
        {10, 10, 55 * kOne}, {10, 0, -45 * kOne}, {-100, 0, 0},        {100, -100, 0},
    };
    for (const Case& c : cases) {
        const fx32 other = fx32(c.other * kOne), own = fx32(c.own * kOne);
        EXPECT_EQ(CarController::gapRule(other, own, 40 * kOne, False), c.expected) << c.other << " " << c.own;
        EXPECT_EQ(CarController::gapRule(other, own, 40 * kOne, True), c.expected) << c.other << " " << c.own;
    }
    // 10.0 + 1 raw from 0: (40961 - 409600) / 2 = -184319.5.
    EXPECT_EQ(CarController::gapRule(40961, 0, 40 * kOne, False), -184320);
    EXPECT_EQ(CarController::gapRule(40961, 0, 40 * kOne, True), -184319);
}

// The player's twins of the computer karts' passing helpers: the nearest
// kart within 50.0 ahead (behind on a reversed race) counts only nearer
// than 10.0; its factor is its side ratio times 100.
TEST_F(SpareStepsTest, ThePlayersPassingHelpersUseItsFixedLimits) {
    Car& own = kart(0, Car::TYPE_PLAYER);
    Car& ahead = kart(1, Car::TYPE_CPU);
    Car& behind = kart(2, Car::TYPE_CPU);
    atLap(own, 10);
    atLap(ahead, 13);  // 3.0 ahead
    atLap(behind, 4);  // 6.0 behind
    own.getTrackPosition()->mLane.mSideFactor = 0;
    ahead.getTrackPosition()->mLane.mSideFactor = -3072;  // -0.75: factor -75.0, beyond -60.0
    behind.getTrackPosition()->mLane.mSideFactor = 1024;  // 0.25: factor 25.0
    VORPlayerCarController player(&own.mBehavior, &own);
    // (-75.0 + 100.0) / 2 and (25.0 - 100.0) / 2.
    EXPECT_EQ(player.getExpectedFactorInNormalRoad(nullptr, False), fx32(12.5 * kOne));
    EXPECT_EQ(player.getExpectedFactorInNormalRoad(nullptr, True), fx32(-37.5 * kOne));
    atLap(ahead, 20);  // 10.0 ahead: not nearer than 10.0
    EXPECT_EQ(player.getExpectedFactorInNormalRoad(nullptr, False), 0);
    // From factor 0 a kart at 10.0 + 1 raw is passed on its left, halved
    // towards 0.
    EXPECT_EQ(player.findEmptyLane(40961), -184319);
    own.getTrackPosition()->mLane.mSideFactor = 410;  // own factor 10.009...: now the other kart is passed on its right
    EXPECT_EQ(player.findEmptyLane(40961), (40961 + 409600) / 2);
}

}  // namespace
}  // namespace kartfix
