// Matrix functions of the fixed-point library: worked examples, seeded
// sweeps against 128-bit references written from the truncation and
// inverse rules, aliasing of outputs, zero divisors that must not trap, and
// the accuracy of rotations and their inverses against double precision.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "General/Math/FxMtx.h"
#include "General/Math/FxTrig.h"
#include "tests/General/Math/MathRef.h"

using mref::i128;

namespace {

// Truncated element: the sum of products wrapped to a 64-bit register,
// shifted right arithmetically by 12, low 32 bits.
int32_t truncSum(i128 sum) { return mref::low32(mref::floorDiv(mref::low64(sum), 4096)); }
// Same as truncSum with 2048, half of 1.0, added first, so halves round toward positive infinity:
// a sum of 6144 gives 2 and -6144 gives -1.
int32_t roundSum(i128 sum) { return mref::low32(mref::floorDiv(mref::low64(sum + 2048), 4096)); }

template <int R, int C>
struct Dense {
    i128 m[R][C];
};

// a (rows x n) times b (n x c) with truncation, general reference.
template <int N, typename A, typename B, typename Out>
void productRef(const A& a, const B& b, Out& out, int rows, int cols) {
    // N is the inner dimension, fixed at compile time, and rows and cols bound the output. For the
    // 4x3 shape, N = 3 with rows = 4 makes row 3 a's translation times b's 3x3 part; the caller
    // then adds b's translation.
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            i128 s = 0;
            for (int k = 0; k < N; ++k) s += i128(a.m[i][k]) * b.m[k][j];
            out.m[i][j] = truncSum(s);
        }
}

// Byte-wise equality of the whole struct, so every element must match exactly, with no tolerance.
template <typename M>
bool same(const M& a, const M& b) { return std::memcmp(&a, &b, sizeof(M)) == 0; }

template <typename M>
void fillRandom(M& m, std::mt19937& rng, int mode) {
    // Walks the matrix as one flat row-major array, so one loop serves every shape.
    fx32* p = &m.m[0][0];
    auto in = mref::sampleInputs(rng(), 0);
    for (size_t i = 0; i < sizeof(M) / sizeof(fx32); ++i) {
        uint32_t r = rng();
        // mode % 3 picks the range. Mode 0 draws from -8192 to 8192, mode 1 from -2^23 to 2^23 -
        // 1. Otherwise one draw in five is taken from the sample pool and the rest are raw 32-bit
        // values, whose sums of products can pass 64 bits and exercise the wrapping.
        switch (mode % 3) {
        case 0: p[i] = static_cast<fx32>(r % 16385) - 8192; break;             // rotation-like
        case 1: p[i] = static_cast<fx32>(r % (1u << 24)) - (1 << 23); break;   // transforms
        default: p[i] = (r % 5 == 0) ? in[r % in.size()] : static_cast<fx32>(r); break;  // anything
        }
    }
}

// The inverse by the adjugate over the determinant, with the rounding the
// rule asks for: the result element (i, j) is the cofactor of the source
// element (j, i): the 2x2 minor left when row j and column i are struck out,
// formed exactly and shifted by 12 (rounded, +2048 first, for the minors of
// row 0, which also give the determinant; truncated for the others), then
// scaled by the reciprocal of the determinant with a truncating shift and
// negated afterwards where (i + j) is odd. False for a determinant of 0.
bool inverse3Ref(const fx32 (&m)[3][3], fx32 (&r)[3][3]) {
    // Drops the given row and column and returns the remaining 2x2 determinant. It is formed
    // exactly in 128 bits, then rounded or truncated by the rule above.
    auto minor = [&](int row, int col) {
        int rows[2], cols[2], nr = 0, nc = 0;
        for (int k = 0; k < 3; ++k) {
            if (k != row) rows[nr++] = k;
            if (k != col) cols[nc++] = k;
        }
        const i128 exact =
            i128(m[rows[0]][cols[0]]) * m[rows[1]][cols[1]] - i128(m[rows[0]][cols[1]]) * m[rows[1]][cols[0]];
        return row == 0 ? roundSum(exact) : truncSum(exact);
    };
    // Expansion along row 0 with the rounded minors: m00 B - m01 C + m02 D.
    i128 expansion = 0;
    // Signs alternate +, -, + along row 0; the exact sum is rounded only once, at the end.
    for (int col = 0; col < 3; ++col) expansion += (col % 2 ? -1 : 1) * i128(m[0][col]) * minor(0, col);
    const int32_t det = roundSum(expansion);
    if (det == 0) return false;
    const i128 inv = mref::quot(i128(4096) * 4096, det);  // 1.0 / det, truncated toward zero
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // minor(j, i) swaps the indices, which lays out the adjugate. The product with the
            // reciprocal is floored before any negation, so inv * minor = 6144 gives -1 at an odd
            // position, where flooring -6144 would give -2.
            const int32_t scaled = mref::low32(mref::floorDiv(inv * minor(j, i), 4096));
            r[i][j] = (i + j) % 2 ? mref::low32(-i128(scaled)) : scaled;
        }
    return true;
}

// The table interleaves sine and cosine, and the angle's top 12 bits pick the pair, so angles 16
// units apart share an entry.
fx32 sinOf(uint16_t idx) { return FX_SinCosTable_[2 * (idx >> 4)]; }
fx32 cosOf(uint16_t idx) { return FX_SinCosTable_[2 * (idx >> 4) + 1]; }

}  // namespace

TEST(FxMtx, ConcatExamples) {
    MtxFx33 a, b, ab;
    MTX_Identity33_(&a);
    MTX_Identity33_(&b);
    b.m[0][0] = 3;
    // With a as identity, element (0, 0) is 4096 * 3 >> 12 = 3.
    MTX_Concat33(&a, &b, &ab);
    EXPECT_EQ(ab.m[0][0], 3);
    a.m[0][0] = 2048;
    b.m[0][0] = -3;
    // 2048 * -3 = -6144 shifted down by 12 floors to -2, one lower than the scalar multiply's
    // rounded -1 for the same operands.
    MTX_Concat33(&a, &b, &ab);
    EXPECT_EQ(ab.m[0][0], -2);
}

namespace {
// A product written over either of its inputs gives the same matrix as into a third.
template <class M>
void expectConcatAllowsAliasing(void (*concat)(const M*, const M*, M*), std::mt19937& rng, int n, M& a) {
    M b, ab, t;
    // a and b use neighbouring modes, so each call pairs two different value ranges.
    fillRandom(a, rng, n);
    fillRandom(b, rng, n + 1);
    concat(&a, &b, &ab);
    t = b;
    // The output shares storage with the second input here and with the first below. The result
    // must not depend on output elements written part way through.
    concat(&a, &t, &t);
    EXPECT_TRUE(same(t, ab));
    t = a;
    concat(&t, &b, &t);
    EXPECT_TRUE(same(t, ab));
}
}  // namespace

