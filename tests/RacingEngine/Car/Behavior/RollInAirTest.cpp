// The roll in the air, driven directly on a placed kart with a roll speed
// of 90 degrees per second (2.8125 degrees, 11520, per 1/32 s): the angles
// follow the roll direction, the stunt bookkeeping counts turns, a landing
// within 30 degrees of the road's up vector succeeds, and a failed one
// bounces the kart up, rolls it on at recovery rates and ends at the next
// landing with the driver's crash pose.
#include <gtest/gtest.h>

#include <cmath>

#include "RacingEngine/Car/Behavior/VORCarStateRollInAir.h"
#include "RacingEngine/Car/DriverFigure/CarDriver.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "tests/RacingEngine/Car/Behavior/BehaviorFixture.h"
#include "tests/RacingEngine/Common/ResourceTree/TreeFixture.h"
#include "tests/Support/Services.h"
#include "tests/Support/TestSupport.h"

namespace kart {
namespace {

using V = VORCarBehavior;
using R = VORCarStateRollInAir;

constexpr fx32 kStep = 11520;  // 90 degrees per second for 1/32 s

class RollInAirTest : public BehaviorTest {
protected:
    void SetUp() override {
        BehaviorTest::SetUp();
        life.clearResourceTreeAtEnd();  // the roll's tree, loaded below
        const std::string source = folder.file("roll.xml");
        ASSERT_TRUE(qzk_test::writeFile(source,
                                        "<?xml version=\"1.0\" ?>\n<resource><resource name=\"behavior\">"
                                        "<fx32 name=\"rollspeed\">90</fx32><fx32 name=\"falldownpitchspeed\">45</fx32>"
                                        "</resource></resource>\n"));
        ASSERT_TRUE(buildWaf(source, folder.path()));
        createIn(folder.path());
        ASSERT_NE(SResources::sResource, nullptr);
        CarDriver::preLoad();
        makeKart();
        car->initDriver(CarDriverInfo::DriverType(0));
        car->mDriver->resetDriverState();
        car->mDriver->update(0);
        ASSERT_EQ(car->mDriver->getCurrentState(), CarDriver::DS_GOSTRAIGHT);
        roll().init(SResources::sResource->getRoot()->getResource(MemberName("behavior")));
        ASSERT_EQ(V::sCommonParam.mGravity, 25 * kOne);
    }
    void TearDown() override {
        BehaviorTest::TearDown();
        life.stopAll();
    }
    R& roll() { return *static_cast<R*>(static_cast<ProbeState*>(b().getState(V::BS_ROLLINAIR))->real()); }
    // Thrown up with the stunt input held, rolling in direction dir.
    void launch(int dir) {
        b().mCarUp = Vector3Fx(0, kOne, 0);
        b().mCarDir = Vector3Fx(0, 0, kOne);
        b().mRollDir = ECarRollDirection(dir);
        b().mOnGround = False;
        b().mInTrack = True;
        b().mStatus = 0;
        b().mCurrentAction.mAction = VORCarAction::TURN_OVER;
        roll().begin(VORCarAction());
    }
    void fly(int steps) {
        for (int k = 0; k < steps; ++k) roll().update(kDt);
    }
    // The last step of n is the landing.
    void rollAndLand(int n) {
        fly(n - 1);
        b().mOnGround = True;
        roll().update(kDt);
    }
    qzk_test::TempFolder folder;
    qzk_test::Services life;
};

// Direction by direction the angles A (about z) and B (about x) move one
// step each way; the roll matrix (about x by B) x (about z by A), as the
// renderer gets it, is checked in double precision.
TEST_F(RollInAirTest, TheRollDirectionPicksTheAnglesAndTheirSense) {
    const int sense[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, 1}, {1, -1}, {-1, 1}};
    for (int dir = 0; dir < 8; ++dir) {
        launch(dir);
        EXPECT_TRUE(bool(car->mRenderer.mRollOn));
        EXPECT_EQ(car->mRenderer.mRollPivot, Vector3Fx(0, -3000, 0));
        fly(8);  // 22.5 degrees
        EXPECT_EQ(roll().getAngle(R::A), sense[dir][0] * 8 * kStep) << dir;
        EXPECT_EQ(roll().getAngle(R::B), sense[dir][1] * 8 * kStep) << dir;
        const double a = sense[dir][0] * 22.5 * M_PI / 180.0, bAngle = sense[dir][1] * 22.5 * M_PI / 180.0;
        // Row-vector rotations: about x by B, then about z by A.
        const double rx[3][3] = {
            {1, 0, 0}, {0, std::cos(bAngle), std::sin(bAngle)}, {0, -std::sin(bAngle), std::cos(bAngle)}};
        const double rz[3][3] = {{std::cos(a), std::sin(a), 0}, {-std::sin(a), std::cos(a), 0}, {0, 0, 1}};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                double e = 0;
                for (int k = 0; k < 3; ++k) e += rx[i][k] * rz[k][j];
                EXPECT_NEAR(car->mRenderer.mRoll.m[i][j], e * kOne, 4) << dir << " " << i << j;
                EXPECT_EQ(roll().getRollMatrix().m[i][j], car->mRenderer.mRoll.m[i][j]);
            }
    }
    // No roll direction: nothing turns.
    launch(-1);
    fly(4);
    EXPECT_EQ(roll().getAngle(R::A), 0);
    EXPECT_EQ(roll().getAngle(R::B), 0);
}

