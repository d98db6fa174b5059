// The hit reactions of a kart: the spin on the ground turns whole turns in
// its time, ends aligned within the sine table's rounding, slows the kart by
// the road friction while it slides on along its old direction, ends at
// once when it has nothing to turn, and keeps the direction it was asked
// with when an obstacle flips the kart in the same frame; the turn-over
// flies, rolls once in a second about the axis of the roll direction when
// asked, lands and stops.
#include <gtest/gtest.h>

#include <cmath>

#include "BehaviorFixture.h"
#include "RacingEngine/Car/Behavior/VORCarStateSpinOnGround.h"
#include "RacingEngine/Car/Behavior/VORCarStateTurnOver.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/Track/CarOnTrack.h"

namespace kart {
namespace {

using V = VORCarBehavior;

// The table's sine and cosine of an angle in degrees, rounded to fx32.
fx32 sinFx(double degrees) { return static_cast<fx32>(std::lround(std::sin(degrees * M_PI / 180.0) * 4096)); }
fx32 cosFx(double degrees) { return static_cast<fx32>(std::lround(std::cos(degrees * M_PI / 180.0) * 4096)); }

bool same(const Matrix33Fx& a, const Matrix33Fx& b) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (a.m[i][j] != b.m[i][j]) return false;
    return true;
}

class SpinTest : public BehaviorTest {
protected:
    void SetUp() override {
        BehaviorTest::SetUp();
        makeKart();
        frames(1);
    }
    VORCarStateSpinOnGround& spin() {
        return *static_cast<VORCarStateSpinOnGround*>(
            static_cast<ProbeState*>(b().mStates[V::BS_SPINONGROUND])->real());
    }
    // The spin requested on the kart facing along +z at speed, its state set up.
    void request(ECarRollDirection dir, int count, fx32 time, fx32 speed = 0) {
        b().mCarDir = b().mVelocityDir = Vector3Fx(0, 0, kOne);
        b().mSpeed = speed;
        spin().init(nullptr);
        b().beginSpinOnGround(dir, count, time);
    }
    // The state's own update alone (the pending switch first).
    void stateUpdate() { b().UpdateInternalState(kDt); }
};

TEST_F(SpinTest, TwoTurnsInASecondTurnAThirtySecondOfThemPerUpdateAndEndAlignedInUpdate33) {
    struct Case {
        ECarRollDirection dir;
        fx32 step;  // 720 degrees a second x 1/32 s = 22.5 degrees
        fx32 endX;  // the sine table's rounding after 33 turns and one back
    };
    for (const Case c : {Case{CRD_YAXISCLOCKWISE, 92160, -13}, Case{CRD_YAXISANTICLOCKWISE, -92160, 13}}) {
        makeKart();
        frames(1);
        request(c.dir, 2, kOne);
        for (int u = 1; u <= 32; ++u) {
            stateUpdate();
            EXPECT_EQ(spin().mTurned, u * c.step) << c.dir;
            ASSERT_EQ(b().mPendingState, V::BS_NONE) << c.dir << " update " << u;
        }
        EXPECT_EQ(spin().mSpinRate, 720 * kOne * (c.step > 0 ? 1 : -1));
        EXPECT_EQ(b().mStatus & V::CBS_SPINONGROUND, V::CBS_SPINONGROUND);
        // Update 33 passes the 720 degrees and turns the 22.5 back.
        stateUpdate();
        EXPECT_EQ(spin().mTurned, 33 * c.step);
        EXPECT_EQ(b().mPendingState, V::BS_NORMALDRIVE);
        EXPECT_EQ(b().mCarDir, Vector3Fx(c.endX, 0, kOne)) << c.dir;
        stateUpdate();
        EXPECT_EQ(b().getCurrentState(), V::BS_NORMALDRIVE);
        EXPECT_EQ(b().mStatus & V::CBS_SPINONGROUND, 0u);
    }
}

TEST_F(SpinTest, TheFirstTurnGoesByTheSineTableAboutTheUpAxis) {
    request(CRD_YAXISCLOCKWISE, 2, kOne);
    stateUpdate();
    // 22.5 degrees: sine 1567, cosine 3784 of the table; direction 8 turns
    // +z towards +x.
    EXPECT_EQ(b().mCarDir, Vector3Fx(1567, 0, 3784));
}

TEST_F(SpinTest, WholeFramesSlowTheKartByTheFrictionAlongItsOldDirection) {
    request(CRD_YAXISCLOCKWISE, 2, kOne, 10 * kOne);
    const fx32 startZ = b().mPosition.z;
    for (int f = 1; f <= 32; ++f) {
        frames(1);
        // 2.0 a second x 1/32 s = 256 a frame.
        ASSERT_EQ(b().mSpeed, 10 * kOne - f * 256) << f;
        ASSERT_EQ(b().mVelocityDir, Vector3Fx(0, 0, kOne)) << f;
        // The track's own heading rounding drifts any kart by about 13 raw
        // a frame; a motion that followed the turning body would circle
        // almost a unit (0.8 = 10.0 / 720 degrees a second) off the line.
        ASSERT_LT(std::abs(car->mTrackPosition->mLane.mSideDistance), 500) << f;
    }
    EXPECT_EQ(b().mSpeed, 8 * kOne);
    // Straight on by the sum of the frames' steps, each taken after that
    // frame's slowing: (10.0 - f x 0.0625) / 32 for f = 1 ... 32, that is
    // 1280 - 8 f raw, 36736 in all (to the track's rounding of a few raw).
    EXPECT_NEAR(b().mPosition.z - startZ, 36736, 10);
    frames(2);
    EXPECT_EQ(b().getCurrentState(), V::BS_NORMALDRIVE);
    // Normal driving: the motion follows the body again.
    EXPECT_EQ(b().mVelocityDir, b().mCarDir);
}

TEST_F(SpinTest, AStandingKartStaysAtRestAndAnySlowerSpeedStopsInOneFrame) {
    struct Case {
        fx32 speed, after;
    };
    for (const Case c : {Case{0, 0}, Case{200, 0}, Case{-200, 0}, Case{-kOne, -kOne + 256}, Case{256, 0}}) {
        makeKart();
        frames(1);
        request(CRD_YAXISCLOCKWISE, 1, kOne, c.speed);
        stateUpdate();
        EXPECT_EQ(b().mSpeed, c.after) << c.speed;
    }
}

TEST_F(SpinTest, ASpinWithNothingToTurnEndsAtItsFirstUpdate) {
    struct Case {
        ECarRollDirection dir;
        int count;
        fx32 time;
    };
    const Case cases[] = {
        {CRD_YAXISCLOCKWISE, 0, kOne},
        {CRD_YAXISANTICLOCKWISE, 0, kOne},
        {CRD_YAXISCLOCKWISE, -1, kOne},
        // One turn in 200000 s: 0.0018 degrees a second is 7 raw, and
        // 7 x 1/32 s rounds to a turn of 0 a frame.
        {CRD_YAXISCLOCKWISE, 1, 200000 * kOne},
        {CRD_YAXISANTICLOCKWISE, 1, 200000 * kOne},
    };
    for (const Case& c : cases) {
        makeKart();
        frames(1);
        request(c.dir, c.count, c.time, 5 * kOne);
        stateUpdate();
        EXPECT_EQ(b().mPendingState, V::BS_NORMALDRIVE) << c.count;
        EXPECT_EQ(b().mCarDir, Vector3Fx(0, 0, kOne)) << c.count;
        stateUpdate();
        EXPECT_EQ(b().getCurrentState(), V::BS_NORMALDRIVE) << c.count;
    }
    // A spin that still turns a raw unit a frame runs on: one turn in
    // 92160 s is 16 raw a second, and (16 x 128 + 2048) >> 12 = 1.
    makeKart();
    frames(1);
    request(CRD_YAXISCLOCKWISE, 1, 92160 * kOne, 5 * kOne);
    stateUpdate();
    EXPECT_EQ(spin().mSpinRate, 16);
    EXPECT_EQ(spin().mTurned, 1);
    EXPECT_EQ(b().mPendingState, V::BS_NONE);
}

// A weapon's spin and an obstacle's turn-over in the same frame, while the
// kart is still in the turn-over state: either the obstacle's turn-over is
// refused (the kart is still turning over), or it is taken without a switch
// (the kart landed in this frame's update, so the turn-over state is the
// running one and stays pending as it is). The spin waits to begin either
// way; the obstacle's roll direction is for its turn-over, not for the spin.
TEST_F(SpinTest, ASpinBeginsWithItsOwnDirectionWhenAnObstacleFlipsTheKartInTheSameFrame) {
    struct Case {
        bool landedThisFrame;
        ECarRollDirection spinDir;
        int rollDir;
        fx32 step;  // two turns in a second: 22.5 degrees an update, signed
    };
    const Case cases[] = {
        {false, CRD_YAXISCLOCKWISE, 5, 92160},
        {false, CRD_YAXISANTICLOCKWISE, 7, -92160},
        {true, CRD_YAXISCLOCKWISE, 7, 92160},
        {true, CRD_YAXISANTICLOCKWISE, 5, -92160},
    };
    for (const Case& c : cases) {
        makeKart();
        frames(1);
        // Thrown by an earlier obstacle.
        b().beginTurnOver();
        frames(1);
        ASSERT_EQ(b().getCurrentState(), V::BS_TURNOVER);
        if (c.landedThisFrame) {
            int f = 0;
            while (b().mPendingState != V::BS_NORMALDRIVE && f++ < 200) frames(1);
            ASSERT_EQ(b().getCurrentState(), V::BS_TURNOVER) << "landed, not yet switched";
            ASSERT_EQ(b().mStatus & V::CBS_TURNOVER, 0u);
        } else {
            ASSERT_EQ(b().mStatus & V::CBS_TURNOVER, V::CBS_TURNOVER);
        }
        // The weapon's hit, then the obstacle's, as the collisions run.
        b().mCarDir = Vector3Fx(0, 0, kOne);
        b().beginSpinOnGround(c.spinDir, 2, kOne);
        b().beginTurnOver();
        b().setRollInAirDir(ECarRollDirection(c.rollDir));
        b().mIncomingAction.mAction |= VORCarAction::TURN_OVER;
        ASSERT_EQ(b().mPendingState, V::BS_SPINONGROUND) << c.landedThisFrame;
        // The roll direction is the obstacle's now.
        ASSERT_EQ(b().mRollDir, ECarRollDirection(c.rollDir)) << c.landedThisFrame;
        frames(1);
        ASSERT_EQ(b().getCurrentState(), V::BS_SPINONGROUND) << c.landedThisFrame << " " << c.spinDir;
        EXPECT_EQ(spin().mSpinRate, 720 * kOne * (c.step > 0 ? 1 : -1)) << c.landedThisFrame << " " << c.spinDir;
        EXPECT_EQ(spin().mTurned, c.step) << c.landedThisFrame << " " << c.spinDir;
    }
}

using SpinDeathTest = SpinTest;

TEST_F(SpinDeathTest, ASpinNeedsADirectionAboutTheUpAxisAndATime) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    request(CRD_NONE, 2, kOne);
    EXPECT_DEATH(stateUpdate(), "spin Dir has invalid value.");
    request(ECarRollDirection(3), 2, kOne);
    EXPECT_DEATH(stateUpdate(), "spin Dir has invalid value.");
    request(CRD_YAXISCLOCKWISE, 2, 0);
    EXPECT_DEATH(stateUpdate(), "spinTime is zero, we can't have this case.");
}

