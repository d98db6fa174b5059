// Swept 2D contact: the worked examples with their times of impact and
// back-offs, refusals, and the segment-against-segment test checked against
// a brute-force double-precision sweep over the step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "General/Geometry/Collision2D.h"
#include "General/Math/Constants.h"
#include "tests/General/Geometry/GeometryTestValues.h"

using namespace Math3D;

using namespace geomtest;

namespace {
Collision2DInput move(vec2 first, vec2 second, int32_t duration = ONE) { return {first, second, R(duration)}; }

// An output whose every field holds a marker, to see what gets written.
Collision2DOutput marked() {
    Collision2DOutput o;
    o.extra0 = o.firstBackOff = o.secondBackOff = o.extra1 = o.extra2 = V2(777, 777);
    o.toi = R(777);
    return o;
}
}  // namespace

TEST(Collision2D, BoxPushedIntoBox) {
    const aabb2 A = box2(0, 0, ONE, ONE), B = box2(ONE / 2, 0, 3 * ONE / 2, ONE);
    Collision2DOutput out = marked();
    ASSERT_TRUE(collision_AABB_AABB(A, B, move(V2(0, 0), V2(-3 * ONE / 2, 0)), &out));
    EXPECT_EQ(out.toi, R(1366));
    EXPECT_EQ(out.firstBackOff, V2(0, 0));
    EXPECT_EQ(out.secondBackOff, V2(-2049, 0));
    EXPECT_EQ(out.extra0, V2(777, 777));
    EXPECT_EQ(out.extra1, V2(777, 777));
    EXPECT_EQ(out.extra2, V2(777, 777));
    // Moving B back by its back-off brings it to touching A (just past it).
    const aabb2 back{B.min - out.secondBackOff, B.max - out.secondBackOff};
    EXPECT_EQ(back.min.x, R(ONE + 1));
    EXPECT_FALSE(collision_AABB_AABB(A, back, move(V2(0, 0), V2(0, 0)), nullptr));
    EXPECT_TRUE(collision_AABB_AABB(A, B, move(V2(0, 0), V2(-3 * ONE / 2, 0)), nullptr));
}

TEST(Collision2D, BoxesWithoutMotionOrTouching) {
    const aabb2 A = box2(0, 0, ONE, ONE);
    Collision2DOutput out = marked();
    ASSERT_TRUE(collision_AABB_AABB(A, box2(ONE / 2, 0, 3 * ONE / 2, ONE), move(V2(0, 0), V2(0, 0)), &out));
    EXPECT_EQ(out.toi, R(0));
    EXPECT_EQ(out.firstBackOff, V2(0, 0));
    EXPECT_EQ(out.secondBackOff, V2(0, 0));
    out = marked();
    EXPECT_FALSE(collision_AABB_AABB(A, box2(ONE, 0, 2 * ONE, ONE), move(V2(0, 0), V2(0, 0)), &out));
    EXPECT_EQ(out.toi, R(777));
    // A zero step: false, output untouched, whatever the overlap.
    EXPECT_FALSE(collision_AABB_AABB(A, A, move(V2(ONE, 0), V2(0, 0), 0), &out));
    EXPECT_FALSE(collision_Line_AABB(lineSeg2{V2(0, 0), V2(ONE, ONE)}, A, move(V2(0, 0), V2(0, 0), 0), &out));
    EXPECT_FALSE(collision_AABB_Line(A, lineSeg2{V2(0, 0), V2(ONE, ONE)}, move(V2(0, 0), V2(0, 0), 0), &out));
    EXPECT_FALSE(collision_Line_Line(lineSeg2{V2(0, 0), V2(ONE, ONE)}, lineSeg2{V2(0, ONE), V2(ONE, 0)},
                                     move(V2(0, 0), V2(0, 0), 0), &out));
    EXPECT_EQ(out.toi, R(777));
    EXPECT_EQ(out.secondBackOff, V2(777, 777));
}

