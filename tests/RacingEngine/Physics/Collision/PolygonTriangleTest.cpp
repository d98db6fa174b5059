// Polygons, triangles, spheres and the free helpers of the collision units.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <iterator>
#include <random>

#include "RacingEngine/Car/Car.h"
#include "RacingEngine/Physics/Contact/SpikeCollision.h"
#include "RacingEngine/Physics/Shapes/CollisionKernel.h"
#include "RacingEngine/Physics/Shapes/Fx32Triangle.h"
#include "RacingEngine/Physics/Shapes/Sphere.h"
#include "RacingEngine/Physics/Shapes/VORPolygon.h"
#include "RacingEngine/Physics/Shapes/VORTriangle3D.h"
#include "ShapeReference.h"
#include "StraightRoad.h"
#include "tests/RacingEngine/Physics/Collision/CollisionTestValues.h"
#include "tests/Support/TestSupport.h"

using namespace colltest;

namespace {

#define EXPECT_V3(a, ex, ey, ez) \
    do {                         \
        EXPECT_EQ((a).x, ex);    \
        EXPECT_EQ((a).y, ey);    \
        EXPECT_EQ((a).z, ez);    \
    } while (0)

// The square (0, 0) .. (10, 10) on x/z, counter-clockwise seen with z as y:
// each edge's left normal points inside.
VORPolygon square() {
    VORPolygon p;
    for (auto c : {v3(0, 0, 0), v3(10, 0, 0), v3(10, 0, 10), v3(0, 0, 10)}) p.insertVertex(c);
    return p;
}

Capsule2D capsuleAt(Vector2Fx centre, Vector2Fx dir, fx32 half = ONE, fx32 radius = ONE) {
    Capsule2D c;
    c.init(half, half, radius, False);
    c.update(centre, dir);
    return c;
}

// ---- polygon

TEST(RacingPolygon, AHundredAndFirstVertexIsRefused) {
    VORPolygon p;
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(p.insertVertex(Vector3Fx(i, 0, 0)));
    std::string out = qzk_test::captureStdout([&] { EXPECT_FALSE(p.insertVertex(Vector3Fx(7, 7, 7))); });
    EXPECT_NE(out.find("no room for vertex 100"), std::string::npos) << out;
    out = qzk_test::captureStdout([&] { EXPECT_FALSE(p.insertVertex(Vector3Fx(7, 7, 7), 3)); });
    EXPECT_NE(out.find("no room"), std::string::npos) << out;
    EXPECT_EQ(p.getVertexCount(), 100u);
    EXPECT_V3(p.getVertex(99), 99, 0, 0);
    EXPECT_V3(p.getVertex(3), 3, 0, 0);
}

TEST(RacingPolygon, EditingKeepsTheOrder) {
    VORPolygon p;
    p.insertVertex(Vector3Fx(1, 0, 0));
    p.insertVertex(Vector3Fx(3, 0, 0));
    EXPECT_TRUE(p.insertVertex(Vector3Fx(2, 0, 0), 1));
    EXPECT_TRUE(p.insertVertex(Vector3Fx(0, 0, 0), 0));
    EXPECT_TRUE(p.insertVertex(Vector3Fx(4, 0, 0), 4));  // at the count: appended
    std::string out = qzk_test::captureStdout([&] { EXPECT_FALSE(p.insertVertex(Vector3Fx(9, 0, 0), 6)); });
    EXPECT_NE(out.find("vertex 6 lies beyond the 5 vertices"), std::string::npos) << out;
    ASSERT_EQ(p.getVertexCount(), 5u);
    for (unsigned i = 0; i < 5; ++i) EXPECT_EQ(p.getVertex(i).x, static_cast<fx32>(i));
    EXPECT_TRUE(p.setVertex(Vector3Fx(8, 0, 0), 4));
    EXPECT_FALSE(p.setVertex(Vector3Fx(8, 0, 0), 5));
    p.deleteVertex(0);
    EXPECT_EQ(p.getVertexCount(), 4u);
    EXPECT_EQ(p.getVertex(0).x, 1);
    EXPECT_EQ(p.getVertex(3).x, 8);
}

TEST(RacingPolygon, RemoveDuplicatesAlsoAcrossTheWrap) {
    VORPolygon p;
    for (int x : {5, 1, 1, 1, 2, 3, 3, 5}) p.insertVertex(Vector3Fx(x, 0, 0));
    p.removeDuplicates();
    // The runs of 1 and 3 shrink to one vertex; the last 5 equals vertex 0.
    ASSERT_EQ(p.getVertexCount(), 4u);
    EXPECT_EQ(p.getVertex(0).x, 5);
    EXPECT_EQ(p.getVertex(1).x, 1);
    EXPECT_EQ(p.getVertex(2).x, 2);
    EXPECT_EQ(p.getVertex(3).x, 3);
    VORPolygon one;
    one.insertVertex(Vector3Fx(1, 1, 1));
    one.removeDuplicates();  // its own successor
    EXPECT_EQ(one.getVertexCount(), 0u);
}

TEST(RacingPolygon, EqualityIsTheSameCycle) {
    VORPolygon a = square(), b, c, empty1, empty2;
    for (auto v : {v3(10, 0, 10), v3(0, 0, 10), v3(0, 0, 0), v3(10, 0, 0)}) b.insertVertex(v);
    for (auto v : {v3(0, 0, 0), v3(0, 0, 10), v3(10, 0, 10), v3(10, 0, 0)}) c.insertVertex(v);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);  // reversed traversal
    EXPECT_FALSE(empty1 == empty2);
    VORPolygon copy(a);
    EXPECT_TRUE(copy == a);
    EXPECT_EQ(copy.getVertexCount(), 4u);
}

