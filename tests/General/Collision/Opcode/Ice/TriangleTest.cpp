// Triangles of the collision library: the worked unit triangle, plane
// classification, inflation, the indexed form's reference bookkeeping and
// its geometry over the referenced vertices, and angles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "General/Collision/Opcode/Ice/IceIndexedTriangle.h"
#include "General/Collision/Opcode/Ice/IcePlane.h"
#include "General/Collision/Opcode/Ice/IceRandom.h"
#include "General/Collision/Opcode/Ice/IceTriangle.h"

using namespace OPC;

namespace {

// Fixed point with 4096 as 1.0. This is a right triangle with legs of 1.0 along x and y, wound
// counter-clockwise seen from +z.
const Triangle kUnit(Point(0, 0, 0), Point(4096, 0, 0), Point(0, 4096, 0));

// Converts radians to the same fixed point, 4096 per radian, rounded to nearest; pi/2 becomes
// 6434.
fx32 radians(double a) { return static_cast<fx32>(std::lround(a * 4096.0)); }

}  // namespace

TEST(CollisionTriangle, UnitTriangleMeasures) {
    Point n;
    kUnit.Normal(n);
    EXPECT_EQ(n, Point(0, 0, 4096));
    // Area 2048 is 0.5. The hypotenuse sqrt(2) * 4096 = 5792.6 truncates to 5792, so the perimeter
    // is 4096 + 4096 + 5792 = 13984.
    EXPECT_EQ(kUnit.Area(), 2048);
    EXPECT_EQ(kUnit.MaxEdgeLength(), 5792);
    EXPECT_EQ(kUnit.MinEdgeLength(), 4096);
    EXPECT_EQ(kUnit.Perimeter(), 13984);
    EXPECT_EQ(kUnit.Compacity(), 2208);
    Point c;
    kUnit.Center(c);
    // Each centre coordinate is 4096 / 3 = 1365.3, truncated to 1365.
    EXPECT_EQ(c, Point(1365, 1365, 0));
    const Triangle point(Point(5, 5, 5), Point(5, 5, 5), Point(5, 5, 5));
    // A triangle collapsed to one point has zero perimeter and still yields a compacity of 0.
    EXPECT_EQ(point.Compacity(), 0);
    point.Normal(n);
    EXPECT_EQ(n, Point(0, 0, 0));  // a zero normal stays zero
    Triangle flipped = kUnit;
    // Flip reverses the winding, which negates the normal.
    flipped.Flip();
    flipped.Normal(n);
    EXPECT_EQ(n, Point(0, 0, -4096));
}

TEST(CollisionTriangle, BarycentricPointsAndNearestVertex) {
    struct Case {
        fx32 u, v;
        Point pt;
        uint32_t nearest;
    } cases[] = {
        {1365, 1365, Point(1365, 1365, 0), 0},
        {2048, 0, Point(2048, 0, 0), 0},      // equally far from p0 and p1: the lower number
        {3000, 0, Point(3000, 0, 0), 1},
        {0, 2049, Point(0, 2049, 0), 2},
    };
    // The point is (1 - u - v) p0 + u p1 + v p2, and the vertex with the largest weight is
    // nearest. At u = v = 1365 the weight of p0 is 1366, so p0 wins; at v = 2049, p2 beats p0's
    // 2047.
    for (const Case& c : cases) {
        Point pt;
        // Starts at 99 so the check proves the index was written.
        uint32_t nearest = 99;
        kUnit.ComputePoint(c.u, c.v, pt, &nearest);
        EXPECT_EQ(pt, c.pt);
        EXPECT_EQ(nearest, c.nearest) << c.u << "," << c.v;
    }
    // Returns the position of the smallest of three values, with ties going to the lowest
    // position: 4 and 4 give 1, and three 5s give 0.
    EXPECT_EQ(NearestOfThree(910, 2276, 2276), 0);
    EXPECT_EQ(NearestOfThree(5, 5, 5), 0);
    EXPECT_EQ(NearestOfThree(5, 4, 4), 1);
}

