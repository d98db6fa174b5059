// The 2D collision shapes: circles and their sweep, segments, lines,
// capsules and parabolas, on worked cases and against references.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "RacingEngine/Physics/Shapes/Capsule2D.h"
#include "RacingEngine/Physics/Shapes/Circle.h"
#include "RacingEngine/Physics/Shapes/Line2D.h"
#include "RacingEngine/Physics/Shapes/Segment2D.h"
#include "RacingEngine/Physics/Shapes/VOR_Parabola.h"
#include "ShapeReference.h"
#include "StraightRoad.h"
#include "tests/RacingEngine/Physics/Collision/CollisionTestValues.h"
#include "tests/Support/TestSupport.h"

using namespace colltest;

namespace {

// ---- circles

TEST(RacingCircleSweep, TouchingAtTheStartIsTimeZeroWithoutSolving) {
    // Centres 3.0 apart, radii 1.0 and 2.0; the moves would separate them.
    Circle a(v2(0, 0), ONE), b(v2(3, 0), 2 * ONE);
    // Seeded with -7 so that the expected 0 proves the sweep wrote the time. The centres are 3.0
    // apart and the radii sum to 3.0, so the circles already touch before moving, and the
    // separating moves of -5 and 5 are never weighed.
    int32_t t = -7;
    Vector2Fx contact;
    ASSERT_TRUE(Circle::sTestMovingCircleCircle(a, b, v2(-5, 0), v2(5, 0), t, contact));
    EXPECT_EQ(t, 0);
    EXPECT_V2(contact, 6144, 0);  // midpoint of the centres, not of the rims
    // The static test on the unmoved circles also counts a centre distance equal to the radius sum
    // as a hit.
    EXPECT_TRUE(a.circleTest(b));
}

TEST(RacingCircleSweep, RefusalsLeaveTimeAndContactUntouched) {
    // Each case sets a second unit circle at c2 against a unit circle at the origin, so the radii
    // sum to 2.0. For "meets after the interval" the gap of 8.0 closes at 3.0 per interval,
    // needing 8/3 of it. For "passing beside" the relative path runs along y = 5, always more than
    // 2.0 from the other centre.
    struct Case {
        const char* what;
        Vector2Fx c2, m1, m2;
    } cases[] = {
        {"no relative motion", v2(5, 0), v2(1, 1), v2(1, 1)},
        {"meets after the interval", v2(10, 0), v2(3, 0), v2(0, 0)},
        {"moving apart", v2(5, 0), v2(-1, 0), v2(1, 0)},
        {"passing beside", v2(5, 5), v2(10, 0), v2(0, 0)},
    };
    for (const Case& c : cases) {
        int32_t t = -7;
        // The odd values 11 and 12 reveal any write to the contact on a refused sweep.
        Vector2Fx contact(11, 12);
        EXPECT_FALSE(Circle::sTestMovingCircleCircle(Circle(v2(0, 0), ONE), Circle(c.c2, ONE), c.m1, c.m2, t, contact))
            << c.what;
        EXPECT_EQ(t, -7) << c.what;
        EXPECT_V2(contact, 11, 12);
    }
}

TEST(RacingCircleSweep, ARootOfExactlyTheWholeIntervalIsAccepted) {
    int32_t t = -1;
    Vector2Fx contact;
    // Centres 4.0 apart with radii summing to 2.0 leave a gap of 2.0, which the move of 2.0 closes
    // exactly at the interval's end. The root is therefore 4096, and the contact is the midpoint
    // of (2, 0) and (4, 0), which is 3.0 = 12288.
    ASSERT_TRUE(Circle::sTestMovingCircleCircle(Circle(v2(0, 0), ONE), Circle(v2(4, 0), ONE), v2(2, 0), v2(0, 0), t,
                                                contact));
    EXPECT_EQ(t, 4096);
    EXPECT_V2(contact, 12288, 0);
}

TEST(RacingCircleSweep, FirstContactAgreesWithTheGeometry) {
    // A fixed seed keeps the 3000 random cases the same on every run.
    std::mt19937 rng(14);
    std::uniform_real_distribution<double> pos(-20, 20), rad(0.5, 3);
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
        double ax = pos(rng), ay = pos(rng), bx = pos(rng), by = pos(rng);
        double ra = rad(rng), rb = rad(rng);
        double max = pos(rng), may = pos(rng), mbx = pos(rng), mby = pos(rng);
        // v2 turns the real radius into the same fixed-point value as the centres, so only the x
        // component is taken.
        Circle a(v2(ax, ay), v2(ra, 0).x), b(v2(bx, by), v2(rb, 0).x);
        Vector2Fx m1 = v2(max, may), m2 = v2(mbx, mby);
        // Exact geometry of the fixed-point inputs.
        double dx = sref::real(a.mCenter.x - b.mCenter.x), dy = sref::real(a.mCenter.y - b.mCenter.y);
        double wx = sref::real(m1.x - m2.x), wy = sref::real(m1.y - m2.y);
        double r = sref::real(a.mRadius + b.mRadius);
        // With s the fraction of the interval, |d + s w|^2 = R^2 expands to A s^2 + B s + C = 0.
        // The smaller root is the moment the rims first meet.
        double A = wx * wx + wy * wy, B = 2 * (dx * wx + dy * wy), C = dx * dx + dy * dy - r * r;
        double disc = B * B - 4 * A * C;
        bool expect;
        double when = 0;
        // C <= 0 means the circles overlap or touch at the start, which the sweep accepts as
        // contact at time 0.
        if (C <= 0) {
            expect = true;
        } else if (disc < 0 || A == 0) {
            expect = false;
        } else {
            when = (-B - std::sqrt(disc)) / (2 * A);
            // The first contact counts only if it falls inside the interval, ends included.
            expect = when >= 0 && when <= 1;
        }
        // Skip cases within rounding of the decision.
        if (std::fabs(C) < 0.05 || std::fabs(disc) < 0.05 * A || std::fabs(when) < 2e-3 ||
            std::fabs(when - 1) < 2e-3)
            continue;
        int32_t t = -1;
        Vector2Fx contact;
        Boolean got = Circle::sTestMovingCircleCircle(a, b, m1, m2, t, contact);
        // The index i in each message locates the failing random case.
        ASSERT_EQ(static_cast<bool>(got), expect) << i;
        if (!expect) continue;
        ++hits;
        // 2.5e-3 is about 10 units of 1/4096, allowing for the fixed-point rounding of A, B and C.
        EXPECT_NEAR(t / 4096.0, when, 2.5e-3) << i;
        // The contact is checked against the midpoint of both centres advanced by the returned t,
        // so this line tests the contact formula separately from the time.
        double cx = (sref::real(a.mCenter.x + b.mCenter.x) + t / 4096.0 * sref::real(m1.x + m2.x)) / 2;
        EXPECT_NEAR(sref::real(contact.x), cx, 1e-3) << i;
    }
    // Requiring more than 100 hits ensures the sample really exercised the contact branch.
    EXPECT_GT(hits, 100);
}