// With a repeated vertex the rotation's start is the other polygon's first
// vertex equal to this one's vertex 0: (p, q, r, q) against (q, p, q, r),
// the same cycle begun one vertex earlier, starts at the other's index 1 and
// matches; the other way round the start is the first q of (p, q, r, q),
// which does not.
TEST(RacingPolygon, EqualityStartsAtTheOthersMatchOfThisFirstVertex) {
    const Vector3Fx p = v3(0, 0, 0), q = v3(10, 0, 0), r = v3(10, 0, 10), s = v3(0, 0, 10);
    auto polygon = [](std::initializer_list<Vector3Fx> vs) {
        VORPolygon out;
        for (const Vector3Fx& v : vs) out.insertVertex(v);
        return out;
    };
    struct Case {
        VORPolygon a, b;
        bool equal;
    } cases[] = {
        {polygon({p, q, r, q}), polygon({q, p, q, r}), true},
        {polygon({q, p, q, r}), polygon({p, q, r, q}), false},
        {polygon({p, q, r, q}), polygon({r, q, p, q}), true},
        {polygon({p, q, p, r}), polygon({p, r, p, q}), false},  // rotated, but the other's first p starts it
        {polygon({p, q, p, r}), polygon({p, q, p, r}), true},
        {polygon({p, q, r, s}), polygon({q, r, s, q}), false},  // no p in the other
        {polygon({p, p, q}), polygon({p, q, p}), false},        // rotated, started at the other's first p
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].a == cases[i].b, cases[i].equal) << i;
}

TEST(RacingPolygon, NormalIsComputedOnceByNewell) {
    VORPolygon p = square();
    // n.y = half of (0 - 0)(0 + 10) + (0 - 10)(10 + 10) + (10 - 0)(10 + 0) = -50: unit (0, -1, 0).
    EXPECT_V3(p.getNormal(), 0, -ONE, 0);
    p.setVertex(v3(0, 5, 0), 0);
    EXPECT_V3(p.getNormal(), 0, -ONE, 0);
    p.reset();
    EXPECT_EQ(p.getVertexCount(), 0u);
    EXPECT_V3(p.getNormal(), 0, -ONE, 0);
}