TEST(FxMtx, ProductsAllowAliasedOutputs) {
    std::mt19937 rng(1);
    for (int n = 0; n < 50; ++n) {
        MtxFx44 a;
        MtxFx43 a3;
        MtxFx33 a2;
        expectConcatAllowsAliasing<MtxFx44>(MTX_Concat44, rng, n, a);
        expectConcatAllowsAliasing<MtxFx43>(MTX_Concat43, rng, n, a3);
        expectConcatAllowsAliasing<MtxFx33>(MTX_Concat33, rng, n, a2);
        // inv1 starts uninitialised and inv2 as a copy of a2. Other tests require a refused
        // inverse to leave its output untouched, so the two are compared only on success.
        MtxFx33 inv1, inv2 = a2;
        int r1 = MTX_Inverse33(&a2, &inv1);
        int r2 = MTX_Inverse33(&inv2, &inv2);
        EXPECT_EQ(r1, r2);
        if (r1 == 0) {
            EXPECT_TRUE(same(inv1, inv2));
        }
        // Components of different sizes go through the 4x3 multiply twice, once into a separate
        // vector and once in place.
        VecFx32 v{static_cast<fx32>(rng()), static_cast<fx32>(rng()) >> 8, -77}, out, inPlace = v;
        MTX_MultVec43(&v, &a3, &out);
        MTX_MultVec43(&inPlace, &a3, &inPlace);
        EXPECT_TRUE(same(out, inPlace));
    }
}

TEST(FxMtx, SweepMatchesReference) {
    std::mt19937 rng(0x3A7);
    int refused43 = 0, refused22 = 0;
    // Each draw builds fresh matrices of all four shapes and checks every operation against its
    // 128-bit reference; ASSERT stops at the first mismatch.
    for (int n = 0; n < 3000; ++n) {
        MtxFx22 a2, b2, r2, e2;
        MtxFx33 a3, b3, r3, e3;
        MtxFx43 a4, b4, r4, e4;
        MtxFx44 a5, b5, r5, e5;
        // Within a draw a and b take different modes, and the modes advance with n, so the three
        // ranges take turns from draw to draw.
        fillRandom(a2, rng, n);
        fillRandom(b2, rng, n + 1);
        fillRandom(a3, rng, n);
        fillRandom(b3, rng, n + 2);
        fillRandom(a4, rng, n);
        fillRandom(b4, rng, n + 1);
        fillRandom(a5, rng, n);
        fillRandom(b5, rng, n + 2);
        // Every tenth draw the 2x2 and the 4x3's rotation part are singular,
        // by turns with a zero row or with entries so small that the
        // determinant rounds to 0: the inverses must refuse them.
        if (n % 10 == 9) {
            // A zero row and small entries take turns every ten draws, and the chosen row changes
            // every twenty: row2 cycles through 0 and 1, row3 through 0, 1 and 2.
            const bool zeroRow = (n / 10) % 2 == 0;
            const int row2 = (n / 20) % 2, row3 = (n / 20) % 3;
            // x % 8 keeps the sign and leaves magnitudes of at most 7. A 2x2 determinant is then
            // at most 2 * 49 = 98, and (98 + 2048) >> 12 rounds to 0. Row 0's 3x3 minors round to
            // 0 the same way, and so does the determinant. Only the 4x3's rotation part is
            // touched.
            auto makeSingular = [zeroRow](fx32& x, bool inRow) { x = zeroRow ? (inRow ? 0 : x) : x % 8; };
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j) makeSingular(a2.m[i][j], i == row2);
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) makeSingular(a4.m[i][j], i == row3);
        }

        MTX_Concat22(&a2, &b2, &r2);
        productRef<2>(a2, b2, e2, 2, 2);
        ASSERT_TRUE(same(r2, e2));
        MTX_Concat33(&a3, &b3, &r3);
        productRef<3>(a3, b3, e3, 3, 3);
        ASSERT_TRUE(same(r3, e3));
        MTX_Concat44(&a5, &b5, &r5);
        productRef<4>(a5, b5, e5, 4, 4);
        ASSERT_TRUE(same(r5, e5));
        MTX_Concat43(&a4, &b4, &r4);
        productRef<3>(a4, b4, e4, 4, 3);
        // Row 3 of a 4x3 product is a's translation times b's 3x3 part, plus b's translation,
        // wrapped to 32 bits.
        for (int j = 0; j < 3; ++j) e4.m[3][j] = mref::low32(i128(e4.m[3][j]) + b4.m[3][j]);
        ASSERT_TRUE(same(r4, e4));

        // Taking the vector from a5's diagonal keeps it in the current draw's range.
        VecFx32 v{a5.m[0][0], a5.m[1][1], a5.m[2][2]}, out;
        // v is a row vector: component j is v times column j of the top three rows, truncated once
        // after the exact sum.
        auto vecRef = [&](auto& m, int j) { return truncSum(i128(v.x) * m.m[0][j] + i128(v.y) * m.m[1][j] + i128(v.z) * m.m[2][j]); };
        MTX_MultVec33(&v, &b3, &out);
        ASSERT_TRUE(same(out, VecFx32{vecRef(b3, 0), vecRef(b3, 1), vecRef(b3, 2)}));
        MTX_MultVec43(&v, &b4, &out);
        // The 4x3 and 4x4 products also add row 3. For the 4x4 the fourth column plays no part and
        // nothing is divided by w.
        ASSERT_TRUE(same(out, VecFx32{mref::low32(i128(vecRef(b4, 0)) + b4.m[3][0]), mref::low32(i128(vecRef(b4, 1)) + b4.m[3][1]),
                                      mref::low32(i128(vecRef(b4, 2)) + b4.m[3][2])}));
        MTX_MultVec44(&v, &b5, &out);
        ASSERT_TRUE(same(out, VecFx32{mref::low32(i128(vecRef(b5, 0)) + b5.m[3][0]), mref::low32(i128(vecRef(b5, 1)) + b5.m[3][1]),
                                      mref::low32(i128(vecRef(b5, 2)) + b5.m[3][2])}));

        MTX_TransApply44(&b5, &r5, v.x, v.y, v.z);
        e5 = b5;
        // The expected result is b5 with rows 0 to 2 copied. Each of the four elements of row 3,
        // the w column included, gains v times that column.
        for (int j = 0; j < 4; ++j) e5.m[3][j] = mref::low32(i128(b5.m[3][j]) + vecRef(b5, j));
        ASSERT_TRUE(same(r5, e5));
        MTX_TransApply43(&b4, &r4, v.x, v.y, v.z);
        e4 = b4;
        for (int j = 0; j < 3; ++j) e4.m[3][j] = mref::low32(i128(b4.m[3][j]) + vecRef(b4, j));
        ASSERT_TRUE(same(r4, e4));

        // v's components in another order, so the three rows get different factors.
        const fx32 s[3] = {v.z, v.x, v.y};
        MTX_ScaleApply44(&b5, &r5, s[0], s[1], s[2]);
        e5 = b5;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j) e5.m[i][j] = truncSum(i128(s[i]) * b5.m[i][j]);
        ASSERT_TRUE(same(r5, e5));
        MTX_ScaleApply43(&b4, &r4, s[0], s[1], s[2]);
        e4 = b4;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) e4.m[i][j] = truncSum(i128(s[i]) * b4.m[i][j]);
        ASSERT_TRUE(same(r4, e4));
        MTX_ScaleApply33(&b3, &r3, s[0], s[1], s[2]);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) ASSERT_EQ(r3.m[i][j], truncSum(i128(s[i]) * b3.m[i][j]));
        MTX_ScaleApply22(&b2, &r2, s[0], s[1]);
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) ASSERT_EQ(r2.m[i][j], truncSum(i128(s[i]) * b2.m[i][j]));

        // Inverses: the adjugate reference with 128-bit integers.
        fx32 ref[3][3];
        bool ok = inverse3Ref(a3.m, ref);
        // The output starts as b3, so a refusal can be checked as leaving it unchanged.
        r3 = b3;
        // 0 on success, -1 when the reference determinant rounds to 0.
        ASSERT_EQ(MTX_Inverse33(&a3, &r3), ok ? 0 : -1);
        if (ok) {
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) ASSERT_EQ(r3.m[i][j], ref[i][j]);
        } else {
            ASSERT_TRUE(same(r3, b3));
        }
        // The 4x3's rotation part, copied into the plain array the reference takes.
        fx32 a43r[3][3];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) a43r[i][j] = a4.m[i][j];
        ok = inverse3Ref(a43r, ref);
        r4 = b4;
        ASSERT_EQ(MTX_Inverse43(&a4, &r4), ok ? 0 : -1);
        if (ok) {
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) ASSERT_EQ(r4.m[i][j], ref[i][j]);
            // The inverse translation is the source translation times the inverted rotation part,
            // truncated and then negated.
            for (int j = 0; j < 3; ++j)
                ASSERT_EQ(r4.m[3][j], mref::low32(-i128(truncSum(i128(a4.m[3][0]) * ref[0][j] + i128(a4.m[3][1]) * ref[1][j] +
                                                                i128(a4.m[3][2]) * ref[2][j]))));
        } else {
            ASSERT_TRUE(same(r4, b4));
            ++refused43;
        }
        // The exact determinant rounded to fx32: 8192 * 2048 gives 4096, while entries of
        // magnitude 7 or less give 0.
        int32_t det2 = roundSum(i128(a2.m[0][0]) * a2.m[1][1] - i128(a2.m[0][1]) * a2.m[1][0]);
        r2 = b2;
        ASSERT_EQ(MTX_Inverse22(&a2, &r2), det2 == 0 ? -1 : 0);
        if (det2 != 0) {
            i128 inv = mref::quot(i128(1) << 24, det2);
            // t floors inv * x >> 12 and then applies the sign, so negation follows rounding, as
            // in the 3x3 reference. The diagonal entries swap, and the off-diagonal ones stay in
            // place with their signs flipped.
            auto t = [&](fx32 x, int sign) { return mref::low32(sign * i128(mref::low32(mref::floorDiv(inv * x, 4096)))); };
            ASSERT_TRUE(same(r2, MtxFx22{{{t(a2.m[1][1], 1), t(a2.m[0][1], -1)}, {t(a2.m[1][0], -1), t(a2.m[0][0], 1)}}}));
        } else {
            ASSERT_TRUE(same(r2, b2));
            ++refused22;
        }

        // Rotation about an axis: triple products wrapped to 64 bits, shifted by 24.
        VecFx32 axis{a3.m[0][0], a3.m[0][1], a3.m[0][2]};
        // The sine and cosine are unrelated draws, so the formula is checked for any values, not
        // only true rotations.
        fx32 sn = b3.m[0][0], cs = b3.m[0][1];
        MTX_RotAxis33(&r3, &axis, sn, cs);
        i128 t = mref::low32(i128(4096) - cs);  // t = 1.0 - c is an fx32
        // t * p * q carries three 4096 scales, 2^36 in all. It is wrapped to 64 bits and shifted
        // down by 24 to leave one scale, then wrapped to 32 bits.
        auto tri = [&](fx32 p, fx32 q) { return mref::low32(mref::floorDiv(mref::low64(t * p * q), i128(1) << 24)); };
        auto sp = [&](fx32 p) { return truncSum(i128(sn) * p); };
        auto add = [](i128 p, i128 q) { return mref::low32(p + q); };
        // Each diagonal element is c plus t times the squared component. Each off-diagonal element
        // is t times two components, plus or minus s times the third. Every sum is wrapped to 32
        // bits.
        MtxFx33 rot{{{add(cs, tri(axis.x, axis.x)), add(tri(axis.x, axis.y), sp(axis.z)), add(tri(axis.x, axis.z), -i128(sp(axis.y)))},
                     {add(tri(axis.x, axis.y), -i128(sp(axis.z))), add(cs, tri(axis.y, axis.y)), add(tri(axis.y, axis.z), sp(axis.x))},
                     {add(tri(axis.x, axis.z), sp(axis.y)), add(tri(axis.y, axis.z), -i128(sp(axis.x))), add(cs, tri(axis.z, axis.z))}}};
        ASSERT_TRUE(same(r3, rot));
    }
    // The refusals ran: the singular draws above at the least.
    EXPECT_GE(refused43, 300);
    EXPECT_GE(refused22, 300);
}

