// The performance-part records loaded from a tool-built tree: every curve
// and value from its own member, a second load replacing the curves of the
// first, and missing members giving empty curves and zero values; the
// older action record; the wheel's spin step; the throws a kart remembers.
#include <string>

#include <gtest/gtest.h>

#include "RacingEngine/Car/Parts/BrakeParam.h"
#include "RacingEngine/Car/Parts/CarAction.h"
#include "RacingEngine/Car/Parts/SuspensionParam.h"
#include "RacingEngine/Car/Parts/ThrownBack.h"
#include "RacingEngine/Car/Parts/TireParam.h"
#include "RacingEngine/Car/Parts/Wheel.h"
#include "RacingEngine/Common/SR_Resources.h"
#include "RacingEngine/Track/TrackObject.h"
#include "tests/RacingEngine/Common/ResourceTree/TreeFixture.h"
#include "tests/Support/Services.h"

namespace {

// A two-point curve from (0, y0) to (1, y1).
std::string line(const std::string& name, const char* y0, const char* y1) {
    return "<array name=\"" + name + "x\" type=\"fx32\"><item>0</item><item>1</item></array><array name=\"" + name +
           "y\" type=\"fx32\"><item>" + y0 + "</item><item>" + y1 + "</item></array>";
}

std::string value(const char* name, const char* v) {
    return "<fx32 name=\"" + std::string(name) + "\">" + v + "</fx32>";
}

class CarParts : public ::testing::Test {
protected:
    void SetUp() override {
        life.clearResourceTreeAtEnd();  // the parts' tree, loaded below
        std::string s = "<?xml version=\"1.0\" ?>\n<resource>\n<resource name=\"full\">";
        s += line("driftturnspeed", "1", "3") + line("turningspeed", "2", "6") + line("yawanglespeedinc", "4", "8");
        s += line("yawanglespeeddec", "-1", "1") + line("normaldrivingyawspeed", "10", "20");
        s += line("driftdecelerationcurve", "0.5", "1.5") + line("normaldrivingdecelerate", "7", "5");
        s += value("normaldrivingmaxrollangle", "12.5") + value("normaldrivingrollspeed", "30");
        s += value("brakedeceleration", "9") + value("autobrake", "0.25") + value("handbrakemultiplier", "1.5");
        s += "</resource>\n<resource name=\"other\">" + line("driftturnspeed", "100", "200") +
             "</resource>\n</resource>\n";
        const std::string source = folder.file("parts.xml");
        ASSERT_TRUE(qzk_test::writeFile(source, s));
        ASSERT_TRUE(buildWaf(source, folder.path()));
        createIn(folder.path());
        ASSERT_NE(SResources::sResource, nullptr);
        full = SResources::sResource->getRoot()->getResource(MemberName("full"));
        other = SResources::sResource->getRoot()->getResource(MemberName("other"));
        ASSERT_NE(full, nullptr);
        ASSERT_NE(other, nullptr);
    }
    void TearDown() override { life.stopAll(); }

