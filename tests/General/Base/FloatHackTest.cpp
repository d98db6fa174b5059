// FloatHack: the bit tricks against the IEEE-754 rules they stand for, with
// seeded sweeps against the C library's own conversions and roots.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <sstream>
#include <streambuf>

#include "General/Base/FloatHack.h"

namespace {
// Copies the four bytes with memcpy, so a pattern becomes a float, and toBits below reads one
// back, without casting pointers.
float fromBits(uint32_t u) { float f; std::memcpy(&f, &u, 4); return f; }
uint32_t toBits(float f) { uint32_t u; std::memcpy(&u, &f, 4); return u; }

// Position of a finite float on the integer line of all floats, -0.0 = +0.0.
int64_t ordinal(float f) {
    uint32_t u = toBits(f);
    // Maps sign and magnitude onto one signed line: 0x00000001 gives +1, 0x80000001 gives -1, and
    // both zeros give 0. Neighbouring floats then differ by exactly one, which is the distance the
    // ULP sweep measures.
    return (u & 0x80000000u) ? -static_cast<int64_t>(u & 0x7FFFFFFFu) : static_cast<int64_t>(u);
}
}  // namespace

TEST(FloatHack, Classification) {
    // The rows sit on the class borders: both zeros, the smallest and largest denormal magnitudes,
    // the smallest normal, the largest finite value, both infinities, and NaNs with the lowest and
    // the full mantissa. Only the infinity and NaN rows expect valid to be false.
    struct { uint32_t bits; bool nan, inf, denorm, valid; } cases[] = {
        {0x00000000, false, false, false, true},  {0x80000000, false, false, false, true},
        {0x3F800000, false, false, false, true},  {0x00000001, false, false, true, true},
        {0x807FFFFF, false, false, true, true},   {0x00800000, false, false, false, true},
        {0x7F800000, false, true, false, false},  {0xFF800000, false, true, false, false},
        {0x7F800001, true, false, false, false},  {0xFFFFFFFF, true, false, false, false},
        {0x7F7FFFFF, false, false, false, true},
    };
    for (auto c : cases) {
        float f = fromBits(c.bits);
        // std::hex stays set on the failure stream, so a failing row reports its pattern in hex.
        EXPECT_EQ(FloatHack::IsNaN(f), c.nan) << std::hex << c.bits;
        EXPECT_EQ(FloatHack::IsInfinity(f), c.inf) << std::hex << c.bits;
        EXPECT_EQ(FloatHack::IsDenormalized(f), c.denorm) << std::hex << c.bits;
        EXPECT_EQ(FloatHack::IsValid(f), c.valid) << std::hex << c.bits;
    }
    EXPECT_TRUE(FloatHack::TestArchitecture());
}

TEST(FloatHack, SignTricksAndSplitting) {
    EXPECT_EQ(FloatHack::FastAbs(-2.5f), 2.5f);
    // Checks the bits because -0.0f == 0.0f compares true, and only the pattern shows that the
    // sign bit was cleared.
    EXPECT_EQ(toBits(FloatHack::FastAbs(-0.0f)), 0u);
    EXPECT_EQ(FloatHack::Negate(2.5f), -2.5f);
    EXPECT_EQ(toBits(FloatHack::Negate(0.0f)), 0x80000000u);
    EXPECT_EQ(FloatHack::Negate(-1.0f), 1.0f);
    // Arguments are sign, biased exponent, mantissa: sign 1, exponent 128 (2^1), mantissa 0x400000
    // (half the 23-bit field) give -(1.5 x 2) = -3.0.
    EXPECT_EQ(FloatHack::MakeFloat(1, 128, 0x400000), -3.0f);
    // 0x1FF keeps its low 8 bits (0xFF) and 0xFFFFFFFF its low 23, so with sign 0 the result is
    // the all-ones positive pattern 0x7FFFFFFF.
    EXPECT_EQ(toBits(FloatHack::MakeFloat(0, 0x1FF, 0xFFFFFFFF)), 0x7FFFFFFFu);  // fields masked
    uint32_t s, e, m;
    FloatHack::SplitFloat(-3.0f, s, e, m);
    EXPECT_EQ(s, 1u);
    EXPECT_EQ(e, 128u);
    EXPECT_EQ(m, 0x400000u);
    std::mt19937 rng(11);
    for (int i = 0; i < 10000; ++i) {
        // Any 32-bit pattern, NaNs and infinities too, must survive split then make. Patterns are
        // compared rather than values so that NaN != NaN cannot fail a row.
        uint32_t b = rng();
        FloatHack::SplitFloat(fromBits(b), s, e, m);
        EXPECT_EQ(toBits(FloatHack::MakeFloat(s, e, m)), b);
    }
}