TEST(RacingPolygon, CapsuleTouchingAnEdgeIsPushedAlongItsLeftNormal) {
    VORPolygon p = square();
    struct Case {
        const char* what;
        Capsule2D c;
        int hit;
        fx32 px, py;
    } cases[] = {
        // front 0.5 below edge 0: push r - d + 0.1 = 0.6 (2458) along (0, 1)
        {"front touches edge 0", capsuleAt(v2(5, -1.5), v2(0, 1)), 1, 0, 2458},
        {"back touches edge 0", capsuleAt(v2(5, -1.5), v2(0, -1)), 1, 0, 2458},
        // edge 1 runs (10, 0) -> (10, 10): its left normal is (-1, 0); the
        // front is 0.75 from it: push 0.25 + 0.1
        {"front at edge 1", capsuleAt(v2(11.75, 5), v2(-1, 0)), 1, -(ONE / 4 + 410), 0},
        {"clear of every edge", capsuleAt(v2(5, 5), v2(0, 1)), 0, 77, 88},
    };
    for (const Case& c : cases) {
        Vector2Fx push(77, 88);
        EXPECT_EQ(p.collideWidth(c.c, push), c.hit) << c.what;
        EXPECT_V2(push, c.px, c.py);
    }
    VORPolygon empty;
    Vector2Fx push(1, 2);
    EXPECT_EQ(empty.collideWidth(capsuleAt(v2(0, 0), v2(0, 1)), push), 0);
}

TEST(RacingPolygon, PushMatchesTheReferenceOnASlantedEdge) {
    VORPolygon p;
    for (auto c : {v3(0, 0, 0), v3(8, 0, 3), v3(2, 0, 9)}) p.insertVertex(c);
    Capsule2D c = capsuleAt(v2(4, 2), v2(0, -1));  // front (4, 1), about 0.47 from edge 0
    Vector2Fx push;
    ASSERT_EQ(p.collideWidth(c, push), 1);
    // Reference: distance of the front to edge 0 and the edge's unit direction.
    sref::V2 n{};
    sref::nearest({0, 0}, {fx(8), fx(3)}, {c.mFront.x, c.mFront.y}, n);
    int32_t d = sref::norm(sref::sub(c.mFront.x, n.x), sref::sub(c.mFront.y, n.y));
    ASSERT_LT(d, c.mRadius);
    sref::V2 e = sref::unit(fx(8), fx(3));
    int32_t k = sref::add(sref::sub(c.mRadius, d), 410);
    EXPECT_V2(push, sref::mul(-e.y, k), sref::mul(e.x, k));
}

TEST(RacingPolygon, SweptCapsuleIsCorrectedInsideTheEdgeItRunsInto) {
    VORPolygon p = square();
    // Moving up from (5, 8) by 2.5 crosses the top edge (10, 10) -> (0, 10).
    Capsule2D c = capsuleAt(v2(5, 10.5), v2(0, 1));
    Vector2Fx correction(1, 1);
    ASSERT_TRUE(p.collideWith(c, v2(0, 2.5), Segment2D(v2(5, 8), v2(5, 10.5)), correction, v2(5, 8)));
    // The foot (5, 10) moved r + 0.1 along the edge's left normal (0, -1), minus the origin.
    EXPECT_V2(correction, 0, 2 * ONE - (ONE + 410));
    // Overlapping the bottom edge while moving inward: that edge faces away.
    Capsule2D low = capsuleAt(v2(5, 0.5), v2(0, 1));
    correction = Vector2Fx(1, 1);
    EXPECT_FALSE(p.collideWith(low, v2(0, 1), Segment2D(v2(5, 0.5), v2(5, 1.5)), correction, v2(5, 0.5)));
    EXPECT_V2(correction, 1, 1);
    // No move at all: no trap, the point ahead is the origin itself.
    EXPECT_FALSE(p.collideWith(capsuleAt(v2(5, 5), v2(0, 1)), v2(0, 0), Segment2D(v2(5, 5), v2(5, 5)), correction,
                               v2(5, 5)));
}

