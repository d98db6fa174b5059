// The racing engine's inline arithmetic and free math helpers against their
// rules: saturating product, guarded division, single-precision conversion,
// index helpers, the quadratic solver and the angle helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "Reference.h"
#include "RacingEngine/Common/RacingMath.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {
int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}
}  // namespace

TEST(RacingMath, MulFx32RoundsHalfUpAndSaturates) {
    struct { fx32 a, b, r; } cases[] = {
        {-2147483647 - 1, 8192, INT32_MIN}, {-1, 2048, 0}, {3, 2048, 2}, {-3, 2048, -1},
        {2147483647, 8192, 2147483647},     {4096, 4096, 4096}, {0, INT32_MIN, 0},
        {INT32_MIN, INT32_MIN, INT32_MAX},  {INT32_MIN, INT32_MAX, INT32_MIN},
        {INT32_MAX, 4096, INT32_MAX}, {INT32_MIN, 4096, INT32_MIN},
    };
    for (auto c : cases) EXPECT_EQ(gMulFx32(c.a, c.b), c.r) << c.a << " * " << c.b;
    std::mt19937 rng(101);
    for (int i = 0; i < 200000; ++i) {
        fx32 a = ref::anyFx(rng), b = ref::anyFx(rng);
        ASSERT_EQ(gMulFx32(a, b), ref::mulSat(a, b)) << a << " * " << b;
    }
}

TEST(RacingMath, DivFx32TruncatesAndGuardsZero) {
    struct { fx32 a, b, r; } cases[] = {
        {-4096, 12288, -1365}, {4096, 12288, 1365}, {4096, 8192, 2048}, {1, 4096, 1},
        {-1, 8192, 0},         {INT32_MIN, -1, 0},  {8192, 4096, 8192},
    };
    for (auto c : cases) EXPECT_EQ(gDivFx32(c.a, c.b), c.r) << c.a << " / " << c.b;
    std::mt19937 rng(103);
    for (int i = 0; i < 200000; ++i) {
        fx32 a = ref::anyFx(rng), b = ref::anyFx(rng);
        if (b == 0) continue;
        ASSERT_EQ(gDivFx32(a, b), ref::div(a, b)) << a << " / " << b;
    }
    CaptureStdout();
    fx32 r1 = gDivFx32(4096, 0);
    fx32 r2 = gDivFx32(0, 0);
    std::string out = GetCapturedStdout();
    EXPECT_EQ(r1, 0);
    EXPECT_EQ(r2, 0);
    EXPECT_EQ(countOf(out, "Error! Division by zero!!!\n"), 2) << out;
}

TEST(RacingMath, FloatConversionRoundsHalfAwayFromZeroAndSaturates) {
    struct { float f; fx32 r; } cases[] = {
        {0.5f / 4096, 1}, {-0.5f / 4096, -1}, {0.0f, 0}, {-0.0f, 0}, {0.49f / 4096, 0}, {1.5f, 6144},
        {1e30f, INT32_MAX}, {-1e30f, INT32_MIN}, {INFINITY, INT32_MAX}, {-INFINITY, INT32_MIN},
        {NAN, 0}, {524288.0f, INT32_MAX}, {-524288.0f, INT32_MIN},
    };
    for (auto c : cases) EXPECT_EQ(gFloatToFx32(c.f), c.r) << c.f;
    std::mt19937 rng(107);
    for (int i = 0; i < 200000; ++i) {
        uint32_t bits = rng();
        float f;
        std::memcpy(&f, &bits, 4);
        if (i % 2) f = static_cast<float>(ref::anyFx(rng)) / 4096.0f + static_cast<float>(rng() % 3) / 8192.0f;
        ASSERT_EQ(gFloatToFx32(f), ref::toFx(f)) << f;
        fx32 c = ref::anyFx(rng);
        ASSERT_EQ(gFx32ToFloat(c), static_cast<float>(static_cast<double>(static_cast<float>(c)) / 4096.0)) << c;
    }
}

