// Matrix33Fx, Matrix44Fx, QuaternionFx and Quaternion: worked examples,
// products against 128-bit references, and rotations, interpolation and
// angle conversions against double math within derived tolerances.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "Reference.h"
#include "General/Math/Constants.h"
#include "RacingEngine/Common/Matrix33Fx.h"
#include "RacingEngine/Common/Matrix44Fx.h"
#include "RacingEngine/Common/Quaternion.h"
#include "RacingEngine/Common/QuaternionFx.h"
#include "RacingEngine/Common/QuaternionRoot.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {
// Walks the list once per element in row-major order with no end check, so the list must hold at
// least nine values; a failure names the element as its row digit followed by its column digit, so
// "element 21" is m[2][1].
void expectMatrix(const MtxFx33& m, std::initializer_list<fx32> e) {
    auto it = e.begin();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c, ++it) EXPECT_EQ(m.m[r][c], *it) << "element " << r << c;
}
// Compares component by component so a failure shows which of x, y, z or w differs, where one
// equality on the whole quaternion would only report that they differ.
void expectQuat(const QuaternionFx& q, fx32 x, fx32 y, fx32 z, fx32 w) {
    EXPECT_EQ(q.x, x);
    EXPECT_EQ(q.y, y);
    EXPECT_EQ(q.z, z);
    EXPECT_EQ(q.w, w);
}

// Exact double quaternion used as the reference beside the fixed-point classes, with fields in the
// same x, y, z, w order so toFx and toD can map them one to one.
struct Dq {
    double x, y, z, w;
};
// A random unit quaternion in double and its fx32 rounding.
Dq randomUnit(std::mt19937& rng) {
    // Four independent standard normal draws divided by their length give a direction spread
    // evenly over the unit sphere of quaternions, so every rotation is equally likely to be
    // sampled.
    std::normal_distribution<double> n;
    Dq q{n(rng), n(rng), n(rng), n(rng)};
    double l = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / l, q.y / l, q.z / l, q.w / l};
}
// Rounds to fx32 with 12 fraction bits, halves away from zero as std::lround does: 0.5 gives 2048,
// -1.25 gives -5120 and 0.00006 gives 0.
fx32 fx(double v) { return static_cast<fx32>(std::lround(v * 4096)); }
// Builds either QuaternionFx or Quaternion from the same rounded components, so the two classes
// can be fed identical inputs and their outputs compared bit for bit.
template <class Q>
Q toFx(const Dq& q) { return Q(fx(q.x), fx(q.y), fx(q.z), fx(q.w)); }
// Divides by 4096 without rounding, so toD(toFx(q)) differs from q by at most half a raw unit
// (about 0.00012) per component.
template <class Q>
Dq toD(const Q& q) { return {q.x / 4096.0, q.y / 4096.0, q.z / 4096.0, q.w / 4096.0}; }

// Rodrigues' rotation of v about the unit axis k by angle a (right-handed).
void rotate(const double v[3], const double k[3], double a, double out[3]) {
    // Rodrigues' formula v cos a + (k x v) sin a + k (k . v)(1 - cos a); kv holds k x v and d
    // holds k . v. It is a rotation only when k has unit length, which the caller ensures by
    // dividing by kl.
    double c = std::cos(a), s = std::sin(a), d = k[0] * v[0] + k[1] * v[1] + k[2] * v[2];
    double kv[3] = {k[1] * v[2] - k[2] * v[1], k[2] * v[0] - k[0] * v[2], k[0] * v[1] - k[1] * v[0]};
    for (int i = 0; i < 3; ++i) out[i] = v[i] * c + kv[i] * s + k[i] * d * (1 - c);
}

// std::remainder folds the difference into [-180, 180], so the fabs gives the shorter way round
// the circle: 359 and 1 compare as 2 degrees apart, not 358.
double angleDiffDegrees(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }
}  // namespace

// A default Matrix33Fx starts as the identity; flat index i reads row i / 3, column i % 3, which
// r[i] == i + 1 shows over the whole raw matrix, and the address converts to an MtxFx33 pointer
// that sees the same storage.
TEST(Matrix33Fx, IdentityLayoutAndAccess) {
    Matrix33Fx m;
    expectMatrix(m, {4096, 0, 0, 0, 4096, 0, 0, 0, 4096});
    expectMatrix(Matrix33Fx::IDENTITY, {4096, 0, 0, 0, 4096, 0, 0, 0, 4096});
    EXPECT_EQ(Matrix33Fx::TYPE_ONE, 4096);
    MtxFx33 raw = {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}};
    Matrix33Fx r(raw);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(r[i], i + 1);
    MtxFx33* asLibrary = &r;
    EXPECT_EQ(asLibrary->m[2][1], 8);
}

// A quarter turn about z gives the rows (0, 1, 0), (-1, 0, 0), (0, 0, 1): a row vector multiplied
// on the left turns x into +y, while the column product with the same matrix turns it into -y, so
// the two product orders turn opposite ways.
TEST(Matrix33Fx, DefRotateExamples) {
    Matrix33Fx m;
    m.defRotate(Vector3Fx(0, 0, 4096), Angle::_90_DEGREE);
    expectMatrix(m, {0, 4096, 0, -4096, 0, 0, 0, 0, 4096});
    Vector3Fx row = Vector3Fx(4096, 0, 0) * m;
    EXPECT_EQ(row, Vector3Fx(0, 4096, 0));
    Vector3Fx column = m * Vector3Fx(4096, 0, 0);
    EXPECT_EQ(column, Vector3Fx(0, -4096, 0));
    // defRotate overwrites the whole matrix instead of composing with it: an angle of 0 after the
    // quarter turn gives the identity back.
    m.defRotate(Vector3Fx(0, 0, 4096), Angle::_0_DEGREE);
    expectMatrix(m, {4096, 0, 0, 0, 4096, 0, 0, 0, 4096});
}

// Random unit axes and vectors with angles up to two turns either way are checked against the
// exact Rodrigues rotation, with the tolerance built from the steps listed below.
TEST(Matrix33Fx, DefRotateFollowsTheExactRotation) {
    std::mt19937 rng(401);
    std::normal_distribution<double> n;
    std::uniform_real_distribution<double> deg(-720, 720);
    // The angle reaches the table in steps of one entry (16 indexes, 0.0015 rad, 6.3 raw on a
    // unit vector); the rounded axis adds about 2 raw, the table values, the truncated triple
    // products and the row product about 1.5 raw each.
    const double tol = 13.0;
    for (int i = 0; i < 20000; ++i) {
        double k[3] = {n(rng), n(rng), n(rng)}, v[3] = {n(rng), n(rng), n(rng)};
        double kl = std::sqrt(k[0] * k[0] + k[1] * k[1] + k[2] * k[2]);
        double vl = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        for (int j = 0; j < 3; ++j) {
            k[j] /= kl;
            v[j] /= vl;
        }
        // Both the axis and the vector are rounded here; the reference rotates the rounded vector
        // about the unrounded axis k, so the axis rounding counts against the tolerance but the
        // vector rounding does not.
        Vector3Fx axis(fx(k[0]), fx(k[1]), fx(k[2])), vf(fx(v[0]), fx(v[1]), fx(v[2]));
        // The angle is in fx32 degrees, and the reference converts this same rounded value to
        // radians, so rounding the random angle adds no error of its own.
        fx32 degrees = fx(deg(rng));
        Matrix33Fx m;
        m.defRotate(axis, Angle(degrees));
        // The row product is the order that turned x into +y above; matching the right-handed
        // reference ties defRotate's sense of turn to the right-hand rule about the axis.
        Vector3Fx got = vf * m;
        double vin[3] = {vf.x / 4096.0, vf.y / 4096.0, vf.z / 4096.0}, expect[3];
        rotate(vin, k, degrees / 4096.0 * M_PI / 180, expect);
        ASSERT_NEAR(got.x, expect[0] * 4096, tol) << i;
        ASSERT_NEAR(got.y, expect[1] * 4096, tol) << i;
        ASSERT_NEAR(got.z, expect[2] * 4096, tol) << i;
    }
}

