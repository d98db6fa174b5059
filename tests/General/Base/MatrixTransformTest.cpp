// Float, double and Fixed matrix products and transforms, and the tMath plane
// helpers, against references written out element by element.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "General/Base/MatrixTransform.h"
#include "General/Base/TMath.h"

namespace {
// Fixed product reference: 128-bit product, rounding term, floor shift, low 32 bits.
int32_t fxMul(int32_t a, int32_t b) {
    // Reference scale: divide by 4096 after adding half of it (2048), with the product held in 128
    // bits so it cannot overflow.
    __int128 p = static_cast<__int128>(a) * b + 2048;
    // Integer division truncates toward zero, so negatives use -((-p + 4095) / 4096) to floor: p =
    // -1 gives -1, where -1 / 4096 would give 0.
    __int128 q = p >= 0 ? p / 4096 : -((-p + 4095) / 4096);
    // Keeps the low 32 bits through unsigned conversions, which wrap modulo 2^32.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(q)));
}
// Truncates an int64 sum of rounded products to 32 bits the same way.
int32_t wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

template <class T, size_t R, size_t C>
void fill(T (&m)[R][C], std::mt19937& rng) {
    std::uniform_real_distribution<double> d(-100.0, 100.0);
    for (auto& row : m)
        for (auto& e : row) e = static_cast<T>(d(rng));
}
void fillFx(Fixed* p, size_t n, std::mt19937& rng) {
    // Raw values drawn from all 32 bits make products and sums overflow often, so wrapping is
    // exercised.
    for (size_t i = 0; i < n; ++i) p[i] = Fixed::fromRaw(static_cast<int32_t>(rng()));
}
}  // namespace

TEST(MatrixTransform, FloatingProductsSumLeftToRight) {
    std::mt19937 rng(21);
    for (int it = 0; it < 2000; ++it) {
        float fa[4][4], fb[4][4], fo[4][4];
        fill(fa, rng);
        fill(fb, rng);
        MatrixMultiply_4x4(fo, fa, fb);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                // The additions are grouped left to right. ASSERT_EQ needs identical floats, and
                // another order could round differently.
                float e = ((fa[i][0] * fb[0][j] + fa[i][1] * fb[1][j]) + fa[i][2] * fb[2][j]) + fa[i][3] * fb[3][j];
                ASSERT_EQ(fo[i][j], e);
            }
        double da[3][3], db[3][3], dout[3][3];
        fill(da, rng);
        fill(db, rng);
        MatrixMultiply_3x3(dout, da, db);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                ASSERT_EQ(dout[i][j], (da[i][0] * db[0][j] + da[i][1] * db[1][j]) + da[i][2] * db[2][j]);
        double d2a[2][2], d2b[2][2], d2o[2][2];
        fill(d2a, rng);
        fill(d2b, rng);
        MatrixMultiply_2x2(d2o, d2a, d2b);
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) ASSERT_EQ(d2o[i][j], d2a[i][0] * d2b[0][j] + d2a[i][1] * d2b[1][j]);

        // o4[3] starts at -9 to show whether the normal transform writes the fourth element. The
        // coord reference adds row 3 unscaled, as if w were 1, so v4[3] = 7 never enters.
        double m4[4][4], m3[3][3], v4[4] = {da[0][0], da[0][1], da[0][2], 7.0}, o4[4] = {0, 0, 0, -9.0};
        fill(m4, rng);
        fill(m3, rng);
        Vector4TransformCoord_4x4(o4, v4, m4);
        for (int j = 0; j < 4; ++j)
            ASSERT_EQ(o4[j], ((v4[0] * m4[0][j] + v4[1] * m4[1][j]) + v4[2] * m4[2][j]) + m4[3][j]);
        // Restored because the coord transform has just overwritten it.
        o4[3] = -9.0;
        Vector4TransformNormal_4x4(o4, v4, m4);
        for (int j = 0; j < 3; ++j) ASSERT_EQ(o4[j], (v4[0] * m4[0][j] + v4[1] * m4[1][j]) + v4[2] * m4[2][j]);
        ASSERT_EQ(o4[3], -9.0);  // left as it was
        double v3[3] = {v4[0], v4[1], v4[2]}, o3[3];
        // With a 3-vector and a 4x4 matrix, only the upper-left 3x3 block is used.
        Vector3TransformNormal_4x4(o3, v3, m4);
        for (int j = 0; j < 3; ++j) ASSERT_EQ(o3[j], (v3[0] * m4[0][j] + v3[1] * m4[1][j]) + v3[2] * m4[2][j]);
        double v2[2] = {v4[0], v4[1]}, o2[2];
        Vector2TransformCoord_3x3(o2, v2, m3);
        // The third row of the 3x3 is added unscaled, as a translation.
        for (int j = 0; j < 2; ++j) ASSERT_EQ(o2[j], (v2[0] * m3[0][j] + v2[1] * m3[1][j]) + m3[2][j]);
        Vector2TransformNormal_3x3(o2, v2, m3);
        for (int j = 0; j < 2; ++j) ASSERT_EQ(o2[j], v2[0] * m3[0][j] + v2[1] * m3[1][j]);
        float fv[3] = {fa[0][0], fa[0][1], fa[0][2]}, fov[3];
        Vector3TransformCoord_4x4(fov, fv, fb);
        for (int j = 0; j < 3; ++j)
            ASSERT_EQ(fov[j], ((fv[0] * fb[0][j] + fv[1] * fb[1][j]) + fv[2] * fb[2][j]) + fb[3][j]);
    }
}

