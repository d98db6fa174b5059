// Math3D vectors, matrices and transforms: worked examples, the 4x4 product
// and normalisation against 128-bit references, the single-precision
// lengths against their conversion rule and double precision, the
// truncated square root, and quaternion/matrix round trips.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "General/Math/Math3D.h"
#include "tests/General/Math/MathRef.h"

using namespace Math3D;
using mref::i128;

namespace {

// raw values count in units of 1/4096, so raw(4096) is 1.0 and raw(2048) is 0.5 throughout these
// tests.
Fixed raw(int32_t v) { return Fixed::fromRaw(v); }
vec3 v3(int32_t x, int32_t y, int32_t z) { return {raw(x), raw(y), raw(z)}; }
quat q4(int32_t x, int32_t y, int32_t z, int32_t w) { return {raw(x), raw(y), raw(z), raw(w)}; }

// Conversion rule from single precision: x 4096, +-0.5, truncate toward zero, low 32 bits.
int32_t fromFloatRef(float f) {
    // The scaling and the ±0.5 are both done in single precision, so large values lose the half
    // before truncation. For example, 0.5 gives 2048.5 and truncates to 2048, and -0.25 gives
    // -1024.5 and truncates to -1024.
    float s = f * 4096.0f;
    // Zero takes the minus branch, and -0.5 still truncates to 0.
    s = f > 0.0f ? s + 0.5f : s - 0.5f;
    // Truncation is done in double, and the result is then wrapped to 32 bits through a 128-bit
    // integer, so out-of-range values wrap rather than saturate.
    return mref::low32(static_cast<i128>(std::trunc(static_cast<double>(s))));
}

// An odd mode draws entries in [-2^21, 2^21). An even mode draws full-range words, one in four of
// them taken from the edge values. Callers pass n and n + 1, so the two operands of each product
// always use different modes.
mat4 randomMat4(std::mt19937& rng, int mode) {
    mat4 m;
    auto in = mref::sampleInputs(rng(), 0);
    for (int i = 0; i < 16; ++i) {
        uint32_t r = rng();
        m[i] = raw(mode % 2 ? static_cast<int32_t>(r % (1u << 22)) - (1 << 21) : (r % 4 == 0 ? in[r % in.size()] : static_cast<int32_t>(r)));
    }
    return m;
}

}  // namespace

// Printed in failure messages (found by argument-dependent lookup).
namespace Math3D {
static std::ostream& operator<<(std::ostream& o, const quat& q) {
    return o << "(" << q.x.raw() << "," << q.y.raw() << "," << q.z.raw() << "," << q.w.raw() << ")";
}
}  // namespace Math3D

TEST(Math3D, MulExamplesAndSweep) {
    mat4 d3, dh, id = mat4::identity();
    for (int i = 0; i < 4; ++i) {
        // 3 raw times 2048 raw is floor((6144 + 2048) / 4096) = 2, so the product's diagonal
        // checks that the rounding adds half before dividing.
        d3(i, i) = raw(3);
        dh(i, i) = raw(2048);
    }
    mat4 p = mul(d3, dh);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p(i, i).raw(), 2);
    std::mt19937 rng(40);
    // There are 5000 random pairs, and every product is checked against the 128-bit rule.
    for (int n = 0; n < 5000; ++n) {
        mat4 a = randomMat4(rng, n), b = randomMat4(rng, n + 1);
        // mulRound(x, 4096) is exactly x, and the zero entries add nothing, so the identity must
        // return a unchanged on either side, even for wrapping inputs.
        EXPECT_TRUE(mul(id, a) == a);
        EXPECT_TRUE(mul(a, id) == a);
        mat4 c = mul(a, b);
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k) {
                // Each entry is the sum of four separately rounded products, summed wide and
                // wrapped to 32 bits once. Rounding the sum instead, or saturating it, fails here.
                i128 s = 0;
                for (int t = 0; t < 4; ++t) s += mref::mulRound(a(r, t).raw(), b(t, k).raw());
                ASSERT_EQ(c(r, k).raw(), mref::low32(s)) << n;
            }
        // Using the same matrix as both operands and then as the destination must give the same
        // result as the non-aliased product.
        mat4 alias = a;
        alias = mul(alias, alias);
        ASSERT_TRUE(alias == mul(a, a));
    }
}

