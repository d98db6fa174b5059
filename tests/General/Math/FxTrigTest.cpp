// Angles and trigonometry of the fixed-point library: worked examples,
// accuracy against double precision with tolerances from the table
// resolution, exact sweeps against references written from the lookup
// rules, and the out-of-range arguments that must stay inside the tables.
#include <gtest/gtest.h>

#include <cmath>

#include "General/Math/FxTrig.h"
#include "tests/General/Math/MathRef.h"

using mref::i128;

namespace {
const double kPi = 3.14159265358979323846;
const double kTwo32 = 4294967296.0;

double sinRef(fx32 rad) { return std::sin(rad / 4096.0); }
}  // namespace

TEST(FxTrig, SinCos64Examples) {
    EXPECT_EQ(FX_SinFx64c(6434), INT64_C(1) << 32);
    EXPECT_EQ(FX_SinFx64c(-6434), -(INT64_C(1) << 32));
    EXPECT_EQ(FX_CosFx64c(12868), -(INT64_C(1) << 32));
    EXPECT_EQ(FX_CosFx64c(0), INT64_C(1) << 32);
    EXPECT_EQ(FX_SinFx64c(0), 0);
    EXPECT_EQ(FX_SinFx64c(3217), INT64_C(0xB5050E09));
}

namespace {
typedef unsigned __int128 u128;
const u128 kOne32 = u128(1) << 32;

// Bits 32 to 63 of a product of two values below 2^33.
u128 hi32(u128 p) { return (p >> 32) & 0xFFFFFFFFu; }

// u = hi(x2 c0), then u = hi((1 - u) hi(x2 c)) for the remaining coefficients.
u128 nested(u128 x2, const uint32_t (&c)[4]) {
    u128 u = hi32(x2 * c[0]);
    for (int i = 1; i < 4; ++i) u = hi32((kOne32 - u) * hi32(x2 * c[i]));
    return u;
}

// The 32.32 sine (cosine = false) or cosine from the octant rule.
int64_t sinCos64Ref(fx32 rad, bool cosine) {
    const i128 mag = rad < 0 ? -i128(rad) : i128(rad);
    // a 4/pi in a 64-bit register, shifted right arithmetically by 12.
    const int64_t p = static_cast<int64_t>(mref::floorDiv(mref::low64(mag * 0x145F306DDLL), 4096));
    const uint32_t k = static_cast<uint32_t>(static_cast<uint64_t>(p) >> 32);
    u128 f = static_cast<uint64_t>(p) & 0xFFFFFFFFu;
    if (k % 2 == 1) f = kOne32 - f;
    const bool sineOctant = k % 4 == 0 || k % 4 == 3;
    const bool sineSeries = cosine ? !sineOctant : sineOctant;
    u128 value;
    if (f == kOne32) {
        value = 0xB504F334u;
    } else {
        const u128 x2 = hi32(f * f);
        static const uint32_t sc[4] = {0x02317888u, 0x03C2857Cu, 0x07E54B84u, 0x14ABBCE6u};
        static const uint32_t cc[4] = {0x02D1E41Du, 0x054387ADu, 0x0D28D331u, 0x4EF4F327u};
        value = sineSeries ? hi32(f * (u128(0xC90FDAA2u) - nested(x2, sc))) : kOne32 - nested(x2, cc);
    }
    const bool negate = cosine ? (k + 2) % 8 >= 4 : k % 8 >= 4;
    int64_t v = negate ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
    if (!cosine && rad < 0) v = -v;
    return v;
}
}  // namespace

TEST(FxTrig, SinCos64MatchesTheOctantRule) {
    std::vector<fx32> args = mref::sampleInputs(0x5C64, 20000);
    for (fx32 a = -30000; a <= 30000; ++a) args.push_back(a);
    for (fx32 a : args) {
        ASSERT_EQ(FX_SinFx64c(a), sinCos64Ref(a, false)) << a;
        ASSERT_EQ(FX_CosFx64c(a), sinCos64Ref(a, true)) << a;
    }
}