TEST(RacingCircleSweep, TimeAndContactMatchTheReferenceExactly) {
    // The sweep's rule: with d = c1 - c2, w = m1 - m2 and R = r1 + r2, the
    // factors A = w.x^2 + w.y^2, B = 2 (w.y d.y + d.x w.x) (the doubling a
    // wrapping shift) and C = d.x^2 + d.y^2 - R^2 from saturating products,
    // solved by the quadratic rule (ref::quadratic); the smaller root wins
    // when x1 is not negative, and a root outside 0 ... 4096 is no contact.
    std::mt19937 rng(21);
    // Positions of ±120000 are about ±29.3 in real units and radii run from about 0.24 to 2.9,
    // which keeps most products inside the saturation limit.
    std::uniform_int_distribution<int32_t> pos(-120000, 120000), rad(1000, 12000), mv(-90000, 90000);
    int hits = 0, solved = 0;
    for (int i = 0; i < 20000; ++i) {
        sref::V2 c1{pos(rng), pos(rng)}, c2{pos(rng), pos(rng)}, m1{mv(rng), mv(rng)}, m2{mv(rng), mv(rng)};
        int32_t r1 = rad(rng), r2 = rad(rng);
        int32_t r = sref::add(r1, r2);
        bool want;
        int32_t wantT = 0;
        // If the single-precision centre distance is within the radius sum, contact is expected at
        // once and wantT stays 0.
        if (sref::norm(sref::sub(c1.x, c2.x), sref::sub(c1.y, c2.y)) <= r) {
            want = true;
        } else {
            int32_t dx = sref::sub(c1.x, c2.x), dy = sref::sub(c1.y, c2.y);
            int32_t wx = sref::sub(m1.x, m2.x), wy = sref::sub(m1.y, m2.y);
            int32_t A = sref::add(sref::mul(wx, wx), sref::mul(wy, wy));
            // The sum is doubled in 128 bits and cut to its low 32 bits, reproducing the wrapping
            // shift of the sweep rather than saturating it.
            int32_t B = ref::low32(static_cast<__int128>(sref::add(sref::mul(wy, dy), sref::mul(dx, wx))) * 2);
            int32_t C = sref::sub(sref::add(sref::mul(dx, dx), sref::mul(dy, dy)), sref::mul(r, r));
            // The roots are seeded with -1, so a root left unwritten reads as negative.
            int32_t x1 = -1, x2 = -1;
            want = ref::quadratic(A, B, C, x1, x2);
            if (want) {
                ++solved;
                // A negative x1 rejects the pair. Otherwise x2 wins only if it is non-negative and
                // smaller. For example, x1 = 3000 and x2 = 1000 give 1000, while x1 = 3000 and x2
                // = -200 give 3000.
                int32_t root = x1 < 0 ? -1 : (x2 >= 0 && x2 < x1 ? x2 : x1);
                // The ends 0 and 4096 are both accepted, matching the whole-interval case above.
                want = root >= 0 && root <= 4096;
                wantT = root;
            }
        }
        int32_t t = -5;
        Vector2Fx contact(-5, -5);
        Boolean got = Circle::sTestMovingCircleCircle(Circle(Vector2Fx(c1.x, c1.y), r1),
                                                      Circle(Vector2Fx(c2.x, c2.y), r2), Vector2Fx(m1.x, m1.y),
                                                      Vector2Fx(m2.x, m2.y), t, contact);
        ASSERT_EQ(static_cast<bool>(got), want) << i;
        if (!want) {
            // A refused sweep must leave the time at its seed.
            ASSERT_EQ(t, -5) << i;
            continue;
        }
        ++hits;
        ASSERT_EQ(t, wantT) << i;
        // Midpoint of the centres at t: the sum halved by the product with 0.5.
        auto mid = [&](int32_t a, int32_t ma, int32_t b, int32_t mb) {
            // Multiplying by 2048 is multiplying by 0.5 in 1/4096, so the sum of the moved centres
            // is halved with the same saturating product.
            return sref::mul(sref::add(sref::add(a, sref::mul(wantT, ma)), sref::add(b, sref::mul(wantT, mb))), 2048);
        };
        // Both coordinates must match bit for bit, not just within a tolerance.
        ASSERT_EQ(contact.x, mid(c1.x, m1.x, c2.x, m2.x)) << i;
        ASSERT_EQ(contact.y, mid(c1.y, m1.y, c2.y, m2.y)) << i;
    }
    // The two counts guard against a sample in which the quadratic or the hit branch is hardly
    // reached.
    EXPECT_GT(hits, 500);
    EXPECT_GT(solved, 1000);
}

