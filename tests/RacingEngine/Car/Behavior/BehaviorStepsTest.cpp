// The behaviour's operations beside the frame: the action and switch steps
// on their own (and the kart viewer's frame built on them), the constant-rate
// turning mode, the status-bit testers, the state mapping that must not
// be called, and the kart-hit and lane queries.
#include "BehaviorFixture.h"

using namespace kart;
using Calls = std::vector<std::string>;

TEST_F(BehaviorTest, TheActionAndSwitchStepsRunWithoutTheStateUpdate) {
    makeKart();
    const Vector3Fx moved{4096, 0, 8192};
    b().setPosition(moved);
    b().mIncomingAction.mAction = VORCarAction::ACCELERATE | VORCarAction::HOP;
    b().mIncomingAction.mSteering = 2;
    b().updateCurrentAction();
    // The switch begins normal drive; no state runs its update.
    EXPECT_EQ(take(), (Calls{"begin 2"}));
    EXPECT_EQ(b().mCurrentState, VORCarBehavior::BS_NORMALDRIVE);
    EXPECT_EQ(b().mPendingState, VORCarBehavior::BS_NONE);
    EXPECT_EQ(b().getPrevPosition(), moved);
    EXPECT_EQ(b().mCurrentAction.mAction, VORCarAction::ACCELERATE | VORCarAction::HOP);
    EXPECT_EQ(b().mCurrentAction.mSteering, 2);
    EXPECT_EQ(b().mLastAction.mAction, VORCarAction::ACCELERATE | VORCarAction::HOP);
    EXPECT_EQ(b().mIncomingAction.mAction, 0);
    EXPECT_EQ(b().mIncomingAction.mSteering, 0);

    // The viewer's frame clears the action it took but keeps it as the last.
    b().mIncomingAction.mAction = VORCarAction::BRAKE;
    b().updateForArtTool(kDt);
    EXPECT_EQ(take(), Calls{});
    EXPECT_EQ(b().mCurrentAction.mAction, 0);
    EXPECT_EQ(b().mLastAction.mAction, VORCarAction::BRAKE);
    // Neither step writes a history ring.
    EXPECT_EQ(b().IsBrake(), 0u);
}

TEST_F(BehaviorTest, ConstantTurnTakesTheWholeStatusWordAndIgnoresASecondBegin) {
    makeKart();
    frames(1);
    b().beginBoost(5 * kOne, False, False);
    ASSERT_EQ(b().mStatus, VORCarBehavior::CBS_NORMALDRIVE | VORCarBehavior::CBS_BOOST);
    b().beginConstantTurn(45 * kOne, True);
    // Every other bit goes, the running state's own included.
    EXPECT_EQ(b().mStatus, VORCarBehavior::CBS_CONSTANTTURN);
    EXPECT_EQ(b().mConstantTurnRate, 45 * kOne);
    EXPECT_EQ(b().mConstantTurnFlag, True);
    b().mStatus |= VORCarBehavior::CBS_JUMP;
    b().beginConstantTurn(10 * kOne, False);
    EXPECT_EQ(b().mStatus, VORCarBehavior::CBS_CONSTANTTURN | VORCarBehavior::CBS_JUMP);
    EXPECT_EQ(b().mConstantTurnRate, 45 * kOne);
    EXPECT_EQ(b().mConstantTurnFlag, True);
    b().endConstantTurn();
    EXPECT_EQ(b().mStatus, VORCarBehavior::CBS_JUMP);
    EXPECT_EQ(b().mConstantTurnRate, 0);
    EXPECT_EQ(b().mConstantTurnFlag, False);
    b().beginConstantTurn(10 * kOne, False);
    EXPECT_EQ(b().mConstantTurnRate, 10 * kOne);
}

TEST_F(BehaviorTest, StatusTestersReplaceTheWordOrClearBits) {
    makeKart();
    b().setStatusTester(VORCarBehavior::CBS_BOOST | VORCarBehavior::CBS_JUMP | VORCarBehavior::CBS_DRIFT);
    EXPECT_EQ(b().mStatus, VORCarBehavior::CBS_BOOST | VORCarBehavior::CBS_JUMP | VORCarBehavior::CBS_DRIFT);
    EXPECT_EQ(car->isBoosting(), True);
    // A boost while the bit is set is refused ...
    b().beginBoost(5 * kOne, False, False);
    EXPECT_EQ(b().mBoostDuration, 0);
    b().removeStatusTester(VORCarBehavior::CBS_BOOST | VORCarBehavior::CBS_DRIFT);
    EXPECT_EQ(b().mStatus, VORCarBehavior::CBS_JUMP);
    // ... and taken once the tester cleared it.
    b().beginBoost(5 * kOne, False, False);
    EXPECT_EQ(b().mBoostDuration, 5 * kOne);
    b().setStatusTester(0);
    EXPECT_EQ(b().mStatus, 0u);
}

TEST_F(BehaviorTest, TheStateMappingStopsWhenCalled) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    makeKart();
    b().mStatus = VORCarBehavior::CBS_JUMP;
    EXPECT_DEATH(b().getNewState(), "Assertion `0' failed");
}

namespace kart {
namespace {

// The road is 8.0 wide on each side: the kart is in the track up to the
// border itself, on either side, and out beyond it.
TEST_F(BehaviorTest, TheKartIsInTheTrackUpToTheBorder) {
    struct Case {
        fx32 side;
        bool in;
    };
    const Case cases[] = {{0, true},         {7 * kOne, true},       {8 * kOne, true},   {8 * kOne + 1, false},
                          {-8 * kOne, true}, {-8 * kOne - 1, false}, {-12 * kOne, false}};
    for (const Case& c : cases) {
        makeKart(Car::TYPE_PLAYER, 5 * kOne, c.side);
        EXPECT_EQ(bool(b().checkIsCarInTrack()), c.in) << c.side;
    }
}

// The road runs along +z; the lane direction is read where the kart stands.
TEST_F(BehaviorTest, TheLaneDirectionIsTheRoadsAtTheKart) {
    makeKart(Car::TYPE_PLAYER, 5 * kOne, 3 * kOne);
    EXPECT_EQ(b().getCurrentLaneDirection(), Vector3Fx(0, 0, kOne));
}

// Both kart-hit queries answer whether the collision processor left a
// collided kart for this frame.
TEST_F(BehaviorTest, TheKartHitQueriesReadTheCollidedKart) {
    makeKart();
    EXPECT_FALSE(bool(b().hasCollidedWithCar()));
    EXPECT_FALSE(bool(b().checkCarCollisionConditions()));
    Car other;
    car->mCarCollision.mCollidedCar = &other;
    EXPECT_TRUE(bool(b().hasCollidedWithCar()));
    EXPECT_TRUE(bool(b().checkCarCollisionConditions()));
    car->mCarCollision.reset();
    EXPECT_FALSE(bool(b().hasCollidedWithCar()));
}

}  // namespace
}  // namespace kart
