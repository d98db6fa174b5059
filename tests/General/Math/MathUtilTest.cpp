// The framework's seeded generator (sequence, ranges, both seeds) and the
// numeric helpers (rotation, cross product, cosine, point-segment distance,
// YUV converters), against references written from the rules: 64-bit
// integer generator steps, 128-bit fixed-point products and double precision.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <vector>

#include "General/Math/Constants.h"
#include "General/Math/Math3DRandom.h"
#include "General/Math/MathUtil.h"
#include "tests/General/Math/MathRef.h"

using Math3D::vec2;

namespace {
Fixed R(int32_t raw) { return Fixed::fromRaw(raw); }
vec2 V2(int32_t x, int32_t y) { return vec2(R(x), R(y)); }
// One unit is 4096 raw.
constexpr int32_t ONE = 4096;

// One generator step in 64-bit arithmetic reduced modulo 2^32.
uint32_t nextSeed(uint32_t s) { return static_cast<uint32_t>((uint64_t(s) * 214013u + 2531011u) % 4294967296u); }
int64_t refInt(uint32_t s, int64_t a, int64_t b) {
    // The state is tempered by xor with its top 17 bits before use.
    const uint64_t r = s ^ (s >> 15);
    // The range size is taken modulo 2^32. Empty ranges like {7, 6} and the full int range give 0,
    // which means no modulo at all; a reversed range like {10, 3} gives 2^32 - 6.
    const uint64_t size = uint64_t(b - a + 1) % 4294967296u;
    return mref::low32(a + int64_t(size == 0 ? r : r % size));
}
// Only the top 16 bits are used. 0xFFFF gives (2^32 - 1) / 2^32, which rounds to 1.0 in float.
float refUnit(uint32_t s) { return float(s >> 16) * (65537.0f / 4294967296.0f); }
// The seed that the next step turns into target (214013 is odd, so invertible).
uint32_t seedBefore(uint32_t target) {
    uint32_t inv = 1;
    // Starting from 1, which is correct in the low bit because the multiplier is odd, each step
    // doubles the number of correct low bits, so five steps cover all 32.
    for (int i = 0; i < 5; ++i) inv *= 2u - 214013u * inv;  // Newton iteration for the inverse mod 2^32
    // Subtracting the increment and multiplying by the inverse undoes one step.
    return (target - 2531011u) * inv;
}
}  // namespace

TEST(FrameworkRandom, UnitConstantBits) {
    // This pins the exact float value of the scale factor, so the float draws below can be
    // compared for equality.
    EXPECT_EQ(std::bit_cast<uint32_t>(65537.0f / 4294967296.0f), 0x37800080u);
}

TEST(FrameworkRandom, FirstDrawAfterSeedZero) {
    // From seed 0 one step leaves just the increment, and the stored seed is the state after that
    // step.
    Math3D::Random_Seed(0);
    EXPECT_EQ(Math3D::Random_Int(0, 99), int((2531011u ^ (2531011u >> 15)) % 100));
    EXPECT_EQ(g_randomSeed, 2531011u);
}