TEST(MatrixTransform, FixedVariantsAddRoundedProductsWrapping) {
    std::mt19937 rng(23);
    for (int it = 0; it < 2000; ++it) {
        Fixed a[3][3], b[3][3], o[3][3];
        fillFx(&a[0][0], 9, rng);
        fillFx(&b[0][0], 9, rng);
        MatrixMultiply_3x3(o, a, b);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                int64_t s = 0;
                // Each product is rounded on its own by fxMul. The sum is kept in int64 and
                // wrapped once, which equals wrapping after every addition.
                for (int k = 0; k < 3; ++k) s += fxMul(a[i][k].raw(), b[k][j].raw());
                ASSERT_EQ(o[i][j].raw(), wrap(s));
            }
        Fixed a2[2][2], b2[2][2], o2m[2][2];
        fillFx(&a2[0][0], 4, rng);
        fillFx(&b2[0][0], 4, rng);
        MatrixMultiply_2x2(o2m, a2, b2);
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                ASSERT_EQ(o2m[i][j].raw(), wrap(int64_t(fxMul(a2[i][0].raw(), b2[0][j].raw())) +
                                                fxMul(a2[i][1].raw(), b2[1][j].raw())));
        Fixed m4[4][4], v4[4], o4[4];
        fillFx(&m4[0][0], 16, rng);
        fillFx(v4, 4, rng);
        Vector4TransformCoord_4x4(o4, v4, m4);
        for (int j = 0; j < 4; ++j) {
            // Starts from the translation row's raw value and adds three products; v4[3] is
            // unused.
            int64_t s = m4[3][j].raw();
            for (int k = 0; k < 3; ++k) s += fxMul(v4[k].raw(), m4[k][j].raw());
            ASSERT_EQ(o4[j].raw(), wrap(s));
        }
        o4[3] = Fixed::fromRaw(77);
        Vector4TransformNormal_4x4(o4, v4, m4);
        ASSERT_EQ(o4[3].raw(), 77);
        Fixed o3[3];
        // Reads only the first three elements of v4. o4 from the normal transform must agree
        // element by element.
        Vector3TransformNormal_4x4(o3, v4, m4);
        for (int j = 0; j < 3; ++j) {
            int64_t s = 0;
            for (int k = 0; k < 3; ++k) s += fxMul(v4[k].raw(), m4[k][j].raw());
            ASSERT_EQ(o3[j].raw(), wrap(s));
            ASSERT_EQ(o4[j].raw(), wrap(s));
        }
        Fixed o2[2];
        // The 3x3 matrix a doubles as the 2D transform.
        Vector2TransformCoord_3x3(o2, v4, a);
        for (int j = 0; j < 2; ++j)
            ASSERT_EQ(o2[j].raw(), wrap(int64_t(fxMul(v4[0].raw(), a[0][j].raw())) + fxMul(v4[1].raw(), a[1][j].raw()) +
                                        a[2][j].raw()));
        Vector2TransformNormal_3x3(o2, v4, a);
        for (int j = 0; j < 2; ++j)
            ASSERT_EQ(o2[j].raw(), wrap(int64_t(fxMul(v4[0].raw(), a[0][j].raw())) + fxMul(v4[1].raw(), a[1][j].raw())));
    }
}

