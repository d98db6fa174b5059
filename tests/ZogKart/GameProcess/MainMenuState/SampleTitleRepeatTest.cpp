// Two headless runs of the host on the sample title with the front end's
// input script give the same frames, the same audio event log (times
// included) and the same files in the players' folder (save file and
// learning logs): every time and random seed of the game comes from the
// device's clock, which the host's virtual clock makes repeatable.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/Plays/PlayRun.h"

namespace {

namespace fs = std::filesystem;

TEST(SampleTitleRepeatTest, TwoRunsOfTheScriptAreTheSame) {
    ASSERT_TRUE(fs::exists(qzk_test::sampleTitleDir() + "/Data/ui.waf")) << "build the sample_title target first";
    play::Play menu;
    menu.script = qzk_test::sourceDir() + "/data/sample/menu-script.txt";
    menu.frames = 2400;
    // Frames across the whole script: the splash, the main menu page with
    // its hints and bubbles, the options page, both questions, the last.
    menu.saved = {1, 30, 150, 400, 700, 810, 880, 1040, 1200, 1600, 1900, 1995};
    play::HostRun first, second;
    play::runTwice(menu, first, second);
    EXPECT_EQ(first.status, 0) << first.output;

    // What the comparison covered: every frame asked for, the log of what
    // played, the players' folder with the save file and learning logs.
    for (int f : menu.saved) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%05d.png", f);
        EXPECT_TRUE(fs::exists(first.folder() / name)) << name;
    }
    for (const char* wanted : {"audio.txt", "profiles/1/savedata", "profiles/learninglog-app.txt"})
        EXPECT_TRUE(fs::exists(first.folder() / wanted)) << wanted;
    EXPECT_FALSE(first.starts.empty());
}

}  // namespace
