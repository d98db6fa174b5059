// Value types of the collision library: the arithmetic rules, points,
// matrices, planes, segments, boxes and their tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>

#include "General/Collision/Opcode/Ice/IceAABB.h"
#include "General/Collision/Opcode/Ice/IceBoxTables.h"
#include "General/Collision/Opcode/Ice/IceMatrix4x4.h"
#include "General/Collision/Opcode/Ice/IceOBB.h"
#include "General/Collision/Opcode/Ice/IcePlane.h"
#include "General/Collision/Opcode/Ice/IceRandom.h"
#include "General/Collision/Opcode/Ice/IceSegment.h"
#include "tests/General/Collision/CollisionRef.h"

using namespace OPC;

namespace {

// Builds a 3x3 matrix row by row. The oriented-box tests use it for rotations whose row k is the
// box's axis k.
Matrix3x3 rows(const Point& r0, const Point& r1, const Point& r2) {
    Matrix3x3 m;
    m.SetRow(0, r0);
    m.SetRow(1, r1);
    m.SetRow(2, r2);
    return m;
}

Matrix3x3 identity3() {
    Matrix3x3 m;
    m.Identity();
    return m;
}

// The comparison is exact per component, because the fixed-point results are expected to match bit
// for bit.
void expectPoint(const Point& p, fx32 x, fx32 y, fx32 z) {
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.y, y);
    EXPECT_EQ(p.z, z);
}

}  // namespace

TEST(CollisionArithmetic, ProductRoundsAndWrapsLikeTheReference) {
    const auto in = mref::sampleInputs(13, 400);
    for (size_t i = 0; i + 1 < in.size(); ++i) {
        // Adjacent pairs of sampled inputs must give the same product and sum as the reference,
        // including any wrap-around.
        EXPECT_EQ(FxMul(in[i], in[i + 1]), cref::mul(in[i], in[i + 1])) << in[i] << " * " << in[i + 1];
        EXPECT_EQ(FxAdd(in[i], in[i + 1]), cref::add(in[i], in[i + 1]));
    }
    // The absolute value of INT32_MIN stays INT32_MIN: the negation wraps instead of saturating.
    EXPECT_EQ(FxAbs(INT32_MIN), INT32_MIN);
}

TEST(CollisionArithmetic, SquareRootExamplesAndExactBelowRange) {
    // Inputs have 4096 as 1.0. The root of 1.0 is 1.0 (4096), and the root of 1/4096 is 1/64,
    // which is 64 raw. Just below 2^28 raw the root is about 255.9998, which is 1048575 raw.
    EXPECT_EQ(FxSqrt(4096), 4096);
    EXPECT_EQ(FxSqrt(1), 64);
    EXPECT_EQ(FxSqrt((1 << 28) - 1), 1048575);
    EXPECT_EQ(FxSqrt(1 << 28), 0);  // the top bits are lost from 65536.0 on
    std::mt19937 rng(7);
    for (int i = 0; i < 20000; ++i) {
        // Random inputs stay below 2^28, the range where the result must equal the reference root
        // exactly.
        const int32_t x = static_cast<int32_t>(rng() % (1u << 28));
        ASSERT_EQ(FxSqrt(x), cref::fxSqrt(x)) << x;
    }
}

TEST(CollisionArithmetic, ZeroDivisorsDoNotTrap) {
    // Zero divisors give saturated results instead of a trap: INT32_MAX for the reciprocal,
    // INT32_MIN for a negative numerator, and 0 for 0/0.
    EXPECT_EQ(FxRecip(0), INT32_MAX);
    EXPECT_EQ(FxDiv(-5, 0), INT32_MIN);
    EXPECT_EQ(FxDiv(0, 0), 0);
    EXPECT_EQ(FxDiv(8192, 4096), 8192);
    EXPECT_EQ(FxDiv(-1, 8192), 0);  // -0.5 raw truncates toward zero
    // -3 halved is -1.5, which truncates toward zero to -1; an arithmetic right shift would give
    // -2.
    EXPECT_EQ(FxHalf(-3), -1);
}