TEST(Collision2D, BoxThatPassedThrough) {
    const aabb2 A = box2(0, 0, ONE, ONE), B = box2(-10 * ONE, 0, -9 * ONE, ONE);
    Collision2DOutput out = marked();
    ASSERT_TRUE(collision_AABB_AABB(A, B, move(V2(0, 0), V2(-20 * ONE, 0)), &out));
    EXPECT_EQ(out.toi, R(2253));
    EXPECT_EQ(out.secondBackOff, V2(-11 * ONE - 4, 0));
    const aabb2 back{B.min - out.secondBackOff, B.max - out.secondBackOff};
    EXPECT_EQ(back.min.x, R(ONE + 4));  // on A's right side
    // Moving on the other axis only: no contact.
    EXPECT_FALSE(collision_AABB_AABB(A, box2(5 * ONE, 0, 6 * ONE, ONE), move(V2(0, 0), V2(0, -20 * ONE)), nullptr));
}

TEST(Collision2D, BoxesNeverMissAnOverlapDuringTheStep) {
    // Each axis is swept on its own, so the test may report boxes that
    // overlap on x and y at different moments; it must never miss a moment
    // at which they overlap, and a box that backs off by its share stands
    // outside the other box on at least one axis.
    std::mt19937 rng(41);
    std::uniform_int_distribution<int> pos(-12, 12), size(1, 6), mv(-20, 20);
    int contacts = 0;
    for (int i = 0; i < 3000; ++i) {
        const int ax = pos(rng), ay = pos(rng), aw = size(rng), ah = size(rng);
        const int bx = pos(rng), by = pos(rng), bw = size(rng), bh = size(rng);
        const int m1x = i % 4 == 0 ? mv(rng) : 0, m1y = i % 4 == 0 ? mv(rng) : 0, m2x = mv(rng), m2y = mv(rng);
        bool overlapped = false;
        for (int k = 0; k <= 400 && !overlapped; ++k) {
            const double left = 1.0 - k / 400.0;
            const double a0x = ax - left * m1x, a0y = ay - left * m1y, b0x = bx - left * m2x, b0y = by - left * m2y;
            overlapped = a0x < b0x + bw && b0x < a0x + aw && a0y < b0y + bh && b0y < a0y + ah;
        }
        const aabb2 A = box2(ax * ONE, ay * ONE, (ax + aw) * ONE, (ay + ah) * ONE);
        const aabb2 B = box2(bx * ONE, by * ONE, (bx + bw) * ONE, (by + bh) * ONE);
        Collision2DOutput out = marked();
        const bool hit = collision_AABB_AABB(A, B, move(V2(m1x * ONE, m1y * ONE), V2(m2x * ONE, m2y * ONE)), &out);
        if (overlapped) {
            EXPECT_TRUE(hit) << i;
        }
        if (!hit) continue;
        ++contacts;
        if (out.toi == R(0)) continue;
        const aabb2 a2{A.min - out.firstBackOff, A.max - out.firstBackOff};
        const aabb2 b2{B.min - out.secondBackOff, B.max - out.secondBackOff};
        const bool apartX = !(a2.min.x < b2.max.x && b2.min.x < a2.max.x);
        const bool apartY = !(a2.min.y < b2.max.y && b2.min.y < a2.max.y);
        EXPECT_TRUE(apartX || apartY) << i;
    }
    EXPECT_GT(contacts, 300);
}

TEST(Collision2D, SegmentOntoBoxBothWays) {
    const lineSeg2 seg{V2(0, ONE / 2), V2(ONE, ONE / 2)};
    const aabb2 box = box2(0, 0, ONE, ONE);
    Collision2DOutput out = marked();
    ASSERT_TRUE(collision_Line_AABB(seg, box, move(V2(0, -ONE), V2(0, 0)), &out));
    EXPECT_EQ(out.toi, R(2049));
    EXPECT_EQ(out.firstBackOff, V2(0, -2049));
    EXPECT_EQ(out.secondBackOff, V2(0, 0));
    Collision2DOutput swapped = marked();
    ASSERT_TRUE(collision_AABB_Line(box, seg, move(V2(0, 0), V2(0, -ONE)), &swapped));
    EXPECT_EQ(swapped.toi, R(2049));
    EXPECT_EQ(swapped.secondBackOff, V2(0, -2049));
    EXPECT_EQ(swapped.firstBackOff, V2(0, 0));
}

