// The play info of skinned figures advanced frame by frame, against
// positions worked by hand: a 10-key-frame action is 9.0 frames (36864)
// long, and at 15 frames/s a step of 1/32 s (128) moves 1920.
#include <gtest/gtest.h>

#include "RacingEngine/Model/AnimatedModel/AnimInfo.h"

using anim::AnimInfo;

namespace {

constexpr fx32 kLength = 36864;  // 10 key frames
constexpr fx32 kDt = 128;        // 1/32 s: (61440 x 128 + 2048) >> 12 = 1920

AnimInfo playing(uint32_t type) {
    AnimInfo info;
    info.reset(3, kLength);
    info.mFlags = (info.mFlags & 0xFFu) | type;
    return info;
}

TEST(AnimInfoTest, NormalPlayEndsInUpdateTwentyOnTheLastFrame) {
    AnimInfo info = playing(AnimInfo::kTypeNormal);
    for (int u = 1; u <= 19; ++u) {
        info.update(kDt);
        ASSERT_EQ(info.mPosition, 1920 * u) << "update " << u;
        ASSERT_FALSE(info.isEnded());
    }
    EXPECT_EQ(info.mFrame, 8);  // 36480 = 8.90625 frames
    EXPECT_EQ(info.mNextFrame, 9);
    EXPECT_EQ(info.mFraction, 36480 - 8 * 4096);
    info.update(kDt);
    EXPECT_EQ(info.mPosition, 36863);
    EXPECT_EQ(info.mFrame, 8);
    EXPECT_EQ(info.mNextFrame, 9);
    EXPECT_EQ(info.mFraction, 4095);
    EXPECT_EQ(info.mSpeed, 0);
    EXPECT_TRUE(info.isEnded());
    EXPECT_EQ(info.mFlags & AnimInfo::kPlaying, 0u);
    info.update(kDt);  // at speed 0 it stays
    EXPECT_EQ(info.mPosition, 36863);
}

TEST(AnimInfoTest, LoopWrapsPastNineFramesWithTheFlag) {
    AnimInfo info = playing(AnimInfo::kTypeLoop);
    for (int u = 1; u <= 19; ++u) info.update(kDt);
    EXPECT_EQ(info.mFlags & AnimInfo::kWrapped, 0u);
    info.update(kDt);  // 38400 - 36864: steps of 1920 never hit 36864 exactly
    EXPECT_EQ(info.mPosition, 1536);
    EXPECT_NE(info.mFlags & AnimInfo::kWrapped, 0u);
    EXPECT_EQ(info.mFrame, 0);
    EXPECT_EQ(info.mNextFrame, 1);
    EXPECT_EQ(info.mFraction, 1536);
    EXPECT_FALSE(info.isEnded());
    // A loop from a begin position wraps back to it.
    info = playing(AnimInfo::kTypeLoop);
    info.setBeginPosition(20000);
    info.update(4096);  // 1 s: 81440, then three spans of 36864 - 20000 = 16864
    EXPECT_EQ(info.mPosition, 20000 + 61440 - 3 * 16864);
}

// The loop step on its own loops a normal play and a held one: from 20000
// with begin 16384 a second (61440) wraps by spans of 36864 - 16384 =
// 20480 three times, to 20000; backward from 1000, one 1/32 s (1920) goes
// below 0 and comes back by one span (reverse: frames counted downward).
TEST(AnimInfoTest, TheLoopAtPositionStepLoopsWhateverThePlayType) {
    AnimInfo info = playing(AnimInfo::kTypeNormal);
    info.setBeginPosition(16384);
    info.mPosition = 20000;
    info.mHold = 1;
    info.updateLoopAtPosition(4096);
    EXPECT_EQ(info.mPosition, 20000 + 61440 - 3 * 20480);
    EXPECT_NE(info.mFlags & AnimInfo::kWrapped, 0u);
    EXPECT_EQ(info.mFlags & AnimInfo::kTypeMask, AnimInfo::kTypeNormal);
    EXPECT_FALSE(info.isEnded());
    EXPECT_EQ(info.mFrame, 4);  // 20000 = 4.88 frames
    EXPECT_EQ(info.mNextFrame, 5);

    info = playing(AnimInfo::kTypeBounce);
    info.setBeginPosition(16384);
    info.mReverse = 1;
    info.mPosition = 1000;
    info.updateLoopAtPosition(kDt);
    EXPECT_EQ(info.mPosition, 1000 - 1920 + 20480);
    EXPECT_EQ(info.mFrame, (19560 + 4096) >> 12);
    EXPECT_EQ(info.mNextFrame, info.mFrame - 1);
    EXPECT_EQ(info.mFraction, 4096 - (19560 & 4095));
}

TEST(AnimInfoTest, AOneFrameLoopHoldsAtItsBegin) {
    // Length 0: forward and backward loops find no span to wrap by.
    for (uint8_t reverse : {0, 1}) {
        AnimInfo info;
        info.reset(1, 0);
        info.setTypeLoop();
        info.mReverse = reverse;
        info.update(kDt);
        EXPECT_EQ(info.mPosition, 0) << int(reverse);
        EXPECT_NE(info.mFlags & AnimInfo::kWrapped, 0u);
    }
}

TEST(AnimInfoTest, BackwardLoopFromBeginZeroAddsTheSpan) {
    AnimInfo info = playing(AnimInfo::kTypeLoop);
    info.mReverse = 1;
    info.update(kDt);  // 0 - 1920 + 36864
    EXPECT_EQ(info.mPosition, 34944);
    EXPECT_NE(info.mFlags & AnimInfo::kWrapped, 0u);
    // Moving backward: frame (34944 + 4096) >> 12 = 9, next 8, fraction 4096 - 2176.
    EXPECT_EQ(info.mFrame, 9);
    EXPECT_EQ(info.mNextFrame, 8);
    EXPECT_EQ(info.mFraction, 4096 - (34944 & 4095));
    info.update(4096 * 3);  // 34944 - 184320 = -149376, plus 5 spans of 36864
    EXPECT_EQ(info.mPosition, -149376 + 5 * 36864);
}

TEST(AnimInfoTest, NormalPlayBackwardEndsAtZero) {
    AnimInfo info = playing(AnimInfo::kTypeNormal);
    info.mReverse = 1;
    info.mPosition = 3000;
    info.update(kDt);
    EXPECT_EQ(info.mPosition, 1080);
    EXPECT_EQ(info.mFraction, 4096 - 1080);
    EXPECT_FALSE(info.isEnded());
    info.update(kDt);
    EXPECT_EQ(info.mPosition, 0);
    EXPECT_TRUE(info.isEnded());
    EXPECT_EQ(info.mFraction, 4096);
    EXPECT_EQ(info.mFrame, 1);
    EXPECT_EQ(info.mNextFrame, 0);
}

TEST(AnimInfoTest, BounceTurnsAtBothEnds) {
    AnimInfo info = playing(AnimInfo::kTypeBounce);
    info.update(kDt);
    // The forward leg sets the fraction from the position like every other leg.
    EXPECT_EQ(info.mFraction, 1920);
    for (int u = 2; u <= 20; ++u) info.update(kDt);
    EXPECT_EQ(info.mPosition, kLength - 1);
    EXPECT_EQ(info.mBouncePhase, 1);
    EXPECT_NE(info.mFlags & AnimInfo::kTurned, 0u);
    EXPECT_FALSE(info.isEnded());
    info.update(kDt);  // now moving back
    EXPECT_EQ(info.mPosition, kLength - 1 - 1920);
    EXPECT_EQ(info.mFrame, ((kLength - 1 - 1920) >> 12) + 1);
    EXPECT_EQ(info.mFraction, 4096 - ((kLength - 1 - 1920) & 4095));
    for (int u = 0; u < 19; ++u) info.update(kDt);  // 34943 - 19 x 1920 = -1537
    EXPECT_EQ(info.mPosition, 0);
    EXPECT_EQ(info.mBouncePhase, 0);
    info.update(kDt);
    EXPECT_EQ(info.mPosition, 1920);
}

TEST(AnimInfoTest, ABounceTurnsOnlyAtTheEndItMovesTowards) {
    // At its begin with no time passing, a bounce moving forward does not turn.
    AnimInfo info = playing(AnimInfo::kTypeBounce);
    info.update(0);
    EXPECT_EQ(info.mBouncePhase, 0);
    EXPECT_EQ(info.mFlags & AnimInfo::kTurned, 0u);
    // Reversed, it bounces between 0 and its begin: first down to 0, then up.
    info.setBeginPosition(8192);
    info.mReverse = 1;
    for (int u = 0; u < 5; ++u) info.update(kDt);  // 8192 - 5 x 1920 < 0
    EXPECT_EQ(info.mPosition, 0);
    EXPECT_EQ(info.mBouncePhase, 1);
    info.update(kDt);
    EXPECT_EQ(info.mPosition, 1920);
    EXPECT_EQ(info.mFraction, 1920) << "moving up: the fraction from the position";
    for (int u = 0; u < 4; ++u) info.update(kDt);  // 9600 >= 8192
    EXPECT_EQ(info.mPosition, 8191);
    EXPECT_EQ(info.mBouncePhase, 0);
}

TEST(AnimInfoTest, GoBackReturnsToTheBeginAndEnds) {
    AnimInfo info = playing(AnimInfo::kTypeNormal);
    info.setBeginPosition(4096);
    for (int u = 0; u < 5; ++u) info.update(kDt);
    EXPECT_EQ(info.mPosition, 4096 + 5 * 1920);
    info.setGoBackState(1);
    EXPECT_TRUE(info.isGoingBack());
    info.update(kDt);
    EXPECT_EQ(info.mPosition, 4096 + 4 * 1920);
    // Moving back: frames (11776 + 4096) >> 12 = 3 and 2, fraction 4096 - 3584.
    EXPECT_EQ(info.mFrame, 3);
    EXPECT_EQ(info.mNextFrame, 2);
    EXPECT_EQ(info.mFraction, 512);
    for (int u = 0; u < 3; ++u) info.update(kDt);
    EXPECT_FALSE(info.isEnded());
    info.update(kDt);  // reaches the begin exactly
    EXPECT_EQ(info.mPosition, 4096);
    EXPECT_TRUE(info.isEnded());
    EXPECT_EQ(info.mSpeed, 0);
    EXPECT_EQ(info.mFlags & AnimInfo::kPlaying, 0u);
    // Forward again.
    info.setGoBackState(0);
    EXPECT_FALSE(info.isGoingBack());
    EXPECT_EQ(info.mSpeed, AnimInfo::kDefaultSpeed);
    info.update(kDt);
    EXPECT_EQ(info.mPosition, 4096 + 1920);
}

TEST(AnimInfoTest, GoBackWithReverseClimbsToTheBegin) {
    AnimInfo info = playing(AnimInfo::kTypeNormal);
    info.setBeginPosition(8192);
    info.mReverse = 1;
    info.mPosition = 8192 - 3000;
    info.setGoBackState(1);
    info.update(kDt);
    EXPECT_EQ(info.mPosition, 8192 - 1080);
    EXPECT_EQ(info.mFrame, 1);
    EXPECT_EQ(info.mNextFrame, 2);
    info.update(kDt);
    EXPECT_EQ(info.mPosition, 8192);
    EXPECT_TRUE(info.isEnded());
}

TEST(AnimInfoTest, HoldKeepsThePositionAndRefreshesTheFrames) {
    AnimInfo info = playing(AnimInfo::kTypeNormal);
    info.update(kDt);
    ASSERT_EQ(info.mFraction, 1920);
    info.mPosition = 4096;
    info.mHold = 1;
    info.update(kDt);
    EXPECT_EQ(info.mPosition, 4096);
    EXPECT_EQ(info.mFraction, 1920) << "held: the fraction stays";
    EXPECT_EQ(info.mFrame, 1);
    EXPECT_EQ(info.mNextFrame, 2);
    EXPECT_FALSE(info.isEnded());
}

TEST(AnimInfoTest, RateScalesTheStep) {
    AnimInfo info = playing(AnimInfo::kTypeNormal);
    info.mRate = 2048;
    info.update(kDt);  // 61440 x 0.5 = 30720; x 128 = 960
    EXPECT_EQ(info.mPosition, 960);
}

TEST(AnimInfoDeathTest, BeginPositionMustLieBeforeTheLength) {
    AnimInfo info = playing(AnimInfo::kTypeNormal);
    info.setBeginPosition(kLength - 1);
    EXPECT_EQ(info.mBegin, kLength - 1);
    EXPECT_EQ(info.mPosition, kLength - 1);
    EXPECT_DEATH(info.setBeginPosition(kLength), "0 <= _in && _in < mLength");
}

}  // namespace
