// The behaviour states that nothing requests, driven directly on a placed
// kart: the attack into the air spins at spin count x 360 degrees per spin
// time about its roll direction's axis and lands after the last turn.
#include <gtest/gtest.h>

#include "RacingEngine/Car/Behavior/VORCarStateAttackToAir.h"
#include "tests/RacingEngine/Car/Behavior/BehaviorFixture.h"
#include "tests/Support/TestSupport.h"

namespace kart {
namespace {

using V = VORCarBehavior;

class AttackToAirTest : public BehaviorTest {
protected:
    // Flung as the behaviour's attack would: count turns in time seconds.
    void fling(int dir, int count, fx32 time, fx32 landingSpeed) {
        makeKart();
        b().mRollDir = ECarRollDirection(dir);
        b().mSpinCount = count;
        b().mSpinTime = time;
        b().mAttackSpeed = landingSpeed;
        b().mOnGround = False;
        b().mCarDir = Vector3Fx(0, 0, 2 * kOne);
        b().mSpeed = 7 * kOne;
        b().mStatus = V::CBS_BOOST | V::CBS_ATTACKTOAIR;
        state = std::make_unique<VORCarStateAttackToAir>(&b());
        state->begin(VORCarAction());
    }
    std::unique_ptr<VORCarStateAttackToAir> state;
};

// Two turns in 1.0 s: 720 degrees per second, 22.5 degrees (92160) per
// 1/32 s, so the 720 degrees are complete after update 32 and update 33 lands.
TEST_F(AttackToAirTest, TwoTurnsInASecondSpinAt720DegreesPerSecondThenLand) {
    fling(1, 2, kOne, 0);
    EXPECT_EQ(state->getTurnRate(), 720 * kOne);
    EXPECT_TRUE(bool(car->mAttackRotationActive));
    for (int k = 1; k <= 32; ++k) {
        state->update(kDt);
        EXPECT_EQ(state->getAccumulatedAngle(), k * 92160) << k;
        EXPECT_EQ(b().mStatus, V::CBS_BOOST | V::CBS_ATTACKTOAIR) << k;
    }
    EXPECT_TRUE(bool(car->mAttackRotationActive));
    state->update(kDt);
    EXPECT_EQ(state->getAccumulatedAngle(), 720 * kOne);
    EXPECT_EQ(b().mStatus, V::CBS_BOOST | V::CBS_LANDED);
    EXPECT_EQ(b().mSpeed, 0);
    EXPECT_FALSE(bool(car->mAttackRotationActive));
    // The saved heading comes back normalised.
    EXPECT_EQ(b().mCarDir.x, 0);
    EXPECT_EQ(b().mCarDir.z, kOne);
}

TEST_F(AttackToAirTest, WithALandingSpeedTheKartKeepsGoing) {
    fling(2, 1, kOne / 2, 3 * kOne);
    EXPECT_EQ(state->getTurnRate(), 720 * kOne);
    for (int k = 0; k < 17; ++k) state->update(kDt);
    EXPECT_EQ(b().mStatus, V::CBS_BOOST | V::CBS_ATTACKLANDED);
    EXPECT_EQ(b().mSpeed, 7 * kOne);
    EXPECT_EQ(b().mAttackSpeed, 3 * kOne);
    state->end();
    EXPECT_FALSE(bool(car->mAttackRotationActive));
}

// After eight steps of 11.25 degrees (90 degrees) the kart's attack rotation turns about the
// roll direction's axis, the other way for directions 0, 3, 5, 7 and 8; on
// the ground the kart does not spin.
TEST_F(AttackToAirTest, TheRollDirectionPicksTheAxisAndTheSense) {
    struct Case {
        int dir;
        int fixedAxis;  // the diagonal element left at 1.0
        fx32 rate;
    };
    const Case cases[] = {{0, 2, -360 * kOne}, {1, 2, 360 * kOne},  {2, 0, 360 * kOne},
                          {3, 0, -360 * kOne}, {8, 1, -360 * kOne}, {9, 1, 360 * kOne}};
    for (const Case& c : cases) {
        fling(c.dir, 1, kOne, 0);
        EXPECT_EQ(state->getTurnRate(), c.rate) << c.dir;
        for (int k = 0; k < 8; ++k) state->update(kDt);
        const MtxFx33& m = car->mAttackRotation;
        const int a = (c.fixedAxis + 1) % 3, b2 = (c.fixedAxis + 2) % 3;
        EXPECT_EQ(m.m[c.fixedAxis][c.fixedAxis], kOne) << c.dir;
        EXPECT_EQ(m.m[a][a], 0) << c.dir;
        EXPECT_EQ(m.m[b2][b2], 0) << c.dir;
        EXPECT_EQ(std::abs(m.m[a][b2]), kOne) << c.dir;
        EXPECT_EQ(m.m[a][b2], -m.m[b2][a]) << c.dir;
    }
    // Opposite senses give transposed turns.
    fling(0, 1, kOne, 0);
    for (int k = 0; k < 8; ++k) state->update(kDt);
    const fx32 negative = car->mAttackRotation.m[0][1];
    fling(1, 1, kOne, 0);
    for (int k = 0; k < 8; ++k) state->update(kDt);
    EXPECT_EQ(car->mAttackRotation.m[0][1], -negative);
    // On the ground nothing turns.
    fling(1, 1, kOne, 0);
    b().mOnGround = True;
    state->update(kDt);
    EXPECT_EQ(state->getAccumulatedAngle(), 0);
}

TEST_F(AttackToAirTest, ARestartTakesTheNewParametersAndAZeroSpinTimeIsReported) {
    fling(1, 2, kOne, 0);
    state->update(kDt);
    b().mSpinCount = 1;
    b().mSpinTime = 2 * kOne;
    b().mAttackPending = True;
    state->update(kDt);
    EXPECT_FALSE(bool(b().mAttackPending));
    EXPECT_EQ(state->getTurnRate(), 180 * kOne);
    EXPECT_EQ(state->getAccumulatedAngle(), 92160 + 23040);

    const std::string out = qzk_test::captureStdout([&] { fling(1, 2, 0, 0); });
    EXPECT_NE(out.find("Error! Division by zero!!!"), std::string::npos);
    EXPECT_EQ(state->getTurnRate(), 0);
}

// Its status bit is the flinger's, not the state's: run by the behaviour
// with no turns to make, the state lands at its first update and leaves the
// bit cleared with the landing bit set.
TEST_F(AttackToAirTest, TheBehaviourRunsItOnTheBitItsFlingerSets) {
    makeKart();
    frames(1);
    b().mStatus = V::CBS_BOOST | V::CBS_NORMALDRIVE | V::CBS_ATTACKTOAIR;
    b().mSpinCount = 0;
    b().mSpeed = 5 * kOne;
    take();
    b().ChangeStateTo(V::BS_ATTACKTOAIR);
    b().update(kDt);
    const std::vector<std::string> expected = {"end 2", "begin 7", "update 7"};
    EXPECT_EQ(take(), expected);
    EXPECT_EQ(b().mStatus, V::CBS_BOOST | V::CBS_LANDED);
    EXPECT_EQ(b().mSpeed, 0);
}

}  // namespace
}  // namespace kart
