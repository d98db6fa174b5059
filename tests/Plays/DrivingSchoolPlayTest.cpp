// The desktop host plays data/sample/tutorial-script.txt on the sample
// title: from the main menu page into the driving school, whose lesson the
// script takes to its end (its pupil recorded by TutorialScriptTest.cpp):
// the welcome and the instruction to hold A with its blinking hint, forward
// to the finish line, the stopping exercise with the shoulder buttons' hint,
// the steering exercise round the rest of the lap, the cheer, the end page
// with its closing line and its focus moving to repeat and back, and A on
// its race button to the kart page of a quick race. Checked from outside:
// the saved frames, the cues the audio stand-in started, the learning log's
// lines in the host's output and the save file, read back through the
// player profile's parser. The lesson is played twice at once, and both
// runs give the same frames, audio log, missing names and save file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "tests/Plays/PlayRun.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/SaveRecords.h"
#include "tests/ZogKart/GameProcess/TutorialGameState/TutorialScripts.h"

namespace {

using play::near;
using qzk_test::Rgba;

const int kLessonHintFrame = 1371;   // the instruction, the A hint up
const int kBrakeHintFrame = 1871;    // the stopping exercise, the shoulders' hint up
const int kEndPageFrame = 2871;      // the end page, the race button focused
const int kRepeatFocusFrame = 2971;  // two seconds on: repeat focused
const int kRaceFocusFrame = 3171;    // four seconds on: race focused again
const int kKartPageFrame = 3371;     // the kart page
const int kLessonFrames = 3421;
const int kLessonBadge = 8;

class DrivingSchoolPlay : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(std::filesystem::exists(qzk_test::sampleTitleDir() + "/Data/main.waf"))
            << "build the sample_title target first";
        play::Play lesson;
        lesson.script = tutorialscripts::lessonScriptPath();
        lesson.frames = kLessonFrames;
        lesson.saved = {kLessonHintFrame,  kBrakeHintFrame, kEndPageFrame,
                        kRepeatFocusFrame, kRaceFocusFrame, kKartPageFrame};
        host.emplace();
        play::HostRun again;
        play::runTwice(lesson, *host, again);
    }
    static void TearDownTestSuite() { host.reset(); }

    // The time in seconds of the cue's first start at or after the index;
    // -1 when it never started.
    static double startTime(const std::string& cue, int from = 0) {
        const int i = host->firstStart(cue, from);
        return i < 0 ? -1.0 : static_cast<double>(host->starts[static_cast<size_t>(i)].time) / 1e6;
    }

    static inline std::optional<play::HostRun> host;
};

TEST_F(DrivingSchoolPlay, TheHostRanEveryFrameWithoutAnErrorLineOrAMissingName) { host->expectCleanRun(kLessonFrames); }

TEST_F(DrivingSchoolPlay, TheScriptEndsWithAOnTheEndPageBeforeTheKartPage) {
    const std::vector<ScriptEvent> script = tutorialscripts::lessonScript();
    ASSERT_GE(script.size(), 2u);
    const ScriptEvent& press = script[script.size() - 2];
    EXPECT_EQ(press.mask, 16u);
    EXPECT_GT(press.frame, kRaceFocusFrame);
    EXPECT_LT(script.back().frame, kKartPageFrame);
}

// The button hints blink between their two pictures above the kart: A
// while the instruction plays, the shoulder buttons while the kart is to
// stop; the lesson's time in its yellow in the top right corner.
TEST_F(DrivingSchoolPlay, TheFramesShowTheLessonsHintsAndTime) {
    qzk_test::PngPicture hint, brake;
    ASSERT_TRUE(host->frame(kLessonHintFrame, hint));
    const Rgba a = hint.pixel(150, 80);
    EXPECT_TRUE(near(a, 0x20, 0x80, 0x20) || near(a, 0x60, 0xe0, 0x60));
    bool yellow = false;
    for (unsigned y = 4; y < 36; ++y)
        for (unsigned x = 240; x < 316; ++x) yellow = yellow || near(hint.pixel(x, y), 255, 198, 58);
    EXPECT_TRUE(yellow) << "the lesson's time";
    ASSERT_TRUE(host->frame(kBrakeHintFrame, brake));
    for (const unsigned x : {146u, 170u}) {
        const Rgba lr = brake.pixel(x, 74);
        EXPECT_TRUE(near(lr, 0x50, 0x50, 0x50) || near(lr, 0x90, 0x90, 0x90)) << x;
    }
}