class TurnOverTest : public BehaviorTest {
protected:
    void SetUp() override {
        BehaviorTest::SetUp();
        makeKart();
        frames(1);
    }
    VORCarStateTurnOver& turnOver() {
        return *static_cast<VORCarStateTurnOver*>(static_cast<ProbeState*>(b().mStates[V::BS_TURNOVER])->real());
    }
    // Thrown as an obstacle throws it: the turn-over, a forward speed and,
    // with a roll direction, the roll request in the same frame.
    void throwKart(int rollDir) {
        b().mCarDir = Vector3Fx(0, 0, kOne);
        b().beginTurnOver();
        b().mSpeed = 7 * kOne;
        if (rollDir != CRD_NONE) {
            b().mRollDir = ECarRollDirection(rollDir);
            b().mIncomingAction.mAction = VORCarAction::TURN_OVER;
        }
    }
    const Matrix33Fx& drawnRoll() { return car->mRenderer.mRoll; }
};

TEST_F(TurnOverTest, WithoutARollRequestTheKartOnlyFliesLandsAndStops) {
    throwKart(CRD_NONE);
    b().mRollDir = ECarRollDirection(2);  // a direction alone asks for nothing
    frames(1);
    ASSERT_EQ(b().getCurrentState(), V::BS_TURNOVER);
    EXPECT_TRUE(bool(car->mRenderer.mRollOn));
    EXPECT_EQ(car->mRenderer.mRollPivot, Vector3Fx(0, -3000, 0));
    int frame = 1;
    while (b().getCurrentState() == V::BS_TURNOVER && frame < 200) {
        EXPECT_TRUE(same(drawnRoll(), Matrix33Fx::IDENTITY)) << frame;
        EXPECT_FALSE(bool(turnOver().mRolling));
        frames(1);
        ++frame;
    }
    ASSERT_EQ(b().getCurrentState(), V::BS_NORMALDRIVE);
    // Up at 10.0 against gravity 25.0: about 0.8 s in the air.
    EXPECT_GT(frame, 20);
    EXPECT_LT(frame, 30);
    EXPECT_FALSE(bool(car->mRenderer.mRollOn));
    EXPECT_EQ(b().mStatus & V::CBS_TURNOVER, 0u);
    EXPECT_EQ(b().mStatus & V::CBS_LANDED, V::CBS_LANDED);
}