TEST(RacingPolygon, AngleSumInsideTest) {
    VORPolygon p = square();
    struct Case {
        const char* what;
        Vector3Fx at;
        bool inside;
    } cases[] = {
        {"centre", v3(5, 0, 5), true},
        {"off centre", v3(1, 0, 8), true},
        {"on a vertex", v3(10, 0, 10), true},
        {"far outside", v3(30, 0, 30), false},
        {"a unit outside an edge", v3(5, 0, -1), false},
        // Right next to an edge the angles add up to twice about 180 degrees.
        {"a hair outside an edge", Vector3Fx(fx(5), 0, -2), true},
    };
    for (const Case& c : cases) EXPECT_EQ(static_cast<bool>(p.isPointInside(c.at)), c.inside) << c.what;
    EXPECT_FALSE(VORPolygon().isPointInside(v3(0, 0, 0)));
}

// ---- triangles

__int128 edgeRef(const Vector3Fx& p, const Vector3Fx& a, const Vector3Fx& b) {
    return (static_cast<__int128>(p.x) - a.x) * (static_cast<__int128>(b.z) - a.z) +
           (static_cast<__int128>(p.z) - a.z) * (static_cast<__int128>(a.x) - b.x);
}

TEST(RacingTriangle, InsideOnTheGroundPlane) {
    VORTriangle3D t;
    t.set(v3(1, 0, 1), v3(9, 0, 1), v3(1, 0, 9));
    EXPECT_TRUE(t.IsPointInSide2D(v3(3, 7, 3)));
    EXPECT_FALSE(t.IsPointInSide2D(v3(8, 0, 8)));
    // On an edge the edge function is 0 and counts as positive. This winding
    // has negative edge functions inside: the point is outside...
    EXPECT_FALSE(t.IsPointInSide2D(v3(5, 0, 1)));
    // ...while for the other winding the other two are positive: inside.
    VORTriangle3D r;
    r.set(v3(1, 0, 1), v3(1, 0, 9), v3(9, 0, 1));
    EXPECT_TRUE(r.IsPointInSide2D(v3(5, 0, 1)));
    EXPECT_TRUE(r.IsPointInSide2D(v3(3, 0, 3)));
    // A corner at the origin empties the triangle.
    VORTriangle3D o;
    o.set(v3(0, 0, 0), v3(9, 0, 0), v3(0, 0, 9));
    EXPECT_FALSE(o.IsPointInSide2D(v3(2, 0, 2)));
}