TEST(FxTrig, SinCos64AccurateUpTo50Radians) {
    // Within one turn the results stay within the stated 2.5e-8 (the worst
    // case, 2.47e-8, is the series error at the octant edge; the worked
    // example sin(3217) is itself 2.44e-8 off).
    for (fx32 a = -25736; a <= 25736; ++a) {
        ASSERT_NEAR(FX_SinFx64c(a) / kTwo32, sinRef(a), 2.5e-8) << a;
        ASSERT_NEAR(FX_CosFx64c(a) / kTwo32, std::cos(a / 4096.0), 2.5e-8) << a;
    }
    // Further out the 4/pi factor's rounding (0.28 units of 2^-32) adds up
    // to 2.6e-9 at 50 radians: the worst case there is 2.72e-8, so the
    // stated 2.5e-8 does not hold for the stated range; the exact bits of
    // the rule (checked above) take precedence.
    const double tol = 2.8e-8;
    std::mt19937 rng(4);
    for (int i = 0; i < 200000; ++i) {
        fx32 a = static_cast<fx32>(rng() % (2 * 50 * 4096 + 1)) - 50 * 4096;
        ASSERT_NEAR(FX_SinFx64c(a) / kTwo32, sinRef(a), tol) << a;
        ASSERT_NEAR(FX_CosFx64c(a) / kTwo32, std::cos(a / 4096.0), tol) << a;
    }
    // Odd symmetry of the sine, even symmetry of the cosine, magnitude at most 1.0.
    for (fx32 a : mref::sampleInputs(5, 2000)) {
        fx32 n = a == INT32_MIN ? a : -a;
        if (a != INT32_MIN) {
            EXPECT_EQ(FX_SinFx64c(n), -FX_SinFx64c(a)) << a;
            EXPECT_EQ(FX_CosFx64c(n), FX_CosFx64c(a)) << a;
        }
        EXPECT_LE(std::llabs(FX_SinFx64c(a)), INT64_C(1) << 32) << a;
        EXPECT_LE(std::llabs(FX_CosFx64c(a)), INT64_C(1) << 32) << a;
    }
}

TEST(FxTrig, AsinAcosExamples) {
    struct { fx32 x; uint16_t asin, acos; } cases[] = {
        {0, 0, 16392}, {2896, 8192, 8200}, {2048, 5472, 10936}, {4096, 16256, 120}, {-4096, 49264, 32648},
    };
    for (auto c : cases) {
        EXPECT_EQ(FX_AsinIdx(c.x), c.asin) << c.x;
        EXPECT_EQ(FX_AcosIdx(c.x), c.acos) << c.x;
    }
    EXPECT_EQ(FX_AsinIdx(-1), 0);
    EXPECT_EQ(FX_AsinIdx(-6), 65520);
    EXPECT_EQ(FX_AcosIdx(4097), 8);
    EXPECT_EQ(FX_AcosIdx(-4097), 32776);
    EXPECT_EQ(FX_AsinIdx(4097), 16384);
}

namespace {
// Table entries from their formula; entry 4096 stands for the full turn.
int32_t sineEntry(int e) { return static_cast<int32_t>(std::lround(4096.0 * std::sin(2 * kPi * (e % 4096) / 4096.0))); }
int32_t cosineEntry(int e) { return static_cast<int32_t>(std::lround(4096.0 * std::cos(2 * kPi * (e % 4096) / 4096.0))); }

// The last probed entry of the binary search for the low 16 bits of x.
int searchRef(fx32 x, bool arcSine) {
    const int32_t v = mref::low16(x);
    int low = arcSine ? (x >= 0 ? 0 : 3072) : (x >= 0 ? 0 : 1024);
    int high = low + 1024;
    int probe = (low + high) / 2;
    while (true) {
        const int32_t t = arcSine ? sineEntry(probe) : cosineEntry(probe);
        if (v == t) break;
        const bool upper = arcSine ? v > t : v < t;  // the cosine column descends
        if (upper) low = probe + 1;
        else high = probe - 1;
        if (high < low) break;
        probe = (low + high) / 2;
    }
    return probe;
}
}  // namespace

TEST(FxTrig, AsinAcosMatchTheSearchRule) {
    std::vector<fx32> args = mref::sampleInputs(0xA5C0, 20000);
    for (fx32 x = -70000; x <= 70000; ++x) args.push_back(x);
    for (fx32 x : args) {
        ASSERT_EQ(FX_AsinIdx(x), (searchRef(x, true) * 16) % 65536) << x;
        ASSERT_EQ(FX_AcosIdx(x), searchRef(x, false) * 16 + 8) << x;
    }
}