TEST(FloatHack, OrderOfBitPatterns) {
    struct { float a, b; bool less, greater; } cases[] = {
        {-2.0f, -1.0f, true, false}, {-1.0f, -2.0f, false, true}, {-0.0f, 0.0f, true, false},
        {0.0f, -0.0f, false, true},  {1.0f, 2.0f, true, false},  {-1.0f, 1.0f, true, false},
        {3.0f, 3.0f, false, false},  {-3.0f, -3.0f, false, false},
    };
    for (auto c : cases) {
        // Both directions are checked, so equal operands must give false twice and -0.0 must order
        // below +0.0.
        EXPECT_EQ(FloatHack::LessThan(c.a, c.b), c.less) << c.a << " " << c.b;
        EXPECT_EQ(FloatHack::GreaterThan(c.a, c.b), c.greater) << c.a << " " << c.b;
    }
    // Apart from the two zeros, the pattern order is the value order.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> d(-1e6f, 1e6f);
    for (int i = 0; i < 20000; ++i) {
        // Every third pair uses one value twice, so the false/false case comes up often.
        float a = d(rng), b = (i % 3 == 0) ? a : d(rng);
        EXPECT_EQ(FloatHack::LessThan(a, b), a < b);
        EXPECT_EQ(FloatHack::GreaterThan(a, b), a > b);
    }
}

TEST(FloatHack, LomontCompareCountsUnitsInTheLastPlace) {
    // The float just above 1.0, one unit in the last place away.
    float next = std::nextafter(1.0f, 2.0f);
    // The two smallest denormals of opposite sign lie at ordinals +1 and -1, 2 apart, so tolerance
    // 2 passes and 1 fails. 1.0 and its neighbour are 1 apart.
    struct { float a, b; int32_t ulps; bool equal; } cases[] = {
        {0.0f, -0.0f, 0, true},  {1.0f, next, 1, true}, {1.0f, next, 0, false},
        {fromBits(1), fromBits(0x80000001), 2, true}, {fromBits(1), fromBits(0x80000001), 1, false},
        {-1.0f, -1.0f, 0, true}, {1.0f, -1.0f, 1000, false},
    };
    for (auto c : cases) EXPECT_EQ(FloatHack::LomontCompare(c.a, c.b, c.ulps), c.equal) << c.a << " " << c.b;
    std::mt19937 rng(7);
    for (int i = 0; i < 50000; ++i) {
        // Neighbours within a few thousand patterns, often across zero.
        int64_t base = static_cast<int64_t>(rng() % 0x7F000000u) * ((rng() & 1) ? 1 : -1);
        // A quarter of the bases lie within 2000 of zero, so the pairs often cross the sign
        // change, where the raw patterns are far apart but the ordinals are close.
        if (i % 4 == 0) base = static_cast<int64_t>(rng() % 4000) - 2000;
        // Stays finite: the largest base magnitude, 0x7EFFFFFF, plus 2000 is still below the
        // infinity pattern 0x7F800000.
        int64_t other = base + static_cast<int64_t>(rng() % 4001) - 2000;
        // Inverts ordinal: a negative ordinal becomes the sign bit plus its magnitude, and 0
        // becomes +0.0.
        auto fromOrdinal = [](int64_t o) {
            return o >= 0 ? fromBits(static_cast<uint32_t>(o)) : fromBits(0x80000000u | static_cast<uint32_t>(-o));
        };
        float a = fromOrdinal(base), b = fromOrdinal(other);
        // Tolerances of 0..2499 against distances of 0..4000, so both outcomes come up often.
        int32_t ulps = static_cast<int32_t>(rng() % 2500);
        int64_t dist = std::llabs(ordinal(a) - ordinal(b));
        EXPECT_EQ(FloatHack::LomontCompare(a, b, ulps), dist <= ulps) << a << " " << b << " " << ulps;
    }
}