TEST_F(TurnOverTest, TheDriverTakesAndKeepsTheInTheAirPoseDuringTheTurnOver) {
    CarDriver::preLoad();
    car->initDriver(CarDriverInfo::DriverType(0));
    CarDriver& driver = *car->mDriver;
    driver.resetDriverState();
    driver.update(0);
    ASSERT_EQ(driver.getCurrentState(), CarDriver::DS_GOSTRAIGHT);
    throwKart(CRD_NONE);
    for (int f = 0; f < 3; ++f) {
        frames(1);
        ASSERT_EQ(b().getCurrentState(), V::BS_TURNOVER);
        if (f == 0) EXPECT_EQ(driver.getNextState(), CarDriver::DS_INAIRBEGIN);
        driver.update(kDt);
        // Held there: the figure does not go back to driving straight.
        EXPECT_EQ(driver.getCurrentState(), CarDriver::DS_INAIRBEGIN) << f;
    }
}

TEST_F(TurnOverTest, TheSpeedTheObstacleGaveIsZeroWhenTheTurnOverEnds) {
    throwKart(3);
    int frame = 0;
    while (frame < 200 && (frame == 0 || b().getCurrentState() == V::BS_TURNOVER)) {
        b().mSpeed = 7 * kOne;
        frames(1);
        ++frame;
    }
    ASSERT_EQ(b().getCurrentState(), V::BS_NORMALDRIVE);
    EXPECT_EQ(b().mSpeed, 0);
    EXPECT_TRUE(same(drawnRoll(), Matrix33Fx::IDENTITY));
    EXPECT_FALSE(bool(car->mRenderer.mRollOn));
}

