// Vector functions of the fixed-point library: worked examples, a seeded
// sweep against 128-bit references written from the rounding rules, and
// the accuracy of lengths and normalisation against double precision.
#include <gtest/gtest.h>

#include <cmath>

#include "General/Math/FxVec.h"
#include "tests/General/Math/MathRef.h"

using mref::i128;
typedef unsigned __int128 u128;

// Printed in failure messages (found by argument-dependent lookup).
static std::ostream& operator<<(std::ostream& o, const VecFx32& v) { return o << "(" << v.x << "," << v.y << "," << v.z << ")"; }

namespace {

// floor(sqrt(v)) by a floating estimate corrected in exact integers.
u128 isqrtRef(u128 v) {
    // Radicands here stay below 2^96, so r stays below 2^48 and (r + 1)^2 fits in 128 bits. The
    // two loops correct whatever the long double estimate got wrong.
    u128 r = static_cast<u128>(std::sqrt(static_cast<long double>(v)));
    while (r * r > v) --r;
    while ((r + 1) * (r + 1) <= v) ++r;
    return r;
}

// The sum of squares has 24 fraction bits. The rounded shift leaves 12, the two left shifts add
// 52, and the root then has 32, of which the final shift keeps 12. Example (3*4096, 4*4096, 0):
// 25*2^24 + 2048 gives 102400, whose root scaled by 2^26 is 320*2^26, and >> 20 gives 20480. For
// (2^28, 0, 0), 2^44 << 20 wraps to 0.
int32_t magRef(i128 x, i128 y, i128 z) {
    int64_t sq = mref::low64(x * x + y * y + z * z + 2048);   // 64-bit register
    i128 s = mref::floorDiv(sq, 4096);                         // arithmetic shift
    uint64_t shifted = static_cast<uint64_t>(static_cast<u128>(s) << 20);  // mod 2^64
    u128 radicand = static_cast<u128>(shifted) << 32;
    return mref::low32(static_cast<i128>(isqrtRef(radicand) >> 20));
}

// The reciprocal 2^24 / m is truncated. Example (100, 0, 0): m = 90, inv = 186413, and 100 *
// 186413 / 4096 gives 4551.
VecFx32 normRef(const VecFx32& a) {
    int32_t m = magRef(a.x, a.y, a.z);
    int32_t inv = mref::quot(i128(1) << 24, m);
    return {mref::mulRound(a.x, inv), mref::mulRound(a.y, inv), mref::mulRound(a.z, inv)};
}

// The 32-bit sum wraps, and the root of S << 18 divided by 8 is the root of S with 12 fraction
// bits. Example (4096, 4096, 4096): S = 12288, the root of 12288 << 18 is 56755, and /8 gives
// 7094. Three components of 32767 wrap the sum negative, giving -513.
int32_t mag16Ref(int32_t x, int32_t y, int32_t z) {
    int32_t s = mref::low32(i128(x) * x + i128(y) * y + i128(z) * z + 2048);  // 32-bit register
    i128 S = mref::floorDiv(s, 4096);
    uint32_t s16 = static_cast<uint32_t>(mref::low32(S * 16));
    u128 root = isqrtRef(static_cast<u128>(s16) << 14) / 8;
    return mref::low16(static_cast<i128>(root));
}

// Componentwise equality for the two vector types.
bool eq(const VecFx32& a, const VecFx32& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool eq(const VecFx16& a, const VecFx16& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The grouped triples stop before an incomplete one, and count random vectors with components in
// [-2^24, 2^24) follow, all from the one seed.
std::vector<VecFx32> sampleVectors(uint32_t seed, int count) {
    auto s = mref::sampleInputs(seed, count * 3);
    std::vector<VecFx32> v;
    for (size_t i = 0; i + 2 < s.size(); i += 3) v.push_back({s[i], s[i + 1], s[i + 2]});
    std::mt19937 rng(seed);
    for (int i = 0; i < count; ++i) {
        // Kart-sized vectors: up to a few thousand units in each axis.
        auto r = [&] { return static_cast<fx32>(rng() % (1u << 25)) - (1 << 24); };
        v.push_back({r(), r(), r()});
    }
    return v;
}

}  // namespace

TEST(FxVec, Examples) {
    VecFx32 a{3, 0, 0}, b{2048, 0, 0}, c{-3, 0, 0}, one{4096, 4096, 4096}, half{2048, 2048, 2048};
    // 3 * 2048 + 2048 = 8192, and >> 12 gives 2. With -3 the sum is -4096, giving -1.
    EXPECT_EQ(VEC_DotProduct(&a, &b), 2);
    EXPECT_EQ(VEC_DotProduct(&c, &b), -1);
    // 3 * 2^23 + 2048, shifted by 12, is 6144.5, which floors to 6144.
    EXPECT_EQ(VEC_DotProduct(&one, &half), 6144);

    VecFx32 x{4096, 0, 0}, y{0, 4096, 0}, out;
    VEC_CrossProduct(&x, &y, &out);
    EXPECT_TRUE(eq(out, {0, 0, 4096})) << out;
    // The output aliases the first input.
    VEC_CrossProduct(&x, &y, &x);
    EXPECT_TRUE(eq(x, {0, 0, 4096})) << x;

    VecFx32 v{3, -3, -1}, zero{0, 0, 0}, ones{1, 1, 1};
    // There is no rounding constant here, only a floor. 3 * 2048 / 4096 = 1.5 gives 1, -1.5 gives
    // -2, and -0.5 gives -1.
    VEC_MultAdd(2048, &v, &zero, &out);
    EXPECT_TRUE(eq(out, {1, -2, -1})) << out;
    VEC_MultSubtract(2048, &v, &ones, &out);
    EXPECT_TRUE(eq(out, {0, -3, -2})) << out;
}

// For (1, 1, 1), 3 + 2048 shifts to 0. For (27, 26, 26), 2081 + 2048 = 4129 shifts to 1, whose
// root is 64.
TEST(FxVec, MagAndNormalizeExamples) {
    struct { VecFx32 v; fx32 mag; } mags[] = {
        {{3 * 4096, 4 * 4096, 0}, 20480}, {{4096, 4096, 4096}, 7094}, {{1, 1, 1}, 0}, {{27, 26, 26}, 64},
        {{(1 << 28) - 1, 0, 0}, 268435454}, {{1 << 28, 0, 0}, 0}, {{0x7FFFFFFF, 0, 0}, 268435447},
    };
    for (auto& m : mags) EXPECT_EQ(VEC_Mag(&m.v), m.mag) << m.v;
    // For (40960, 0, 0): inv = 2^24 / 40960 = 409.6, truncated to 409, and 40960 * 409 / 4096 =
    // 4090, so truncation shortens the result.
    struct { VecFx32 in, out; } norms[] = {
        {{3 * 4096, 4 * 4096, 0}, {2457, 3276, 0}}, {{-4096, -4096, -4096}, {-2364, -2364, -2364}},
        {{4096, 0, 0}, {4096, 0, 0}}, {{100, 0, 0}, {4551, 0, 0}}, {{40960, 0, 0}, {4090, 0, 0}},
    };
    for (auto& n : norms) {
        VecFx32 r;
        VEC_Normalize(&n.in, &r);
        EXPECT_TRUE(eq(r, n.out)) << n.in << " -> " << r;
        VEC_Normalize(&n.in, &n.in);  // in place
        EXPECT_TRUE(eq(n.in, n.out)) << n.in;
    }
    VecFx32 p{123456, -7890, 42};
    EXPECT_EQ(VEC_Distance(&p, &p), 0);
}

TEST(FxVec, Fx16Examples) {
    VecFx16 a{4096, 4096, 4096}, b{16384, 16384, 16384}, c{32767, 32767, 32767};
    EXPECT_EQ(VEC_Fx16Mag(&a), 7094);
    EXPECT_EQ(VEC_Fx16Mag(&b), 28377);
    // 3 * 32767^2 passes 2^31, so the 32-bit sum wraps.
    EXPECT_EQ(VEC_Fx16Mag(&c), -513);
    VecFx16 d{23170, 23170, 0}, e{23171, 23171, 0};
    EXPECT_EQ(VEC_Fx16Mag(&d), 32767);
    // A root of 32768 does not fit in 16 bits and reads back as -32768.
    EXPECT_EQ(VEC_Fx16Mag(&e), -32768);
}

TEST(FxVec, NormalizingAZeroVectorDoesNotTrap) {
    // Length 0 saturates the reciprocal instead of dividing by zero.
    VecFx32 z{0, 0, 0}, tiny{26, -26, 0}, out{9, 9, 9};
    VEC_Normalize(&z, &out);
    EXPECT_TRUE(eq(out, {0, 0, 0})) << out;
    VEC_Normalize(&tiny, &out);
    // The squared length 1352 + 2048 shifts to 0, so this vector also has length 0 and takes the
    // same path as the zero vector.
    EXPECT_TRUE(eq(out, normRef(tiny))) << out;
    VecFx16 z16{0, 0, 0}, out16{9, 9, 9};
    VEC_Fx16Normalize(&z16, &out16);
    EXPECT_TRUE(eq(out16, {0, 0, 0}));
}

TEST(FxVec, SweepMatchesReference) {
    auto vs = sampleVectors(0x5EC7, 300);
    auto scalars = mref::sampleInputs(91, 30);
    for (const VecFx32& a : vs) {
        ASSERT_EQ(VEC_Mag(&a), magRef(a.x, a.y, a.z)) << a;
        VecFx32 n;
        VEC_Normalize(&a, &n);
        ASSERT_TRUE(eq(n, normRef(a))) << a << " -> " << n;
        // Every seventh vector serves as b, and scalars are taken with stride 5 from k % 5 to keep
        // the sweep short.
        for (size_t k = 0; k < vs.size(); k += 7) {
            const VecFx32& b = vs[k];
            // The sum plus 2048 is cut to 64 bits before the arithmetic shift, and the result is
            // cut to 32 bits.
            ASSERT_EQ(VEC_DotProduct(&a, &b), mref::low32(mref::floorDiv(mref::low64(i128(a.x) * b.x + i128(a.y) * b.y + i128(a.z) * b.z + 2048), 4096))) << a << b;
            VecFx32 c, r;
            VEC_CrossProduct(&a, &b, &c);
            // Each component is rounded on its own from an exact difference, with no 64-bit cut.
            r = {mref::low32(mref::floorDiv(i128(a.y) * b.z - i128(a.z) * b.y + 2048, 4096)),
                 mref::low32(mref::floorDiv(i128(a.z) * b.x - i128(a.x) * b.z + 2048, 4096)),
                 mref::low32(mref::floorDiv(i128(a.x) * b.y - i128(a.y) * b.x + 2048, 4096))};
            ASSERT_TRUE(eq(c, r)) << a << b;
            VEC_Add(&a, &b, &c);
            ASSERT_TRUE(eq(c, {mref::low32(i128(a.x) + b.x), mref::low32(i128(a.y) + b.y), mref::low32(i128(a.z) + b.z)}));
            VEC_Subtract(&a, &b, &c);
            ASSERT_TRUE(eq(c, {mref::low32(i128(a.x) - b.x), mref::low32(i128(a.y) - b.y), mref::low32(i128(a.z) - b.z)}));
            VecFx32 d = {mref::low32(i128(a.x) - b.x), mref::low32(i128(a.y) - b.y), mref::low32(i128(a.z) - b.z)};
            // Distance is the length of the wrapped difference.
            ASSERT_EQ(VEC_Distance(&a, &b), magRef(d.x, d.y, d.z));
            for (size_t j = k % 5; j < scalars.size(); j += 5) {
                fx32 s = scalars[j];
                VEC_MultAdd(s, &a, &b, &c);
                r = {mref::low32(mref::floorDiv(i128(s) * a.x, 4096) + b.x), mref::low32(mref::floorDiv(i128(s) * a.y, 4096) + b.y),
                     mref::low32(mref::floorDiv(i128(s) * a.z, 4096) + b.z)};
                ASSERT_TRUE(eq(c, r)) << s << a << b;
                VEC_MultSubtract(s, &a, &b, &c);
                r = {mref::low32(mref::floorDiv(i128(s) * a.x, 4096) - b.x), mref::low32(mref::floorDiv(i128(s) * a.y, 4096) - b.y),
                     mref::low32(mref::floorDiv(i128(s) * a.z, 4096) - b.z)};
                ASSERT_TRUE(eq(c, r)) << s << a << b;
            }
        }
    }
}

TEST(FxVec, Fx16SweepMatchesReference) {
    std::mt19937 rng(16);
    auto r16 = [&] { return static_cast<fx16>(static_cast<uint16_t>(rng())); };
    for (int i = 0; i < 20000; ++i) {
        VecFx16 a{r16(), r16(), r16()}, b{r16(), r16(), r16()};
        // Odd iterations divide the components by 16, so the 32-bit sum of squares mostly stays
        // unwrapped.
        if (i % 2) a = {static_cast<fx16>(a.x / 16), static_cast<fx16>(a.y / 16), static_cast<fx16>(a.z / 16)};
        ASSERT_EQ(VEC_Fx16Mag(&a), mag16Ref(a.x, a.y, a.z)) << a.x << "," << a.y << "," << a.z;
        // The x and y products wrap together, and z plus 2048 wraps separately. Only their exact
        // sum is shifted.
        int32_t p = mref::low32(i128(a.x) * b.x + i128(a.y) * b.y);
        int32_t q = mref::low32(i128(a.z) * b.z + 2048);
        ASSERT_EQ(VEC_Fx16DotProduct(&a, &b), mref::low32(mref::floorDiv(i128(p) + q, 4096)));
        VecFx16 c;
        VEC_Fx16CrossProduct(&a, &b, &c);
        // The difference wraps to 32 bits, wraps again after adding 2048, and is shifted and cut
        // to 16 bits.
        auto term = [](i128 d) { return mref::low16(mref::floorDiv(mref::low32(mref::low32(d) + i128(2048)), 4096)); };
        ASSERT_TRUE(eq(c, {term(i128(a.y) * b.z - i128(a.z) * b.y), term(i128(a.z) * b.x - i128(a.x) * b.z),
                           term(i128(a.x) * b.y - i128(a.y) * b.x)}));
        VEC_Fx16Add(&a, &b, &c);
        ASSERT_TRUE(eq(c, {mref::low16(i128(a.x) + b.x), mref::low16(i128(a.y) + b.y), mref::low16(i128(a.z) + b.z)}));
        VEC_Fx16Subtract(&a, &b, &c);
        ASSERT_TRUE(eq(c, {mref::low16(i128(a.x) - b.x), mref::low16(i128(a.y) - b.y), mref::low16(i128(a.z) - b.z)}));
        // The distance uses the 32-bit length of the exact differences, with no 16-bit wrap.
        ASSERT_EQ(VEC_Fx16Distance(&a, &b), magRef(i128(a.x) - b.x, i128(a.y) - b.y, i128(a.z) - b.z));
        VEC_Fx16Normalize(&a, &c);
        VecFx32 n = normRef({a.x, a.y, a.z});
        ASSERT_TRUE(eq(c, {mref::low16(n.x), mref::low16(n.y), mref::low16(n.z)}));
    }
}

TEST(FxVec, LengthAndNormalisationAccuracy) {
    // The root is exact to one raw unit of the rounded squared length; the
    // normalised vector's length is off by the truncated reciprocal 2^24 / m
    // (relative m / 2^24), the truncated root (relative 1 / m) and the
    // per-component rounding.
    std::mt19937 rng(3);
    for (int i = 0; i < 20000; ++i) {
        // The component span cycles from 2^10 to 2^23 over i % 14, so short and long vectors are
        // both tested.
        const uint32_t span = 1u << (10 + i % 14);
        auto r = [&] { return static_cast<fx32>(rng() % span) - static_cast<fx32>(span / 2); };
        VecFx32 a{r(), r(), r()};
        double len = std::sqrt(double(a.x) * a.x + double(a.y) * a.y + double(a.z) * a.z);
        // Rounding the squared length to 12 fraction bits moves the root by up to 2048 / len.
        ASSERT_NEAR(VEC_Mag(&a), len, 1.0 + 2048.0 / len) << a;
        // Vectors shorter than one unit (4096 raw) are left out of the normalisation check.
        if (len < 4096) continue;
        VecFx32 n;
        VEC_Normalize(&a, &n);
        double nl = std::sqrt(double(n.x) * n.x + double(n.y) * n.y + double(n.z) * n.z);
        ASSERT_NEAR(nl, 4096.0, 4096.0 * (len / 16777216.0 + 1.0 / len) + 2.0) << a;
        // The normalised vector must point the same way as its input.
        ASSERT_GE(double(n.x) * a.x + double(n.y) * a.y + double(n.z) * a.z, 0.0);
    }
}

TEST(FxVec, OutputMayBeEitherInput) {
    auto vs = sampleVectors(0xA1A5, 200);
    for (size_t i = 0; i + 1 < vs.size(); ++i) {
        const VecFx32 a = vs[i], b = vs[i + 1];
        using Binary = void (*)(const VecFx32*, const VecFx32*, VecFx32*);
        // The lambdas adapt the scalar operations to the two-vector signature, taking the scalar
        // from an input.
        const Binary ops[] = {VEC_Add, VEC_Subtract, VEC_CrossProduct,
                              [](const VecFx32* p, const VecFx32* q, VecFx32* o) { VEC_MultAdd(p->y, p, q, o); },
                              [](const VecFx32* p, const VecFx32* q, VecFx32* o) { VEC_MultSubtract(q->z, p, q, o); }};
        for (Binary op : ops) {
            // sep uses a separate output, first aliases the output to the first input, and second
            // aliases it to the second input.
            VecFx32 sep, first = a, second = b;
            op(&a, &b, &sep);
            op(&first, &b, &first);
            op(&a, &second, &second);
            ASSERT_TRUE(eq(first, sep)) << a << b;
            ASSERT_TRUE(eq(second, sep)) << a << b;
        }
        VecFx32 n, inPlace = a;
        VEC_Normalize(&a, &n);
        VEC_Normalize(&inPlace, &inPlace);
        ASSERT_TRUE(eq(inPlace, n)) << a;
    }
    VecFx16 a{1000, -2000, 3000}, b{-4000, 500, 600}, sep, al = a;
    VEC_Fx16CrossProduct(&a, &b, &sep);
    VEC_Fx16CrossProduct(&al, &b, &al);
    EXPECT_TRUE(eq(al, sep));
    al = b;
    VEC_Fx16CrossProduct(&a, &al, &al);
    EXPECT_TRUE(eq(al, sep));
}
