// The behaviour states that nothing requests, driven directly on a placed
// kart: the attack into the air spins at spin count x 360 degrees per spin
// time about its roll direction's axis and lands after the last turn; the
// bump wobbles the heading and up vector by its oscillating angles; the
// behaviour's preparations of the attack and the roll.
#include <gtest/gtest.h>

#include <cmath>

#include "RacingEngine/Car/Behavior/VORCarStateAttackToAir.h"
#include "RacingEngine/Car/Behavior/VORCarStateBump.h"
#include "RacingEngine/Common/SR_Random.h"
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

// When the race is over the kart is set down at once (landed, its spin no
// longer drawn) while the turn of the frame still goes on.
TEST_F(AttackToAirTest, AtTheRacesEndTheKartLandsAndTheFrameGoesOn) {
    fling(1, 2, kOne, 0);
    road::RaceScene race;
    race.mRace.mRaceOver = True;
    state->update(kDt);
    EXPECT_EQ(b().mStatus, V::CBS_BOOST | V::CBS_LANDED);
    EXPECT_FALSE(bool(car->mAttackRotationActive));
    EXPECT_EQ(state->getAccumulatedAngle(), 92160);
    // While the race runs nothing of this happens.
    race.mRace.mRaceOver = False;
    fling(1, 2, kOne, 0);
    state->update(kDt);
    EXPECT_EQ(b().mStatus, V::CBS_BOOST | V::CBS_ATTACKTOAIR);
    EXPECT_TRUE(bool(car->mAttackRotationActive));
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

// The behaviour's own preparation of the attack: refused while falling,
// attacked already or turning over; otherwise the parameters kept, the
// lift as gravity speed, the kart off the ground, the jump, drift and bump
// bits swapped for the attack bit, no state requested. Run by the
// behaviour, the state then spins by the kept parameters.
TEST_F(AttackToAirTest, BeginAttackToAirKeepsTheParametersForTheState) {
    struct Refusal {
        const char* name;
        uint32_t status;
        bool falling;
    };
    const Refusal refusals[] = {
        {"falling", V::CBS_NORMALDRIVE, true},
        {"attacked", V::CBS_NORMALDRIVE | V::CBS_ATTACKTOAIR, false},
        {"turning over", V::CBS_NORMALDRIVE | V::CBS_TURNOVER, false},
    };
    for (const Refusal& r : refusals) {
        makeKart();
        frames(1);
        b().mStatus = r.status;
        b().mFalling = Boolean(r.falling);
        b().mSlideSpeed = 3 * kOne;
        b().beginAttackToAir(6 * kOne, ECarRollDirection(2), 2, kOne, 5 * kOne);
        EXPECT_EQ(b().mStatus, r.status) << r.name;
        EXPECT_EQ(b().mSlideSpeed, 3 * kOne) << r.name;
        EXPECT_EQ(b().mSpinCount, 0) << r.name;
        EXPECT_TRUE(bool(b().mOnGround)) << r.name;
    }

    makeKart();
    frames(1);
    take();
    b().mStatus = V::CBS_BOOST | V::CBS_NORMALDRIVE | V::CBS_JUMP | V::CBS_DRIFT | V::CBS_BUMP;
    b().mSlideSpeed = 3 * kOne;
    b().beginAttackToAir(6 * kOne, ECarRollDirection(2), 2, kOne, 5 * kOne);
    EXPECT_EQ(b().mStatus, V::CBS_BOOST | V::CBS_NORMALDRIVE | V::CBS_ATTACKTOAIR);
    EXPECT_EQ(int(b().mRollDir), 2);
    EXPECT_EQ(b().mSpinCount, 2);
    EXPECT_EQ(b().mSpinTime, kOne);
    EXPECT_EQ(b().mAttackSpeed, 5 * kOne);
    EXPECT_EQ(b().mSlideSpeed, 0);
    EXPECT_EQ(b().mGravitySpeed, 6 * kOne);
    EXPECT_FALSE(bool(b().mOnGround));
    EXPECT_FALSE(bool(b().mAttackState->getExtra()));
    EXPECT_FALSE(bool(b().mStateChangePending));
    EXPECT_EQ(b().mPendingState, V::BS_NONE);
    // Run by the behaviour: two turns in a second, 22.5 degrees a frame.
    b().ChangeStateTo(V::BS_ATTACKTOAIR);
    b().update(kDt);
    const std::vector<std::string> expected = {"end 2", "begin 7", "update 7"};
    EXPECT_EQ(take(), expected);
    EXPECT_EQ(b().mAttackState->getTurnRate(), 720 * kOne);
    EXPECT_EQ(b().mAttackState->getAccumulatedAngle(), 92160);

    // Without lift the state is told so.
    makeKart();
    b().beginAttackToAir(0, ECarRollDirection(1), 1, kOne, 0);
    EXPECT_TRUE(bool(b().mAttackState->getExtra()));
    EXPECT_EQ(b().mGravitySpeed, 0);
}

// The behaviour's preparation of a roll in the air: refused while rolling
// or falling; otherwise no roll direction, no slide, off the ground, the
// roll bit in place of the drift bit; the value is not read and no state
// is requested.
TEST_F(BehaviorTest, BeginRollInAirSetsTheRollBitUnlessRollingOrFalling) {
    struct Case {
        const char* name;
        uint32_t status;
        bool falling;
        bool taken;
    };
    const Case cases[] = {
        {"driving", V::CBS_NORMALDRIVE | V::CBS_DRIFT | V::CBS_JUMP, false, true},
        {"rolling", V::CBS_NORMALDRIVE | V::CBS_DRIFT | V::CBS_ROLLINAIR, false, false},
        {"falling", V::CBS_NORMALDRIVE | V::CBS_DRIFT, true, false},
    };
    for (const Case& c : cases) {
        makeKart();
        frames(1);
        b().mStatus = c.status;
        b().mFalling = Boolean(c.falling);
        b().mRollDir = ECarRollDirection(4);
        b().mSlideSpeed = 3 * kOne;
        b().mGravitySpeed = kOne;
        b().beginRollInAir(7 * kOne);
        if (c.taken) {
            EXPECT_EQ(b().mStatus, V::CBS_NORMALDRIVE | V::CBS_JUMP | V::CBS_ROLLINAIR) << c.name;
            EXPECT_EQ(b().mRollDir, CRD_NONE) << c.name;
            EXPECT_EQ(b().mSlideSpeed, 0) << c.name;
            EXPECT_FALSE(bool(b().mOnGround)) << c.name;
        } else {
            EXPECT_EQ(b().mStatus, c.status) << c.name;
            EXPECT_EQ(int(b().mRollDir), 4) << c.name;
            EXPECT_EQ(b().mSlideSpeed, 3 * kOne) << c.name;
            EXPECT_TRUE(bool(b().mOnGround)) << c.name;
        }
        EXPECT_EQ(b().mGravitySpeed, kOne) << c.name;
        EXPECT_EQ(b().mPendingState, V::BS_NONE) << c.name;
    }
}

// A draw source of one fixed value: near 1.0 keeps a rate's sign, 0 turns it.
int gDraw = 0;
int fixedDraw() { return gDraw; }
void noSeed(unsigned) {}
const Random::Source kFixed{fixedDraw, noSeed};

class BumpTest : public BehaviorTest {
protected:
    void TearDown() override {
        Random::sSetSource(nullptr);
        BehaviorTest::TearDown();
    }
    VORCarStateBump& bump() { return *b().mBumpState; }
    void start(int draw) {
        gDraw = draw;
        Random::sSetSource(&kFixed);
        bump().begin(VORCarAction());
    }
    // The angle in degrees between two directions, in double precision.
    static double degreesBetween(const Vector3Fx& u, const Vector3Fx& v) {
        const double d = (double(u.x) * v.x + double(u.y) * v.y + double(u.z) * v.z) /
                         std::sqrt(double(u.x) * u.x + double(u.y) * u.y + double(u.z) * u.z) /
                         std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
        return std::acos(std::fmax(-1.0, std::fmin(1.0, d))) * 180.0 / M_PI;
    }
};

TEST_F(BumpTest, BeginBumpPreparesOnlyOnTheGroundAndOnlyOnce) {
    makeKart();
    b().mStatus = V::CBS_NORMALDRIVE | V::CBS_DRIFT;
    b().mSpeed = 9 * kOne;
    b().mSlideSpeed = 2 * kOne;
    b().mOnGround = False;
    b().beginBump(kOne, 90 * kOne, 0, 0, 0, 0, 10 * kOne);
    EXPECT_EQ(b().mStatus, V::CBS_NORMALDRIVE | V::CBS_DRIFT);
    EXPECT_EQ(b().mSpeed, 9 * kOne);
    b().mOnGround = True;
    b().beginBump(kOne, 90 * kOne, 0, 0, 0, 0, 10 * kOne);
    EXPECT_EQ(b().mStatus, V::CBS_NORMALDRIVE | V::CBS_BUMP);
    EXPECT_EQ(b().mSpeed, 0);
    EXPECT_EQ(b().mSlideSpeed, 0);
    // Bumping already: a second bump changes nothing.
    b().mSpeed = 4 * kOne;
    b().beginBump(kOne, 45 * kOne, 0, 0, 0, 0, 10 * kOne);
    EXPECT_EQ(b().mSpeed, 4 * kOne);
    // The behaviour runs the state on the bit beginBump set; the state
    // clears it when its second is over (32 steps of 1/32 s, then one more).
    b().ChangeStateTo(V::BS_BUMP);
    for (int k = 0; k < 32; ++k) b().update(kDt);
    EXPECT_NE(b().mStatus & V::CBS_BUMP, 0u);
    b().update(kDt);
    EXPECT_EQ(b().mStatus & V::CBS_BUMP, 0u);
}

// A at 90 degrees per second between -10 and 10 degrees: steps of 2.8125
// degrees (11520) reach 10 in the fourth step (46080 clamps to 40960) and
// turn back. The heading follows the angle, each step turning it by the
// angle's change about the up vector, which stays put.
TEST_F(BumpTest, TheHeadingFollowsTheOscillatingAngle) {
    makeKart();
    b().mCarDir = Vector3Fx(0, 0, kOne);
    b().mCarUp = Vector3Fx(0, kOne, 0);
    b().beginBump(kOne, 90 * kOne, 0, 0, 0, 0, 10 * kOne);
    start(2000000000);
    EXPECT_EQ(bump().getRate(VORCarStateBump::A), 90 * kOne);
    const fx32 expected[] = {11520, 23040, 34560, 40960, 29440, 17920, 6400, -5120, -16640, -28160, -39680, -40960};
    const Vector3Fx start = b().mCarDir;
    // The sine table holds 4096 angles a turn: each turn may be short by up
    // to 0.088 degrees.
    double tolerance = 0.0;
    for (fx32 angle : expected) {
        bump().update(kDt);
        tolerance += 0.09;
        ASSERT_EQ(bump().getAngle(VORCarStateBump::A), angle);
        EXPECT_NEAR(degreesBetween(start, b().mCarDir), std::abs(angle) / 4096.0, tolerance) << angle;
        EXPECT_EQ(b().mCarUp.y, kOne);
        // One side for positive angles, the other for negative.
        if (std::abs(angle) > 4096) EXPECT_EQ(b().mCarDir.x > 0, angle > 0) << angle;
    }
    EXPECT_EQ(bump().getRate(VORCarStateBump::A), 90 * kOne);
}

// B turns the up vector about the heading; C turns both about their cross
// product; a draw of 0 (-1.0) flips the rate; a zero limit leaves its angle.
TEST_F(BumpTest, TheOtherAnglesAndTheRandomSense) {
    makeKart();
    b().mCarDir = Vector3Fx(0, 0, kOne);
    b().mCarUp = Vector3Fx(0, kOne, 0);
    b().beginBump(kOne, 0, 90 * kOne, 45 * kOne, 0, 20 * kOne, 5 * kOne);
    start(0);
    EXPECT_EQ(bump().getRate(VORCarStateBump::B), -90 * kOne);
    EXPECT_EQ(bump().getRate(VORCarStateBump::C), -45 * kOne);
    EXPECT_EQ(bump().getRate(VORCarStateBump::A), 0);
    const Vector3Fx dir0 = b().mCarDir, up0 = b().mCarUp;
    bump().update(kDt);
    // B: 2.8125 degrees of the up vector about the heading; C: 1.40625
    // degrees of both about the side.
    EXPECT_EQ(bump().getAngle(VORCarStateBump::B), -11520);
    EXPECT_EQ(bump().getAngle(VORCarStateBump::C), -5760);
    EXPECT_NEAR(degreesBetween(dir0, b().mCarDir), 1.40625, 0.1);
    const double upTurn = degreesBetween(up0, b().mCarUp);
    EXPECT_NEAR(upTurn, std::sqrt(2.8125 * 2.8125 + 1.40625 * 1.40625), 0.15);
    // Heading and up stay perpendicular.
    const Vector3Fx d = b().mCarDir, u = b().mCarUp;
    EXPECT_NEAR(degreesBetween(d, u), 90.0, 0.1);
    bump().end();
    EXPECT_EQ(b().mStatus & V::CBS_BUMP, 0u);
}

}  // namespace
}  // namespace kart
