// Vector3Fx, Vector2Fx and Angle: the worked examples, the mended squared
// distance, and sweeps against references written from the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "Reference.h"
#include "RacingEngine/Common/Angle.h"
#include "RacingEngine/Common/SR_Random.h"
#include "RacingEngine/Common/Vector2Fx.h"
#include "RacingEngine/Common/Vector3Fx.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {
// Compares the raw fx32 components one by one.
void expectVec(const VecFx32& v, fx32 x, fx32 y, fx32 z) {
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);
}
// The grouping fixes the float summation order; the sweeps compare results bit for bit, so another
// order could change the last unit.
float floatLength(float a, float b, float c) { return std::sqrt((a * a + b * b) + c * c); }
}  // namespace

// The object must be 12 bytes and readable through a VecFx32 pointer. Each UNIT_ constant equals
// its _AXIS twin, with 4096 as 1.0.
TEST(Vector3Fx, LayoutAndConstants) {
    static_assert(sizeof(Vector3Fx) == 12);
    Vector3Fx v(1, 2, 3);
    VecFx32* asRecord = &v;
    EXPECT_EQ(asRecord->z, 3);
    expectVec(Vector3Fx::ZERO, 0, 0, 0);
    expectVec(Vector3Fx::UNIT_X, 4096, 0, 0);
    expectVec(Vector3Fx::X_AXIS, 4096, 0, 0);
    expectVec(Vector3Fx::UNIT_Y, 0, 4096, 0);
    expectVec(Vector3Fx::Y_AXIS, 0, 4096, 0);
    expectVec(Vector3Fx::UNIT_Z, 0, 0, 4096);
    expectVec(Vector3Fx::Z_AXIS, 0, 0, 4096);
    expectVec(Vector3Fx::UNIT_SCALE, 4096, 4096, 4096);
    EXPECT_EQ(Vector2Fx::ZERO, Vector2Fx(0, 0));
    EXPECT_EQ(Vector2Fx::X_AXIS, Vector2Fx(4096, 0));
    EXPECT_EQ(Vector2Fx::Y_AXIS, Vector2Fx(0, 4096));
}

TEST(Vector3Fx, LengthsAndNormalisation) {
    Vector3Fx p(12288, 16384, 0);
    // A 3-4-5 triangle: (12288, 16384) is (3.0, 4.0), so the length is 5.0 = 20480.
    EXPECT_EQ(Vector3Fx::ZERO.distance(p), 20480);
    EXPECT_EQ(p.getNorm(), 20480);
    EXPECT_EQ(p.distance(p), 0);
    EXPECT_EQ(p.distance(VecFx32{0, 0, 0}), 20480);
    // Far points: the difference wraps before the float step.
    EXPECT_EQ(Vector3Fx(INT32_MIN, 0, 0).distance(Vector3Fx(INT32_MAX, 0, 0)), 1);
    // Both components at INT32_MIN give a norm that saturates at INT32_MAX.
    EXPECT_EQ(Vector3Fx(INT32_MIN, INT32_MIN, 0).getNorm(), INT32_MAX);

    // (0.6, 0.8) × 4096 is (2457.6, 3276.8), rounded to (2458, 3277). A zero vector stays zero,
    // and a single raw unit still becomes a unit vector. (1, 1, 1) gives 4096 / √3 ≈ 2364.8,
    // rounded to 2365.
    struct { Vector3Fx in, out; } cases[] = {
        {{12288, 16384, 0}, {2458, 3277, 0}}, {{-12288, -16384, 0}, {-2458, -3277, 0}}, {{0, 0, 0}, {0, 0, 0}},
        {{5, 0, 0}, {4096, 0, 0}},           {{1, 0, 0}, {4096, 0, 0}},               {{1, 1, 1}, {2365, 2365, 2365}},
    };
    for (auto c : cases) {
        Vector3Fx v = c.in;
        v.normalize();
        expectVec(v, c.out.x, c.out.y, c.out.z);
    }
    std::mt19937 rng(201);
    for (int i = 0; i < 50000; ++i) {
        Vector3Fx a(ref::anyFx(rng), ref::anyFx(rng), ref::anyFx(rng)), b(ref::anyFx(rng), ref::anyFx(rng), ref::anyFx(rng));
        float dx = ref::toF(ref::add(a.x, -int64_t(b.x))), dy = ref::toF(ref::add(a.y, -int64_t(b.y))),
              dz = ref::toF(ref::add(a.z, -int64_t(b.z)));
        // Distance and norm must equal, bit for bit, the float length of the differences computed
        // as in the far-point example, converted back with toFx.
        ASSERT_EQ(a.distance(b), ref::toFx(floatLength(dx, dy, dz)));
        ASSERT_EQ(a.getNorm(), ref::toFx(floatLength(ref::toF(a.x), ref::toF(a.y), ref::toF(a.z))));
        // A normalised vector is within a few raw units of unit length.
        Vector3Fx n = a;
        n.normalize();
        // The zero vector has no direction and is left out.
        if (a != Vector3Fx::ZERO) {
            double len = std::sqrt(double(n.x) * n.x + double(n.y) * n.y + double(n.z) * n.z);
            ASSERT_NEAR(len, 4096.0, 1.0) << a.x << " " << a.y << " " << a.z;
        }
    }
}