TEST(FxMtx, InverseExamples) {
    MtxFx33 d, r;
    // By the rule, each row-0 minor is 8192 * 8192 >> 12 = 16384 and the determinant is 8192 *
    // 16384 >> 12 = 32768. Its reciprocal is 2^24 / 32768 = 512, and 512 * 16384 >> 12 = 2048 on
    // the diagonal.
    MTX_Scale33_(&d, 8192, 8192, 8192);
    EXPECT_EQ(MTX_Inverse33(&d, &r), 0);
    MtxFx33 half;
    MTX_Scale33_(&half, 2048, 2048, 2048);
    EXPECT_TRUE(same(r, half));

    MtxFx33 zero{}, untouched;
    MTX_Scale33_(&untouched, 1, 2, 3);
    // A distinct preset, so a refusal can be seen to leave the output as it was.
    r = untouched;
    EXPECT_EQ(MTX_Inverse33(&zero, &r), -1);
    EXPECT_TRUE(same(r, untouched));
    MTX_Scale33_(&d, 1, 1, 1);  // determinant rounds to 0
    // Each row-0 minor is 1, which rounds to 0 after (1 + 2048) >> 12, so the determinant is 0 and
    // the call refuses.
    EXPECT_EQ(MTX_Inverse33(&d, &r), -1);

    MtxFx43 m, mi;
    MTX_Identity43_(&m);
    m.m[3][0] = 4096;
    m.m[3][1] = 8192;
    m.m[3][2] = -4096;
    // With an identity rotation part, the inverse translation is the source translation negated.
    EXPECT_EQ(MTX_Inverse43(&m, &mi), 0);
    EXPECT_EQ(mi.m[3][0], -4096);
    EXPECT_EQ(mi.m[3][1], -8192);
    EXPECT_EQ(mi.m[3][2], 4096);
    // A singular rotation part is refused and the output left as it was:
    // a zero row, and a scale whose determinant rounds to 0.
    MtxFx43 singular = m, untouched43 = m;
    singular.m[1][0] = singular.m[1][1] = singular.m[1][2] = 0;
    mi = untouched43;
    EXPECT_EQ(MTX_Inverse43(&singular, &mi), -1);
    EXPECT_TRUE(same(mi, untouched43));
    // The builder test below expects Scale43_ to write every element, so this replaces the whole
    // matrix.
    MTX_Scale43_(&singular, 1, 1, 1);
    EXPECT_EQ(MTX_Inverse43(&singular, &mi), -1);
    EXPECT_TRUE(same(mi, untouched43));

    MtxFx22 a, ai;
    // For diag(2.0, 0.5) the rounded determinant is 4096 and so is its reciprocal, and the swapped
    // diagonal gives (0.5, 2.0).
    MTX_Scale22_(&a, 8192, 2048);
    EXPECT_EQ(MTX_Inverse22(&a, &ai), 0);
    EXPECT_TRUE(same(ai, MtxFx22{{{2048, 0}, {0, 8192}}}));
}