// Counting starts once an angle is more than 60 degrees past its reference
// (step 22: 61.875) and stops when it is a full turn past (step 129:
// 362.8125), the reference then moved by 360. While counting, the roll
// keeps the direction it took; before, a new direction is taken.
TEST_F(RollInAirTest, TheStuntBookkeepingCountsWholeTurns) {
    launch(1);
    fly(5);
    b().mRollDir = ECarRollDirection(3);  // B up from now on
    fly(16);
    EXPECT_EQ(roll().getAngle(R::A), 5 * kStep);
    EXPECT_EQ(roll().getAngle(R::B), 16 * kStep);
    EXPECT_FALSE(bool(roll().isCounting()));

    launch(1);
    fly(21);
    EXPECT_FALSE(bool(roll().isCounting()));
    fly(1);
    EXPECT_TRUE(bool(roll().isCounting()));
    b().mRollDir = ECarRollDirection(3);
    b().mCurrentAction.mAction = 0;  // the input let go: counting rolls on
    fly(106);
    EXPECT_EQ(roll().getAngle(R::A), 128 * kStep);
    EXPECT_EQ(roll().getAngle(R::B), 0);
    EXPECT_EQ(roll().getReference(R::A), 0);
    EXPECT_TRUE(bool(roll().isCounting()));
    fly(1);
    EXPECT_EQ(roll().getReference(R::A), 360 * kOne);
    EXPECT_FALSE(bool(roll().isCounting()));
}

// Landing after n steps leaves the up vector n x 2.8125 degrees from the
// road's: within 30 on either side of upright the landing succeeds. A
// player's roll landing more than 320 past its reference moves it by 320.
TEST_F(RollInAirTest, ALandingWithinThirtyDegreesSucceeds) {
    for (int n : {10, 11, 117, 118, 64}) {
        roll().end();
        launch(1);
        b().mSpeed = 10 * kOne;
        rollAndLand(n);
        const double turned = std::fmod(n * 2.8125, 360.0);
        const bool success = std::fmin(turned, 360.0 - turned) <= 30.0;
        EXPECT_EQ(bool(roll().hasFailed()), !success) << n;
        EXPECT_EQ(b().mStatus, success ? V::CBS_LANDED : V::CBS_ROLLINAIR) << n;
        EXPECT_EQ(bool(car->mStunt), !success) << n;
        EXPECT_EQ(b().mSpeed, success ? 10 * kOne : 12280) << n;  // 40960 x 1228 / 4096
        if (!success) EXPECT_EQ(b().mGravitySpeed, 10 * kOne) << n;
        EXPECT_EQ(roll().getReference(R::A), n == 118 ? 320 * kOne : 0) << n;
    }
    // A computer kart's references stay.
    car->mType = Car::TYPE_CPU;
    launch(1);
    rollAndLand(118);
    EXPECT_EQ(b().mStatus, V::CBS_LANDED);
    EXPECT_EQ(roll().getReference(R::A), 0);
}