TEST(CollisionTriangle, PlaneClassification) {
    struct Case {
        Point n;
        fx32 d, eps;
        PartVal want;
    } cases[] = {
        {Point(0, 4096, 0), 0, 0, TRI_PLUS_SPACE},        // p2 above, none below
        {Point(0, 4096, 0), -2048, 0, TRI_INTERSECT},
        {Point(0, 4096, 0), -4096, 0, TRI_MINUS_SPACE},   // p2 on the plane, the others below
        {Point(0, 0, 4096), 0, 0, TRI_ON_PLANE},
        {Point(0, 4096, 0), -2048, 2048, TRI_ON_PLANE},   // distances equal to eps are on the plane
        {Point(0, 4096, 0), -2048, 2047, TRI_INTERSECT},
    };
    // Each vertex's signed distance is n . p + d. With normal +y and d = -2048 the vertices sit at
    // -2048, -2048 and +2048, and eps widens the on-plane band inclusively.
    for (const Case& c : cases) EXPECT_EQ(kUnit.TestAgainstPlane(Plane(c.n, c.d), c.eps), c.want) << c.d;
}

TEST(CollisionTriangle, Inflation) {
    Triangle t(Point(4096, 0, 0), Point(-4096, 0, 0), Point(0, 0, 0));
    // Centre: (0 * 1365, 0, 0) = origin.
    t.Inflate(2048, false);
    EXPECT_EQ(t.mVerts[0], Point(6144, 0, 0));
    EXPECT_EQ(t.mVerts[1], Point(-6144, 0, 0));
    EXPECT_EQ(t.mVerts[2], Point(0, 0, 0));
    Triangle u(Point(8192, 0, 0), Point(-8192, 0, 0), Point(0, 0, 0));
    u.Inflate(4096, true);  // a constant border of 1.0
    // The offset direction is taken at unit length, so the vertex 2.0 out moves by exactly 1.0 to
    // 12288, not by 2.0.
    EXPECT_EQ(u.mVerts[0], Point(12288, 0, 0));
    EXPECT_EQ(u.mVerts[1], Point(-12288, 0, 0));
}

TEST(CollisionTriangle, AnglesBetweenVectors) {
    const double pi = 3.14159265358979;
    // Each expected angle is in radians and is checked to within 72 units, about one degree since
    // pi / 180 * 4096 = 71.5.
    struct Case {
        Point u, v;
        double want;
    } cases[] = {
        {Point(4096, 0, 0), Point(0, 4096, 0), pi / 2},
        {Point(4096, 0, 0), Point(-4096, 4096, 0), 3 * pi / 4},
        {Point(4096, 0, 0), Point(4096, 4096, 0), pi / 4},
        {Point(12288, 0, 0), Point(8192, 0, 0), 0},
        {Point(4096, 0, 0), Point(-4096, 0, 0), pi},
        {Point(4096, 4096, 4096), Point(4096, -4096, 0), pi / 2},
    };
    // The arc sine table is flat near +-1 (a run of entries rounds to 1.0),
    // so angles near a right angle come out up to about one degree short.
    for (const Case& c : cases) EXPECT_NEAR(Angle(c.u, c.v), radians(c.want), 72) << c.want;
    // A zero-length vector yields an angle of 0.
    EXPECT_EQ(Angle(Point(0, 0, 0), Point(4096, 0, 0)), 0);
    // Angle indices run to 65536 for a full turn. So 16384 is a quarter turn, pi/2 * 4096 = 6434,
    // and 32768 is pi, 12868.
    EXPECT_EQ(AngleIndexToRadians(16384), 6434);
    EXPECT_EQ(AngleIndexToRadians(32768), 12868);
}

