// The stand-in clock: virtual time moves only when advanced or slept, and
// readings never go backwards across a change of mode.
#include <gtest/gtest.h>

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
