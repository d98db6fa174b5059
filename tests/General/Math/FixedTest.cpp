// Fixed conversions, products and quotients against a 64/128-bit reference
// written from the rounding rules; the shared constants against value x 4096.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <random>

#include "General/Math/Boolean.h"
#include "General/Math/Constants.h"
#include "General/Math/Fixed.h"
#include "General/Math/GLFixed.h"

namespace {
int32_t low32(__int128 v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned __int128>(v))); }
int32_t refMul(int32_t a, int32_t b) {
    __int128 p = static_cast<__int128>(a) * b + 2048;
    // floor division by 4096 (arithmetic shift)
    __int128 q = p / 4096;
    if (p % 4096 != 0 && p < 0) q -= 1;
    return low32(q);
}
int32_t refDiv(int32_t a, int32_t b) { return low32((static_cast<__int128>(a) * 4096) / b); }

// The single-precision conversion rule worked in double: f x 4096 is exact in
// double, the +-0.5 sum is exact there too and is then rounded once to single
// precision, which is what the single-precision sum gives; the result is
// truncated toward zero to 64 bits (the ends of that range where it does not
// fit, 0 for not-a-number) and its low 32 bits kept.
int32_t refFromFloat(float f) {
    if (std::isnan(f)) return 0;
    double scaled = static_cast<double>(f) * 4096.0;
    float sum = static_cast<float>(f > 0.0f ? scaled + 0.5 : scaled - 0.5);
    long double t = std::trunc(static_cast<long double>(sum));
    __int128 v;
    if (t >= 0x1p63L)
        v = INT64_MAX;
    else if (t < -0x1p63L)
        v = INT64_MIN;
    else
        v = static_cast<__int128>(t);
    return low32(v);
}

// Arithmetic shift by 12 as floor division.
int32_t refToInt(int32_t raw) {
    int64_t r = raw;
    int64_t rem = ((r % 4096) + 4096) % 4096;
    return static_cast<int32_t>((r - rem) / 4096);
}

// A random float with a spread of magnitudes and both signs.
float randomFloat(std::mt19937& rng, int minExp, int maxExp) {
    std::uniform_int_distribution<int> e(minExp, maxExp);
    std::uniform_real_distribution<double> m(1.0, 2.0);
    float v = static_cast<float>(std::ldexp(m(rng), e(rng)));
    return (rng() & 1) ? -v : v;
}
}  // namespace

TEST(Fixed, ConversionsRoundAsSpecified) {
    struct { float in; int32_t raw; } cases[] = {
        {0.5f / 4096, 1}, {-0.5f / 4096, -1}, {0.0f, 0}, {-0.0f, 0}, {1.5f, 6144},
        {-1.5f, -6144}, {0.1f, 410}, {-0.1f, -410}, {0.25f / 4096, 0}, {-0.25f / 4096, 0},
    };
    for (auto c : cases) EXPECT_EQ(Fixed(c.in).raw(), c.raw) << c.in;
    EXPECT_EQ(Fixed(3).raw(), 12288);
    EXPECT_EQ(Fixed(-2).raw(), -8192);
    EXPECT_EQ(Fixed(524288).raw(), INT32_MIN);  // low 32 bits
    EXPECT_EQ(Fixed::fromRaw(-2048).toInt(), -1);
    EXPECT_EQ(Fixed::fromRaw(2048).toInt(), 0);
    EXPECT_FLOAT_EQ(Fixed::fromRaw(6144).toFloat(), 1.5f);
}

