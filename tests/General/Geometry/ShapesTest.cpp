// The Math3D bounding volumes: box construction, scaling and enclosing
// boxes, the oriented box's corners and ray test, and the 2D overlap tests
// (checked on worked examples and swept against plain interval and
// double-precision geometry away from the boundaries).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "General/Geometry/Math3DShapes.h"
#include "General/Math/Constants.h"
#include "tests/General/Geometry/GeometryTestValues.h"

using namespace Math3D;

using namespace geomtest;


TEST(Shapes, AabbSetScalingAndEnclosing) {
    aabb b;
    b.set(R(3), R(1), R(-2), R(5), R(9), R(9));
    EXPECT_EQ(b.min, V(-2, 1, 9));
    EXPECT_EQ(b.max, V(3, 5, 9));

    aabb odd{V(0, 0, 0), V(1, 1, 1)};
    EXPECT_EQ(odd.scaling(R(ONE)).max, V(2, 2, 2));
    EXPECT_EQ(odd.scaling(R(ONE)).min, V(0, 0, 0));
    aabb even{V(-4, 2, 10), V(8, 6, 30)};
    for (int32_t k : {ONE, -ONE}) {
        EXPECT_EQ(even.scaling(R(k)).min, even.min) << k;
        EXPECT_EQ(even.scaling(R(k)).max, even.max) << k;
    }
    const aabb flat = even.scaling(R(0));
    EXPECT_EQ(flat.min, V(2, 4, 20));
    EXPECT_EQ(flat.max, V(2, 4, 20));
    const aabb twice = aabb{V(-8 * ONE, 0, ONE), V(8 * ONE, 4 * ONE, 3 * ONE)}.scaling(R(2 * ONE));
    EXPECT_EQ(twice.min, V(-16 * ONE, -2 * ONE, 0));
    EXPECT_EQ(twice.max, V(16 * ONE, 6 * ONE, 4 * ONE));

    const aabb none = aabb::coumputeAabb(nullptr, 0);
    EXPECT_EQ(none.min, vec3(REAL_MIN, REAL_MIN, REAL_MIN));
    EXPECT_EQ(none.max, vec3(REAL_MAX, REAL_MAX, REAL_MAX));
    EXPECT_EQ(obbox::coumputeAabb(nullptr, 0).min, none.min);
    EXPECT_EQ(obbox::coumputeAabb(nullptr, 0).max, none.max);
    const aabb list[3] = {{V(0, 0, 0), V(1, 1, 1)}, {V(-5, 3, 2), V(-4, 9, 2)}, {V(2, -7, -1), V(3, 0, 0)}};
    const aabb all = aabb::coumputeAabb(list, 3);
    EXPECT_EQ(all.min, V(-5, -7, -1));
    EXPECT_EQ(all.max, V(3, 9, 2));
}

TEST(Shapes, FaceTablesAreTheSameTwelveTriangles) {
    const uint16_t expected[36] = {0, 2, 1, 0, 3, 2, 4, 7, 6, 4, 6, 5, 1, 4, 5, 1, 2, 4,
                                   0, 7, 3, 0, 6, 7, 0, 5, 6, 0, 1, 5, 4, 2, 3, 4, 3, 7};
    for (int i = 0; i < 36; ++i) {
        EXPECT_EQ(aabb::Faces_indices[i], expected[i]) << i;
        EXPECT_EQ(obbox::Faces_indices[i], expected[i]) << i;
    }
}

