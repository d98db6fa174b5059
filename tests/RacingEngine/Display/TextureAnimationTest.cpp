// Display-list texture animation alone: palette stepping in its three loop
// modes, zero intervals and extents, event steps, ranges and resets.
#include <gtest/gtest.h>

#include <vector>

#include "RacingEngine/Display/DisplayList.h"
#include "RacingEngine/Display/NTTexture.h"
#include "RacingEngine/Display/TextureAnimationManager.h"

namespace {

using TextureAnimation::UPDATE_EVENT;
using TextureAnimation::UPDATE_TIME;

// Four palettes at addresses 100, 200, 300, 400, plus a display list over a header beginning
// "DSPL" with the rest zero. kind, loopMode and interval pick the animation under test.
struct Fixture {
    Fixture(int kind, int loopMode, fx32 interval) {
        texture.mNumPalette = 4;
        texture.mPaletteAddresses = new uint32_t[4]{100, 200, 300, 400};
        texture.mPaletteAnimationKind = kind;
        texture.mLoopMode = loopMode;
        texture.mFrameInterval = interval;
    }
    // blob is declared before list so it is initialised before list is built from it.
    const uint8_t blob[DisplayList::kHeaderSize] = {'D', 'S', 'P', 'L'};
    DisplayList list{blob};
    NTTexture texture;
    TextureAnimationManager manager;
};

TEST(TextureAnimation, PaletteLoopModes) {
    struct Case {
        int loopMode;
        std::vector<int> frames;  // after each one-second step over palettes 0..3
    };
    // With interval 4096 (one second in 20.12), each update advances one palette. Mode 0 wraps 3
    // to 0, mode 1 turns back at 3 and at 0, and mode 2 stays on 3.
    const Case cases[] = {{0, {1, 2, 3, 0, 1, 2}}, {1, {1, 2, 3, 2, 1, 0, 1, 2}}, {2, {1, 2, 3, 3, 3}}};
    for (const Case& c : cases) {
        Fixture f(1, c.loopMode, 4096);
        f.manager.registerAnimation(&f.list, &f.texture, 2, UPDATE_TIME, 0, -1);
        ASSERT_EQ(f.manager.getCount(), 1);
        EXPECT_EQ(f.manager.connection(UPDATE_TIME, 0).mEndPalette, 3) << "-1 means the last palette";
        for (size_t k = 0; k < c.frames.size(); ++k) {
            f.manager.update(4096);
            EXPECT_EQ(f.manager.connection(UPDATE_TIME, 0).mFrame, c.frames[k]) << "mode " << c.loopMode << " step " << k;
        }
        // 12388 is three intervals plus 100, so three frames pass and 100 is left in mTimer.
        f.manager.update(3 * 4096 + 100);  // several intervals in one step keep the remainder
        EXPECT_EQ(f.manager.connection(UPDATE_TIME, 0).mTimer, 100);
        // After reset the test expects frame 0 and step 1. Palette 3 reads address 400, and index
        // 4, past the four palettes, reads 0.
        f.manager.reset();
        EXPECT_EQ(f.manager.connection(UPDATE_TIME, 0).mFrame, 0);
        EXPECT_EQ(f.manager.connection(UPDATE_TIME, 0).mStep, 1);
        EXPECT_EQ(f.manager.connection(UPDATE_TIME, 0).paletteAddress(3), 400u);
        EXPECT_EQ(f.manager.connection(UPDATE_TIME, 0).paletteAddress(4), 0u);
    }
}

TEST(TextureAnimation, ZeroIntervalOrExtentHoldsTheFrame) {
    Fixture palette(1, 0, 0);
    // Interval 0 with a time step: the frame is expected to stay at 0.
    palette.manager.registerAnimation(&palette.list, &palette.texture, 0, UPDATE_TIME, 1, 2);
    palette.manager.update(4096);  // would never end without the guard
    EXPECT_EQ(palette.manager.connection(UPDATE_TIME, 0).mFrame, 0);

    // Scroll kind: with height 8, mScrollRange 4096 gives an extent of 8 rows. Three one-second
    // steps at speed 3 reach 9, which wraps to 1.
    Fixture scroll(2, 0, 4096);
    scroll.texture.mHeight = 8;
    scroll.texture.mScrollRange = 0;  // extent 0
    scroll.texture.mScrollSpeed = 3;
    scroll.manager.registerAnimation(&scroll.list, &scroll.texture, 0, UPDATE_TIME, 0, 0);
    scroll.manager.update(4096);
    EXPECT_EQ(scroll.manager.connection(UPDATE_TIME, 0).mFrame, 0);
    scroll.texture.mScrollRange = 4096;  // extent 8 rows
    for (int k = 0; k < 3; ++k) scroll.manager.update(4096);
    EXPECT_EQ(scroll.manager.connection(UPDATE_TIME, 0).mFrame, 9 % 8) << "wrapped by the extent";
}

TEST(TextureAnimation, EventStepsOnlyEventZero) {
    Fixture f(1, 1, 4096);
    f.manager.registerAnimation(&f.list, &f.texture, 0, UPDATE_EVENT, 0, 3);
    // Event 1 is ignored; only EVENT_DEFAULT advances an event connection.
    f.manager.handleEvent(TextureAnimation::Event(1), 0);
    EXPECT_EQ(f.manager.connection(UPDATE_EVENT, 0).mFrame, 0);
    // Mode 1 over palettes 0..3 turns back at both ends.
    const int want[] = {1, 2, 3, 2, 1, 0, 1};
    for (int w : want) {
        f.manager.handleEvent(TextureAnimation::EVENT_DEFAULT, 0);
        EXPECT_EQ(f.manager.connection(UPDATE_EVENT, 0).mFrame, w);
    }
    f.manager.update(4096 * 10);  // time does not drive event connections
    EXPECT_EQ(f.manager.connection(UPDATE_EVENT, 0).mFrame, 1);
    // resetAnimation on this list and mode puts the frame back at 0; clearAll then drops the
    // connection.
    f.manager.resetAnimation(&f.list, UPDATE_EVENT);
    EXPECT_EQ(f.manager.connection(UPDATE_EVENT, 0).mFrame, 0);
    f.manager.clearAll();
    EXPECT_EQ(f.manager.getCount(), 0);
}

// Palette 4 is out of range for four palettes, and update mode 2 is past UPDATE_NUM. The patterns
// escape the parentheses for the regex match.
TEST(TextureAnimation, RangeAssertions) {
    Fixture f(1, 0, 4096);
    EXPECT_DEATH(f.manager.registerAnimation(&f.list, &f.texture, 0, UPDATE_TIME, 4, -1),
                 "startPalette >= 0 && startPalette < mTexture->getNumPalette\\(\\)");
    EXPECT_DEATH(f.manager.registerAnimation(&f.list, &f.texture, 0, UPDATE_TIME, 0, 4),
                 "endPalette >= 0 && endPalette < mTexture->getNumPalette\\(\\)");
    EXPECT_DEATH(f.manager.registerAnimation(&f.list, &f.texture, 0, TextureAnimation::UpdateMode(2), 0, 1),
                 "updateMode >= 0 && updateMode < TextureAnimation::UPDATE_NUM");
}

}  // namespace
