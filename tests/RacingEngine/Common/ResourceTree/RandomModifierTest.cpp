// Random (through a scripted generator) and LinearModifier: the examples of
// their behaviour and sweeps against single-precision references.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RacingEngine/Common/SR_LinearModifier.h"
#include "RacingEngine/Common/SR_Random.h"

namespace {
// Values the scripted generator returns in turn, wrapping around at the end; an empty script
// yields 0.
std::vector<int> sScript;
size_t sNext = 0;
// Counts every draw, including those from an empty script, so tests can check how many draws each
// call makes.
int sDraws = 0;
// Last value handed to the seed callback.
unsigned sSeed = 0;
int scripted() {
    ++sDraws;
    return sScript.empty() ? 0 : sScript[sNext++ % sScript.size()];
}
void seeded(unsigned s) { sSeed = s; }
// Draw and seed callbacks installed in place of the normal source for every RandomTest.
const Random::Source kScripted = {scripted, seeded};

struct RandomTest : testing::Test {
    void SetUp() override {
        // The scripted source is installed before the counters are reset; TearDown passes nullptr
        // to sSetSource after each test.
        Random::sSetSource(&kScripted);
        sScript.clear();
        sNext = 0;
        sDraws = 0;
    }
    void TearDown() override { Random::sSetSource(nullptr); }
    // A one-value script: every draw until the next call returns r, so several calls in a row all
    // see the same value.
    void next(int r) {
        sScript = {r};
        sNext = 0;
    }
};

// Reference conversion, written from the rule: x 4096, half away from zero, in single precision.
int32_t toFx(float f) {
    float t = f * 4096.0f;
    // Example: 0.5 gives 2048.5, truncated to 2048; -0.25 gives -1024.5, truncated toward zero to
    // -1024.
    t = f > 0.0f ? t + 0.5f : t - 0.5f;
    return static_cast<int32_t>(t);
}
// Maps a draw to [0, 1]: 2^30 gives 0.5, 2147483647 wraps to 0, and 2147483646 rounds to 1.0 in
// single precision, which is why sUnitRandom can return 4096.
float unit(int r) { return static_cast<float>(static_cast<uint32_t>(r) % 2147483647u) / 2147483648.0f; }
}  // namespace

TEST_F(RandomTest, Examples) {
    next(0);
    EXPECT_EQ(Random::sGetFx32(4096, 4096), 4096);
    EXPECT_EQ(Random::sGetFx32(0, 4096), 0);
    EXPECT_EQ(Random::sSymmetricRandom(), -4096);
    // With u = 0 the offset is -4096 around 1000, so 1000 - 4096 = -3096.
    EXPECT_EQ(Random::sShaking(1000, 4096), -3096);
    next(1 << 30);
    EXPECT_EQ(Random::sGetFx32(0, 4096), 2048);
    EXPECT_EQ(Random::sSymmetricRandom(), 0);
    next(2147483646);
    EXPECT_EQ(Random::sUnitRandom(), 4096);
    next(2147483647);
    EXPECT_EQ(Random::sUnitRandom(), 0);
    next(2147483584);
    EXPECT_EQ(Random::sUnitRandom(), 4096);
    next(1 << 30);
    // Half of 100 in the 4096 scale: 50 x 4096 = 204800.
    EXPECT_EQ(Random::sRandPercentage(), 204800);
    next(17);
    // 17 % 5 = 2.
    EXPECT_EQ(Random::sGetUInt32(5), 2u);
    // Reversed bounds: lo = 1.0, hi = 0, and the tiny u from 17 leaves 1.0, so 4096.
    EXPECT_EQ(Random::sGetFx32(4096, 0), 4096);
}

TEST_F(RandomTest, ZeroRangeGivesZeroAndStillDraws) {
    next(12345);
    // A zero range returns 0 yet still takes a draw, keeping later draws in step.
    EXPECT_EQ(Random::sGetUInt32(0), 0u);
    EXPECT_EQ(sDraws, 1);
    EXPECT_EQ(Random::sGetUInt32(1), 0u);
    EXPECT_EQ(sDraws, 2);
}

TEST_F(RandomTest, EveryFunctionDrawsOnceAndSeedTakesTheLow32Bits) {
    sScript = {5, 6, 7};
    Random::sGetUInt32(10);
    Random::sGetFx32(0, 1);
    Random::sUnitRandom();
    Random::sRandPercentage();
    Random::sSymmetricRandom();
    Random::sShaking(0, 1);
    EXPECT_EQ(sDraws, 6);
    // Only the low 32 bits reach the seed callback, and seeding takes no draw.
    Random::sSeed(0x123456789ABCDEF0ull);
    EXPECT_EQ(sSeed, 0x9ABCDEF0u);
    EXPECT_EQ(sDraws, 6);
}