TEST(MatrixTransform, ProductMayOverwriteAnInput) {
    double a[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, b[3][3] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 2}};
    double expected[3][3] = {{2, 1, 6}, {5, 4, 12}, {8, 7, 18}};
    // Output and first input are the same array, and the result must still be the product of the
    // original a with b. This b swaps the first two columns and doubles the third: row {1,2,3}
    // becomes {2,1,6}.
    MatrixMultiply_3x3(a, a, b);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(a[i][j], expected[i][j]);
}

TEST(TMath, PlaneHelpers) {
    tMath::tVector<double, 3> p0{{0, 0, 0}}, p1{{1, 0, 0}}, p2{{0, 1, 0}};
    tMath::tVector<double, 4> plane;
    // (1,0,0) x (0,1,0) = (0,0,1), a unit normal, and d = -n·p0 = 0.
    tMath::tPlaneFromPoints(plane, p0, p1, p2);
    EXPECT_EQ(plane[0], 0.0);
    EXPECT_EQ(plane[1], 0.0);
    EXPECT_EQ(plane[2], 1.0);
    EXPECT_EQ(plane[3], 0.0);

    // A random plane through three points contains all three.
    std::mt19937 rng(29);
    std::uniform_real_distribution<float> d(-50.0f, 50.0f);
    for (int i = 0; i < 2000; ++i) {
        tMath::tVector<float, 3> q0{{d(rng), d(rng), d(rng)}}, q1{{d(rng), d(rng), d(rng)}}, q2{{d(rng), d(rng), d(rng)}};
        tMath::tVector<float, 4> pf;
        tMath::tPlaneFromPoints(pf, q0, q1, q2);
        double len = std::sqrt(double(pf[0]) * pf[0] + double(pf[1]) * pf[1] + double(pf[2]) * pf[2]);
        // Nearly collinear points can give a zero-length normal, and normalising it gives
        // non-finite values; those iterations are skipped.
        if (!std::isfinite(len)) continue;
        EXPECT_NEAR(len, 1.0, 1e-6);
        for (auto* q : {&q0, &q1, &q2})
            EXPECT_NEAR(double(pf[0]) * (*q)[0] + double(pf[1]) * (*q)[1] + double(pf[2]) * (*q)[2] + pf[3], 0.0, 1e-3);

        tMath::tVector<float, 4> raw{{d(rng), d(rng), d(rng), d(rng)}};
        tMath::tVector<float, 4> exact = raw, fast = raw;
        tMath::tPlaneNormalize(exact);
        tMath::tPlaneNormalizeFast(fast);
        double n = std::sqrt(double(raw[0]) * raw[0] + double(raw[1]) * raw[1] + double(raw[2]) * raw[2]);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(exact[k], raw[k] / n, 1e-6 * (1 + std::fabs(raw[k] / n)));
            // The fast variant gets InvSqrt's 0.18 % bound, plus a small absolute floor for
            // elements near zero.
            EXPECT_NEAR(fast[k], raw[k] / n, 1.8e-3 * (1e-3 + std::fabs(raw[k] / n)));
        }
    }
    tMath::tVector<double, 4> dp{{3.0, 0.0, 4.0, 10.0}};
    tMath::tPlaneNormalize(dp);
    // (3,0,4) has length 5, so s = 0.2. In double, 3 x 0.2 lands one step above 0.6, hence
    // DOUBLE_EQ, while 4 x 0.2 and 10 x 0.2 are exactly 0.8 and 2.0.
    EXPECT_DOUBLE_EQ(dp[0], 0.6);
    EXPECT_EQ(dp[2], 0.8);
    EXPECT_EQ(dp[3], 2.0);
}

TEST(TMath, TemplatesMatchTheLibraryFunctions) {
    float a[4][4], b[4][4], o1[4][4], o2[4][4];
    std::mt19937 rng(31);
    fill(a, rng);
    fill(b, rng);
    MatrixMultiply_4x4(o1, a, b);
    // The non-template and template versions must agree bit for bit.
    tMath::MatrixMultiply_4x4(o2, a, b);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(o1[i][j], o2[i][j]);
}