TEST(CollisionPoint, NormaliseFollowsTheRule) {
    Point p(12288, 16384, 0);
    // (3, 4, 0) has length 5, so the unit vector is (0.6, 0.8, 0). That is 2457.6 and 3276.8 raw,
    // truncated to 2457 and 3276.
    expectPoint(p.Normalize(), 2457, 3276, 0);
    Point zero(0, 0, 0);
    // The zero vector comes back unchanged instead of being divided by a zero length.
    expectPoint(zero.Normalize(), 0, 0, 0);
    // Squared length exactly 65536.0: the root comes out 0 and the vector stays.
    Point huge(1 << 20, 0, 0);
    expectPoint(huge.Normalize(), 1 << 20, 0, 0);
    std::mt19937 rng(11);
    for (int i = 0; i < 5000; ++i) {
        // Components lie in plus or minus 100000 raw, about plus or minus 24.4, so the squared
        // length stays below the point where the root collapses.
        Point v(static_cast<int32_t>(rng() % 200001) - 100000, static_cast<int32_t>(rng() % 200001) - 100000,
                static_cast<int32_t>(rng() % 200001) - 100000);
        const Point want = cref::normalize(v);
        ASSERT_EQ(v.Normalize(), want) << i;
    }
}

TEST(CollisionPoint, CrossAndDotProducts) {
    expectPoint(PointCross(Point(4096, 0, 0), Point(0, 4096, 0)), 0, 0, 4096);
    std::mt19937 rng(3);
    for (int i = 0; i < 2000; ++i) {
        // Components use the full 32-bit range, so the products wrap. Each component must match
        // the reference's order of multiply and subtract exactly.
        const Point a(rng(), rng(), rng()), b(rng(), rng(), rng());
        const Point c = PointCross(a, b);
        EXPECT_EQ(c.x, cref::sub(cref::mul(a.y, b.z), cref::mul(a.z, b.y)));
        EXPECT_EQ(c.y, cref::sub(cref::mul(a.z, b.x), cref::mul(a.x, b.z)));
        EXPECT_EQ(c.z, cref::sub(cref::mul(a.x, b.y), cref::mul(a.y, b.x)));
        // The | operator on two points is the dot product.
        EXPECT_EQ(a | b, cref::dot(a, b));
    }
}

TEST(CollisionPoint, NotUsedMarkerAndHomogeneousForm) {
    Point p(1, 2, 3);
    EXPECT_FALSE(p.IsNotUsed());
    p.SetNotUsed();
    EXPECT_TRUE(p.IsNotUsed());
    // Converting a Point to an HPoint copies x, y and z and sets w to 0.
    const HPoint h = Point(5, 6, 7);
    EXPECT_EQ(h.w, 0);
    EXPECT_EQ(h.z, 7);
}

TEST(CollisionPoint, ProjectionsAndRefraction) {
    Point p(4096, 8192, 12288);
    // A plane holds n and d with n·p + d = 0. Projection removes the distance 2.0 along n from z =
    // 3.0, leaving z = 1.0.
    p.ProjectToPlane(Plane(Point(0, 0, 4096), -4096));  // the plane z = 1.0
    expectPoint(p, 4096, 8192, 4096);

    // eye (0, 0, 1), n (0, 0, 1), index 2.0 from the origin:
    // out = n ((n.e) / 2.0) - e (n.n) = (0, 0, 0.5) - (0, 0, 1) = (0, 0, -0.5).
    Point out;
    Point(0, 0, 0).Refract(Point(0, 0, 4096), Point(0, 0, 4096), 8192, out);
    expectPoint(out, 0, 0, -2048);

    Matrix4x4 m;
    m.Identity();
    HPoint screen;
    // With the identity matrix, screen x is 160 + 0.5·160 = 240 and screen y is 120 − (−1.0)·120 =
    // 240, so y is flipped. z passes through and w is 1.0.
    Point(2048, -4096, 1024).ProjectToScreen(160 * 4096, 120 * 4096, m, screen);
    EXPECT_EQ(screen.w, 4096);
    EXPECT_EQ(screen.x, 160 * 4096 + 80 * 4096);
    EXPECT_EQ(screen.y, 120 * 4096 + 120 * 4096);
    EXPECT_EQ(screen.z, 1024);
}