TEST(Matrix33Fx, RowAndColumnProductsSaturateEachTermAndWrapTheSum) {
    std::mt19937 rng(403);
    // Each of the three terms of a component is formed with ref::mulSat, the three are added in 64
    // bits and the total goes through ref::low32 once; the row product sums down column j, the
    // column product across row j.
    for (int i = 0; i < 50000; ++i) {
        Matrix33Fx m;
        for (auto& row : m.m)
            for (auto& e : row) e = ref::anyFx(rng);
        Vector3Fx v(ref::anyFx(rng), ref::anyFx(rng), ref::anyFx(rng));
        Vector3Fx row = v * m, column = m * v;
        const fx32 vc[3] = {v.x, v.y, v.z};
        const fx32 rowGot[3] = {row.x, row.y, row.z}, columnGot[3] = {column.x, column.y, column.z};
        for (int j = 0; j < 3; ++j) {
            // Three fx32 terms fit in int64 with room to spare (at most about 3 x 2^31), so the
            // reference sum itself never overflows before low32 reduces it.
            int64_t r = 0, c = 0;
            for (int k = 0; k < 3; ++k) {
                r += ref::mulSat(vc[k], m.m[k][j]);
                c += ref::mulSat(m.m[j][k], vc[k]);
            }
            ASSERT_EQ(rowGot[j], ref::low32(r));
            ASSERT_EQ(columnGot[j], ref::low32(c));
        }
    }
}

// 368640 is 90 x 4096, a quarter turn about z in fx32 degrees; the matrix it gives is the
// transpose of the defRotate quarter turn above, and it reads back as exactly 90 degrees.
TEST(Matrix33Fx, RotationDegreesExamples) {
    Matrix33Fx m;
    m.setRotationDegrees(Vector3Fx(0, 0, 368640));
    expectMatrix(m, {0, -4096, 0, 4096, 0, 0, 0, 0, 4096});
    Vector3Fx back = m.getRotationDegrees();
    EXPECT_EQ(back, Vector3Fx(0, 0, 368640));
    // For each axis alone, -90 degrees and 270 degrees (1105920 = 270 x 4096) must give identical
    // matrices, element by element.
    for (int axis = 0; axis < 3; ++axis) {
        fx32 a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
        a[axis] = -368640;
        b[axis] = 1105920;
        Matrix33Fx ma, mb;
        ma.setRotationDegrees(Vector3Fx(a[0], a[1], a[2]));
        mb.setRotationDegrees(Vector3Fx(b[0], b[1], b[2]));
        for (int i = 0; i < 9; ++i) EXPECT_EQ(ma[i], mb[i]) << axis;
    }
    // Whole turns do not change the matrix.
    Matrix33Fx mc, md;
    // Each axis differs from the first matrix by whole turns (+720, -360 and -1080 degrees), and
    // all nine elements must match exactly, not merely within a tolerance.
    mc.setRotationDegrees(Vector3Fx(40 * 4096, -70 * 4096, 200 * 4096));
    md.setRotationDegrees(Vector3Fx((40 + 720) * 4096, (-70 - 360) * 4096, (200 - 1080) * 4096));
    for (int i = 0; i < 9; ++i) EXPECT_EQ(mc[i], md[i]);
    // The read-back clamps m[2][0] in place.
    Matrix33Fx e;
    e.m[2][0] = 5000;
    e.getRotationDegrees();
    EXPECT_EQ(e.m[2][0], 4096);
    e.m[2][0] = -5000;
    e.getRotationDegrees();
    EXPECT_EQ(e.m[2][0], -4096);
}

TEST(Matrix33Fx, RotationDegreesFollowDoubleMathAndRoundTrip) {
    std::mt19937 rng(405);
    std::uniform_real_distribution<double> any(-400, 400), pitch(-60, 60);
    for (int i = 0; i < 20000; ++i) {
        // Pitch is kept within 60 degrees so cos y stays away from 0 and x and z can be recovered,
        // while yaw and roll go beyond a whole turn either way.
        double dx = any(rng), dy = pitch(rng), dz = any(rng);
        Vector3Fx d(fx(dx), fx(dy), fx(dz));
        Matrix33Fx m;
        m.setRotationDegrees(d);
        // Rz Ry Rx for column vectors.
        double x = d.x / 4096.0 * M_PI / 180, y = d.y / 4096.0 * M_PI / 180, z = d.z / 4096.0 * M_PI / 180;
        double sx = std::sin(x), cx = std::cos(x), sy = std::sin(y), cy = std::cos(y), sz = std::sin(z), cz = std::cos(z);
        // Row-major expected matrix; element 6, at row 2 column 0, is -sin y, the element the
        // read-back takes the arc sine of to recover y.
        double e[9] = {cy * cz, sy * sx * cz - sz * cx, cz * sy * cx + sz * sx,
                       cy * sz, sz * sy * sx + cz * cx, sz * sy * cx - cz * sx,
                       -sy,     cy * sx,                cy * cx};
        // Each angle is one table entry (0.0015 rad) off at most; products of up to three
        // such factors with a raw rounding each.
        for (int k = 0; k < 9; ++k) ASSERT_NEAR(m[k], e[k] * 4096, 22.0) << i << " element " << k;
        // Inputs run from -400 to 400 degrees but the read-back gives one angle per turn, so each
        // angle is compared modulo 360 through angleDiffDegrees rather than by value.
        Vector3Fx back = m.getRotationDegrees();
        // The arc tangent reads its table in steps of 1/128 of the ratio (up to 0.45 degrees);
        // the arc sine is one table entry (0.09 degrees) coarse where the pitch stays within 60 degrees.
        EXPECT_LE(angleDiffDegrees(back.x / 4096.0, dx), 0.7) << i;
        EXPECT_LE(angleDiffDegrees(back.y / 4096.0, dy), 0.25) << i;
        EXPECT_LE(angleDiffDegrees(back.z / 4096.0, dz), 0.7) << i;
        // Every angle read back lies in [0, 1474560), that is [0, 360) degrees, whatever the sign
        // or size of the input.
        for (fx32 c : {back.x, back.y, back.z}) {
            EXPECT_GE(c, 0);
            EXPECT_LT(c, 1474560);
        }
    }
}

// operator[] returns a row, so m[r][c] indexes row then column; a default Matrix44Fx is the
// identity, and ZERO, whose bottom row is all zero, does not count as affine.
TEST(Matrix44Fx, RowsAndConstants) {
    Matrix44Fx m;
    for (unsigned r = 0; r < 4; ++r)
        for (unsigned c = 0; c < 4; ++c) {
            EXPECT_EQ(m[r][c], r == c ? 4096 : 0);
            EXPECT_EQ(Matrix44Fx::IDENTITY[r][c], r == c ? 4096 : 0);
            EXPECT_EQ(Matrix44Fx::ZERO[r][c], 0);
        }
    EXPECT_TRUE(m.isAffine());
    EXPECT_FALSE(Matrix44Fx::ZERO.isAffine());
}

TEST(Matrix44Fx, InverseAffineAndTransform) {
    // A pure translation by (2.0, 0, -1.0): the affine inverse keeps the identity 3 x 3 part and
    // negates the translation column, while row 3 stays (0, 0, 0, 4096).
    Matrix44Fx t;
    t.m[0][3] = 8192;
    t.m[2][3] = -4096;
    Matrix44Fx inv = t.inverseAffine();
    for (unsigned r = 0; r < 4; ++r)
        for (unsigned c = 0; c < 3; ++c) EXPECT_EQ(inv[r][c], r == c ? 4096 : 0);
    EXPECT_EQ(inv[0][3], -8192);
    EXPECT_EQ(inv[1][3], 0);
    EXPECT_EQ(inv[2][3], 4096);
    EXPECT_EQ(inv[3][3], 4096);

    // The arguments are position, scale and rotation in that order; with an identity rotation the
    // scale of 2.0 lands on the diagonal and the position in column 3.
    Matrix44Fx mt;
    mt.makeTransform(Vector3Fx(4096, 8192, 12288), Vector3Fx(8192, 8192, 8192), QuaternionFx::Identity);
    for (unsigned r = 0; r < 3; ++r)
        for (unsigned c = 0; c < 3; ++c) EXPECT_EQ(mt[r][c], r == c ? 8192 : 0);
    EXPECT_EQ(mt[0][3], 4096);
    EXPECT_EQ(mt[1][3], 8192);
    EXPECT_EQ(mt[2][3], 12288);
    for (unsigned c = 0; c < 4; ++c) EXPECT_EQ(mt[3][c], c == 3 ? 4096 : 0);

    // A singular matrix reports the division and inverts to zeros with an affine row 3.
    Matrix44Fx s;
    s.m[1][1] = 0;
    s.m[0][3] = 4096;
    CaptureStdout();
    Matrix44Fx z = s.inverseAffine();
    std::string out = GetCapturedStdout();
    EXPECT_NE(out.find("Error! Division by zero!!!"), std::string::npos);
    for (unsigned r = 0; r < 3; ++r)
        for (unsigned c = 0; c < 4; ++c) EXPECT_EQ(z[r][c], 0);
    for (unsigned c = 0; c < 4; ++c) EXPECT_EQ(z[3][c], c == 3 ? 4096 : 0);
}