TEST(FxMtx, BuilderExamples) {
    MtxFx33 ax, rz;
    VecFx32 zAxis{0, 0, 4096};
    // An axis along z with equal sine and cosine must reproduce RotZ33 element for element.
    MTX_RotAxis33(&ax, &zAxis, 2896, 2896);
    MTX_RotZ33_(&rz, 2896, 2896);
    EXPECT_TRUE(same(ax, rz));
    EXPECT_TRUE(same(rz, MtxFx33{{{2896, 2896, 0}, {-2896, 2896, 0}, {0, 0, 4096}}}));

    MtxFx43 src, dst;
    for (int i = 0; i < 12; ++i) (&src.m[0][0])[i] = i + 1;
    // dst is prefilled to reveal unwritten elements. The expected row 3 is dst's old row 3, so
    // Transpose43_ must transpose only the 3x3 part.
    for (int i = 0; i < 12; ++i) (&dst.m[0][0])[i] = -100 - i;
    MTX_Transpose43_(&src, &dst);
    EXPECT_TRUE(same(dst, MtxFx43{{{1, 4, 7}, {2, 5, 8}, {3, 6, 9}, {-109, -110, -111}}}));

    // A projection transforms a point without dividing by w.
    MtxFx44 p;
    // The arguments are sine, cosine, aspect, near, far, W and the output. The cotangent is 4096,
    // and m00 = 4096 * 4096 / 5461 truncates to 3072. The reciprocal 2^24 / (4096 - 409600)
    // truncates to -41, so m22 = (413696 * -41 + 2048) >> 12 = -4141. m32 rounds 819200 * -41 the
    // same way to -8200.
    MTX_PerspectiveW(2896, 2896, 5461, 4096, 409600, 4096, &p);
    MtxFx44 expect{};
    expect.m[0][0] = 3072;
    expect.m[1][1] = 4096;
    expect.m[2][2] = -4141;
    expect.m[2][3] = -4096;
    expect.m[3][2] = -8200;
    EXPECT_TRUE(same(p, expect));
    VecFx32 pt{4096, 4096, -8192}, out;
    MTX_MultVec44(&pt, &p, &out);
    // The third component is z times m22 plus m32, taken as it stands, with no division by w.
    EXPECT_TRUE(same(out, VecFx32{3072, 4096, truncSum(i128(-8192) * -4141) - 8200}));

    // With spans of 320 and 240 units, 2^24 / (320 * 4096) truncates to 12, so m00 = 8192 * 12 /
    // 4096 = 24. Likewise 17 gives m11 = 34. For depth, 2^24 / -409600 gives -40, so m22 = -80 and
    // m32 = 409600 * -40 / 4096 = -4000.
    MTX_OrthoW(120 * 4096, -120 * 4096, -160 * 4096, 160 * 4096, 0, 100 * 4096, 4096, &p);
    expect = MtxFx44{};
    expect.m[0][0] = 24;
    expect.m[1][1] = 34;
    expect.m[2][2] = -80;
    expect.m[3][2] = -4000;
    expect.m[3][3] = 4096;
    EXPECT_TRUE(same(p, expect));

    // Spans of 2.0 give reciprocals of 2048, so m00 = m11 = 8192 * 2048 / 4096 = 4096. The depth
    // terms use the same -41 reciprocal as the perspective above.
    MTX_FrustumW(4096, -4096, -4096, 4096, 4096, 409600, 4096, &p);
    expect = MtxFx44{};
    expect.m[0][0] = expect.m[1][1] = 4096;
    expect.m[2][2] = -4141;
    expect.m[2][3] = -4096;
    expect.m[3][2] = -8200;
    EXPECT_TRUE(same(p, expect));

    MtxFx43 view;
    VecFx32 cam{0, 0, 40960}, up{0, 4096, 0}, target{0, 0, 0};
    // Camera at 10.0 on z looking at the origin. The normalised axes land a few units off 4096,
    // and the translation is -(40960 * 4090 >> 12) = -40900.
    MTX_LookAt(&cam, &up, &target, &view);
    EXPECT_TRUE(same(view, MtxFx43{{{4097, 0, 0}, {0, 4091, 0}, {0, 0, 4090}, {0, 0, -40900}}}));
}

TEST(FxMtx, ProjectionScaleByW) {
    // W scales the reciprocals before use: 32-bit product for the
    // perspective, 64-bit for the widened ones.
    MtxFx44 p;
    const fx32 W = 2048;
    MTX_PerspectiveW(2896, 2896, 5461, 4096, 409600, W, &p);
    fx32 cot = mref::quot(i128(2896) * 4096, 2896), inv = mref::quot(i128(4096) * 4096, 4096 - 409600);
    // With W = 2048 the cotangent 4096 becomes 2048, and the reciprocal -41 becomes -83968 / 4096
    // = -20.5, which truncates to -20.
    cot = mref::low32(i128(W) * cot) / 4096;
    inv = mref::low32(i128(W) * inv) / 4096;
    EXPECT_EQ(p.m[0][0], mref::quot(i128(cot) * 4096, 5461));
    EXPECT_EQ(p.m[1][1], cot);
    EXPECT_EQ(p.m[2][2], mref::mulRound(4096 + 409600, inv));
    // m23 is -W itself, not -1.0.
    EXPECT_EQ(p.m[2][3], -W);
    EXPECT_EQ(p.m[3][2], mref::mulRound(mref::mulRound(8192, 409600), inv));

    MTX_OrthoW(120 * 4096, -120 * 4096, -160 * 4096, 160 * 4096, 0, 100 * 4096, W, &p);
    // The reciprocal is moved to 2^32 scale by shifting it up 20 bits, then multiplied by W / 4096
    // in 128 bits.
    auto widen = [&](fx32 r) { return static_cast<int64_t>((i128(r) << 20) * W / 4096); };
    auto m32x64 = [](fx32 a, int64_t b) { return mref::low32(mref::floorDiv(mref::low64(i128(a) * b + (i128(1) << 31)), i128(1) << 32)); };
    int64_t rl = widen(mref::quot(i128(1) << 24, 320 * 4096)), nf = widen(mref::quot(i128(1) << 24, -100 * 4096));
    // rl is (12 << 20) * 2048 / 4096 = 6 << 20, so m00 = 8192 * (6 << 20) >> 32 = 12, half the W =
    // 1.0 value.
    EXPECT_EQ(p.m[0][0], m32x64(8192, rl));
    EXPECT_EQ(p.m[3][2], m32x64(100 * 4096, nf));
    EXPECT_EQ(p.m[3][3], W);
}