TEST(Shapes, ObboxCreateUpdateAndCopy) {
    obbox box;
    EXPECT_EQ(box.empty, 1);
    EXPECT_EQ(box.dirty, 1);
    EXPECT_EQ(box.matrix, mat4::identity());
    EXPECT_FALSE(box.rayIntersect(V(0, 0, 0), V(0, 0, ONE), nullptr, nullptr, nullptr, nullptr, nullptr));
    box.update(mat4::identity());  // never created: nothing happens
    EXPECT_EQ(box.dirty, 1);

    box.create(V(ONE, 5 * ONE, -2 * ONE), V(4 * ONE, 2 * ONE, 3 * ONE));
    EXPECT_EQ(box.min, V(ONE, 2 * ONE, -2 * ONE));
    EXPECT_EQ(box.max, V(4 * ONE, 5 * ONE, 3 * ONE));
    EXPECT_EQ(box.size, V(3 * ONE, 3 * ONE, 5 * ONE));
    EXPECT_EQ(box.corners[2], V(4 * ONE, 5 * ONE, -2 * ONE));
    EXPECT_EQ(box.corners[6], V(ONE, 2 * ONE, 3 * ONE));
    EXPECT_EQ(box.empty, 0);

    obbox same = box;
    same.update(mat4::identity());
    for (int i = 0; i < 8; ++i) EXPECT_EQ(same.corners[i], same.localCorners[i]) << i;
    EXPECT_EQ(same.dirty, 0);
    mat4 shift = mat4::identity();
    shift[12] = R(ONE);
    same.update(shift);  // second update before a create: ignored
    EXPECT_EQ(same.corners[0], box.localCorners[0]);
    EXPECT_EQ(same.matrix, mat4::identity());

    // A quarter turn about z (x' = -y, y' = x in row-vector form) and a
    // translation, against plain integer arithmetic.
    mat4 turn;
    turn[1] = R(ONE);
    turn[4] = R(-ONE);
    turn[10] = R(ONE);
    turn[15] = R(ONE);
    turn[12] = R(10 * ONE);
    obbox moved = box;
    moved.update(turn);
    for (int i = 0; i < 8; ++i) {
        const vec3& p = box.localCorners[i];
        EXPECT_EQ(moved.corners[i], vec3(R(10 * ONE) - p.y, p.x, p.z)) << i;
    }
    EXPECT_EQ(moved.min, V(5 * ONE, ONE, -2 * ONE));
    EXPECT_EQ(moved.max, V(8 * ONE, 4 * ONE, 3 * ONE));
    EXPECT_EQ(moved.size, box.size);
    const obbox pair[2] = {box, moved};
    const aabb both = obbox::coumputeAabb(pair, 2);
    EXPECT_EQ(both.min, V(ONE, ONE, -2 * ONE));
    EXPECT_EQ(both.max, V(8 * ONE, 5 * ONE, 3 * ONE));

    obbox copy;
    copy = moved;
    obbox& same2 = copy;
    copy = same2;  // assignment to itself changes nothing
    EXPECT_EQ(copy.min, moved.min);
    EXPECT_EQ(copy.corners[7], moved.corners[7]);
    EXPECT_EQ(copy.matrix, turn);
    EXPECT_EQ(copy.dirty, 0);
}

TEST(Shapes, ObboxRayTakesTheFirstTriangleInTableOrder) {
    obbox box;
    box.create(V(0, 0, 0), V(2 * ONE, 2 * ONE, 2 * ONE));
    box.update(mat4::identity());
    struct Case { vec3 origin, dir; } cases[] = {
        {V(ONE / 2, ONE, -5 * ONE), V(0, 0, ONE)},      // along +z from below
        {V(ONE / 2, ONE, 5 * ONE), V(0, 0, -ONE)},      // along -z from above: same face
        {V(ONE / 2, ONE, 9 * ONE), V(0, 0, ONE)},       // pointing away: behind counts
    };
    for (const Case& c : cases) {
        vec3 hit;
        Fixed t, u, v;
        uint16_t face = 99;
        ASSERT_TRUE(box.rayIntersect(c.origin, c.dir, &hit, &t, &u, &v, &face));
        EXPECT_TRUE(face == 0 || face == 3) << face;
        EXPECT_EQ(hit, vec3(c.origin.x, c.origin.y, R(0)));
        EXPECT_EQ(c.origin.z + c.dir.z * t, R(0));
        EXPECT_TRUE(box.rayIntersect(c.origin, c.dir, nullptr, nullptr, nullptr, nullptr, nullptr));
    }
    // Along x through the middle of y and z the line meets only the min-x
    // and max-x faces; min-x (24 or 27) comes first in the table.
    uint16_t face = 99;
    ASSERT_TRUE(box.rayIntersect(V(-ONE, ONE / 2, ONE / 3), V(ONE, 0, 0), nullptr, nullptr, nullptr, nullptr, &face));
    EXPECT_TRUE(face == 24 || face == 27) << face;
    // A miss writes nothing.
    Fixed t = R(77);
    face = 99;
    EXPECT_FALSE(box.rayIntersect(V(5 * ONE, 5 * ONE, 0), V(0, 0, ONE), nullptr, &t, nullptr, nullptr, &face));
    EXPECT_EQ(t, R(77));
    EXPECT_EQ(face, 99);
}