TEST(Matrix44Fx, InverseAffineUndoesRotationScaleAndTranslation) {
    std::mt19937 rng(407);
    std::uniform_real_distribution<double> pos(-100, 100), sc(0.5, 2.0);
    // Random rotations from unit quaternions, scales from 0.5 to 2 and positions within 100; the
    // inverse times the matrix, taken in double from the raw elements, must give the identity in
    // the top three rows.
    for (int i = 0; i < 5000; ++i) {
        Dq dq = randomUnit(rng);
        double sx = sc(rng), sy = sc(rng), sz = sc(rng);
        Matrix44Fx m;
        m.makeTransform(Vector3Fx(fx(pos(rng)), fx(pos(rng)), fx(pos(rng))), Vector3Fx(fx(sx), fx(sy), fx(sz)),
                        toFx<QuaternionFx>(dq));
        Matrix44Fx inv = m.inverseAffine();
        // Product in double: within the rounding of the inverse's elements times the
        // magnitudes involved (scale up to 2, translation up to 100).
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 4; ++c) {
                double s = 0;
                for (int k = 0; k < 4; ++k) s += (inv.m[r][k] / 4096.0) * (m.m[k][c] / 4096.0);
                double expect = (r == c) ? 1.0 : 0.0;
                // The translation column gets the wider tolerance because the rounding of the
                // inverse's elements is multiplied there by positions of up to 100.
                double tol = c == 3 ? 0.05 : 0.006;
                ASSERT_NEAR(s, expect, tol) << i << " " << r << c;
            }
        }
    }
}

// A default QuaternionFx is all zero, equal to Zero but not to Identity; operator() indexes x, y,
// z, w as 0 to 3 and can be written through.
TEST(QuaternionFx, ConstructionAndAccess) {
    QuaternionFx none;
    expectQuat(none, 0, 0, 0, 0);
    EXPECT_NE(none, QuaternionFx::Identity);
    EXPECT_EQ(none, QuaternionFx::Zero);
    expectQuat(QuaternionFx::Identity, 0, 0, 0, 4096);
    QuaternionFx q(1, 2, 3, 4);
    for (unsigned i = 0; i < 4; ++i) EXPECT_EQ(q(i), fx32(i + 1));
    q(2) = 30;
    const QuaternionFx& cq = q;
    EXPECT_EQ(cq(2), 30);
    fx32 a, b, c, d;
    q.Get(a, b, c, d);
    EXPECT_EQ(a + b + c + d, 1 + 2 + 30 + 4);
    q.Set(5, 6, 7, 8);
    VecFx32 v;
    q.GetVector(v);
    EXPECT_EQ(v.x, 5);
    EXPECT_EQ(v.z, 7);
    q.SetVector(VecFx32{-1, -2, -3});
    expectQuat(q, -1, -2, -3, 8);
    // x moves from -1 to INT32_MAX - 1 without overflowing and w goes from 8 to 9; the next step
    // is the one that overflows.
    q += QuaternionFx(INT32_MAX, 0, 0, 1);
    expectQuat(q, INT32_MAX - 1, -2, -3, 9);
    // INT32_MAX - 1 minus INT32_MIN does not fit in 32 bits: the result -2 is the exact difference
    // modulo 2^32, so -= wraps rather than saturating.
    q -= QuaternionFx(INT32_MIN, 0, 0, 0);
    expectQuat(q, -2, -2, -3, 9);
    QuaternionFx copy(q);
    EXPECT_EQ(copy, q);
    copy = QuaternionFx::Identity;
    EXPECT_EQ(copy, QuaternionFx::Identity);
}

TEST(QuaternionFx, WorkedExamples) {
    MtxFx33 m;
    ToMatrix(m, QuaternionFx::Identity);
    expectMatrix(m, {4096, 0, 0, 0, 4096, 0, 0, 0, 4096});
    // 2896 is 4096 sin 45 degrees (about 2896.3) rounded, so this quaternion is a quarter turn
    // about z, and its matrix equals the defRotate quarter turn above exactly.
    ToMatrix(m, QuaternionFx(0, 0, 2896, 2896));
    expectMatrix(m, {0, 4096, 0, -4096, 0, 0, 0, 0, 4096});
    QuaternionFx q;
    // With an axis of no length the result is Identity for every angle tried, from 0 up to
    // INT32_MAX.
    for (fx32 angle : {0, 6434, -123456, INT32_MAX}) {
        FromAngleAxis(q, VecFx32{0, 0, 0}, angle);
        EXPECT_EQ(q, QuaternionFx::Identity);
    }
    // PI_DIV_2 as raw fx32 radians about the unit z axis gives the same rounded quarter turn as
    // the quaternion above.
    FromAngleAxis(q, VecFx32{0, 0, 4096}, PI_DIV_2.raw());
    expectQuat(q, 0, 0, 2896, 2896);
    // A longer axis is divided out through its truncated reciprocal (1/3.0 gives 1365 raw).
    FromAngleAxis(q, VecFx32{0, 0, 12288}, PI_DIV_2.raw());
    // With 1365 raw for one third, z becomes 2896 x 1365 / 4096 = 965 after rounding, then 965 x 3
    // = 2895, one below w, which is the cosine and does not go through the reciprocal.
    expectQuat(q, 0, 0, 2895, 2896);
    // out starts non-zero so the check shows that Slerp writes every component; a dot product of
    // +4096 or -4096 returns the second quaternion unchanged, as slerpRef below does, so even t =
    // 2048 between Identity and its negation gives (0, 0, 0, -4096).
    QuaternionFx out(1, 2, 3, 4);
    Slerp(out, QuaternionFx::Identity, QuaternionFx::Identity, 1234);
    EXPECT_EQ(out, QuaternionFx::Identity);
    Slerp(out, QuaternionFx::Identity, QuaternionFx(0, 0, 0, -4096), 2048);
    expectQuat(out, 0, 0, 0, -4096);
    // A unit quaternion inverts to its conjugate with the vector part negated; the zero quaternion
    // gives zero back instead of dividing by its zero norm.
    expectQuat(QuaternionFx(0, 0, 0, 4096).Inverse(), 0, 0, 0, 4096);
    expectQuat(QuaternionFx(0, 0, 2896, 2896).Inverse(), 0, 0, -2896, 2896);
    expectQuat(QuaternionFx(0, 0, 0, 0).Inverse(), 0, 0, 0, 0);
    // i times j is k with 4096 as one, fixing the product's order and sign convention.
    expectQuat(QuaternionFx(4096, 0, 0, 0) * QuaternionFx(0, 4096, 0, 0), 0, 0, 4096, 0);
    // The rounded 2896 components lose one raw unit of length: y is 2 x 2896 x 2896 / 4096, about
    // 4095.1, so x turns into (0, 4095, 0).
    Vector3Fx turned = QuaternionFx(0, 0, 2896, 2896) * Vector3Fx(4096, 0, 0);
    EXPECT_EQ(turned, Vector3Fx(0, 4095, 0));
    QuaternionFx fromM;
    // FromMatrix takes the matrix layout that ToMatrix writes and gives back the quarter turn and
    // the identity exactly.
    MtxFx33 rz = {{{0, 4096, 0}, {-4096, 0, 0}, {0, 0, 4096}}};
    FromMatrix(fromM, rz);
    expectQuat(fromM, 0, 0, 2896, 2896);
    FromMatrix(fromM, Matrix33Fx::IDENTITY);
    expectQuat(fromM, 0, 0, 0, 4096);
}

TEST(QuaternionFx, IntegerRoot) {
    // The root is floor(sqrt(n x 4096)), the fx32 square root of an fx32 value: 4096 gives 4096, 1
    // gives 64 because sqrt(4096) = 64, and 0 gives 0.
    EXPECT_EQ(gQuaternionRoot(4096), 4096);
    EXPECT_EQ(gQuaternionRoot(1), 64);
    EXPECT_EQ(gQuaternionRoot(0), 0);
    std::mt19937 rng(409);
    for (int i = 0; i < 100000; ++i) {
        // Inputs stay below 2^28, with every third one drawn below 65536 so that small values,
        // where the root changes fastest, are well covered.
        fx32 n = static_cast<fx32>(rng() % (1u << 28));
        if (i % 3 == 0) n = static_cast<fx32>(rng() % 65536);
        // The double estimate is stepped down, then up, until r^2 <= n x 4096 < (r + 1)^2, which
        // gives the exact integer root even where the double is off by one.
        int64_t r = static_cast<int64_t>(std::sqrt(static_cast<double>(n) * 4096));
        while (r * r > int64_t(n) * 4096) --r;
        while ((r + 1) * (r + 1) <= int64_t(n) * 4096) ++r;
        ASSERT_EQ(gQuaternionRoot(n), r) << n;
        // Beyond 2^28 only the low 28 bits of n reach the root.
        fx32 big = static_cast<fx32>(rng());
        fx32 low = static_cast<fx32>(static_cast<uint32_t>(big) & 0x0FFFFFFFu);
        ASSERT_EQ(gQuaternionRoot(big), gQuaternionRoot(low)) << big;
    }
}

