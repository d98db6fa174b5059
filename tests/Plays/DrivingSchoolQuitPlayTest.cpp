// The desktop host plays data/sample/tutorial-quit-script.txt on the sample
// title: from the main menu page through the play mode page into the
// driving school, whose lesson welcomes the child and tells it to hold A
// with the A button's hint blinking; A held then is not taken yet (the kart
// stays, the hint blinks on); the pause key opens the pause menu,
// three moves down and A ask whether to quit, A on Yes returns to the main
// menu page; from there the options page and its first option, the
// controls page. Checked from outside: the saved frames, the cues the audio
// stand-in started and the learning log's lines in the host's output.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "tests/Plays/PlayRun.h"

namespace {

using play::near;
using qzk_test::Rgba;

const int kBeforeAFrame = 1346;    // the lesson's instruction, before A is held
const int kHintFrame = 1371;       // the instruction, A held, the A hint up
const int kHeldFrame = 1389;       // A held for 38 frames
const int kPauseFrame = 1451;      // the pause menu, its first choice focused
const int kQuitFocusFrame = 1531;  // three moves down: quit focused
const int kQuestionFrame = 1671;   // the quit question
const int kMenuFrame = 2171;       // the main menu page again
const int kControlsFrame = 2451;   // the controls page, from the options page
const int kFrames = 2491;

class DrivingSchoolQuitPlay : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(std::filesystem::exists(qzk_test::sampleTitleDir() + "/Data/main.waf"))
            << "build the sample_title target first";
        host.emplace();
        host->run(qzk_test::sourceDir() + "/data/sample/tutorial-quit-script.txt", kFrames,
                  {kBeforeAFrame, kHintFrame, kHeldFrame, kPauseFrame, kQuitFocusFrame, kQuestionFrame, kMenuFrame,
                   kControlsFrame});
    }
    static void TearDownTestSuite() { host.reset(); }

    static inline std::optional<play::HostRun> host;
};

TEST_F(DrivingSchoolQuitPlay, TheHostRanEveryFrameWithoutAnErrorLineOrAMissingName) { host->expectCleanRun(kFrames); }

// The A button's hint blinks between its two pictures above the kart, A
// held (the hint goes only once the lesson takes the pad); the
// pause menu comes up over the lesson with its first choice lit, then its
// last; the question shows its Yes and No; the main menu page's play hint.
TEST_F(DrivingSchoolQuitPlay, TheFramesShowTheHintThePauseMenuTheQuestionAndTheMainMenu) {
    qzk_test::PngPicture hint, pause, quit, question, menu;
    ASSERT_TRUE(host->frame(kHintFrame, hint));
    const Rgba a = hint.pixel(150, 80);
    EXPECT_TRUE(near(a, 0x20, 0x80, 0x20) || near(a, 0x60, 0xe0, 0x60))
        << int(a.r) << " " << int(a.g) << " " << int(a.b);
    ASSERT_TRUE(host->frame(kPauseFrame, pause));
    // The buttons' left ends, clear of their texts.
    EXPECT_TRUE(near(pause.pixel(76, 70), 0xf0, 0xa0, 0x20));    // return, focused
    EXPECT_TRUE(near(pause.pixel(100, 196), 0x1b, 0x4f, 0x8a));  // quit
    ASSERT_TRUE(host->frame(kQuitFocusFrame, quit));
    EXPECT_TRUE(near(quit.pixel(76, 70), 0x35, 0x59, 0x8e));
    EXPECT_TRUE(near(quit.pixel(100, 196), 0xf0, 0xa0, 0x20));
    ASSERT_TRUE(host->frame(kQuestionFrame, question));
    EXPECT_TRUE(near(question.pixel(118, 138), 0x30, 0xd0, 0x60));  // Yes
    EXPECT_TRUE(near(question.pixel(192, 138), 0xe0, 0x40, 0x40));  // No
    ASSERT_TRUE(host->frame(kMenuFrame, menu));
    EXPECT_TRUE(near(menu.pixel(70, 200), 208, 48, 48));
}