TEST(CollisionIndexedTriangle, ReferenceBookkeeping) {
    IndexedTriangle t(3, 3, 5);
    // Two equal references make the triangle degenerate. Edge 0 joins refs 0 and 1, edge 1 refs 0
    // and 2, and edge 2 refs 1 and 2, matched in either direction, so (5, 3) is edge 1 and (3, 3)
    // is edge 0.
    EXPECT_TRUE(t.IsDegenerate());
    EXPECT_EQ(t.FindEdge(5, 3), 1);
    EXPECT_EQ(t.FindEdge(3, 3), 0);
    EXPECT_EQ(t.FindEdge(5, 5), IndexedTriangle::kNoEdge);
    // An edge not in the triangle gives 0xFFFFFFFF. Edge 1, (3, 5), lies opposite ref 1, which is
    // 3.
    EXPECT_EQ(t.OppositeVertex(7, 8), 0xFFFFFFFFu);
    EXPECT_EQ(t.OppositeVertex(3, 5), 3u);
    uint32_t a = 11, b = 12, c = 13;
    // An edge number beyond 2 leaves the three outputs untouched.
    t.GetVRefs(3, a, b, c);
    EXPECT_EQ(a, 11u);
    EXPECT_EQ(b, 12u);
    EXPECT_EQ(c, 13u);
    // Only the first matching reference is replaced, so ref 1 keeps 3. An absent vertex returns
    // false.
    EXPECT_TRUE(t.ReplaceVertex(3, 9));
    EXPECT_EQ(t.mRef[0], 9u);
    EXPECT_EQ(t.mRef[1], 3u);
    EXPECT_EQ(t.mRef[2], 5u);
    EXPECT_FALSE(t.ReplaceVertex(4, 1));

    const IndexedTriangle u(10, 20, 30);
    EXPECT_FALSE(u.IsDegenerate());
    const uint32_t opposite[3] = {30, 20, 10};
    const uint32_t refs[3][3] = {{10, 20, 30}, {10, 30, 20}, {20, 30, 10}};
    for (uint8_t e = 0; e < 3; ++e) {
        u.GetVRefs(e, a, b, c);
        EXPECT_EQ(a, refs[e][0]);
        EXPECT_EQ(b, refs[e][1]);
        EXPECT_EQ(c, refs[e][2]);
        EXPECT_EQ(u.FindEdge(b, a), e);
        EXPECT_EQ(u.OppositeVertex(a, b), opposite[e]);
    }
    uint32_t pos = 77;
    // The position is written only when the vertex is found.
    EXPECT_TRUE(u.HasVertex(30, &pos));
    EXPECT_EQ(pos, 2u);
    EXPECT_FALSE(u.HasVertex(31, &pos));
    EXPECT_EQ(pos, 2u);
    // A rotation of the same references counts as equal, while one changed reference does not.
    EXPECT_TRUE(u.Equal(IndexedTriangle(30, 10, 20)));
    EXPECT_FALSE(u.Equal(IndexedTriangle(30, 10, 21)));
    IndexedTriangle f = u;
    // Flip swaps refs 1 and 2, which reverses the winding.
    f.Flip();
    EXPECT_EQ(f.mRef[1], 30u);
    EXPECT_EQ(f.mRef[2], 20u);
}