TEST(Math3D, VectorOperationsRoundEachProduct) {
    std::mt19937 rng(41);
    auto in = mref::sampleInputs(42, 300);
    // This is a sliding window of seven consecutive sample inputs: six for the two vectors and one
    // for the scalar.
    for (size_t i = 0; i + 6 < in.size(); ++i) {
        vec3 a = v3(in[i], in[i + 1], in[i + 2]), b = v3(in[i + 3], in[i + 4], in[i + 5]);
        Fixed s = raw(in[i + 6]);
        // The dot product rounds each of the three products separately, then wraps the sum.
        EXPECT_EQ(dot(a, b).raw(), mref::low32(i128(mref::mulRound(in[i], in[i + 3])) + mref::mulRound(in[i + 1], in[i + 4]) +
                                               mref::mulRound(in[i + 2], in[i + 5])));
        // Each cross-product component is the difference of two separately rounded products,
        // wrapped to 32 bits.
        vec3 c = cross(a, b);
        EXPECT_EQ(c.x.raw(), mref::low32(i128(mref::mulRound(in[i + 1], in[i + 5])) - mref::mulRound(in[i + 2], in[i + 4])));
        EXPECT_EQ(c.y.raw(), mref::low32(i128(mref::mulRound(in[i + 2], in[i + 3])) - mref::mulRound(in[i], in[i + 5])));
        EXPECT_EQ(c.z.raw(), mref::low32(i128(mref::mulRound(in[i], in[i + 4])) - mref::mulRound(in[i + 1], in[i + 3])));
        vec3 m = a * s;
        // Scaling rounds each component once; only y is checked.
        EXPECT_EQ(m.y.raw(), mref::mulRound(in[i + 1], in[i + 6]));
        EXPECT_EQ((a + b).z.raw(), mref::low32(i128(in[i + 2]) + in[i + 5]));
        EXPECT_EQ((a - b).x.raw(), mref::low32(i128(in[i]) - in[i + 3]));
        // Negation wraps, so INT32_MIN from the sample inputs stays INT32_MIN.
        EXPECT_EQ((-a).x.raw(), mref::low32(-i128(in[i])));
        vec2 p{raw(in[i]), raw(in[i + 1])}, q{raw(in[i + 2]), raw(in[i + 3])};
        EXPECT_EQ(dot(p, q).raw(), mref::low32(i128(mref::mulRound(in[i], in[i + 2])) + mref::mulRound(in[i + 1], in[i + 3])));
    }
}

