// The oriented-box overlap test: the worked example axis by axis, touching
// limits, parallel edges, and agreement with a double-precision reference.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "General/Collision/Opcode/Ice/IceOBBIntersection.h"
#include "tests/General/Collision/CollisionRef.h"

using namespace OPC;

namespace {

OBB unitBox(const Point& centre) {
    OBB b;
    b.mCenter = centre;
    b.mExtents = Point(4096, 4096, 4096);
    b.mRot.Identity();
    return b;
}

// A rotation from a random unit quaternion, rounded to fx32 rows.
Matrix3x3 randomRotation(std::mt19937& rng) {
    // Normalised Gaussian draws give a uniformly random unit quaternion. The rows of its matrix
    // are rounded to fx32, so they are only nearly orthonormal.
    std::normal_distribution<double> g;
    double q[4], n = 0;
    for (double& c : q) {
        c = g(rng);
        n += c * c;
    }
    n = std::sqrt(n);
    const double w = q[0] / n, x = q[1] / n, y = q[2] / n, z = q[3] / n;
    const double m[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)},
                            {2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)},
                            {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)}};
    Matrix3x3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = static_cast<fx32>(std::lround(m[i][j] * 4096.0));
    return r;
}

}  // namespace

TEST(CollisionOBBIntersection, WorkedExampleAxisByAxis) {
    const OBB a = unitBox(Point(0, 0, 0));
    OBB b = unitBox(Point(8192, 8192, 0));
    b.mRot.SetRow(0, Point(2896, 0, -2896));
    b.mRot.SetRow(1, Point(2048, 2896, 2048));
    b.mRot.SetRow(2, Point(2048, -2896, 2048));

    // On a's x axis d is 2.0, and the radii sum to 1 + 0.707 + 0.5 + 0.5, which is 4096 + 2896 +
    // 2048 + 2048 = 11088. No face axis has d above its radius sum.
    const fx32 faceD[6] = {8192, 8192, 0, 5792, 9888, 1696};
    const fx32 faceR[6] = {11088, 9888, 11088, 9888, 11088, 11088};
    for (int k = 0; k < 6; ++k) {
        const Point axis = k < 3 ? a.mRot.GetRow(k) : b.mRot.GetRow(k - 3);
        const OBBAxisProjection p = ProjectOnAxis(a, b, axis);
        EXPECT_EQ(p.d, faceD[k]) << "face axis " << k;
        EXPECT_EQ(FxAdd(p.rA, p.rB), faceR[k]) << "face axis " << k;
        EXPECT_FALSE(p.Separates());
    }
    EXPECT_TRUE(TestIntersection(a, b, false));

    // Edge pairs 0 to 7 do not separate the boxes; the ninth pair, (2, 2), is worked through
    // below.
    for (int e = 0; e < 8; ++e) EXPECT_FALSE(ProjectOnAxis(a, b, EdgePairAxis(a, b, e / 3, e % 3)).Separates()) << e;
    const Point raw = PointCross(a.mRot.GetRow(2), b.mRot.GetRow(2));
    EXPECT_EQ(raw, Point(2896, 2048, 0));
    // The raw cross product is not unit length: its squared length is 0.75. It is scaled by the
    // reciprocal of its root, 3547 raw, which gives 4729 and the axis (3344, 2365, 0).
    EXPECT_EQ(raw | raw, 3072);
    EXPECT_EQ(FxSqrt(3072), 3547);
    EXPECT_EQ(FxRecip(3547), 4729);
    const Point axis = EdgePairAxis(a, b, 2, 2);
    EXPECT_EQ(axis, Point(3344, 2365, 0));
    const OBBAxisProjection last = ProjectOnAxis(a, b, axis);
    EXPECT_EQ(last.rA, 5709);
    EXPECT_EQ(last.rB, 5708);
    EXPECT_EQ(last.d, 11418);
    // Here d is 11418 against a radius sum of 11417, separated by 1 raw. So the test with edge
    // axes reports no overlap while the face-only test reports overlap.
    EXPECT_TRUE(last.Separates());
    EXPECT_FALSE(TestIntersection(a, b, true));
}