TEST(FxMtx, ZeroSpansAndZeroSineDoNotTrap) {
    // Each quotient with a zero divisor saturates to the dividend's sign.
    MtxFx44 p;
    // A zero sine saturates the cotangent to INT32_MAX before the aspect divides it. Near equal to
    // far saturates the depth reciprocal too, so m22 is 8192 times INT32_MAX, rounded and wrapped.
    MTX_PerspectiveW(0, 4096, 5461, 4096, 4096, 4096, &p);
    EXPECT_EQ(p.m[1][1], INT32_MAX);
    EXPECT_EQ(p.m[0][0], mref::quot(i128(INT32_MAX) * 4096, 5461));
    EXPECT_EQ(p.m[2][2], mref::mulRound(8192, INT32_MAX));
    // A zero aspect saturates m00 by itself.
    MTX_PerspectiveW(2896, 2896, 0, 4096, 409600, 4096, &p);
    EXPECT_EQ(p.m[0][0], INT32_MAX);
    MTX_PerspectiveW(2896, 2896, 5461, 4096, 409600, 3000, &p);  // W != 1 with saturated values wraps
    // All spans are zero, so each reciprocal saturates, is shifted up 20 bits, and m00 is 8192
    // times it at 2^32 scale, rounded and wrapped.
    MTX_OrthoW(4096, 4096, 4096, 4096, 4096, 4096, 4096, &p);
    EXPECT_EQ(p.m[0][0], mref::low32(mref::floorDiv(mref::low64(i128(8192) * (i128(INT32_MAX) << 20) + (i128(1) << 31)), i128(1) << 32)));
    MTX_FrustumW(0, 0, 0, 0, 0, 0, 4096, &p);  // zero numerators times saturated reciprocals
    MtxFx44 expect{};
    expect.m[2][3] = -4096;
    EXPECT_TRUE(same(p, expect));
    // With t equal to b and W = 1234, the saturated reciprocal is scaled by W in 128 bits before
    // the 64-bit product.
    MTX_FrustumW(4096, 4096, -4096, 4096, 4096, 409600, 1234, &p);
    EXPECT_EQ(p.m[1][1], mref::low32(mref::floorDiv(mref::low64(i128(8192) * ((i128(INT32_MAX) << 20) * 1234 / 4096) + (i128(1) << 31)),
                                                    i128(1) << 32)));
    // A camera on its target: every axis normalises a zero vector to zero.
    VecFx32 zero{0, 0, 0}, up{0, 4096, 0};
    MtxFx43 view;
    // A position equal to its target gives a zero z axis, and the axes crossed from it are zero
    // too.
    MTX_LookAt(&zero, &up, &zero, &view);
    EXPECT_TRUE(same(view, MtxFx43{}));
}

TEST(FxMtx, RotationsAreAccurateAndInvertToTheirTranspose) {
    std::mt19937 rng(8);
    int worstInverse = 0;
    for (int n = 0; n < 4000; ++n) {
        // 16-bit angles truncated from the generator; only their top 12 bits reach the table.
        uint16_t ia = rng(), ib = rng(), ic = rng();
        MtxFx33 rx, ry, rz, rxy, r;
        MTX_RotX33_(&rx, sinOf(ia), cosOf(ia));
        MTX_RotY33_(&ry, sinOf(ib), cosOf(ib));
        MTX_RotZ33_(&rz, sinOf(ic), cosOf(ic));
        // Composed as X, then Y, then Z; the double matrices below use the same element layout as
        // the builders' expected results.
        MTX_Concat33(&rx, &ry, &rxy);
        MTX_Concat33(&rxy, &rz, &r);
        // Against the double-precision product of the exact rotations.
        auto ang = [](uint16_t i) { return (i >> 4) * 2 * 3.14159265358979323846 / 4096; };
        double a = ang(ia), b = ang(ib), c = ang(ic);
        double X[3][3] = {{1, 0, 0}, {0, std::cos(a), std::sin(a)}, {0, -std::sin(a), std::cos(a)}};
        double Y[3][3] = {{std::cos(b), 0, -std::sin(b)}, {0, 1, 0}, {std::sin(b), 0, std::cos(b)}};
        double Z[3][3] = {{std::cos(c), std::sin(c), 0}, {-std::sin(c), std::cos(c), 0}, {0, 0, 1}};
        double XY[3][3] = {}, R[3][3] = {};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k) XY[i][j] += X[i][k] * Y[k][j];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 3; ++k) R[i][j] += XY[i][k] * Z[k][j];
        // Table rounding (0.5 per factor) and two truncating products.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) ASSERT_NEAR(r.m[i][j], 4096 * R[i][j], 4.0) << n;
        MtxFx33 inv;
        // A rotation's determinant is near 1.0, so the inverse must not refuse.
        ASSERT_EQ(MTX_Inverse33(&r, &inv), 0);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                // The inverse of a rotation is compared with its transpose, and the largest
                // difference is kept for the report below.
                int d = std::abs(inv.m[i][j] - r.m[j][i]);
                worstInverse = std::max(worstInverse, d);
                ASSERT_LE(d, 8) << n << " " << i << j;
            }
        // Rotation about a unit axis equals the axis-angle formula in double.
        VecFx32 axis{static_cast<fx32>(rng() % 8193) - 4096, static_cast<fx32>(rng() % 8193) - 4096, static_cast<fx32>(rng() % 8193) - 4096};
        double len = std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y + double(axis.z) * axis.z);
        // Axes shorter than 100 units are skipped before scaling to length 4096.
        if (len < 100) continue;
        axis = {static_cast<fx32>(std::lround(axis.x * 4096 / len)), static_cast<fx32>(std::lround(axis.y * 4096 / len)),
                static_cast<fx32>(std::lround(axis.z * 4096 / len))};
        MtxFx33 ra;
        // Reuses the first angle's table values, so a matches the table entry used.
        MTX_RotAxis33(&ra, &axis, sinOf(ia), cosOf(ia));
        double u[3] = {axis.x / 4096.0, axis.y / 4096.0, axis.z / 4096.0};
        double s = std::sin(a), co = std::cos(a), t = 1 - co;
        double E[3][3] = {{co + t * u[0] * u[0], t * u[0] * u[1] + s * u[2], t * u[0] * u[2] - s * u[1]},
                          {t * u[0] * u[1] - s * u[2], co + t * u[1] * u[1], t * u[1] * u[2] + s * u[0]},
                          {t * u[0] * u[2] + s * u[1], t * u[1] * u[2] - s * u[0], co + t * u[2] * u[2]}};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) ASSERT_NEAR(ra.m[i][j], 4096 * E[i][j], 3.0) << n;
    }
    // A test property, so the margin under the bound of 8 shows in the report.
    RecordProperty("worst_inverse_vs_transpose", worstInverse);
}

TEST(FxMtx, CopiesAndBuilders) {
    MtxFx33 r;
    MTX_RotY33_(&r, 1000, 3972);
    MtxFx44 m44;
    // Copying up to 4x4 must zero the new row and column and put 1.0 in the corner; copying back
    // must restore the 3x3 exactly.
    MTX_Copy33To44_(&r, &m44);
    MtxFx33 back;
    MTX_Copy44To33_(&m44, &back);
    EXPECT_TRUE(same(back, r));
    EXPECT_EQ(m44.m[3][3], 4096);
    EXPECT_EQ(m44.m[0][3] | m44.m[1][3] | m44.m[2][3] | m44.m[3][0] | m44.m[3][1] | m44.m[3][2], 0);
    MtxFx43 m43;
    MTX_Copy33To43_(&r, &m43);
    m43.m[3][0] = 5;
    // A translation of 5 set on the 4x3 must survive the round trip through 4x4.
    MTX_Copy43To44_(&m43, &m44);
    MtxFx43 again;
    MTX_Copy44To43_(&m44, &again);
    EXPECT_TRUE(same(again, m43));
    MtxFx44 ry44, t44, id44, s44;
    MTX_RotY44_(&ry44, 1000, 3972);
    MTX_Copy44To33_(&ry44, &back);
    EXPECT_TRUE(same(back, r));
    MTX_Translate44(&t44, 1, 2, 3);
    MTX_Identity44_(&id44);
    id44.m[3][0] = 1;
    id44.m[3][1] = 2;
    id44.m[3][2] = 3;
    EXPECT_TRUE(same(t44, id44));
    MTX_Scale44_(&s44, 7, 8, 9);
    // The three factors sit on the diagonal: 7 + 8 + 9 = 24.
    EXPECT_EQ(s44.m[0][0] + s44.m[1][1] + s44.m[2][2], 24);
    MtxFx44 tt;
    MTX_Transpose44_(&t44, &tt);
    // The translation moves from row 3 into column 3.
    EXPECT_EQ(tt.m[0][3], 1);
    MTX_Transpose44_(&tt, &tt);
    EXPECT_TRUE(same(tt, t44));
    MtxFx22 m2, m2t;
    MTX_Rot22_(&m2, 1000, 3972);
    MTX_Transpose22_(&m2, &m2t);
    // Rot22_ lays out {c, s}, {-s, c}, so its transpose flips the off-diagonal signs.
    EXPECT_TRUE(same(m2t, MtxFx22{{{3972, -1000}, {1000, 3972}}}));
}