TEST(CollisionPoint, RandomVectorsUseSixDrawsAndHaveUnitLength) {
    for (unsigned seed : {1u, 2u, 99u}) {
        // The vector is drawn between reseeding and the next Rand. Matching std::rand after six
        // draws shows that Rand shares the C generator and that the vector used exactly six draws.
        SRand(seed);
        Point v;
        v.PositiveUnitRandomVector();
        const int next = Rand();
        std::srand(seed);
        for (int i = 0; i < 6; ++i) std::rand();
        EXPECT_EQ(next, std::rand());
        EXPECT_GE(v.x, 0);
        EXPECT_GE(v.y, 0);
        EXPECT_GE(v.z, 0);
        // A squared length of 4096 raw is 1.0; the 16-raw tolerance covers rounding in the
        // normalisation.
        EXPECT_NEAR(v.SquareMagnitude(), 4096, 16);
        v.UnitRandomVector();
        EXPECT_NEAR(v.SquareMagnitude(), 4096, 16);
    }
}

TEST(CollisionRandom, IndexGeneratorSequence) {
    // gRandomGenerator is the global state. From 42 the first call gives index 9 of 10 and leaves
    // the state at 694878739.
    gRandomGenerator = 42;
    EXPECT_EQ(GetRandomIndex(10), 9u);
    EXPECT_EQ(gRandomGenerator, 694878739u);
    EXPECT_EQ(GetRandomIndex(0), 0u);  // no trap on a zero bound
    // The next state is state × 2147001325 + 715136305 modulo 2^32. A zero bound still advances
    // the state and returns 0.
    EXPECT_EQ(gRandomGenerator, static_cast<uint32_t>(694878739ull * 2147001325ull + 715136305ull));
}

TEST(CollisionMatrix, InvertThresholdAndInverse) {
    Matrix4x4 m;
    m.Identity();
    m.m[0][0] = 7;
    EXPECT_EQ(m.Determinant(), 7);
    Matrix4x4 same = m;
    same.Invert();
    // A determinant of 7 raw is treated as singular and the matrix is left byte for byte as it
    // was, while 8 raw is inverted.
    EXPECT_EQ(std::memcmp(&same, &m, sizeof m), 0);
    m.m[0][0] = 8;
    EXPECT_EQ(m.Determinant(), 8);
    m.Invert();
    EXPECT_EQ(m.m[0][0], 2097152);  // 1 / (8 / 4096)
    EXPECT_EQ(m.m[1][1], 4096);
    EXPECT_EQ(m.m[3][3], 4096);
    EXPECT_EQ(m.m[0][1], 0);
}

TEST(CollisionMatrix, PoseInverseUndoesThePose) {
    // 90 degrees about z, then a translation.
    Matrix4x4 pose;
    pose.Identity();
    // Rows 0 and 1 form a 90-degree turn about z, and row 3 holds the translation (5, −2, 3).
    pose.m[0][0] = 0, pose.m[0][1] = 4096, pose.m[1][0] = -4096, pose.m[1][1] = 0;
    pose.m[3][0] = 4096 * 5, pose.m[3][1] = -4096 * 2, pose.m[3][2] = 4096 * 3;
    Matrix4x4 inverse;
    InvertPRMatrix(inverse, pose);
    const Point p(1000, -2000, 3000);
    // The position-and-rotation inverse must undo the pose exactly and agree entry for entry with
    // the general inverse.
    EXPECT_EQ(inverse.TransformPoint(pose.TransformPoint(p)), p);
    Matrix4x4 general = pose;
    general.Invert();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(general.m[r][c], inverse.m[r][c]) << r << "," << c;
    // Widening a 3x3 to a 4x4 fills the new row and column as identity: 1.0 in the corner and
    // zeros elsewhere.
    const Matrix4x4 widened = static_cast<Matrix4x4>(identity3());
    EXPECT_EQ(widened.m[3][3], 4096);
    EXPECT_EQ(widened.m[3][0], 0);
    EXPECT_EQ(widened.m[0][3], 0);
}