TEST(Shapes, CircleAgainstBox) {
    const aabb2 box = box2(0, 0, 4 * ONE, 2 * ONE);
    EXPECT_TRUE((circle{V2(ONE, ONE), R(ONE / 8)}.intersectFast(box)));
    EXPECT_FALSE((circle{V2(ONE, ONE), R(20)}.intersectFast(box)));  // radius squares to 0
    EXPECT_FALSE((circle{V2(5 * ONE, ONE), R(ONE)}.intersectFast(box)));  // touches a face
    EXPECT_TRUE((circle{V2(5 * ONE, ONE), R(ONE + 1)}.intersectFast(box)));
    EXPECT_FALSE((circle{V2(-3 * ONE, -4 * ONE), R(5 * ONE)}.intersectFast(box)));  // touches a corner
    EXPECT_TRUE((circle{V2(-3 * ONE, -4 * ONE), R(5 * ONE + 2)}.intersectFast(box)));
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> pos(-3, 7);
    for (int i = 0; i < 2000; ++i) {
        const double cx = pos(rng), cy = pos(rng), r = std::abs(pos(rng)) / 2;
        const double dx = std::max({0.0, 0.0 - cx, cx - 4}), dy = std::max({0.0, 0.0 - cy, cy - 2});
        const double d = std::sqrt(dx * dx + dy * dy);
        if (std::abs(d - r) < 0.01) continue;
        const circle c{V2(std::lround(cx * ONE), std::lround(cy * ONE)), R(std::lround(r * ONE))};
        EXPECT_EQ(c.intersectFast(box), d < r) << cx << " " << cy << " " << r;
    }
}

TEST(Shapes, IntervalCodes) {
    struct Case { int32_t a0, a1, b0, b1; int code; int32_t depth; } cases[] = {
        {0, 10, 10, 20, 1, 0},  {0, 10, -5, 0, 4, 0},  {0, 10, 2, 3, 7, -3},  {0, 10, -5, 20, 2, 20},
        {0, 10, -5, 4, 6, 4},   {0, 10, -5, -1, 0, 0}, {0, 10, 11, 20, 0, 0}, {0, 10, 4, 15, 3, -6},
        {0, 10, 8, 15, 3, -2},  {0, 10, 0, 10, 7, -10}, {0, 10, 5, 5, 7, -5},  {0, 10, -5, 10, 6, 10},
    };
    for (const Case& c : cases) {
        Fixed depth = R(12345);
        EXPECT_EQ(intersectDetail_AABB_1D(R(c.a0), R(c.a1), R(c.b0), R(c.b1), &depth), c.code)
            << c.a0 << " " << c.a1 << " " << c.b0 << " " << c.b1;
        EXPECT_EQ(depth, R(c.depth)) << c.b0 << " " << c.b1;
        EXPECT_EQ(intersectDetail_AABB_1D(R(c.a0), R(c.a1), R(c.b0), R(c.b1), nullptr), c.code);
    }
    // For proper ordered intervals the code reads as bits: 1 = b0 lies in a,
    // 4 = b1 lies in a, 2 = the open intervals overlap.
    for (int a0 = 0; a0 < 6; ++a0)
        for (int a1 = a0 + 1; a1 < 7; ++a1)
            for (int b0 = -1; b0 < 7; ++b0)
                for (int b1 = b0 + 1; b1 < 8; ++b1) {
                    const int bits = (a0 <= b0 && b0 <= a1 ? 1 : 0) | (a0 <= b1 && b1 <= a1 ? 4 : 0) |
                                     (std::max(a0, b0) < std::min(a1, b1) ? 2 : 0);
                    EXPECT_EQ(intersectDetail_AABB_1D(R(a0), R(a1), R(b0), R(b1), nullptr), bits)
                        << a0 << " " << a1 << " " << b0 << " " << b1;
                }
}

