// The turn-around and the start line on the straight road: the turn at the
// configured rate from either side down to 0 and normal driving the update
// after, the body along the lane (reversed on a reversed race), the lift
// and stop at its start; the start line's pose and the kart held still.
#include <gtest/gtest.h>

#include <cmath>

#include "BehaviorFixture.h"
#include "RacingEngine/Car/Behavior/CarStateTurnaround.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/Track/CarOnTrack.h"

namespace kart {
namespace {

class TurnaroundTest : public BehaviorTest {
protected:
    void SetUp() override {
        BehaviorTest::SetUp();
        savedRate = VORCarBehavior::sConfig.mTurnAroundRevertDPS;
        VORCarBehavior::sConfig.mTurnAroundRevertDPS = 180;
        makeKart();
        car->initDriver(CarDriverInfo::DriverType(0));
        frames(1);
    }
    void TearDown() override {
        VORCarBehavior::sConfig.mTurnAroundRevertDPS = savedRate;
        BehaviorTest::TearDown();
    }
    CarStateTurnaround& turn() {
        return *static_cast<CarStateTurnaround*>(
            static_cast<ProbeState*>(b().getState(VORCarBehavior::BS_TURNAROUND))->real());
    }
    // The flattened lane direction, normalised.
    Vector3Fx lane() const {
        Vector3Fx l = car->mTrackPosition->mLane.mLaneDirection;
        l.normalize();
        return l;
    }
    void start(fx32 angle) {
        turn().mRemainingAngle = angle;
        b().ChangeStateTo(VORCarBehavior::BS_TURNAROUND);
    }

    int savedRate = 0;
};

TEST_F(TurnaroundTest, OneHundredFiftyDegreesAtOneEightyPerSecondFromEitherSide) {
    // The escape curve lifts by 1.0 at the road and by nothing from 4.0 up.
    const fx32 heights[] = {0, 4 * kOne}, lifts[] = {kOne, 0};
    VORCarBehavior::sCommonParam.mBigEscapeCurve.load(2, heights, lifts);
    for (fx32 sign : {1, -1}) {
        b().mPosition.y = car->mTrackPosition->mLane.mGroundPosition.y;  // down from the first turn
        b().mSpeed = 7 * kOne;
        start(sign * 150 * kOne);
        frames(1);
        EXPECT_EQ(b().getCurrentState(), VORCarBehavior::BS_TURNAROUND);
        EXPECT_EQ(b().mSpeed, 0);
        // 5.0 x the curve at height 0; it lifts the kart by 5.0 x 1/32 s.
        EXPECT_EQ(b().mGravitySpeed, 5 * kOne);
        EXPECT_EQ(b().mPosition.y, car->mTrackPosition->mLane.mGroundPosition.y + 640);
        // 180.0 x 1/32 s = 5.625 degrees a frame: 144.375 left after one.
        EXPECT_EQ(turn().mRemainingAngle, sign * (150 * kOne - 23040));
        const double left = 144.375 * M_PI / 180.0;
        EXPECT_NEAR(b().mCarDir.dotProduct(lane()), std::cos(left) * 4096, 12);
        frames(25);
        EXPECT_EQ(turn().mRemainingAngle, sign * 15360) << "after update 26";
        frames(1);
        EXPECT_EQ(turn().mRemainingAngle, 0) << "update 27";
        EXPECT_FALSE(bool(b().mStateChangePending));
        EXPECT_EQ(b().mCarDir, lane());
        frames(1);
        EXPECT_EQ(b().mPendingState, VORCarBehavior::BS_NORMALDRIVE) << "update 28";
        EXPECT_EQ(b().mCarDir, lane());
        frames(1);
        EXPECT_EQ(b().getCurrentState(), VORCarBehavior::BS_NORMALDRIVE);
        EXPECT_EQ(b().mStatus & VORCarBehavior::CBS_TURNAROUND, 0u);
    }
    VORCarBehavior::sCommonParam.mBigEscapeCurve.prepareArray(0);
}

TEST_F(TurnaroundTest, NoAngleLeftAsksForNormalDrivingAtOnceAndAReversedRaceTurnsTheOtherWay) {
    direction->set(true);
    start(0);
    frames(1);
    EXPECT_EQ(b().mPendingState, VORCarBehavior::BS_NORMALDRIVE);
    const Vector3Fx l = lane();
    EXPECT_EQ(b().mCarDir, Vector3Fx(-l.x, l.y, -l.z));
    direction->set(false);
}

TEST_F(TurnaroundTest, TheStartLineHoldsTheKartInItsPose) {
    const Vector3Fx at = b().getPosition();
    CarDriver::preLoad();                                       // the figure's request tables
    b().getState(VORCarBehavior::BS_STARTLINE)->init(nullptr);  // takes the driver
    b().ChangeStateTo(VORCarBehavior::BS_STARTLINE);
    b().update(0);
    EXPECT_EQ(b().getCurrentState(), VORCarBehavior::BS_STARTLINE);
    EXPECT_EQ(car->mDriver->getNextState(), CarDriver::DS_COUNTDOWN);
    for (int32_t bits : {VORCarAction::ACCELERATE, VORCarAction::BRAKE, VORCarAction::ACCELERATE_HOLD}) {
        b().mIncomingAction.mAction = bits;
        b().update(kDt);
        EXPECT_EQ(b().mSpeed, 0) << bits;
        EXPECT_EQ(b().getPosition(), at) << bits;
        EXPECT_NE(b().mStatus & VORCarBehavior::CBS_STARTLINE, 0u);
    }
}

using TurnaroundDeathTest = TurnaroundTest;

TEST_F(TurnaroundDeathTest, BothStatesCheckTheirBit) {
    EXPECT_DEATH(turn().update(kDt), "bSet");
    EXPECT_DEATH(b().getState(VORCarBehavior::BS_STARTLINE)->update(kDt), "bSet");
}

}  // namespace
}  // namespace kart
