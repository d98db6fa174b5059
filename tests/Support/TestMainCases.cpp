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
#include "tests/Support/CacheFolder.h"
#include "tests/Support/TestSupport.h"

namespace {

std::filesystem::path temporary() { return std::getenv("TMPDIR"); }

TEST(Leaves, AFileInTheTemporaryFolder) { ASSERT_TRUE(qzk_test::writeFile(temporary() / "left.txt", "left behind")); }

TEST(Leaves, AVariable) { setenv("QZK_LEFT_BEHIND", "1", 1); }

TEST(Leaves, TheWorkingFolder) { ASSERT_EQ(chdir("/"), 0); }

// A cache kept from case to case on purpose.
TEST(Leaves, ACache) {
    static qzk_test::CacheFolder cache;
    ASSERT_TRUE(qzk_test::writeFile(cache.path() / "made", "made once"));
}

TEST(Leaves, TheDeviceControls) {
    Platform::Clock::setVirtual(true);
    Platform::Clock::advance(5000000);
    CSystemData::Instance()->SetCurrentTitlePath("/titles/x");
    std::srand(7);
}

// A death test's child started anew runs the fixture's SetUp (a folder with
// a file) and dies without its TearDown.
using WithAFolderDeathTest = qzk_test::TempFolderTest;

TEST_F(WithAFolderDeathTest, AChildStartedAnewLeavesNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    put("file", "made by SetUp's folder");
    EXPECT_DEATH(std::abort(), "");
}

TEST(FindsEverythingBack, AfterTheCasesBefore) {
    const int first = std::rand();
    std::srand(1);
    EXPECT_EQ(first, std::rand()) << "the C library's generator was not seeded anew";
    EXPECT_FALSE(std::filesystem::exists(temporary() / "left.txt"));
    EXPECT_EQ(std::getenv("QZK_LEFT_BEHIND"), nullptr);
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(std::getenv("QZK_START_FOLDER")));
    EXPECT_FALSE(Platform::Clock::isVirtual());
    EXPECT_EQ(CSystemData::Instance()->GetCurrentTitlePath(), "./");
}

}  // namespace