TEST(Shapes, BoxAgainstBox) {
    EXPECT_TRUE(intersectFast(box2(0, 0, ONE, ONE), box2(ONE, 0, 2 * ONE, ONE)));  // shared edge
    EXPECT_FALSE(intersectFast(box2(0, 0, ONE, ONE), box2(ONE + 1, 0, 2 * ONE, ONE)));
    Fixed dx = R(1), dy = R(1);
    unsigned flags = 999;
    EXPECT_FALSE(intersectDetail(box2(0, 0, 10, 10), box2(11, 2, 20, 3), &dx, &dy, &flags));
    EXPECT_EQ(flags, 0u + 16 * 7);  // written even without contact
    EXPECT_EQ(dx, R(0));
    EXPECT_EQ(dy, R(-3));
    EXPECT_TRUE(box2(0, 0, 10, 10).intersectDetail(box2(4, -5, 15, 4), &dx, &dy, &flags));
    EXPECT_EQ(flags, 3u + 16 * 6);
    EXPECT_EQ(dx, R(-6));
    EXPECT_EQ(dy, R(4));
    EXPECT_TRUE(intersectDetail(box2(0, 0, 10, 10), box2(4, -5, 15, 4), nullptr, nullptr, nullptr));
    // The detail test agrees with the inclusive overlap test on ordered boxes.
    std::mt19937 rng(9);
    std::uniform_int_distribution<int> c(-6, 6);
    for (int i = 0; i < 3000; ++i) {
        int v[8];
        for (int& x : v) x = c(rng);
        const aabb2 a = box2(std::min(v[0], v[1]), std::min(v[2], v[3]), std::max(v[0], v[1]), std::max(v[2], v[3]));
        const aabb2 b = box2(std::min(v[4], v[5]), std::min(v[6], v[7]), std::max(v[4], v[5]), std::max(v[6], v[7]));
        EXPECT_EQ(intersectDetail(a, b, nullptr, nullptr, nullptr), intersectFast(a, b)) << i;
        EXPECT_EQ(a.intersectFast(b), b.intersectFast(a));
    }
}