TEST(Vector3Fx, DistanceSquaredWrapsAsSpecified) {
    // 1.0 squared is 1.0. 100.0 squared is 10000.0 = 40960000. 800.0 squared is 640000 × 4096 =
    // 2621440000, which passes the 32-bit range and wraps to 2621440000 - 2^32 = -1673527296.
    struct { fx32 x; fx32 sq; } cases[] = {{4096, 4096}, {409600, 40960000}, {3276800, -1673527296}};
    for (auto c : cases) EXPECT_EQ(Vector3Fx(c.x, 0, 0).distanceSQ(Vector3Fx::ZERO), c.sq) << c.x;
    std::mt19937 rng(203);
    for (int i = 0; i < 100000; ++i) {
        Vector3Fx a(ref::anyFx(rng), ref::anyFx(rng), ref::anyFx(rng)), b(ref::anyFx(rng), ref::anyFx(rng), ref::anyFx(rng));
        __int128 s = 0;
        for (auto [p, q] : {std::pair{a.x, b.x}, {a.y, b.y}, {a.z, b.z}}) {
            __int128 d = ref::add(p, -int64_t(q));
            s += d * d;
        }
        // Exact 64-bit sum (wrapping at 2^64), arithmetic shift, low 32 bits.
        int64_t sum64 = static_cast<int64_t>(static_cast<uint64_t>(static_cast<unsigned __int128>(s)));
        ASSERT_EQ(a.distanceSQ(b), ref::low32(ref::floorDiv(sum64, 4096)));
    }
}

TEST(Vector3Fx, ArithmeticAndDivision) {
    Vector3Fx v(4096, 8192, -4096);
    // Dividing by 2.0 halves each component; 1 raw over 3.0 truncates to 0.
    expectVec(v / 8192, 2048, 4096, -2048);
    expectVec(Vector3Fx(1, 0, 0) / 12288, 0, 0, 0);
    // Addition wraps: 4096 + INT32_MAX becomes INT32_MIN + 4095, and negating INT32_MIN leaves it
    // unchanged.
    expectVec(v + Vector3Fx(INT32_MAX, 0, 0), INT32_MIN + 4095, 8192, -4096);
    expectVec(-Vector3Fx(INT32_MIN, 1, 0), INT32_MIN, -1, 0);
    expectVec(v * 2048, 2048, 4096, -2048);
    // Scaling by 2.0 saturates at either end, while the small component simply doubles to 6.
    expectVec(Vector3Fx(INT32_MAX, INT32_MIN, 3) * 8192, INT32_MAX, INT32_MIN, 6);
    std::mt19937 rng(207);
    for (int i = 0; i < 50000; ++i) {
        Vector3Fx a(ref::anyFx(rng), ref::anyFx(rng), ref::anyFx(rng));
        fx32 s = ref::anyFx(rng);
        // A zero scale aborts, which the death test below covers.
        if (s == 0) continue;
        Vector3Fx q = a / s, p = a * s;
        // Division is checked as a saturating multiply by the reciprocal 4096 / s.
        fx32 inv = ref::div(4096, s);
        ASSERT_EQ(q.x, ref::mulSat(a.x, inv));
        ASSERT_EQ(q.z, ref::mulSat(a.z, inv));
        ASSERT_EQ(p.y, ref::mulSat(a.y, s));
    }
}