TEST(Math3D, LengthAndNormalisation) {
    std::mt19937 rng(43);
    int noLength = 0;
    for (int n = 0; n < 20000; ++n) {
        // The span cycles from 2^4 to 2^29 with n % 26, covering tiny vectors up to ones near the
        // top of the raw range.
        const uint32_t span = 1u << (4 + n % 26);
        auto r = [&] { return static_cast<int32_t>(rng() % span) - static_cast<int32_t>(span / 2); };
        vec3 a = v3(r(), r(), r());
        // Every thousandth vector is forced to zero, which gives 20 such cases for the count
        // checked at the end.
        if (n % 1000 == 0) a = v3(0, 0, 0);  // no length: normalising leaves it as it is
        // The rule: floats of the raw values times 2^-12, squares summed x, y, z.
        float fx = static_cast<float>(a.x.raw()) / 4096.0f, fy = static_cast<float>(a.y.raw()) / 4096.0f,
              fz = static_cast<float>(a.z.raw()) / 4096.0f;
        // volatile makes each partial sum be stored as a float. This keeps the order x, y, z and
        // the single-precision rounding after each add, with no wider or fused evaluation.
        volatile float sum = fx * fx;
        sum = sum + fy * fy;
        sum = sum + fz * fz;
        // The expected length is the float square root passed through the same conversion rule.
        const int32_t len = fromFloatRef(std::sqrt(static_cast<float>(sum)));
        ASSERT_EQ(a.length().raw(), len) << n;
        // Single precision keeps 24 bits of the length.
        double exact = std::sqrt(double(a.x.raw()) * a.x.raw() + double(a.y.raw()) * a.y.raw() + double(a.z.raw()) * a.z.raw());
        // The tolerance is 1 raw unit plus 3e-7 of the length.
        ASSERT_NEAR(len, exact, 1.0 + exact * 3e-7) << n;

        vec3 u = a;
        u.normalize();
        // q is 4096·4096 / len truncated toward zero, the reciprocal in raw units, and each
        // component is a rounded product with it. For (3.0, 4.0, 0): len 20480 gives q 819, and
        // the result is (2457, 3276), not the exact (2457.6, 3276.8).
        if (len >= 1) {
            int32_t q = mref::quot(i128(4096) * 4096, len);
            ASSERT_TRUE(u == v3(mref::mulRound(a.x.raw(), q), mref::mulRound(a.y.raw(), q), mref::mulRound(a.z.raw(), q))) << n;
        } else {
            ASSERT_TRUE(u == a);
            ++noLength;
        }
        // The free function must agree with the in-place normalize.
        ASSERT_TRUE(normalize(a) == u);

        vec2 p{a.x, a.y}, pn = p;
        pn.normalize();
        // The 2D case uses a different rule from 3D: a float reciprocal applied to the float
        // components, with a 1e-6 threshold instead of len ≥ 1.
        float px = static_cast<float>(a.x.raw()) / 4096.0f, py = static_cast<float>(a.y.raw()) / 4096.0f;
        // volatile is used for the same reason as in the 3D sum above.
        volatile float pl2 = px * px;
        pl2 = pl2 + py * py;
        float pl = std::sqrt(static_cast<float>(pl2));
        if (pl < 1e-6f) {
            ASSERT_TRUE(pn == p);
        } else {
            float inv = 1.0f / pl;
            ASSERT_EQ(pn.x.raw(), fromFloatRef(px * inv)) << n;
            ASSERT_EQ(pn.y.raw(), fromFloatRef(py * inv)) << n;
            // The normalised 2D vector must have a length within 1.5 raw units of 1.0.
            ASSERT_NEAR(std::hypot(double(pn.x.raw()), double(pn.y.raw())), 4096.0, 1.5) << n;
        }
    }
    EXPECT_GE(noLength, 20) << "the vectors of no length above";
    EXPECT_TRUE(normalize(vec3{}) == vec3{});
    EXPECT_TRUE(normalize(vec2{}) == vec2{});
    // For the 3-4-5 triangle, float 9 + 16 = 25, whose root is exactly 5.
    EXPECT_EQ(v3(3 * 4096, 4 * 4096, 0).length().raw(), 5 * 4096);
}

TEST(Math3D, TruncatedSquareRoot) {
    // s must be the largest integer with s² ≤ x·4096, that is, the floor of the root in raw units.
    // Products are taken in 64 bits so they do not overflow.
    for (int32_t x = 0; x < (1 << 16); x += 7) {
        int64_t s = sqrt_trunc(raw(x)).raw();
        ASSERT_LE(s * s, int64_t(x) * 4096) << x;
        ASSERT_GT((s + 1) * (s + 1), int64_t(x) * 4096) << x;
    }
    std::mt19937 rng(44);
    for (int n = 0; n < 100000; ++n) {
        // Arguments stay below 65536.0 (2^28 raw), because the shift by 4 would otherwise leave 32
        // bits.
        int32_t x = static_cast<int32_t>(rng() % (65536u * 4096));
        int64_t s = sqrt_trunc(raw(x)).raw();
        ASSERT_LE(s * s, int64_t(x) * 4096) << x;
        ASSERT_GT((s + 1) * (s + 1), int64_t(x) * 4096) << x;
    }
    // The root of 4.0 is exactly 2.0.
    EXPECT_EQ(sqrt_trunc(raw(4 * 4096)).raw(), 2 * 4096);
    // Out of range: the argument shifted left by 4 is taken as unsigned 32 bits.
    EXPECT_EQ(sqrt_trunc(raw(-4096)).raw(), static_cast<int32_t>(std::sqrt(double(uint32_t(-4096 * 16)) * 65536.0)) >> 4);
    // 2^28 shifted left by 4 is 2^32, which wraps to 0, so the root is 0.
    EXPECT_EQ(sqrt_trunc(raw(65536 * 4096)).raw(), 0);
}