TEST(FrameworkRandom, SequenceMatchesTheReference) {
    // The ranges include a single value, nearly the full range and a reversed pair.
    struct Range { int a, b; } ranges[] = {{0, 99}, {-5, 5}, {5, 5}, {1, 6}, {-2000000000, 2000000000}, {10, 3}};
    Math3D::Random_Seed(12345);
    uint32_t s = 12345;
    for (int i = 0; i < 600; ++i) {
        const Range& r = ranges[i % 6];
        s = nextSeed(s);
        const int got = Math3D::Random_Int(r.a, r.b);
        ASSERT_EQ(got, refInt(s, r.a, r.b)) << i;
        // The bounds are checked only for ordered ranges; the reversed one can return anything.
        if (r.a <= r.b) {
            EXPECT_GE(got, r.a);
            EXPECT_LE(got, r.b);
        }
        if (r.a == 5) {
            EXPECT_EQ(got, 5);
        }
        // Each draw advances the seed by exactly one step.
        ASSERT_EQ(g_randomSeed, s);
    }
    // Float and Fixed draws on the same seed, one step each.
    for (int i = 0; i < 300; ++i) {
        s = nextSeed(s);
        const float u = refUnit(s);
        if (i % 3 == 0) {
            EXPECT_EQ(Math3D::Random_Float(-2.0f, 6.0f), -2.0f + u * (6.0f - -2.0f));
        } else {
            // u is turned into an integer fraction of 4096, rounded half up since u is never
            // negative, then scaled into [a, b] with a rounded product and wrapped.
            const int64_t f = int64_t(u * 4096.0f + 0.5f);
            const int32_t a = -3 * ONE + i, b = 7 * ONE - 5 * i;
            const Fixed expected = R(mref::low32(a + mref::floorDiv(mref::i128(f) * (b - a) + 2048, 4096)));
            // Random_Real and Random_Fixed follow the same rule and the same step.
            EXPECT_EQ(i % 3 == 1 ? Math3D::Random_Real(R(a), R(b)) : Math3D::Random_Fixed(R(a), R(b)), expected) << i;
        }
        ASSERT_EQ(g_randomSeed, s);
    }
}

TEST(FrameworkRandom, EmptyAndFullRangesDrawWithoutDividing) {
    // All three cases make the size wrap to 0, so the draw is a plus the tempered word, with no
    // division by zero.
    struct Case { int a, b; } cases[] = {{7, 6}, {0, -1}, {INT32_MIN, INT32_MAX}};
    for (const Case& c : cases) {
        Math3D::Random_Seed(99);
        const uint32_t s = nextSeed(99);
        EXPECT_EQ(Math3D::Random_Int(c.a, c.b), mref::low32(int64_t(c.a) + (s ^ (s >> 15))));
        EXPECT_EQ(g_randomSeed, s);
        // The second generator has its own state but applies the same rule.
        g_rand_seed = 99;
        EXPECT_EQ(random_int(c.a, c.b), mref::low32(int64_t(c.a) + (s ^ (s >> 15))));
        EXPECT_EQ(g_rand_seed, s);
    }
}

TEST(FrameworkRandom, FixedDrawsReachBothEnds) {
    // seedBefore picks the top 16 bits of the draw. 0x0000 gives u = 0, and 0xFFFF gives u = 1.0,
    // hence f = 4096 and the upper end exactly.
    Math3D::Random_Seed(static_cast<int>(seedBefore(0x0000FFFFu)));
    EXPECT_EQ(Math3D::Random_Fixed(R(0), R(ONE)), R(0));
    Math3D::Random_Seed(static_cast<int>(seedBefore(0xFFFF0000u)));
    EXPECT_EQ(Math3D::Random_Fixed(R(0), R(ONE)), R(ONE));
    Math3D::Random_Seed(static_cast<int>(seedBefore(0xFFFF1234u)));
    // The float draw can reach its upper bound exactly.
    EXPECT_EQ(Math3D::Random_Float(0.0f, 1.0f), 1.0f);
    Math3D::Random_Seed(4);
    // 20000 further draws stay within [0, ONE].
    for (int i = 0; i < 20000; ++i) {
        const Fixed v = Math3D::Random_Fixed(R(0), R(ONE));
        ASSERT_GE(v, R(0));
        ASSERT_LE(v, R(ONE));
    }
}

TEST(FrameworkRandom, SecondGeneratorHasItsOwnSeed) {
    // This seeds the second generator directly.
    g_rand_seed = 0x755AA55Au;  // its value at load
    Math3D::Random_Seed(1);
    uint32_t s = 0x755AA55Au;
    for (int i = 0; i < 50; ++i) {
        s = nextSeed(s);
        if (i % 2 == 0)
            EXPECT_EQ(random_int(-10, 10), refInt(s, -10, 10));
        else
            EXPECT_EQ(random_float(1.0f, 3.0f), 1.0f + refUnit(s) * 2.0f);
    }
    // Drawing from the second generator leaves the first one's seed as set.
    EXPECT_EQ(g_randomSeed, 1u);
}