TEST(CollisionPlane, ThroughThreePoints) {
    Plane pl;
    // Three counter-clockwise points on z = 1.0 give the normal +z and d = −1.0. A point at z =
    // 2.0 then lies 1.0 in front of the plane.
    pl.Set(Point(0, 0, 4096), Point(4096, 0, 4096), Point(0, 4096, 4096));
    expectPoint(pl.n, 0, 0, 4096);
    EXPECT_EQ(pl.d, -4096);
    EXPECT_EQ(pl.Distance(Point(5, 6, 8192)), 4096);
}

TEST(CollisionSegment, SquareDistancesAndParameters) {
    // t is a fraction of the segment with 4096 as its end, clamped to [0, 4096]. The point (1, 1,
    // 0) gives t = 0.5 and squared distance 1.0. The points behind P0 and beyond P1 both give
    // squared distance 2.0 to the nearer end.
    const Segment s(Point(0, 0, 0), Point(8192, 0, 0));
    struct Case {
        Point p;
        fx32 dist, t;
    } cases[] = {
        {Point(4096, 4096, 0), 4096, 2048},       // beside the middle
        {Point(-4096, 4096, 0), 8192, 0},         // behind P0
        {Point(12288, 0, 4096), 8192, 4096},      // beyond P1
        {Point(8192, 8192, 0), 16384, 4096},      // exactly above P1
    };
    for (const Case& c : cases) {
        fx32 t = -1;
        EXPECT_EQ(s.SquareDistance(c.p, &t), c.dist);
        EXPECT_EQ(t, c.t);
        EXPECT_EQ(s.SquareDistance(c.p), c.dist);
    }
    // A ray is not clamped beyond its origin. The point (10, 2, 0) gives t = 10.0 (40960) and
    // squared distance 4.0, while a point behind the origin clamps to t = 0.
    const Ray r(Point(0, 0, 0), Point(4096, 0, 0));
    fx32 t = -1;
    EXPECT_EQ(r.SquareDistance(Point(40960, 8192, 0), &t), 16384);
    EXPECT_EQ(t, 40960);
    EXPECT_EQ(r.SquareDistance(Point(-4096, 0, 0), &t), 4096);
    EXPECT_EQ(t, 0);
}

TEST(CollisionBoxTables, EdgesNormalsAndCorners) {
    // Edges are corner pairs: the bottom loop 0-1-2-3, the top loop 7-6-5-4, then the four
    // verticals.
    const uint32_t edges[24] = {0, 1, 1, 2, 2, 3, 3, 0, 7, 6, 6, 5, 5, 4, 4, 7, 1, 5, 6, 2, 3, 7, 4, 0};
    const AABB box(Point(0, 0, 0), Point(4096, 8192, 12288));
    Point corners[8];
    ASSERT_TRUE(box.ComputePoints(corners));
    EXPECT_FALSE(box.ComputePoints(nullptr));
    // Corners 0 to 3 run around the z = −1 face and corners 4 to 7 around the z = +1 face, in the
    // same x, y order.
    const int sx[8] = {-1, 1, 1, -1, -1, 1, 1, -1}, sy[8] = {-1, -1, 1, 1, -1, -1, 1, 1},
              sz[8] = {-1, -1, -1, -1, 1, 1, 1, 1};
    for (int k = 0; k < 8; ++k) {
        expectPoint(corners[k], sx[k] * 4096, sy[k] * 8192, sz[k] * 12288);
        // Vertex normals are (±1, ±1, ±1)/√3. 4096/1.732 is 2364.8, which rounds to 2365.
        expectPoint(box.GetVertexNormals()[k], sx[k] * 2365, sy[k] * 2365, sz[k] * 2365);
    }
    for (int i = 0; i < 24; ++i) EXPECT_EQ(box.GetEdges()[i], edges[i]);
    // Each edge normal points away from the box, halfway between the two faces
    // the edge joins: it is the normalised sum of the edge's corner signs
    // with the component along the edge removed.
    for (int e = 0; e < 12; ++e) {
        const int a = edges[2 * e], b = edges[2 * e + 1];
        const int s[3] = {sx[a] == sx[b] ? sx[a] : 0, sy[a] == sy[b] ? sy[a] : 0, sz[a] == sz[b] ? sz[a] : 0};
        // The edge normals have two nonzero components of 4096/√2, which is 2896.3 and truncates
        // to 2896.
        expectPoint(box.GetEdgeNormals()[e], s[0] * 2896, s[1] * 2896, s[2] * 2896);
    }
    EXPECT_EQ(EPSILON2, 1);
}