TEST(Math3D, MatToQuatExamples) {
    quat q;
    // The identity has trace 3.0 > 0, so s = root(4.0) = 8192 and w = P(2048, 8192) = 4096.
    mat3_to_quat(q, mat3::identity());
    EXPECT_EQ(q, q4(0, 0, 0, 4096));
    mat3 m;
    // The diagonal is (1, -1, -1): the trace is not positive, m(0,0) is the largest, s =
    // root(4.0), and x = 4096.
    m(0, 0) = raw(4096);
    m(1, 1) = raw(-4096);
    m(2, 2) = raw(-4096);
    mat3_to_quat(q, m);
    EXPECT_EQ(q, q4(4096, 0, 0, 0));
    // Here m(0,0) and m(1,1) tie, so i stays 0, then m(2,2) is larger, so i becomes 2 and z =
    // 4096.
    m(0, 0) = raw(-4096);
    m(1, 1) = raw(-4096);
    m(2, 2) = raw(4096);
    mat3_to_quat(q, m);
    EXPECT_EQ(q, q4(0, 0, 4096, 0));
    mat3 zero;
    // The zero trace is not positive, and the tied diagonal keeps i = 0. The root argument is 0 -
    // 0 - 0 + 1.0, so s = 4096 and x = P(2048, 4096) = 2048.
    mat3_to_quat(q, zero);  // second branch, root 1.0
    EXPECT_EQ(q, q4(2048, 0, 0, 0));
    // A root argument of 65536.0 wraps to 0 after the shift by 4: with s = 0
    // the division is skipped and the other components become 0.
    m = mat3();
    m(0, 0) = raw(0);
    // The diagonal leaves i = 0. The root argument 0 + 2^27 + 2^27 - 4096 + 4096 is 2^28 raw.
    m(1, 1) = raw(-(1 << 27));
    m(2, 2) = raw(-(1 << 27) + 4096);
    m(1, 2) = raw(100);
    m(2, 1) = raw(-300);
    m(0, 1) = raw(7);
    mat3_to_quat(q, m);
    EXPECT_EQ(q, q4(0, 0, 0, 0));
}

TEST(Math3D, TransformExamples) {
    Transform t;
    t.position = v3(4096, -8192, 12);
    // Position alone fills elements 12, 13 and 14, which are row 3 in the (row, column) view.
    const mat4& m = t.get_matrix();
    mat4 e = mat4::identity();
    e[12] = raw(4096);
    e[13] = raw(-8192);
    e[14] = raw(12);
    EXPECT_TRUE(m == e);
    // Building the matrix clears dirty.
    EXPECT_EQ(t.dirty, 0);
    // get_matrix rebuilds only when dirty is set; assigning a field does not set it.
    t.position = v3(1, 2, 3);  // not marked dirty: the cached matrix stays
    EXPECT_TRUE(t.get_matrix() == e);

    Transform s;
    s.scale = v3(8192, 12288, 16384);
    mat4 d;
    d(0, 0) = raw(8192);
    d(1, 1) = raw(12288);
    d(2, 2) = raw(16384);
    // The scale goes on the diagonal, with 1.0 in the corner.
    d(3, 3) = raw(4096);
    EXPECT_TRUE(s.get_matrix() == d);

    Transform r;
    // The matrix is built first so dirty is 0, which shows that rotate sets it.
    r.get_matrix();
    r.rotate(v3(1229, 0, 0));
    // The x and w components follow minus half the angle, as the round-trip test checks within 6
    // raw units.
    EXPECT_EQ(r.rotation, q4(-611, 0, 0, 4050));
    EXPECT_EQ(r.dirty, 1);

    Transform z;
    z.rotation = q4(123, -456, 789, 3900);
    z.get_matrix();
    // A zero angle leaves the quaternion unchanged but still marks the transform dirty.
    z.rotate(v3(0, 0, 0));
    EXPECT_EQ(z.rotation, q4(123, -456, 789, 3900));
    EXPECT_EQ(z.dirty, 1);
}