TEST(Shapes, SegmentBoundingBoxAndEdgeCases) {
    aabb2 bb;
    lineSeg2{V2(5, -3), V2(-2, 7)}.getBoudingBox(bb);
    EXPECT_EQ(bb.min, V2(-2, -3));
    EXPECT_EQ(bb.max, V2(5, 7));

    const aabb2 box = box2(0, 0, ONE, ONE);
    const lineSeg2 edge{V2(0, ONE), V2(ONE, ONE)};
    EXPECT_TRUE(intersectFast(box, edge));
    vec2 normal(R(9), R(9));
    EXPECT_FALSE(intersectDetail(box, edge, &normal, nullptr, nullptr, nullptr));
    EXPECT_EQ(normal, V2(9, 9));
    const lineSeg2 dot{V2(ONE / 2, ONE / 2), V2(ONE / 2, ONE / 2)};
    EXPECT_TRUE(box.intersectFast(dot));
    EXPECT_FALSE(box.intersectDetail(dot, nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(box.intersectFast(lineSeg2{V2(2 * ONE, 2 * ONE), V2(2 * ONE, 2 * ONE)}));
    // A diagonal that cuts the corner at (0, 1): y = x + 0.5 from (-0.5, 0) to (0.5, 1).
    vec2 axis;
    Fixed depthN, depthAxis;
    const lineSeg2 cut{V2(-ONE / 2, 0), V2(ONE / 2, ONE)};
    ASSERT_TRUE(box.intersectDetail(cut, &normal, &axis, &depthN, &depthAxis));
    EXPECT_EQ(normal, V2(2896, -2896));  // (t.y, -t.x) of the unit direction
    // Against n the farthest corner is (0.5 - -0.5, 1 - 0) from p0: 0.5 n.x - n.y = -1448 raw;
    // along n it is (1.5, 0): 4344 raw; the smaller magnitude wins.
    EXPECT_EQ(depthN, R(-1448));
    // x: [-0.5, 0.5] enters [0, 1] from below by 0.5; y: [0, 1] equals the box, depth -1.0.
    EXPECT_EQ(depthAxis, R(ONE / 2));
    EXPECT_EQ(axis, V2(ONE, 0));
    EXPECT_TRUE(box.intersectFast(cut));
    // The same line shifted to pass through the corner only touches.
    EXPECT_FALSE(box.intersectDetail(lineSeg2{V2(-ONE / 2, ONE / 2), V2(ONE / 2, 3 * ONE / 2)}, nullptr, nullptr,
                                     nullptr, nullptr));
    EXPECT_TRUE(box.intersectFast(lineSeg2{V2(-ONE / 2, ONE / 2), V2(ONE / 2, 3 * ONE / 2)}));
}

TEST(Shapes, SegmentAgainstBoxMatchesDoublePrecision) {
    const aabb2 box = box2(0, 0, 3 * ONE, 2 * ONE);
    std::mt19937 rng(13);
    std::uniform_real_distribution<double> pos(-2, 5);
    int meets = 0;
    for (int i = 0; i < 4000; ++i) {
        const double x0 = pos(rng), y0 = pos(rng), x1 = pos(rng), y1 = pos(rng);
        // Clip the segment by the box in double precision (Liang-Barsky),
        // tracking how deep the clipped part reaches into the box.
        double lo = 0, hi = 1;
        const double p[4] = {-(x1 - x0), x1 - x0, -(y1 - y0), y1 - y0};
        const double q[4] = {x0 - 0, 3 - x0, y0 - 0, 2 - y0};
        bool inside = true;
        for (int k = 0; k < 4 && inside; ++k) {
            if (std::abs(p[k]) < 1e-12) {
                if (q[k] < 0) inside = false;
                continue;
            }
            const double r = q[k] / p[k];
            if (p[k] < 0) lo = std::max(lo, r); else hi = std::min(hi, r);
        }
        const double overlap = inside ? hi - lo : -1;
        // Distance of the segment's line from the nearest corner decides near misses.
        const double len = std::hypot(x1 - x0, y1 - y0);
        if (len < 0.05) continue;
        const double nx = (y1 - y0) / len, ny = (x0 - x1) / len;
        double smin = 1e9, smax = -1e9;
        for (double cx : {0.0, 3.0})
            for (double cy : {0.0, 2.0}) {
                const double s = nx * (cx - x0) + ny * (cy - y0);
                smin = std::min(smin, s);
                smax = std::max(smax, s);
            }
        const double lineMargin = std::min(std::abs(smin), std::abs(smax));
        const double boxMargin = std::min({std::abs(std::min(x0, x1) - 3), std::abs(std::max(x0, x1)),
                                           std::abs(std::min(y0, y1) - 2), std::abs(std::max(y0, y1))});
        if (lineMargin < 0.01 || boxMargin < 0.01 || std::abs(overlap) < 1e-3) continue;
        const bool expected = inside && overlap > 0;
        meets += expected;
        const lineSeg2 seg{V2(std::lround(x0 * ONE), std::lround(y0 * ONE)), V2(std::lround(x1 * ONE), std::lround(y1 * ONE))};
        EXPECT_EQ(box.intersectFast(seg), expected) << x0 << " " << y0 << " " << x1 << " " << y1;
        EXPECT_EQ(box.intersectDetail(seg, nullptr, nullptr, nullptr, nullptr), expected)
            << x0 << " " << y0 << " " << x1 << " " << y1;
    }
    EXPECT_GT(meets, 300);
}
