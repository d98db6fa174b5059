// Lane and kart-on-track queries on generated tracks: positions from track
// coordinates, the signed end-edge limit, cached lane data, the blended
// direction and the turn on a ring, the middle ground normal, the
// cross-road side, cross-section widths, lane debug lines, and the walks
// over snowboard and jump runs and to a forward distance.
#include <gtest/gtest.h>

#include <cmath>

#include "RacingEngine/Track/CarOnTrack.h"
#include "RacingEngine/Track/LaneOnTrack.h"
#include "TrackFixture.h"
#include "tests/Support/TestSupport.h"

using namespace trk;

namespace {
constexpr TrackShape::ESide R = TrackShape::ES_Right;
constexpr TrackShape::ESide L = TrackShape::ES_Left;

trackgen::Options ring(int sections) {
    trackgen::Options o;
    o.sections = sections;
    return o;
}

// Centre of ring shape i (radius 40, counter-clockwise from +x) in double.
struct D3 {
    double x, y, z;
};
D3 ringCentre(int i, int n) {
    double a = 2.0 * M_PI * (i % n) / n;
    return {40.0 * std::cos(a), 0, 40.0 * std::sin(a)};
}
D3 unit(D3 v) {
    double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / l, v.y / l, v.z / l};
}
D3 ringDirection(int i, int n) {
    D3 a = ringCentre(i, n), b = ringCentre(i + 1, n);
    return unit({b.x - a.x, 0, b.z - a.z});
}

void expectNear(const VecFx32& got, D3 want, double tolerance) {
    EXPECT_NEAR(got.x, want.x * 4096, tolerance);
    EXPECT_NEAR(got.y, want.y * 4096, tolerance);
    EXPECT_NEAR(got.z, want.z * 4096, tolerance);
}
}  // namespace

class LaneQueries : public ::testing::Test {
protected:
    RaceDirection direction{false};
};

