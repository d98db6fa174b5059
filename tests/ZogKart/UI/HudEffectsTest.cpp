// The heads-up display's fly and pulse effects against hand-worked values:
// a flight's half way point and exact landing, the flights that cannot move,
// and the pulse's reflections at its bounds.
#include <gtest/gtest.h>

#include <string>

#include "ZogKart/UI/HudFlyEffect.h"
#include "ZogKart/UI/HudScaleEffect.h"

namespace hud_effects_test {

constexpr fx32 px(int pixels) { return pixels * 4096; }
double pixels(fx32 v) { return v / 4096.0; }

TEST(HudFlyEffectTest, ThreeHundredPixelsAtThreeHundredAreHalfWayAtHalfASecond) {
    HudFlyEffect fly;
    EXPECT_TRUE(fly.isFinished());
    fly.start(Vector2Fx(px(10), px(20)), Vector2Fx(px(310), px(20)), px(300));
    EXPECT_FALSE(fly.isFinished());
    EXPECT_EQ(fly.getCurrentPos(), Vector2Fx(px(10), px(20)));
    fly.update(1024);
    fly.update(1024);  // 0.5 s: 150 pixels on
    EXPECT_EQ(fly.getCurrentPos(), Vector2Fx(px(160), px(20)));
    EXPECT_FALSE(fly.isFinished());
    fly.update(2048);  // 1 s: on target
    EXPECT_TRUE(fly.isFinished());
    EXPECT_EQ(fly.getCurrentPos(), Vector2Fx(px(310), px(20)));
    fly.update(4096);  // a finished flight stays put
    EXPECT_EQ(fly.getCurrentPos(), Vector2Fx(px(310), px(20)));
}

// A 3-4-5 diagonal flown at 60 frames a second (68/4096 s a frame): 60 frames
// make 4080/4096 s, still short; the 61st lands exactly on the target.
TEST(HudFlyEffectTest, DiagonalFlightLandsExactlyAfterItsLength) {
    HudFlyEffect fly;
    const Vector2Fx to(px(280), px(340));
    fly.start(Vector2Fx(px(100), px(100)), to, px(300));
    for (int i = 0; i < 30; ++i) fly.update(68);
    // 30 x 68 / 4096 s at 300 px/s is 149.41 px along (0.6, 0.8).
    EXPECT_NEAR(pixels(fly.getCurrentPos().x), 100 + 149.41 * 0.6, 0.1);
    EXPECT_NEAR(pixels(fly.getCurrentPos().y), 100 + 149.41 * 0.8, 0.1);
    for (int i = 30; i < 60; ++i) fly.update(68);
    EXPECT_FALSE(fly.isFinished());
    EXPECT_NE(fly.getCurrentPos(), to);
    fly.update(68);
    EXPECT_TRUE(fly.isFinished());
    EXPECT_EQ(fly.getCurrentPos(), to);
}

// A flight onto its own start, or at speed 0 (traced), ends on its target at
// the first update.
TEST(HudFlyEffectTest, FlightsThatCannotMoveEndAtTheFirstUpdate) {
    struct Case {
        const char* name;
        Vector2Fx from, to;
        fx32 speed;
        bool traced;
    };
    const Case cases[] = {
        {"onto its start", Vector2Fx(px(50), px(60)), Vector2Fx(px(50), px(60)), px(200), false},
        {"speed 0", Vector2Fx(px(0), px(0)), Vector2Fx(px(150), px(0)), 0, true},
    };
    for (const Case& c : cases) {
        HudFlyEffect fly;
        testing::internal::CaptureStdout();
        fly.start(c.from, c.to, c.speed);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.find("Error! Division by zero!!!\n") != std::string::npos, c.traced) << c.name;
        EXPECT_FALSE(fly.isFinished()) << c.name;
        fly.update(68);
        EXPECT_TRUE(fly.isFinished()) << c.name;
        EXPECT_EQ(fly.getCurrentPos(), c.to) << c.name;
    }
}

// 1.0 .. 1.5 at 1.8 a second, updated by 410/4096 s: 1.5 + 0.18018 reflects
// to 1.31982 shrinking; then 1.13964; then 0.95946 reflects at 1.0 to 1.04054
// growing.
TEST(HudScaleEffectTest, PulseReflectsAtBothBounds) {
    HudScaleEffect pulse;
    pulse.update(410);
    EXPECT_FALSE(pulse.mActive);
    EXPECT_EQ(pulse.mCurrent, 0.0f);
    pulse.start(1.0f, 1.5f, 1.8f);
    EXPECT_TRUE(pulse.mActive);
    EXPECT_FLOAT_EQ(pulse.mCurrent, 1.5f);
    const double step = 410.0 / 4096.0 * 1.8;
    const struct {
        double value;
        float rateSign;
    } expected[] = {{1.5 - step, -1}, {1.5 - 2 * step, -1}, {1.0 + (1.0 - (1.5 - 3 * step)), 1}};
    for (const auto& e : expected) {
        pulse.update(410);
        EXPECT_NEAR(pulse.mCurrent, e.value, 1e-5);
        EXPECT_FLOAT_EQ(pulse.mRate, 1.8f * e.rateSign);
    }
    EXPECT_NEAR(1.5 - step, 1.32, 0.001);
    pulse.mActive = false;  // the owner stops it
    const float stopped = pulse.mCurrent;
    pulse.update(410);
    EXPECT_EQ(pulse.mCurrent, stopped);
}

// A step longer than the range reflects once at each bound, no more: 1.5 +
// 1.8 = 3.3 reflects at 1.5 to -0.3, then at 1.0 to 2.3, and stays there.
TEST(HudScaleEffectTest, LongStepReflectsAtMostOnceAtEachBound) {
    HudScaleEffect pulse;
    pulse.start(1.0f, 1.5f, 1.8f);
    pulse.update(4096);
    EXPECT_NEAR(pulse.mCurrent, 2.3, 1e-5);
    EXPECT_FLOAT_EQ(pulse.mRate, 1.8f);
}

}  // namespace hud_effects_test