TEST(Vector3FxDeathTest, DivisionByZeroBreaksTheAssertion) {
    // The assertion report must name the operator and the broken condition fScalar != 0.
    EXPECT_DEATH((void)(Vector3Fx(4096, 4096, 4096) / 0), "Vector3Fx Vector3Fx::operator/\\(fx32\\) const.*fScalar != 0");
}

TEST(Vector3Fx, Perpendicular) {
    expectVec(Vector3Fx(4096, 0, 0).perpendicular(), 0, 0, 4096);
    expectVec(Vector3Fx(0, 4096, 0).perpendicular(), 0, 0, -4096);
    // For the zero vector both cross products are zero, and zero comes back.
    expectVec(Vector3Fx::ZERO.perpendicular(), 0, 0, 0);
    // v x X = (0, z, -y); its rounded square (y^2 + z^2 + 2048) >> 12 decides: at most 9
    // (y = 197 raw) takes v x Y = (-z, 0, x) instead, 10 (y = 198 raw) keeps v x X.
    expectVec(Vector3Fx(4096, 197, 0).perpendicular(), 0, 0, 4096);
    expectVec(Vector3Fx(4096, 198, 0).perpendicular(), 0, 0, -4096);
    expectVec(Vector3Fx(-4096, 0, 197).perpendicular(), -197, 0, -4091);  // (-197, 0, -4096) normalised
    // (0, 198, 0) is scaled up to unit length.
    expectVec(Vector3Fx(-4096, 0, 198).perpendicular(), 0, 4096, 0);
    std::mt19937 rng(211);
    for (int i = 0; i < 20000; ++i) {
        // Components are kept under 4000000 raw in size, and vectors shorter than 1.0 are skipped.
        Vector3Fx v(ref::anyFx(rng) % 4000000, ref::anyFx(rng) % 4000000, ref::anyFx(rng) % 4000000);
        if (v.getNorm() < 4096) continue;
        Vector3Fx p = v.perpendicular();
        double len = std::sqrt(double(p.x) * p.x + double(p.y) * p.y + double(p.z) * p.z);
        ASSERT_NEAR(len, 4096.0, 1.0);
        double cosine = (double(p.x) * v.x + double(p.y) * v.y + double(p.z) * v.z) / (len * v.getNorm());
        // The cross product rounds each component by half a raw unit.
        ASSERT_NEAR(cosine, 0.0, 2e-3) << v.x << " " << v.y << " " << v.z;
    }
}

// v is a random unit direction, degrees lies in 0 to 90 in fx32, and 25736 is 2π in fx32, so the
// spin covers one turn. The angle is measured with atan2 from the cross product's length and the
// dot product.
TEST(Vector3Fx, DeviantTurnsByTheAngle) {
    std::mt19937 rng(213);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int i = 0; i < 5000; ++i) {
        Vector3Fx v(fx32(u(rng) * 4096), fx32(u(rng) * 4096), fx32(u(rng) * 4096));
        if (v.getNorm() < 2048) continue;
        v.normalize();
        fx32 degrees = fx32(rng() % (90 * 4096));
        fx32 spin = fx32(rng() % 25736);
        Vector3Fx d = v.deviantBySpin(degrees, Vector3Fx::ZERO, spin);
        double dot = double(d.x) * v.x + double(d.y) * v.y + double(d.z) * v.z;
        double cx = double(d.y) * v.z - double(d.z) * v.y, cy = double(d.z) * v.x - double(d.x) * v.z,
               cz = double(d.x) * v.y - double(d.y) * v.x;
        double dl = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z) / 4096.0;
        double angle = std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), dot) * 180 / M_PI;
        // Each quaternion and vector component carries half a raw unit (0.007 degrees for a
        // unit vector); the two rotations add up about twenty such roundings.
        ASSERT_NEAR(angle, degrees / 4096.0, 0.15) << i;
        ASSERT_NEAR(dl, 1.0, 3e-3);
    }
    // With a given up vector perpendicular to v the spin still keeps the angle.
    Vector3Fx v(4096, 0, 0);
    // 368640 is 90 degrees, so the result must lie in the y-z plane at unit length.
    Vector3Fx d = v.deviantBySpin(368640, Vector3Fx(0, 4096, 0), 0);
    EXPECT_NEAR(d.x, 0, 4);
    EXPECT_NEAR(std::hypot(double(d.y), double(d.z)), 4096, 4);
}