// ---- segments

TEST(RacingSegment, NearestPointIsClampedToTheEnds) {
    Segment2D s(v2(0, 0), v2(5, 5));
    Vector2Fx n;
    EXPECT_EQ(s.findNearestPoint(v2(-1, -1), n), 0);
    EXPECT_V2(n, 0, 0);
    EXPECT_EQ(s.findNearestPoint(v2(-3, 1), n), 0);  // behind the start, off the line
    EXPECT_V2(n, 0, 0);
    // (6, 6) lies past the end, so the position clamps to 4096 and the point to the end itself.
    EXPECT_EQ(s.findNearestPoint(v2(6, 6), n), 4096);
    EXPECT_V2(n, 5 * ONE, 5 * ONE);
    int32_t t = -1;
    // (9, 5) projects past the end (5, 5), so the distance is taken from that end: 4.0 along x.
    EXPECT_EQ(s.distance(v2(9, 5), t), 4 * ONE);
    EXPECT_EQ(t, 4096);
    // A segment of no length answers its start.
    Segment2D dot(v2(2, 3), v2(2, 3));
    EXPECT_EQ(dot.findNearestPoint(v2(7, 7), n), 0);
    EXPECT_V2(n, 2 * ONE, 3 * ONE);
    // A zero-length segment keeps a zero direction, whereas the default segment below has (0,
    // ONE).
    EXPECT_V2(dot.mDirection, 0, 0);
    // From (2, 3) to (5, 7) the offsets are 3 and 4, giving a distance of 5.0.
    EXPECT_EQ(dot.distance(v2(5, 7), t), 5 * ONE);
}

TEST(RacingSegment, NearestPointMatchesTheReference) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int32_t> c(-400000, 400000);
    for (int i = 0; i < 20000; ++i) {
        sref::V2 s{c(rng), c(rng)}, e{c(rng), c(rng)}, p{c(rng), c(rng)}, want{};
        // Every tenth case collapses the segment to a point to reach the reference's zero-length
        // branch.
        if (i % 10 == 0) e = s;
        int32_t wantT = sref::nearest(s, e, p, want);
        Segment2D seg(Vector2Fx(s.x, s.y), Vector2Fx(e.x, e.y));
        Vector2Fx got;
        ASSERT_EQ(seg.findNearestPoint(Vector2Fx(p.x, p.y), got), wantT) << i;
        ASSERT_EQ(got.x, want.x) << i;
        ASSERT_EQ(got.y, want.y) << i;
    }
}

TEST(RacingSegment, CopyRecomputesTheDirection) {
    Segment2D a(v2(0, 0), v2(3, 4));
    // The direction of (3, 4) is its unit vector, about (0.6, 0.8), rounded as the
    // single-precision reference rounds it.
    EXPECT_V2(a.mDirection, sref::unit(3 * ONE, 4 * ONE).x, sref::unit(3 * ONE, 4 * ONE).y);
    Segment2D b;
    EXPECT_V2(b.mDirection, 0, ONE);
    // The direction is spoiled on purpose so that the assignment below can be seen to ignore it.
    a.mDirection = Vector2Fx(1, 1);  // stale
    // After assignment b holds a direction recomputed from the copied ends, not a's stale value.
    b = a;
    EXPECT_V2(b.mDirection, sref::unit(3 * ONE, 4 * ONE).x, sref::unit(3 * ONE, 4 * ONE).y);
    // The ends are equal, so the inequality comes from the differing directions.
    EXPECT_FALSE(a == b);
    // Recomputing a's direction from its ends makes the two segments compare equal.
    a.calculate();
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.length(), 5 * ONE);
    Vector2Fx p;
    // Time 2048 is half the segment, so the point is (1.5, 2.0) = (6144, 8192).
    a.computePointByTime(2048, p);
    EXPECT_V2(p, 6144, 8192);
}

