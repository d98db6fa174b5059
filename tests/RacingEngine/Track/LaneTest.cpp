// Lane locator: moves, section crossings, re-anchoring, laps, wrong way,
// race distances, respawn sections and the section history.
#include <gtest/gtest.h>

#include "RacingEngine/Physics/Shapes/Capsule2D.h"
#include "RacingEngine/Track/LaneOnTrack.h"
#include "RacingEngine/Track/Layout/TrackSectionHistory.h"
#include "TrackFixture.h"
#include "tests/Support/TestSupport.h"

using namespace trk;

namespace {

// Moves of step (backwards when negative) along the lane, steering back to
// the side distance it started at, until the lane has entered `sections`
// further sections; false when that takes more than 1000 moves.
bool driveSections(LaneOnTrack& lane, int sections, fx32 step) {
    const fx32 keep = lane.mSideDistance;
    for (int moves = 0; moves < 1000 && sections > 0; ++moves) {
        const TrackSection* before = lane.mSection;
        lane.updateLaneOnTrack(step, keep - lane.mSideDistance, True, True, True);
        if (lane.mSection != before) --sections;
    }
    return sections == 0;
}

// Saturating rounded product, written from the rule in 128 bits.
int32_t mulRef(int32_t a, int32_t b) {
    __int128 r = (static_cast<__int128>(a) * b + 2048) >> 12;
    if (r > INT32_MAX) return INT32_MAX;
    if (r < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(r);
}
}  // namespace

class LaneTest : public ::testing::Test {
protected:
    RaceDirection direction{false};
};

TEST_F(LaneTest, HeadingSplitOnSquareSections) {
    LoadedTrack t(generate(straight(3)));
    LaneOnTrack lane;
    lane.init(t.section(0), 2 * ONE, ONE);
    Angle ahead(0);
    lane.updateLaneOnTrack(3 * ONE, ahead, True, True);
    EXPECT_EQ(lane.mForwardDistance, 5 * ONE);
    EXPECT_EQ(lane.mSideDistance, ONE);
    Angle right(90 * ONE);
    lane.updateLaneOnTrack(3 * ONE, right, True, True);
    EXPECT_EQ(lane.mForwardDistance, 5 * ONE);
    EXPECT_EQ(lane.mSideDistance, 4 * ONE);
    EXPECT_EQ(lane.mWhichSide, TrackShape::ES_Right);
    // The lane position lies on the lane at the forward fraction: right is -x.
    EXPECT_EQ(lane.mLanePosition, Vector3Fx(-4 * ONE, 0, 5 * ONE));
    EXPECT_EQ(lane.mGroundPosition.y, 0);
    EXPECT_EQ(lane.mSurfaceType, 2u);  // a right-half face
}

TEST_F(LaneTest, TheGroundFacesCarryTheChosenSurfaceKinds) {
    trackgen::Options o = straight(3);
    o.leftSurface = 7;
    o.rightSurface = 4;
    LoadedTrack t(generate(o));
    for (fx32 side : {ONE, -ONE}) {
        LaneOnTrack lane;
        lane.init(t.section(1), 2 * ONE, side);
        Angle ahead(0);
        lane.updateLaneOnTrack(ONE, ahead, True, True);
        EXPECT_EQ(lane.mSurfaceType, side > 0 ? 4u : 7u) << side;  // right is the positive side
    }
}

TEST_F(LaneTest, AtMostTwoCrossingsPerUpdate) {
    LoadedTrack t(generate(straight(6)));
    LaneOnTrack lane;
    lane.init(t.section(0), ONE, 0);
    // 35.0 ahead from 1.0: three boundaries away, only two are crossed.
    lane.updateLaneOnTrack(35 * ONE, 0, True, True, True);
    EXPECT_EQ(lane.mSection, t.section(2));
    EXPECT_NEAR(lane.mForwardDistance, 16 * ONE, 2);  // outside section 2, not clamped
    EXPECT_TRUE(lane.mSectionChanged);
    // The next frame carries on.
    lane.updateLaneOnTrack(ONE, 0, True, True, True);
    EXPECT_EQ(lane.mSection, t.section(3));
    EXPECT_NEAR(lane.mForwardDistance, 7 * ONE, 4);
}

TEST_F(LaneTest, PointsJustBehindAStartPlaneKeepAPositiveForwardDistance) {
    LoadedTrack t(generate(straight(3)));
    struct Case {
        double behind;
        double want;
    } cases[] = {{0.4, 0.4}, {0.45, 0.45}, {0.6, -0.6}, {2.0, -2.0}};
    for (const Case& c : cases) {
        Vector3Fx p;
        t.section(0)->computePosition(3 * ONE, fx(10.0 - c.behind), p);
        fx32 f = 0, s = 0;
        TrackShape::ESide side = TrackShape::ES_Left;
        LaneOnTrack::get2DPositionOnTrack(p, t.section(1), f, s, side);
        EXPECT_NEAR(f / 4096.0, c.want, 2.0 / 4096) << c.behind;
        EXPECT_EQ(side, TrackShape::ES_Right);
        EXPECT_EQ(s, 3 * ONE);
    }
    // Re-anchoring on the next section clamps a negative forward distance.
    LaneOnTrack lane;
    lane.init(t.section(0), 9 * ONE, 0);
    Vector3Fx p;
    t.section(0)->computePosition(-2 * ONE, 9 * ONE, p);
    lane.calculate2DPositionOnTrack(p, t.section(1));
    EXPECT_EQ(lane.mSection, t.section(1));
    EXPECT_EQ(lane.mForwardDistance, 0);
    EXPECT_EQ(lane.mSideDistance, -2 * ONE);
    EXPECT_EQ(lane.mWhichSide, TrackShape::ES_Left);
}

TEST_F(LaneTest, BorderDistances) {
    LoadedTrack t(generate(straight(2)));  // the road edges are its borders
    LaneOnTrack lane;
    lane.init(t.section(0), 4 * ONE, -10 * ONE);  // 2.0 beyond the left edge
    EXPECT_EQ(LaneOnTrack::getDistanceToBorder(-10 * ONE, 4 * ONE, t.section(0), TrackShape::ES_Left), -2 * ONE);
    EXPECT_EQ(lane.getDistanceToBorder(), 2 * ONE);
    EXPECT_EQ(lane.getDistanceToMiddle(), 10 * ONE);
    EXPECT_EQ(lane.getWidth(), 16 * ONE);
}

TEST_F(LaneTest, StartExitLapExitCountsOneLap) {
    LoadedTrack t(generate(trackgen::Options{}));
    const fx32 L = t.info.getTrackLength();
    LaneOnTrack lane;
    lane.init(t.section(0), ONE, 0);
    EXPECT_EQ(lane.mBeforeStartLine, 1);
    EXPECT_EQ(lane.mLapDistance, ONE);  // d - L while before the line: (L + f) - L
    ASSERT_TRUE(driveSections(lane, 1, ONE));
    ASSERT_EQ(lane.mSection, t.section(1));
    EXPECT_EQ(lane.mLapCount, 0);  // the first exit counts nothing
    EXPECT_EQ(lane.mBeforeStartLine, 0);
    EXPECT_EQ(lane.mLapDistance, t.section(1)->mStartDistance + lane.mForwardDistance);
    ASSERT_TRUE(driveSections(lane, 7, ONE));
    ASSERT_EQ(lane.mSection, t.section(0));
    EXPECT_EQ(lane.mLapCount, 0);
    EXPECT_EQ(lane.mLapDistance, L + lane.mForwardDistance);
    ASSERT_TRUE(driveSections(lane, 1, ONE));
    ASSERT_EQ(lane.mSection, t.section(1));
    EXPECT_EQ(lane.mLapCount, 1);
    EXPECT_EQ(lane.computeRealDriveDistance(), lane.mLapDistance + L);
    EXPECT_FALSE(lane.mWrongWay);
}

TEST_F(LaneTest, RingLapsBothWays) {
    LoadedTrack t(generate(trackgen::Options{}));
    const fx32 L = t.info.getTrackLength();
    for (bool reversed : {false, true}) {
        direction.set(reversed);
        for (int laps = 1; laps <= 3; ++laps) {
            LaneOnTrack lane;
            lane.init(t.section(0), t.section(0)->mLength / 2, ONE);
            // Leaving the start section laps + 1 times: the first exit counts nothing.
            ASSERT_TRUE(driveSections(lane, 8 * laps + 1, reversed ? -2 * ONE : 2 * ONE));
            EXPECT_EQ(lane.mSection, t.section(reversed ? 7 : 1));
            EXPECT_EQ(lane.mLapCount, laps) << reversed;
            EXPECT_FALSE(lane.mWrongWay) << reversed;
            EXPECT_EQ(lane.computeRealDriveDistance(), lane.mLapDistance + laps * L);
        }
    }
}

TEST_F(LaneTest, BackingOverTheLineBlocksTheNextLap) {
    LoadedTrack t(generate(trackgen::Options{}));
    LaneOnTrack lane;
    lane.init(t.section(0), t.section(0)->mLength - ONE, 0);
    ASSERT_TRUE(driveSections(lane, 1, ONE));
    ASSERT_EQ(lane.mSection, t.section(1));
    ASSERT_EQ(lane.mBeforeStartLine, 0);
    ASSERT_TRUE(driveSections(lane, 1, -ONE));  // back into the start section
    ASSERT_EQ(lane.mSection, t.section(0));
    EXPECT_EQ(lane.mBeforeStartLine, 1);
    EXPECT_TRUE(lane.mWrongWay);
    EXPECT_EQ(lane.mWrongWaySectionId, 1);
    ASSERT_TRUE(driveSections(lane, 1, ONE));  // forwards out of it again
    ASSERT_EQ(lane.mSection, t.section(1));
    EXPECT_EQ(lane.mLapCount, 0);
    EXPECT_FALSE(lane.mWrongWay);  // section 1 re-entered in the race direction
}

TEST_F(LaneTest, WrongWayClearsOnlyAtItsSection) {
    LoadedTrack t(generate(trackgen::Options{}));
    LaneOnTrack lane;
    lane.init(t.section(3), ONE, 0);
    ASSERT_TRUE(driveSections(lane, 2, -ONE));  // back through 2 into 1
    ASSERT_EQ(lane.mSection, t.section(1));
    EXPECT_TRUE(lane.mWrongWay);
    EXPECT_EQ(lane.mWrongWaySectionId, 3);  // where it began
    ASSERT_TRUE(driveSections(lane, 1, ONE));
    ASSERT_EQ(lane.mSection, t.section(2));
    EXPECT_TRUE(lane.mWrongWay);
    ASSERT_TRUE(driveSections(lane, 1, ONE));
    ASSERT_EQ(lane.mSection, t.section(3));
    EXPECT_FALSE(lane.mWrongWay);
    EXPECT_EQ(lane.mWrongWaySectionId, -1);
}

TEST_F(LaneTest, MovesWithoutLapCountingLeaveTheCount) {
    LoadedTrack t(generate(trackgen::Options{}));
    for (bool count : {false, true}) {
        LaneOnTrack lane;
        lane.init(t.section(0), t.section(0)->mLength - ONE, 0);
        lane.mBeforeStartLine = 0;
        lane.updateLaneOnTrack(2 * ONE, 0, True, True, Boolean(count));
        ASSERT_EQ(lane.mSection, t.section(1));
        EXPECT_EQ(lane.mLapCount, count ? 1 : 0);
        EXPECT_EQ(lane.mLapDistance, t.section(1)->mStartDistance + lane.mForwardDistance);
    }
}

TEST_F(LaneTest, RankAndMinimapDistancesWithRescale) {
    LoadedTrack t(generate(trackgen::Options{}));
    const fx32 L = t.info.getTrackLength();
    TrackSection* s = t.edit(3);
    s->mRankBase = s->mStartDistance + ONE;
    s->mRankScale = 3 * ONE / 2;
    s->mMinimapBase = s->mStartDistance;
    s->mMinimapScale = ONE / 2;
    LaneOnTrack lane;
    lane.setPosition(s, 5 * ONE, 0, True, True);
    EXPECT_EQ(lane.mBeforeStartLine, 0);
    int32_t d = s->mStartDistance + 5 * ONE;
    int32_t want = s->mRankBase + mulRef(d - s->mRankBase, s->mRankScale);
    EXPECT_EQ(lane.mLapDistance, want);
    EXPECT_EQ(lane.computeMinimapDistance(), s->mMinimapBase + mulRef(want - s->mMinimapBase, ONE / 2));
    lane.mLapCount = 2;
    EXPECT_EQ(lane.computeRankDistance(), s->mStartDistance + 2 * L + 5 * ONE);  // no rescale here
    // At the base itself any scale leaves the distance.
    lane.setPosition(s, ONE, 0, True, True);
    EXPECT_EQ(lane.mLapDistance, s->mRankBase);
}

TEST_F(LaneTest, ReversedDistancesMirrorTheTrack) {
    LoadedTrack t(generate(trackgen::Options{}));
    direction.set(true);
    const fx32 L = t.info.getTrackLength();
    const fx32 l0 = t.section(0)->mLength;
    LaneOnTrack lane;
    lane.setPosition(t.section(5), 0, 0, True, True);
    EXPECT_EQ(lane.mLapDistance, L - (t.section(5)->mStartDistance - l0));
    LaneOnTrack fresh;
    fresh.init(t.section(5), 0, 0);
    fresh.setPosition(t.section(0), 3 * ONE, 0, True, True);  // the start section keeps the mark
    EXPECT_EQ(fresh.mBeforeStartLine, 1);
    EXPECT_EQ(fresh.mLapDistance, (L + (l0 - 3 * ONE)) - L);
    lane.setPosition(t.section(0), 3 * ONE, 0, True, True);
    EXPECT_EQ(lane.mBeforeStartLine, 0);
    EXPECT_EQ(lane.mLapDistance, L + (l0 - 3 * ONE));
    lane.mLapCount = 1;
    EXPECT_EQ(lane.computeRankDistance(), L + (l0 - 3 * ONE));
    lane.setPosition(t.section(5), 2 * ONE, 0, True, True);
    lane.mLapCount = 1;
    EXPECT_EQ(lane.computeRankDistance(), (L - t.section(5)->mStartDistance) + L + (t.section(5)->mLength - 2 * ONE));
}

TEST_F(LaneTest, RespawnSearchFollowsTheRaceDirectionAndEnds) {
    trackgen::Options o;
    o.respawnEvery = 3;  // sections 0, 3 and 6
    LoadedTrack t(generate(o));
    LaneOnTrack lane;
    lane.init(t.section(3), ONE, 0);
    fx32 distance = 99;
    EXPECT_EQ(lane.findNextRespawnSection(distance), t.section(6));  // never the current one
    EXPECT_EQ(distance, 0);
    direction.set(true);
    EXPECT_EQ(lane.findNextRespawnSection(distance), t.section(0));
    direction.set(false);
    // A ring without respawn points: the search ends at the current section.
    trackgen::Options none;
    none.respawnEvery = 0;
    LoadedTrack bare(generate(none));
    LaneOnTrack lost;
    lost.init(bare.section(2), ONE, 0);
    const TrackSection* found = nullptr;
    std::string out = qzk_test::captureStdout([&] { found = lost.findNextRespawnSection(distance); });
    EXPECT_EQ(found, bare.section(2));
    EXPECT_NE(out.find("No respawn section ahead of section 2."), std::string::npos);
}

TEST_F(LaneTest, HistoryHoldsTheSectionsDrivenThrough) {
    LoadedTrack t(generate(trackgen::Options{}));
    TrackSectionHistory history(3);
    LaneOnTrack lane;
    lane.init(t.section(4), ONE, 0);
    fx32 distance = 0;
    EXPECT_EQ(lane.findPrevRespawnSection(distance), nullptr);  // no history
    lane.setSectionHistory(&history);
    EXPECT_EQ(history.get(0), t.section(4));
    EXPECT_EQ(history.get(1), t.section(3));
    EXPECT_EQ(history.get(2), t.section(2));
    EXPECT_EQ(lane.findPrevRespawnSection(distance), t.section(4));  // every second section respawns
    ASSERT_TRUE(driveSections(lane, 1, ONE));
    EXPECT_EQ(history.get(0), t.section(5));
    EXPECT_EQ(history.get(1), t.section(4));
    lane.initSectionHistory(nullptr);
    EXPECT_EQ(history.get(0), nullptr);
}

TEST_F(LaneTest, ResetClearsTheLapStateButNotThePlace) {
    LoadedTrack t(generate(trackgen::Options{}));
    LaneOnTrack lane;
    lane.init(t.section(2), ONE, ONE);
    lane.mLapCount = 2;
    lane.mRaceEnded = true;
    lane.mWrongWay = True;
    lane.mWrongWaySectionId = 4;
    lane.mBeforeStartLine = 0;
    lane.reset();
    EXPECT_EQ(lane.mLapCount, 0);
    EXPECT_FALSE(lane.mRaceEnded);
    EXPECT_FALSE(lane.mWrongWay);
    EXPECT_EQ(lane.mWrongWaySectionId, -1);
    EXPECT_EQ(lane.mBeforeStartLine, 1);
    EXPECT_EQ(lane.mSection, t.section(2));
    EXPECT_EQ(lane.mSideDistance, ONE);
}

TEST(LaneDeathTest, PlacingNeedsASection) {
    LaneOnTrack lane;
    EXPECT_DEATH(lane.init(nullptr, 0, 0), "section != __null");
    EXPECT_DEATH(lane.setPosition(nullptr, 0, 0, True, False), "section != __null");
}

TEST_F(LaneTest, CrossRoadSwitchesOnlyBeyondTheBorderAndAtMostTwice) {
    trackgen::Options o;
    o.crossRoad = true;  // section 8 crosses section 4
    LoadedTrack t(generate(o));
    TrackSection* road = t.edit(4);
    TrackSection* crossing = t.edit(8);
    // Both sections lead into themselves: a point outside both borders
    // would switch back and forth for ever.
    crossing->mPrevLeft = crossing->mPrevRight = crossing->mNextLeft = crossing->mNextRight = crossing;
    const fx32 f = road->mLength / 2;
    const fx32 b = LaneOnTrack::getCurrentMaxSideDist(f, road, TrackShape::ES_Right);
    LaneOnTrack lane;
    lane.init(road, f, 0);
    lane.updateLaneOnTrack(0, b, True, True, True);  // exactly on the border: stays
    EXPECT_EQ(lane.mSection, road);
    EXPECT_EQ(lane.mSideDistance, b);
    EXPECT_EQ(lane.mCrossRoadSwitches, 0);
    lane.updateLaneOnTrack(0, 1, True, True, True);  // just beyond it: onto the crossing
    EXPECT_EQ(lane.mSection, crossing);
    EXPECT_EQ(lane.mCrossRoadSwitches, 1);
    road->mPrevLeft = road->mPrevRight = road->mNextLeft = road->mNextRight = road;
    lane.init(road, f, 0);
    lane.updateLaneOnTrack(30 * ONE, 40 * ONE, True, True, True);  // far outside both
    EXPECT_EQ(lane.mCrossRoadSwitches, 2);
    EXPECT_EQ(lane.mSection, road);  // road, crossing, road
}

TEST_F(LaneTest, ASectionWithoutFacesKeepsTheLastGround) {
    LoadedTrack t(generate(straight(3)));
    TrackSection* bare = t.edit(1);
    bare->mFaceCount = 0;
    bare->mFaces = nullptr;
    LaneOnTrack lane;
    lane.init(t.section(0), 5 * ONE, ONE);
    const VORTriangle3D before = lane.mGroundTriangle;
    lane.setPosition(bare, 5 * ONE, 3 * ONE, True, False);
    EXPECT_EQ(lane.mSection, bare);
    // Only the neighbours' faces are tried; none holds the point, the triangle stays.
    EXPECT_EQ(lane.mGroundTriangle.mV0, before.mV0);
    EXPECT_EQ(lane.mGroundPosition.y, 0);
}

TEST_F(LaneTest, CapsulesChangeFrameBetweenSections) {
    LoadedTrack t(generate(straight(3)));
    LaneOnTrack lane;
    lane.init(t.section(1), 5 * ONE, -2 * ONE);  // on the left half
    Capsule2D c;
    c.init(ONE, ONE, ONE, False);
    c.mCenter = Vector2Fx(3 * ONE, 4 * ONE);
    // The member form takes the side distance on the lane's side (left).
    lane.transformToSection(c, t.section(2));
    EXPECT_EQ(c.mCenter.x, -3 * ONE);
    EXPECT_NEAR(c.mCenter.y, -6 * ONE, 2);
    // The static form takes it on the side of its sign.
    c.mCenter = Vector2Fx(3 * ONE, 4 * ONE);
    LaneOnTrack::transformToSection(c, t.section(1), t.section(2));
    EXPECT_EQ(c.mCenter.x, 3 * ONE);
    EXPECT_NEAR(c.mCenter.y, -6 * ONE, 2);
}

TEST_F(LaneTest, DeltaAngleMeasuresTheTurnIntoTheNextSection) {
    // The ring turns by 360/8 = 45 degrees at every joint, to the left of the
    // race direction: the turn is negative ahead, positive when backing.
    LoadedTrack t(generate(trackgen::Options{}));
    LaneOnTrack lane;
    lane.init(t.section(2), 10 * ONE, 0);
    lane.updateLaneOnTrack(ONE, 0, True, True, True);
    EXPECT_EQ(lane.mSection, t.section(2));
    EXPECT_NEAR(lane.mDeltaAngle / 4096.0, -45.0, 0.5);
    EXPECT_EQ(lane.mNextDirection, t.section(3)->mDirection);
    lane.updateLaneOnTrack(-ONE, 0, True, True, True);
    EXPECT_TRUE(lane.mReversed);
    EXPECT_EQ(lane.mNextDirection, -t.section(1)->mDirection);
    EXPECT_NEAR(lane.mDeltaAngle / 4096.0, 45.0, 0.5);
    // A move of nothing keeps the angle and the lane position.
    const fx32 angle = lane.mDeltaAngle;
    const Vector3Fx at = lane.mLanePosition;
    lane.updateLaneOnTrack(0, 0, True, True, True);
    EXPECT_EQ(lane.mDeltaAngle, angle);
    EXPECT_EQ(lane.mLanePosition, at);
}

namespace {
size_t countOf(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}
}  // namespace

// Lanes at the open ends of a straight road find no section beyond: each
// missing link is traced once per loaded track, however many lanes stand
// there and however often they move; a track loaded afresh traces it again.
TEST_F(LaneTest, AMissingLinkIsTracedOncePerTrack) {
    const std::string ahead = "ERROR: the next section ptr of Section 2 is null\n";
    const std::string behind = "ERROR: the prev section of Section 0 is NULL,\n";
    for (int load = 0; load < 2; ++load) {
        LoadedTrack t(generate(straight(3)));
        const std::string out = qzk_test::captureStdout([&] {
            for (int k = 0; k < 3; ++k) {
                // Moving ahead on the last section, and backing on the first.
                LaneOnTrack end;
                end.init(t.section(2), 2 * ONE, ONE);
                LaneOnTrack start;
                start.init(t.section(0), 2 * ONE, ONE);
                for (int step = 0; step < 4; ++step) {
                    end.updateLaneOnTrack(ONE / 8, ONE / 2, True, True, False);
                    start.updateLaneOnTrack(-ONE / 8, ONE / 2, True, True, False);
                }
            }
        });
        EXPECT_EQ(countOf(out, ahead), 1u) << "load " << load << ":\n" << out;
        EXPECT_EQ(countOf(out, behind), 1u) << "load " << load << ":\n" << out;
        EXPECT_EQ(countOf(out, "section ptr of Section 1 "), 0u) << out;
    }
}
