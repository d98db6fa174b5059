// Tests of the racing engine's frame timer: its initial counters, frame
// counting while stopped, and the debugging trap at every point where the
// timer would read a clock.
#include <gtest/gtest.h>

#include <csignal>

#include "RacingEngine/System/TickTimer.h"

namespace {

void expectInitial(const TickTimer& timer) {
    EXPECT_FALSE(timer.isRunning());
    EXPECT_EQ(timer.getAccumulatedTicks(), 0);
    EXPECT_EQ(timer.getFrameTicks(), 0);
    EXPECT_EQ(timer.getLastFrameTicks(), 0);
    EXPECT_EQ(timer.getSpeed(), 4096);  // 1.0
    EXPECT_EQ(timer.getFrameCount(), 0);
    EXPECT_TRUE(timer.isEnabled() == True);
}

TEST(TickTimer, StartsStoppedAtNormalSpeedAndEnabled) {
    expectInitial(gGameTimer);  // built at program start
    TickTimer local;
    expectInitial(local);
}

TEST(TickTimer, AStoppedTimerCountsFramesOnly) {
    TickTimer timer;
    for (int i = 1; i <= 3; ++i) {
        timer.update();
        EXPECT_EQ(timer.getFrameCount(), i);
    }
    timer.stop();
    EXPECT_FALSE(timer.isRunning());
    EXPECT_EQ(timer.getFrameCount(), 3);
    EXPECT_EQ(timer.getLastFrameTicks(), 0);
    EXPECT_EQ(timer.getFrameTicks(), 0);
    EXPECT_EQ(timer.getAccumulatedTicks(), 0);
}

// The trap ends the program at once, without a message.
TEST(TickTimerDeathTest, ClockReadsStopAtTheTrap) {
    TickTimer timer;
    timer.update();
    EXPECT_EXIT(timer.start(), testing::KilledBySignal(SIGABRT), "");
    EXPECT_EXIT(timer.reset(), testing::KilledBySignal(SIGABRT), "");
    EXPECT_EXIT(gGameTimer.start(), testing::KilledBySignal(SIGABRT), "");
    // Neither death touched this process's timer.
    EXPECT_FALSE(timer.isRunning());
    EXPECT_EQ(timer.getFrameCount(), 1);
}

}  // namespace