// Where the single-precision sum itself rounds, and beyond 32 and 64 bits.
TEST(Fixed, ConversionFromFloatRoundsTheSumInSinglePrecision) {
    struct { float in; int32_t raw; } cases[] = {
        {8388609.0f / 4096, 8388610},    // 2^23 + 1 + 0.5 is a tie in single precision: to even
        {-8388609.0f / 4096, -8388610},
        {8388610.0f / 4096, 8388610},    // + 0.5 rounds back to the even value
        {4194304.5f / 4096, 4194305},    // below 2^23 the sum is exact: half away from zero
        {-4194304.5f / 4096, -4194305},
        {524288.0f, INT32_MIN},          // 2^31: low 32 bits of the 64-bit value
        {-524288.0f, INT32_MIN},
        {1048576.0f, 0},                 // 2^32
        {1048576.0f + 0.25f, 1024},
        {1e30f, -1},                     // beyond 64 bits: the largest 64-bit value
        {-1e30f, 0},                     // the smallest 64-bit value
        {std::numeric_limits<float>::infinity(), -1},
        {-std::numeric_limits<float>::infinity(), 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (auto c : cases) EXPECT_EQ(Fixed(c.in).raw(), c.raw) << c.in;
    EXPECT_EQ(Fixed(static_cast<double>(0.1)).raw(), 410);  // through single precision
}

TEST(Fixed, ConversionsAgreeWithTheRulesOverRandomValues) {
    std::mt19937 rng(2101);
    for (int i = 0; i < 200000; ++i) {
        // Mostly the 32-bit range, some far beyond it, some tiny.
        const float f = randomFloat(rng, i % 10 == 0 ? -40 : -14, i % 10 == 1 ? 70 : 19);
        ASSERT_EQ(Fixed(f).raw(), refFromFloat(f)) << f;

        const int32_t raw = static_cast<int32_t>(rng());
        ASSERT_EQ(Fixed::fromRaw(raw).toInt(), refToInt(raw)) << raw;
        ASSERT_EQ(Fixed::fromRaw(raw).toFloat(), static_cast<float>(static_cast<double>(raw) / 4096.0)) << raw;

        const int32_t n = static_cast<int32_t>(rng()) >> (rng() % 32);
        ASSERT_EQ(Fixed(n).raw(), low32(static_cast<__int128>(n) * 4096)) << n;

        const int32_t b = static_cast<int32_t>(rng());
        ASSERT_EQ((Fixed::fromRaw(raw) + Fixed::fromRaw(b)).raw(), low32(static_cast<__int128>(raw) + b));
        ASSERT_EQ((Fixed::fromRaw(raw) - Fixed::fromRaw(b)).raw(), low32(static_cast<__int128>(raw) - b));
        ASSERT_EQ((-Fixed::fromRaw(raw)).raw(), low32(-static_cast<__int128>(raw)));
        ASSERT_EQ(Fixed::fromRaw(raw) < Fixed::fromRaw(b), raw < b);
    }
}

TEST(Fixed, ProductRoundsHalfUpAndWraps) {
    EXPECT_EQ((Fixed(1.5f) * Fixed(1.0f)).raw(), 6144);
    EXPECT_EQ((Fixed::fromRaw(-3) * Fixed(0.5f)).raw(), -1);
    EXPECT_EQ((Fixed::fromRaw(3) * Fixed(0.5f)).raw(), 2);
    EXPECT_EQ((Fixed::fromRaw(-1) * Fixed(0.5f)).raw(), 0);
    EXPECT_EQ((Fixed::fromRaw(INT32_MAX) * Fixed::fromRaw(8192)).raw(), -2);
    std::mt19937 rng(1234);
    for (int i = 0; i < 100000; ++i) {
        int32_t a = static_cast<int32_t>(rng()), b = static_cast<int32_t>(rng());
        if (i % 3 == 0) b >>= 16;
        ASSERT_EQ((Fixed::fromRaw(a) * Fixed::fromRaw(b)).raw(), refMul(a, b)) << a << " " << b;
    }
}

TEST(Fixed, QuotientTruncatesTowardZero) {
    EXPECT_EQ((Fixed::fromRaw(4096) / Fixed::fromRaw(12288)).raw(), 1365);
    EXPECT_EQ((Fixed::fromRaw(-4096) / Fixed::fromRaw(12288)).raw(), -1365);
    std::mt19937 rng(99);
    for (int i = 0; i < 100000; ++i) {
        int32_t a = static_cast<int32_t>(rng()), b = static_cast<int32_t>(rng()) >> (rng() % 31);
        if (b == 0) continue;
        ASSERT_EQ((Fixed::fromRaw(a) / Fixed::fromRaw(b)).raw(), refDiv(a, b)) << a << " " << b;
    }
}

TEST(Fixed, ZeroDivisorSaturatesBySignOfDividend) {
    EXPECT_EQ((Fixed(3) / Fixed(0)).raw(), INT32_MAX);
    EXPECT_EQ((Fixed(-3) / Fixed(0)).raw(), INT32_MIN);
    EXPECT_EQ((Fixed(0) / Fixed(0)).raw(), 0);
}

TEST(Fixed, SumsWrap) {
    EXPECT_EQ((REAL_MAX + EPSILON).raw(), INT32_MIN);
    EXPECT_EQ((-REAL_MIN).raw(), INT32_MIN);
}

// GL's 16.16 format: the value times 16, kept to its low 32 bits (the
// reference multiplies in 128 bits), for whole numbers, fractions, negatives and
// values past GL's range, which wrap as the game's sums do.
TEST(GLFixed, IsTheValueTimesSixteenWrappedTo32Bits) {
    const int32_t values[] = {0,          1,          4096,       -4096,       6144,      -1,
                              0x07ffffff, 0x08000000, 0x10000000, -0x08000000, INT32_MIN, INT32_MAX};
    for (int32_t v : values) {
        const int32_t expected = low32(static_cast<__int128>(v) * 16);
        EXPECT_EQ(toGLFixed(v), expected) << v;
        EXPECT_EQ(toGLFixed(Fixed::fromRaw(v)), expected) << v;
    }
    EXPECT_EQ(toGLFixed(4096), 65536);
    EXPECT_EQ(toGLFixed(Fixed(1.5f)), 98304);
    EXPECT_EQ(toGLFixed(-6144), -98304);
    EXPECT_EQ(toGLFixed(0x08000000), INT32_MIN);
}

TEST(Constants, EachIsItsValueTimes4096RoundedToNearest) {
    struct { Fixed c; double value; } table[] = {
        {PI, M_PI}, {PI2, 2 * M_PI}, {PI_DIV_2, M_PI / 2}, {PI_DIV_3, M_PI / 3}, {PI_DIV_4, M_PI / 4},
        {PI_DIV_180, M_PI / 180}, {PI_INVDIV_180, 180 / M_PI}, {REAL_ZERO, 0}, {REAL_ONE_HALF, 0.5},
        {REAL_ONE, 1}, {REAL_TWO, 2}, {REAL_THREE, 3}, {REAL_0_0_0_1, 0.001}, {REAL_0_0_0_2, 0.002},
        {REAL_0_0_0_3, 0.003}, {REAL_0_0_1, 0.01}, {REAL_0_0_2, 0.02}, {REAL_0_0_3, 0.03},
        {REAL_0_1, 0.1}, {REAL_0_2, 0.2}, {REAL_0_3, 0.3}, {REAL_0_4, 0.4}, {REAL_0_5, 0.5},
        {REAL_0_6, 0.6}, {REAL_0_7, 0.7}, {REAL_0_8, 0.8}, {REAL_0_9, 0.9}, {REAL_1_0, 1},
        {REAL_2_0, 2}, {REAL_3_0, 3}, {REAL_4_0, 4}, {REAL_5_0, 5}, {REAL_6_0, 6}, {REAL_7_0, 7},
        {REAL_8_0, 8}, {REAL_9_0, 9}, {REAL_10_0, 10}, {REAL_100_0, 100}, {REAL_135_0, 135},
        {REAL_150_0, 150}, {REAL_255_0, 255}, {REAL_1000_0, 1000}, {EPSILON, 1.0 / 4096},
    };
    for (auto& t : table) EXPECT_EQ(t.c.raw(), static_cast<int32_t>(std::llround(t.value * 4096))) << t.value;
    EXPECT_EQ(REAL_MAX.raw(), 0x7FFFFFFF);
    EXPECT_EQ(REAL_MIN.raw(), INT32_MIN);
    EXPECT_EQ(LARGE_ONE, 4096);
    EXPECT_EQ(LARGE_MIN, INT64_MIN);
}

TEST(Boolean, ConstantsCompareByValue) {
    Boolean b = True;
    EXPECT_TRUE(static_cast<bool>(b));
    EXPECT_EQ(b, True);
    EXPECT_NE(b, False);
    EXPECT_EQ(True.value(), 1);
    EXPECT_EQ(False.value(), 0);
}