// The Hamilton product is matched term by term: each product through ref::mulSat, the four added
// in 64 bits and reduced once with ref::low32; the operand order inside each mulSat follows the
// reference rule as written.
TEST(QuaternionFx, HamiltonProductAndScalingMatchTheirRules) {
    std::mt19937 rng(411);
    for (int i = 0; i < 50000; ++i) {
        QuaternionFx p(ref::anyFx(rng), ref::anyFx(rng), ref::anyFx(rng), ref::anyFx(rng));
        QuaternionFx q(ref::anyFx(rng), ref::anyFx(rng), ref::anyFx(rng), ref::anyFx(rng));
        auto m = ref::mulSat;
        QuaternionFx r = p * q;
        ASSERT_EQ(r.x, ref::low32(int64_t(m(p.w, q.x)) + m(p.x, q.w) + m(p.y, q.z) - m(q.y, p.z)));
        ASSERT_EQ(r.y, ref::low32(int64_t(m(p.w, q.y)) + m(q.w, p.y) + m(q.x, p.z) - m(p.x, q.z)));
        ASSERT_EQ(r.z, ref::low32(int64_t(m(p.w, q.z)) + m(q.w, p.z) + m(p.x, q.y) - m(q.x, p.y)));
        ASSERT_EQ(r.w, ref::low32(int64_t(m(p.w, q.w)) - m(q.x, p.x) - m(p.y, q.y) - m(p.z, q.z)));
        fx32 s = ref::anyFx(rng);
        QuaternionFx a = p;
        a *= s;
        ASSERT_EQ(a.y, m(p.y, s));
        if (s != 0) {
            QuaternionFx b = p;
            b /= s;
            // (2^24) / s is the fx32 reciprocal of s truncated toward zero, 4096 x 4096 / s: for s
            // = 3.0 (12288 raw) it is 1365, the value named in the worked example above; /=
            // multiplies each component by it rather than dividing each one.
            fx32 inv = ref::low32((__int128(1) << 24) / s);
            ASSERT_EQ(b.w, m(p.w, inv));
        }
        QuaternionFx inverse = p.Inverse();
        // The norm can wrap negative through low32; any n of 0 or below, wrapped or genuinely
        // zero, makes Inverse return Zero, otherwise it is the conjugate scaled by 4096 / n.
        int64_t n = ref::low32(int64_t(m(p.w, p.w)) + m(p.x, p.x) + m(p.y, p.y) + m(p.z, p.z));
        if (n <= 0) {
            ASSERT_EQ(inverse, QuaternionFx::Zero);
        } else {
            fx32 inv = ref::div(4096, static_cast<int32_t>(n));
            ASSERT_EQ(inverse.x, m(inv, ref::low32(-int64_t(p.x))));
            ASSERT_EQ(inverse.w, m(inv, p.w));
        }
    }
}

TEST(QuaternionFx, NormalizeMatchesItsRuleAndReachesUnitLength) {
    std::mt19937 rng(413);
    for (int i = 0; i < 50000; ++i) {
        Dq d = randomUnit(rng);
        // Lengths run from 0.25 to about 4.25 so normalisation has to both grow and shrink the
        // quaternion.
        double scale = 0.25 + (rng() % 1000) / 250.0;
        QuaternionFx q(fx(d.x * scale), fx(d.y * scale), fx(d.z * scale), fx(d.w * scale));
        QuaternionFx n = q;
        n.Normalize();
        auto m = ref::mulSat;
        fx32 sum = ref::low32(int64_t(m(q.x, q.x)) + m(q.y, q.y) + m(q.z, q.z) + m(q.w, q.w));
        // Normalize's rule: the squared length summed with mulSat and low32, its exact integer
        // root, the truncated reciprocal 2^24 / len, then each component multiplied by that
        // reciprocal.
        int64_t len = static_cast<int64_t>(std::sqrt(double(sum) * 4096));
        while (len * len > int64_t(sum) * 4096) --len;
        while ((len + 1) * (len + 1) <= int64_t(sum) * 4096) ++len;
        fx32 inv = ref::low32((__int128(1) << 24) / len);
        ASSERT_EQ(n.x, m(inv, q.x));
        ASSERT_EQ(n.y, m(inv, q.y));
        ASSERT_EQ(n.z, m(inv, q.z));
        ASSERT_EQ(n.w, m(inv, q.w));
        // Short quaternions have squares that are coarse relative to their length, hence the
        // tolerance term that grows as 1 / scale.
        Dq nd = toD(n);
        // The squared length is rounded to 12 bits before the root: within a few thousandths.
        ASSERT_NEAR(std::sqrt(nd.x * nd.x + nd.y * nd.y + nd.z * nd.z + nd.w * nd.w), 1.0, 3e-3 / scale + 1e-3);
    }
}

TEST(QuaternionFx, SetFromAnglesFollowsDoubleMath) {
    std::mt19937 rng(415);
    std::uniform_real_distribution<double> ang(-7, 7);
    for (int i = 0; i < 20000; ++i) {
        fx32 ax = fx(ang(rng)), ay = fx(ang(rng)), az = fx(ang(rng));
        // The three-angle constructor takes fx32 radians; the reference halves each angle (ax /
        // 8192 is ax / 4096 / 2) and composes the x, y and z half-angle rotations, then normalises
        // as the constructor does.
        QuaternionFx q(ax, ay, az);
        double hx = ax / 8192.0, hy = ay / 8192.0, hz = az / 8192.0;
        double sx = std::sin(hx), cx = std::cos(hx), sy = std::sin(hy), cy = std::cos(hy), sz = std::sin(hz),
               cz = std::cos(hz);
        Dq e{sx * cy * cz - cx * sy * sz, cx * sy * cz + sx * cy * sz, cx * cy * sz + sx * sy * cz,
             cx * cy * cz + sx * sy * sz};
        double el = std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z + e.w * e.w);
        // The C library's sinf/cosf may differ in the last bit (far below a raw unit). The
        // components are rounded to fx32 (half a raw unit); the normalisation's squared length
        // rounds four products and its root truncates (one raw unit of length), its reciprocal
        // truncates (one raw unit relative) and each scaled component rounds again (half a raw
        // unit): three raw units at most, four with margin.
        const double tol = 4.0 / 4096;
        ASSERT_NEAR(q.x / 4096.0, e.x / el, tol) << i;
        ASSERT_NEAR(q.y / 4096.0, e.y / el, tol) << i;
        ASSERT_NEAR(q.z / 4096.0, e.z / el, tol) << i;
        ASSERT_NEAR(q.w / 4096.0, e.w / el, tol) << i;
        QuaternionFx s;
        // Set with three angles must give the same quaternion as the constructor, bit for bit.
        s.Set(ax, ay, az);
        ASSERT_EQ(s, q);
    }
}

TEST(QuaternionFx, RotationAgreesWithItsMatrixAndDoubleMath) {
    std::mt19937 rng(417);
    std::normal_distribution<double> n;
    for (int i = 0; i < 20000; ++i) {
        Dq d = randomUnit(rng);
        // The rotation by q directly and by its matrix with a row vector are both held to the same
        // double reference, so the two paths agree on the sense of the turn.
        QuaternionFx q = toFx<QuaternionFx>(d);
        Vector3Fx v(fx(n(rng)), fx(n(rng)), fx(n(rng)));
        Vector3Fx byQuat = q * v;
        MtxFx33 m;
        ToMatrix(m, q);
        Vector3Fx byMatrix = v * Matrix33Fx(m);
        // Rotation of a row vector by the double quaternion: v' = v + 2w(u x v) + 2 u x (u x v).
        double u[3] = {d.x, d.y, d.z}, vd[3] = {v.x / 4096.0, v.y / 4096.0, v.z / 4096.0};
        double c1[3] = {u[1] * vd[2] - u[2] * vd[1], u[2] * vd[0] - u[0] * vd[2], u[0] * vd[1] - u[1] * vd[0]};
        double c2[3] = {u[1] * c1[2] - u[2] * c1[1], u[2] * c1[0] - u[0] * c1[2], u[0] * c1[1] - u[1] * c1[0]};
        double vl = std::sqrt(vd[0] * vd[0] + vd[1] * vd[1] + vd[2] * vd[2]);
        // Rounded quaternion components (half a raw unit each) scaled by the vector length,
        // plus a raw unit per product.
        double tol = 6.0 * (1 + vl);
        const fx32 gq[3] = {byQuat.x, byQuat.y, byQuat.z}, gm[3] = {byMatrix.x, byMatrix.y, byMatrix.z};
        for (int k = 0; k < 3; ++k) {
            double e = (vd[k] + 2 * d.w * c1[k] + 2 * c2[k]) * 4096;
            ASSERT_NEAR(gq[k], e, tol) << i;
            ASSERT_NEAR(gm[k], e, tol) << i;
        }
    }
}