TEST(RacingSegment, CrossingsAndTouchingEnds) {
    struct Case {
        const char* what;
        Segment2D a, b;
        bool crosses;
    } cases[] = {
        {"x shape", {v2(0, 0), v2(4, 4)}, {v2(0, 4), v2(4, 0)}, true},
        {"end on the other line", {v2(0, 0), v2(4, 0)}, {v2(2, 0), v2(2, 3)}, true},
        {"apart", {v2(0, 0), v2(4, 0)}, {v2(0, 1), v2(4, 2)}, false},
        {"line crosses, segment short", {v2(0, 0), v2(1, 1)}, {v2(0, 4), v2(4, 0)}, false},
        {"parallel", {v2(0, 0), v2(4, 0)}, {v2(0, 1), v2(4, 1)}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(static_cast<bool>(c.a.checkIntersection(c.b)), c.crosses) << c.what;
}

TEST(RacingSegment, CrossingPointRules) {
    Vector2Fx p(9, 9);
    // The other segment runs along x: no crossing is reported.
    EXPECT_FALSE(Segment2D(v2(0, -2), v2(0, 2)).computeIntersection(Segment2D(v2(-2, 0), v2(2, 0)), p));
    // A refused crossing leaves the output point untouched.
    EXPECT_V2(p, 9, 9);
    // Parallel segments.
    EXPECT_FALSE(Segment2D(v2(0, 0), v2(0, 2)).computeIntersection(Segment2D(v2(1, 0), v2(1, 2)), p));
    // Along x against an upright segment: the crossing is found.
    ASSERT_TRUE(Segment2D(v2(-2, 1), v2(2, 1)).computeIntersection(Segment2D(v2(0.5, -3), v2(0.5, 3)), p));
    // The crossing at (0.5, 1) is (2048, 4096) in 1/4096.
    EXPECT_V2(p, 2048, 4096);
    // Beyond either segment's length.
    EXPECT_FALSE(Segment2D(v2(-2, 1), v2(-1, 1)).computeIntersection(Segment2D(v2(0.5, -3), v2(0.5, 3)), p));
    // The upright segment starts at y = 2, above the line y = 1.
    EXPECT_FALSE(Segment2D(v2(-2, 1), v2(2, 1)).computeIntersection(Segment2D(v2(0.5, 2), v2(0.5, 3)), p));
}

TEST(RacingSegment, CrossingPointAgreesWithTheGeometry) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> c(-30, 30);
    int found = 0;
    for (int i = 0; i < 5000; ++i) {
        Segment2D a(v2(c(rng), c(rng)), v2(c(rng), c(rng))), b(v2(c(rng), c(rng)), v2(c(rng), c(rng)));
        double ax = sref::real(a.mStart.x), ay = sref::real(a.mStart.y);
        double ex = sref::real(a.mEnd.x) - ax, ey = sref::real(a.mEnd.y) - ay;
        double bx = sref::real(b.mStart.x), by = sref::real(b.mStart.y);
        double fx = sref::real(b.mEnd.x) - bx, fy = sref::real(b.mEnd.y) - by;
        // The cross product of the two directions is zero for parallel segments. Pairs whose sine
        // of the angle is below 0.3 are dropped next.
        double den = ex * fy - ey * fx;
        // Near-parallel pairs magnify the rounding of the unit directions.
        if (std::fabs(den) < 0.3 * std::hypot(ex, ey) * std::hypot(fx, fy)) continue;
        // u is the fraction along a and w the fraction along b at which the two lines meet.
        double u = ((bx - ax) * fy - (by - ay) * fx) / den;
        double w = ((bx - ax) * ey - (by - ay) * ex) / den;
        // Pairs meeting within 1% of any end are skipped, since rounding could put them on either
        // side.
        if (std::fabs(u) < 0.01 || std::fabs(u - 1) < 0.01 || std::fabs(w) < 0.01 || std::fabs(w - 1) < 0.01)
            continue;
        bool expect = u > 0 && u < 1 && w > 0 && w < 1;
        Vector2Fx p;
        // computeIntersection and checkIntersection must both agree with the geometry.
        ASSERT_EQ(static_cast<bool>(a.computeIntersection(b, p)), expect) << i;
        ASSERT_EQ(static_cast<bool>(a.checkIntersection(b)), expect) << i;
        if (!expect) continue;
        ++found;
        // The reported point must lie within 0.05 of a's start advanced by u.
        EXPECT_NEAR(sref::real(p.x), ax + u * ex, 0.05) << i;
        EXPECT_NEAR(sref::real(p.y), ay + u * ey, 0.05) << i;
    }
    EXPECT_GT(found, 500);
}

TEST(RacingSegment, CrossingPointMatchesTheReference) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int32_t> c(-200000, 200000);
    for (int i = 0; i < 20000; ++i) {
        sref::V2 s{c(rng), c(rng)}, se{c(rng), c(rng)}, o{c(rng), c(rng)}, oe{c(rng), c(rng)};
        if (i % 7 == 0) oe.y = o.y;  // the other runs along x
        // The reference uses unit directions, so u and w are distances along the segments in
        // 1/4096. That is why they are compared with the segment lengths below.
        sref::V2 e = sref::unit(sref::sub(se.x, s.x), sref::sub(se.y, s.y));
        sref::V2 f = sref::unit(sref::sub(oe.x, o.x), sref::sub(oe.y, o.y));
        bool want = false;
        sref::V2 at{};
        int32_t den = sref::sub(sref::mul(f.y, e.x), sref::mul(f.x, e.y));
        // Parallel pairs and another segment running along x (f.y == 0) are refused, as in the
        // worked case above.
        if (den != 0 && f.y != 0) {
            int32_t num = sref::sub(sref::sub(sref::mul(f.x, s.y), sref::mul(f.x, o.y)),
                                    sref::mul(f.y, sref::sub(s.x, o.x)));
            int32_t u = ref::div(num, den);
            // w is solved from the y equation s.y + u e.y = o.y + w f.y, which needs a non-zero
            // f.y.
            int32_t w = ref::div(sref::add(sref::mul(u, e.y), sref::sub(s.y, o.y)), f.y);
            int32_t lenThis = sref::norm(sref::sub(se.x, s.x), sref::sub(se.y, s.y));
            int32_t lenOther = sref::norm(sref::sub(oe.x, o.x), sref::sub(oe.y, o.y));
            // Both ends count as on the segment.
            want = !(u < 0 || u > lenThis || w < 0 || w > lenOther);
            // The point is taken from this segment's start, advanced by u along its unit
            // direction.
            at = {sref::add(s.x, sref::mul(u, e.x)), sref::add(s.y, sref::mul(u, e.y))};
        }
        Vector2Fx p;
        Segment2D a(Vector2Fx(s.x, s.y), Vector2Fx(se.x, se.y)), b(Vector2Fx(o.x, o.y), Vector2Fx(oe.x, oe.y));
        ASSERT_EQ(static_cast<bool>(a.computeIntersection(b, p)), want) << i;
        if (want) {
            ASSERT_EQ(p.x, at.x) << i;
            ASSERT_EQ(p.y, at.y) << i;
        }
    }
}