TEST(Collision2D, SegmentNormalSeparates) {
    const lineSeg2 seg{V2(2 * ONE, 0), V2(0, 2 * ONE)};
    const aabb2 box = box2(0, 0, ONE / 4, ONE / 4);
    EXPECT_FALSE(collision_Line_AABB(seg, box, move(V2(0, 0), V2(0, 0)), nullptr));
    EXPECT_FALSE(collision_AABB_Line(box, seg, move(V2(0, 0), V2(0, 0)), nullptr));
    // Moving the box across the line during the step makes contact.
    EXPECT_TRUE(collision_AABB_Line(box2(2 * ONE, 2 * ONE, 9 * ONE / 4, 9 * ONE / 4), seg,
                                    move(V2(2 * ONE, 2 * ONE), V2(0, 0)), nullptr));
    // A zero-length segment has a zero normal and never collides.
    const lineSeg2 dot{V2(ONE / 8, ONE / 8), V2(ONE / 8, ONE / 8)};
    EXPECT_FALSE(collision_Line_AABB(dot, box, move(V2(0, 0), V2(0, 0)), nullptr));
    EXPECT_FALSE(collision_Line_Line(dot, seg, move(V2(0, 0), V2(0, 0)), nullptr));
}

TEST(Collision2D, SegmentsCrossingWorkedExample) {
    // A T: the second segment (length 1.0) moved down by 2.0 in a step of
    // 1.0 and ends touching the first one with its upper end. Going back,
    // it leaves the first one's line on its far side 0.5 s before the end
    // (1.0 / 2.0), on the first segment's normal axis.
    const lineSeg2 first{V2(-ONE, 0), V2(ONE, 0)};
    const lineSeg2 second{V2(0, -ONE), V2(0, 0)};
    Collision2DOutput out = marked();
    ASSERT_TRUE(collision_Line_Line(first, second, move(V2(0, 0), V2(0, -2 * ONE)), &out));
    EXPECT_EQ(out.toi, R(ONE / 2 + 1));
    EXPECT_EQ(out.secondBackOff, V2(0, -2 * (ONE / 2 + 1)));
    EXPECT_EQ(out.firstBackOff, V2(0, 0));
    // Static crossing: contact without a time of impact.
    out = marked();
    ASSERT_TRUE(collision_Line_Line(first, lineSeg2{V2(0, -ONE), V2(0, ONE)}, move(V2(0, 0), V2(0, 0)), &out));
    EXPECT_EQ(out.toi, R(0));
    // Touching at an end point, collinear or parallel: no contact.
    EXPECT_FALSE(collision_Line_Line(first, second, move(V2(0, 0), V2(0, 0)), nullptr));
    EXPECT_FALSE(collision_Line_Line(first, lineSeg2{V2(-ONE / 2, 0), V2(2 * ONE, 0)}, move(V2(0, 0), V2(0, 0)), nullptr));
    EXPECT_FALSE(collision_Line_Line(first, lineSeg2{V2(-ONE, ONE), V2(ONE, ONE)}, move(V2(0, 0), V2(0, -3 * ONE)), nullptr));
    // Each axis overlaps at some moment, but never both at once: the first
    // segment's normal overlaps early, the second's late.
    const lineSeg2 a{V2(0, 0), V2(ONE, 0)};
    const lineSeg2 b{V2(3 * ONE, -ONE), V2(3 * ONE + ONE / 4, ONE)};
    EXPECT_FALSE(collision_Line_Line(a, b, move(V2(0, 0), V2(3 * ONE, -3 * ONE)), nullptr));
}