TEST(FxTrig, AsinAcosLandOnATableEntryCloseToTheArgument) {
    // Neighbouring entries differ by at most 7 raw units, so the entry the
    // search ends on holds a value within 7 of the argument; its angle then
    // lies within one entry of the exact arc wherever the curve is steep
    // (plus the half entry that the arc cosine adds).
    for (fx32 x = -4096; x <= 4096; ++x) {
        uint16_t s = FX_AsinIdx(x);
        uint16_t c = FX_AcosIdx(x);
        EXPECT_EQ(s % 16, 0);
        EXPECT_EQ(c % 16, 8);
        double sa = static_cast<int16_t>(s) * 2 * kPi / 65536.0;
        double ca = c * 2 * kPi / 65536.0;
        ASSERT_NEAR(4096.0 * std::sin(sa), x, 7.5) << x;
        ASSERT_NEAR(4096.0 * std::cos(ca), x, 7.5 + 3.2) << x;  // half an entry further
        if (std::abs(x) <= 3500) {
            ASSERT_NEAR(sa, std::asin(x / 4096.0), 2 * kPi / 4096 * 1.1) << x;
            ASSERT_NEAR(ca, std::acos(x / 4096.0), 2 * kPi / 4096 * 1.6) << x;
        }
    }
    // Arguments far outside [-1, 1] still end on an entry of the searched quadrant.
    for (fx32 x : mref::sampleInputs(6, 5000)) {
        uint16_t s = FX_AsinIdx(x);
        EXPECT_TRUE(s <= 16384 || s >= 49152) << x;
        uint16_t c = FX_AcosIdx(x);
        EXPECT_TRUE(c >= 8 && c <= 32776) << x;
    }
}

namespace {
// Reference arc tangents: the exact octant of the direction from 128-bit
// comparisons, and T[floor(floor(min 4096 / max) / 32)] from the table
// formula evaluated here in double precision.
struct Unit {
    double scale;  // 4096 for radians, 65536 / (2 pi) for indices
    int32_t half, quarter, eighth;
};
const Unit kRad = {4096.0, 12868, 6434, 3217};
const Unit kIdx = {65536.0 / (2 * kPi), 32768, 16384, 8192};

int32_t tableRef(const Unit& u, i128 p, i128 q) {
    int idx = static_cast<int>((p * 4096 / q) / 32);
    return static_cast<int32_t>(std::lround(u.scale * std::atan(idx / 128.0)));
}

int32_t atan2Ref(const Unit& u, int32_t y, int32_t x) {
    i128 ay = y < 0 ? -i128(y) : i128(y), ax = x < 0 ? -i128(x) : i128(x);
    if (y == 0) return x < 0 ? u.half : 0;
    if (x == 0) return y > 0 ? u.quarter : -u.quarter;
    // Angle of the first-quadrant direction (ax, ay).
    int32_t first = ay < ax ? tableRef(u, ay, ax) : ay == ax ? u.eighth : u.quarter - tableRef(u, ax, ay);
    if (y > 0) return x > 0 ? first : u.half - first;
    return x > 0 ? -first : -u.half + first;
}

int32_t atanRef(const Unit& u, int32_t x) {
    i128 v = x;
    i128 m = v < 0 ? -v : v;
    int32_t r = m < 4096 ? tableRef(u, m, 4096) : m == 4096 ? u.eighth : u.quarter - tableRef(u, (i128(1) << 24) / m, 4096);
    return v < 0 ? -r : r;
}
}  // namespace

TEST(FxTrig, AtanExamples) {
    EXPECT_EQ(FX_Atan(31), 0);
    EXPECT_EQ(FX_Atan(32), 32);
    EXPECT_EQ(FX_Atan(-32), -32);
    EXPECT_EQ(FX_Atan(8192), 4535);
    EXPECT_EQ(FX_AtanIdx(-32), 65455);
    EXPECT_EQ(FX_Atan(4096), 3217);
    EXPECT_EQ(FX_Atan(-4096), -3217);
    EXPECT_EQ(FX_AtanIdx(-4096), 0xE000);
    EXPECT_EQ(FX_Atan2(0, 0), 0);
    EXPECT_EQ(FX_Atan2(0, -5), 12868);
    EXPECT_EQ(FX_Atan2(-1, -1), -9651);
    EXPECT_EQ(FX_Atan2(1, 2), 1899);
    EXPECT_EQ(FX_Atan2(5, -5), 9651);
    EXPECT_EQ(FX_Atan2Idx(5, -5), 24576);
    EXPECT_EQ(FX_Atan2Idx(-1, 0), 49152);
    EXPECT_EQ(FX_Atan2Idx(-2, -1), 44316);
    EXPECT_EQ(FX_Atan2Idx(-3, 3), 57344);
    EXPECT_EQ(FX_Atan2Idx(-3, -3), 40960);
}