TEST(CollisionBoxTables, OutlineListMatchesEveryEyeRegion) {
    struct Row {
        int code;
        std::vector<int> corners;
    } table[] = {
        {1, {0, 4, 7, 3}}, {2, {1, 2, 6, 5}}, {4, {0, 1, 5, 4}}, {5, {0, 1, 5, 4, 7, 3}}, {6, {0, 1, 2, 6, 5, 4}},
        {8, {2, 3, 7, 6}}, {9, {0, 4, 7, 6, 2, 3}}, {10, {1, 2, 3, 7, 6, 5}}, {16, {0, 3, 2, 1}},
        {17, {0, 4, 7, 3, 2, 1}}, {18, {0, 3, 2, 6, 5, 1}}, {20, {0, 3, 2, 1, 5, 4}}, {21, {1, 5, 4, 7, 3, 2}},
        {22, {0, 3, 2, 6, 5, 4}}, {24, {0, 3, 7, 6, 2, 1}}, {25, {0, 4, 7, 6, 2, 1}}, {26, {0, 3, 7, 6, 5, 1}},
        {32, {4, 5, 6, 7}}, {33, {0, 4, 5, 6, 7, 3}}, {34, {1, 2, 6, 7, 4, 5}}, {36, {0, 1, 5, 6, 7, 4}},
        {37, {0, 1, 5, 6, 7, 3}}, {38, {0, 1, 2, 6, 7, 4}}, {40, {2, 3, 7, 4, 5, 6}}, {41, {0, 4, 5, 6, 2, 3}},
        {42, {1, 2, 3, 7, 4, 5}},
    };
    int listed = 0;
    for (int code = 0; code < 64; ++code) {
        const Row* row = nullptr;
        for (const Row& r : table)
            if (r.code == code) row = &r;
        const size_t n = row ? row->corners.size() : 0;
        // Each row holds up to seven corner indices, padded with 255, and the count in slot 7.
        // Code bits 1 and 2 mark x below and above the box, 4 and 8 the same for y, and 16 and 32
        // for z.
        ASSERT_EQ(gIndexList[code][7], n) << code;
        for (size_t i = 0; i < 7; ++i) EXPECT_EQ(gIndexList[code][i], i < n ? row->corners[i] : 255) << code;
        listed += row != nullptr;
    }
    // 26 is the 27 regions around a box minus the box itself.
    EXPECT_EQ(listed, 26);
    // Eyes in every region around a box give that region's row.
    const AABB box(Point(0, 0, 0), Point(4096, 4096, 4096));
    for (int rx = 0; rx < 3; ++rx) {
        for (int ry = 0; ry < 3; ++ry) {
            for (int rz = 0; rz < 3; ++rz) {
                const fx32 at[3] = {-8192, 0, 8192};
                // −8192 lies below the box, 0 within it and 8192 above it on each axis, so each
                // combination gives the region code the table is keyed by.
                const int code = (rx == 0 ? 1 : rx == 2 ? 2 : 0) | (ry == 0 ? 4 : ry == 2 ? 8 : 0) |
                                 (rz == 0 ? 16 : rz == 2 ? 32 : 0);
                int n = -1;
                const uint8_t* outline = box.ComputeOutline(Point(at[rx], at[ry], at[rz]), n);
                EXPECT_EQ(n, gIndexList[code][7]);
                // An eye at the centre, code 0, gets a null outline and a count of 0.
                EXPECT_EQ(outline, code == 0 ? nullptr : gIndexList[code]);
            }
        }
    }
}