TEST(Vector3Fx, RandomDeviantSpinsByTheUnitRandom) {
    // A fixed seed makes the 200 draws repeat; clamping keeps acos defined when rounding pushes z
    // past ±4096.
    Random::sSeed(77);
    Vector3Fx v(0, 0, 4096);
    for (int i = 0; i < 200; ++i) {
        Vector3Fx d = v.randomDeviant(30 * 4096, Vector3Fx::ZERO);
        double angle = std::acos(std::clamp(d.z / 4096.0, -1.0, 1.0)) * 180 / M_PI;
        ASSERT_NEAR(angle, 30.0, 0.15);
    }
    // The same draws give the same directions: the spin is the unit random times 2 pi.
    Random::sSeed(78);
    Vector3Fx first = v.randomDeviant(30 * 4096, Vector3Fx::ZERO);
    Random::sSeed(78);
    // Reseeding replays the draw that randomDeviant consumed, and gMulFx32 scales it by 2π.
    fx32 spin = gMulFx32(Random::sUnitRandom(), 25736);
    EXPECT_EQ(first, v.deviantBySpin(30 * 4096, Vector3Fx::ZERO, spin));
}

TEST(Vector3Fx, PrintTracesComponents) {
    CaptureStdout();
    Vector3Fx(4096, -2048, 1).print();
    gPrintVector2Fx(Vector2Fx(6144, 0));
    std::string out = GetCapturedStdout();
    // 1 raw is 1/4096 ≈ 0.000244, printed to four places as 0.0002.
    EXPECT_NE(out.find("Vector is 1.0000 -0.5000 0.0002\n"), std::string::npos) << out;
    EXPECT_NE(out.find(" 1.5000 0.0000 \n"), std::string::npos) << out;
}

TEST(Vector2Fx, DistanceSquareSaturatesItsSum) {
    // 800.0 squared overflows and saturates. 2965000² / 4096 = 2146295166.02, which truncates
    // below the limit. Two squares of 512.0 are 1073741824 each and sum to 2^31, which saturates.
    struct { Vector2Fx p; fx32 sq; } cases[] = {
        {{3276800, 0}, 2147483647},       // one saturated square
        {{3276800, 3276800}, 2147483647},  // two saturated squares stay saturated
        {{4096, 0}, 4096},
        {{12288, 16384}, 102400},
        {{2965000, 0}, 2146295166},
        {{2097152, 2097152}, 2147483647},  // two large squares whose sum passes the range
        {{INT32_MIN, INT32_MIN}, 2147483647},
    };
    for (auto c : cases) {
        EXPECT_EQ(c.p.distanceSquare(Vector2Fx::ZERO), c.sq) << c.p.x << " " << c.p.y;
        // Taken the other way, the difference 0 - INT32_MIN wraps, yet the result is still never
        // negative.
        EXPECT_GE(Vector2Fx::ZERO.distanceSquare(c.p), 0);
    }
    std::mt19937 rng(217);
    for (int i = 0; i < 100000; ++i) {
        Vector2Fx a(ref::anyFx(rng), ref::anyFx(rng)), b(ref::anyFx(rng), ref::anyFx(rng));
        int32_t dx = ref::add(a.x, -int64_t(b.x)), dy = ref::add(a.y, -int64_t(b.y));
        int64_t sum = int64_t(ref::mulSat(dx, dx)) + ref::mulSat(dy, dy);
        // Each square saturates alone, then their 64-bit sum is capped at INT32_MAX.
        ASSERT_EQ(a.distanceSquare(b), sum > INT32_MAX ? INT32_MAX : sum);
    }
}

