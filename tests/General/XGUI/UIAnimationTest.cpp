// Key-frame animation: interpolation and its pixel rounding, ending and
// looping, the state that lasts one update, keys that start late, sets of
// the same name and the queries on absent names.
#include <gtest/gtest.h>

#include <memory>

#include "General/XGUI/XGUIAnimation/UIAnimation.h"

namespace {

using namespace XGUI;

// Builds one heap key frame at the given time in seconds with the given x offset; opacity defaults
// to 1 and must stay within 0..1 or setOpacity stops.
UIAnimationFrame* key(double time, int x, double opacity = 1.0) {
    UIAnimationFrame* f = new UIAnimationFrame();
    f->setKeyTime(Fixed(time));
    f->setOpacity(Fixed(opacity));
    f->positionSize.x = static_cast<int16_t>(x);
    return f;
}

// A set of keys (time, x) named name, loop flag off.
UIAnimationSet* makeSet(const char* name, std::initializer_list<std::pair<double, int>> keys, int loop = 0) {
    // The vector is sized to exactly the number of keys, so each addFrame is expected to succeed.
    UIAnimationFrameVector v(static_cast<int>(keys.size()));
    for (const auto& k : keys) EXPECT_TRUE(v.addFrame(key(k.first, k.second)));
    UIAnimationSet* s = new UIAnimationSet();
    s->setName(name);
    s->setFrameVector(v);
    s->setLoop(loop);
    return s;
}

TEST(UIAnimationSetTest, LinearStepsDropPixelFractionsThenEndForOneUpdate) {
    std::unique_ptr<UIAnimationSet> s(makeSet("a", {{0.0, 0}, {1.0, 10}}));
    // A new set starts ended, and its total time is the last key's time: 1.0 s is 4096 raw.
    EXPECT_EQ(s->getState(), EASS_End);
    EXPECT_EQ(s->getTotalTime().raw(), 4096);
    s->begin();
    const int wantX[] = {2, 5, 7};
    // Steps of 1024 raw (0.25 s) put x at 2.5, 5 and 7.5; the fractions are dropped, giving 2, 5
    // and 7.
    for (int want : wantX) {
        s->update(Fixed::fromRaw(1024));
        EXPECT_EQ(s->getCurFrame().positionSize.x, want);
        EXPECT_EQ(s->getState(), EASS_Playing);
    }
    // The fourth step lands exactly on 1.0 s: the last key is taken, the time stays at 4096 and
    // the state is JustEnd for this update only, End on the next.
    s->update(Fixed::fromRaw(1024));
    EXPECT_EQ(s->getCurFrame().positionSize.x, 10);
    EXPECT_EQ(s->getState(), EASS_JustEnd);
    EXPECT_EQ(s->getTime().raw(), 4096);
    s->update(Fixed::fromRaw(1024));
    EXPECT_EQ(s->getState(), EASS_End);
}

TEST(UIAnimationSetTest, NegativeOffsetsRoundTowardMinusInfinity) {
    std::unique_ptr<UIAnimationSet> s(makeSet("a", {{0.0, 0}, {1.0, -10}}));
    s->begin();
    s->update(Fixed::fromRaw(1024));
    EXPECT_EQ(s->getCurFrame().positionSize.x, -3);  // -2.5 floored
}

TEST(UIAnimationSetTest, PassingTheEndResetsTheTimeAndCopiesTheLastKey) {
    std::unique_ptr<UIAnimationSet> s(makeSet("a", {{0.0, 0}, {1.0, 10}}));
    s->begin();
    // 5000 raw overshoots the 4096 end: unlike landing exactly on it, the time goes back to 0
    // while the frame holds the last key.
    s->update(Fixed::fromRaw(5000));
    EXPECT_EQ(s->getState(), EASS_JustEnd);
    EXPECT_EQ(s->getTime().raw(), 0);
    EXPECT_EQ(s->getCurFrame().positionSize.x, 10);
}

TEST(UIAnimationSetTest, LoopingWrapsAndKeepsPlaying) {
    std::unique_ptr<UIAnimationSet> s(makeSet("a", {{0.0, 0}, {1.0, 10}}, 1));
    s->begin();
    // Each step is 1638 raw; the third reaches 4914, past 4096, and wraps to 4914 - 4096 = 818
    // instead of ending.
    const int wantTime[] = {1638, 3276, 818};
    for (int want : wantTime) {
        s->update(Fixed::fromRaw(1638));
        EXPECT_EQ(s->getTime().raw(), want);
        EXPECT_EQ(s->getState(), EASS_Playing);
    }
}

TEST(UIAnimationSetTest, LoopingWithoutDurationEndsLikeAPlainSet) {
    // A single key gives zero length, so the loop flag cannot wrap and the set ends on its first
    // update with that key's x.
    std::unique_ptr<UIAnimationSet> s(makeSet("a", {{0.0, 4}}, 1));
    s->begin();
    s->update(Fixed::fromRaw(100));
    EXPECT_EQ(s->getState(), EASS_JustEnd);
    EXPECT_EQ(s->getCurFrame().positionSize.x, 4);
    s->update(Fixed::fromRaw(100));
    EXPECT_EQ(s->getState(), EASS_End);
}

TEST(UIAnimationSetTest, AFirstKeyAfterTheStartKeepsTheFrameAndSetsTheFlag) {
    std::unique_ptr<UIAnimationSet> s(makeSet("a", {{0.5, 6}, {1.0, 10}}));
    // Never played: the default frame stays.
    s->begin();
    // At 0.25 s the time is before the first key at 0.5 s, so no key is applied and the frame
    // stays default-built while the flag is set.
    s->update(Fixed::fromRaw(1024));
    EXPECT_EQ(s->getIsUseDefaultFirstFrame(), 1);
    EXPECT_EQ(s->getCurFrame(), UIAnimationFrame());
    // After end() the last key stays while the time is before the first key.
    s->end();
    EXPECT_EQ(s->getCurFrame().positionSize.x, 10);
    s->begin();
    s->update(Fixed::fromRaw(1024));
    EXPECT_EQ(s->getCurFrame().positionSize.x, 10);
    EXPECT_EQ(s->getIsUseDefaultFirstFrame(), 1);
    // Halfway between the keys at x 6 and 10: 6 + 4 x 0.5 = 8, and the flag clears.
    s->update(Fixed::fromRaw(2048));  // time 0.75: between the keys
    EXPECT_EQ(s->getIsUseDefaultFirstFrame(), 0);
    EXPECT_EQ(s->getCurFrame().positionSize.x, 8);
}

TEST(UIAnimationSetTest, EndingAndStatesFollowTheTable) {
    std::unique_ptr<UIAnimationSet> s(makeSet("a", {{0.0, 0}, {1.0, 10}}));
    // end() while playing gives JustEnd and a second end() gives End; while paused, update returns
    // true and the time does not move.
    s->begin();
    s->end();
    EXPECT_EQ(s->getState(), EASS_JustEnd);
    s->end();
    EXPECT_EQ(s->getState(), EASS_End);
    s->pause();
    EXPECT_EQ(s->getState(), EASS_Pause);
    EXPECT_TRUE(s->update(Fixed::fromRaw(100)));
    EXPECT_EQ(s->getTime().raw(), 0);
    s->setState(EASS_Playing);
    EXPECT_EQ(s->getState(), EASS_Playing);
}

TEST(UIAnimationSetTest, ASetWithoutFramesEndsWithoutReadingAFrame) {
    UIAnimationSet s;
    s.begin();
    s.end();
    // With no frames, neither end() nor update() changes the default frame.
    EXPECT_EQ(s.getCurFrame(), UIAnimationFrame());
    s.begin();
    s.update(Fixed::fromRaw(10));
    EXPECT_EQ(s.getCurFrame(), UIAnimationFrame());
}

TEST(UIAnimationFrameVectorTest, CopyTakesTheStoredFramesOnly) {
    UIAnimationFrameVector partial(4);
    EXPECT_TRUE(partial.addFrame(key(0.0, 1)));
    EXPECT_TRUE(partial.addFrame(key(0.5, 2)));
    UIAnimationFrameVector copy;
    // Assignment copies the capacity and the stored frames as new objects (different pointers);
    // slots past the count stay null.
    copy = partial;
    EXPECT_EQ(copy.capacity(), 4);
    EXPECT_EQ(copy.count(), 2);
    EXPECT_EQ(copy[1]->positionSize.x, 2);
    EXPECT_NE(copy[1], partial[1]);
    EXPECT_EQ(copy[2], nullptr);
    UIAnimationFrameVector full(1);
    EXPECT_TRUE(full.addFrame(key(0.0, 1)));
    UIAnimationFrame extra;
    // A vector of capacity 1 that already holds a frame refuses another and returns false.
    EXPECT_FALSE(full.addFrame(&extra));
}

TEST(UIAnimationFrameDeathTest, SettersRefuseOutOfRangeValues) {
    UIAnimationFrame f;
    // The assertion texts are matched as given, so rewording an assert breaks these checks; v[1]
    // is past the capacity of 1.
    EXPECT_DEATH(f.setKeyTime(Fixed::fromRaw(-1)), "keyTime >= 0");
    EXPECT_DEATH(f.setOpacity(Fixed::fromRaw(4097)), "opacity>= 0 && opacity <= REAL_ONE");
    EXPECT_DEATH(f.setOpacity(Fixed::fromRaw(-1)), "opacity>= 0 && opacity <= REAL_ONE");
    UIAnimationFrameVector v(1);
    EXPECT_DEATH(v[1], "false");
}

class UIAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Room for exactly three sets: two named "in" of different lengths (1 s to x 10, 0.5 s to
        // x 20) with a 0.5 s "pulse" between them.
        anim.setMaxSize(3);
        ASSERT_TRUE(anim.add(makeSet("in", {{0.0, 0}, {1.0, 10}})));
        ASSERT_TRUE(anim.add(makeSet("pulse", {{0.0, 100}, {0.5, 200}})));
        ASSERT_TRUE(anim.add(makeSet("in", {{0.0, 0}, {0.5, 20}})));
    }
    UIAnimation anim;
};