TEST(RacingMath, IndexHelpers) {
    EXPECT_EQ(gIndexUnsignedToSigned(32768), 32768);
    EXPECT_EQ(gIndexUnsignedToSigned(32769), -32767);
    EXPECT_EQ(gIndexUnsignedToSigned(65535), -1);
    EXPECT_EQ(gIndexUnsignedToSigned(0), 0);
    EXPECT_EQ(gAcosIdx(5000), FX_AcosIdx(4096));
    EXPECT_EQ(gAcosIdx(-5000), FX_AcosIdx(-4096));
    EXPECT_EQ(gAcosIdx(INT32_MIN), FX_AcosIdx(-4096));
    EXPECT_EQ(gAcosIdx(2896), FX_AcosIdx(2896));
    // Sine and cosine read the table entry of the index: within one entry of the true value.
    for (int idx = 0; idx < 65536; idx += 7) {
        double a = 2 * M_PI * idx / 65536.0, step = 2 * M_PI / 4096;
        EXPECT_LE(std::fabs(gSinIdx(idx) / 4096.0 - std::sin(a)), step + 0.5 / 4096) << idx;
        EXPECT_LE(std::fabs(gCosIdx(idx) / 4096.0 - std::cos(a)), step + 0.5 / 4096) << idx;
        EXPECT_EQ(gSinIdx(idx), gSinIdx(idx & ~15)) << idx;
    }
    EXPECT_EQ(gSinIdx(16384), 4096);
    EXPECT_EQ(gCosIdx(16384), 0);
    EXPECT_EQ(gCosIdx(32768), -4096);
}

TEST(RacingMath, CheckAngleDirection) {
    struct { int a, b; bool r; } cases[] = {
        {4096, 8192, true}, {8192, 4096, false}, {61440, 4096, true}, {28672, 36864, true},
        {61440, 0, false},  {0, 0, true},        {4096, 4096, true},  {60000, 61000, true},
        {20000, 60000, false}, {30000, 40000, true}, {10000, 50000, false}, {40000, 20000, false}, {60000, 20000, true},
    };
    for (auto c : cases) EXPECT_EQ(gCheckAngleDirection(c.a, c.b), c.r ? True : False) << c.a << " " << c.b;
}

TEST(RacingMath, HexDigits) {
    EXPECT_EQ(gHexToNibble('f'), 15);
    EXPECT_EQ(gHexToNibble('F'), 15);
    EXPECT_EQ(gHexToNibble('a'), 10);
    EXPECT_EQ(gHexToNibble('9'), 9);
    EXPECT_EQ(gHexToNibble('G'), 0);
    EXPECT_EQ(gHexToNibble(' '), 0);
    EXPECT_EQ(gNibbleToHex(26), 'A');
    EXPECT_EQ(gNibbleToHex(-1), 'F');
    for (int n = 0; n < 16; ++n) EXPECT_EQ(gHexToNibble(gNibbleToHex(n)), n);
}

TEST(RacingMath, SafeNormalizeRoundsThroughSinglePrecision) {
    struct { VecFx32 in, out; } cases[] = {
        {{12288, 16384, 0}, {2458, 3277, 0}}, {{-12288, -16384, 0}, {-2458, -3277, 0}},
        {{0, 0, 0}, {0, 0, 0}},               {{1, 0, 0}, {4096, 0, 0}},
        {{1, 1, 1}, {2365, 2365, 2365}},      {{5, 0, 0}, {4096, 0, 0}},
    };
    for (auto c : cases) {
        VecFx32 out;
        gSafeNormalize(&c.in, &out);
        EXPECT_EQ(out.x, c.out.x);
        EXPECT_EQ(out.y, c.out.y);
        EXPECT_EQ(out.z, c.out.z);
    }
    std::mt19937 rng(109);
    for (int i = 0; i < 50000; ++i) {
        VecFx32 v = {ref::anyFx(rng), ref::anyFx(rng), ref::anyFx(rng)}, out;
        gSafeNormalize(&v, &out);
        float x = ref::toF(v.x), y = ref::toF(v.y), z = ref::toF(v.z);
        float r = 1.0f / std::sqrt((x * x + y * y) + z * z);
        ASSERT_EQ(out.x, ref::toFx(x * r));
        ASSERT_EQ(out.y, ref::toFx(y * r));
        ASSERT_EQ(out.z, ref::toFx(z * r));
        // In place gives the same.
        gSafeNormalize(&v, &v);
        ASSERT_EQ(v.x, out.x);
    }
}