TEST(RacingSegment, NearestPairOfPoints) {
    Vector2Fx onOther, onThis;
    // Crossing: both points are the crossing, 11584 along the diagonal whose
    // unit components are 2896, (11584 x 2896 + 2048) >> 12 = 8190.
    Segment2D(v2(0, 0), v2(4, 4)).closestPoint(Segment2D(v2(0, 4), v2(4, 0)), onOther, onThis);
    EXPECT_V2(onThis, 8190, 8190);
    EXPECT_V2(onOther, 8190, 8190);
    // Side by side: this end is nearest, the foot on the other segment.
    Segment2D(v2(0, 0), v2(0, 2)).closestPoint(Segment2D(v2(1, 3), v2(1, -3)), onOther, onThis);
    EXPECT_V2(onThis, 0, 0);
    // (1, 0) is the foot of this segment's start (0, 0) on the upright segment at x = 1.
    EXPECT_V2(onOther, ONE, 0);
    // The other's start is the nearest point of all.
    Segment2D(v2(0, 0), v2(0, 10)).closestPoint(Segment2D(v2(2, 5), v2(6, 5)), onOther, onThis);
    EXPECT_V2(onOther, 2 * ONE, 5 * ONE);
    // (0, 5) is the foot of the other's start on this segment.
    EXPECT_V2(onThis, 0, 5 * ONE);
}

TEST(RacingSegment, SlopeIntersectionGuardsEqualSlopes) {
    Vector2Fx p;
    // The diagonals of the 4 by 4 square cross at their middle, (2, 2).
    EXPECT_TRUE(Segment2D(v2(0, 0), v2(4, 4)).intersect(Segment2D(v2(0, 4), v2(4, 0)), p));
    EXPECT_V2(p, 2 * ONE, 2 * ONE);
    // The short segment ends at (1, 1), before the crossing at (2, 2).
    EXPECT_FALSE(Segment2D(v2(0, 0), v2(1, 1)).intersect(Segment2D(v2(0, 4), v2(4, 0)), p));
    std::string out = qzk_test::captureStdout(
        [&] { Segment2D(v2(0, 0), v2(4, 4)).intersect(Segment2D(v2(0, 1), v2(4, 5)), p); });
    EXPECT_NE(out.find("Error! Division by zero!!!\n"), std::string::npos) << out;
    // The guarded division yields 0, and that value lands in the point.
    EXPECT_EQ(p.x, 0);
}

// ---- lines

TEST(RacingLine, OrientationDistanceAndFeet) {
    Line2D l(v2(0, 0), v2(1, 0));
    // Above the line along x gives 4096, below gives -4096, and on the line gives 0.
    EXPECT_EQ(l.getPointOrientation(v2(3, 2)), 4096);
    EXPECT_EQ(l.getPointOrientation(v2(3, -2)), -4096);
    EXPECT_EQ(l.getPointOrientation(v2(-3, 0)), 0);
    Vector2Fx foot;
    // The foot of (3, -2) on the x axis is (3, 0), at 2.0.
    EXPECT_EQ(l.computeDistance(v2(3, -2), foot), 2 * ONE);
    EXPECT_V2(foot, 3 * ONE, 0);
    // A direction that is not unit length is made so for the closest point.
    Line2D slanted(v2(1, 1), v2(3, 3));
    // t = 8192 x 2896 >> 12 = 5792; 4096 + (2896 x 5792 + 2048) >> 12 = 8191.
    EXPECT_V2(slanted.getClosestPoint(v2(1, 3)), 8191, 8191);
    int32_t t = 0;
    slanted.closestPoint(v2(2, 1), t);
    EXPECT_EQ(t, 3 * ONE);
    Line2D def;
    // A default line runs along x.
    EXPECT_V2(def.mDirection, ONE, 0);
    // A line without direction has its point as every foot.
    EXPECT_V2(Line2D(v2(1, 2), v2(0, 0)).getClosestPoint(v2(5, 5)), ONE, 2 * ONE);
}