TEST(FloatHack, FastRootsStayCloseToTheTrueRoot) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> e(-30.0f, 30.0f);
    for (int i = 0; i < 20000; ++i) {
        // x = 2^e with e in [-30, 30], so all inputs are positive normals spanning about eighteen
        // orders of magnitude.
        float x = std::exp2(e(rng));
        // The reference root is taken in double, so its own rounding is small beside the
        // tolerances.
        double root = std::sqrt(static_cast<double>(x));
        // One Newton step after the magic guess: relative error below 0.18 %.
        EXPECT_NEAR(FloatHack::InvSqrt(x) * root, 1.0, 1.8e-3) << x;
        EXPECT_NEAR(FloatHack::FastSqrt1(x) / root, 1.0, 1.8e-3) << x;
        // Halving the exponent bits alone: within about 6.1 %.
        EXPECT_NEAR(FloatHack::FastSqrt2(x) / root, 1.0, 0.062) << x;
    }
    EXPECT_EQ(FloatHack::FastSqrt1(0.0f), 0.0f);
    EXPECT_EQ(FloatHack::FastSqrt1(fromBits(5)), 0.0f);  // denormals count as zero
    // 4.0 is 0x40800000: (0x40800000 - 0x3F800000) >> 1 = 0x400000, plus 0x3F800000 gives
    // 0x40000000 = 2.0. For 1.0 the difference is 0, so 1.0 comes back.
    EXPECT_EQ(FloatHack::FastSqrt2(4.0f), 2.0f);
    EXPECT_EQ(FloatHack::FastSqrt2(1.0f), 1.0f);
}

TEST(FloatHack, IntegerConversionsRoundToNearestEven) {
    // Exact halves must round to the even integer (2.5 to 2, 3.5 to 4, mirrored for negatives).
    // 4194303 = 2^22 - 1 is the largest magnitude allowed, since the death test below rejects
    // 4194304.
    struct { float x; int32_t toInt; } cases[] = {
        {2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4}, {0.49f, 0}, {-0.51f, -1},
        {4194303.0f, 4194303}, {-4194303.0f, -4194303}, {0.0f, 0}, {-0.0f, 0},
    };
    for (auto c : cases) EXPECT_EQ(FloatHack::FloatToInt(c.x), c.toInt) << c.x;
    EXPECT_EQ(FloatHack::FloatToLong(-1.5f), -2);
    EXPECT_EQ(FloatHack::FloatToLong(2.5f), 2);
    // 2147483520 = 2^31 - 128 is the largest float below 2^31, and -2^31 is exact, so FloatToLong
    // covers the whole int32 range.
    EXPECT_EQ(FloatHack::FloatToLong(2147483520.0f), 2147483520);
    EXPECT_EQ(FloatHack::FloatToLong(-2147483648.0f), INT32_MIN);
    EXPECT_EQ(FloatHack::IntToFloat(-4194303), -4194303.0f);
    EXPECT_EQ(FloatHack::IntToFloat(0), 0.0f);

    std::mt19937 rng(13);
    // small stays inside the FloatToInt range. wide reaches near the int32 limits: 2.1e9 < 2^31.
    std::uniform_real_distribution<float> small(-4194303.0f, 4194303.0f), wide(-2.1e9f, 2.1e9f);
    std::uniform_int_distribution<int32_t> ints(-4194303, 4194303);
    for (int i = 0; i < 50000; ++i) {
        float s = small(rng);
        // Doubling, rounding and halving snap odd iterations to multiples of 0.5, so ties come up
        // often. nearbyint under the default rounding mode breaks ties to even.
        if (i % 2) s = std::ldexp(std::round(std::ldexp(s, 1)), -1) ;  // many exact halves
        EXPECT_EQ(FloatHack::FloatToInt(s), static_cast<int32_t>(std::nearbyint(s))) << s;
        float w = wide(rng);
        EXPECT_EQ(FloatHack::FloatToLong(w), static_cast<int32_t>(std::nearbyint(static_cast<double>(w)))) << w;
        EXPECT_EQ(FloatHack::FloatToLong(s), static_cast<int32_t>(std::nearbyint(s))) << s;
        int32_t n = ints(rng);
        EXPECT_EQ(FloatHack::IntToFloat(n), static_cast<float>(n)) << n;
    }
}

