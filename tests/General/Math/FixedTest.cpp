// Fixed conversions, products and quotients against a 64/128-bit reference
// written from the rounding rules; the shared constants against value x 4096.
#include <gtest/gtest.h>
#include <cmath>
#include <random>

#include "General/Math/Boolean.h"
#include "General/Math/Constants.h"
#include "General/Math/Fixed.h"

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