TEST(RacingLine, IntersectionsFullAndLimited) {
    Vector2Fx p;
    Line2D l(v2(0, 1), v2(1, 0));
    // The line y = 1 and the upright line x = 2 meet at (2, 1).
    ASSERT_TRUE(l.computeIntersection(Line2D(v2(2, 0), v2(0, 1)), p));
    EXPECT_V2(p, 2 * ONE, ONE);
    // A second line along x is parallel to the first, so there is no point.
    EXPECT_FALSE(l.computeIntersection(Line2D(v2(0, 5), v2(-1, 0)), p));
    // The span from (2, 0) to (2, 3) passes y = 1 strictly between its ends.
    EXPECT_TRUE(l.computeIntersectionLimited(v2(2, 0), v2(2, 3), p));
    EXPECT_FALSE(l.computeIntersectionLimited(v2(2, 1), v2(2, 3), p));  // at p1: not strictly inside
    // The span from y = 2 to y = 3 lies wholly above the line.
    EXPECT_FALSE(l.computeIntersectionLimited(v2(2, 2), v2(2, 3), p));
    EXPECT_FALSE(l.computeIntersectionLimited(v2(2, 2), v2(2, 2), p));  // no span
}

// ---- capsules

TEST(RacingCapsule, ShapeAndPlacement) {
    Capsule2D c;
    c.init(3 * ONE, ONE, ONE, False);
    // In both inits the bounding radius is the larger of the first two lengths plus the third: 3 +
    // 1 = 4 here and 5 + 1 = 6 below.
    EXPECT_EQ(c.mBoundingRadius, 4 * ONE);
    // The False flag gives the direction (0, ONE), while True below gives (0, -ONE).
    EXPECT_V2(c.mDirection, 0, ONE);
    c.update(v2(0, 0), v2(0, 2));
    // The direction (0, 2) does not scale the offsets: front and back still sit 3.0 either side of
    // the centre.
    EXPECT_V2(c.mFront, 0, 3 * ONE);
    EXPECT_V2(c.mBack, 0, -3 * ONE);
    c.move(v2(1, 1));
    // move shifts front and back by the same (1, 1) as the centre.
    EXPECT_V2(c.mFront, ONE, 4 * ONE);
    EXPECT_V2(c.mBack, ONE, -2 * ONE);
    Vector2Fx f, b;
    c.computeFrontVector(f);
    c.computeBackVector(b);
    // The front and back vectors are offsets from the centre, so moving the capsule leaves them
    // unchanged.
    EXPECT_V2(f, 0, 3 * ONE);
    EXPECT_V2(b, 0, -3 * ONE);
    EXPECT_EQ(&c.getPointPosition(0), &c.mFront);
    EXPECT_EQ(&c.getPointPosition(1), &c.mCenter);
    // 0 is the front, 1 the centre, and an index beyond those, here 7, gives the back.
    EXPECT_EQ(&c.getPointPosition(7), &c.mBack);
    Capsule2D r;
    r.init(ONE, 5 * ONE, ONE, True);
    EXPECT_EQ(r.mBoundingRadius, 6 * ONE);
    EXPECT_V2(r.mDirection, 0, -ONE);
    // A zero direction leaves a circle, not a trap.
    r.update(v2(2, 2), v2(0, 0));
    EXPECT_V2(r.mFront, 2 * ONE, 2 * ONE);
    EXPECT_V2(r.mBack, 2 * ONE, 2 * ONE);
}

TEST(RacingCapsule, DeterminePointBoundaries) {
    struct {
        int32_t t;
        int point;
    } cases[] = {{0, 0}, {1351, 0}, {1352, 1}, {2703, 1}, {2704, 2}, {4096, 2}, {-1, 2}};
    for (const auto& c : cases) EXPECT_EQ(Capsule2D::determinePoint(c.t), c.point) << c.t;
}

TEST(RacingCapsule, SegmentTestReportsWhichEndTouched) {
    Capsule2D c;
    c.init(2 * ONE, 2 * ONE, ONE, False);
    c.update(v2(0, 0), v2(0, 1));  // front (0, 2), back (0, -2)
    struct Case {
        const char* what;
        Segment2D s;
        bool hit;
        bool frontOrCentre;
    } cases[] = {
        {"front touches", {v2(-3, 2.5), v2(3, 2.5)}, true, true},
        {"only back touches", {v2(-3, -2.5), v2(3, -2.5)}, true, false},
        {"only centre touches", {v2(0.5, -0.5), v2(0.5, 0.5)}, true, true},
        {"nothing touches", {v2(1.5, -5), v2(1.5, 5)}, false, true},
        {"exactly the radius away", {v2(-3, 3), v2(3, 3)}, false, true},
    };
    for (const Case& k : cases) {
        Boolean foc = False;
        int32_t t = -1;
        EXPECT_EQ(static_cast<bool>(c.segmentIntersection(k.s, foc, t)), k.hit) << k.what;
        // The flag comes back True on every case except the one touched only by the back, misses
        // included.
        EXPECT_EQ(static_cast<bool>(foc), k.frontOrCentre) << k.what;
    }
}