TEST(Vector2Fx, LengthsNormalisationAndAngle) {
    EXPECT_EQ(Vector2Fx(12288, 16384).getNorm(), 20480);
    EXPECT_EQ(Vector2Fx(0, 0).distance(Vector2Fx(-12288, 16384)), 20480);
    Vector2Fx n(-12288, -16384);
    n.normalize();
    EXPECT_EQ(n, Vector2Fx(-2458, -3277));
    Vector2Fx z(0, 0);
    z.normalize();
    EXPECT_EQ(z, Vector2Fx(0, 0));
    // Perpendicular unit vectors give 16392 and equal ones 120.
    EXPECT_EQ(Vector2Fx(4096, 0).calculateAngleIndex(Vector2Fx(0, 4096)), 16392);
    EXPECT_EQ(Vector2Fx(4096, 0).calculateAngleIndex(Vector2Fx(4096, 0)), 120);
    // The dot product of (2.0, 0) with itself is 4.0, yet the result equals the lookup of 4096.
    EXPECT_EQ(Vector2Fx(8192, 0).calculateAngleIndex(Vector2Fx(8192, 0)), FX_AcosIdx(4096));  // clamped
    EXPECT_EQ(Vector2Fx(4096, 0).calculateAngleIndex(Vector2Fx(-4096, 0)), FX_AcosIdx(-4096));
    std::mt19937 rng(219);
    for (int i = 0; i < 50000; ++i) {
        Vector2Fx a(ref::anyFx(rng), ref::anyFx(rng)), b(ref::anyFx(rng), ref::anyFx(rng));
        float dx = ref::toF(ref::add(a.x, -int64_t(b.x))), dy = ref::toF(ref::add(a.y, -int64_t(b.y)));
        ASSERT_EQ(a.distance(b), ref::toFx(std::sqrt(dx * dx + dy * dy)));
        Vector2Fx m = a;
        m.normalize();
        // Normalising is checked against a float multiply by the reciprocal square root, rounded
        // back with toFx.
        float fx = ref::toF(a.x), fy = ref::toF(a.y), r = 1.0f / std::sqrt(fx * fx + fy * fy);
        ASSERT_EQ(m.x, ref::toFx(fx * r));
        ASSERT_EQ(m.y, ref::toFx(fy * r));
        ASSERT_EQ(a.dotProduct(b), ref::add(ref::mulSat(a.x, b.x), ref::mulSat(a.y, b.y)));
    }
}

TEST(Angle, IndexConversionExamples) {
    // 4096 raw is one degree and 65536 indices make a turn. 45 degrees is 8192, 450 wraps to 16384
    // and -90 to 49152. One index is 22.5 raw, so 11 raw (0.489 index) rounds to 0, 12 (0.533) to
    // 1, and -12 to 65535.
    struct { fx32 degrees; uint16_t index; } toIndex[] = {
        {184320, 8192}, {368640, 16384}, {1105920, 49152}, {1474560, 0}, {1843200, 16384},
        {-368640, 49152}, {11, 0}, {12, 1}, {-12, 65535}, {0, 0},
    };
    for (auto c : toIndex) EXPECT_EQ(Angle(c.degrees).getIndex(), c.index) << c.degrees;
    EXPECT_EQ(Angle::_360_DEGREE.getIndex(), 0);
    // Index 1 is 22.5 raw, rounded to 23; index 2 is exactly 45.
    struct { int index; fx32 degrees; } toDegrees[] = {{1, 23}, {2, 45}, {16384, 368640}, {65535, 1474538}, {0, 0}};
    for (auto c : toDegrees) {
        Angle a(999);
        a.setAngleByIndex(c.index);
        EXPECT_EQ(a.getDegrees(), c.degrees) << c.index;
        Angle b(1000);
        b.addByIndex(c.index);
        EXPECT_EQ(b.getDegrees(), 1000 + c.degrees) << c.index;
    }
    // Adding index 1's 23 raw to INT32_MAX wraps to INT32_MIN + 22.
    Angle wrap(INT32_MAX);
    wrap.addByIndex(1);
    EXPECT_EQ(wrap.getDegrees(), INT32_MIN + 22);
}

