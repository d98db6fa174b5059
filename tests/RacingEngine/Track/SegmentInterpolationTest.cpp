// Cross-section interpolation within segments (factors, lane points,
// normals, side normals, the meeting of a lane with a side's line), the
// uniform side normal of a section and the link-by-length walk, on
// cross-sections and section chains written out by hand.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "TrackFixture.h"
#include "tests/Support/TestSupport.h"

using namespace trk;

namespace {

// Two segments a side. Right: centre (0,0,0), (2,0,0), then bending to
// (5,0,4): segment lengths 2 and 5 (table 2, 7). Left: (-4,0,0), then rising
// to (-4,3,0): lengths 4 and 3 (table 4, 7). Normals up, except the right
// outermost (1,0,0) and the left outermost (-1,0,0).
TrackShape bentShape() {
    std::vector<Vector3Fx> v = {Vector3Fx(-4 * ONE, 3 * ONE, 0), Vector3Fx(-4 * ONE, 0, 0), Vector3Fx(0, 0, 0),
                                Vector3Fx(2 * ONE, 0, 0), Vector3Fx(5 * ONE, 0, 4 * ONE)};
    std::vector<Vector3Fx> n = {Vector3Fx(-ONE, 0, 0), Vector3Fx(0, ONE, 0), Vector3Fx(0, ONE, 0), Vector3Fx(0, ONE, 0),
                                Vector3Fx(ONE, 0, 0)};
    // Stored order: left entries outermost first, then the right ones.
    return TrackShape(2, 2, v, n, {7 * ONE, 4 * ONE, 2 * ONE, 7 * ONE});
}

struct Expect3 {
    double x, y, z;
};

void expectNear(const VecFx32& got, Expect3 want, double tolerance) {
    EXPECT_NEAR(got.x, want.x * 4096, tolerance);
    EXPECT_NEAR(got.y, want.y * 4096, tolerance);
    EXPECT_NEAR(got.z, want.z * 4096, tolerance);
}

constexpr TrackShape::ESide R = TrackShape::ES_Right;
constexpr TrackShape::ESide L = TrackShape::ES_Left;

}  // namespace

TEST(SegmentInterpolation, FactorIsTheDistanceOverTheSegmentLength) {
    TrackShape s = bentShape();
    // A side whose only segment has no length.
    TrackShape flat(1, 1, std::vector<Vector3Fx>(3), std::vector<Vector3Fx>(3), {0, 0});
    struct Case {
        const TrackShape* shape;
        TrackShape::ESide side;
        int segment;
        fx32 d;
        fx32 factor;
    } cases[] = {
        {&s, R, 0, ONE, 2048},          // 1 of 2
        {&s, R, 1, 5 * ONE / 2, 2048},  // 2.5 of 5
        {&s, L, 0, ONE, 1024},          // 1 of 4
        {&s, L, 1, 3 * ONE, ONE},       // the whole segment
        {&s, L, 1, -ONE, -1365},        // -1 of 3, truncated towards zero
        {&s, R, 1, 10 * ONE, 2 * ONE},  // beyond the segment: not clamped
        {&flat, R, 0, ONE, 0},          // no length: 0, no division
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shape->computeDistanceFactorInSegment(c.side, c.segment, c.d), c.factor)
            << "side " << c.side << " segment " << c.segment << " d " << c.d;
}

TEST(SegmentInterpolationDeathTest, FactorChecksTheSegmentIndex) {
    TrackShape s = bentShape();
    EXPECT_DEATH(s.computeDistanceFactorInSegment(R, 2, ONE), "0<=segment&&segment<getNumSegmentsEachSide\\(side\\)");
    EXPECT_DEATH(s.computeDistanceFactorInSegment(L, -1, ONE), "0<=segment&&segment<getNumSegmentsEachSide\\(side\\)");
}

TEST(SegmentInterpolation, LanePointsFollowThePolylineAndStopAtItsEnd) {
    TrackShape s = bentShape();
    struct Case {
        TrackShape::ESide side;
        fx32 d;
        Expect3 point;
    } cases[] = {
        {R, 0, {0, 0, 0}},
        {R, ONE, {1, 0, 0}},
        {R, 2 * ONE, {2, 0, 0}},         // end of segment 0
        {R, 9 * ONE / 2, {3.5, 0, 2}},   // half-way along the bend
        {R, -9 * ONE / 2, {3.5, 0, 2}},  // the sign is not a side
        {R, 100 * ONE, {5, 0, 4}},       // clamped to the width
        {R, INT32_MIN, {5, 0, 4}},       // the most negative value is the largest
        {L, -2 * ONE, {-2, 0, 0}},
        {L, 11 * ONE / 2, {-4, 1.5, 0}},  // half-way up the rise
    };
    for (const Case& c : cases) {
        VecFx32 p{};
        s.computeLanePoint(c.side, c.d, p);
        SCOPED_TRACE(c.d);
        expectNear(p, c.point, 1);
    }
    // A side without segments has only its centre vertex.
    TrackShape oneSided(0, 1, {Vector3Fx(7, 8, 9), Vector3Fx(ONE, 8, 9)}, std::vector<Vector3Fx>(2), {ONE});
    VecFx32 p{1, 1, 1};
    oneSided.computeLanePoint(L, ONE, p);
    EXPECT_EQ(Vector3Fx(p), Vector3Fx(7, 8, 9));
}

