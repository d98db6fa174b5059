// The fixed-point library's scalar operations: worked examples, a sweep
// against 128-bit reference arithmetic, and the zero-divisor saturation.
#include <gtest/gtest.h>

#include "General/Math/FxMath.h"
#include "tests/General/Math/MathRef.h"

using mref::i128;

TEST(FxMath, MulFuncExamples) {
    // Each expected value is the product plus 2048, shifted down by 12, so halves round toward
    // positive infinity. For example, 6144 (1.5) gives 2 and -6144 gives -1. For 0x7FFFFFFF * 8192
    // the low 32 bits of the result come out as -2.
    struct { fx32 a, b, r; } cases[] = {
        {4096, 4096, 4096}, {3, 2048, 2}, {-3, 2048, -1}, {-1, 2048, 0}, {5, -2048, -2}, {0x7FFFFFFF, 8192, -2},
    };
    for (auto c : cases) EXPECT_EQ(FX_MulFunc(c.a, c.b), c.r) << c.a << " * " << c.b;
}

TEST(FxMath, DivInvModfExamples) {
    // Quotients are a * 4096 / b truncated toward zero: 4096 * 4096 / 12288 = 1365.33 gives 1365,
    // and the negative dividend gives -1365, not -1366.
    EXPECT_EQ(FX_Div(4096, 12288), 1365);
    EXPECT_EQ(FX_Div(-4096, 12288), -1365);
    EXPECT_EQ(FX_Inv(8192), 2048);
    // 2^24 / 3 = 5592405.33 and 2^24 / -7 = -2396745.14, both truncated toward zero.
    EXPECT_EQ(FX_Inv(3), 5592405);
    EXPECT_EQ(FX_Inv(-7), -2396745);
    // Whole units of 4096 are split off toward zero, so both parts keep the sign of the input:
    // -6144 gives -2048 and -4096, not 2048 and -8192.
    struct { fx32 a, frac, ip; } cases[] = {
        {6144, 2048, 4096}, {-6144, -2048, -4096}, {-1, -1, 0}, {-4097, -1, -4096}, {-4096, 0, -4096},
        {0, 0, 0}, {INT32_MIN, 0, INT32_MIN}, {INT32_MAX, 4095, INT32_MAX - 4095},
    };
    for (auto c : cases) {
        // Seeded with a value no case expects, so a case passes only if FX_Modf writes the integer
        // part.
        fx32 ip = 12345;
        EXPECT_EQ(FX_Modf(c.a, &ip), c.frac) << c.a;
        EXPECT_EQ(ip, c.ip) << c.a;
    }
}

TEST(FxMath, Mul32x64cExamples) {
    // The 64-bit factor acts at 2^32 scale, rounded the same way: 3 * 2^31 / 2^32 = 1.5 gives 2,
    // and -1.5 gives -1.
    EXPECT_EQ(FX_Mul32x64cFunc(4096, INT64_C(1) << 32), 4096);
    EXPECT_EQ(FX_Mul32x64cFunc(4096, -(INT64_C(1) << 31)), -2048);
    EXPECT_EQ(FX_Mul32x64cFunc(3, INT64_C(1) << 31), 2);
    EXPECT_EQ(FX_Mul32x64cFunc(-3, INT64_C(1) << 31), -1);
    EXPECT_EQ(FX_Mul32x64cFunc(-1, INT64_C(1) << 31), 0);
}

TEST(FxMath, ZeroDivisorSaturatesToTheDividendSign) {
    EXPECT_EQ(FX_Div(1, 0), INT32_MAX);
    EXPECT_EQ(FX_Div(-1, 0), INT32_MIN);
    EXPECT_EQ(FX_Div(0, 0), 0);
    EXPECT_EQ(FX_DivAsync(INT32_MIN, 0), INT32_MIN);
    EXPECT_EQ(FX_Inv(0), INT32_MAX);
}

TEST(FxMath, SweepMatchesReference) {
    auto in = mref::sampleInputs(0xF00D, 600);
    std::mt19937_64 rng(77);
    for (fx32 a : in) {
        fx32 ip = 0;
        fx32 fr = FX_Modf(a, &ip);
        // The integer part is a multiple of 1.0, both parts share the sign of a and add up to a.
        EXPECT_EQ(static_cast<int64_t>(ip) + fr, static_cast<int64_t>(a)) << a;
        EXPECT_EQ(ip % 4096, 0) << a;
        EXPECT_LT(std::abs(static_cast<int64_t>(fr)), 4096) << a;
        if (a > 0) {
            EXPECT_TRUE(fr >= 0 && ip >= 0) << a;
        }
        if (a < 0 && a != INT32_MIN) {
            EXPECT_TRUE(fr <= 0 && ip <= 0) << a;
        }
        // The rule: the magnitude split at 1.0, both parts given the sign of a.
        const i128 mag = a < 0 ? -i128(a) : i128(a);
        const i128 sign = a < 0 ? -1 : 1;
        EXPECT_EQ(fr, mref::low32(sign * (mag % 4096))) << a;
        EXPECT_EQ(ip, mref::low32(sign * (mag - mag % 4096))) << a;
        EXPECT_EQ(FX_Inv(a), mref::quot(i128(1) << 24, a)) << a;
        for (fx32 b : in) {
            ASSERT_EQ(FX_MulFunc(a, b), mref::mulRound(a, b)) << a << " * " << b;
            ASSERT_EQ(FX_Div(a, b), mref::quot(i128(a) * 4096, b)) << a << " / " << b;
            ASSERT_EQ(FX_DivAsync(a, b), FX_Div(a, b)) << a << " / " << b;
        }
        for (int i = 0; i < 40; ++i) {
            int64_t b = static_cast<int64_t>(rng());
            // Every third draw shifts b down by up to 39 bits, so small multipliers are sampled
            // too.
            if (i % 3 == 1) b >>= (rng() % 40);
            // Low 64 bits of the 96-bit product, plus 2^31, bits 32..63.
            int64_t p = mref::low64(i128(a) * b + (i128(1) << 31));
            ASSERT_EQ(FX_Mul32x64cFunc(a, b), mref::low32(mref::floorDiv(p, i128(1) << 32))) << a << " * " << b;
        }
    }
}