namespace {
// Signed distance of p from the line through a and b (unit normal).
double side(const double* a, const double* b, const double* p) {
    const double dx = b[0] - a[0], dy = b[1] - a[1];
    return (dx * (p[1] - a[1]) - dy * (p[0] - a[0])) / std::hypot(dx, dy);
}
// How properly two segments cross: positive when each separates the
// other's end points, by the smaller end-point distance.
double crossing(const double* p0, const double* p1, const double* q0, const double* q1) {
    const double s0 = side(p0, p1, q0), s1 = side(p0, p1, q1);
    const double t0 = side(q0, q1, p0), t1 = side(q0, q1, p1);
    const double m1 = (s0 > 0) != (s1 > 0) ? std::min(std::abs(s0), std::abs(s1)) : -std::min(std::abs(s0), std::abs(s1));
    const double m2 = (t0 > 0) != (t1 > 0) ? std::min(std::abs(t0), std::abs(t1)) : -std::min(std::abs(t0), std::abs(t1));
    return std::min(m1, m2);
}
}  // namespace

TEST(Collision2D, SegmentsAgreeWithBruteForceSweep) {
    std::mt19937 rng(21);
    std::uniform_real_distribution<double> pos(-3, 3), mv(-4, 4);
    const double dur = 1.0;
    int contacts = 0, checked = 0;
    for (int i = 0; i < 1500; ++i) {
        double p[4], q[4], m1[2], m2[2];
        auto snap = [](double x) { return std::lround(x * ONE) / double(ONE); };
        for (double& x : p) x = snap(pos(rng));
        for (double& x : q) x = snap(pos(rng));
        for (double& x : m1) x = snap(mv(rng) * (i % 3 == 0 ? 0 : 1));
        for (double& x : m2) x = snap(mv(rng));
        if (std::hypot(p[2] - p[0], p[3] - p[1]) < 0.5 || std::hypot(q[2] - q[0], q[3] - q[1]) < 0.5) continue;
        // Sweep the step: the shapes are at their end positions minus the
        // part of the displacement still to come.
        double best = -1e9;
        const int steps = 4000;
        for (int k = 0; k <= steps; ++k) {
            const double left = 1.0 - double(k) / steps;
            const double a0[2] = {p[0] - left * m1[0], p[1] - left * m1[1]}, a1[2] = {p[2] - left * m1[0], p[3] - left * m1[1]};
            const double b0[2] = {q[0] - left * m2[0], q[1] - left * m2[1]}, b1[2] = {q[2] - left * m2[0], q[3] - left * m2[1]};
            best = std::max(best, crossing(a0, a1, b0, b1));
        }
        if (std::abs(best) < 0.02) continue;
        const bool expected = best > 0;
        const lineSeg2 s1{V2(std::lround(p[0] * ONE), std::lround(p[1] * ONE)), V2(std::lround(p[2] * ONE), std::lround(p[3] * ONE))};
        const lineSeg2 s2{V2(std::lround(q[0] * ONE), std::lround(q[1] * ONE)), V2(std::lround(q[2] * ONE), std::lround(q[3] * ONE))};
        const Collision2DInput in = move(V2(std::lround(m1[0] * ONE), std::lround(m1[1] * ONE)),
                                         V2(std::lround(m2[0] * ONE), std::lround(m2[1] * ONE)), std::lround(dur * ONE));
        Collision2DOutput out = marked();
        ASSERT_EQ(collision_Line_Line(s1, s2, in, &out), expected) << i;
        ++checked;
        if (!expected) {
            EXPECT_EQ(out.toi, R(777));
            continue;
        }
        ++contacts;
        // The time of impact lies within the step, or is 0 with no back-offs.
        EXPECT_GE(out.toi, R(0));
        EXPECT_LE(out.toi, R(ONE + 1));
        if (out.toi == R(0)) {
            EXPECT_EQ(out.firstBackOff, V2(0, 0));
            EXPECT_EQ(out.secondBackOff, V2(0, 0));
        } else {
            EXPECT_NEAR(out.secondBackOff.x.toFloat(), m2[0] * out.toi.toFloat(), 0.01);
            EXPECT_NEAR(out.firstBackOff.y.toFloat(), m1[1] * out.toi.toFloat(), 0.01);
        }
    }
    EXPECT_GT(contacts, 150);
    EXPECT_GT(checked, 800);
}