TEST(Math3D, RotationRoundTripsAndAccuracy) {
    // A unit quaternion's matrix is a rotation within a few raw units, and
    // converting it back gives the same quaternion up to sign.
    std::mt19937 rng(45);
    std::normal_distribution<double> g;
    for (int n = 0; n < 5000; ++n) {
        // Normalising four independent normal draws gives a uniformly random unit quaternion.
        double w = g(rng), x = g(rng), y = g(rng), z = g(rng);
        double l = std::sqrt(w * w + x * x + y * y + z * z);
        w /= l, x /= l, y /= l, z /= l;
        Transform t;
        t.rotation = q4(std::lround(x * 4096), std::lround(y * 4096), std::lround(z * 4096), std::lround(w * 4096));
        const mat4& m = t.get_matrix();
        // These are the expected entries in get_matrix's layout, compared within 8 raw units.
        double R[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)},
                          {2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)},
                          {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)}};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) ASSERT_NEAR(m(i, j).raw(), 4096 * R[i][j], 8.0) << n;
        mat3 m3;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) m3(i, j) = m(j, i);  // column-vector reading
        quat back;
        mat3_to_quat(back, m3);
        // q and -q give the same rotation, so the 4D dot product picks the sign to compare
        // against.
        int sign = (back.w.raw() * int64_t(t.rotation.w.raw()) + back.x.raw() * int64_t(t.rotation.x.raw()) +
                    back.y.raw() * int64_t(t.rotation.y.raw()) + back.z.raw() * int64_t(t.rotation.z.raw())) < 0 ? -1 : 1;
        for (int c = 0; c < 4; ++c) ASSERT_NEAR(sign * back[c].raw(), t.rotation[c].raw(), 12.0) << n << " " << back;
    }
    // rotate() by a small angle about each axis turns the rotation by minus that angle.
    for (int axis = 0; axis < 3; ++axis) {
        // Angles run from -6000 to 6000 raw in steps of 250 on each axis in turn.
        for (int32_t a = -6000; a <= 6000; a += 250) {
            Transform t;
            vec3 ang;
            (axis == 0 ? ang.x : axis == 1 ? ang.y : ang.z) = raw(a);
            t.rotate(ang);
            // h is minus half the angle, with raw / 4096 taken as radians for std::cos and
            // std::sin.
            double h = -a / 4096.0 / 2;
            ASSERT_NEAR(t.rotation.w.raw(), 4096 * std::cos(h), 6.0) << axis << " " << a;
            ASSERT_NEAR(t.rotation[axis].raw(), 4096 * std::sin(h), 6.0) << axis << " " << a;
        }
    }
}

namespace {
// References for the matrix/quaternion rules, on raw values with 128-bit
// integers: P is the rounded product, Q the quotient, sums wrap to 32 bits.
int32_t P(i128 a, i128 b) { return mref::mulRound(a, b); }
// Q truncates toward zero and saturates to the sign of a when b is 0.
int32_t Q(i128 a, i128 b) { return mref::quot(a * 4096, b); }
int32_t W(i128 v) { return mref::low32(v); }

int32_t sqrtTruncRef(int32_t x) {
    // The argument is shifted left by 4 and kept to its low 32 bits as unsigned. This wrap is what
    // makes 2^28 give a root of 0.
    const uint64_t v = static_cast<uint32_t>(static_cast<uint32_t>(x) << 4);
    const uint64_t rad = v << 16;
    // The long double root is then corrected both ways, so r is the exact integer floor root of
    // rad.
    uint64_t r = static_cast<uint64_t>(std::sqrt(static_cast<long double>(rad)));
    while (r * r > rad) --r;
    while ((r + 1) * (r + 1) <= rad) ++r;
    // The root of x·2^20, shifted right by 4, equals the floor of the root of x·4096.
    return static_cast<int32_t>(r >> 4);
}

// The quaternion of m read in the column-vector convention (x, y, z, w).
std::array<int32_t, 4> matToQuatRef(const int32_t (&m)[3][3]) {
    std::array<int32_t, 4> q{};
    // The trace wraps to 32 bits before the sign test.
    const int32_t tr = W(i128(m[0][0]) + m[1][1] + m[2][2]);
    if (tr > 0) {
        // Trace + 1.0 is rooted, si is 0.5 / s, w is 0.5·s, and x, y, z are differences of
        // opposite off-diagonal entries times si.
        const int32_t s = sqrtTruncRef(W(i128(tr) + 4096));
        const int32_t si = Q(2048, s);
        q = {P(W(i128(m[2][1]) - m[1][2]), si), P(W(i128(m[0][2]) - m[2][0]), si), P(W(i128(m[1][0]) - m[0][1]), si), P(2048, s)};
        return q;
    }
    // i is the largest diagonal entry. A tie between 0 and 1 keeps 0, and a tie with 2 keeps the
    // earlier index, because both tests are strict.
    int i = m[0][0] < m[1][1] ? 1 : 0;
    if (m[i][i] < m[2][2]) i = 2;
    // j and k follow i cyclically; for example, i = 2 gives j = 0 and k = 1.
    const int j = (i + 1) % 3, k = (j + 1) % 3;
    const int32_t s = sqrtTruncRef(W(i128(m[i][i]) - m[j][j] - m[k][k] + 4096));
    // A root that wraps to 0 makes si 0, so every product below is 0 instead of dividing by zero.
    const int32_t si = s != 0 ? Q(2048, s) : 0;
    q[i] = P(2048, s);
    q[3] = P(W(i128(m[k][j]) - m[j][k]), si);
    q[j] = P(W(i128(m[j][i]) + m[i][j]), si);
    q[k] = P(W(i128(m[k][i]) + m[i][k]), si);
    return q;
}

// The order x, y, z, w matches matToQuatRef's array.
std::array<int32_t, 4> quatOf(const quat& q) { return {q.x.raw(), q.y.raw(), q.z.raw(), q.w.raw()}; }
}  // namespace