TEST(CollisionIndexedTriangle, GeometryOverTheReferencedVertices) {
    // Entries 0 to 2 are decoys: every measure must use entries 4, 5 and 6.
    const Point verts[7] = {Point(1, 2, 3),    Point(4, 5, 6),          Point(7, 8, 9),         Point(0, 0, 0),
                            Point(0, 0, 8192), Point(8192, 0, 8192),    Point(0, 8192, 8192)};
    const IndexedTriangle t(4, 5, 6);
    const Triangle same(verts[4], verts[5], verts[6]);
    EXPECT_EQ(t.Area(verts), same.Area());
    // Legs of 2.0 give an area of 2.0, which is 8192. The hypotenuse 2 * sqrt(2) * 4096 = 11585.2
    // truncates to 11585.
    EXPECT_EQ(t.Area(verts), 8192);
    EXPECT_EQ(t.Perimeter(verts), same.Perimeter());
    EXPECT_EQ(t.Compacity(verts), same.Compacity());
    EXPECT_EQ(t.MaxEdgeLength(verts), 11585);
    EXPECT_EQ(t.MinEdgeLength(verts), 8192);
    // A null vertex array yields 0 for the measures and leaves an output normal untouched.
    EXPECT_EQ(t.Area(nullptr), 0);
    EXPECT_EQ(t.MaxEdgeLength(nullptr), 0);

    Point n(9, 9, 9);
    t.Normal(nullptr, n);
    EXPECT_EQ(n, Point(9, 9, 9));
    t.DenormalizedNormal(verts, n);  // (V2 - V1) x (V0 - V1)
    EXPECT_EQ(n, PointCross(verts[6] - verts[5], verts[4] - verts[5]));
    t.Normal(verts, n);
    EXPECT_EQ(n, Point(0, 0, 4096));
    Point cn;
    // The centre is the vertex sum times 1365, so z = 3 * 8192 * 1365 / 4096 = 8190 and x = 8192 *
    // 1365 / 4096 = 2730. The unit normal is then added.
    t.CenteredNormal(verts, cn);
    EXPECT_EQ(cn, Point(2730, 2730, 8190 + 4096));  // one third is 1365, a little short
    EXPECT_TRUE(t.IsVisible(verts, Point(0, 0, 1)));
    EXPECT_FALSE(t.IsVisible(verts, Point(0, 0, -4096)));
    // True for a point above the plane z = 8192 on the normal's side (9000), false for one below
    // (8000).
    EXPECT_TRUE(t.BackfaceCulling(verts, Point(0, 0, 9000)));
    EXPECT_FALSE(t.BackfaceCulling(verts, Point(0, 0, 8000)));

    Point pt;
    uint32_t nearest = 0;
    // With u = 4000 and v = 0, position 1 carries the largest weight.
    t.ComputePoint(verts, 4000, 0, pt, &nearest);
    EXPECT_EQ(nearest, 5u);  // the reference, not the position
    EXPECT_EQ(t.ComputeOcclusionPotential(verts, Point(2730, 2730, 8190)), 0);  // view at the centre
    EXPECT_LT(t.ComputeOcclusionPotential(verts, Point(2730, 2730, 8192 + 8192)), 0);

    const IndexedTriangle upright(3, 4, 5);  // in the plane y = 0
    // upright uses verts 3, 4, 5, which lie in y = 0, so its normal is perpendicular to t's and
    // the angle is pi/2, 6434.
    EXPECT_NEAR(t.Angle(upright, verts), 6434, 72);
    EXPECT_NEAR(t.Angle(t, verts), 0, 72);  // the arc cosine table is flat near 1.0
    EXPECT_EQ(t.Angle(t, nullptr), 0);
}

TEST(CollisionIndexedTriangle, RandomPointsLieInTheTriangle) {
    const Point verts[3] = {Point(0, 0, 4096), Point(8192, 0, 4096), Point(0, 8192, 4096)};
    const IndexedTriangle t(0, 1, 2);
    SRand(5);
    for (int i = 0; i < 200; ++i) {
        Point p;
        t.RandomPoint(verts, p);
        EXPECT_NEAR(p.z, 4096, 3);  // three rounded weights sum to 1.0 within a few units
        EXPECT_GE(p.x, -2);
        EXPECT_GE(p.y, -2);
        EXPECT_LE(p.x + p.y, 8192 + 4);
    }
    // Six draws per point.
    SRand(6);
    Point p;
    t.RandomPoint(verts, p);
    // This passes only if SRand and Rand follow std::srand and std::rand and RandomPoint takes
    // exactly six draws, so the next Rand matches the seventh std::rand.
    const int next = Rand();
    std::srand(6);
    for (int i = 0; i < 6; ++i) std::rand();
    EXPECT_EQ(next, std::rand());
}