TEST(RacingTriangle, InsideOnTheGroundPlaneMatchesTheReference) {
    std::mt19937 rng(5);
    std::uniform_int_distribution<int32_t> c(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<int32_t> small(-20, 20);
    for (int i = 0; i < 20000; ++i) {
        bool tiny = i % 2 == 0;
        auto pick = [&] { return tiny ? small(rng) : c(rng); };
        Vector3Fx a(pick(), pick(), pick()), b(pick(), pick(), pick()), d(pick(), pick(), pick());
        Vector3Fx p(pick(), pick(), pick());
        VORTriangle3D t;
        t.mV0 = a;
        t.mV1 = b;
        t.mV2 = d;
        bool want;
        if (a == Vector3Fx::ZERO || b == Vector3Fx::ZERO || d == Vector3Fx::ZERO) {
            want = false;
        } else {
            bool s0 = edgeRef(p, a, b) >= 0, s1 = edgeRef(p, b, d) >= 0, s2 = edgeRef(p, d, a) >= 0;
            want = s0 == s1 && s1 == s2;
        }
        ASSERT_EQ(t.IsPointInSide2D(p), want) << i;
    }
}

TEST(RacingTriangle, SpaceTests) {
    VORTriangle3D t;
    t.set(v3(1, 1, 1), v3(9, 1, 1), v3(1, 1, 9));
    EXPECT_TRUE(t.isPointInsideFast(v3(3, 1, 3)));
    EXPECT_FALSE(t.isPointInsideFast(v3(8, 1, 8)));
    EXPECT_FALSE(t.isPointInsideFast(v3(-1, 1, 3)));
    EXPECT_TRUE(t.isPointInside(v3(3, 1, 3)));
    EXPECT_TRUE(t.isPointInside(v3(9, 1, 1)));  // a corner
    EXPECT_FALSE(t.isPointInside(v3(8, 1, 8)));
    EXPECT_FALSE(t.isPointInside(v3(3, 1, -2)));
}

TEST(RacingTriangle, PlaneHeightAndLineCrossing) {
    VORTriangle3D flat;
    flat.set(v3(1, 3, 1), v3(1, 3, 9), v3(9, 3, 1));
    EXPECT_EQ(flat.getHeightOfPlaneWithVerticalLine(v3(4, -7, 2)), 3 * ONE);
    VORTriangle3D upright;
    upright.set(v3(1, 0, 1), v3(1, 5, 1), v3(1, 0, 9));
    EXPECT_EQ(upright.getHeightOfPlaneWithVerticalLine(v3(4, 2, 2)), 0);
    VORTriangle3D slope;  // y = x / 2
    slope.set(v3(2, 1, 1), v3(2, 1, 9), v3(8, 4, 1));
    EXPECT_NEAR(slope.getHeightOfPlaneWithVerticalLine(v3(5, 0, 3)) / 4096.0, 2.5, 2e-3);

    Vector3Fx out(5, 5, 5);
    EXPECT_FALSE(flat.getIntersectionOfPlaneWithLine(v3(1, 5, 1), v3(1, 0, 0), out));
    EXPECT_V3(out, 5, 5, 5);
    ASSERT_TRUE(flat.getIntersectionOfPlaneWithLine(v3(1, 5, 1), v3(0, -1, 0), out));
    EXPECT_V3(out, ONE, 2 * ONE + ONE, ONE);
    ASSERT_TRUE(flat.getIntersectionOfPlaneWithLine(v3(2, 7, 2), v3(0, 2, 0), out));
    EXPECT_V3(out, 2 * ONE, 3 * ONE, 2 * ONE);
}

TEST(Fx32Triangle, NormalInsideAndProjection) {
    Fx32Triangle t(v3(0, 0, 0), v3(1, 0, 0), v3(0, 0, 1));
    VecFx32 n;
    Fx32Triangle::sGetTriangleNormal(t, n);
    EXPECT_V3(n, 0, -ONE, 0);
    Fx32Triangle big(v3(0, 0, 0), v3(4, 0, 0), v3(2, 0, 3.4641));
    EXPECT_TRUE(big.isPointInTriangle(v3(2, 0, 1.2)));
    EXPECT_FALSE(big.isPointInTriangle(v3(2, 0, -1)));
    Vector3Fx p = v3(0.25, 5, 0.25);
    int32_t d = 7;
    Vector3Fx q = t.computeProjectionPointOnPlane(p, d);
    EXPECT_EQ(d, -5 * ONE);
    EXPECT_V3(q, ONE / 4, 0, ONE / 4);
    // A triangle with no area: the guarded division reports and gives 0.
    Fx32Triangle line(v3(0, 0, 0), v3(1, 0, 0), v3(2, 0, 0));
    std::string out = qzk_test::captureStdout([&] { q = line.computeProjectionPointOnPlane(p, d); });
    EXPECT_NE(out.find("Error! Division by zero!!!\n"), std::string::npos) << out;
    EXPECT_EQ(d, 0);
    EXPECT_V3(q, p.x, p.y, p.z);
    VecFx32 start, edge;
    t.getEdge(start, edge, 2);
    EXPECT_V3(start, 0, 0, ONE);
    EXPECT_V3(edge, 0, 0, -ONE);
    t.getEdgeVector(edge, 0);
    EXPECT_V3(edge, ONE, 0, 0);
}

TEST(Fx32TriangleDeathTest, EdgeIndexIsChecked) {
    Fx32Triangle t(v3(0, 0, 0), v3(1, 0, 0), v3(0, 0, 1));
    VecFx32 e;
    EXPECT_DEATH(t.getEdgeVector(e, 3), "0<=index&&index<3");
    EXPECT_DEATH(t.setPoint(-1, Vector3Fx::ZERO), "0<=index&&index<3");
}

TEST(RacingCapsule, AgainstATriangleOnTheGround) {
    road::StraightRoad r(1, 1);
    const TrackSection* s = r.section(0);  // world x = -side, z = forward
    Fx32Triangle t(v3(-4, 0, 2), v3(-1, 0, 2), v3(-2.5, 0, 5));
    Vector2Fx onAxis(7, 7), onTri(8, 8);
    // The front end (side 2.5, forward 3) lies inside: outputs untouched.
    EXPECT_TRUE(capsuleAt(v2(2.5, 2), v2(0, 1)).capsuleTriangleCollision(t, s, onAxis, onTri));
    EXPECT_V2(onAxis, 7, 7);
    EXPECT_FALSE(capsuleAt(v2(20, 20), v2(0, 1)).capsuleTriangleCollision(t, s, onAxis, onTri));
    // A capsule whose radius reaches every corner: the last edge, V1 -> V2,
    // reports its start.
    Capsule2D wide = capsuleAt(v2(-2.5, 3), v2(0, 1), ONE / 2, 10 * ONE);
    ASSERT_TRUE(wide.capsuleTriangleCollision(t, s, onAxis, onTri));
    EXPECT_V2(onTri, fx(-1), fx(2));
    EXPECT_FALSE(wide.capsuleTriangleCollision(t, nullptr, onAxis, onTri));
}

// ---- spheres, helpers, spikes

TEST(RacingSphere, TouchingCounts) {
    Sphere a(v3(0, 0, 0), ONE), b(v3(0, 3, 4), 4 * ONE), c(v3(0, 3, 4.01), 4 * ONE);
    EXPECT_TRUE(a.isCollsionWithSphere(b));
    EXPECT_FALSE(a.isCollsionWithSphere(c));
    Sphere d;
    EXPECT_EQ(d.mRadius, 0);
}

TEST(CollisionKernel, PlaneSideAndSegmentDistance) {
    EXPECT_TRUE(gIsPointAbovePlane(v3(3, 2, 1), v3(0, 2, 0), v3(0, 1, 0)));
    EXPECT_TRUE(gIsPointAbovePlane(v3(3, 2.5, 1), v3(0, 2, 0), v3(0, 1, 0)));
    EXPECT_FALSE(gIsPointAbovePlane(v3(3, 1.9, 1), v3(0, 2, 0), v3(0, 1, 0)));
    Vector3Fx a = v3(0, 0, 0), b = v3(10, 0, 0);
    EXPECT_EQ(gCalculateDistanceToLineSegement(a, b, v3(13, 4, 0)), 5 * ONE);   // beyond b
    EXPECT_EQ(gCalculateDistanceToLineSegement(a, b, v3(-3, 0, -4)), 5 * ONE);  // before a
    EXPECT_EQ(gCalculateDistanceToLineSegement(a, b, v3(6, 2, 0)), 2 * ONE);
    EXPECT_EQ(gCalculateDistanceToLineSegement(a, a, v3(3, 4, 0)), 5 * ONE);  // no length: the point a
}

TEST(SpikeCollision, NeverCollides) {
    Car car;
    EXPECT_FALSE(SpikeCollisionResolver::resolveCarSpikeCollision(car, *reinterpret_cast<const Spike*>(&car)));
    EXPECT_EQ(car.mSpikeCollision.mValue, 0);
    EXPECT_EQ(SpikeCollisionResolver::sParamScrachDistance, 0);
}

}  // namespace
