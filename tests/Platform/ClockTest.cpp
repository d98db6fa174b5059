// The stand-in clock: virtual time moves only when advanced or slept, and
// readings never go backwards across a change of mode; only a restart between
// test cases starts it anew.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>

#include "Platform/Control/Clock.h"
#include "Platform/KernelMPI.h"

using Ossivant::Vesk::CKernelMPI;

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { Platform::Clock::setVirtual(false); }
};

TEST_F(ClockTest, VirtualTimeMovesOnlyWhenAdvancedOrSlept) {
    Platform::Clock::setVirtual(true);
    CKernelMPI kernel;
    uint64_t t0 = kernel.GetElapsedTimeAsUSecs();
    EXPECT_EQ(kernel.GetElapsedTimeAsUSecs(), t0);
    Platform::Clock::advance(1234567);
    EXPECT_EQ(kernel.GetElapsedTimeAsUSecs(), t0 + 1234567);
    EXPECT_EQ(kernel.GetElapsedTimeAsMSecs(), static_cast<uint32_t>((t0 + 1234567) / 1000));
    kernel.TaskSleep(200);
    EXPECT_EQ(kernel.GetElapsedTimeAsUSecs(), t0 + 1234567 + 200000);
}

TEST_F(ClockTest, ReadingsAreMonotonicAcrossModeChanges) {
    CKernelMPI kernel;
    uint64_t last = kernel.GetElapsedTimeAsUSecs();
    for (int i = 0; i < 6; ++i) {
        Platform::Clock::setVirtual(i % 2 == 0);
        Platform::Clock::advance(5000000);  // only counts in virtual mode
        uint64_t now = kernel.GetElapsedTimeAsUSecs();
        EXPECT_GE(now, last) << "step " << i;
        last = now;
    }
}

TEST_F(ClockTest, AdvanceIsIgnoredInRealMode) {
    Platform::Clock::setVirtual(false);
    CKernelMPI kernel;
    uint64_t before = kernel.GetElapsedTimeAsUSecs();
    Platform::Clock::advance(3600ull * 1000000ull);
    EXPECT_LT(kernel.GetElapsedTimeAsUSecs() - before, 3600ull * 1000000ull);
}

// The calendar: the system's date in real mode; in virtual mode the fixed
// start date (2026-01-01 00:00:00 UTC) plus the virtual time in whole seconds.
TEST_F(ClockTest, CalendarFollowsTheVirtualClock) {
    CKernelMPI kernel;
    Platform::Clock::setVirtual(false);
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    const int64_t real = kernel.GetCalendarTimeAsSecs();
    EXPECT_GE(real, before);
    EXPECT_LE(real, static_cast<int64_t>(std::time(nullptr)));

    Platform::Clock::setVirtual(true);
    // Whole seconds of the virtual reading, so a second boundary is crossed below.
    Platform::Clock::advance(1000000u - kernel.GetElapsedTimeAsUSecs() % 1000000u);
    const int64_t seconds = static_cast<int64_t>(kernel.GetElapsedTimeAsUSecs() / 1000000u);
    EXPECT_EQ(kernel.GetCalendarTimeAsSecs(), int64_t{1767225600} + seconds);
    Platform::Clock::advance(999999);
    EXPECT_EQ(kernel.GetCalendarTimeAsSecs(), int64_t{1767225600} + seconds);
    Platform::Clock::advance(1);
    EXPECT_EQ(kernel.GetCalendarTimeAsSecs(), int64_t{1767225600} + seconds + 1);
}

// A restart (between test cases) takes the clock back to where a program's
// first case finds it, in the mode it is in: virtual time at 0 (and the
// calendar at the fixed start date), real time counting from the restart.
TEST_F(ClockTest, ARestartStartsTheClockAnewInItsMode) {
    CKernelMPI kernel;
    Platform::Clock::setVirtual(true);
    Platform::Clock::advance(90u * 1000000u);
    ASSERT_GE(kernel.GetElapsedTimeAsUSecs(), 90u * 1000000u);
    Platform::Clock::restart();
    EXPECT_TRUE(Platform::Clock::isVirtual());
    EXPECT_EQ(kernel.GetElapsedTimeAsUSecs(), 0u);
    EXPECT_EQ(kernel.GetCalendarTimeAsSecs(), int64_t{1767225600});
    Platform::Clock::advance(2500);
    EXPECT_EQ(kernel.GetElapsedTimeAsUSecs(), 2500u);

    Platform::Clock::setVirtual(false);
    Platform::Clock::advance(3600ull * 1000000ull);
    Platform::Clock::restart();
    EXPECT_FALSE(Platform::Clock::isVirtual());
    // Real time runs on from about 0: far below the hour advanced in virtual
    // mode before.
    EXPECT_LT(kernel.GetElapsedTimeAsUSecs(), 60ull * 1000000ull);
}