TEST(QuaternionFx, SlerpFollowsDoubleMath) {
    std::mt19937 rng(419);
    int checked = 0;
    for (int i = 0; i < 20000; ++i) {
        Dq pd = randomUnit(rng), qd = randomUnit(rng);
        QuaternionFx p = toFx<QuaternionFx>(pd), q = toFx<QuaternionFx>(qd);
        // t runs from 0 to 4096, that is from 0 to 1 inclusive.
        fx32 t = static_cast<fx32>(rng() % 4097);
        QuaternionFx out;
        Slerp(out, p, q, t);
        Dq pr = toD(p), qr = toD(q);
        double d = pr.x * qr.x + pr.y * qr.y + pr.z * qr.z + pr.w * qr.w;
        // theta is the half-angle between the rounded inputs, using the absolute dot product so it
        // stays within a quarter turn.
        double theta = std::acos(std::min(1.0, std::fabs(d)));
        if (std::sin(theta) < 0.2) continue;  // the arc cosine table is coarse near 0 degrees
        ++checked;
        // The shorter arc is chosen by the sign of the fx32 dot product.
        int64_t dFx = int64_t(ref::mulSat(p.x, q.x)) + ref::mulSat(p.y, q.y) + ref::mulSat(p.z, q.z) + ref::mulSat(p.w, q.w);
        // The sign of c1 follows the fx32 dot product's sign, as the library's does, so a dot
        // product near zero still takes the same arc as the code under test.
        double tt = t / 4096.0, sign = dFx < 0 ? -1 : 1;
        double c0 = std::sin((1 - tt) * theta) / std::sin(theta), c1 = sign * std::sin(tt * theta) / std::sin(theta);
        // theta is one arc-cosine entry (0.0015 rad) coarse, off by up to 0.7 raw units of the
        // rounded dot product (0.0002 / sin theta rad) and uses 6.28 per turn (0.025 % low);
        // the weights move by about 2 / sin theta per radian of theta.
        double dTheta = 0.0008 + 0.0002 / std::sin(theta) + 0.00026 * theta;
        double tol = 4096 * dTheta * 2 / std::sin(theta) + 4;
        Dq e{c0 * pr.x + c1 * qr.x, c0 * pr.y + c1 * qr.y, c0 * pr.z + c1 * qr.z, c0 * pr.w + c1 * qr.w};
        ASSERT_NEAR(out.x, e.x * 4096, tol) << i;
        ASSERT_NEAR(out.y, e.y * 4096, tol) << i;
        ASSERT_NEAR(out.z, e.z * 4096, tol) << i;
        ASSERT_NEAR(out.w, e.w * 4096, tol) << i;
        // The two quaternion classes agree where no product leaves the fx32 range.
        Quaternion wout;
        Slerp(wout, toFx<Quaternion>(pd), toFx<Quaternion>(qd), t);
        ASSERT_EQ(wout.x, out.x);
        ASSERT_EQ(wout.w, out.w);
    }
    // At least half of the 20000 pairs must pass the sin theta filter, so the comparison is not
    // skipped for most of the sweep.
    EXPECT_GT(checked, 10000);
}

TEST(QuaternionFx, MatrixConversionsRoundTrip) {
    std::mt19937 rng(421);
    for (int i = 0; i < 20000; ++i) {
        Dq d = randomUnit(rng);
        QuaternionFx q = toFx<QuaternionFx>(d);
        MtxFx33 m;
        ToMatrix(m, q);
        QuaternionFx back;
        FromMatrix(back, m);
        // FromMatrix may return -q, which is the same rotation; s flips the expected sign whenever
        // the result points the other way.
        double s = (double(back.x) * q.x + double(back.y) * q.y + double(back.z) * q.z + double(back.w) * q.w) < 0 ? -1 : 1;
        // The root of the largest trace term and 0.25 / s are each truncated: a few raw units.
        EXPECT_NEAR(back.x, s * q.x, 8) << i;
        EXPECT_NEAR(back.y, s * q.y, 8) << i;
        EXPECT_NEAR(back.z, s * q.z, 8) << i;
        EXPECT_NEAR(back.w, s * q.w, 8) << i;
        // Both classes must build identical matrices from unit input and read identical
        // quaternions back from them.
        Quaternion wq = toFx<Quaternion>(d), wback;
        MtxFx33 wm;
        ToMatrix(wm, wq);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) ASSERT_EQ(wm.m[r][c], m.m[r][c]);
        FromMatrix(wback, wm);
        EXPECT_EQ(wback.x, back.x);
        EXPECT_EQ(wback.w, back.w);
    }
}

TEST(Quaternion, ProductsWrapWhereQuaternionFxSaturates) {
    std::mt19937 rng(423);
    // Arbitrary bit patterns: the Quaternion matrix is checked with ref::mulWrap products and the
    // QuaternionFx matrix with ref::mulSat, over one formula.
    for (int i = 0; i < 20000; ++i) {
        fx32 c[4] = {ref::anyFx(rng), ref::anyFx(rng), ref::anyFx(rng), ref::anyFx(rng)};
        Quaternion wq(c[0], c[1], c[2], c[3]);
        QuaternionFx sq(c[0], c[1], c[2], c[3]);
        MtxFx33 wm, sm;
        ToMatrix(wm, wq);
        ToMatrix(sm, sq);
        for (int pass = 0; pass < 2; ++pass) {
            auto m = pass == 0 ? ref::mulWrap : ref::mulSat;
            const MtxFx33& got = pass == 0 ? wm : sm;
            // Each doubled product is widened to 64 bits before the sum, so the doubling and the
            // sum are reduced together by low32 rather than saturating.
            auto two = [](fx32 v) { return int64_t(v) * 2; };
            fx32 xx = m(c[0], c[0]), xy = m(c[0], c[1]), xz = m(c[0], c[2]), xw = m(c[0], c[3]);
            fx32 yy = m(c[1], c[1]), yz = m(c[1], c[2]), yw = m(c[1], c[3]), zz = m(c[2], c[2]), zw = m(c[2], c[3]);
            // Row-major ToMatrix layout: element 1 is 2(xy + zw) and element 3 is 2(xy - zw), the
            // layout that the row-vector product turns in the right-handed sense.
            int64_t e[9] = {4096 - two(yy) - two(zz), two(xy) + two(zw), two(xz) - two(yw),
                            two(xy) - two(zw),        4096 - two(xx) - two(zz), two(xw) + two(yz),
                            two(xz) + two(yw),        two(yz) - two(xw), 4096 - two(xx) - two(yy)};
            for (int k = 0; k < 9; ++k) ASSERT_EQ(got.m[k / 3][k % 3], ref::low32(e[k])) << pass << " " << k;
        }
    }
    // A default Quaternion is Zero, as with QuaternionFx.
    EXPECT_EQ(Quaternion(), Quaternion::Zero);
    EXPECT_NE(Quaternion(0, 0, 0, 4096), Quaternion::Zero);
}

TEST(QuaternionFx, PitchAboutTheXAxis) {
    for (double a = -3.0; a <= 3.0; a += 0.05) {
        // A pure x rotation by a radians, for a within plus or minus 3; both formulas of getPitch
        // must return a in fx32 radians.
        QuaternionFx q(fx(std::sin(a / 2)), 0, 0, fx(std::cos(a / 2)));
        // The arc tangent table is read at the ratio rounded down to 1/128 (up to 0.0078 rad),
        // plus the rounded input.
        EXPECT_NEAR(q.getPitch(true) / 4096.0, a, 0.009) << a;
        EXPECT_NEAR(q.getPitch(false) / 4096.0, a, 0.009) << a;
    }
    EXPECT_EQ(QuaternionFx::Identity.getPitch(true), 0);
    EXPECT_EQ(QuaternionFx::Identity.getPitch(false), 0);
}

TEST(MatrixDeathTest, IndexAssertions) {
    // The death messages carry the asserting function's signature and the failed condition: flat
    // indexes run from 0 to 8, const row access needs a row below 4, and inverseAffine requires
    // isAffine.
    Matrix33Fx m;
    EXPECT_DEATH((void)m[9], "fx32 Matrix33Fx::operator\\[\\]\\(int\\) const.*index >= 0 && index < 9");
    EXPECT_DEATH((void)m[-1], "index >= 0 && index < 9");
    Matrix44Fx m4;
    EXPECT_DEATH((void)static_cast<const Matrix44Fx&>(m4)[4],
                 // GCC writes "const fx32* Matrix44Fx::", clang "const fx32 *Matrix44Fx::".
                 "const fx32 ?\\* ?Matrix44Fx::operator\\[\\]\\(unsigned int\\) const.*iRow < 4");
    Matrix44Fx notAffine = Matrix44Fx::ZERO;
    EXPECT_DEATH((void)notAffine.inverseAffine(), "Matrix44Fx Matrix44Fx::inverseAffine\\(\\) const.*isAffine\\(\\)");
    Matrix44Fx lastRow;
    lastRow.m[3][0] = 1;  // any element of row 3 off the affine form
    EXPECT_DEATH((void)lastRow.inverseAffine(), "isAffine");
}