// Failing after 11 steps (A = 30.9375): k = (10.0 / 25.0 = 1638) x 2.0 =
// 3276; the angles still to turn are 1049.0625 and 1080 degrees, the
// rates those over k. The kart rolls on at them, twisted 25 degrees about
// the vertical, and its next landing ends the roll with the crash pose.
TEST_F(RollInAirTest, AFailedLandingRecoversAndEndsInTheCrashPose) {
    launch(1);
    rollAndLand(11);
    ASSERT_TRUE(bool(roll().hasFailed()));
    const fx32 rateA = fx32((int64_t(4296960) << 12) / 3276), rateB = fx32((int64_t(1080 * kOne) << 12) / 3276);
    EXPECT_EQ(roll().getRecoveryRate(R::A), rateA);
    EXPECT_EQ(roll().getRecoveryRate(R::B), rateB);
    EXPECT_NE(car->mDriver->getNextState(), CarDriver::DriverState(13));

    b().mOnGround = False;
    roll().update(kDt);
    const fx32 a = 11 * kStep + fx32((int64_t(rateA) * kDt + 2048) >> 12);
    EXPECT_EQ(roll().getAngle(R::A), a);
    EXPECT_EQ(roll().getAngle(R::B), 0);
    // Twist (25 degrees about y) then the turn about z by A, row vectors.
    const double t = 25.0 * M_PI / 180.0, r = a / 4096.0 * M_PI / 180.0;
    const double ty[3][3] = {{std::cos(t), 0, -std::sin(t)}, {0, 1, 0}, {std::sin(t), 0, std::cos(t)}};
    const double rz[3][3] = {{std::cos(r), std::sin(r), 0}, {-std::sin(r), std::cos(r), 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double e = 0;
            for (int k = 0; k < 3; ++k) e += ty[i][k] * rz[k][j];
            EXPECT_NEAR(car->mRenderer.mRoll.m[i][j], e * kOne, 6) << i << j;
        }
    EXPECT_EQ(b().mStatus, V::CBS_ROLLINAIR);

    b().mOnGround = True;
    roll().update(kDt);
    EXPECT_EQ(b().mStatus, V::CBS_LANDED);
    EXPECT_EQ(car->mDriver->getNextState(), CarDriver::DriverState(13));
    EXPECT_FALSE(bool(car->mStunt));
    // Off the track the kart has not landed.
    launch(1);
    b().mInTrack = False;
    rollAndLand(3);
    EXPECT_EQ(b().mStatus, V::CBS_ROLLINAIR);
    EXPECT_FALSE(bool(roll().hasFailed()));
}

// A zero gravity gives the division trace and recovery rates of 0; the end
// puts the kart's look back but leaves the status word alone (only a
// landing clears the roll bit, so a roll left in the air still refuses a
// new one); the helpers nothing calls.
TEST_F(RollInAirTest, ZeroGravityTheEndAndTheIdleHelpers) {
    V::sCommonParam.mGravity = 0;
    launch(1);
    const std::string out = qzk_test::captureStdout([&] { rollAndLand(11); });
    V::sCommonParam.mGravity = 25 * kOne;
    EXPECT_NE(out.find("Error! Division by zero!!!"), std::string::npos);
    EXPECT_EQ(roll().getRecoveryRate(R::A), 0);

    b().mStatus = V::CBS_ROLLINAIR | V::CBS_BOOST;
    car->mStunt = True;
    roll().end();
    EXPECT_EQ(b().mStatus, V::CBS_ROLLINAIR | V::CBS_BOOST);
    b().mRollDir = ECarRollDirection(4);
    b().mFalling = False;
    b().beginRollInAir(0);  // refused: the roll bit is still set
    EXPECT_EQ(int(b().mRollDir), 4);
    EXPECT_FALSE(bool(car->mRenderer.mRollOn));
    EXPECT_FALSE(bool(car->mStunt));
    EXPECT_EQ(car->mRenderer.mRoll.m[0][0], kOne);
    EXPECT_EQ(car->mRenderer.mRoll.m[0][1], 0);

    for (int dir : {0, 1, 2, 3, 4, 5, 6, 7}) {
        b().mRollDir = ECarRollDirection(dir);
        roll().end();
        roll().calcRollSpeed();
        const bool negated = dir == 0 || dir == 3 || dir == 5 || dir == 7;
        EXPECT_EQ(roll().getFullRollSpeed(), negated ? -720 * kOne : 720 * kOne) << dir;
    }
    EXPECT_EQ(roll().getRollAroundVector(ECarRollDirection(4)), Vector3Fx::ZERO);
}

}  // namespace
}  // namespace kart