TEST(CollisionAABB, ScreenAreaOfTheSeenFace) {
    const AABB box(Point(0, 0, 0), Point(4096, 4096, 4096));
    Matrix4x4 m;
    m.Identity();
    int n = -1;
    // Seen from +z the face z = 1 spans 2 x 2 screen units (counter-clockwise: negative).
    EXPECT_EQ(box.ComputeBoxArea(Point(0, 0, 40960), m, 4096, 4096, n), -16384);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(box.ComputeBoxArea(Point(0, 0, 0), m, 4096, 4096, n), -4096);
    EXPECT_EQ(n, 0);
}

TEST(CollisionAABB, CornersHalvingContainmentAndMerging) {
    AABB b;
    b.SetMinMax(Point(-2, 0, 10), Point(-1, 4, 20));
    // The extent is (−1 − (−2))/2, which truncates to 0.
    expectPoint(b.mCenter, -1, 2, 15);  // -3 / 2 rounds toward zero
    expectPoint(b.mExtents, 0, 2, 5);

    const AABB big(Point(0, 0, 0), Point(100, 100, 100));
    // An equal box counts as inside. Moving it by 1 raw, or letting it reach past on any side,
    // makes it fail.
    EXPECT_TRUE(big.IsInside(big));
    EXPECT_TRUE(AABB(Point(10, 10, 10), Point(5, 5, 5)).IsInside(big));
    EXPECT_FALSE(AABB(Point(1, 0, 0), Point(100, 100, 100)).IsInside(big));
    EXPECT_FALSE(AABB(Point(0, 0, -1), Point(100, 100, 100)).IsInside(big));

    AABB cube;
    // MakeCube keeps the centre and sets every extent to the largest one, 9.
    AABB(Point(1, 2, 3), Point(4, 9, 6)).MakeCube(cube);
    expectPoint(cube.mCenter, 1, 2, 3);
    expectPoint(cube.mExtents, 9, 9, 9);

    AABB merged(Point(0, 0, 0), Point(10, 10, 10));
    // Add merges into the box spanning both mins and maxes. The second box spans (20, −2, −14) to
    // (40, 2, 6).
    merged.Add(AABB(Point(30, 0, -4), Point(10, 2, 10)));
    expectPoint(merged.GetMin(), -10, -10, -14);
    expectPoint(merged.GetMax(), 40, 10, 10);
}

TEST(CollisionAABB, CreateFromOrientedBox) {
    AABB out;
    out.CreateFrom(OBB(Point(0, 2048, 0), Point(4096, 4096, 4096), identity3()));
    expectPoint(out.mCenter, 0, 2048, 0);
    expectPoint(out.mExtents, 4096, 4096, 4096);

    // Turned 45 degrees about y, the x and z extents each become 0.707 + 0.707 of the unit
    // extents: 2896 + 2896 = 5792.
    out.CreateFrom(OBB(Point(0, 0, 0), Point(4096, 4096, 4096),
                       rows(Point(2896, 0, -2896), Point(0, 4096, 0), Point(2896, 0, 2896))));
    expectPoint(out.mExtents, 5792, 4096, 5792);

    // Random boxes against corners summed in 128 bits from the rule.
    std::mt19937 rng(5);
    for (int i = 0; i < 500; ++i) {
        OBB box;
        for (int k = 0; k < 3; ++k) {
            box.mCenter[k] = static_cast<int32_t>(rng() % 400001) - 200000;
            box.mExtents[k] = static_cast<int32_t>(rng() % 40001);
            for (int j = 0; j < 3; ++j) box.mRot.m[k][j] = static_cast<int32_t>(rng() % 8193) - 4096;
        }
        int64_t lo[3], hi[3];
        for (int c = 0; c < 8; ++c) {
            // The reference takes the min and max over all eight corners in 64 bits. The centre
            // and extent are then half the sum and half the difference, truncated.
            const int s[3] = {((c + 1) & 2) ? 1 : -1, (c & 2) ? 1 : -1, (c & 4) ? 1 : -1};
            for (int k = 0; k < 3; ++k) {
                int64_t v = box.mCenter[k];
                for (int a = 0; a < 3; ++a) v += s[a] * int64_t(cref::mul(box.mRot.m[a][k], box.mExtents[a]));
                lo[k] = c == 0 ? v : std::min(lo[k], v);
                hi[k] = c == 0 ? v : std::max(hi[k], v);
            }
        }
        out.CreateFrom(box);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(out.mCenter[k], (hi[k] + lo[k]) / 2);
            EXPECT_EQ(out.mExtents[k], (hi[k] - lo[k]) / 2);
        }
    }
}