TEST(RacingMath, CalculateAngleTurnsAboutTheNormal) {
    VecFx32 x = {4096, 0, 0}, y = {0, 4096, 0}, up = {0, 0, 4096}, down = {0, 0, -4096};
    EXPECT_EQ(gCalculateAngle(x, y, up), 16392);
    EXPECT_EQ(gCalculateAngle(x, y, down), 49144);
    EXPECT_EQ(gCalculateAngle(x, x, up), FX_AcosIdx(4096));
    // Random unit vectors in the plane: the index follows the true turning angle.
    std::mt19937 rng(113);
    std::uniform_real_distribution<double> ang(0, 2 * M_PI);
    for (int i = 0; i < 5000; ++i) {
        double a = ang(rng), b = ang(rng);
        VecFx32 va = {fx32(std::lround(4096 * std::cos(a))), fx32(std::lround(4096 * std::sin(a))), 0};
        VecFx32 vb = {fx32(std::lround(4096 * std::cos(b))), fx32(std::lround(4096 * std::sin(b))), 0};
        double turn = std::fmod(b - a + 4 * M_PI, 2 * M_PI);
        double got = gCalculateAngle(va, vb, up) * 2 * M_PI / 65536;
        double diff = std::fabs(std::remainder(got - turn, 2 * M_PI));
        // Near 0 and 180 degrees one raw unit of the cosine spans sqrt(2 / 4096) = 0.022 rad;
        // the rounded unit inputs can add one more such step.
        double tol = 0.045;
        ASSERT_LE(diff, tol) << a << " " << b;
    }
    fx32 cosine;
    int sign;
    VecFx32 tilted = {4096, 0, 2048};
    calculateAngle(tilted, y, up, cosine, sign);
    EXPECT_EQ(cosine, 0);
    EXPECT_EQ(sign, -1);
    VecFx32 minusY = {0, -4096, 0};
    calculateAngle(tilted, minusY, up, cosine, sign);
    EXPECT_EQ(sign, 1);
    calculateAngle(tilted, x, up, cosine, sign);
    EXPECT_EQ(cosine, 4096);
}

TEST(RacingMath, ResolveQuadraticExamples) {
    struct { fx32 a, b, c; bool ok; fx32 x1, x2; } cases[] = {
        {4096, 8192, 4096, true, -4096, -4096}, {0, 8192, 4096, true, -2048, -2048},
        {4096, 4096, -24576, true, 8192, -12288}, {12288, -12288, -24576, true, 8192, -4096},
        {4096, 0, 4096, false, -1, -1},         {0, 0, 4096, false, -1, -1},
        {-4096, 0, 4096, true, -4096, 4096},
    };
    for (auto c : cases) {
        fx32 x1 = -1, x2 = -1;
        EXPECT_EQ(gResolveQuadratic(c.a, c.b, c.c, x1, x2), c.ok ? True : False) << c.a << " " << c.b << " " << c.c;
        EXPECT_EQ(x1, c.x1);
        EXPECT_EQ(x2, c.x2);
    }
    // a = -2^31: 2a wraps to 0, the guarded division reports and gives 0.
    CaptureStdout();
    fx32 x1 = -1, x2 = -1;
    EXPECT_EQ(gResolveQuadratic(INT32_MIN, 0, 4096, x1, x2), True);
    std::string out = GetCapturedStdout();
    EXPECT_EQ(x1, 0);
    EXPECT_EQ(x2, 0);
    EXPECT_EQ(countOf(out, "Error! Division by zero!!!"), 2);
}