TEST_F(TurnOverTest, TheRollDirectionPicksTheAxisAndTheSenseOfTheRoll) {
    // After the first update: 360 degrees a second x 1/32 s = 11.25 degrees.
    const fx32 s = sinFx(11.25), c = cosFx(11.25);
    struct Case {
        int dir;
        fx32 angle;
        // Where the roll takes the body's x, y and z unit vectors.
        Vector3Fx x, y, z;
    };
    const Case cases[] = {
        {0, -46080, {c, -s, 0}, {s, c, 0}, {0, 0, kOne}},
        {1, 46080, {c, s, 0}, {-s, c, 0}, {0, 0, kOne}},
        {2, 46080, {kOne, 0, 0}, {0, c, s}, {0, -s, c}},
        {3, -46080, {kOne, 0, 0}, {0, c, -s}, {0, s, c}},
    };
    for (const Case& k : cases) {
        makeKart();
        frames(1);
        throwKart(k.dir);
        frames(1);
        ASSERT_TRUE(bool(turnOver().mRolling)) << k.dir;
        EXPECT_EQ(turnOver().mRollAxis, k.dir);
        EXPECT_EQ(turnOver().mRollAngle, k.angle) << k.dir;
        const Matrix33Fx& m = drawnRoll();
        EXPECT_EQ(Vector3Fx(kOne, 0, 0) * m, k.x) << k.dir;
        EXPECT_EQ(Vector3Fx(0, kOne, 0) * m, k.y) << k.dir;
        EXPECT_EQ(Vector3Fx(0, 0, kOne) * m, k.z) << k.dir;
        EXPECT_EQ(turnOver().mRollMatrix.m[1][1], m.m[1][1]);
    }
}

