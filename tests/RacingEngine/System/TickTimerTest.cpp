// Tests of the racing engine's frame timer counters.
#include <gtest/gtest.h>

#include "RacingEngine/System/TickTimer.h"

namespace {

TEST(TickTimer, StartsStoppedAtNormalSpeedAndEnabled) {
    for (const TickTimer* t : {static_cast<const TickTimer*>(&gGameTimer), static_cast<const TickTimer*>(nullptr)}) {
        TickTimer local;
        const TickTimer& timer = t ? *t : local;
        EXPECT_FALSE(timer.isRunning());
        EXPECT_EQ(timer.getAccumulatedTicks(), 0);
        EXPECT_EQ(timer.getFrameTicks(), 0);
        EXPECT_EQ(timer.getLastFrameTicks(), 0);
        EXPECT_EQ(timer.getSpeed(), 4096);
        EXPECT_EQ(timer.getFrameCount(), 0);
        EXPECT_TRUE(timer.isEnabled() == True);
    }
}

TEST(TickTimer, CountsFramesAndKeepsRunningState) {
    TickTimer timer;
    timer.update();
    timer.update();
    EXPECT_EQ(timer.getFrameCount(), 2);  // counted while stopped too
    timer.start();
    EXPECT_TRUE(timer.isRunning());
    timer.start();  // already running: nothing changes
    timer.update();
    EXPECT_EQ(timer.getFrameCount(), 3);
    EXPECT_EQ(timer.getLastFrameTicks(), 0);
    timer.stop();
    EXPECT_FALSE(timer.isRunning());
    timer.start();
    timer.reset();
    EXPECT_FALSE(timer.isRunning());
    EXPECT_EQ(timer.getFrameCount(), 0);
    EXPECT_TRUE(timer.isEnabled() == True);
}

}  // namespace