TEST(TMath, PlaneHelpersFollowTheirEvaluationOrder) {
    std::mt19937 rng(37);
    std::uniform_real_distribution<double> d(-50.0, 50.0);
    for (int i = 0; i < 20000; ++i) {
        // Double: every step in double, squared lengths summed as z^2 + (y^2 + x^2).
        tMath::tVector<double, 3> q0{{d(rng), d(rng), d(rng)}}, q1{{d(rng), d(rng), d(rng)}}, q2{{d(rng), d(rng), d(rng)}};
        double u[3] = {q1[0] - q0[0], q1[1] - q0[1], q1[2] - q0[2]}, w[3] = {q2[0] - q0[0], q2[1] - q0[1], q2[2] - q0[2]};
        // The cross product u x w.
        double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
        // The squares are summed as z^2 + (y^2 + x^2), the same order as the helper, since the
        // results must match exactly.
        double s = 1.0 / std::sqrt(n[2] * n[2] + (n[1] * n[1] + n[0] * n[0]));
        double a = s * n[0], b = s * n[1], c = s * n[2];
        tMath::tVector<double, 4> pd;
        tMath::tPlaneFromPoints(pd, q0, q1, q2);
        ASSERT_EQ(pd[0], a);
        ASSERT_EQ(pd[1], b);
        ASSERT_EQ(pd[2], c);
        // d = -(n·q0), with the same nested grouping.
        ASSERT_EQ(pd[3], -(c * q0[2] + (b * q0[1] + a * q0[0])));

        // Float: float arithmetic, the root of the float square taken in double, the
        // reciprocal formed back in float.
        tMath::tVector<float, 3> f0{{float(q0[0]), float(q0[1]), float(q0[2])}}, f1{{float(q1[0]), float(q1[1]), float(q1[2])}},
            f2{{float(q2[0]), float(q2[1]), float(q2[2])}};
        float fu[3] = {f1[0] - f0[0], f1[1] - f0[1], f1[2] - f0[2]}, fw[3] = {f2[0] - f0[0], f2[1] - f0[1], f2[2] - f0[2]};
        float fn[3] = {fu[1] * fw[2] - fu[2] * fw[1], fu[2] * fw[0] - fu[0] * fw[2], fu[0] * fw[1] - fu[1] * fw[0]};
        float square = fn[2] * fn[2] + (fn[1] * fn[1] + fn[0] * fn[0]);
        // The root of the float square is taken in double and narrowed; the reciprocal is then
        // formed in float.
        float fs = 1.0f / static_cast<float>(std::sqrt(static_cast<double>(square)));
        float fa = fs * fn[0], fb = fs * fn[1], fc = fs * fn[2];
        tMath::tVector<float, 4> pf;
        tMath::tPlaneFromPoints(pf, f0, f1, f2);
        ASSERT_EQ(pf[0], fa);
        ASSERT_EQ(pf[1], fb);
        ASSERT_EQ(pf[2], fc);
        ASSERT_EQ(pf[3], -(fc * f0[2] + (fb * f0[1] + fa * f0[0])));

        // Normalising: s = 1 / sqrt(c^2 + (b^2 + a^2)) in the element type, all four scaled.
        tMath::tVector<double, 4> rd{{d(rng), d(rng), d(rng), d(rng)}}, nd = rd;
        tMath::tPlaneNormalize(nd);
        double sd = 1.0 / std::sqrt(rd[2] * rd[2] + (rd[1] * rd[1] + rd[0] * rd[0]));
        for (int k = 0; k < 4; ++k) ASSERT_EQ(nd[k], rd[k] * sd);
        tMath::tVector<float, 4> rf{{float(rd[0]), float(rd[1]), float(rd[2]), float(rd[3])}}, nf = rf, ff = rf;
        tMath::tPlaneNormalize(nf);
        tMath::tPlaneNormalizeFast(ff);
        float sq = rf[2] * rf[2] + (rf[1] * rf[1] + rf[0] * rf[0]);
        // sf uses the float overload of std::sqrt; the fast variant uses InvSqrt. Each element is
        // then scaled by its factor.
        float sf = 1.0f / std::sqrt(sq), sfast = FloatHack::InvSqrt(sq);
        for (int k = 0; k < 4; ++k) {
            ASSERT_EQ(nf[k], rf[k] * sf);
            ASSERT_EQ(ff[k], rf[k] * sfast);
        }
    }
}