TEST(FxTrig, AtanSweepMatchesReference) {
    auto in = mref::sampleInputs(0xA7A2, 400);
    for (fx32 x : in) {
        ASSERT_EQ(FX_Atan(x), mref::low16(atanRef(kRad, x))) << x;
        ASSERT_EQ(FX_AtanIdx(x), static_cast<uint16_t>(atanRef(kIdx, x))) << x;
        for (fx32 y : in) {
            ASSERT_EQ(FX_Atan2(y, x), mref::low16(atan2Ref(kRad, y, x))) << y << "," << x;
            ASSERT_EQ(FX_Atan2Idx(y, x), static_cast<uint16_t>(atan2Ref(kIdx, y, x))) << y << "," << x;
        }
    }
}

TEST(FxTrig, AtanWithinOneTableStep) {
    // The ratio is truncated to multiples of 1/128: at most one step of the
    // table (atan(1/128) = 32 raw radians, 82 index units) plus rounding.
    auto in = mref::sampleInputs(0xBEEF, 300);
    for (fx32 x : in)
        for (fx32 y : in) {
            if (x == 0 && y == 0) continue;
            double exact = std::atan2(static_cast<double>(y), static_cast<double>(x));
            fx32 r = FX_Atan2(y, x);
            double diff = std::remainder(r / 4096.0 - exact, 2 * kPi);
            ASSERT_LE(std::fabs(diff), 33.5 / 4096.0) << y << "," << x;
            // A direction just below the negative x axis gives -H itself.
            EXPECT_TRUE(r >= -12868 && r <= 12868) << y << "," << x;
            double idx = FX_Atan2Idx(y, x) * 2 * kPi / 65536.0;
            ASSERT_LE(std::fabs(std::remainder(idx - exact, 2 * kPi)), 83.5 * 2 * kPi / 65536.0) << y << "," << x;
        }
}

TEST(FxTrig, AtanOfTheMostNegativeArgumentStaysInsideTheTable) {
    // -2^31 has no 32-bit negation; its direction must still come out right.
    struct { fx32 y, x; fx32 rad; uint16_t idx; } cases[] = {
        {INT32_MIN, 3, -6434, 49152},       {INT32_MIN, -3, -6434, 49152},
        {3, INT32_MIN, 12868, 32768},       {-3, INT32_MIN, -12868, 32768},
        {INT32_MIN, INT32_MIN, -9651, 40960}, {INT32_MIN, INT32_MAX, -6434 + 3201, 49152 + 8151},
        {INT32_MIN, 0, -6434, 49152},       {0, INT32_MIN, 12868, 32768},
    };
    for (auto c : cases) {
        EXPECT_EQ(FX_Atan2(c.y, c.x), c.rad) << c.y << "," << c.x;
        EXPECT_EQ(FX_Atan2Idx(c.y, c.x), c.idx) << c.y << "," << c.x;
    }
    EXPECT_EQ(FX_Atan(INT32_MIN), -6434);
    EXPECT_EQ(FX_AtanIdx(INT32_MIN), 49152);
}

TEST(FxTrig, DegreeExamples) {
    const int32_t deg = 4096;
    EXPECT_EQ(sin_degree(Fixed::fromRaw(30 * deg)).raw(), 2048);
    EXPECT_EQ(cos_degree(Fixed::fromRaw(30 * deg)).raw(), 3547);
    EXPECT_EQ(tan_degree(Fixed::fromRaw(30 * deg)).raw(), 2364);
    EXPECT_EQ(cot_degree(Fixed::fromRaw(30 * deg)).raw(), 7094);
    EXPECT_EQ(tan_degree(Fixed::fromRaw(45 * deg)).raw(), 4096);
    EXPECT_EQ(tan_degree(Fixed::fromRaw(89 * deg)).raw(), 236241);
    EXPECT_EQ(sin_degree(Fixed::fromRaw(90 * deg)).raw(), 4096);
    EXPECT_EQ(cos_degree(Fixed::fromRaw(90 * deg)).raw(), 0);
    EXPECT_EQ(sin_degree(Fixed::fromRaw(360 * deg)).raw(), 0);
    EXPECT_EQ(cos_degree(Fixed::fromRaw(360 * deg)).raw(), 4096);
    EXPECT_EQ(sin_degree(Fixed::fromRaw(-30 * deg)).raw(), -2048);
    EXPECT_EQ(cot_degree(Fixed::fromRaw(90 * deg)).raw(), 0);
    EXPECT_EQ(sin_(0x5A0000), 65536);
    EXPECT_EQ(cos_(0), 65536);
}