TEST(CollisionOBBIntersection, TouchingCountsAsOverlap) {
    struct Case {
        Point centre;
        bool overlap;
    } cases[] = {
        {Point(8192, 0, 0), true},  {Point(8193, 0, 0), false}, {Point(0, -8192, 0), true},
        {Point(0, 0, -8193), false}, {Point(8192, 8192, 8192), true},
    };
    const OBB a = unitBox(Point(0, 0, 0));
    for (const Case& c : cases) {
        EXPECT_EQ(TestIntersection(a, unitBox(c.centre), true), c.overlap) << c.centre.x << "," << c.centre.z;
        EXPECT_EQ(TestIntersection(unitBox(c.centre), a, true), c.overlap);
    }
    EXPECT_TRUE(TestIntersection(a, a, true));
}

TEST(CollisionOBBIntersection, ParallelEdgesGiveZeroAxes) {
    std::mt19937 rng(4);
    OBB a = unitBox(Point(0, 0, 0));
    a.mRot = randomRotation(rng);
    OBB b = a;
    b.mCenter = Point(123456, -654321, 777);
    for (int k = 0; k < 3; ++k) {
        // Equal rotations make every same-index cross product zero, so the projections are all
        // zero and d = 0 cannot exceed the radius sum of 0.
        EXPECT_EQ(EdgePairAxis(a, b, k, k), Point(0, 0, 0));
        const OBBAxisProjection p = ProjectOnAxis(a, b, EdgePairAxis(a, b, k, k));
        EXPECT_EQ(p.d, 0);
        EXPECT_EQ(p.rA, 0);
        EXPECT_EQ(p.rB, 0);
    }
    EXPECT_FALSE(TestIntersection(a, b, true));  // separated by a face axis instead
}

TEST(CollisionOBBIntersection, AgreesWithDoublePrecisionReference) {
    // Tolerance: a case is judged only when the double separation is further
    // than kTolerance from 0 (in world units). Edge axes whose cross product
    // is shorter than kMinEdge are left out of the reference, and cases where
    // such an axis exists are skipped: the rounded rows' cross product then
    // points in a direction the fixed-point test cannot resolve.
    constexpr double kTolerance = 0.005;
    constexpr double kMinEdge = 0.05;
    std::mt19937 rng(2024);
    std::uniform_real_distribution<double> pos(-8.0, 8.0), ext(0.25, 4.0);
    int judged = 0, overlapping = 0, skipped = 0, edgeDecided = 0;
    for (int i = 0; i < 20000; ++i) {
        OBB box[2];
        for (OBB& b : box) {
            for (int k = 0; k < 3; ++k) {
                b.mCenter[k] = static_cast<fx32>(std::lround(pos(rng) * 4096));
                b.mExtents[k] = static_cast<fx32>(std::lround(ext(rng) * 4096));
            }
            b.mRot = randomRotation(rng);
        }
        // A positive separation means the double boxes are apart; the face-only form leaves out
        // the edge axes.
        const cref::DBox da = cref::toDouble(box[0]), db = cref::toDouble(box[1]);
        int shortAxes = 0;
        const double sepFull = cref::separation(da, db, true, kMinEdge, &shortAxes);
        const double sepFace = cref::separation(da, db, false, 0, nullptr);
        // Cases too close to touching, or with a nearly parallel edge pair, are counted as skipped
        // instead of judged.
        if (shortAxes || std::fabs(sepFull) < kTolerance || std::fabs(sepFace) < kTolerance) {
            ++skipped;
            continue;
        }
        ++judged;
        overlapping += sepFull < 0;
        edgeDecided += sepFull > 0 && sepFace < 0;
        // Both the full test and the face-only test must agree with the double reference on every
        // judged case.
        ASSERT_EQ(TestIntersection(box[0], box[1], true), sepFull < 0) << "case " << i << " sep " << sepFull;
        ASSERT_EQ(TestIntersection(box[0], box[1], false), sepFace < 0) << "case " << i << " sep " << sepFace;
    }
    EXPECT_GT(judged, 18000);
    EXPECT_GT(overlapping, 2000);
    EXPECT_GT(judged - overlapping, 2000);
    // The counts show the sample holds enough overlapping and separated cases to be meaningful.
    EXPECT_GT(edgeDecided, 100);  // the edge axes really decide some cases
}