TEST(RacingCapsule, NearestPointOfAnotherCapsule) {
    Capsule2D a, b;
    a.init(2 * ONE, 2 * ONE, ONE, False);
    b.init(2 * ONE, 2 * ONE, ONE, False);
    a.update(v2(0, 0), v2(0, 1));
    struct Case {
        fx32 axisHalf;
        Vector2Fx centre, dir;
        int which;
    } cases[] = {
        {2 * ONE, v2(3, 6), v2(0, -1), 0},   // b's front points at a's axis end
        {2 * ONE, v2(3, 0), v2(1, 0), 2},    // b's back is nearest
        {2 * ONE, v2(3, 0), v2(0, 1), 0},    // parallel: all equal, front wins
        {2 * ONE, v2(2, 0), v2(-1, 1), 0},   // slanted towards a: front
        {ONE / 2, v2(1, 0), v2(0, 1), 1},    // short axis beside b's middle: centre
        {ONE / 2, v2(1, 0), v2(0, -1), 1},
    };
    for (const Case& c : cases) {
        // The probing capsule is rebuilt each case with its own axis half-length, while b is only
        // repositioned.
        Capsule2D shortA;
        shortA.init(c.axisHalf, c.axisHalf, ONE, False);
        shortA.update(v2(0, 0), v2(0, 1));
        b.update(c.centre, c.dir);
        int which = -5;
        shortA.capsuleCapsuleFindNearestPoint(b, which);
        EXPECT_EQ(which, c.which) << c.centre.x << "," << c.centre.y;
    }
    // The never-called pair tests.
    b.update(v2(1.5, 0), v2(0, 1));
    int which = -5;
    // Parallel axes 1.5 apart are closer than the two radii of 1.0, so the capsules overlap.
    EXPECT_TRUE(a.capsuleCapsuleCollision(b, which));
    EXPECT_EQ(which, 1);
    b.update(v2(2.5, 0), v2(0, 1));
    EXPECT_FALSE(a.capsuleCapsuleCollision(b, which));
    // At 2.5 apart there is no overlap, and which is set to -1.
    EXPECT_EQ(which, -1);
    Vector2Fx p1, p2;
    b.update(v2(1, 3), v2(0, 1));  // b's back (1, 1) is 1.0 from a's axis
    EXPECT_TRUE(Capsule2D::sCapsuleCapsuleCollision(a, b, p1, p2));
    // a's axis runs from (0, -2) to (0, 2), so the point on it nearest b's back (1, 1) is (0, 1).
    EXPECT_V2(p1, 0, 0 + ONE);
    EXPECT_V2(p2, ONE, ONE);
}

TEST(RacingCapsule, CircleTestsInSectionAndWorld) {
    road::StraightRoad r(2, 2);
    Capsule2D c;
    c.init(2 * ONE, 2 * ONE, ONE, False);
    c.update(v2(1, 5), v2(0, 1));  // side 1.0 (world x = -1.0), forward 3.0 .. 7.0
    Vector2Fx nearest;
    int32_t t = -1;
    EXPECT_TRUE(c.capsuleCircleCollision(Circle(v2(-3, 5), ONE), r.section(0), nearest, t));
    EXPECT_V2(nearest, -ONE, 5 * ONE);
    // Forward 5.0 is the middle of the capsule's 3.0 to 7.0, so the time is 2048.
    EXPECT_EQ(t, 2048);
    // Moving the circle a further 0.1 away breaks contact.
    EXPECT_FALSE(c.capsuleCircleCollision(Circle(v2(-3.1, 5), ONE), r.section(0)));
    // Without a section the test reports no contact.
    EXPECT_FALSE(c.capsuleCircleCollision(Circle(v2(-3, 5), ONE), nullptr));
    // The same numbers taken as world coordinates.
    EXPECT_TRUE(c.capsuleCircleCollisionWorld(Circle(v2(3, 5), ONE)));
    EXPECT_FALSE(c.capsuleCircleCollisionWorld(Circle(v2(-3, 5), ONE)));
}

TEST(RacingCapsule, HeadingSplitOnSquareAndObliqueSections) {
    road::StraightRoad r(1, 1);
    TrackSection s = *r.section(0);
    struct Case {
        fx32 axisRadians;
        fx32 headingDegrees;
    } cases[] = {{6434, 0}, {6434, 30 * ONE}, {6434, -45 * ONE}, {4289, 20 * ONE}, {8579, 100 * ONE}};
    for (const Case& c : cases) {
        s.mStartShapeAngle = c.axisRadians;
        int32_t side = 0, forward = 0;
        ASSERT_TRUE(Capsule2D::calculateSideAndForwardDistance(Angle(c.headingDegrees), 5 * ONE, &s, side, forward));
        // Reference: degrees from radians by the 180/pi factor, indices by
        // floor(deg 65536 / 360) rounded at 12 bits, sines from the table.
        auto index = [](int64_t deg) {
            __int128 scaled = static_cast<__int128>(deg) * 65536;
            __int128 q = scaled / 360;
            // Integer division truncates towards zero, so negative quotients with a remainder are
            // stepped down to the floor.
            if (scaled % 360 != 0 && scaled < 0) --q;
            return static_cast<uint16_t>(static_cast<int64_t>((q + 2048) >> 12));
        };
        // The table holds sine and cosine pairs with the sine first. The index is reduced by 16 to
        // step through its entries.
        auto sine = [](uint16_t idx) { return static_cast<int32_t>(FX_SinCosTable_[(idx >> 4) * 2]); };
        // 234684 is about 180/pi in 1/4096, which turns the radians into degrees.
        int32_t axisDeg = ref::mulSat(c.axisRadians, 234684);
        int32_t sa = sine(index(axisDeg));
        // The law of sines splits the length along the two section axes: side = L sin(h) / sin(a)
        // and forward = L sin(a - h) / sin(a).
        int32_t wantSide = ref::div(ref::mulSat(5 * ONE, sine(index(c.headingDegrees))), sa);
        int32_t wantForward = ref::div(ref::mulSat(5 * ONE, sine(index(axisDeg - c.headingDegrees))), sa);
        EXPECT_EQ(side, wantSide) << c.headingDegrees;
        EXPECT_EQ(forward, wantForward) << c.headingDegrees;
    }
    // On a square section the heading 30 splits 5.0 into 2.5 and about 4.33.
    s.mStartShapeAngle = 6434;
    int32_t side = 0, forward = 0;
    Capsule2D::calculateSideAndForwardDistance(Angle(30 * ONE), 5 * ONE, &s, side, forward);
    // At a = 90 and h = 30, side = 5 sin 30 = 2.5 and forward = 5 sin 60 ≈ 4.33.
    EXPECT_NEAR(side / 4096.0, 2.5, 5e-3);  // the table steps by 360/4096 degrees
    EXPECT_NEAR(forward / 4096.0, 4.3301, 5e-3);
}