TEST(FloatHack, BinaryLogarithms) {
    // The smallest denormal is 2^-149. The exact form finds that, while IntLog2 reads only the
    // exponent field: 0 - 127 = -127.
    EXPECT_EQ(FloatHack::IntLog2Exact(fromBits(1)), -149);
    EXPECT_EQ(FloatHack::IntLog2(fromBits(1)), -127);
    EXPECT_EQ(FloatHack::IntLog2(1.0f), 0);
    // 0.75 = 1.5 x 2^-1, so the floor exponent is -1.
    EXPECT_EQ(FloatHack::IntLog2(0.75f), -1);
    // 0x400000 is the top mantissa bit of a denormal: 2^-1 x 2^-126 = 2^-127.
    EXPECT_EQ(FloatHack::IntLog2Exact(fromBits(0x400000)), -127);
    std::mt19937 rng(17);
    for (int i = 0; i < 20000; ++i) {
        // Patterns below 0x7F800000 are the non-negative finite floats. Zero is skipped because
        // IntLog2 asserts fval > 0.
        float x = fromBits(rng() % 0x7F800000u);
        if (x == 0.0f) continue;
        EXPECT_EQ(FloatHack::IntLog2Exact(x), std::ilogb(x)) << x;
        // IntLog2 matches ilogb only for normals; denormals all give -127 as above.
        if (!FloatHack::IsDenormalized(x)) {
            EXPECT_EQ(FloatHack::IntLog2(x), std::ilogb(x)) << x;
        }
    }
}

TEST(FloatHack, Clamps) {
    struct { float x, nonneg, unit; } cases[] = {
        {2.0f, 2.0f, 1.0f}, {-3.0f, 0.0f, 0.0f}, {0.25f, 0.25f, 0.25f}, {-0.0f, 0.0f, 0.0f},
        {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f},
    };
    for (auto c : cases) {
        EXPECT_EQ(FloatHack::ClampNonnegative(c.x), c.nonneg) << c.x;
        // The sign bit of the result must be clear, so -0.0 has to come back as +0.0, which
        // comparing values cannot show.
        EXPECT_EQ(toBits(FloatHack::ClampNonnegative(c.x)) >> 31, 0u) << c.x;
        EXPECT_EQ(FloatHack::Clamp01(c.x), c.unit) << c.x;
    }
    struct { float x, a, b, out; } ab[] = {
        {5.0f, 2.0f, 4.0f, 4.0f}, {1.0f, 2.0f, 4.0f, 2.0f}, {3.0f, 2.0f, 4.0f, 3.0f}, {-1.0f, -2.0f, 0.0f, -1.0f},
    };
    // Below A gives A, above B gives B, inside passes unchanged; the last row lies inside a
    // negative range.
    for (auto c : ab) EXPECT_EQ(FloatHack::ClampAB(c.x, c.a, c.b), c.out) << c.x;
}

TEST(FloatHack, DumpFloatWritesValueHexAndDecimal) {
    std::ostringstream out;
    FloatHack::DumpFloat(1.0f, out);
    FloatHack::DumpFloat(-2.0f, out);
    out << 255;
    // Each line holds the value, a tab and space, the hex pattern, a tab and space, the pattern as
    // a signed 32-bit decimal (0xc0000000 is -1073741824), then a newline. The trailing 255 shows
    // the stream is left in decimal.
    EXPECT_EQ(out.str(), "1\t 3f800000\t 1065353216\n-2\t c0000000\t -1073741824\n255");
}

namespace {
// Keeps the first `limit` characters and then refuses more, which turns the
// stream bad so the rest of a long listing costs nothing.
class LimitedBuf : public std::streambuf {
public:
    // No put area is ever set, so each character reaches overflow one at a time.
    explicit LimitedBuf(size_t limit) : mLimit(limit) {}
    std::string text;
protected:
    int overflow(int c) override {
        if (c == traits_type::eof() || text.size() >= mLimit) return traits_type::eof();
        text.push_back(static_cast<char>(c));
        return c;
    }
private:
    size_t mLimit;
};
}  // namespace

TEST(FloatHack, NumberLineListsTheSectionsInOrder) {
    // Only 4096 characters are kept, so every heading and sample line checked below must appear
    // within them.
    LimitedBuf buf(4096);
    std::ostream out(&buf);
    FloatHack::MakeNumberLine(out);
    const std::string& t = buf.text;
    const char* headings[] = {"Negative NaNs\n", "\nNegative infinity\n", "\nNegative normalized\n",
                              "\nNegative denormalized\n", "\nNegative zero\n", "\nPositive zero\n",
                              "\nPositive denormalized\n", "\nPositive normalized\n", "\nPositive infinity\n",
                              "\nPositive NaNs\n", "\nEXTRA***********************\n"};
    // Each heading is searched from where the previous one was found, so the loop checks the order
    // as well as presence.
    size_t at = 0;
    for (const char* h : headings) {
        size_t found = t.find(h, at);
        ASSERT_NE(found, std::string::npos) << h;
        at = found;
    }
    // 0xff800000 read as int32 is -8388608. The zero search below also matches a line printed as
    // "-0".
    EXPECT_NE(t.find("\t ff800000\t -8388608\n"), std::string::npos);
    EXPECT_NE(t.find("\t 7f7fffff\t 2139095039\n"), std::string::npos);
    EXPECT_NE(t.find("0\t 80000000\t -2147483648\n"), std::string::npos);
    // The scan starts at positive infinity; this C library prints no "Q" marker.
    EXPECT_NE(t.find("\nEXTRA***********************\ninf\t 7f800000\t 2139095040\n"), std::string::npos);
}