TEST(RacingMath, ResolveQuadraticMatchesItsRuleAndDoubleMath) {
    std::mt19937 rng(127);
    for (int i = 0; i < 100000; ++i) {
        // Factors up to 16384.0 in magnitude keep the discriminant exact.
        int32_t range = (i % 2) ? 16384 * 4096 : 64 * 4096;
        std::uniform_int_distribution<int32_t> d(-range, range);
        fx32 a = d(rng), b = d(rng), c = d(rng);
        if (i % 10 == 0) a = 0;
        fx32 x1 = 12345, x2 = 12345;
        Boolean ok = gResolveQuadratic(a, b, c, x1, x2);
        __int128 D = static_cast<__int128>(b) * b - static_cast<__int128>(4) * a * c;
        if (D < 0 || (a == 0 && b == 0)) {
            ASSERT_EQ(ok, False);
            ASSERT_EQ(x1, 12345);
            continue;
        }
        ASSERT_EQ(ok, True);
        if (a == 0) {
            ASSERT_EQ(x1, ref::div(ref::low32(-static_cast<int64_t>(c)), b));
            ASSERT_EQ(x2, x1);
            continue;
        }
        // s = floor(sqrt(D' x 4096)) with D' the discriminant rounded to 12 fraction bits.
        __int128 Dp = ref::floorDiv(D + 2048, 4096);
        int64_t s = static_cast<int64_t>(std::sqrt(static_cast<long double>(Dp) * 4096.0L));
        while (static_cast<__int128>(s) * s > Dp * 4096) --s;
        while (static_cast<__int128>(s + 1) * (s + 1) <= Dp * 4096) ++s;
        int32_t e = ref::low32(static_cast<int64_t>(a) * 2);
        ASSERT_EQ(x1, ref::div(ref::low32(s - static_cast<int64_t>(b)), e)) << a << " " << b << " " << c;
        ASSERT_EQ(x2, ref::div(ref::low32(-s - static_cast<int64_t>(b)), e)) << a << " " << b << " " << c;
        // Against double roots: rounding the discriminant to 12 fraction bits moves its
        // root by at most sqrt(2048) raw, the floor by one more; the quotient truncates.
        double A = a / 4096.0, B = b / 4096.0, C = c / 4096.0;
        double root = std::sqrt(B * B - 4 * A * C);
        double r1 = (root - B) / (2 * A), r2 = (-root - B) / (2 * A);
        double tol = ((std::sqrt(2048.0) + 1) / 4096) / std::fabs(2 * A) + 1.0 / 4096 + 1e-12 * std::fabs(r1 + r2);
        if (std::fabs(r1) < 500000 && std::fabs(r2) < 500000) {
            ASSERT_NEAR(x1 / 4096.0, r1, tol) << a << " " << b << " " << c;
            ASSERT_NEAR(x2 / 4096.0, r2, tol) << a << " " << b << " " << c;
        }
    }
}

TEST(RacingMath, QuadraticSelfCheckTracesFourEquations) {
    CaptureStdout();
    gResolveQuadraticUnitTest();
    std::string out = GetCapturedStdout();
    EXPECT_EQ(countOf(out, "quadratic factors: "), 4);
    EXPECT_EQ(countOf(out, "has roots.\n"), 4);
    EXPECT_EQ(countOf(out, "root 1:"), 4);
    EXPECT_NE(out.find("-3.0000\n"), std::string::npos);
}

TEST(RacingMath, MatrixMultVec33IsATruncatedColumnProduct) {
    std::mt19937 rng(131);
    const fx32 extremes[] = {INT32_MIN, INT32_MAX, INT32_MIN + 1, -1, 1};
    for (int i = 0; i < 50000; ++i) {
        MtxFx33 m;
        for (auto& row : m.m)
            for (auto& e : row) e = ref::anyFx(rng);
        if (i < 2000) {
            // Extreme elements whose three products of up to 2^62 pass the 64-bit range together.
            for (auto& row : m.m)
                for (auto& e : row) e = extremes[rng() % 5];
        }
        VecFx32 v = {ref::anyFx(rng), ref::anyFx(rng), ref::anyFx(rng)}, out;
        if (i < 2000) v = {extremes[rng() % 5], extremes[rng() % 5], extremes[rng() % 5]};
        gMatrixMultVec33(&v, &m, &out);
        fx32 expect[3];
        for (int r = 0; r < 3; ++r)
            expect[r] = ref::low32(ref::floorDiv(static_cast<__int128>(m.m[r][0]) * v.x +
                                                     static_cast<__int128>(m.m[r][1]) * v.y +
                                                     static_cast<__int128>(m.m[r][2]) * v.z, 4096));
        ASSERT_EQ(out.x, expect[0]);
        ASSERT_EQ(out.y, expect[1]);
        ASSERT_EQ(out.z, expect[2]);
        gMatrixMultVec33(&v, &m, &v);  // output may be the input
        ASSERT_EQ(v.x, expect[0]);
        ASSERT_EQ(v.z, expect[2]);
    }
}