TEST(FxMtx, BuildersLayOutTheirElements) {
    // Every builder writes all of its output, whatever the output held before.
    const fx32 s = 1000, c = 3972, X = 11, Y = -22, Z = 33;
    // Each output starts filled with a repeated pattern, so any element a builder skips keeps it
    // and fails the comparison.
    auto junk33 = [] { MtxFx33 m; for (int i = 0; i < 9; ++i) (&m.m[0][0])[i] = 0x5A5A5A5A; return m; };
    auto junk43 = [] { MtxFx43 m; for (int i = 0; i < 12; ++i) (&m.m[0][0])[i] = 0x5A5A5A5A; return m; };
    auto junk44 = [] { MtxFx44 m; for (int i = 0; i < 16; ++i) (&m.m[0][0])[i] = 0x5A5A5A5A; return m; };
    const MtxFx33 rotX{{{4096, 0, 0}, {0, c, s}, {0, -s, c}}};
    const MtxFx33 rotY{{{c, 0, -s}, {0, 4096, 0}, {s, 0, c}}};
    const MtxFx33 rotZ{{{c, s, 0}, {-s, c, 0}, {0, 0, 4096}}};
    const MtxFx33 scale{{{X, 0, 0}, {0, Y, 0}, {0, 0, Z}}};
    const MtxFx33 ident{{{4096, 0, 0}, {0, 4096, 0}, {0, 0, 4096}}};
    // The expected axis matrix comes from RotAxis33 itself, so the 4x3 and 4x4 axis builders are
    // checked for agreement with it, not for values.
    const VecFx32 axis{2365, -2365, 2365};
    MtxFx33 rotAxis = junk33();
    MTX_RotAxis33(&rotAxis, &axis, s, c);
    // Both pad a 3x3 with zeros, and as44 also puts 1.0 in the corner.
    auto as43 = [](const MtxFx33& r) { MtxFx43 m{}; for (int i = 0; i < 3; ++i) for (int j = 0; j < 3; ++j) m.m[i][j] = r.m[i][j]; return m; };
    auto as44 = [](const MtxFx33& r) { MtxFx44 m{}; for (int i = 0; i < 3; ++i) for (int j = 0; j < 3; ++j) m.m[i][j] = r.m[i][j]; m.m[3][3] = 4096; return m; };

    struct Case33 { const char* name; void (*build)(MtxFx33*); MtxFx33 expect; };
    // Lambdas with no captures convert to the plain function pointers the case tables hold.
    Case33 c33[] = {
        {"Identity33", [](MtxFx33* m) { MTX_Identity33_(m); }, ident},
        {"Scale33", [](MtxFx33* m) { MTX_Scale33_(m, 11, -22, 33); }, scale},
        {"RotX33", [](MtxFx33* m) { MTX_RotX33_(m, 1000, 3972); }, rotX},
        {"RotY33", [](MtxFx33* m) { MTX_RotY33_(m, 1000, 3972); }, rotY},
        {"RotZ33", [](MtxFx33* m) { MTX_RotZ33_(m, 1000, 3972); }, rotZ},
    };
    for (auto& k : c33) {
        MtxFx33 m = junk33();
        k.build(&m);
        EXPECT_TRUE(same(m, k.expect)) << k.name;
    }
    struct Case43 { const char* name; void (*build)(MtxFx43*); MtxFx43 expect; };
    Case43 c43[] = {
        {"Identity43", [](MtxFx43* m) { MTX_Identity43_(m); }, as43(ident)},
        {"Scale43", [](MtxFx43* m) { MTX_Scale43_(m, 11, -22, 33); }, as43(scale)},
        {"RotX43", [](MtxFx43* m) { MTX_RotX43_(m, 1000, 3972); }, as43(rotX)},
        {"RotY43", [](MtxFx43* m) { MTX_RotY43_(m, 1000, 3972); }, as43(rotY)},
        {"RotZ43", [](MtxFx43* m) { MTX_RotZ43_(m, 1000, 3972); }, as43(rotZ)},
        {"RotAxis43", [](MtxFx43* m) { const VecFx32 a{2365, -2365, 2365}; MTX_RotAxis43(m, &a, 1000, 3972); }, as43(rotAxis)},
    };
    for (auto& k : c43) {
        MtxFx43 m = junk43();
        k.build(&m);
        EXPECT_TRUE(same(m, k.expect)) << k.name;
    }
    MtxFx44 scale44 = as44(scale);
    struct Case44 { const char* name; void (*build)(MtxFx44*); MtxFx44 expect; };
    Case44 c44[] = {
        {"Identity44", [](MtxFx44* m) { MTX_Identity44_(m); }, as44(ident)},
        {"Scale44", [](MtxFx44* m) { MTX_Scale44_(m, 11, -22, 33); }, scale44},
        {"RotX44", [](MtxFx44* m) { MTX_RotX44_(m, 1000, 3972); }, as44(rotX)},
        {"RotY44", [](MtxFx44* m) { MTX_RotY44_(m, 1000, 3972); }, as44(rotY)},
        {"RotZ44", [](MtxFx44* m) { MTX_RotZ44_(m, 1000, 3972); }, as44(rotZ)},
        {"RotAxis44", [](MtxFx44* m) { const VecFx32 a{2365, -2365, 2365}; MTX_RotAxis44(m, &a, 1000, 3972); }, as44(rotAxis)},
    };
    for (auto& k : c44) {
        MtxFx44 m = junk44();
        k.build(&m);
        EXPECT_TRUE(same(m, k.expect)) << k.name;
    }
    MtxFx22 m22;
    MTX_Identity22_(&m22);
    EXPECT_TRUE(same(m22, MtxFx22{{{4096, 0}, {0, 4096}}}));
    MTX_Scale22_(&m22, X, Y);
    EXPECT_TRUE(same(m22, MtxFx22{{{X, 0}, {0, Y}}}));
    MTX_Rot22_(&m22, s, c);
    EXPECT_TRUE(same(m22, MtxFx22{{{c, s}, {-s, c}}}));

    // Copies between shapes.
    MtxFx43 m43 = junk43();
    MTX_Copy33To43_(&rotX, &m43);
    EXPECT_TRUE(same(m43, as43(rotX)));
    MtxFx44 m44 = junk44();
    MTX_Copy33To44_(&rotY, &m44);
    EXPECT_TRUE(same(m44, as44(rotY)));
    MtxFx43 withT = as43(rotZ);
    withT.m[3][0] = X, withT.m[3][1] = Y, withT.m[3][2] = Z;
    m44 = junk44();
    MTX_Copy43To44_(&withT, &m44);
    MtxFx44 e44 = as44(rotZ);
    e44.m[3][0] = X, e44.m[3][1] = Y, e44.m[3][2] = Z;
    EXPECT_TRUE(same(m44, e44));
    MtxFx44 full;
    for (int i = 0; i < 16; ++i) (&full.m[0][0])[i] = 100 + i;
    m43 = junk43();
    MTX_Copy44To43_(&full, &m43);
    // Copy44To43_ drops the fourth column, so 103, 107, 111 and 115 are missing; Copy44To33_ also
    // drops row 3.
    EXPECT_TRUE(same(m43, MtxFx43{{{100, 101, 102}, {104, 105, 106}, {108, 109, 110}, {112, 113, 114}}}));
    MtxFx33 m33 = junk33();
    MTX_Copy44To33_(&full, &m33);
    EXPECT_TRUE(same(m33, MtxFx33{{{100, 101, 102}, {104, 105, 106}, {108, 109, 110}}}));

    // Transposes.
    MtxFx33 t33;
    MTX_Transpose33_(&rotX, &t33);
    EXPECT_TRUE(same(t33, MtxFx33{{{4096, 0, 0}, {0, c, -s}, {0, s, c}}}));
    MTX_Transpose33_(&t33, &t33);
    EXPECT_TRUE(same(t33, rotX));
    MtxFx44 t44;
    MTX_Transpose44_(&full, &t44);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(t44.m[i][j], 100 + 4 * j + i);
    MtxFx22 t22{{{1, 2}, {3, 4}}};
    MTX_Transpose22_(&t22, &t22);
    EXPECT_TRUE(same(t22, MtxFx22{{{1, 3}, {2, 4}}}));
}