TEST_F(RandomTest, SweepAgainstSinglePrecisionReferences) {
    // Fixed start state of a 32-bit xorshift, so the 5000 cases are the same on every run.
    uint32_t state = 2463534242u;
    for (int i = 0; i < 5000; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Masked to 31 bits so the drawn value is never negative.
        int r = static_cast<int>(state & 0x7FFFFFFF);
        // Bounds fall in [-100000, 99999], about ±24.4 in the 4096 scale; b takes other bits of
        // the same state.
        int32_t a = static_cast<int32_t>(state % 200000) - 100000;
        int32_t b = static_cast<int32_t>((state >> 7) % 200000) - 100000;
        float u = unit(r);
        next(r);
        float lo = static_cast<float>(a) / 4096.0f, hi = static_cast<float>(b) / 4096.0f;
        EXPECT_EQ(Random::sGetFx32(a, b), toFx(lo + (hi - lo) * u));
        // Draws again; the one-value script returns the same r, so this is the value checked just
        // above.
        int32_t fx = Random::sGetFx32(a, b);
        EXPECT_TRUE((fx >= std::min(a, b) && fx <= std::max(a, b)));
        EXPECT_EQ(Random::sUnitRandom(), toFx(u));
        int32_t sym = Random::sSymmetricRandom();
        EXPECT_EQ(sym, 2 * toFx(u) - 4096);
        // 2 x toFx(u) - 4096 is always even.
        EXPECT_EQ(sym % 2, 0);
        // -hi times the sign of b is -|hi|, so the reference is a plus an offset in [-|b|, |b|].
        EXPECT_EQ(Random::sShaking(a, std::abs(b)), a + toFx(-hi * (b < 0 ? -1 : 1) + (2 * std::abs(hi)) * u));
        // The +1 keeps the range non-zero when b is 0.
        EXPECT_EQ(Random::sGetUInt32(static_cast<uint32_t>(std::abs(b)) + 1), static_cast<uint32_t>(r) % (std::abs(b) + 1u));
    }
}

TEST(LinearModifier, Examples) {
    LinearModifier m;
    m.setTarget(4096, 4096);
    // The rate keeps the given magnitude, signed toward the target from the start value 0.
    EXPECT_EQ(m.mRate, 4096);
    m.update(2048);
    EXPECT_EQ(m.mCurrent, 2048);
    // 2048 + 4096 passes 4096, so the value is clamped to the target and the rate cleared.
    m.update(4096);
    EXPECT_EQ(m.mCurrent, 4096);
    EXPECT_EQ(m.mRate, 0);

    LinearModifier down;
    down.setTarget(0, 4096);
    // A target not above the current value of 0 gets a negative rate.
    EXPECT_EQ(down.mRate, -4096);
    // The expected values show this one-unit step moved past 0, so it was clamped to 0 and the
    // rate cleared.
    down.update(1);
    EXPECT_EQ(down.mCurrent, 0);
    EXPECT_EQ(down.mRate, 0);
}

TEST(LinearModifier, LandingOnTheTargetKeepsTheRateUntilPassed) {
    LinearModifier m;
    m.setTarget(4096, 4096);
    // Reaching 4096 exactly is not passing it, so the rate stays.
    m.update(4096);
    EXPECT_EQ(m.mCurrent, 4096);
    EXPECT_EQ(m.mRate, 4096);
    // One more unit of time steps 4096 x 1 / 4096 = 1 past the target, so the value is clamped and
    // the rate stops.
    m.update(1);
    EXPECT_EQ(m.mCurrent, 4096);
    EXPECT_EQ(m.mRate, 0);
    // With the rate at 0, further updates leave the value where it is.
    m.update(4096);
    EXPECT_EQ(m.mCurrent, 4096);
    m.setCurrent(10000);
    m.setTarget(0, 2048);
    m.update(4096);
    EXPECT_EQ(m.mCurrent, 10000 - 2048);
    m.reset();
    EXPECT_EQ(m.mCurrent, 0);
    EXPECT_EQ(m.mTarget, 0);
    EXPECT_EQ(m.mRate, 0);
}

TEST(LinearModifier, StepsAgainstARoundedProduct) {
    LinearModifier m;
    m.setTarget(100000, 3000);
    int64_t current = 0;
    for (int i = 0; i < 40; ++i) {
        int32_t dt = 37 + 13 * i;
        m.update(dt);
        // Step per update is rate x dt / 4096 rounded half up; for i = 0, dt is 37 and 111000 +
        // 2048 = 113048, which shifted right by 12 gives 27.
        current += (static_cast<int64_t>(dt) * 3000 + 2048) >> 12;
        if (current > 100000) current = 100000;
        EXPECT_EQ(m.mCurrent, current) << i;
    }
}