TEST(FxTrig, DegreeZeroDivisorSaturates) {
    const int32_t deg = 4096;
    EXPECT_EQ(tan_degree(Fixed::fromRaw(90 * deg)).raw(), INT32_MAX);
    EXPECT_EQ(tan_degree(Fixed::fromRaw(-90 * deg)).raw(), INT32_MIN);
    EXPECT_EQ(cot_degree(Fixed::fromRaw(0)).raw(), INT32_MAX);
    EXPECT_EQ(cot_degree(Fixed::fromRaw(180 * deg)).raw(), INT32_MIN);
}


TEST(FxTrig, DegreeSineMatchesRuleAndDoublePrecision) {
    std::mt19937 rng(11);
    std::vector<int32_t> args = mref::sampleInputs(12, 20000);
    for (int i = 0; i < 20000; ++i) args.push_back(static_cast<int32_t>(rng() % (2 * 720 * 65536)) - 720 * 65536);
    for (int32_t a : args) {
        ASSERT_EQ(sin_(a), mref::sin16Ref(a)) << a;
        ASSERT_EQ(cos_(a), mref::sin16Ref(static_cast<int32_t>(static_cast<uint32_t>(a) + 0x5A0000u))) << a;
        double rad = static_cast<double>(a) / 65536.0 * kPi / 180.0;
        // Table rounding (0.5), chord error (0.2) and the truncating shift (1).
        ASSERT_NEAR(sin_(a), 65536.0 * std::sin(rad), 1.7) << a;
    }
    // Fixed-degree functions over the whole 32-bit range (<< 4 wraps).
    for (int32_t d : args) {
        const int32_t s = mref::sinDegreeRef(d), c = mref::cosDegreeRef(d);
        ASSERT_EQ(sin_degree(Fixed::fromRaw(d)).raw(), s) << d;
        ASSERT_EQ(cos_degree(Fixed::fromRaw(d)).raw(), c) << d;
        ASSERT_EQ(tan_degree(Fixed::fromRaw(d)).raw(), mref::quot(i128(s) * 4096, c)) << d;
        ASSERT_EQ(cot_degree(Fixed::fromRaw(d)).raw(), mref::quot(i128(c) * 4096, s)) << d;
    }
    // The most negative argument (-32768 degrees) is the sine of -8 degrees.
    EXPECT_EQ(sin_(INT32_MIN), -mref::sin16Ref(8 << 16));
    // The 16-bit result error (1.7 / 16) plus the truncating shift by 4.
    for (int32_t d = -800 * 4096; d <= 800 * 4096; d += 97) {
        const int32_t s = mref::sinDegreeRef(d), c = mref::cosDegreeRef(d);
        ASSERT_EQ(sin_degree(Fixed::fromRaw(d)).raw(), s) << d;
        ASSERT_EQ(cos_degree(Fixed::fromRaw(d)).raw(), c) << d;
        ASSERT_EQ(tan_degree(Fixed::fromRaw(d)).raw(), mref::quot(i128(s) * 4096, c)) << d;
        ASSERT_EQ(cot_degree(Fixed::fromRaw(d)).raw(), mref::quot(i128(c) * 4096, s)) << d;
        double rad = d / 4096.0 * kPi / 180.0;
        ASSERT_NEAR(sin_degree(Fixed::fromRaw(d)).raw(), 4096.0 * std::sin(rad), 1.2) << d;
        ASSERT_NEAR(cos_degree(Fixed::fromRaw(d)).raw(), 4096.0 * std::cos(rad), 1.2) << d;
        double t = std::tan(rad);
        if (std::fabs(std::remainder(d / 4096.0, 180.0)) <= 60.0) {
            ASSERT_NEAR(tan_degree(Fixed::fromRaw(d)).raw(), 4096.0 * t, 8.0) << d;
        }
        if (std::fabs(std::remainder(d / 4096.0 - 90.0, 180.0)) <= 60.0) {
            ASSERT_NEAR(cot_degree(Fixed::fromRaw(d)).raw(), 4096.0 / t, 8.0) << d;
        }
    }
}