TEST(NumericUtil, RotationMatchesTheRule) {
    // Rotating (1, 0) by 6434 raw must land within 4 raw units of (0, 1).
    const vec2 quarter = VecRotate(V2(ONE, 0), R(6434));
    EXPECT_NEAR(quarter.x.raw(), 0, 4);
    EXPECT_NEAR(quarter.y.raw(), ONE, 4);
    std::mt19937 rng(2);
    std::uniform_int_distribution<int32_t> coord(-50 * ONE, 50 * ONE), ang(-8 * 12868, 8 * 12868);
    for (int i = 0; i < 500; ++i) {
        const vec2 v = V2(coord(rng), coord(rng));
        const int32_t angle = ang(rng);
        // The angle goes through the rounded-product conversion and the reference degree tables.
        const int32_t deg = mref::mulRound(angle, 234684);
        const int32_t c = mref::cosDegreeRef(deg), s = mref::sinDegreeRef(deg);
        const vec2 got = VecRotate(v, R(angle));
        // x = vx·c - vy·s and y = vx·s + c·vy, each product rounded, each sum wrapped.
        EXPECT_EQ(got.x.raw(), mref::low32(int64_t(mref::mulRound(v.x.raw(), c)) - mref::mulRound(v.y.raw(), s)));
        EXPECT_EQ(got.y.raw(), mref::low32(int64_t(mref::mulRound(v.x.raw(), s)) + mref::mulRound(c, v.y.raw())));
        // And close to the true rotation.
        const double a = angle / 4096.0, x = v.x.toFloat(), y = v.y.toFloat();
        // The result must also be within 0.02 plus 0.2% of the length of the true rotation, taking
        // raw / 4096 as radians.
        EXPECT_NEAR(got.x.toFloat(), x * std::cos(a) - y * std::sin(a), 0.02 + 0.002 * std::hypot(x, y));
        EXPECT_NEAR(got.y.toFloat(), x * std::sin(a) + y * std::cos(a), 0.02 + 0.002 * std::hypot(x, y));
    }
}

TEST(NumericUtil, CrossProductAndCosine) {
    // The 2D cross product is x1·y2 - y1·x2 in raw units, and its sign flips with the operand
    // order.
    EXPECT_EQ(VecCrosssMulti(V2(ONE, 0), V2(0, ONE)), 4096);
    EXPECT_EQ(VecCrosssMulti(V2(0, ONE), V2(ONE, 0)), -4096);
    EXPECT_EQ(VecCrossMulti(VecFx32{1, 2, 3}, VecFx32{4, 5, 6}), 0);
    // A zero vector on either side gives 0 rather than a division by zero.
    EXPECT_EQ(CosThetaBetweenVector(V2(0, 0), V2(ONE, 3)), R(0));
    EXPECT_EQ(CosThetaBetweenVector(V2(ONE, 3), V2(0, 0)), R(0));
    // The result depends only on direction: same is 1.0, perpendicular is 0 and opposite is -1.0,
    // whatever the lengths.
    EXPECT_EQ(CosThetaBetweenVector(V2(3 * ONE, -2 * ONE), V2(3 * ONE, -2 * ONE)), R(ONE));
    EXPECT_EQ(CosThetaBetweenVector(V2(ONE, 0), V2(0, 5 * ONE)), R(0));
    EXPECT_EQ(CosThetaBetweenVector(V2(ONE, 0), V2(-7 * ONE, 0)), R(-ONE));
    std::mt19937 rng(8);
    std::uniform_int_distribution<int32_t> coord(-100 * ONE, 100 * ONE);
    for (int i = 0; i < 1000; ++i) {
        const vec2 a = V2(coord(rng), coord(rng)), b = V2(coord(rng), coord(rng));
        const double ax = a.x.raw() / 4096.0, ay = a.y.raw() / 4096.0, bx = b.x.raw() / 4096.0, by = b.y.raw() / 4096.0;
        const double cross = (ax * by - ay * bx) * 4096;
        // The tolerance is 2 raw units plus 2e-7 of the value.
        EXPECT_NEAR(double(VecCrosssMulti(a, b)), cross, 2 + std::abs(cross) * 2e-7);
        const double cosine = (ax * bx + ay * by) / (std::hypot(ax, ay) * std::hypot(bx, by));
        EXPECT_NEAR(CosThetaBetweenVector(a, b).raw(), cosine * 4096, 2) << i;
    }
}