namespace {
// Rounded cross product of the fixed-point library, from its rule.
void crossRef(const fx32 a[3], const fx32 b[3], fx32 out[3]) {
    // Each component is the exact 128-bit difference p q - r s with 2048 added before the floor
    // division by 4096, so it is rounded once, half up, instead of once per product, then reduced
    // with low32.
    auto term = [](fx32 p, fx32 q, fx32 r, fx32 s) {
        return ref::low32(ref::floorDiv(__int128(p) * q - __int128(r) * s + 2048, 4096));
    };
    out[0] = term(a[1], b[2], a[2], b[1]);
    out[1] = term(a[2], b[0], a[0], b[2]);
    out[2] = term(a[0], b[1], a[1], b[0]);
}
// floor(sqrt(n x 4096)) for n below 2^28.
fx32 rootRef(fx32 n) {
    // Same exact-root stepping as in the integer root test, used here to predict the axis length
    // in FromAngleAxis.
    int64_t r = static_cast<int64_t>(std::sqrt(double(n) * 4096));
    while (r * r > int64_t(n) * 4096) --r;
    while ((r + 1) * (r + 1) <= int64_t(n) * 4096) ++r;
    return static_cast<fx32>(r);
}
}  // namespace

TEST(QuaternionFx, VectorRotationAndAxisAngleMatchTheirRules) {
    std::mt19937 rng(425);
    auto m = ref::mulSat;
    int noLength = 0;
    for (int i = 0; i < 50000; ++i) {
        QuaternionFx q(ref::anyFx(rng), ref::anyFx(rng), ref::anyFx(rng), ref::anyFx(rng));
        Vector3Fx v(ref::anyFx(rng), ref::anyFx(rng), ref::anyFx(rng));
        // The expected rotation is v + 2w u + 2 (q x u) with u = q x v, each cross product rounded
        // once by crossRef and each doubling done as mulSat by 8192, that is 2.0.
        Vector3Fx got = q * v;
        fx32 qv[3] = {q.x, q.y, q.z}, vv[3] = {v.x, v.y, v.z}, u[3], uu[3];
        crossRef(qv, vv, u);
        crossRef(qv, u, uu);
        fx32 w2 = m(q.w, 8192);
        const fx32 g[3] = {got.x, got.y, got.z};
        for (int k = 0; k < 3; ++k) ASSERT_EQ(g[k], ref::low32(int64_t(vv[k]) + m(w2, u[k]) + m(uu[k], 8192))) << i;

        // Axis components below 2^13 raw keep the squared length below 2^28.
        VecFx32 axis = {ref::anyFx(rng) % 8192, ref::anyFx(rng) % 8192, ref::anyFx(rng) % 8192};
        // Angles in fx32 radians of up to 64 either way, about ten turns.
        fx32 radians = ref::anyFx(rng) % (64 * 4096);
        // An axis of no length now and then: none, or one whose squares each
        // round to 0; either leaves no rotation.
        if (i % 1000 == 0) axis = VecFx32{0, 0, 0};
        // 20^2, 30^2 and 10^2 divided by 4096 are about 0.1, 0.22 and 0.02 raw, so every square
        // rounds to 0, the length is 0 and the result must be Identity.
        if (i % 1000 == 500) axis = VecFx32{20, -30, 10};
        QuaternionFx a;
        FromAngleAxis(a, axis, radians);
        fx32 len = rootRef(ref::low32(int64_t(m(axis.x, axis.x)) + m(axis.y, axis.y) + m(axis.z, axis.z)));
        if (len == 0) {
            ASSERT_EQ(a, QuaternionFx::Identity);
            ++noLength;
            continue;
        }
        // half is the angle times 0.5; its 32.32 sine times the truncated reciprocal of the length
        // gives the factor f applied to each axis component, and its cosine gives w.
        fx32 half = m(radians, 2048);
        auto round64c = [](fx64c v) { return ref::toFx(static_cast<float>(static_cast<double>(static_cast<float>(v)) / 4294967296.0)); };
        fx32 f = m(round64c(FX_SinFx64c(half)), ref::low32((__int128(1) << 24) / len));
        ASSERT_EQ(a.x, m(f, axis.x));
        ASSERT_EQ(a.y, m(f, axis.y));
        ASSERT_EQ(a.z, m(f, axis.z));
        ASSERT_EQ(a.w, round64c(FX_CosFx64c(half)));
    }
    // The forced axes alone supply 100 cases, two in every thousand of the 50000 iterations.
    EXPECT_GE(noLength, 100) << "the axes of no length above";
}

TEST(Matrix44Fx, InverseAffineAndTransformMatchTheirRules) {
    std::mt19937 rng(427);
    auto m = ref::mulSat;
    for (int i = 0; i < 50000; ++i) {
        Matrix44Fx a;
        // Only rows 0 to 2 are randomised; row 3 keeps the default (0, 0, 0, 4096), so every
        // matrix passes the isAffine precondition.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) a.m[r][c] = ref::anyFx(rng);
        Matrix44Fx inv = a.inverseAffine();
        const auto& s = a.m;
        int64_t t00 = int64_t(m(s[2][2], s[1][1])) - m(s[2][1], s[1][2]);
        int64_t t10 = int64_t(m(s[2][0], s[1][2])) - m(s[2][2], s[1][0]);
        int64_t t20 = int64_t(m(s[2][1], s[1][0])) - m(s[2][0], s[1][1]);
        fx32 T[3] = {ref::low32(t00), ref::low32(t10), ref::low32(t20)};
        fx32 det = ref::low32(int64_t(m(T[0], s[0][0])) + m(s[0][1], T[1]) + m(s[0][2], T[2]));
        // A zero determinant is skipped here; what happens then is checked in the singular example
        // above.
        if (det == 0) continue;
        fx32 iv = ref::div(4096, det);
        // The first row is scaled by the reciprocal of the determinant before the cofactors of the
        // other two columns are formed, so A, B and C already carry the division.
        fx32 A = m(s[0][0], iv), B = m(s[0][1], iv), C = m(s[0][2], iv);
        fx32 e[3][3] = {
            {m(T[0], iv), ref::low32(int64_t(m(C, s[2][1])) - m(B, s[2][2])), ref::low32(int64_t(m(B, s[1][2])) - m(C, s[1][1]))},
            {m(T[1], iv), ref::low32(int64_t(m(A, s[2][2])) - m(C, s[2][0])), ref::low32(int64_t(m(C, s[1][0])) - m(A, s[1][2]))},
            {m(T[2], iv), ref::low32(int64_t(m(B, s[2][0])) - m(A, s[2][1])), ref::low32(int64_t(m(A, s[1][1])) - m(B, s[1][0]))},
        };
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) ASSERT_EQ(inv.m[r][c], e[r][c]) << i << " " << r << c;
            // The translation column is minus the inverse 3 x 3 part times the original
            // translation, each product saturated and the sum reduced once.
            ASSERT_EQ(inv.m[r][3], ref::low32(-int64_t(m(e[r][0], s[0][3])) - m(e[r][1], s[1][3]) - m(e[r][2], s[2][3])));
        }

        QuaternionFx q(ref::anyFx(rng), ref::anyFx(rng), ref::anyFx(rng), ref::anyFx(rng));
        Vector3Fx pos(ref::anyFx(rng), ref::anyFx(rng), ref::anyFx(rng)), scale(ref::anyFx(rng), ref::anyFx(rng), ref::anyFx(rng));
        Matrix44Fx t;
        t.makeTransform(pos, scale, q);
        MtxFx33 rot;
        ToMatrix(rot, q);
        const fx32 sc[3] = {scale.x, scale.y, scale.z}, p[3] = {pos.x, pos.y, pos.z};
        for (int r = 0; r < 3; ++r) {
            // Scale multiplies columns, element (r, c) by scale[c], the translation is stored as
            // given, and the result is affine whatever the inputs.
            for (int c = 0; c < 3; ++c) ASSERT_EQ(t.m[r][c], m(sc[c], rot.m[r][c]));
            ASSERT_EQ(t.m[r][3], p[r]);
        }
        ASSERT_TRUE(t.isAffine());
    }
}