TEST_F(LaneQueries, PositionsFromTrackCoordinates) {
    LoadedTrack t(generate(straight(3)));
    struct Case {
        TrackShape::ESide side;
        fx32 f, s;
        D3 at;
    } cases[] = {
        {R, 4 * ONE, 3 * ONE, {-3, 0, 14}},
        {L, 4 * ONE, 3 * ONE, {3, 0, 14}},
        {R, 4 * ONE, -3 * ONE, {-3, 0, 14}},   // the side chooses, not the sign
        {R, -2 * ONE, 20 * ONE, {-20, 0, 8}},  // neither limited to the road nor to the section
        {L, 0, 0, {0, 0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " " << c.f << " " << c.s);
        expectNear(LaneOnTrack::get3DPositionOnTrack(t.section(1), c.side, c.f, c.s), c.at, 1);
    }
    EXPECT_EQ(LaneOnTrack::get3DPositionOnTrack(nullptr, R, ONE, ONE), Vector3Fx::ZERO);
}

TEST_F(LaneQueries, SignedEndEdgeLimit) {
    LoadedTrack t(generate(straight(3)));
    // The right border narrows to 4.0 at 6.0 along; the left one runs
    // square to the end (8.0 at 10.0); section 2 has no border end.
    TrackSection* s = t.edit(1);
    s->mRightBorderLength = 6 * ONE;
    s->mRightBorderEnd = 4 * ONE;
    t.edit(2)->mRightBorderEnd = 0;
    struct Case {
        const TrackSection* section;
        fx32 s;
        TrackShape::ESide side;
        double limit;
    } cases[] = {
        {s, 2 * ONE, R, 8},    // 10 - (10 - 6) * 2/4
        {s, 4 * ONE, R, 6},    // at the border end
        {s, -2 * ONE, R, 12},  // the signed distance carries the limit past the end
        {s, 0, R, 10},
        {s, 3 * ONE, L, 10},             // the left edge is square
        {t.section(2), 5 * ONE, R, 10},  // no border end: the section length
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(LaneOnTrack::getCurrentMaxForwardDist(c.s, c.section, c.side), c.limit * 4096, 1)
            << c.s << " " << c.side;
    }
    // For a distance of the side's own sign it is the unsigned limit.
    EXPECT_EQ(LaneOnTrack::getCurrentMaxForwardDist(3 * ONE, s, R), LaneOnTrack::getCurrentMaxForwardDist(3 * ONE, s));
}

TEST_F(LaneQueries, CachedLanePositionIsRebuilt) {
    LoadedTrack t(generate(straight(3)));
    LaneOnTrack lane;
    lane.init(t.section(1), 4 * ONE, 2 * ONE);
    lane.mLanePosition = Vector3Fx(1, 2, 3);
    lane.updateCachedData();
    // The forward factor is kept in 1/4096: up to 10/4096 short along 10.
    expectNear(lane.mLanePosition, {-2, 0, 14}, 12);
    // From the cached parts, whatever they hold.
    lane.mStartLanePoint = Vector3Fx(0, ONE, 0);
    lane.mLaneVector = Vector3Fx(0, 0, 8 * ONE);
    lane.mForwardFactor = ONE / 4;
    lane.updateCachedData();
    EXPECT_EQ(lane.mLanePosition, Vector3Fx(0, ONE, 2 * ONE));
}

TEST_F(LaneQueries, BlendedDirectionAndTurnOnARing) {
    const int n = 8;
    LoadedTrack t(generate(ring(n)));
    LaneOnTrack lane;
    lane.init(t.section(2), t.section(2)->mLength / 2, 0);
    const double ff = lane.mForwardFactor / 4096.0;
    ASSERT_NEAR(ff, 0.5, 0.01);
    // The centre line's direction turned half-way to the next section's.
    D3 a = ringDirection(2, n), b = ringDirection(3, n);
    D3 want = unit({a.x + ff * (b.x - a.x), 0, a.z + ff * (b.z - a.z)});
    Vector3Fx blended;
    lane.computeBlendedLaneDirection(blended);
    expectNear(blended, want, 3);
    // The turn between neighbours of an eight-section ring is 45 degrees;
    // driving backwards it is measured from the reversed lane: 135. The
    // directions are fixed-point and the arc cosine comes from a table:
    // within a quarter of a degree.
    lane.mDeltaAngle = 0;
    lane.updateDeltaAngleOnShape();
    EXPECT_NEAR(std::abs(lane.mDeltaAngle), 45 * 4096, 0.25 * 4096);
    lane.mReversed = true;
    lane.updateDeltaAngleOnShape();
    EXPECT_NEAR(std::abs(lane.mDeltaAngle), 135 * 4096, 0.25 * 4096);
    // No blend on the start cross-section.
    lane.mForwardFactor = 0;
    lane.computeBlendedLaneDirection(blended);
    expectNear(blended, a, 3);
}

TEST_F(LaneQueries, CrossSectionWidths) {
    LoadedTrack s(generate(straight(3)));
    LaneOnTrack lane;
    lane.init(s.section(1), ONE, 0);
    EXPECT_EQ(lane.getShapeLength(TrackSection::ES_Start, R), 8 * ONE);
    EXPECT_EQ(lane.getShapeLength(TrackSection::ES_End, L), 8 * ONE);
    // On an eight-section ring the cross-sections are mitred: the half
    // width 8 measured square to the road is 8 / cos(22.5 degrees) along them.
    LoadedTrack r(generate(ring(8)));
    lane.init(r.section(1), ONE, 0);
    EXPECT_NEAR(lane.getShapeLength(TrackSection::ES_Start, L), 8 / std::cos(M_PI / 8) * 4096, 2);
    EXPECT_NEAR(lane.getShapeLength(TrackSection::ES_End, R), 8 / std::cos(M_PI / 8) * 4096, 2);
    // A lane not yet placed has no cross-sections.
    LaneOnTrack unplaced;
    EXPECT_EQ(unplaced.getShapeLength(TrackSection::ES_Start, R), 0);
    VecFx32 n{1, 1, 1};
    unplaced.computeMiddleGroundNormal(n);
    EXPECT_EQ(Vector3Fx(n), Vector3Fx::ZERO);
    n = VecFx32{1, 1, 1};
    unplaced.computeUniformSideNormal(TrackSection::ES_Start, R, ONE, n);
    EXPECT_EQ(Vector3Fx(n), Vector3Fx::ZERO);
}

TEST_F(LaneQueries, MiddleGroundNormal) {
    LoadedTrack t(generate(straight(3)));
    LaneOnTrack lane;
    lane.init(t.section(1), ONE, 0);
    VecFx32 n{};
    lane.computeMiddleGroundNormal(n);
    expectNear(n, {0, 1, 0}, 1);
    // A hand section whose end centre is raised by 2 over 10: corners
    // (0,0,0), (-4,0,0), (0,2,10); (-4,0,0) x (0,2,10) = (0, 40, -8).
    TrackShape start(1, 1, {Vector3Fx(4 * ONE, 0, 0), Vector3Fx(0, 0, 0), Vector3Fx(-4 * ONE, 0, 0)},
                     std::vector<Vector3Fx>(3), {4 * ONE, 4 * ONE});
    TrackShape end(1, 1,
                   {Vector3Fx(4 * ONE, 2 * ONE, 10 * ONE), Vector3Fx(0, 2 * ONE, 10 * ONE),
                    Vector3Fx(-4 * ONE, 2 * ONE, 10 * ONE)},
                   std::vector<Vector3Fx>(3), {4 * ONE, 4 * ONE});
    TrackSection s;
    s.mStartShape = &start;
    s.mEndShape = &end;
    lane.mSection = &s;
    lane.computeMiddleGroundNormal(n);
    double l = std::sqrt(40.0 * 40 + 8 * 8);
    expectNear(n, {0, 40 / l, -8 / l}, 2);
    // No right segment on the start cross-section: no triangle, zero.
    TrackShape leftOnly(1, 0, {Vector3Fx(4 * ONE, 0, 0), Vector3Fx(0, 0, 0)}, std::vector<Vector3Fx>(2), {4 * ONE});
    s.mStartShape = &leftOnly;
    n = VecFx32{1, 1, 1};
    lane.computeMiddleGroundNormal(n);
    EXPECT_EQ(Vector3Fx(n), Vector3Fx::ZERO);
}

TEST_F(LaneQueries, CrossRoadPairSide) {
    // Three sections; section 1 is crossed by section 3, which runs from
    // (8, 0, 15) to (-8, 0, 15).
    trackgen::Options o = straight(3);
    o.crossRoad = true;
    LoadedTrack t(generate(o));
    ASSERT_EQ(t.section(1)->mCrossRoadPair, t.section(3));
    LaneOnTrack lane;
    struct Case {
        const char* what;
        const TrackSection* section;
        Vector3Fx laneDirection;
        bool expected;  // (d x lane direction).y > 0, d towards the pair's start centre
    } cases[] = {
        {"main road ahead: d (8,0,5) x (0,0,1) has y -8", t.section(1), Vector3Fx(0, 0, ONE), false},
        {"main road backwards: y +8", t.section(1), Vector3Fx(0, 0, -ONE), true},
        {"crossing road along -x: d (-8,0,-5) x (-1,0,0) has y 5", t.section(3), Vector3Fx(-ONE, 0, 0), true},
        {"no pair", t.section(0), Vector3Fx(0, 0, ONE), false},
    };
    for (const Case& c : cases) {
        lane.mSection = c.section;
        lane.mLaneDirection = c.laneDirection;
        EXPECT_EQ(static_cast<bool>(lane.isCrossRoadPairTowardLeft()), c.expected) << c.what;
    }
}

TEST_F(LaneQueries, UniformSideNormalOfTheLaneSection) {
    LoadedTrack t(generate(straight(3)));
    LaneOnTrack lane;
    lane.init(t.section(1), ONE, 0);
    // The right side runs to -x and the left to +x; both normals point to -x.
    for (TrackShape::ESide side : {R, L}) {
        VecFx32 n{};
        lane.computeUniformSideNormal(TrackSection::ES_End, side, 6 * ONE, n);
        expectNear(n, {-1, 0, 0}, 1);
    }
}

TEST_F(LaneQueries, LaneDebugLinesAtEveryStep) {
    LoadedTrack t(generate(straight(3)));
    struct Case {
        const TrackSection* section;
        fx32 step;
        int lines;  // two per side distance 0, step, ... up to the width 8
    } cases[] = {
        {t.section(0), 2 * ONE, 10}, {t.section(0), 3 * ONE, 6},
        {t.section(0), 8 * ONE, 4},  {t.section(0), INT32_MAX, 2},  // no overflow past the width
        {t.section(0), 0, 0},                                       // would never advance
        {t.section(0), -ONE, 0},     {nullptr, ONE, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(LaneOnTrack::drawLanes(c.section, R, c.step), c.lines) << c.step;
}

class CarSectionWalks : public ::testing::Test {
protected:
    RaceDirection direction{false};
    CarOnTrack kart;
};

TEST_F(CarSectionWalks, HeightAboveTheRoadAndTheSpikeArea) {
    LoadedTrack t(generate(straight(3)));
    kart.init(t.section(0), 2 * ONE, ONE);  // ground point (-1, 0, 2)
    struct Case {
        Vector3Fx p;
        double height;
    } cases[] = {
        {Vector3Fx(-ONE, 3 * ONE, 2 * ONE), 3},
        {Vector3Fx(2 * ONE, 4 * ONE, 2 * ONE), 5},  // 3 across, 4 up
        {Vector3Fx(-ONE, -ONE, 2 * ONE), 1},        // a length: below counts the same
        {Vector3Fx(-ONE, 0, 2 * ONE), 0},
    };
    // The ground point is fixed-point: within a few 1/4096.
    for (const Case& c : cases) EXPECT_NEAR(kart.getHeightAboveRoad(c.p), c.height * 4096, 3);
    EXPECT_EQ(kart.computeSpikeGridArea(nullptr), nullptr);
    GridArea* area = reinterpret_cast<GridArea*>(&kart);
    EXPECT_EQ(kart.computeSpikeGridArea(area), area);
}

TEST_F(CarSectionWalks, SnowBoardRemainder) {
    LoadedTrack t(generate(straight(5)));
    for (int i : {1, 2}) t.edit(i)->mFlags |= TrackSection::EF_SnowBoard;
    struct Case {
        const char* what;
        int section;
        fx32 f, s;
        double remain;
    } cases[] = {
        {"0.6 of section 0, then 1 and 2", 0, 4 * ONE, -ONE, 26},
        {"the right branch as well", 0, 4 * ONE, ONE, 26},
        {"section 2 only: 3 is no snowboard", 2, 5 * ONE, ONE, 5},
    };
    for (const Case& c : cases) {
        kart.init(t.section(c.section), c.f, c.s);
        // The forward factor is kept in 1/4096: up to 10/4096 off along 10.
        EXPECT_NEAR(kart.getSnowBoardRemainLength(), c.remain * 4096, 12) << c.what;
    }
    // The left branch of section 0 ends: only the remainder.
    t.edit(0)->mNextLeft = nullptr;
    kart.init(t.section(0), 4 * ONE, -ONE);
    EXPECT_NEAR(kart.getSnowBoardRemainLength(), 6 * 4096, 12);
    // Nothing left: warned.
    kart.mLane.mForwardFactor = ONE;
    std::string out = qzk_test::captureStdout([&] { EXPECT_EQ(kart.getSnowBoardRemainLength(), 0); });
    EXPECT_NE(out.find("Warning the left snow board lentgh is Zero!!!!\n"), std::string::npos) << out;
}

TEST_F(CarSectionWalks, AKartNotYetPlacedWalksNowhere) {
    EXPECT_EQ(kart.getSnowBoardRemainLength(), 0);
    fx32 length = -7, height = -7;
    kart.computeJumpSectionInfo(True, length, height);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(kart.computeSectionFromForwardDistance(ONE, nullptr), nullptr);
}

TEST_F(CarSectionWalks, SnowBoardRingEndsAfterOneRound) {
    const int n = 4;
    LoadedTrack t(generate(ring(n)));
    for (int i = 0; i < n; ++i) t.edit(i)->mFlags |= TrackSection::EF_SnowBoard;
    kart.init(t.section(0), 0, ONE);
    kart.mLane.mForwardFactor = 0;
    const double chord = 40 * std::sqrt(2.0);  // side of the square the ring makes
    EXPECT_NEAR(kart.getSnowBoardRemainLength(), 4 * chord * 4096, 8);
}

TEST_F(CarSectionWalks, JumpRunLengthAndHeight) {
    LoadedTrack t(generate(straight(5)));
    for (int i : {1, 2}) t.edit(i)->mFlags |= TrackSection::EF_Jump;
    struct Case {
        const char* what;
        int section;
        bool forward;
        double ground;  // the lane's ground height, set by the test
        double length, height;
    } cases[] = {
        {"forwards from 1: lands on 3", 1, true, 3, 20, 3},
        {"backwards from 2: lands on 0", 2, false, -1, 20, -1},
        {"forwards from 2", 2, true, 2, 10, 2},
        {"not on a jump: its own start", 3, true, 1.5, 0, 1.5},
    };
    for (const Case& c : cases) {
        kart.init(t.section(c.section), ONE, ONE);
        kart.mLane.mGroundPosition.y = fx(c.ground);
        fx32 length = -7, height = -7;
        std::string out =
            qzk_test::captureStdout([&] { kart.computeJumpSectionInfo(Boolean(c.forward), length, height); });
        EXPECT_NEAR(length, c.length * 4096, 1) << c.what;
        EXPECT_NEAR(height, c.height * 4096, 1) << c.what;
        EXPECT_EQ(out.find("Warning the jump section length is Zero!!!!\n") != std::string::npos, c.length == 0)
            << c.what << out;
    }
    // A run that reaches the end of the road has nowhere to land: height 0.
    for (int i : {3, 4}) t.edit(i)->mFlags |= TrackSection::EF_Jump;
    kart.init(t.section(3), ONE, ONE);
    kart.mLane.mGroundPosition.y = 5 * ONE;
    fx32 length = 0, height = -7;
    kart.computeJumpSectionInfo(True, length, height);
    EXPECT_NEAR(length, 20 * 4096, 1);
    EXPECT_EQ(height, 0);
}

TEST_F(CarSectionWalks, JumpRingEndsAfterOneRound) {
    const int n = 4;
    LoadedTrack t(generate(ring(n)));
    for (int i = 0; i < n; ++i) t.edit(i)->mFlags |= TrackSection::EF_Jump;
    kart.init(t.section(0), ONE, ONE);
    fx32 length = 0, height = -7;
    kart.computeJumpSectionInfo(True, length, height);
    EXPECT_NEAR(length, 4 * 40 * std::sqrt(2.0) * 4096, 8);
    EXPECT_EQ(height, 0);
}

TEST_F(CarSectionWalks, SectionAtAForwardDistance) {
    LoadedTrack t(generate(straight(5)));
    t.edit(3)->mFlags |= TrackSection::EF_Jump;
    kart.init(t.section(0), ONE, ONE);
    struct Case {
        int from;
        fx32 d;
        int expected;  // -1: none
    } cases[] = {
        {0, 25 * ONE, 2},     {0, 10 * ONE, 0},                    // the whole first section is still in it
        {0, 10 * ONE + 1, 1}, {0, 0, 0},        {0, 45 * ONE, 3},  // stops at the jump section on the way
        {4, 1000 * ONE, 4},                                        // the road ends: the last section
        {-1, ONE, -1},
    };
    for (const Case& c : cases) {
        const TrackSection* from = c.from < 0 ? nullptr : t.section(c.from);
        const TrackSection* want = c.expected < 0 ? nullptr : t.section(c.expected);
        EXPECT_EQ(kart.computeSectionFromForwardDistance(c.d, from), want) << c.from << " " << c.d;
    }
    // Round a ring again and again, and out of a ring without length.
    LoadedTrack r(generate(ring(4)));
    kart.init(r.section(0), ONE, ONE);
    const fx32 side = r.section(0)->mLength;
    EXPECT_EQ(kart.computeSectionFromForwardDistance(9 * side + side / 2, r.section(0)), r.section(1));
    for (int i = 0; i < 4; ++i) r.edit(i)->mLength = 0;
    EXPECT_NE(kart.computeSectionFromForwardDistance(ONE, r.section(0)), nullptr);
}

TEST_F(LaneQueries, LastFrameFieldsTakeTheCurrentValues) {
    LoadedTrack t(generate(straight(3)));
    LaneOnTrack lane;
    lane.init(t.section(1), 3 * ONE, -2 * ONE);
    lane.mDeltaAngle = 5 * ONE;
    lane.mLastSection = nullptr;
    lane.mLastSideDistance = lane.mLastForwardDistance = lane.mLastDeltaAngle = 0;
    lane.mLastWhichSide = TrackShape::ES_Undefine;
    lane.updateLastFrameInfo();
    EXPECT_EQ(lane.mLastSection, t.section(1));
    EXPECT_EQ(lane.mLastSideDistance, -2 * ONE);
    EXPECT_EQ(lane.mLastForwardDistance, 3 * ONE);
    EXPECT_EQ(lane.mLastDeltaAngle, 5 * ONE);
    EXPECT_EQ(lane.mLastWhichSide, L);
}