TEST(CollisionOBB, PointsPlanesAndContainment) {
    const OBB box(Point(4096, 0, 0), Point(4096, 8192, 12288), identity3());
    EXPECT_FALSE(box.ComputePoints(nullptr));
    EXPECT_FALSE(box.ComputeVertexNormals(nullptr));
    EXPECT_FALSE(box.ComputePlanes(nullptr));
    Point pts[8];
    ASSERT_TRUE(box.ComputePoints(pts));
    // Corner 0 is the centre minus every extent and corner 6 the centre plus every extent.
    expectPoint(pts[0], 0, -8192, -12288);
    expectPoint(pts[6], 8192, 8192, 12288);
    Plane planes[6];
    ASSERT_TRUE(box.ComputePlanes(planes));
    // Every corner lies on three planes and behind the other three.
    for (const Point& p : pts) {
        int on = 0;
        for (const Plane& pl : planes) {
            // Planes face outward, so every corner lies on or behind each of them and exactly on
            // three.
            EXPECT_LE(pl.Distance(p), 0);
            on += pl.Distance(p) == 0;
        }
        EXPECT_EQ(on, 3);
    }
    EXPECT_TRUE(box.ContainsPoint(Point(4096, 0, 0)));
    EXPECT_FALSE(box.ContainsPoint(Point(8192, 0, 0)));  // on a face
    EXPECT_FALSE(box.ContainsPoint(Point(4096, 0, -12288)));

    LSS lss;
    // Along the longest extent, y, the capsule's ends sit at plus and minus 1.5 with radius 1.5.
    OBB(Point(0, 0, 0), Point(4096, 12288, 8192), identity3()).ComputeLSS(lss);
    EXPECT_EQ(lss.mRadius, 6144);
    expectPoint(lss.mP0, 0, 6144, 0);
    expectPoint(lss.mP1, 0, -6144, 0);

    Point normals[8];
    const OBB turned(Point(0, 0, 0), Point(4096, 4096, 4096),
                     rows(Point(0, 4096, 0), Point(-4096, 0, 0), Point(0, 0, 4096)));
    ASSERT_TRUE(turned.ComputeVertexNormals(normals));
    expectPoint(normals[0], 2365, -2365, -2365);  // (-s, -s, -s) with x -> y, y -> -x
    Point edge;
    // Edge 0 joins corners 0 and 1. Its local normal (0, −s, −s) mapped through these rows gives
    // (s, 0, −s).
    turned.ComputeWorldEdgeNormal(0, edge);
    expectPoint(edge, 2896, 0, -2896);
    // Edge indices must be below 12, and index 12 trips the assertion.
    EXPECT_DEATH(turned.ComputeWorldEdgeNormal(12, edge), "edge_index<12");
}

TEST(CollisionOBB, CreateAndInsideTests) {
    Matrix4x4 m;
    m.Identity();
    m.m[3][0] = 4096;
    OBB created;
    // Create moves the centre by the matrix's translation of 1.0 in x and keeps the extents.
    created.Create(AABB(Point(4096, 0, 0), Point(1, 2, 3)), m);
    expectPoint(created.mCenter, 8192, 0, 0);
    expectPoint(created.mExtents, 1, 2, 3);

    const OBB big(Point(0, 0, 0), Point(40960, 40960, 40960),
                  rows(Point(2896, 0, -2896), Point(0, 4096, 0), Point(2896, 0, 2896)));
    const OBB small(Point(4096, 4096, 0), Point(4096, 4096, 4096), identity3());
    // small lies within the turned big box, but far, at x = 20, projects about 14.1 along big's
    // first axis, beyond its extent of 10.
    EXPECT_TRUE(small.IsInside(big));
    EXPECT_FALSE(big.IsInside(small));
    const OBB far(Point(81920, 0, 0), Point(4096, 4096, 4096), identity3());
    EXPECT_FALSE(far.IsInside(big));
}
