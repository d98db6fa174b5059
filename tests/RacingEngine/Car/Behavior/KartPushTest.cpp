// The response to a kart-to-kart hit: the hitter pushes the kart it drove
// into across the track by its ground speed scaled by the two engines'
// strengths and recoils by 60 % of it the other way; karts on one point do
// nothing; a standing kart moves along its body; a strength base under one
// step gives no push and one division trace; the player's body wobble
// restarts only after it has finished; a push fades by the deceleration.
#include <gtest/gtest.h>

#include <string>

#include "BehaviorFixture.h"
#include "RacingEngine/Car/Behavior/Param/SpringPhysicsObject.h"
#include "RacingEngine/Track/CarOnTrack.h"
#include "tests/Support/TestSupport.h"

namespace kart {
namespace {

constexpr const char* kDivisionTrace = "Error! Division by zero!!!";

int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class KartPushTest : public BehaviorTest {
protected:
    void SetUp() override {
        BehaviorTest::SetUp();
        savedBase = VORCarBehavior::sConfig.mEngineStrengthBase;
        savedDeceleration = VORCarBehavior::sCommonParam.mDecelerationAfterCollision;
        VORCarBehavior::sCommonParam.mDecelerationAfterCollision = 20 * kOne;
        makeKart();
    }
    void TearDown() override {
        other.reset();
        VORCarBehavior::sConfig.mEngineStrengthBase = savedBase;
        VORCarBehavior::sCommonParam.mDecelerationAfterCollision = savedDeceleration;
        BehaviorTest::TearDown();
    }
    // The player kart at 5.0 into section 1 on the centre line, driving
    // along +z at speed; the other kart at (f, s) of section 1 moving along
    // +z at otherSpeed; both at the base strength; this kart's record names
    // the other one.
    void place(fx32 speed, fx32 f, fx32 s, fx32 otherSpeed) {
        other = std::make_unique<Car>();
        other->mType = Car::TYPE_CPU;
        other->mTrackPosition->init(road->section(1), f, s);
        other->mBehavior.reset();
        o().mVelocityDir = b().mVelocityDir = Vector3Fx(0, 0, kOne);
        o().mSpeed = otherSpeed;
        b().mSpeed = speed;
        b().mEngineStrength = o().mEngineStrength = baseStrength();
        car->mCarCollision.mCollidedCar = other.get();
    }
    static fx32 baseStrength() { return gFloatToFx32(VORCarBehavior::sConfig.mEngineStrengthBase); }
    VORCarBehavior& o() { return other->mBehavior; }
    // The x offset of the other kart's world point from this kart's.
    fx32 otherOffsetX() const {
        return other->mTrackPosition->mLane.mGroundPosition.x - car->mTrackPosition->mLane.mGroundPosition.x;
    }
    // One response, its trace output returned.
    std::string respond() {
        return qzk_test::captureStdout([&] { b().updateCollisionWithCar(kDt); });
    }

    std::unique_ptr<Car> other;
    float savedBase = 0;
    fx32 savedDeceleration = 0;
};

TEST_F(KartPushTest, TheHitKartGetsTheHittersGroundSpeedAcrossAndTheHitterSixtyPercentTheOtherWay) {
    // The other kart 2.0 ahead, one unit to either side of the centre line.
    for (const fx32 side : {kOne, -kOne}) {
        makeKart();
        place(10 * kOne, 7 * kOne, side, 5 * kOne);
        b().mBorderHitCount = 4;
        b().mResting = True;
        EXPECT_EQ(respond(), "");
        EXPECT_EQ(o().mCollisionPushSpeed, 40960) << side;  // 10.0
        EXPECT_EQ(b().mCollisionPushSpeed, 24570) << side;  // 0.6 (2457) x 10.0
        // Across the track (x), the other kart away from this one, this one
        // the other way.
        const fx32 away = otherOffsetX() > 0 ? kOne : -kOne;
        ASSERT_NE(otherOffsetX(), 0);
        EXPECT_EQ(o().mCollisionPushDir, Vector3Fx(away, 0, 0)) << side;
        EXPECT_EQ(b().mCollisionPushDir, Vector3Fx(-away, 0, 0)) << side;
        // Neither kart's speed changes, and the rest is released.
        EXPECT_EQ(b().mSpeed, 10 * kOne);
        EXPECT_EQ(o().mSpeed, 5 * kOne);
        EXPECT_EQ(b().mBorderHitCount, 0);
        EXPECT_FALSE(bool(b().mResting));
    }
}

TEST_F(KartPushTest, ThePushScalesByTheWholeBaseUnitsOfTheTwoStrengths) {
    struct Case {
        const char* what;
        int hitterUnits, hitUnits;  // strengths in whole base units, -1: one raw below the base
        fx32 hitPush;               // hand-worked from a ground speed of 10.0
        bool trace;
    };
    const Case cases[] = {
        {"equal", 1, 1, 40960, false},
        {"hitter twice as strong", 2, 1, 81920, false},
        {"hit kart twice as strong", 1, 2, 20480, false},
        // 1.9 base units still count as one.
        {"below the next whole unit", 1, -2, 40960, false},
        {"hitter below the base gives nothing", -1, 1, 0, false},
        {"hit kart below the base takes nothing", 1, -1, 0, true},
    };
    const auto strength = [](int units) {
        const fx32 base = baseStrength();
        if (units == -1) return base - 1;
        if (units == -2) return 2 * base - 1;
        return units * base;
    };
    for (const Case& c : cases) {
        makeKart();
        place(10 * kOne, 7 * kOne, kOne, 5 * kOne);
        b().mEngineStrength = strength(c.hitterUnits);
        o().mEngineStrength = strength(c.hitUnits);
        const std::string out = respond();
        EXPECT_EQ(o().mCollisionPushSpeed, c.hitPush) << c.what;
        EXPECT_EQ(b().mCollisionPushSpeed, 24570) << c.what;
        EXPECT_EQ(countOf(out, kDivisionTrace), c.trace ? 1 : 0) << c.what;
    }
}

TEST_F(KartPushTest, AStrengthBaseUnderOneStepGivesNoPushAndOneTrace) {
    for (const float base : {0.0f, 0.0001f}) {
        makeKart();
        place(10 * kOne, 7 * kOne, kOne, 5 * kOne);
        VORCarBehavior::sConfig.mEngineStrengthBase = base;
        b().mEngineStrength = o().mEngineStrength = 10000 * kOne;
        const std::string out = respond();
        EXPECT_EQ(o().mCollisionPushSpeed, 0) << base;
        EXPECT_EQ(countOf(out, kDivisionTrace), 1) << base;
    }
}

TEST_F(KartPushTest, KartsOnOnePointDoNothingNotEvenTheRestRelease) {
    place(10 * kOne, 5 * kOne, 0, 5 * kOne);
    b().mBorderHitCount = 4;
    b().mResting = True;
    b().mCollisionPushSpeed = 3 * kOne;
    EXPECT_EQ(respond(), "");
    EXPECT_EQ(o().mCollisionPushSpeed, 0);
    EXPECT_EQ(b().mCollisionPushSpeed, 3 * kOne);  // not even faded
    EXPECT_EQ(b().mBorderHitCount, 4);
    EXPECT_TRUE(bool(b().mResting));
}

TEST_F(KartPushTest, AStandingKartMovesAlongItsBodyAndIsPushedOnlyWhenHitFromBehindIt) {
    struct Case {
        fx32 ahead;  // where the standing kart stands, forward into section 1
        fx32 bodyZ;  // its body direction along the road
        fx32 slide;  // its slide speed along +z (0: standing)
        bool pushed;
    };
    const Case cases[] = {
        {7 * kOne, kOne, 0, true},      // ahead, facing away: hit from behind
        {7 * kOne, -kOne, 0, false},    // ahead, facing this kart
        {3 * kOne, -kOne, 0, true},     // behind, facing away from this kart
        {7 * kOne, -kOne, kOne, true},  // a sliding kart moves by its slide, not its body
    };
    for (const Case& c : cases) {
        makeKart();
        place(10 * kOne, c.ahead, kOne, 0);
        o().mCarDir = Vector3Fx(0, 0, c.bodyZ);
        o().mSlideDir = Vector3Fx(0, 0, kOne);
        o().mSlideSpeed = c.slide;
        b().mBorderHitCount = 2;
        respond();
        EXPECT_EQ(o().mCollisionPushSpeed, c.pushed ? 40960 : 0) << c.ahead << " " << c.bodyZ;
        EXPECT_EQ(b().mCollisionPushSpeed, c.pushed ? 24570 : 0) << c.ahead << " " << c.bodyZ;
        // The rest release holds whether or not the push applied.
        EXPECT_EQ(b().mBorderHitCount, 0);
    }
}

TEST_F(KartPushTest, ThePlayersWobbleRestartsOnlyAfterItsTwoSwingsHaveFinished) {
    b().mWobbleSpring = new SpringPhysicsObject(kOne, 250 * kOne, 2, 100 * kOne);
    SpringPhysicsObject& wobble = *b().mWobbleSpring;
    place(10 * kOne, 7 * kOne, kOne, 5 * kOne);
    respond();
    ASSERT_TRUE(bool(wobble.isRunning()));
    EXPECT_EQ(wobble.getPos(), 0);
    wobble.simulate(kDt);
    // The other kart lies on the +x side: the swing starts at -300.0
    // (towards -x), else +300.0.
    const bool plusSide = otherOffsetX() > 0;
    EXPECT_EQ(wobble.getPos() < 0, plusSide);
    wobble.simulate(kDt);
    const fx32 swinging = wobble.getPos();
    ASSERT_NE(swinging, 0);
    // A hit while it swings leaves it swinging.
    respond();
    EXPECT_EQ(wobble.getPos(), swinging);
    int steps = 0;
    while (wobble.getRemaining() != 0 && bool(wobble.isRunning()) && steps < 1000) {
        wobble.simulate(kDt);
        ++steps;
    }
    ASSERT_LT(steps, 1000);
    // Finished: the next hit starts it again from the rest position.
    wobble.simulate(kDt);
    respond();
    EXPECT_TRUE(bool(wobble.isRunning()));
    EXPECT_EQ(wobble.getRemaining(), 2);
    EXPECT_EQ(wobble.getPos(), 0);
    // A computer kart that hits never wobbles.
    makeKart(Car::TYPE_CPU);
    b().mWobbleSpring = new SpringPhysicsObject(kOne, 250 * kOne, 2, 100 * kOne);
    place(10 * kOne, 7 * kOne, kOne, 5 * kOne);
    respond();
    EXPECT_FALSE(bool(b().mWobbleSpring->isRunning()));
}

TEST_F(KartPushTest, APushOfTenFadesAtTwentyASecondInSixteenFramesOfAThirtySecond) {
    car->mCarCollision.mCollidedCar = nullptr;
    b().mCollisionPushSpeed = 10 * kOne;
    b().mCollisionPushDir = Vector3Fx(kOne, 0, 0);
    for (int frame = 1; frame <= 16; ++frame) {
        b().updateCollisionWithCar(kDt);
        // 20.0 x 1/32 = 0.625 (2560) a frame.
        EXPECT_EQ(b().mCollisionPushSpeed, 40960 - frame * 2560) << frame;
    }
    // Nothing left to fade, nothing goes below 0.
    b().updateCollisionWithCar(kDt);
    EXPECT_EQ(b().mCollisionPushSpeed, 0);
    EXPECT_EQ(b().mCollisionPushDir, Vector3Fx(kOne, 0, 0));
}

}  // namespace
}  // namespace kart
