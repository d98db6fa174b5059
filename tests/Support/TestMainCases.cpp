// Cases for test_Support_TestMain, run by it in a fixed order (never by
// CTest): each of the first leaves something behind for the cases after it,
// and the last checks that it finds every one put back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Platform/Control/Clock.h"
#include "Platform/SystemData.h"
#include "tests/Support/TestSupport.h"

namespace {

TEST(Leaves, AVariable) { setenv("QZK_LEFT_BEHIND", "1", 1); }

TEST(Leaves, TheWorkingFolder) { ASSERT_EQ(chdir("/"), 0); }

TEST(Leaves, TheDeviceControls) {
    Platform::Clock::setVirtual(true);
    Platform::Clock::advance(5000000);
    CSystemData::Instance()->SetCurrentTitlePath("/titles/x");
    std::srand(7);
}

TEST(FindsEverythingBack, AfterTheCasesBefore) {
    const int first = std::rand();
    std::srand(1);
    EXPECT_EQ(first, std::rand()) << "the C library's generator was not seeded anew";
    EXPECT_EQ(std::getenv("QZK_LEFT_BEHIND"), nullptr);
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(std::getenv("QZK_START_FOLDER")));
    EXPECT_FALSE(Platform::Clock::isVirtual());
    EXPECT_EQ(CSystemData::Instance()->GetCurrentTitlePath(), "./");
}

}  // namespace