namespace {
using MulRule = int32_t (*)(int32_t, int32_t);

// The quaternion classes' root: the 24-bit root of ((n x 16) mod 2^32) x 2^16, divided by 16.
fx32 quaternionRootRef(fx32 n) {
    // n x 16 is taken modulo 2^32, so inputs of 2^28 and above lose their high bits, which is why
    // the integer root test sees only the low 28 bits; for n = 4096, 65536 x 65536 = 2^32, root
    // 65536, divided by 16 gives 4096.
    uint64_t r = static_cast<uint64_t>(static_cast<uint32_t>(static_cast<uint32_t>(n) * 16u)) << 16;
    auto root = static_cast<uint64_t>(std::sqrt(static_cast<long double>(r)));
    while (root * root > r) --root;
    while ((root + 1) * (root + 1) <= r) ++root;
    return static_cast<fx32>(root / 16);
}
// A 32.32 sine or cosine rounded to fx32 through single precision, half away from zero.
fx32 round64c(fx64c v) {
    // Goes through single precision twice, so the result carries the rounding of a float with 24
    // significant bits before the final fx32 rounding.
    return ref::toFx(static_cast<float>(static_cast<double>(static_cast<float>(v)) / 4294967296.0));
}
fx32 sum32(std::initializer_list<int64_t> terms) {
    // Terms are added exactly in 64 bits and reduced once, so only the final sum wraps, however
    // the partial sums overflow along the way.
    int64_t s = 0;
    for (int64_t t : terms) s += t;
    return ref::low32(s);
}

// Plain components with no operators, so the reference rules cannot reach the arithmetic of the
// classes they check.
struct Q4 {
    fx32 x, y, z, w;
};
// Slerp from its rule over the given product.
Q4 slerpRef(MulRule m, const Q4& p, const Q4& q, fx32 t) {
    fx32 d = sum32({m(p.x, q.x), m(p.y, q.y), m(p.z, q.z), m(p.w, q.w)});
    // A dot product at or beyond plus or minus 4096, 1.0, wrapped or not, returns q unchanged
    // without interpolating.
    if (d >= 4096 || d <= -4096) return q;
    int i = FX_AcosIdx(d < 0 ? -d : d);
    // theta comes from the arc cosine table index by the same product and division as the library,
    // with the given product rule.
    fx32 theta = m(i * 4096, 25723) / 65536;
    fx32 s0 = round64c(FX_SinFx64c(m(ref::low32(4096 - int64_t(t)), theta)));
    fx32 s1 = round64c(FX_SinFx64c(m(t, theta)));
    // A negative dot product negates the second weight so the interpolation takes the shorter arc;
    // theta of 0 also returns q, avoiding the division by its zero sine.
    if (d < 0) s1 = ref::low32(-int64_t(s1));
    if (theta == 0) return q;
    fx32 st = round64c(FX_SinFx64c(theta));
    // Both weights are divided by sin theta with ref::div and each component is the sum of the two
    // weighted inputs.
    fx32 c0 = ref::div(s0, st), c1 = ref::div(s1, st);
    return {sum32({m(c0, p.x), m(c1, q.x)}), sum32({m(c0, p.y), m(c1, q.y)}), sum32({m(c0, p.z), m(c1, q.z)}),
            sum32({m(c0, p.w), m(c1, q.w)})};
}
// FromMatrix from its rule; false when the halved root is 0 (never for a rotation).
bool fromMatrixRef(MulRule mul, const MtxFx33& mtx, Q4& out) {
    const auto& m = mtx.m;
    // t[0] is the trace and t[1] to t[3] the x, y and z diagonal terms; k picks the largest,
    // keeping the first on ties because the comparison is strict.
    fx32 t[4] = {sum32({m[0][0], m[1][1], m[2][2]}), sum32({m[0][0], -int64_t(m[1][1]), -int64_t(m[2][2])}),
                 sum32({m[1][1], -int64_t(m[0][0]), -int64_t(m[2][2])}),
                 sum32({m[2][2], -int64_t(m[0][0]), -int64_t(m[1][1])})};
    int k = 0;
    for (int i = 1; i < 4; ++i)
        if (t[i] > t[k]) k = i;
    // s is the root of t[k] + 1.0, halved; for the identity t[0] = 12288, the root of 16384 is
    // 8192 and s = 4096, so w = 4096.
    fx32 s = mul(quaternionRootRef(sum32({t[k], 4096})), 2048);
    if (s == 0) return false;
    // inv is 0.25 / s; each off-diagonal difference or sum times inv fills the other three
    // components, and the switch puts s where the largest term belongs.
    fx32 inv = ref::div(1024, s);
    auto term = [&](int64_t a, int64_t b) { return mul(inv, ref::low32(a + b)); };
    fx32 d12 = term(m[1][2], -int64_t(m[2][1])), d20 = term(m[2][0], -int64_t(m[0][2])),
         d01 = term(m[0][1], -int64_t(m[1][0]));
    fx32 s01 = term(m[0][1], m[1][0]), s20 = term(m[2][0], m[0][2]), s12 = term(m[1][2], m[2][1]);
    switch (k) {
    case 0: out = {d12, d20, d01, s}; break;
    case 1: out = {s, s01, s20, d12}; break;
    case 2: out = {s01, s, s12, d20}; break;
    default: out = {s20, s12, s, d01}; break;
    }
    return true;
}
// A quaternion of one of several magnitudes: unit, tiny, large, or any bits.
Q4 anyQuaternion(std::mt19937& rng) {
    // Half of the quaternions have any bits; a quarter are unit and a quarter are unit scaled by
    // 2^0 to 2^15, which keeps each component within 2^27 raw.
    switch (rng() % 4) {
    case 0: {
        Dq d = randomUnit(rng);
        return {fx(d.x), fx(d.y), fx(d.z), fx(d.w)};
    }
    case 1: {
        Dq d = randomUnit(rng);
        double s = std::ldexp(1.0, static_cast<int>(rng() % 16));
        return {fx(d.x * s), fx(d.y * s), fx(d.z * s), fx(d.w * s)};
    }
    default:
        return {ref::anyFx(rng), ref::anyFx(rng), ref::anyFx(rng), ref::anyFx(rng)};
    }
}
template <class Q>
void expectQ(const Q& got, const Q4& e, int i) {
    ASSERT_EQ(got.x, e.x) << i;
    ASSERT_EQ(got.y, e.y) << i;
    ASSERT_EQ(got.z, e.z) << i;
    ASSERT_EQ(got.w, e.w) << i;
}
}  // namespace

TEST(Quaternion, SlerpOfBothClassesFollowsItsRule) {
    // QuaternionFx saturates every product, Quaternion wraps: both against the same rule
    // with their own product, over unit, scaled and arbitrary quaternions.
    std::mt19937 rng(431);
    int interpolated = 0, differ = 0;
    for (int i = 0; i < 100000; ++i) {
        Q4 p = anyQuaternion(rng), q = anyQuaternion(rng);
        // Every third pair is replaced by two unit quaternions, since arbitrary ones mostly have
        // dot products beyond plus or minus 1.0 and return q.
        if (i % 3 == 0) {
            // Unit quaternions that interpolate, some of them in opposite hemispheres.
            Dq a = randomUnit(rng), b = randomUnit(rng);
            p = {fx(a.x), fx(a.y), fx(a.z), fx(a.w)};
            q = {fx(b.x), fx(b.y), fx(b.z), fx(b.w)};
        }
        // One t in five takes any bits, outside 0 to 4096, to exercise extrapolation and overflow
        // in the weight angles.
        fx32 t = (i % 5 == 0) ? ref::anyFx(rng) : static_cast<fx32>(rng() % 4097);
        Q4 es = slerpRef(ref::mulSat, p, q, t), ew = slerpRef(ref::mulWrap, p, q, t);
        QuaternionFx sOut(1, 2, 3, 4);
        Slerp(sOut, QuaternionFx(p.x, p.y, p.z, p.w), QuaternionFx(q.x, q.y, q.z, q.w), t);
        expectQ(sOut, es, i);
        Quaternion wOut(1, 2, 3, 4);
        Slerp(wOut, Quaternion(p.x, p.y, p.z, p.w), Quaternion(q.x, q.y, q.z, q.w), t);
        expectQ(wOut, ew, i);
        // A result equal to q means the early return was taken; more than 30000 results must
        // differ from it so real interpolation is checked.
        if (!(es.x == q.x && es.y == q.y && es.z == q.z && es.w == q.w)) ++interpolated;
        if (es.x != ew.x || es.y != ew.y || es.z != ew.z || es.w != ew.w) ++differ;
    }
    EXPECT_GT(interpolated, 30000);
    EXPECT_GT(differ, 100);  // the product rules really part somewhere in the sweep
}

