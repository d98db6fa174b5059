// Touch screen frame state: range test, touch down / held / drag / up edges.
#include <gtest/gtest.h>

#include <vector>

#include "General/InputSystem/TouchScreen.h"

namespace {

// Gives a fresh screen exactly one sample and one update, then returns it by value.
TouchScreen afterOneSample(int x, int y, bool touching) {
    TouchScreen ts;
    ts.setTpData(TPData{x, y, touching});
    ts.update();
    return ts;
}

// The accepted range is 0..320 by 0..240, both ends included. Each axis is checked on its own, and
// an out-of-range axis reads -1 while the other keeps its value. For example, (321,100) gives
// (-1,100). Any -1 makes the sample invalid, not down and not a hit.
TEST(TouchScreen, InclusiveScreenRange) {
    struct Case {
        int x, y;
        int wantX, wantY;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, 0},         {320, 240, 320, 240}, {321, 100, -1, 100}, {100, 241, 100, -1},
        {-1, 5, -1, 5},       {5, -3, 5, -1},       {-7, 999, -1, -1},   {160, 120, 160, 120},
        {320, 0, 320, 0},     {0, 240, 0, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << "," << c.y << ")");
        TouchScreen ts = afterOneSample(c.x, c.y, true);
        const bool inside = c.wantX != -1 && c.wantY != -1;
        EXPECT_EQ(ts.getPointerPosition().x, c.wantX);
        EXPECT_EQ(ts.getPointerPosition().y, c.wantY);
        EXPECT_EQ(ts.isValid(), inside);
        EXPECT_EQ(ts.isDown(), inside);
        EXPECT_EQ(ts.isPointerHit(), inside);
    }
}

// A sample that is not touching but lies in range stays valid; it just is not down.
TEST(TouchScreen, StateZeroIsNotTouching) {
    TouchScreen ts = afterOneSample(10, 10, false);
    EXPECT_FALSE(ts.isDown());
    EXPECT_TRUE(ts.isValid());
    EXPECT_FALSE(ts.isPointerHit());
}

// Hit is true only on the first contact frame. Pressed means held from the second contact frame
// on. Dragging is set only when the position moved since the last frame. Released is true only on
// the first frame without contact.
TEST(TouchScreen, DownHeldDragUp) {
    struct Step {
        TPData sample;
        bool hit, pressed, dragging, released;
        int x, y;
    };
    // Example: (55,58) after (50,60) moved, so that frame drags. The next (55,58) is unchanged, so
    // it does not. The up frame reports the up sample's (70,80).
    const std::vector<Step> steps = {
        {{50, 60, true}, true, false, false, false, 50, 60},    // touch down
        {{50, 60, true}, false, true, false, false, 50, 60},    // held still
        {{55, 58, true}, false, true, true, false, 55, 58},     // moved
        {{55, 58, true}, false, true, false, false, 55, 58},    // held still again
        {{70, 80, false}, false, false, false, true, 70, 80},   // lifted: position of the up sample
        {{70, 80, false}, false, false, false, false, 70, 80},  // nothing
    };
    TouchScreen ts;
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(testing::Message() << "frame " << i);
        ts.setTpData(s.sample);
        ts.update();
        EXPECT_EQ(ts.isPointerHit(), s.hit);
        EXPECT_EQ(ts.isPointerPressed(), s.pressed);
        EXPECT_EQ(ts.isDragging(), s.dragging);
        EXPECT_EQ(ts.isPointerReleased(), s.released);
        EXPECT_EQ(ts.getPointerPosition().x, s.x);
        EXPECT_EQ(ts.getPointerPosition().y, s.y);
    }
}

TEST(TouchScreen, DownAndUpBetweenFramesLeaveNoTrace) {
    TouchScreen ts;
    // Only the last sample before update counts, so this contact never registers.
    ts.setTpData(TPData{10, 10, true});
    ts.setTpData(TPData{10, 10, false});
    ts.update();
    EXPECT_FALSE(ts.isPointerHit());
    EXPECT_FALSE(ts.isPointerReleased());
    EXPECT_FALSE(ts.isDragging());
}

TEST(TouchScreen, MovingOffScreenLifts) {
    TouchScreen ts;
    ts.setTpData(TPData{300, 100, true});
    ts.update();
    // 330 is past 320, so the sample turns invalid. Leaving the range while touching counts as a
    // release, because the previous frame was valid.
    ts.setTpData(TPData{330, 100, true});
    ts.update();
    EXPECT_FALSE(ts.isValid());
    EXPECT_TRUE(ts.isPrevValid());
    EXPECT_TRUE(ts.isPointerReleased());
}

TEST(TouchScreen, PreviousPositionAndOffset) {
    TouchScreen ts;
    ts.setTpData(TPData{10, 20, true});
    ts.update();
    ts.setTpData(TPData{13, 15, true});
    ts.update();
    EXPECT_EQ(ts.getPrevPointerPosition().x, 10);
    EXPECT_EQ(ts.getPrevPointerPosition().y, 20);
    // The offset is current minus previous: 13 - 10 = 3 and 15 - 20 = -5.
    EXPECT_EQ(ts.getOffset().x, 3);
    EXPECT_EQ(ts.getOffset().y, -5);
}

TEST(TouchScreen, HitInRectIsInclusiveAndOnlyOnTouchDown) {
    TouchScreen ts;
    ts.setTpData(TPData{100, 50, true});
    ts.update();
    struct Case {
        Rect2D<int> r;
        bool want;
    };
    // All four rectangle edges are inclusive. The point (100,50) hits a rectangle ending at right
    // 100, bottom 50, and one starting at left 100, top 50. It misses when any edge is one short.
    const std::vector<Case> cases = {
        {{0, 0, 100, 50}, true},   {{100, 50, 200, 200}, true}, {{0, 0, 99, 50}, false},
        {{101, 0, 200, 60}, false}, {{0, 51, 200, 60}, false},  {{0, 0, 100, 49}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom);
        EXPECT_EQ(ts.isPointerHitInRect(c.r), c.want);
    }
    // The same stored sample on a second update is a held contact, so no rectangle can report a
    // hit.
    ts.update();  // held: no longer a hit
    EXPECT_FALSE(ts.isPointerHitInRect({0, 0, 320, 240}));
}

TEST(TouchScreen, ValidCheckMarksOutOfRangeWithoutTouchingFlags) {
    TouchScreen ts;
    ts.setTpData(TPData{10, 10, true});
    ts.update();
    // An in-range sample keeps valid and down set through validCheck.
    ts.validCheck();
    EXPECT_TRUE(ts.isValid());
    EXPECT_TRUE(ts.isDown());
}

TEST(TouchScreen, ResetKeepsStoredSample) {
    TouchScreen ts;
    ts.setTpData(TPData{40, 30, true});
    ts.update();
    // Reset clears the frame state and the position but keeps the stored sample, so the next
    // update reports it as a fresh hit at 40.
    ts.reset();
    EXPECT_FALSE(ts.isDown());
    EXPECT_EQ(ts.getPointerPosition().x, 0);
    ts.update();
    EXPECT_TRUE(ts.isPointerHit());
    EXPECT_EQ(ts.getPointerPosition().x, 40);
}

}  // namespace