TEST(SegmentInterpolation, NormalsBlendBetweenTheSegmentEnds) {
    TrackShape s = bentShape();
    const double h = std::sqrt(0.5);
    struct Case {
        TrackShape::ESide side;
        fx32 d;
        Expect3 normal;
    } cases[] = {
        {R, ONE, {0, 1, 0}},          // both ends up
        {R, 9 * ONE / 2, {h, h, 0}},  // half-way from up to +x, made unit length
        {R, 7 * ONE, {1, 0, 0}},
        {L, 11 * ONE / 2, {-h, h, 0}},
    };
    for (const Case& c : cases) {
        VecFx32 n{};
        s.computeNormal(c.side, c.d, n);
        SCOPED_TRACE(c.d);
        expectNear(n, c.normal, 2);
    }
}

TEST(SegmentInterpolation, SideNormalsPointFromTheOuterToTheInnerEnd) {
    TrackShape s = bentShape();
    struct Case {
        const char* what;
        TrackShape::ESide side;
        fx32 d;
        Expect3 normal;
    } cases[] = {
        {"right segment 0", R, ONE, {-1, 0, 0}},
        {"right segment 1", R, 3 * ONE, {-0.6, 0, -0.8}},  // (2,0,0)-(5,0,4) over 5
        {"left segment 0", L, ONE, {1, 0, 0}},
        {"left segment 1", L, 6 * ONE, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        VecFx32 n{};
        s.computeSideNormal(c.side, c.d, n);
        SCOPED_TRACE(c.what);
        expectNear(n, c.normal, 1);
    }
    VecFx32 middle{}, extreme{};
    s.computeSideNormalMiddle(R, middle);
    s.computeSideNormalExtreme(R, extreme);
    expectNear(middle, {-1, 0, 0}, 1);
    expectNear(extreme, {-0.6, 0, -0.8}, 1);
    // No segment, or a segment of no length: zero, no division.
    TrackShape flat(1, 0, {Vector3Fx(0, 0, 0), Vector3Fx(0, 0, 0)}, std::vector<Vector3Fx>(2), {0});
    VecFx32 n{1, 1, 1};
    flat.computeSideNormal(L, ONE, n);
    EXPECT_EQ(Vector3Fx(n), Vector3Fx::ZERO);
    n = VecFx32{1, 1, 1};
    flat.computeSideNormal(R, ONE, n);
    EXPECT_EQ(Vector3Fx(n), Vector3Fx::ZERO);
}

TEST(SegmentInterpolation, ALaneMeetsTheSideLine) {
    // Centre (0,0,0), right vertex (4,0,0), left vertex (-4,0,0).
    TrackShape s(1, 1, {Vector3Fx(-4 * ONE, 0, 0), Vector3Fx(0, 0, 0), Vector3Fx(4 * ONE, 0, 0)},
                 std::vector<Vector3Fx>(3), {4 * ONE, 4 * ONE});
    struct Case {
        const char* what;
        TrackShape::ESide side;
        Vector3Fx dir, origin;
        double side_, along;
    } cases[] = {
        {"square to the line", R, Vector3Fx(0, 0, ONE), Vector3Fx(ONE, 0, -3 * ONE), 1, 3},
        {"the direction's length does not count", R, Vector3Fx(0, 0, 5 * ONE), Vector3Fx(ONE, 0, -3 * ONE), 1, 3},
        {"at 45 degrees", R, Vector3Fx(ONE, 0, ONE), Vector3Fx(0, 0, -3 * ONE), 3, 3 * std::sqrt(2.0)},
        {"meeting behind the origin", R, Vector3Fx(0, 0, ONE), Vector3Fx(2 * ONE, 0, 3 * ONE), 2, -3},
        {"left line, point on the left", L, Vector3Fx(0, 0, ONE), Vector3Fx(-2 * ONE, 0, -ONE), -2, 1},
        {"left line, point on the right", L, Vector3Fx(0, 0, ONE), Vector3Fx(3 * ONE, 0, -ONE), 3, 1},
    };
    for (const Case& c : cases) {
        fx32 side = 0, along = 0;
        s.computeLanePointByForwardLane(c.side, c.dir, c.origin, side, along);
        EXPECT_NEAR(side, c.side_ * 4096, 2) << c.what;
        EXPECT_NEAR(along, c.along * 4096, 2) << c.what;
    }
    // A lane running along the line never meets it: reported, outputs kept.
    fx32 side = 77, along = 88;
    std::string out = qzk_test::captureStdout(
        [&] { s.computeLanePointByForwardLane(R, Vector3Fx(ONE, 0, 0), Vector3Fx(0, 0, -ONE), side, along); });
    EXPECT_NE(out.find("Error, the dot product in TrackShape::computeLanePointByForwardLane is Zero\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(side, 77);
    EXPECT_EQ(along, 88);
}

TEST(SectionSideNormal, BothSidesPointTheSameWayOnTheChosenShape) {
    // Start shape: one segment each side along x; end shape: along z.
    TrackShape start(1, 1, {Vector3Fx(4 * ONE, 0, 0), Vector3Fx(0, 0, 0), Vector3Fx(-4 * ONE, 0, 0)},
                     std::vector<Vector3Fx>(3), {4 * ONE, 4 * ONE});
    TrackShape end(1, 1, {Vector3Fx(0, 0, 2 * ONE), Vector3Fx(0, 0, 0), Vector3Fx(0, 0, -2 * ONE)},
                   std::vector<Vector3Fx>(3), {2 * ONE, 2 * ONE});
    TrackSection s;
    s.mStartShape = &start;
    s.mEndShape = &end;
    struct Case {
        TrackSection::EShape shape;
        TrackShape::ESide side;
        Expect3 normal;
    } cases[] = {
        {TrackSection::ES_Start, R, {-1, 0, 0}},  // (0 - (-4)) / 4 = +1, negated
        {TrackSection::ES_Start, L, {-1, 0, 0}},  // (0 - 4) / 4
        {TrackSection::ES_End, R, {0, 0, -1}},
        {TrackSection::ES_End, L, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        VecFx32 n{};
        s.computeUniformSideNormal(c.shape, c.side, ONE, n);
        SCOPED_TRACE(testing::Message() << c.shape << "/" << c.side);
        expectNear(n, c.normal, 0);
    }
}

TEST(SectionSideDistance, MaximumOfTheChosenShapeSignedBySide) {
    TrackShape start = bentShape();  // widths 7 and 7
    TrackShape end(1, 2, std::vector<Vector3Fx>(4), std::vector<Vector3Fx>(4), {3 * ONE, ONE, 5 * ONE});
    TrackSection s;
    s.mStartShape = &start;
    s.mEndShape = &end;
    struct Case {
        TrackSection::EShape shape;
        TrackShape::ESide side;
        fx32 d;
    } cases[] = {
        {TrackSection::ES_Start, R, 7 * ONE},
        {TrackSection::ES_Start, L, -7 * ONE},
        {TrackSection::ES_End, R, 5 * ONE},
        {TrackSection::ES_End, L, -3 * ONE},
    };
    for (const Case& c : cases) EXPECT_EQ(s.getMaxSideDistance(c.shape, c.side), c.d) << c.shape << "/" << c.side;
}

TEST(SectionLinkByLength, FoundWithinOneHundredOfWalkedLength) {
    // Right links 0 -> 1 -> 2 -> 3 -> 4 of lengths 30, 40, 30, 1, 50; the left
    // link of 0 skips to 2. 5 and 6 form a ring of no length.
    TrackSection s[7];
    const double lengths[7] = {30, 40, 30, 1, 50, 0, 0};
    for (int i = 0; i < 7; ++i) s[i].mLength = fx(lengths[i]);
    for (int i = 0; i < 4; ++i) s[i].mNextRight = &s[i + 1];
    s[0].mNextLeft = &s[2];
    s[5].mNextRight = &s[6];
    s[6].mNextRight = &s[5];
    struct Case {
        const char* what;
        const TrackSection *a, *b;
        TrackShape::ESide side;
        bool linked;
        double length;
    } cases[] = {
        {"itself", &s[0], &s[0], R, true, 0},
        {"the next one", &s[0], &s[1], R, true, 30},
        {"exactly 100 walked", &s[0], &s[3], R, true, 100},
        {"101 walked", &s[0], &s[4], R, false, 0},
        {"found backwards from b", &s[3], &s[1], R, true, 70},
        {"the left branch", &s[0], &s[2], L, true, 30},
        {"not on the left branch", &s[0], &s[1], L, false, 0},
        {"no second section", &s[0], nullptr, R, false, 0},
        {"a ring without length", &s[5], &s[0], R, false, 0},
    };
    for (const Case& c : cases) {
        fx32 length = -1;
        EXPECT_EQ(static_cast<bool>(TrackSection::sIsLinkedByLength(c.a, c.b, c.side, length)), c.linked) << c.what;
        EXPECT_EQ(length, fx(c.length)) << c.what;
    }
}