TEST_F(TurnOverTest, TheTiltedAxesTurnByAFixedFortyFiveDegreesFirst) {
    // The 45-degree tilt about y (2896 both) then the roll about x: the
    // first row keeps the tilt's cosine, the last row's first entry its
    // sine with the tilt's sense.
    struct Case {
        int dir;
        fx32 angle, row2col0;
    };
    const Case cases[] = {{4, 46080, 2896}, {5, -46080, 2896}, {6, 46080, -2896}, {7, -46080, -2896}};
    for (const Case& k : cases) {
        makeKart();
        frames(1);
        throwKart(k.dir);
        frames(1);
        EXPECT_EQ(turnOver().mRollAngle, k.angle) << k.dir;
        const Matrix33Fx& m = drawnRoll();
        EXPECT_EQ(m.m[0][0], 2896) << k.dir;
        EXPECT_EQ(m.m[2][0], k.row2col0) << k.dir;
        EXPECT_EQ(m.m[1][0], 0) << k.dir;
        // The roll about x by the signed angle (table rounding of a product
        // of two rounded factors).
        const double a = gFx32ToFloat(k.angle);
        EXPECT_NEAR(m.m[1][1], cosFx(a), 1) << k.dir;
        EXPECT_NEAR(m.m[1][2], sinFx(a), 1) << k.dir;
        EXPECT_NEAR(m.m[0][1], k.row2col0 * std::sin(a * M_PI / 180.0), 2) << k.dir;
    }
}

TEST_F(TurnOverTest, ARollLastsOneSecondAndALaterRequestStartsAnother) {
    throwKart(1);
    b().mGravitySpeed = 100 * kOne;  // high enough to stay up for the test
    frames(1);
    for (int f = 2; f <= 32; ++f) {
        b().mGravitySpeed = 50 * kOne;
        frames(1);
    }
    // 32 steps of 11.25 degrees: a whole turn after 1.0 s.
    EXPECT_EQ(turnOver().mRollAngle, 360 * kOne);
    EXPECT_TRUE(bool(turnOver().mRolling));
    const Matrix33Fx full = drawnRoll();
    b().mGravitySpeed = 50 * kOne;
    frames(1);
    // The roll is over: its last rotation stays drawn.
    EXPECT_FALSE(bool(turnOver().mRolling));
    EXPECT_TRUE(bool(turnOver().mRollDone));
    EXPECT_EQ(turnOver().mRollAxis, CRD_NONE);
    EXPECT_EQ(turnOver().mRollSpeed, 360 * kOne);
    EXPECT_TRUE(same(drawnRoll(), full));
    // A new request in the air: direction 0 rolls at the negated speed.
    b().mRollDir = ECarRollDirection(0);
    b().mIncomingAction.mAction = VORCarAction::TURN_OVER;
    b().mGravitySpeed = 50 * kOne;
    frames(1);
    EXPECT_TRUE(bool(turnOver().mRolling));
    EXPECT_EQ(turnOver().mRollAngle, -46080);
}

TEST_F(TurnOverTest, CalcRollSpeedNegatesForTheOddAxesOfEachPair) {
    for (int dir = 0; dir < 10; ++dir) {
        VORCarStateTurnOver state(&b());
        b().mRollDir = ECarRollDirection(dir);
        state.calcRollSpeed();
        const bool negated = dir == 0 || dir == 3 || dir == 5 || dir == 7;
        EXPECT_EQ(state.mRollSpeed, negated ? -360 * kOne : 360 * kOne) << dir;
    }
}

}  // namespace
}  // namespace kart
