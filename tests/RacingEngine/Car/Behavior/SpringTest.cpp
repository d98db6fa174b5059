// The body spring at the kart's frame step of 1/32 s: the wobble swing
// against hand-worked values, the stop after its count of sign changes, the
// spring that never moves, the endless one and the zero mass.
#include <gtest/gtest.h>

#include "RacingEngine/Car/Behavior/Param/SpringPhysicsObject.h"

namespace {

constexpr fx32 kSpringDt = 128;  // 1/32 s
constexpr fx32 fx(double v) { return static_cast<fx32>(v * 4096.0); }

std::vector<fx32> run(SpringPhysicsObject& s, int steps) {
    std::vector<fx32> out;
    for (int i = 0; i < steps; ++i) {
        s.simulate(kSpringDt);
        out.push_back(s.getPos());
    }
    return out;
}

// The kart-hit wobble: mass 1.0, constant 250.0, two sign changes, +300.0.
SpringPhysicsObject wobble() { return SpringPhysicsObject(fx(1.0), fx(250.0), 2, fx(300.0)); }

}  // namespace

TEST(SpringTest, WobbleSwingsOutBackAndStopsAtItsSecondCrossing) {
    SpringPhysicsObject s = wobble();
    s.startSimulate();
    const std::vector<fx32> x = run(s, 16);
    // Worked by hand: step 1 nudges to 4, force 1000, velocity 1228800 - 31,
    // displacement 4 + 38399; then on by the same rule.
    EXPECT_EQ(x[0], 38403);
    EXPECT_EQ(x[1], 67426);
    EXPECT_EQ(x[2], 79988);
    // Positive through step 6, first crossing at step 7.
    for (int i = 0; i < 6; ++i) EXPECT_GT(x[i], 0) << "step " << i + 1;
    EXPECT_EQ(x[6], -27755);
    EXPECT_EQ(s.isRunning(), True);
    // Negative until the second crossing at step 13, which stops it at 0.
    for (int i = 6; i < 12; ++i) EXPECT_LT(x[i], 0) << "step " << i + 1;
    for (int i = 12; i < 16; ++i) EXPECT_EQ(x[i], 0) << "step " << i + 1;
    EXPECT_EQ(s.getRemaining(), 0);
    // The run is over but the spring still counts as running until stopped.
    EXPECT_EQ(s.isRunning(), True);
}

TEST(SpringTest, RestartsTheSameWayAndANegativeStartSwingsTheOtherWay) {
    SpringPhysicsObject s = wobble();
    s.startSimulate();
    run(s, 5);
    s.startSimulate();
    EXPECT_EQ(s.getPos(), 0);
    EXPECT_EQ(run(s, 3), (std::vector<fx32>{38403, 67426, 79988}));
    s.reset(fx(-300.0));
    EXPECT_EQ(run(s, 3), (std::vector<fx32>{-38403, -67426, -79988}));
}

TEST(SpringTest, StoppedSpringAndZeroStartVelocityNeverMove) {
    SpringPhysicsObject stopped = wobble();
    EXPECT_EQ(run(stopped, 4), (std::vector<fx32>{0, 0, 0, 0}));
    SpringPhysicsObject still(fx(1.0), fx(250.0), 2, 0);
    still.startSimulate();
    EXPECT_EQ(run(still, 20), std::vector<fx32>(20, 0));
    EXPECT_EQ(still.getRemaining(), 2);
    // Stopping mid-swing puts it back at rest.
    SpringPhysicsObject s = wobble();
    s.startSimulate();
    run(s, 3);
    s.endSimulate();
    EXPECT_EQ(s.getPos(), 0);
    EXPECT_EQ(s.isRunning(), False);
    EXPECT_EQ(run(s, 2), (std::vector<fx32>{0, 0}));
}

TEST(SpringTest, EndlessSpringKeepsSwinging) {
    SpringPhysicsObject s(fx(1.0), fx(250.0), -1, fx(300.0));
    s.startSimulate();
    const std::vector<fx32> x = run(s, 200);
    int crossings = 0;
    for (size_t i = 1; i < x.size(); ++i)
        if ((x[i - 1] > 0 && x[i] < 0) || (x[i - 1] < 0 && x[i] > 0)) ++crossings;
    // Period 2 pi sqrt(m / k) = 0.397 s, about 12.7 steps: some 31 crossings
    // in 200 steps, and the swing keeps its size to the end.
    EXPECT_GE(crossings, 28);
    EXPECT_EQ(s.getRemaining(), -1);
    fx32 late = 0;
    for (size_t i = 150; i < x.size(); ++i) late = std::max(late, x[i]);
    EXPECT_GT(late, 70000);
}

TEST(SpringTest, ZeroMassReportsTheDivisionAndKeepsItsVelocity) {
    SpringPhysicsObject s(0, fx(250.0), 2, fx(300.0));
    s.startSimulate();
    testing::internal::CaptureStdout();
    const std::vector<fx32> x = run(s, 2);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Error! Division by zero!!!\n"), std::string::npos) << out;
    // No force: 4 + 300.0 / 32 = 4 + 38400, then 38400 more.
    EXPECT_EQ(x, (std::vector<fx32>{38404, 76804}));
}

TEST(SpringTest, DefaultSpringIsEndlessAndStill) {
    SpringPhysicsObject s;
    EXPECT_EQ(SpringPhysicsObject::mDefaultMass, 2048);
    EXPECT_EQ(SpringPhysicsObject::mDefaultSpringConstant, 4096);
    s.startSimulate();
    EXPECT_EQ(run(s, 3), (std::vector<fx32>{0, 0, 0}));
    EXPECT_EQ(s.getRemaining(), -1);
}
