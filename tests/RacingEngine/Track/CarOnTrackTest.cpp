// Kart on track: capsules follow the lane; border hits and pushes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "RacingEngine/Track/CarOnTrack.h"
#include "TrackFixture.h"

using namespace trk;

class CarOnTrackTest : public ::testing::Test {
protected:
    CarOnTrackTest() : track(generate(options())) {}
    static trackgen::Options options() {
        trackgen::Options o;
        o.ring = false;
        o.sections = 3;
        o.length = 10.0;
        o.borders = true;  // both borders run square along the road at 8.0
        return o;
    }
    // A kart of capsule 1.0 front and back, radius 1.0, at (f, s) of section 0.
    CarOnTrack& place(fx32 f, fx32 s) {
        kart.setCapsuleParameters(ONE, ONE, ONE, False);
        kart.init(track.section(0), f, s);
        kart.mCapsule.update(kart.mCapsule.mCenter, Vector2Fx(0, ONE));  // facing along the road
        return kart;
    }

    RaceDirection direction{false};
    LoadedTrack track;
    CarOnTrack kart;
};

TEST_F(CarOnTrackTest, TheCapsuleFollowsTheLaneAndKeepsThePreviousFrame) {
    CarOnTrack fresh;
    EXPECT_EQ(fresh.mCapsule.mRadius, 5 * ONE);
    EXPECT_EQ(fresh.mCapsule.mFrontLength, 5 * ONE);
    place(2 * ONE, ONE);
    EXPECT_EQ(kart.mCapsule.mCenter, Vector2Fx(ONE, 2 * ONE));
    EXPECT_EQ(kart.mCapsule.mFront, Vector2Fx(ONE, 3 * ONE));
    EXPECT_EQ(kart.mLastCapsule.mCenter, Vector2Fx(ONE, 2 * ONE));
    Angle ahead(0);
    EXPECT_EQ(kart.updateCarOnTrack(3 * ONE, ahead, True, True), 0);
    EXPECT_EQ(kart.mCapsule.mCenter, Vector2Fx(ONE, 5 * ONE));
    EXPECT_EQ(kart.mCapsule.mFront, Vector2Fx(ONE, 6 * ONE));  // the points follow the centre
    EXPECT_EQ(kart.mLastCapsule.mCenter, Vector2Fx(ONE, 2 * ONE));
    kart.updateCarOnTrack(Vector3Fx(ONE, ONE, 0), False);  // same frame: the previous capsule stays
    EXPECT_EQ(kart.mCapsule.mCenter, Vector2Fx(2 * ONE, 6 * ONE));
    EXPECT_EQ(kart.mLastCapsule.mCenter, Vector2Fx(ONE, 2 * ONE));
}

TEST_F(CarOnTrackTest, AParallelBorderPushesSquareToItByRadiusMinusDistance) {
    // The push heading comes from the arc cosine of the border direction,
    // which the angle table gives as a whisker off 90 degrees: the side
    // move is exact, the forward one stays below a hundredth.
    const int same = gAcosIdx(ONE);
    struct Case {
        fx32 side;
        int hit;
        fx32 after;
    } cases[] = {
        {fx(7.5), 1, 7 * ONE},     // 0.5 from the right border: pushed left by 0.5
        {fx(-7.5), -1, -7 * ONE},  // the same on the left, pushed right
        {fx(7.25), 1, 7 * ONE},
        {fx(9.5), 1, 7 * ONE},  // centre beyond the border: pushed back although the segment test misses
        {fx(6.5), 0, fx(6.5)},  // farther than the radius: no hit
    };
    for (const Case& c : cases) {
        place(5 * ONE, c.side);
        Segment2D border;
        EXPECT_EQ(kart.checkBorderCollision(border), c.hit) << c.side;
        EXPECT_EQ(kart.mBorderHit, c.hit);
        EXPECT_EQ(kart.mLane.mSideDistance, c.after) << c.side;
        EXPECT_NEAR(kart.mLane.mForwardDistance, 5 * ONE, std::abs(c.after - c.side) / 64 + 1) << c.side;
        if (c.hit != 0) {
            EXPECT_EQ(border.mStart.x, c.side > 0 ? 8 * ONE : -8 * ONE);
            // Capsule and border run the same way; the left side mirrors the angle.
            EXPECT_EQ(kart.mBorderAngle, c.hit > 0 ? same : (0x10000 - same) & 0xFFFF);
        }
    }
}

TEST_F(CarOnTrackTest, NoBorderFlagNoHit) {
    track.edit(0)->mFlags = 0;
    place(5 * ONE, 12 * ONE);  // far outside
    Segment2D border;
    EXPECT_EQ(kart.checkBorderCollision(border), 0);
    EXPECT_EQ(kart.mLane.mSideDistance, 12 * ONE);
    track.edit(0)->mFlags = TrackSection::EF_LeftBorder;  // only the other side stops
    EXPECT_EQ(kart.checkBorderCollision(border), 0);
}

TEST_F(CarOnTrackTest, ARightHitInAJumpBeforeALandingIsIgnored) {
    track.edit(0)->mFlags |= TrackSection::EF_Jump;
    track.edit(1)->mFlags |= TrackSection::EF_AfterJump;
    place(5 * ONE, fx(7.5));
    Segment2D border;
    EXPECT_EQ(kart.checkBorderCollision(border), 0);
    EXPECT_EQ(kart.mLane.mSideDistance, fx(7.5));
    place(5 * ONE, fx(-7.5));  // the left border still holds
    EXPECT_EQ(kart.checkBorderCollision(border), -1);
    EXPECT_EQ(kart.mLane.mSideDistance, -7 * ONE);
}

TEST_F(CarOnTrackTest, ABorderOfNoLengthGivesNoPush) {
    place(5 * ONE, fx(9.5));
    TrackSection* s = track.edit(0);
    s->mRightBorderLength = 0;
    s->mRightBorderEnd = 8 * ONE;  // the border collapses onto its start point
    Segment2D border;
    EXPECT_EQ(kart.checkBorderCollision(border), 0);
    EXPECT_EQ(kart.mLane.mSideDistance, fx(9.5));
}

TEST_F(CarOnTrackTest, SectionFlagQuestions) {
    place(5 * ONE, 0);
    TrackSection* s = track.edit(0);
    struct Case {
        uint16_t flags;
        bool snow, jump, fall, tunnel, cross;
    } cases[] = {
        {0, false, false, false, false, false},
        {0x400, true, false, false, false, false},
        {0x8, false, true, false, false, false},
        {0x1000, false, false, true, false, false},
        {0x1000 | 0x10, false, false, true, false, false},
        {0x1000 | 0x30, false, false, false, false, false},
        {0x1, false, false, false, true, false},
        {0x800, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        s->mFlags = c.flags;
        EXPECT_EQ(static_cast<bool>(kart.isSnowBoard()), c.snow) << c.flags;
        EXPECT_EQ(static_cast<bool>(kart.isCurrentSectionJump()), c.jump) << c.flags;
        EXPECT_EQ(static_cast<bool>(kart.canFall()), c.fall) << c.flags;
        EXPECT_EQ(static_cast<bool>(kart.isCurrentSectionTunnel()), c.tunnel) << c.flags;
        EXPECT_EQ(static_cast<bool>(kart.isCurrentSectionCrossRoad()), c.cross) << c.flags;
    }
    track.edit(1)->mFlags = 0x8;
    EXPECT_TRUE(kart.isNextSectionJump());
    kart.mBorderHit = 1;
    kart.reset();
    EXPECT_EQ(kart.mBorderHit, 0);
}