TEST_F(UIAnimationTest, AFullAnimationRefusesMoreSets) {
    UIAnimationSet extra;
    EXPECT_FALSE(anim.add(&extra));
    EXPECT_EQ(anim.getCount(), 3);
}

TEST_F(UIAnimationTest, SameNameSetsStartTogetherAndTheLaterOneReports) {
    // setActive(0) switches every set off, then both "in" sets are switched on together.
    anim.setActive(0);
    anim.setActive("in", 1);
    anim.setLoop("in", 0);
    EXPECT_TRUE(anim.isActive("in"));
    EXPECT_FALSE(anim.isActive("pulse"));
    // After 0.25 s the first "in" would be at x 2 (2.5 with the fraction dropped); the reported
    // frame is the later set's.
    anim.update(Fixed::fromRaw(1024));
    // The later active set's frame wins: 20 x 0.5.
    EXPECT_EQ(anim.getCurFrame().positionSize.x, 10);
    EXPECT_FALSE(anim.isEnd("in"));
    anim.update(Fixed::fromRaw(1024));  // the later set ends at 0.5, the first plays on
    // At 0.5 s the later "in" ends, and the name queries report it as ended although set 0 still
    // plays, so they follow the later set of that name.
    EXPECT_TRUE(anim.isJustEnd("in"));
    EXPECT_TRUE(anim.isEnd("in"));
    EXPECT_EQ(anim.getSet(0)->getState(), EASS_Playing);
    anim.update(Fixed::fromRaw(1024));
    EXPECT_FALSE(anim.isJustEnd("in"));  // just-ended lasts one update
    EXPECT_TRUE(anim.isEnd("in"));
    // The query over all sets is still false while set 0 plays.
    EXPECT_FALSE(anim.isEnd());
}