TEST(Angle, ConstantsAndComparison) {
    const Angle all[] = {Angle::_0_DEGREE, Angle::_45_DEGREE, Angle::_90_DEGREE, Angle::_135_DEGREE,
                         Angle::_180_DEGREE, Angle::_225_DEGREE, Angle::_270_DEGREE, Angle::_315_DEGREE,
                         Angle::_360_DEGREE};
    // Constant i is i × 45 degrees, and each is larger than the one before. Their indices are i ×
    // 8192 masked to 16 bits, so 360 degrees gives 0.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(all[i].getDegrees(), 45 * i * 4096);
        if (i > 0) {
            EXPECT_LT(all[i - 1], all[i]);
        }
        EXPECT_EQ(all[i].getIndex(), (8192 * i) & 0xFFFF);
    }
    EXPECT_NE(Angle(1), Angle::_0_DEGREE);
    EXPECT_EQ(Angle::_90_DEGREE + Angle::_45_DEGREE, Angle::_135_DEGREE);
    EXPECT_EQ(-Angle::_90_DEGREE, Angle(-368640));
}

TEST(Angle, IndexConversionSweep) {
    std::mt19937 rng(223);
    for (int i = 0; i < 200000; ++i) {
        fx32 d = ref::anyFx(rng);
        // 64-bit wrapping product with 2^32 x 65536 / 360 (rounded down), bits 32 to 63,
        // then rounded to the index and wrapped into one turn.
        __int128 p = static_cast<__int128>(d) * 781874935307LL;
        int64_t p64 = static_cast<int64_t>(static_cast<uint64_t>(static_cast<unsigned __int128>(p)));
        int64_t t = static_cast<int32_t>(ref::floorDiv(p64, __int128(1) << 32));
        int expect = static_cast<int>(ref::floorDiv(t + 2048, 4096) & 0xFFFF);
        ASSERT_EQ(Angle(d).getIndex(), expect) << d;
        // For moderate angles the index also stays within one step of the exact real conversion,
        // measured around the circle with remainder.
        if (d > -300000000 && d < 300000000) {
            // Within one index of the exact conversion.
            double exact = std::fmod(d / 4096.0 * 65536.0 / 360.0, 65536.0);
            double diff = std::remainder(Angle(d).getIndex() - exact, 65536.0);
            ASSERT_LE(std::fabs(diff), 1.0) << d;
        }
        int index = static_cast<int>(rng() & 0xFFFF);
        Angle a;
        a.setAngleByIndex(index);
        // 23592960 / 2^20 is 22.5 raw per index, and adding 2^19 rounds half up: index 1 gives 23.
        ASSERT_EQ(a.getDegrees(), ref::low32(ref::floorDiv(__int128(index) * 23592960 + 524288, __int128(1) << 20)));
        ASSERT_EQ(a.getIndex(), index) << index;  // the round trip keeps the index
    }
}

// Both index setters and gSinIdx and gCosIdx must abort outside 0..65535.
TEST(AngleDeathTest, IndexAssertions) {
    Angle a;
    // The report names the function as declared, then the broken condition.
    EXPECT_DEATH(a.setAngleByIndex(65536), "void Angle::setAngleByIndex\\(int\\).*index >= 0 && index <= 65535");
    EXPECT_DEATH(a.addByIndex(-1), "void Angle::addByIndex\\(int\\).*index >= 0 && index <= 65535");
    EXPECT_DEATH((void)gSinIdx(-1), "fx16 gSinIdx\\(int\\).*idx >= 0 && idx <= 65535");
    EXPECT_DEATH((void)gCosIdx(65536), "fx16 gCosIdx\\(int\\).*idx >= 0 && idx <= 65535");
}