TEST(Math3D, MatToQuatMatchesTheRule) {
    std::mt19937 rng(46);
    auto in = mref::sampleInputs(47, 200);
    for (int n = 0; n < 30000; ++n) {
        int32_t m[3][3];
        for (auto& row : m)
            for (int32_t& e : row) {
                const uint32_t r = rng();
                switch (n % 3) {
                // This case uses entries within ±1.0.
                case 0: e = static_cast<int32_t>(r % 8193) - 4096; break;             // rotation-sized
                case 1: e = (r % 3 == 0) ? in[r % in.size()] : static_cast<int32_t>(r % 4097) - 2048; break;
                default: e = static_cast<int32_t>(r); break;                          // anything, wrapping
                }
            }
        // Diagonals with ties and a non-positive trace exercise the index choice.
        if (n % 5 == 0) m[1][1] = m[0][0];
        if (n % 7 == 0) m[2][2] = m[n % 2][n % 2];
        mat3 mm;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) mm(r, c) = raw(m[r][c]);
        quat q;
        mat3_to_quat(q, mm);
        // Every component must match the reference exactly, including wrapped cases.
        ASSERT_EQ(quatOf(q), matToQuatRef(m)) << n;
    }
}

TEST(Math3D, GetMatrixMatchesTheRule) {
    std::mt19937 rng(48);
    for (int n = 0; n < 20000; ++n) {
        // r(bits) is uniform in [-2^(bits-1), 2^(bits-1)).
        auto r = [&](int bits) { return static_cast<int32_t>(rng() % (1u << bits)) - (1 << (bits - 1)); };
        // Every fourth case uses full 32-bit quaternion and position components, so the sums wrap.
        const int bits = n % 4 == 3 ? 32 : 14;  // unit-sized, or anything (wrapping)
        auto any = [&] { return bits == 32 ? static_cast<int32_t>(rng()) : r(bits); };
        const int32_t x = any(), y = any(), z = any(), w = any();
        const int32_t sx = r(16), sy = r(16), sz = r(16), px = any(), py = any(), pz = any();
        Transform t;
        t.rotation = q4(x, y, z, w);
        t.scale = v3(sx, sy, sz);
        t.position = v3(px, py, pz);
        const mat4& m = t.get_matrix();

        // The doubled components wrap first, and each pair product is then rounded once.
        const int32_t x2 = W(i128(x) * 2), y2 = W(i128(y) * 2), z2 = W(i128(z) * 2);
        const int32_t xx = P(x, x2), yy = P(y2, y), zz = P(z2, z), xy = P(x, y2), xz = P(x, z2), yz = P(z2, y);
        const int32_t wx = P(w, x2), wy = P(w, y2), wz = P(z2, w);
        const int32_t R[3][3] = {{W(i128(4096) - yy - zz), W(i128(xy) + wz), W(i128(xz) - wy)},
                                 {W(i128(xy) - wz), W(i128(4096) - xx - zz), W(i128(yz) + wx)},
                                 {W(i128(xz) + wy), W(i128(yz) - wx), W(i128(4096) - xx - yy)}};
        const int32_t S[3] = {sx, sy, sz}, T[3] = {px, py, pz};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) ASSERT_EQ(m(i, j).raw(), P(S[i], R[i][j])) << n;
        for (int i = 0; i < 3; ++i) ASSERT_EQ(m(i, 3).raw(), 0) << n;
        // Position occupies row 3, column 3 stays 0, and the corner is 1.0.
        for (int j = 0; j < 3; ++j) ASSERT_EQ(m(3, j).raw(), T[j]) << n;
        ASSERT_EQ(m(3, 3).raw(), 4096) << n;
        ASSERT_EQ(t.dirty, 0);
    }
}