TEST(NumericUtil, DistanceFromSegment) {
    // The segment runs along y = 1 from x = 1 to x = 5.
    const vec2 s = V2(ONE, ONE), e = V2(5 * ONE, ONE);
    vec2 closest;
    // The projection is clamped to e, and the offset (3, 4) gives a distance of 5.
    EXPECT_EQ(DistancePointSegment(s, e, V2(8 * ONE, 5 * ONE), &closest), R(5 * ONE));  // beyond e
    EXPECT_EQ(closest, e);
    // The projection is clamped to s, and the offset (-3, -4) gives a distance of 5.
    EXPECT_EQ(DistancePointSegment(s, e, V2(-2 * ONE, -3 * ONE), &closest), R(5 * ONE));  // before s
    EXPECT_EQ(closest, s);
    // The point projects inside the segment onto (2, 1), giving a distance of 2.
    EXPECT_EQ(DistancePointSegment(s, e, V2(2 * ONE, 3 * ONE), &closest), R(2 * ONE));
    EXPECT_EQ(closest, V2(2 * ONE, ONE));
    // A zero-length segment measures to its single point, and a null closest pointer is accepted.
    EXPECT_EQ(DistancePointSegment(s, s, V2(4 * ONE, 5 * ONE), nullptr), R(5 * ONE));  // a point segment
    std::mt19937 rng(6);
    std::uniform_int_distribution<int32_t> coord(-20 * ONE, 20 * ONE);
    for (int i = 0; i < 1000; ++i) {
        const vec2 a = V2(coord(rng), coord(rng)), b = V2(coord(rng), coord(rng)), p = V2(coord(rng), coord(rng));
        const double ax = a.x.toFloat(), ay = a.y.toFloat(), dx = b.x.toFloat() - ax, dy = b.y.toFloat() - ay;
        const double px = p.x.toFloat(), py = p.y.toFloat();
        double t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
        // The reference clamps the projection parameter to [0, 1], matching the end cases above.
        t = std::min(1.0, std::max(0.0, t));
        const double cx = ax + t * dx, cy = ay + t * dy;
        const Fixed got = DistancePointSegment(a, b, p, &closest);
        EXPECT_NEAR(got.toFloat(), std::hypot(px - cx, py - cy), 0.01) << i;
        EXPECT_NEAR(closest.x.toFloat(), cx, 0.01);
        EXPECT_NEAR(closest.y.toFloat(), cy, 0.01);
    }
}

namespace {
// A planar 4:2:0 image with random samples.
std::vector<unsigned char> randomYuv(int w, int h, uint32_t seed) {
    std::mt19937 rng(seed);
    // The buffer holds the luma plane, then U, then V, each chroma plane covering 2×2 blocks.
    std::vector<unsigned char> yuv(w * h + 2 * (w / 2) * (h / 2));
    for (unsigned char& c : yuv) c = static_cast<unsigned char>(rng());
    return yuv;
}
// Values are clamped to [0, 255], truncating anything in between.
int clampRef(double v) { return v >= 255 ? 255 : (v < 0 ? 0 : int(v)); }
}  // namespace