TEST(Quaternion, FromMatrixOfBothClassesFollowsItsRule) {
    std::mt19937 rng(433);
    int checked = 0;
    for (int i = 0; i < 100000; ++i) {
        MtxFx33 m;
        if (i % 2 == 0) {
            // A rotation matrix rounded from double math, any of the four largest terms.
            Dq d = randomUnit(rng);
            // Same layout as ToMatrix's rule above, so a rounded rotation can pick any of the four
            // largest terms in fromMatrixRef.
            double r[9] = {1 - 2 * (d.y * d.y + d.z * d.z), 2 * (d.x * d.y + d.z * d.w), 2 * (d.x * d.z - d.y * d.w),
                           2 * (d.x * d.y - d.z * d.w), 1 - 2 * (d.x * d.x + d.z * d.z), 2 * (d.x * d.w + d.y * d.z),
                           2 * (d.x * d.z + d.y * d.w), 2 * (d.y * d.z - d.x * d.w), 1 - 2 * (d.x * d.x + d.y * d.y)};
            for (int k = 0; k < 9; ++k) m.m[k / 3][k % 3] = fx(r[k]);
        } else {
            for (auto& row : m.m)
                for (auto& e : row) e = ref::anyFx(rng);
        }
        Q4 es, ew;
        bool okS = fromMatrixRef(ref::mulSat, m, es), okW = fromMatrixRef(ref::mulWrap, m, ew);
        // Each class is compared only where its own reference succeeds, since a zero s leaves the
        // reference with no value to expect.
        if (okS) {
            QuaternionFx s;
            FromMatrix(s, m);
            expectQ(s, es, i);
        }
        if (okW) {
            Quaternion w;
            FromMatrix(w, m);
            expectQ(w, ew, i);
        }
        if (okS && okW) ++checked;
    }
    // More than 90000 matrices must be checked by both classes, so the skipped zero-s case stays
    // rare.
    EXPECT_GT(checked, 90000);
}

TEST(QuaternionFx, PitchFollowsItsRule) {
    std::mt19937 rng(435);
    auto m = ref::mulSat;
    for (int i = 0; i < 100000; ++i) {
        Q4 q = anyQuaternion(rng);
        // tx and tz are 2x and 2z; getPitch(true) reads the arc tangent of 2(wx + yz) over 1 -
        // 2x^2 - 2z^2, getPitch(false) that of 2(zy + wx) over z^2 + w^2 - x^2 - y^2.
        fx32 tx = ref::low32(2 * int64_t(q.x)), tz = ref::low32(2 * int64_t(q.z));
        fx32 yes = FX_Atan2(sum32({m(q.w, tx), m(q.y, tz)}), sum32({4096, -int64_t(m(q.x, tx)), -int64_t(m(q.z, tz))}));
        fx32 no = FX_Atan2(ref::low32(2 * int64_t(sum32({m(q.z, q.y), m(q.w, q.x)}))),
                           sum32({m(q.z, q.z), m(q.w, q.w), -int64_t(m(q.x, q.x)), -int64_t(m(q.y, q.y))}));
        QuaternionFx f(q.x, q.y, q.z, q.w);
        // The result is compared as the low 16 bits of FX_Atan2 read as a signed value, the width
        // getPitch returns.
        ASSERT_EQ(f.getPitch(true), static_cast<int16_t>(yes)) << i;
        ASSERT_EQ(f.getPitch(false), static_cast<int16_t>(no)) << i;
    }
}

namespace {
constexpr int64_t kTurn = 1474560;  // 360 degrees
// C++ % keeps the dividend's sign, so kTurn is added and % taken again: -1 becomes 1474559 and any
// input lands in [0, kTurn).
fx32 wrapTurnRef(int64_t d) { return static_cast<fx32>(((d % kTurn) + kTurn) % kTurn); }
int indexOfDegrees(fx32 d) {
    // The product with the library's constant is formed in 128 bits, only its low 64 bits are
    // kept, then floor division by 2^32 and rounding by 4096, half up, give an index masked to 16
    // bits.
    __int128 p = static_cast<__int128>(d) * 781874935307LL;
    int64_t p64 = static_cast<int64_t>(static_cast<uint64_t>(static_cast<unsigned __int128>(p)));
    int64_t t = static_cast<int32_t>(ref::floorDiv(p64, __int128(1) << 32));
    return static_cast<int>(ref::floorDiv(t + 2048, 4096) & 0xFFFF);
}
fx32 degreesOfIndex(int index) {
    // Index times 23592960 over 2^20 rounds to nearest, half up, so each index step is 22.5 raw
    // and 65536 steps make 1474560, a whole turn.
    return ref::low32(ref::floorDiv(__int128(index) * 23592960 + 524288, __int128(1) << 20));
}
// The table holds sine and cosine pairs, one pair per 16 indexes, so index >> 4 selects the pair.
fx32 tableSin(int index) { return FX_SinCosTable_[(index >> 4) * 2]; }
fx32 tableCos(int index) { return FX_SinCosTable_[(index >> 4) * 2 + 1]; }
}  // namespace

TEST(Matrix33Fx, RotationDegreesFollowTheirRules) {
    std::mt19937 rng(437);
    auto m = ref::mulSat;
    for (int i = 0; i < 100000; ++i) {
        fx32 d[3] = {ref::anyFx(rng), ref::anyFx(rng), ref::anyFx(rng)};
        fx32 s[3], c[3];
        for (int k = 0; k < 3; ++k) {
            fx32 a = wrapTurnRef(d[k]);
            // Each wrapped angle is moved into (-180, 180] degrees before its index is taken.
            if (a > kTurn / 2) a -= kTurn;
            s[k] = tableSin(indexOfDegrees(a));
            c[k] = tableCos(indexOfDegrees(a));
        }
        const fx32 sx = s[0], cx = c[0], sy = s[1], cy = c[1], sz = s[2], cz = c[2];
        // Element by element as in the double version above, with nested mulSat products and each
        // two-term sum reduced once by sum32.
        fx32 e[9] = {m(cy, cz), sum32({m(m(sy, sx), cz), -int64_t(m(sz, cx))}), sum32({m(cz, m(sy, cx)), m(sz, sx)}),
                     m(cy, sz), sum32({m(sz, m(sy, sx)), m(cz, cx)}), sum32({m(sz, m(sy, cx)), -int64_t(m(cz, sx))}),
                     -sy,       m(cy, sx),                             m(cy, cx)};
        Matrix33Fx mat;
        mat.setRotationDegrees(Vector3Fx(d[0], d[1], d[2]));
        for (int k = 0; k < 9; ++k) ASSERT_EQ(mat[k], e[k]) << i << " element " << k;

        // The read-back of this or of an arbitrary matrix.
        Matrix33Fx src = mat;
        // Odd iterations read back an arbitrary matrix instead, three elements in four kept within
        // 2.0 so that the arc sine and arc tangent paths see ordinary values.
        if (i % 2) {
            for (auto& row : src.m)
                for (auto& el : row) el = (rng() % 4) ? ref::anyFx(rng) % 8192 : ref::anyFx(rng);
        }
        MtxFx33 r = src;
        if (r.m[2][0] > 4096) r.m[2][0] = 4096;
        if (r.m[2][0] < -4096) r.m[2][0] = -4096;
        // y is minus the arc sine of the clamped m[2][0], wrapped into a turn, and its table
        // cosine C decides which branch recovers x and z.
        fx32 y = wrapTurnRef(-int64_t(degreesOfIndex(FX_AsinIdx(r.m[2][0]))));
        fx32 C = tableCos(indexOfDegrees(y));
        fx32 x, z;
        if (C > 4) {
            // Dividing by C removes the cos y factor from the elements, so x and z come from arc
            // tangents of the scaled pairs.
            fx32 inv = ref::div(4096, C);
            x = degreesOfIndex(FX_Atan2Idx(m(inv, r.m[2][1]), m(inv, r.m[2][2])));
            z = degreesOfIndex(FX_Atan2Idx(m(inv, r.m[1][0]), m(inv, r.m[0][0])));
        } else {
            // Pitch at 90 degrees: x stays 0 and the whole turn goes into z. (The arc sine
            // table stops 0.7 degrees short of a quarter turn, so this branch stays unused.)
            x = 0;
            z = degreesOfIndex(FX_Atan2Idx(ref::low32(-int64_t(r.m[0][1])), r.m[1][1]));
        }
        Vector3Fx back = src.getRotationDegrees();
        ASSERT_EQ(back.x, wrapTurnRef(x)) << i;
        ASSERT_EQ(back.y, y) << i;
        ASSERT_EQ(back.z, wrapTurnRef(z)) << i;
        // The clamped m[2][0] stays in the source matrix after the read-back, as in the example
        // above.
        ASSERT_EQ(src.m[2][0], r.m[2][0]);  // written back clamped
    }
}
