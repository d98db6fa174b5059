// The race result page over a race on the sample title's ring: the reward
// of each place counted into the shown total and paid into the bank as the
// page leaves, the lap lines, the best-lap celebration, when OK is taken,
// where the page leaves for, what it plays and what it draws.
#include <string>

#include "General/Audio/AudioDevice.h"
#include "General/RenderSystem/AnimatedSprite/AnimatedModel2D.h"
#include "General/XGUI/UIButton.h"
#include "General/XGUI/UIControl.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/UISparkAnimation.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/QuickRaceResultScreen.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/ResultScreenAfterQuickRace.h"
#include "ZogKart/GameProcess/MainGameState/MainGameScene/TournamentRaceEndScreen.h"
#include "tests/Support/TimeTextCases.h"
#include "tests/ZogKart/GameProcess/MainGameState/Race/RaceEndPageKit.h"

namespace {

using racefix::kFrame;
using Page = XGUI::ResultScreenAfterQuickRace;

constexpr fx32 kHalfSecond = 2048;

class ResultPageTest : public racefix::RaceEndPageTest {
protected:
    Page& page() const { return *static_cast<Page*>(state->GetStaticScene(EMGS_RESULT_AFTER_QUICK_RACE)); }
    // Steps of dt until the page leaves the given phases; the steps taken.
    int runWhile(std::initializer_list<int> phases, fx32 dt = kFrame, int limit = 3000) {
        int n = 0;
        auto in = [&] {
            for (int p : phases)
                if (page().GetPhase() == p) return true;
            return false;
        };
        while (in() && n < limit) pageSteps(page(), 1, dt), ++n;
        return n;
    }
    void runToPhase4(fx32 dt = kFrame) {
        runWhile({Page::PHASE_WAIT, Page::PHASE_STAR, Page::PHASE_COUNT, Page::PHASE_RECORD}, dt);
        ASSERT_EQ(page().GetPhase(), Page::PHASE_FINISHED);
    }
    void pressOk() {
        qzk_test::captureStdout(
            [&] { page().EventHandler(XGUI::kUIEventPressed, control(page().GetDialog(), "btn_ok"), nullptr); });
    }
    void pressA() {
        qzk_test::captureStdout([&] { page().InputMsgHandler(InputMessage{IMT_KEY_DOWN, BUTTON_A, 0, 0}); });
    }
    int pushesOf(int id) const { return static_cast<int>(std::count(state->pushes.begin(), state->pushes.end(), id)); }
    void exitPage() {
        qzk_test::captureStdout([&] { page().ExitScene(); });
    }
    const fx32 laps[3] = {seconds(40.0), seconds(38.5), seconds(38.5)};
};

// Each place's reward is counted in half-second steps (five ticks each)
// and still ends at exactly 0 left with the whole reward in the total; the
// bank gets it once, as the page leaves.
TEST_F(ResultPageTest, EachPlacePaysItsRewardCountedToExactlyZeroAndBankedOnLeaving) {
    const int rewards[6] = {30, 25, 20, 15, 10, 5};
    coins().collect(100);
    int bank = 100;
    for (int place = 1; place <= 6; ++place) {
        SCOPED_TRACE(place);
        placeKarts(place, laps);
        page().SetIsJellyFishRace(0);
        enterPage(page());
        EXPECT_EQ(page().GetRaceCoins(), rewards[place - 1]);
        EXPECT_EQ(text(page().GetDialog(), "raceCoin"), std::to_string(rewards[place - 1]));
        EXPECT_EQ(text(page().GetDialog(), "totalCoin"), std::to_string(bank));
        runWhile({Page::PHASE_WAIT, Page::PHASE_STAR});
        ASSERT_EQ(page().GetPhase(), Page::PHASE_COUNT);
        runWhile({Page::PHASE_COUNT}, kHalfSecond, 40);
        EXPECT_EQ(page().GetPhase(), Page::PHASE_FINISHED);
        EXPECT_EQ(page().GetRemainingCoins(), 0);
        EXPECT_EQ(page().GetShownTotal(), bank + rewards[place - 1]);
        EXPECT_EQ(text(page().GetDialog(), "raceCoin"), "0");
        EXPECT_EQ(text(page().GetDialog(), "totalCoin"), std::to_string(bank + rewards[place - 1]));
        EXPECT_EQ(coins().current(false), bank);  // shown only, not yet paid
        exitPage();
        bank += rewards[place - 1];
        EXPECT_EQ(coins().current(false), bank);
    }
}

// 9990 and 30 won: the total stops at 9999 while the race coins count to
// 0, and the bank caps there too.
TEST_F(ResultPageTest, TheShownTotalAndTheBankStopAt9999) {
    coins().collect(9990);
    placeKarts(1, laps);
    enterPage(page());
    runToPhase4();
    EXPECT_EQ(text(page().GetDialog(), "totalCoin"), "9999");
    EXPECT_EQ(text(page().GetDialog(), "raceCoin"), "0");
    exitPage();
    EXPECT_EQ(coins().current(false), 9999);
}

// Laps 40.0, 38.5, 38.5 show 0:40, 0:38, 0:38; the earlier of the equal
// best laps (lap 2) is highlighted in FFCC00FF (bytes R FF, G CC, B 00,
// A FF), the others keep the page's white. 75.9 s shows 1:15.
TEST_F(ResultPageTest, LapTimesShowWholeSecondsAndTheEarliestBestLapIsHighlighted) {
    placeKarts(3, laps);
    enterPage(page());
    XGUI::UIDialog* dialog = page().GetDialog();
    EXPECT_EQ(text(dialog, "lap1_time"), "0:40");
    EXPECT_EQ(text(dialog, "lap2_time"), "0:38");
    EXPECT_EQ(text(dialog, "lap3_time"), "0:38");
    const unsigned highlight = 0xFF00CCFFu, white = 0xFFFFFFFFu;
    for (const char* name : {"lap1", "lap1_time", "lap3", "lap3_time"})
        EXPECT_EQ(static_cast<XGUI::UIStatic*>(control(dialog, name))->textColor().normal, white) << name;
    for (const char* name : {"lap2", "lap2_time"})
        EXPECT_EQ(static_cast<XGUI::UIStatic*>(control(dialog, name))->textColor().normal, highlight) << name;
    char buffer[16];
    Page::ConvertToTimeStr(seconds(75.9), buffer);
    EXPECT_STREQ(buffer, "1:15");
    Page::ConvertToTimeStr(seconds(600.0), buffer);
    EXPECT_STREQ(buffer, "10:00");
}

// The result page and both race-end tables write a time by the pages' rule
// into a buffer of 16 characters.
TEST(RaceEndTimeText, FollowsThePagesRule) {
    using Writer = void (*)(long, char*);
    const struct {
        const char* page;
        Writer write;
    } pages[] = {{"result page", &Page::ConvertToTimeStr},
                 {"quick-race table", &XGUI::QuickRaceResultScreen::ConvertToTimeStr},
                 {"cup race-end table", &XGUI::TournamentRaceEndScreen::ConvertToTimeStr}};
    for (const auto& p : pages)
        for (const auto& c : qzk_test::kTimeTextCases) {
            char buffer[16] = {};
            p.write(c.raw, buffer);
            EXPECT_STREQ(buffer, c.minutes) << p.page << " " << c.raw;
        }
}

// After a jellyfish race one line, "Race Time", shows the sum of the laps
// (117.0 s: 1:57); its name widens 50 pixels to the left; laps 2 and 3
// are hidden. The next ordinary race shows three laps again.
TEST_F(ResultPageTest, AJellyfishRaceShowsOneRaceTimeLine) {
    placeKarts(2, laps);
    page().SetIsJellyFishRace(1);
    enterPage(page());
    XGUI::UIDialog* dialog = page().GetDialog();
    EXPECT_EQ(text(dialog, "lap1"), "Race Time");
    EXPECT_EQ(text(dialog, "lap1_time"), "1:57");
    EXPECT_EQ(control(dialog, "lap1")->GetPosX(), 170 - 50);
    EXPECT_EQ(control(dialog, "lap1")->GetWidth(), 70 + 50);
    for (const char* name : {"lap2", "lap3", "lap2_time", "lap3_time"})
        EXPECT_FALSE(control(dialog, name)->isVisible()) << name;
    exitPage();
    page().SetIsJellyFishRace(0);
    enterPage(page());
    EXPECT_EQ(text(page().GetDialog(), "lap1"), "LAP 1");
    EXPECT_TRUE(control(page().GetDialog(), "lap3_time")->isVisible());
}

// After a jellyfish race that another kart ended first, "Race Time" is the
// sum of the laps the player drove (a lap not driven holds 0): 0:00 when
// the player drove none.
TEST_F(ResultPageTest, AJellyfishRaceTimeSumsTheLapsDriven) {
    const struct {
        double laps[3];
        const char* shown;
    } cases[] = {{{40.0, 38.5, 0}, "1:18"}, {{40.0, 0, 0}, "0:40"}, {{0, 0, 0}, "0:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const fx32 raceLaps[3] = {seconds(c.laps[0]), seconds(c.laps[1]), seconds(c.laps[2])};
        placeKarts(2, raceLaps);
        page().SetIsJellyFishRace(1);
        enterPage(page());
        EXPECT_EQ(text(page().GetDialog(), "lap1"), "Race Time");
        EXPECT_EQ(text(page().GetDialog(), "lap1_time"), c.shown);
        exitPage();
    }
    page().SetIsJellyFishRace(0);
}

// "btn_ok" does nothing before the count has ended; in phase 4 A leaves
// for the quick race table (pushed with nothing below it updated or drawn).
TEST_F(ResultPageTest, OkIsRefusedUntilTheCountEndsThenATakesTheTableOnce) {
    state->SetPlayMode(QTR_QUICK_RACE);
    placeKarts(4, laps);
    enterPage(page());
    runWhile({Page::PHASE_WAIT, Page::PHASE_STAR});
    pageSteps(page(), 3);
    ASSERT_EQ(page().GetPhase(), Page::PHASE_COUNT);
    pressOk();
    pressA();
    EXPECT_EQ(pushesOf(EMGS_QUICK_RACE_RESULT), 0);
    runToPhase4();
    pressA();
    pressA();
    pressOk();
    EXPECT_EQ(pushesOf(EMGS_QUICK_RACE_RESULT), 1);
    EXPECT_EQ(state->actions.back(), RA_NONE);
}

// Without input the page leaves 5.0 s after phase 4 began (the first step
// at or past it), and an A and a "btn_ok" press in that same frame do not
// push the table again. In a tournament it is the race-end page.
TEST_F(ResultPageTest, FiveSecondsIntoPhaseFourThePageLeavesOnceWhateverElseComes) {
    for (QuickOrTournamentRace mode : {QTR_QUICK_RACE, QTR_TOURNAMENT}) {
        SCOPED_TRACE(mode);
        state->pushes.clear();
        state->SetPlayMode(mode);
        const int next = mode == QTR_QUICK_RACE ? EMGS_QUICK_RACE_RESULT : EMGS_TOURNAMENT_RACE_END;
        placeKarts(5, laps);
        enterPage(page());
        runToPhase4();
        int frames = 0;
        while (state->pushes.empty() && frames < 1000) pageSteps(page(), 1), ++frames;
        EXPECT_EQ(frames, (5 * 4096 + kFrame - 1) / kFrame);  // 302 steps of 68
        pressA();
        pressOk();
        pageSteps(page(), 10);
        EXPECT_EQ(std::count(state->pushes.begin(), state->pushes.end(), next), 1);
        exitPage();
    }
}

// A best-lap flag whose best time is none of the three laps: no spark, the
// page goes to phase 4 at the count's end and the flag stays for later.
TEST_F(ResultPageTest, ABestLapFlagMatchingNoLapIsNotCelebratedAndKept) {
    track0().newBestLap = 1;
    track0().bestLapTime = seconds(12.0);
    placeKarts(1, laps);
    enterPage(page());
    runWhile({Page::PHASE_WAIT, Page::PHASE_STAR, Page::PHASE_COUNT});
    EXPECT_EQ(page().GetPhase(), Page::PHASE_FINISHED);
    EXPECT_EQ(page().GetRecordSpark(), nullptr);
    EXPECT_EQ(track0().newBestLap, 1);
}

// A best lap: the count's end stops the tick at once and starts the spark
// on lap 2's time (the first lap equal to the record) for 3.0 s under the
// siren, the announcer and the cheer; the flag is cleared. During the spark
// A does nothing but "btn_ok" leaves.
TEST_F(ResultPageTest, ABestLapBlinksItsTimeUnderTheRecordCuesAndOnlyOkLeavesDuringIt) {
    state->SetPlayMode(QTR_QUICK_RACE);
    track0().newBestLap = 1;
    track0().bestLapTime = laps[1];
    placeKarts(1, laps);
    // A voice, an effect and the race's music playing when the page opens.
    AudioDevice* audio = AudioDevice::sInstance();
    qzk_test::captureStdout([&] {
        audio->PlaySoundCue("h_BN_Play_3");
        audio->PlaySoundCue("amb_underwater_01");
        audio->update(Fixed::fromRaw(kFrame));
    });
    ASSERT_TRUE(audio->IsSoundCuePlaying("h_BN_Play_3"));
    ASSERT_TRUE(audio->IsSoundCuePlaying("amb_underwater_01"));
    ASSERT_TRUE(audio->IsSoundTypePlaying(EAU_Music));
    Platform::Audio::clearLog();
    enterPage(page());
    pageSteps(page(), 1);  // the device lets go of what was stopped
    EXPECT_FALSE(audio->IsSoundCuePlaying("h_BN_Play_3"));
    EXPECT_FALSE(audio->IsSoundCuePlaying("amb_underwater_01"));
    EXPECT_TRUE(audio->IsSoundTypePlaying(EAU_Music));
    EXPECT_EQ(count(started(), "ui_win_pop"), 1);
    EXPECT_EQ(count(started(), "ui_count_03"), 0);

    runWhile({Page::PHASE_WAIT, Page::PHASE_STAR});
    runWhile({Page::PHASE_COUNT});
    ASSERT_EQ(page().GetPhase(), Page::PHASE_RECORD);
    EXPECT_GE(count(started(), "ui_count_03"), 1);
    EXPECT_FALSE(audio->IsSoundCuePlaying("ui_count_03"));
    EXPECT_EQ(track0().newBestLap, 0);
    ASSERT_NE(page().GetRecordSpark(), nullptr);
    // The spark blinks lap 2's time: hidden at some step of the first second.
    XGUI::UIControl* lap2 = control(page().GetDialog(), "lap2_time");
    bool hidden = false;
    for (int f = 0; f < 60; ++f) {
        pageSteps(page(), 1);
        hidden = hidden || !lap2->isVisible();
    }
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(control(page().GetDialog(), "lap1_time")->isVisible());
    pressA();
    EXPECT_TRUE(state->pushes.empty() || state->pushes.back() != EMGS_QUICK_RACE_RESULT);
    // The sequence in its order, while the spark runs.
    int frames = 0;
    while (indexOf(started(), "cheer") < 0 && frames < 2000) pageSteps(page(), 1), ++frames;
    const std::vector<std::string> cues = started();
    const int siren = indexOf(cues, "ui_siren"), voice = indexOf(cues, "h_RAN_YouErndNwWrldRcrdFrFstst_5"),
              cheer = indexOf(cues, "cheer");
    EXPECT_GE(siren, 0);
    EXPECT_LT(siren, voice);
    EXPECT_LT(voice, cheer);
    // The spark (3.0 s) ended before the cheer: it ends in phase 4.
    EXPECT_EQ(page().GetPhase(), Page::PHASE_FINISHED);
    EXPECT_EQ(pushesOf(EMGS_QUICK_RACE_RESULT), 0);
    exitPage();

    // The same best lap again: "btn_ok" during the spark takes the table at
    // once, A before it nothing.
    track0().newBestLap = 1;
    enterPage(page());
    runWhile({Page::PHASE_WAIT, Page::PHASE_STAR, Page::PHASE_COUNT});
    ASSERT_EQ(page().GetPhase(), Page::PHASE_RECORD);
    pageSteps(page(), 30);
    ASSERT_EQ(page().GetPhase(), Page::PHASE_RECORD);
    pressA();
    EXPECT_EQ(pushesOf(EMGS_QUICK_RACE_RESULT), 0);
    pressOk();
    EXPECT_EQ(pushesOf(EMGS_QUICK_RACE_RESULT), 1);
    EXPECT_EQ(state->pushes.back(), EMGS_QUICK_RACE_RESULT);
    EXPECT_EQ(page().GetPhase(), Page::PHASE_RECORD);
}

// A save written before laps not driven took no part in the records can
// hold a best lap of 0 with its new-best flag set. A race with laps not
// driven (0, another kart ended a jellyfish race first) matches no such
// record: no spark, no record cues, the page goes to phase 4 at the count's
// end and the flag stays as the save had it.
TEST_F(ResultPageTest, AStoredBestLapOfZeroIsNoRecordToCelebrate) {
    const struct {
        const char* name;
        double laps[3];
    } cases[] = {{"no lap driven", {0, 0, 0}}, {"one lap driven", {40.0, 0, 0}}, {"two laps driven", {40.0, 38.5, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        track0().newBestLap = 1;
        track0().bestLapTime = 0;
        const fx32 raceLaps[3] = {seconds(c.laps[0]), seconds(c.laps[1]), seconds(c.laps[2])};
        placeKarts(1, raceLaps);
        page().SetIsJellyFishRace(1);
        Platform::Audio::clearLog();
        enterPage(page());
        runWhile({Page::PHASE_WAIT, Page::PHASE_STAR, Page::PHASE_COUNT});
        EXPECT_EQ(page().GetPhase(), Page::PHASE_FINISHED);
        EXPECT_EQ(page().GetRecordSpark(), nullptr);
        pageSteps(page(), 60);
        EXPECT_EQ(count(started(), "ui_siren"), 0);
        EXPECT_EQ(count(started(), "h_RAN_YouErndNwWrldRcrdFrFstst_5"), 0);
        EXPECT_EQ(track0().newBestLap, 1);
        EXPECT_EQ(track0().bestLapTime, 0);
        exitPage();
    }
    page().SetIsJellyFishRace(0);
}

// The star shines on the place picture, which shows the place's colour
// (1st gold ffd700, 4th blue 4a8fd0) once the page has animated in.
TEST_F(ResultPageTest, ThePlacePictureIsDrawnInThePlacesColour) {
    const qzk_test::Rgba gold{0xff, 0xd7, 0x00, 255}, blue{0x4a, 0x8f, 0xd0, 255};
    for (int place : {1, 4}) {
        SCOPED_TRACE(place);
        placeKarts(place, laps);
        enterPage(page());
        runWhile({Page::PHASE_WAIT, Page::PHASE_STAR});
        EXPECT_FALSE(page().GetStar()->isPlaying());
        const std::vector<qzk_test::Rgba> shot = qzk_test::screenShot([this] { page().Render(); });
        EXPECT_EQ(qzk_test::pixelAt(shot, 100, 117), place == 1 ? gold : blue);
        EXPECT_NE(qzk_test::pixelAt(shot, 10, 10), qzk_test::kBlack);  // the background
        exitPage();
    }
}

// The star plays over the picture before the count (its yellow in the
// middle of the picture, over the place digit).
TEST_F(ResultPageTest, TheStarShinesBeforeTheCount) {
    placeKarts(6, laps);
    enterPage(page());
    runWhile({Page::PHASE_WAIT});
    int frames = 0;
    while (!page().GetStar()->isPlaying() && frames < 200) pageSteps(page(), 1), ++frames;
    ASSERT_TRUE(page().GetStar()->isPlaying());
    EXPECT_EQ(page().GetPhase(), Page::PHASE_STAR);
    pageSteps(page(), 30);  // 0.5 s in: the largest frame
    ASSERT_TRUE(page().GetStar()->isPlaying());
    const std::vector<qzk_test::Rgba> shot = qzk_test::screenShot([this] { page().Render(); });
    const qzk_test::Rgba middle = qzk_test::pixelAt(shot, 116, 117);
    EXPECT_EQ(middle.r, 0xff);
    EXPECT_GE(middle.g, 0xd0);
    EXPECT_LT(middle.b, 0x40);
}

}  // namespace
