// External tutorials: the parameter strings reach the application manager
// with the tutorial folder's files; the desktop variant only prints.
#include <gtest/gtest.h>

#include "Platform/AppManager.h"
#include "Platform/Control/Reset.h"
#include "Platform/SystemData.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Hint/PcExtTutorial.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/Hint/WnExtTutorial.h"
#include "tests/Support/TestSupport.h"

namespace {

class ExternalTutorial : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Control::resetAll();
        CSystemData::Instance()->SetBaseTutorialPath("/device/tutorials");
    }
    void TearDown() override { Platform::Control::resetAll(); }
};

}  // namespace

// Each launch pushes the base path joined with the tutorial's file, plus a query-style string made
// from its parameter names and values, and prints that string with the class tag.
TEST_F(ExternalTutorial, LaunchesReachTheApplicationManagerWithTheirParameters) {
    WnExtTutorial tutorial;
    tutorial.Initialize();
    std::string printed = qzk_test::captureStdout([&] {
        tutorial.LaunchTutorial_SP("12", "cat", "1");
        tutorial.LaunchTutorial_KSP("3", "b");
    });
    EXPECT_EQ(CAppManager::Instance()->PushedPaths(),
              (std::vector<std::string>{"/device/tutorials/TutorialApp.so", "/device/tutorials/KSP_Tutorials.swf"}));
    EXPECT_EQ(CAppManager::Instance()->PushedParams(),
              (std::vector<std::string>{"tutorialId=12&customSpellingWord=cat&offsetIntoCustomSpellingWord=1",
                                        "tutorialId=3&myLetter=b"}));
    EXPECT_EQ(printed,
              "[WnExtTutorial][OnLaunchSpelling] FullParam is "
              "tutorialId=12&customSpellingWord=cat&offsetIntoCustomSpellingWord=1\n"
              "[WnExtTutorial][OnLaunchKSP] FullParam is tutorialId=3&myLetter=b\n");
}

// Values are joined raw, so "a&b" and "=c" give "tutorialId=a&b&myLetter==c"; this string cannot
// be split back into the original values.
TEST_F(ExternalTutorial, ValuesAreNotEscaped) {
    WnExtTutorial tutorial;
    tutorial.Initialize();
    qzk_test::captureStdout([&] { tutorial.LaunchTutorial_KSP("a&b", "=c"); });
    EXPECT_EQ(CAppManager::Instance()->PushedParams(), std::vector<std::string>{"tutorialId=a&b&myLetter==c"});
}

// A second Initialize() keeps the paths from the first one; only after Destroy() is the new base
// path read.
TEST_F(ExternalTutorial, InitializeRunsOnceUntilDestroyed) {
    WnExtTutorial tutorial;
    tutorial.Initialize();
    CSystemData::Instance()->SetBaseTutorialPath("/other");
    tutorial.Initialize();
    EXPECT_EQ(tutorial.kspPath(), "/device/tutorials/KSP_Tutorials.swf");
    tutorial.Destroy();
    tutorial.Initialize();
    EXPECT_EQ(tutorial.kspPath(), "/other/KSP_Tutorials.swf");
    EXPECT_EQ(tutorial.spAppPath(), "/other/TutorialApp.so");
}

// The desktop variant prints the same parameter strings under its own tag and pushes no path.
TEST_F(ExternalTutorial, DesktopVariantPrintsAndStartsNothing) {
    PcExtTutorial tutorial;
    tutorial.Initialize();
    std::string printed = qzk_test::captureStdout([&] {
        tutorial.LaunchTutorial_SP("12", "cat", "1");
        tutorial.LaunchTutorial_KSP("3", "b");
    });
    EXPECT_EQ(printed,
              "[PcExtTutorial][OnLaunchSpelling] FullParam is "
              "tutorialId=12&customSpellingWord=cat&offsetIntoCustomSpellingWord=1\n"
              "[PcExtTutorial][OnLaunchKSP] FullParam is tutorialId=3&myLetter=b\n");
    EXPECT_TRUE(CAppManager::Instance()->PushedPaths().empty());
}