// The controls page's picture (data/sample/art/controls_help.txt, 256 x 256
// stretched over the screen: x times 1.25, y times 0.9375) teaches the race's
// buttons: beside B the eight letters of POWER UP reach past screen x 190
// (picture x 80 to 174), beside L R the five of BRAKE end before x 175
// (picture x 80 to 138); swapped, as the picture once had them, neither
// holds.
TEST_F(DrivingSchoolQuitPlay, TheControlsPageTeachesBForThePowerUpAndTheShouldersForTheBrake) {
    qzk_test::PngPicture controls;
    ASSERT_TRUE(host->frame(kControlsFrame, controls));
    auto white = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgba c = controls.pixel(x, y);
                n += c.r > 200 && c.g > 200 && c.b > 200 ? 1 : 0;
            }
        return n;
    };
    // Rows: B at picture y 98 to 111 (screen 92 to 104), L R at 122 to 135
    // (screen 114 to 126); the words from picture x 80 (screen 100).
    EXPECT_GT(white(100, 92, 175, 105), 60) << "a word beside B";
    EXPECT_GT(white(190, 92, 225, 105), 20) << "POWER UP beside B";
    EXPECT_GT(white(100, 114, 175, 127), 60) << "a word beside L R";
    EXPECT_EQ(white(178, 114, 260, 127), 0) << "BRAKE beside L R, nothing longer";
    // The back button's focused orange in the bottom right corner.
    EXPECT_TRUE(near(controls.pixel(300, 225), 0xf0, 0xa0, 0x20));
}

// A held during the instruction does not move the kart: below the hints
// and the time, the picture after 38 frames of A is the one before it.
TEST_F(DrivingSchoolQuitPlay, TheKartStandsWhileAIsHeldDuringTheInstruction) {
    qzk_test::PngPicture before, held;
    ASSERT_TRUE(host->frame(kBeforeAFrame, before));
    ASSERT_TRUE(host->frame(kHeldFrame, held));
    ASSERT_EQ(before.rgba.size(), held.rgba.size());
    int differing = 0;
    for (unsigned y = 100; y < before.height; ++y)
        for (unsigned x = 0; x < before.width; ++x) differing += before.pixel(x, y) == held.pixel(x, y) ? 0 : 1;
    EXPECT_EQ(differing, 0);
}

// The play mode page names the driving school; the lesson's welcome, its
// first exercise and the instruction to hold A play in order; A let go
// during the instruction brings no remark on letting go, and no reminder
// plays (the pad is not taken yet); then the pause menu's question, the quit question, and the
// main menu's music again.
TEST_F(DrivingSchoolQuitPlay, TheLessonSpeaksItsWelcomeAndInstructionBeforeThePauseMenuAndTheQuitQuestion) {
    const int school = host->firstStart("h_BN_DrivingSchool_3");
    const int welcome = host->firstStart("h_BN_WelcomeToDrivingSchool_5");
    const int first = host->firstStart("h_BN_FirstLtsLrnHwTMvFrwrdAnIm_3");
    const int holdA = host->firstStart("h_BN_PressAndHldDwnThABttn_3");
    const int pause = host->firstStart("h_BN_WhatWouldYouLikeToDo_4");
    const int quit = host->firstStart("h_BN_AreYouSureYouWantToQuit_4");
    const int menu = host->firstStart("QLM_MainMenu", std::max(quit, 0));
    ASSERT_GE(school, 0);
    EXPECT_LT(school, welcome);
    EXPECT_LT(welcome, first);
    EXPECT_LT(first, holdA);
    EXPECT_LT(holdA, pause);
    EXPECT_LT(pause, quit);
    EXPECT_GT(menu, quit);
    EXPECT_EQ(host->startCount("h_BN_WelcomeToDrivingSchool_5"), 1);
    EXPECT_EQ(host->startCount("h_BN_PressAndHldDwnBttnTMkYrKr_3"), 0);
    EXPECT_EQ(host->startCount("h_BN_KeepYrFngrOnThABttn_3"), 0);
}

// The driving school's game and area start as it begins; quitting closes
// the area and the game, after the question and before the main menu page;
// the lesson opens no activity.
TEST_F(DrivingSchoolQuitPlay, TheLearningLogOpensTheDrivingSchoolAndQuittingClosesItsAreaAndGame) {
    const std::string& out = host->output;
    EXPECT_EQ(play::count(out, "GameStart id: HTP"), 1);
    EXPECT_EQ(play::count(out, "GameStart"), 1);
    const size_t start = out.find("GameStart id: HTP");
    const size_t area = out.find("GameAreaStart id: ");
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(area, std::string::npos);
    EXPECT_LT(start, area);
    EXPECT_LT(area, host->savedAt(kHintFrame));
    const size_t areaExit = out.find("GameAreaExit");
    const size_t exit = out.find("GameExit");
    ASSERT_NE(areaExit, std::string::npos);
    ASSERT_NE(exit, std::string::npos);
    EXPECT_GT(areaExit, host->savedAt(kQuestionFrame));
    EXPECT_LT(areaExit, exit);
    EXPECT_LT(exit, host->savedAt(kMenuFrame));
    EXPECT_EQ(play::count(out, "GameAreaExit"), 1);
    EXPECT_EQ(play::count(out, "GameExit"), 1);
    EXPECT_EQ(out.find("Activity"), std::string::npos);
}

}  // namespace