TEST(Math3D, RotateMatchesTheRule) {
    std::mt19937 rng(49);
    for (int n = 0; n < 20000; ++n) {
        auto r = [&](int bits) { return static_cast<int32_t>(rng() % (1u << bits)) - (1 << (bits - 1)); };
        // Each angle uses 15 or 20 bits, chosen per axis by n, so large angles that need reduction
        // are also tested.
        const int32_t ax = r(n % 2 ? 15 : 20), ay = r(n % 3 ? 15 : 20), az = r(15);
        Transform t;
        // The starting quaternion is random and not normalised, so the composition itself is what
        // is checked.
        t.rotation = q4(r(13), r(13), r(13), r(13));
        const quat q = t.rotation;
        // dirty is cleared by hand so that the check at the end shows rotate sets it.
        t.dirty = 0;
        t.rotate(v3(ax, ay, az));

        // The angle goes through the same rounded-product conversion that VecRotate's test uses,
        // then through the reference sine and cosine.
        auto deg = [](int32_t a) { return P(a, 234684); };
        const int32_t cx = mref::cosDegreeRef(deg(ax)), sx = mref::sinDegreeRef(deg(ax));
        const int32_t cy = mref::cosDegreeRef(deg(ay)), sy = mref::sinDegreeRef(deg(ay));
        const int32_t cz = mref::cosDegreeRef(deg(az)), sz = mref::sinDegreeRef(deg(az));
        const int32_t ncz = W(-i128(cz)), ncy = W(-i128(cy));
        // The incremental matrix is built from the rounded sines and cosines, then turned into a
        // quaternion with the reference rule.
        const int32_t M[3][3] = {
            {W(i128(P(cz, cy)) + P(sx, P(sy, sz))), P(cx, sz), W(i128(P(sx, P(sz, cy))) + P(ncz, sy))},
            {W(i128(P(ncy, sz)) + P(P(cz, sx), sy)), P(cz, cx), W(i128(P(sy, sz)) + P(P(cz, sx), cy))},
            {P(sy, cx), W(-i128(sx)), P(cx, cy)},
        };
        const auto rq = matToQuatRef(M);
        const int32_t rx = rq[0], ry = rq[1], rz = rq[2], rw = rq[3];
        const int32_t qx = q.x.raw(), qy = q.y.raw(), qz = q.z.raw(), qw = q.w.raw();
        // The new rotation is the Hamilton product with the increment on the left. Each term is a
        // rounded product, and each sum wraps.
        const std::array<int32_t, 4> expect = {
            W(i128(P(rw, qx)) + P(qw, rx) + P(ry, qz) - P(qy, rz)),
            W(i128(P(qw, ry)) + P(qy, rw) + P(rz, qx) - P(rx, qz)),
            W(i128(P(rw, qz)) + P(qw, rz) + P(qy, rx) - P(ry, qx)),
            W(i128(P(qw, rw)) - P(rx, qx) - P(qy, ry) - P(rz, qz)),
        };
        ASSERT_EQ(quatOf(t.rotation), expect) << n;
        // rotate must set dirty.
        ASSERT_EQ(t.dirty, 1);
    }
}