TEST(FxMtx, EveryFunctionAllowsItsOutputToBeAnInput) {
    std::mt19937 rng(0xA11A5);
    // Each function runs once into a separate output and once in place, and the two results must
    // match byte for byte.
    for (int n = 0; n < 300; ++n) {
        MtxFx22 a2, r2, t2;
        MtxFx33 a3, r3, t3;
        MtxFx43 a4, r4, t4;
        MtxFx44 a5, r5, t5;
        fillRandom(a2, rng, n);
        fillRandom(a3, rng, n);
        fillRandom(a4, rng, n);
        fillRandom(a5, rng, n);
        // Arguments of varied size: x shifted down by up to 19 bits, y by up to 12, and z negative
        // with magnitude below 50000.
        const fx32 x = static_cast<fx32>(rng()) >> (n % 20), y = static_cast<fx32>(rng()) >> (n % 13), z = -static_cast<fx32>(rng() % 50000);
        VecFx32 v{x, y, z}, out, in;

        MTX_MultVec33(&v, &a3, &out);
        in = v;
        MTX_MultVec33(&in, &a3, &in);
        EXPECT_TRUE(same(in, out)) << n;
        MTX_MultVec44(&v, &a5, &out);
        in = v;
        MTX_MultVec44(&in, &a5, &in);
        EXPECT_TRUE(same(in, out)) << n;

        // In the in-place call both inputs and the output share one matrix.
        MTX_Concat22(&a2, &a2, &r2);
        t2 = a2;
        MTX_Concat22(&t2, &t2, &t2);
        EXPECT_TRUE(same(t2, r2)) << n;
        // Compared only on success; on refusal the outputs keep their differing prior contents.
        int rc = MTX_Inverse22(&a2, &r2);
        t2 = a2;
        EXPECT_EQ(MTX_Inverse22(&t2, &t2), rc);
        if (rc == 0) {
            EXPECT_TRUE(same(t2, r2)) << n;
        }
        rc = MTX_Inverse43(&a4, &r4);
        t4 = a4;
        EXPECT_EQ(MTX_Inverse43(&t4, &t4), rc);
        if (rc == 0) {
            EXPECT_TRUE(same(t4, r4)) << n;
        }

        MTX_TransApply43(&a4, &r4, x, y, z);
        t4 = a4;
        MTX_TransApply43(&t4, &t4, x, y, z);
        EXPECT_TRUE(same(t4, r4)) << n;
        MTX_TransApply44(&a5, &r5, x, y, z);
        t5 = a5;
        MTX_TransApply44(&t5, &t5, x, y, z);
        EXPECT_TRUE(same(t5, r5)) << n;

        MTX_ScaleApply22(&a2, &r2, x, y);
        t2 = a2;
        MTX_ScaleApply22(&t2, &t2, x, y);
        EXPECT_TRUE(same(t2, r2)) << n;
        MTX_ScaleApply33(&a3, &r3, x, y, z);
        t3 = a3;
        MTX_ScaleApply33(&t3, &t3, x, y, z);
        EXPECT_TRUE(same(t3, r3)) << n;
        MTX_ScaleApply43(&a4, &r4, x, y, z);
        t4 = a4;
        MTX_ScaleApply43(&t4, &t4, x, y, z);
        EXPECT_TRUE(same(t4, r4)) << n;
        MTX_ScaleApply44(&a5, &r5, x, y, z);
        t5 = a5;
        MTX_ScaleApply44(&t5, &t5, x, y, z);
        EXPECT_TRUE(same(t5, r5)) << n;

        // r4 still holds ScaleApply43's result, whose row 3 is a4's, so it matches the in-place
        // transpose.
        MTX_Transpose43_(&a4, &r4);
        t4 = a4;
        MTX_Transpose43_(&t4, &t4);
        EXPECT_TRUE(same(t4, r4)) << n;  // both keep a4's translation row
        MTX_Transpose44_(&a5, &r5);
        t5 = a5;
        MTX_Transpose44_(&t5, &t5);
        EXPECT_TRUE(same(t5, r5)) << n;
    }
}