TEST(RacingCapsule, DegenerateSectionReportsFailureAndChangesNothing) {
    road::StraightRoad r(1, 1);
    TrackSection flat = *r.section(0);
    flat.mStartShapeAngle = 0;  // side and forward axes parallel
    int32_t side = 123, forward = 456;
    // A zero axis angle makes sin(a) zero, so the split is refused and both outputs keep their
    // values.
    EXPECT_FALSE(Capsule2D::calculateSideAndForwardDistance(Angle(30 * ONE), 5 * ONE, &flat, side, forward));
    EXPECT_EQ(side, 123);
    EXPECT_EQ(forward, 456);
    // A null section is refused the same way.
    EXPECT_FALSE(Capsule2D::calculateSideAndForwardDistance(Angle(30 * ONE), 5 * ONE, nullptr, side, forward));
    Capsule2D c;
    c.init(2 * ONE, 2 * ONE, ONE, False);
    c.update(v2(1, 1), v2(0, 1));
    Capsule2D before = c;
    Angle a(45 * ONE);
    // On the flat section the turn fails, and front, direction and half-axis stay as they were.
    c.setDirectionAngle(a, &flat);
    EXPECT_V2(c.mFront, before.mFront.x, before.mFront.y);
    EXPECT_V2(c.mDirection, before.mDirection.x, before.mDirection.y);
    EXPECT_V2(c.mHalfAxis, before.mHalfAxis.x, before.mHalfAxis.y);
    // On a square section the capsule turns: half-axis and direction split.
    c.setDirectionAngle(a, r.section(0));
    int32_t hs = 0, hf = 0, ds = 0, df = 0;
    // The half-axis length 2.0 and the unit direction are each split by the same routine.
    Capsule2D::calculateSideAndForwardDistance(a, 2 * ONE, r.section(0), hs, hf);
    Capsule2D::calculateSideAndForwardDistance(a, ONE, r.section(0), ds, df);
    EXPECT_V2(c.mHalfAxis, hs, hf);
    EXPECT_V2(c.mDirection, ds, df);
    // Front and back sit at the centre (1, 1) plus and minus the split half-axis.
    EXPECT_V2(c.mFront, ONE + hs, ONE + hf);
    EXPECT_V2(c.mBack, ONE - hs, ONE - hf);
}

// ---- parabola

TEST(RacingParabola, ThroughThreePoints) {
    VOR_Parabola p;
    // (0, 0), (1, 1) and (2, 4) lie on y = x^2, giving a = 1, b = 0 and c = 0.
    p.defFromPoints(v2(0, 0), v2(1, 1), v2(2, 4));
    EXPECT_EQ(p.a, ONE);
    EXPECT_EQ(p.b, 0);
    EXPECT_EQ(p.c, 0);
    EXPECT_EQ(p.getValue(3 * ONE), 9 * ONE);
    VOR_Parabola q(ONE, 2 * ONE, 3 * ONE);
    // At x = -2, 4 - 4 + 3 gives 3.
    EXPECT_EQ(q.getValue(-2 * ONE), 3 * ONE);
    // The result -ONE equals -b / (2a) = -2 / 2, the vertex's x, not its height 2.0.
    EXPECT_EQ(q.getVertexValue(), -ONE);
    // p1 and p3 share x: the guarded division reports and yields 0.
    VOR_Parabola g;
    // Here only the first and third points share x, which reaches the guarded division instead of
    // stopping.
    std::string out = qzk_test::captureStdout([&] { g.defFromPoints(v2(0, 0), v2(1, 1), v2(0, 4)); });
    EXPECT_NE(out.find("Error! Division by zero!!!\n"), std::string::npos) << out;
}

TEST(RacingParabolaDeathTest, PointsSharingXAreRefused) {
    VOR_Parabola p;
    // Here the first two points share x, which stops the program with this message.
    EXPECT_DEATH(p.defFromPoints(v2(1, 0), v2(1, 1), v2(2, 4)),
                 "x position of the points that define the parabola should be different.");
}

}  // namespace