TEST(RacingMath, RotateVectorByAxis) {
    VecFx32 in = {4096, 0, 0}, axis = {0, 0, 4096}, out;
    gRotateVectorByAxis(&in, &axis, 16384, &out);
    EXPECT_EQ(out.x, 0);
    EXPECT_EQ(out.y, 4096);
    EXPECT_EQ(out.z, 0);
    VecFx16 small = {-5, 7, -32768};
    VecFx32 wide;
    gVecFx32SetByVecFx16(wide, small);
    EXPECT_EQ(wide.x, -5);
    EXPECT_EQ(wide.y, 7);
    EXPECT_EQ(wide.z, -32768);
}

TEST(RacingMath, PrintsThroughTrace) {
    CaptureStdout();
    gPrintFx32(6144);
    gPrintVecFx32(VecFx32{4096, -2048, 0});
    std::string out = GetCapturedStdout();
    EXPECT_NE(out.find(" 1.5000\n"), std::string::npos) << out;
    EXPECT_NE(out.find(" 1.0000 -0.5000 0.0000\n"), std::string::npos) << out;
}

TEST(RacingMath, ResolveQuadraticWrapsAsItsRuleSaysBeyondTheExactRange) {
    // Any factors: the discriminant wraps at 2^64, D' = (D + 2048) >> 12 wraps too, and
    // the root is taken of ((D' x 2^20) mod 2^64) x 2^32 and divided by 2^20 (ref::quadratic).
    std::mt19937 rng(137);
    int withRoots = 0, byZeroRoots = 0;
    for (int i = 0; i < 100000; ++i) {
        fx32 a = ref::anyFx(rng), b = ref::anyFx(rng), c = ref::anyFx(rng);
        if (i % 16 == 0) a = 0;
        if (i % 16 == 8) a = INT32_MIN;  // doubled, it wraps to 0
        fx32 x1 = 777, x2 = 777;
        CaptureStdout();
        Boolean ok = gResolveQuadratic(a, b, c, x1, x2);
        std::string out = GetCapturedStdout();
        int32_t want1 = 777, want2 = 777;
        const bool found = ref::quadratic(a, b, c, want1, want2);
        ASSERT_EQ(ok, found ? True : False) << a << " " << b << " " << c;
        ASSERT_EQ(x1, want1) << a << " " << b << " " << c;
        ASSERT_EQ(x2, want2) << a << " " << b << " " << c;
        if (!found) continue;
        ++withRoots;
        // Only a doubled a that wraps to 0 divides by zero, once per root.
        const bool byZero = a != 0 && ref::low32(static_cast<int64_t>(a) * 2) == 0;
        if (byZero) {
            ASSERT_EQ(countOf(out, "Error! Division by zero!!!\n"), 2);
            ++byZeroRoots;
        } else {
            ASSERT_TRUE(out.empty()) << out;
        }
    }
    EXPECT_GT(withRoots, 30000);
    EXPECT_GT(byZeroRoots, 100);
}