TEST_F(UIAnimationTest, AbsentNamesAreEndedButNeverJustEnded) {
    // An unknown name counts as ended but never as just ended, existing or active, also on an
    // animation with no sets.
    EXPECT_TRUE(anim.isEnd("none"));
    EXPECT_FALSE(anim.isJustEnd("none"));
    EXPECT_FALSE(anim.isExist("none"));
    EXPECT_FALSE(anim.isActive("none"));
    EXPECT_TRUE(anim.isExist("pulse"));
    UIAnimation empty;
    EXPECT_TRUE(empty.isEnd());
    EXPECT_TRUE(empty.isEnd("in"));
    EXPECT_FALSE(empty.isJustEnd("in"));
}

TEST_F(UIAnimationTest, DeactivatingEndsEverySetAtItsLastKey) {
    // Switching off after switching on drives each set through end(): JustEnd, flag 0 and the
    // frame at its last key, x 200 for "pulse".
    anim.setActive(1);
    anim.setActive(0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(anim.getSet(i)->getState(), EASS_JustEnd);
        EXPECT_EQ(anim.getActiveFlag(i), 0);
    }
    EXPECT_EQ(anim.getSet(1)->getCurFrame().positionSize.x, 200);
    EXPECT_TRUE(anim.isEnd());
}

TEST(UIAnimationDeathTest, IndexQueriesAndNullSetsStop) {
    UIAnimation anim;
    anim.setMaxSize(1);
    // Room for one set but none added, so index 0 is invalid.
    EXPECT_DEATH(anim.isEnd(0), "Index invalid!");
    EXPECT_DEATH(anim.add(nullptr), "set != __null");
    UIAnimationSet s;
    EXPECT_DEATH(s.setName(nullptr), "name");
}

}  // namespace