TEST(NumericUtil, StudioRangeConverter) {
    struct Case { unsigned char y, u, v, r, g, b; } cases[] = {
        {16, 128, 128, 0, 0, 0}, {235, 128, 128, 255, 255, 255}, {0, 0, 0, 0, 135, 0}, {255, 255, 255, 255, 125, 255},
    };
    for (const Case& c : cases) {
        // A 2×2 image has four luma samples and one U and one V, and the output is prefilled with
        // 7.
        std::vector<unsigned char> yuv = {c.y, c.y, c.y, c.y, c.u, c.v}, rgb(12, 7);
        GenYUV420toRGB888(yuv.data(), rgb.data(), 2, 2);
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(rgb[3 * p], c.r) << int(c.y);
            EXPECT_EQ(rgb[3 * p + 1], c.g) << int(c.y);
            EXPECT_EQ(rgb[3 * p + 2], c.b) << int(c.y);
        }
    }
    const int w = 8, h = 6;
    std::vector<unsigned char> yuv = randomYuv(w, h, 1), rgb(w * h * 3);
    GenYUV420toRGB888(yuv.data(), rgb.data(), w, h);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            // Each 2×2 block shares one chroma sample.
            const int ci = (row / 2) * (w / 2) + col / 2;
            // V starts after the w·h / 4 U samples.
            const double C = yuv[row * w + col] - 16, D = yuv[w * h + ci] - 128, E = yuv[w * h + w * h / 4 + ci] - 128;
            const unsigned char* px = &rgb[3 * (row * w + col)];
            // Each channel adds 128 and then floors the division by 256, which rounds to nearest.
            EXPECT_EQ(px[0], clampRef(std::floor((298 * C + 409 * E + 128) / 256)));
            EXPECT_EQ(px[1], clampRef(std::floor((298 * C - 100 * D - 208 * E + 128) / 256)));
            EXPECT_EQ(px[2], clampRef(std::floor((298 * C + 516 * D + 128) / 256)));
        }
}

TEST(NumericUtil, BlockConverter) {
    const int w = 6, h = 4;
    std::vector<unsigned char> yuv = randomYuv(w, h, 3), rgb(w * h * 3);
    // This converter takes the output first and the input second, the opposite of
    // GenYUV420toRGB888.
    YUV420toRGB888(rgb.data(), yuv.data(), w, h);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            const int ci = (row / 2) * (w / 2) + col / 2;
            // Chroma is centred on 127 and scaled by a factor over 2^20, then floored. The red
            // offset comes from the first chroma plane and the blue offset from the second.
            const double r = std::floor(1477914.0 * (yuv[w * h + ci] - 127) / 1048576.0);
            const double b = std::floor(1865970.0 * (yuv[w * h + w * h / 4 + ci] - 127) / 1048576.0);
            const int Y = yuv[row * w + col];
            const unsigned char* px = &rgb[3 * (row * w + col)];
            EXPECT_EQ(px[0], clampRef(Y + r));
            EXPECT_EQ(px[2], clampRef(Y + b));
            // Green is derived from Y and the two offsets already computed for red and blue.
            EXPECT_EQ(px[1], clampRef(std::floor((1051722.0 * Y - 533725.0 * r - 203424.0 * b) / 1048576.0)));
        }
    // Neutral chroma keeps grey: 1051722 / 2^20 is just above 1.003.
    std::vector<unsigned char> grey = {100, 100, 100, 100, 127, 127}, out(12);
    // Chroma 127 makes both offsets 0, so green is floor(1051722·100 / 2^20) = 100.
    YUV420toRGB888(out.data(), grey.data(), 2, 2);
    EXPECT_EQ(out[0], 100);
    EXPECT_EQ(out[1], 100);
    EXPECT_EQ(out[2], 100);
}

// Both converters must leave the last row and column of a 5×3 image untouched.
TEST(NumericUtil, OddSizesConvertOnlyWholeBlocks) {
    const int w = 5, h = 3;
    std::vector<unsigned char> yuv = randomYuv(w, h, 4);
    for (int pass = 0; pass < 2; ++pass) {
        // The 0xAB fill shows which pixels were never written.
        std::vector<unsigned char> rgb(w * h * 3, 0xAB);
        if (pass == 0)
            YUV420toRGB888(rgb.data(), yuv.data(), w, h);
        else
            GenYUV420toRGB888(yuv.data(), rgb.data(), w, h);
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col) {
                // Only edge pixels are checked; the inner ones are covered by the tests above.
                const bool edge = row == h - 1 || col == w - 1;
                const unsigned char* px = &rgb[3 * (row * w + col)];
                if (edge) {
                    EXPECT_EQ(px[0], 0xAB) << pass << " " << row << " " << col;
                    EXPECT_EQ(px[1], 0xAB);
                    EXPECT_EQ(px[2], 0xAB);
                }
            }
    }
}