    TempFolder folder;
    qzk_test::Services life;
    const SResource* full = nullptr;
    const SResource* other = nullptr;
};

// Value of a loaded curve halfway between its two points.
fx32 mid(const Curve* c) { return c != nullptr ? c->getY(2048) : -1; }

TEST_F(CarParts, TireCurvesComeFromTheirOwnPairsAndAReloadReplacesThem) {
    TireParam tire;
    EXPECT_EQ(tire.mDriftTurnSpeed, nullptr);
    tire.load(full);
    EXPECT_EQ(mid(tire.mDriftTurnSpeed), 2 * 4096);
    EXPECT_EQ(mid(tire.mTurningSpeed), 4 * 4096);
    EXPECT_EQ(mid(tire.mYawAngleSpeedInc), 6 * 4096);
    EXPECT_EQ(mid(tire.mYawAngleSpeedDec), 0);
    EXPECT_EQ(mid(tire.mNormalDrivingYawSpeed), 15 * 4096);

    // The second load frees the first curves (the leak check would see them)
    // and leaves the slots whose arrays are missing empty.
    tire.load(other);
    EXPECT_EQ(mid(tire.mDriftTurnSpeed), 150 * 4096);
    ASSERT_NE(tire.mTurningSpeed, nullptr);
    EXPECT_EQ(tire.mTurningSpeed->getNum(), 0u);
    EXPECT_EQ(mid(tire.mTurningSpeed), 0);
}

TEST_F(CarParts, SuspensionAndBrakeReadTheirMembers) {
    SuspensionParam suspension;
    suspension.load(full);
    EXPECT_EQ(mid(suspension.mDriftDeceleration), 4096);
    EXPECT_EQ(mid(suspension.mNormalDrivingDeceleration), 6 * 4096);
    EXPECT_EQ(suspension.mNormalDrivingMaxRollAngle, 51200);
    EXPECT_EQ(suspension.mNormalDrivingRollSpeed, 30 * 4096);
    suspension.load(other);
    EXPECT_EQ(suspension.mNormalDrivingRollSpeed, 0);
    EXPECT_EQ(suspension.mDriftDeceleration->getNum(), 0u);

    BrakeParam brake;
    brake.load(full);
    EXPECT_EQ(brake.mBrakeDeceleration, 9 * 4096);
    EXPECT_EQ(brake.mAutoBrake, 1024);
    EXPECT_EQ(brake.mHandBrakeMultiplier, 6144);
}

TEST(CarActionRecord, ResetZeroesAllSevenWordsAfterTheCheckMark) {
    CarAction action;
    for (int32_t w : action.mWords) EXPECT_EQ(w, 0);
    action.debugIsValid();
    EXPECT_EQ(action.mWords[0], 1);
    action.mWords[6] = 5;
    action.reset();
    for (int32_t w : action.mWords) EXPECT_EQ(w, 0);
}

// Spin angle += dt x speed, the product rounded half up and held at the
// 32-bit range (hand-worked values).
TEST(WheelSpin, TheIncrementIsRoundedHalfUpAndSaturates) {
    struct Case {
        fx32 dt, speed, angle;
    } cases[] = {
        {128, 90 * 4096, 11520},  // 1/32 s at 90 degrees a second: 2.8125 degrees
        {1, 2048, 1},             // 0.5 raw rounds up
        {1, -2048, 0},            // -0.5 raw rounds up to 0
        {1, -2049, -1},
        {1000 * 4096, 0x7FFFFFFF, 0x7FFFFFFF},  // held, not wrapped to a negative angle
        {1000 * 4096, -0x7FFFFFFF, -0x7FFFFFFF - 1},
    };
    for (const Case& c : cases) {
        Wheel w;
        w.update(c.dt, c.speed);
        EXPECT_EQ(w.mSpinAngle, c.angle) << c.dt << " x " << c.speed;
        EXPECT_EQ(w.mSpinSpeed, c.speed);
    }
    Wheel w;
    w.update(128, 90 * 4096);
    w.update(128, 90 * 4096);
    EXPECT_EQ(w.mSpinAngle, 23040);
    w.mSteeringAngle = 30 * 4096;
    w.reset();
    EXPECT_EQ(w.mSpinAngle, 0);
    EXPECT_EQ(w.mSpinSpeed, 0);
    EXPECT_EQ(w.mSteeringAngle, 0);
}

// A placed obstacle that does nothing: a thrower to remember.
struct Thrower : TrackObject {
    CollideResult collide(CollideObject*) override { return CollideResult(); }
    void onCollide(CollideInfo&) override {}
    ECollideObjectType getClass() const override { return ECO_StaticObstacle; }
};

Vector3Fx at(double x, double z) { return Vector3Fx(static_cast<fx32>(x * 4096), 0, static_cast<fx32>(z * 4096)); }

// Each throw is kept until the kart is more than 30.0 (on the ground plane)
// from where that obstacle threw it, whatever threw it since.
TEST(ThrownBackThrows, EachIsForgottenByItsOwnDistance) {
    Thrower a, b;
    ThrownBack thrown;
    EXPECT_FALSE(thrown.passes(&a));
    EXPECT_FALSE(thrown.passes(nullptr));
    thrown.note(&a, at(0, 0));
    thrown.note(&b, at(20, 0));
    EXPECT_TRUE(thrown.passes(&a));
    EXPECT_TRUE(thrown.passes(&b));
    // (30, 0): 30.0 from a's throw, not beyond it; 10.0 from b's. Height
    // does not count.
    thrown.follow(Vector3Fx(30 * 4096, 500 * 4096, 0));
    EXPECT_TRUE(thrown.passes(&a));
    EXPECT_TRUE(thrown.passes(&b));
    // (18, 24.1): 30.08 from a's throw, 24.18 from b's.
    thrown.follow(at(18, 24.1));
    EXPECT_FALSE(thrown.passes(&a));
    EXPECT_TRUE(thrown.passes(&b));
    // b throws again at (40, 0): its place moves there, so (55, 0), 35.0
    // from the first throw but 15.0 from the second, keeps it.
    thrown.note(&b, at(40, 0));
    thrown.follow(at(55, 0));
    EXPECT_TRUE(thrown.passes(&b));
    thrown.clear();
    EXPECT_FALSE(thrown.passes(&b));
}

// Eight throws are kept at once; a ninth thrower forgets the oldest.
TEST(ThrownBackThrows, ANinthThrowerForgetsTheOldest) {
    Thrower t[9];
    ThrownBack thrown;
    for (int i = 0; i < 8; ++i) thrown.note(&t[i], at(i, 0));
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(thrown.passes(&t[i])) << i;
    // t[0] throws again: now the newest, so t[1] is the oldest.
    thrown.note(&t[0], at(0, 1));
    thrown.note(&t[8], at(8, 0));
    EXPECT_TRUE(thrown.passes(&t[0]));
    EXPECT_FALSE(thrown.passes(&t[1]));
    for (int i = 2; i < 9; ++i) EXPECT_TRUE(thrown.passes(&t[i])) << i;
}

}  // namespace