// The end page's race button is focused as it comes up, repeat two seconds
// later, race again after four; A on it opens the kart page.
TEST_F(DrivingSchoolPlay, TheEndPagesFocusMovesToRepeatAndBackAndItsRaceButtonOpensTheKartPage) {
    const struct {
        int frame;
        bool raceFocused;
    } pages[] = {{kEndPageFrame, true}, {kRepeatFocusFrame, false}, {kRaceFocusFrame, true}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.frame);
        qzk_test::PngPicture page;
        ASSERT_TRUE(host->frame(p.frame, page));
        const Rgba repeat = page.pixel(100, 112), race = page.pixel(100, 160);
        EXPECT_TRUE(near(p.raceFocused ? race : repeat, 0xe0, 0xa0, 0x30));
        EXPECT_TRUE(near(p.raceFocused ? repeat : race, 0x2d, 0x5a, 0x88));
    }
    qzk_test::PngPicture kart;
    ASSERT_TRUE(host->frame(kKartPageFrame, kart));
    EXPECT_TRUE(near(kart.pixel(100, 120), 0xd0, 0x40, 0x40));  // the first kart's picture
    EXPECT_TRUE(near(kart.pixel(20, 120), 0x13, 0x40, 0x61));   // the page's background
}

// The lesson's lines in their order (the splash's cheer before them):
// nothing spoken twice, no reminder or
// retry (the pupil does at once what it is told) and no wall remark (the
// kart keeps to the road); the remark to drive on to the finish five
// seconds after A in the steering exercise; the cheer at the lap, the
// closing line half a second on; the menu's music on the kart page.
TEST_F(DrivingSchoolPlay, TheLessonSpeaksEachStepsLinesInOrder) {
    const char* const inOrder[] = {
        "h_BN_DrivingSchool_3",
        "h_BN_WelcomeToDrivingSchool_5",
        "h_BN_FirstLtsLrnHwTMvFrwrdAnIm_3",
        "h_BN_PressAndHldDwnThABttn_3",
        "PET0426",
        "h_BN_NowLtsTryStppngPrssLftOrR_3",
        "h_BN_YouDidItNextSteering_3",
        "h_BN_FirstGtYrKrtMvngAgn_3",
        "h_BN_NowPrssThArrwsOnThDPdTStr_3",
        "h_BN_ContinueDrvngTFnshLnAvdOb_3",
        "cheer",
        "h_BN_YouDdItNcDrvngTchHrTRptTh_3",
    };
    const int school = host->firstStart(inOrder[0]);
    ASSERT_GE(school, 0);
    int last = -1;
    for (const char* cue : inOrder) {
        const int at = host->firstStart(cue, last + 1);
        EXPECT_GT(at, last) << cue;
        EXPECT_EQ(host->startCount(cue, school), 1) << cue;
        last = std::max(last, at);
    }
    EXPECT_GT(host->firstStart("QLM_MainMenu", last), last);
    for (const char* never :
         {"h_BN_PressAndHldDwnBttnTMkYrKr_3", "h_BN_KeepYrFngrOnThABttn_3", "h_BN_TryThtAgnPrssAndHldDwnBtt_3",
          "h_BN_LetTryItAgain_3", "h_BN_ToStpPrssAndHldDwnLOrRBtt_3", "h_BN_UhOhTGtOfWllPrssThsArrwBt_3"})
        EXPECT_EQ(host->startCount(never), 0) << never;
    const double steerNow = startTime("h_BN_NowPrssThArrwsOnThDPdTStr_3");
    EXPECT_NEAR(startTime("h_BN_ContinueDrvngTFnshLnAvdOb_3") - steerNow, 5.0, 1.0 / 30);
    const double cheer = startTime("cheer", school);
    const double closing = startTime("h_BN_YouDdItNcDrvngTchHrTRptTh_3");
    EXPECT_GE(closing - cheer, 0.5);
    EXPECT_LT(closing - cheer, 0.6);
}

// The driving school's game and area start as it begins; the badge's
// achievement once, as the lesson ends; A on the race button starts the
// quick race's game, which closes the driving school's area and game then.
TEST_F(DrivingSchoolPlay, TheLearningLogHasTheDrivingSchoolTheBadgeAndThenTheQuickRace) {
    const std::string& out = host->output;
    const size_t start = out.find("\tGameStart id: HTP\n\t\tGameAreaStart id: ");
    ASSERT_NE(start, std::string::npos) << out;
    EXPECT_LT(start, host->savedAt(kLessonHintFrame));
    EXPECT_EQ(play::count(out, "AchievementEarned"), 1);
    const size_t badge = out.find("AchievementEarned");
    EXPECT_GT(badge, host->savedAt(kBrakeHintFrame));
    EXPECT_LT(badge, host->savedAt(kEndPageFrame));
    const size_t race = out.find("\t\tGameAreaExit\n\tGameExit\n\tGameStart id: QP\n");
    ASSERT_NE(race, std::string::npos) << out;
    EXPECT_GT(race, host->savedAt(kRaceFocusFrame));
    EXPECT_LT(race, host->savedAt(kKartPageFrame));
    EXPECT_EQ(play::count(out, "GameAreaExit"), 1);
    EXPECT_EQ(out.find("Activity"), std::string::npos);
}

// The save file holds the lesson's badge, the only one of a new player.
TEST_F(DrivingSchoolPlay, TheSaveFileHoldsTheLessonsBadge) {
    const SaveRecords records = readSaveRecords(host->profileFile("savedata"));
    ASSERT_TRUE(records.read) << records.error;
    EXPECT_EQ(records.badges, std::vector<int>{kLessonBadge});
}

}  // namespace