TEST(RacingMath, RotateVectorByAxisFollowsDoubleMath) {
    std::mt19937 rng(139);
    std::normal_distribution<double> n;
    // Per unit of vector length: the matrix uses the table entry of the index (angle
    // (index >> 4) x 16) with its sine and cosine rounded (half a raw unit); the rounded unit
    // axis (half a raw unit per component) moves the result by about one raw unit; the
    // truncated triple products lose under one raw unit per element and the truncated row
    // product one more, about four in all. One raw unit more covers the rounded input.
    const double tol = 4.0;
    for (int i = 0; i < 20000; ++i) {
        double k[3] = {n(rng), n(rng), n(rng)}, v[3] = {n(rng), n(rng), n(rng)};
        double kl = std::sqrt(k[0] * k[0] + k[1] * k[1] + k[2] * k[2]);
        for (double& c : k) c /= kl;
        VecFx32 axis = {fx32(std::lround(k[0] * 4096)), fx32(std::lround(k[1] * 4096)), fx32(std::lround(k[2] * 4096))};
        VecFx32 in = {fx32(std::lround(v[0] * 4096)), fx32(std::lround(v[1] * 4096)), fx32(std::lround(v[2] * 4096))};
        int index = static_cast<int>(rng() & 0xFFFF);
        VecFx32 out;
        gRotateVectorByAxis(&in, &axis, index, &out);
        double a = ((index >> 4) << 4) * 2 * M_PI / 65536, c = std::cos(a), s = std::sin(a);
        double vin[3] = {in.x / 4096.0, in.y / 4096.0, in.z / 4096.0};
        double d = k[0] * vin[0] + k[1] * vin[1] + k[2] * vin[2];
        double kv[3] = {k[1] * vin[2] - k[2] * vin[1], k[2] * vin[0] - k[0] * vin[2], k[0] * vin[1] - k[1] * vin[0]};
        const fx32 got[3] = {out.x, out.y, out.z};
        double vlen = std::sqrt(vin[0] * vin[0] + vin[1] * vin[1] + vin[2] * vin[2]);
        for (int j = 0; j < 3; ++j) {
            double expect = vin[j] * c + kv[j] * s + k[j] * d * (1 - c);
            ASSERT_NEAR(got[j], expect * 4096, tol * (1 + vlen)) << i << " " << j;
        }
    }
}

TEST(RacingMathDeathTest, RotateVectorByAxisNeedsAllThreeVectors) {
    VecFx32 v = {4096, 0, 0};
    EXPECT_DEATH(gRotateVectorByAxis(nullptr, &v, 0, &v), "in && axis && out");
    EXPECT_DEATH(gRotateVectorByAxis(&v, nullptr, 0, &v), "in && axis && out");
    EXPECT_DEATH(gRotateVectorByAxis(&v, &v, 0, nullptr), "in && axis && out");
}

TEST(RacingMath, CalculateAngleFollowsDoubleMath) {
    std::mt19937 rng(149);
    std::normal_distribution<double> n;
    auto unit = [&](double out[3], VecFx32& fx) {
        double l;
        do {
            for (int j = 0; j < 3; ++j) out[j] = n(rng);
            l = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
        } while (l < 1e-3);
        for (int j = 0; j < 3; ++j) out[j] /= l;
        fx = {fx32(std::lround(out[0] * 4096)), fx32(std::lround(out[1] * 4096)), fx32(std::lround(out[2] * 4096))};
        for (int j = 0; j < 3; ++j) out[(j)] = (&fx.x)[j] / 4096.0;
    };
    int checked = 0;
    for (int i = 0; i < 20000; ++i) {
        double a[3], b[3], nn[3];
        VecFx32 fa, fb, fn;
        unit(a, fa);
        unit(b, fb);
        unit(nn, fn);
        double d = a[0] * nn[0] + a[1] * nn[1] + a[2] * nn[2];
        double p[3] = {a[0] - d * nn[0], a[1] - d * nn[1], a[2] - d * nn[2]};
        double pl = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        if (pl < 0.5) continue;  // a nearly along the normal: the projection is too short to compare
        for (double& c : p) c /= pl;
        double cosine = p[0] * b[0] + p[1] * b[1] + p[2] * b[2];
        double cross[3] = {p[1] * b[2] - p[2] * b[1], p[2] * b[0] - p[0] * b[2], p[0] * b[1] - p[1] * b[0]};
        double turn = cross[0] * nn[0] + cross[1] * nn[1] + cross[2] * nn[2];
        fx32 gotCosine;
        int sign;
        calculateAngle(fa, fb, fn, gotCosine, sign);
        // The rounded dot product and the truncated scaled add move the projection by about
        // one raw unit, doubled at most by normalising a projection of half unit length; the
        // normalisation and the final dot product round once more each (half a raw unit each,
        // for the three components of the dot product).
        ASSERT_NEAR(gotCosine, cosine * 4096, 5.0) << i;
        if (std::fabs(turn) > 0.01) {
            ASSERT_EQ(sign, turn > 0 ? -1 : 1) << i;
            ++checked;
        }
    }
    EXPECT_GT(checked, 10000);
}