TEST(FloatHack, FastRootsFollowTheirBitRules) {
    // Each single-precision step of the rule rounded once: float(double(a) op double(b)).
    auto mulF = [](float a, float b) { return static_cast<float>(static_cast<double>(a) * b); };
    auto subF = [](float a, float b) { return static_cast<float>(static_cast<double>(a) - b); };
    std::mt19937 rng(19);
    // The edges first: zeros, the least denormal and normal, the largest
    // finite, the infinities, a NaN of each sign.
    const uint32_t edges[] = {0x00000000u, 0x80000000u, 0x00000001u, 0x00800000u, 0x7F7FFFFFu,
                              0x7F800000u, 0xFF800000u, 0x7FC00000u, 0xFFC00000u};
    const int kEdges = static_cast<int>(std::size(edges));
    for (int i = 0; i < 200000 + kEdges; ++i) {
        uint32_t b = i < kEdges ? edges[i] : rng();
        // Odd random iterations clear the sign bit, so about half of them get past the root checks
        // further down.
        if (i >= kEdges && i % 2) b &= 0x7FFFFFFFu;  // half of them non-negative
        float x = fromBits(b);
        int32_t sb = static_cast<int32_t>(b);
        // 0x5F375A86 - (bits >> 1), the shift arithmetic (a negative pattern brings in ones).
        int32_t shifted = sb < 0 ? static_cast<int32_t>((b >> 1) | 0x80000000u) : sb / 2;
        // Subtracts in int64 and keeps the low 32 bits, so the result wraps.
        float y = fromBits(static_cast<uint32_t>(0x5F375A86 - static_cast<int64_t>(shifted)));
        // One Newton step, y(1.5 - ((0.5x)y)y), grouped the way the bit rule is checked.
        float expect = mulF(y, subF(1.5f, mulF(y, mulF(mulF(0.5f, x), y))));
        float got = FloatHack::InvSqrt(x);
        // NaN results are compared by class only, since their payload bits may differ.
        if (std::isnan(expect)) {
            ASSERT_TRUE(std::isnan(got)) << std::hex << b;
        } else {
            ASSERT_EQ(toBits(got), toBits(expect)) << std::hex << b;
        }
        if (sb < 0 || std::isnan(x)) continue;  // the roots assert a non-negative argument
        // The biased exponent field; the sign bit is zero on this path.
        uint32_t exponent = b >> 23;
        // Never NaN: for +inf the step gives -inf, and x times it -inf.
        float root1 = exponent == 0 ? 0.0f : mulF(x, expect);
        ASSERT_EQ(toBits(FloatHack::FastSqrt1(x)), toBits(root1)) << std::hex << b;
        // ((bits - 0x3F800000) >> 1, arithmetic) + 0x3F800000.
        int64_t half = static_cast<int64_t>(b) - 0x3F800000;
        // Floor division by 2, matching an arithmetic shift for negative differences: -3 gives
        // -((3 + 1) / 2) = -2.
        half = half < 0 ? -((-half + 1) / 2) : half / 2;
        ASSERT_EQ(toBits(FloatHack::FastSqrt2(x)), static_cast<uint32_t>(half + 0x3F800000)) << std::hex << b;
    }
}

TEST(FloatHackDeathTest, Assertions) {
    // Each death test matches text of the failed assertion's message.
    EXPECT_DEATH(FloatHack::FastSqrt1(-1.0f), "fval >= 0");
    EXPECT_DEATH(FloatHack::FastSqrt2(-1.0f), "fval >= 0");
    EXPECT_DEATH(FloatHack::IntLog2(0.0f), "fval > 0");
    EXPECT_DEATH(FloatHack::IntLog2Exact(-1.0f), "fval > 0");
    EXPECT_DEATH(FloatHack::ClampAB(1.0f, 2.0f, 2.0f), "A < B");
    // One past the allowed magnitude 2^22 - 1 on each side; the message only has to contain
    // "FloatHack".
    EXPECT_DEATH(FloatHack::FloatToInt(4194304.0f), "FloatHack");
    EXPECT_DEATH(FloatHack::IntToFloat(-4194304), "FloatHack");
}