TEST(FxMtx, LookAtFollowsItsSteps) {
    // z = normalised (position - target), x = normalised (up x z), y = z x x,
    // rows of R the columns (x, y, z), T = -(position . axis); each step
    // from the vector rules with 128-bit integers.
    auto magRef = [](i128 x, i128 y, i128 z) {
        // s is the squared length rounded to fx32. The radicand is s shifted up 20 bits, wrapped
        // to 64, then up 32 more; its root is the length at 2^32 scale, and the shift down by 20
        // gives fx32. For (4096, 0, 0), s = 4096, the radicand is 2^64, the root 2^32 and the
        // result 4096.
        i128 s = mref::floorDiv(mref::low64(x * x + y * y + z * z + 2048), 4096);
        unsigned __int128 rad = static_cast<unsigned __int128>(static_cast<uint64_t>(static_cast<unsigned __int128>(s) << 20)) << 32;
        // The long double root is only an estimate; the two loops step it to the exact floor
        // square root.
        unsigned __int128 r = static_cast<unsigned __int128>(std::sqrt(static_cast<long double>(rad)));
        while (r * r > rad) --r;
        while ((r + 1) * (r + 1) <= rad) ++r;
        return static_cast<int32_t>(r >> 20);
    };
    auto norm = [&](const VecFx32& a) {
        // 2^24 / length truncated, then each component multiplied by it with rounding.
        int32_t inv = mref::quot(i128(1) << 24, magRef(a.x, a.y, a.z));
        return VecFx32{mref::mulRound(a.x, inv), mref::mulRound(a.y, inv), mref::mulRound(a.z, inv)};
    };
    auto crossRef = [](const VecFx32& a, const VecFx32& b) {
        // Each component is an exact difference of two products, rounded once.
        return VecFx32{roundSum(i128(a.y) * b.z - i128(a.z) * b.y), roundSum(i128(a.z) * b.x - i128(a.x) * b.z),
                       roundSum(i128(a.x) * b.y - i128(a.y) * b.x)};
    };
    auto dotRef = [](const VecFx32& a, const VecFx32& b) { return roundSum(i128(a.x) * b.x + i128(a.y) * b.y + i128(a.z) * b.z); };
    std::mt19937 rng(0x100C);
    for (int n = 0; n < 2000; ++n) {
        // A signed value from -2^(bits-1) to 2^(bits-1) - 1.
        auto r = [&](int bits) { return static_cast<fx32>(rng() % (1u << bits)) - (1 << (bits - 1)); };
        // Up stays near the y axis: 1.0 plus or minus 0.125 on y, within 2.0 either way on x and
        // z.
        VecFx32 pos{r(24), r(24), r(24)}, target{r(24), r(24), r(24)}, up{r(14), 4096 + r(10), r(14)};
        VecFx32 z = norm({mref::low32(i128(pos.x) - target.x), mref::low32(i128(pos.y) - target.y), mref::low32(i128(pos.z) - target.z)});
        VecFx32 x = norm(crossRef(up, z));
        // y is left unnormalised, since z and x already are.
        VecFx32 y = crossRef(z, x);
        // Row i holds component i of x, y and z, and row 3 is minus the rounded dot of the
        // position with each axis.
        MtxFx43 expect{{{x.x, y.x, z.x}, {x.y, y.y, z.y}, {x.z, y.z, z.z},
                        {mref::low32(-i128(dotRef(pos, x))), mref::low32(-i128(dotRef(pos, y))), mref::low32(-i128(dotRef(pos, z)))}}};
        MtxFx43 view;
        MTX_LookAt(&pos, &up, &target, &view);
        ASSERT_TRUE(same(view, expect)) << n;
    }
}

TEST(FxMtx, ProjectionsFollowTheirSteps) {
    // References from the projection rules: fx32 reciprocals truncated toward
    // zero, widened by 2^20 and scaled by W in 64 bits (orthographic,
    // frustum) or scaled by W in 32 bits (perspective).
    auto recip = [](fx32 span) { return mref::quot(i128(1) << 24, span); };
    // W = 1.0 skips the scaling. Otherwise the widened reciprocal is multiplied by W, wrapped to
    // 64 bits and divided by 4096, truncating toward zero.
    auto widen = [](fx32 r, fx32 w) {
        i128 v = i128(r) << 20;
        if (w != 4096) v = mref::low64(v * w) / 4096;
        return static_cast<int64_t>(v);
    };
    // The exact product plus 2^31, wrapped to 64 bits, floored by 2^32 and cut to 32 bits.
    auto m32x64 = [](fx32 a, int64_t b) { return mref::low32(mref::floorDiv(mref::low64(i128(a) * b + (i128(1) << 31)), i128(1) << 32)); };
    std::mt19937 rng(0x9803);
    for (int n = 0; n < 5000; ++n) {
        auto r = [&](int bits) { return static_cast<fx32>(rng() % (1u << bits)) - (1 << (bits - 1)); };
        const fx32 t = r(22), b = r(22), l = r(22), rt = r(22), nr = r(20), f = r(24);
        // Every third draw uses W = 1.0, and the rest take W from 1 to 16384.
        const fx32 w = n % 3 == 0 ? 4096 : static_cast<fx32>(rng() % 16384) + 1;
        // Zero spans belong to the saturation test; skipping them here keeps every reciprocal a
        // true quotient.
        if (t == b || l == rt || nr == f) continue;
        // Spans are differences wrapped to 32 bits before their reciprocals are taken.
        const int64_t rl = widen(recip(mref::low32(i128(rt) - l)), w), tb = widen(recip(mref::low32(i128(t) - b)), w),
                      nf = widen(recip(mref::low32(i128(nr) - f)), w);

        MtxFx44 m, e{};
        MTX_OrthoW(t, b, l, rt, nr, f, w, &m);
        e.m[0][0] = m32x64(8192, rl);
        e.m[1][1] = m32x64(8192, tb);
        e.m[2][2] = m32x64(8192, nf);
        // The offsets are -(r + l) over r - l and -(t + b) over t - b. Depth uses n + f over n -
        // f, since nf is the reciprocal of n - f.
        e.m[3][0] = m32x64(mref::low32(-(i128(rt) + l)), rl);
        e.m[3][1] = m32x64(mref::low32(-(i128(t) + b)), tb);
        e.m[3][2] = m32x64(mref::low32(i128(nr) + f), nf);
        e.m[3][3] = w;
        ASSERT_TRUE(same(m, e)) << n;

        MTX_FrustumW(t, b, l, rt, nr, f, w, &m);
        // Twice near, wrapped to 32 bits: the numerator of m00 and m11, and of m32 once multiplied
        // by far.
        const fx32 n2 = mref::low32(i128(nr) * 2);
        e = MtxFx44{};
        e.m[0][0] = m32x64(n2, rl);
        e.m[1][1] = m32x64(n2, tb);
        e.m[2][0] = m32x64(mref::low32(i128(rt) + l), rl);
        e.m[2][1] = m32x64(mref::low32(i128(t) + b), tb);
        e.m[2][2] = m32x64(mref::low32(i128(nr) + f), nf);
        e.m[2][3] = mref::low32(-i128(w));
        e.m[3][2] = m32x64(mref::mulRound(n2, f), nf);
        ASSERT_TRUE(same(m, e)) << n;

        // A sine of at least 1 and an aspect of at least 1 keep both divisors non-zero; the cosine
        // ranges over -4096 to 4096.
        const fx32 sn = static_cast<fx32>(rng() % 4096) + 1, cs = static_cast<fx32>(rng() % 8193) - 4096, aspect = static_cast<fx32>(rng() % 16384) + 1;
        MTX_PerspectiveW(sn, cs, aspect, nr, f, w, &m);
        // The perspective keeps 32-bit reciprocals truncated toward zero. When W is not 1.0 they
        // are scaled by a wrapped 32-bit product and a truncating divide.
        fx32 cot = mref::quot(i128(cs) * 4096, sn), inv = recip(mref::low32(i128(nr) - f));
        if (w != 4096) {
            cot = mref::low32(i128(w) * cot) / 4096;
            inv = mref::low32(i128(w) * inv) / 4096;
        }
        e = MtxFx44{};
        e.m[0][0] = mref::quot(i128(cot) * 4096, aspect);
        e.m[1][1] = cot;
        e.m[2][2] = mref::mulRound(mref::low32(i128(nr) + f), inv);
        e.m[2][3] = mref::low32(-i128(w));
        // 2 * near * far is rounded first, then its product with the reciprocal is rounded again.
        e.m[3][2] = mref::mulRound(mref::mulRound(n2, f), inv);
        ASSERT_TRUE(same(m, e)) << n;
    }
}
