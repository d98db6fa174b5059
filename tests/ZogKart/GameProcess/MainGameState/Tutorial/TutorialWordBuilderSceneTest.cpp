// The word-builder overlay over a frozen race: its ten-step script with the
// mode's cue choice (the audio stand-in's log), its button pictures, A and
// the hint key only in the last step, each acting once, the pause menu
// opened over it and the script going on after it, and the tutorial
// recorded as played when it closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "General/InputSystem/InputManager.h"
#include "ZogKart/GameObjects/PlayerProfile/PlayerProfile.h"
#include "ZogKart/GameObjects/PlayerProfile/TutorialRecord.h"
#include "tests/ZogKart/GameProcess/MainGameState/Tutorial/OverlayBench.h"

namespace overlay_test {
namespace {

using Cues = std::vector<std::string>;

class TutorialWordBuilderSceneTest : public OverlayBench {
protected:
    bool played() const { return profile->getRecord<TutorialRecord>()->isPlayed(TutorialRecord::tiWordBuilder); }
};

// Each mode's line, the carried letters in order, then the four side cues
// (the first of each pair in mode 2, the second otherwise), "got it", the
// hint line after a second's pause and the A line; the button pictures of
// the hint key, then of A.
TEST_F(TutorialWordBuilderSceneTest, TheScriptPlaysTheModesCuesInTenSteps) {
    struct Case {
        int mode;
        Cues cues;
    };
    const Case cases[] = {
        {2,
         {"h_BN_YouPickedUpTheseLetters_3", "lettervoicea", "lettervoiceb", "h_BN_StayOnThsSdOfTrck_1",
          "h_BN_IfThsLttrsCrrctlySpllAWrd_1", "h_BN_OrStyOnThsSdOfTrck_1", "h_BN_IfThsLttrsCrrctlySpllAWrd2_1",
          "h_BN_GotIt_4", "h_BN_PressHntTRptThsInstrctns_3", "h_BN_PressAToStartRacingAgain_3"}},
        {0,
         {"h_BN_YouPckdUpAnUpprcsLttr_1", "lettervoicea", "lettervoiceb", "h_BN_StayOnThsSdOfTrck_3",
          "h_BN_IfThsLttrsMtch_3", "h_BN_OrStyOnThsSdOfTrck_3", "h_BN_IfThsLttrsMtch2_3", "h_BN_GotIt_4",
          "h_BN_PressHntTRptThsInstrctns_3", "h_BN_PressAToStartRacingAgain_3"}},
        {1,
         {"h_BN_YouPckdUpLwrcsLttr_1", "lettervoicea", "lettervoiceb", "h_BN_StayOnThsSdOfTrck_3",
          "h_BN_IfThsLttrsMtch_3", "h_BN_OrStyOnThsSdOfTrck_3", "h_BN_IfThsLttrsMtch2_3", "h_BN_GotIt_4",
          "h_BN_PressHntTRptThsInstrctns_3", "h_BN_PressAToStartRacingAgain_3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        newCues();
        hudLog.clear();
        open(c.mode);
        EXPECT_EQ(owner.overlay.getStep(), 0);
        EXPECT_EQ(owner.GetCurrentScene(), &owner.overlay);
        // The pulses: the left half with the first side line, the right
        // half with the second, each paused while its side is named.
        std::vector<std::string> pulses{hud->pulses()};
        for (int step = 1; step <= 5; ++step) {
            runTo(step);
            pulses.push_back(hud->pulses());
        }
        EXPECT_EQ(pulses, (Cues{" on", "L off", "L on", "R off", "R on", " off"}));
        // Step 6 waits 1.0 s: 31 frames of 136 raw (30 give 4080).
        runTo(6);
        EXPECT_EQ(runTo(7), 31);
        runTo(TutorialWordBuilderScene::kLastStep);
        for (int i = 0; i < 100; ++i) frame();  // it waits there
        EXPECT_EQ(owner.overlay.getStep(), TutorialWordBuilderScene::kLastStep);
        EXPECT_EQ(newCues(), c.cues);
        EXPECT_EQ(hudLog, (Cues{"hide -1", "show 2", "show 0"}));
        key(BUTTON_A);
        frame();
        EXPECT_EQ(owner.GetCurrentScene(), &raceScene);
        EXPECT_EQ(hud->pulses(), " on");
    }
}

// A and the hint key do nothing before the A line has ended; in step 9 A
// closes the overlay once, even with the hint key in the same frame (the
// race scene stays), and the close records the tutorial. The hint key in
// step 9 replays the script from the letters and hides the picture; the
// frame's A then does nothing.
TEST_F(TutorialWordBuilderSceneTest, AAndTheHintKeyActOnlyInTheLastStepAndOnce) {
    open(2);
    for (int step : {1, 3, 7, 8}) {
        runTo(step);
        key(BUTTON_A);
        key(BUTTON_HINT);
        frame();
        EXPECT_EQ(owner.GetCurrentScene(), &owner.overlay) << step;
    }
    runTo(TutorialWordBuilderScene::kLastStep);
    newCues();
    hudLog.clear();
    key(BUTTON_HINT);
    key(BUTTON_A);
    EXPECT_EQ(owner.overlay.getStep(), 0);
    EXPECT_EQ(hudLog, Cues{"hide -1"});
    frame();
    EXPECT_EQ(owner.GetCurrentScene(), &owner.overlay);
    runTo(TutorialWordBuilderScene::kLastStep);
    EXPECT_EQ(newCues().front(), "h_BN_YouPickedUpTheseLetters_3");
    EXPECT_FALSE(played());
    key(BUTTON_A);
    key(BUTTON_A);
    key(BUTTON_HINT);
    frame();
    EXPECT_EQ(owner.GetCurrentScene(), &raceScene);
    EXPECT_EQ(owner.GetSceneStack().size(), 1u);
    EXPECT_TRUE(played());
}

// The pause key opens the pause menu once over the overlay, tells it it
// was opened over a tutorial and hides the race's display; the overlay is
// frozen meanwhile (its queued line ends and is forgotten by the device) and goes
// on to the end of its script when the menu closes. Other keys do nothing.
TEST_F(TutorialWordBuilderSceneTest, APausedScriptGoesOnAfterThePauseMenu) {
    open(0);
    runTo(2);
    newCues();
    key(0x20);  // B: nothing
    key(BUTTON_PAUSE);
    key(BUTTON_PAUSE);
    EXPECT_EQ(owner.pushes, (std::vector<int>{16, TutorialWordBuilderScene::kPauseScene}));
    EXPECT_EQ(owner.pause.mOpenedFrom, InGamePauseMenu::kOverTutorial);
    EXPECT_EQ(race.mHudHidden, 1);
    frame();
    EXPECT_EQ(owner.GetCurrentScene(), &owner.pauseStandIn);
    for (int i = 0; i < 200; ++i) frame();
    // Only the line step 1 queued played meanwhile.
    EXPECT_EQ(owner.overlay.getStep(), 2);
    EXPECT_EQ(newCues(), Cues{"h_BN_IfThsLttrsMtch_3"});
    owner.PopScene(nullptr);
    frame();
    EXPECT_EQ(owner.GetCurrentScene(), &owner.overlay);
    runTo(TutorialWordBuilderScene::kLastStep);
    EXPECT_EQ(newCues(), (Cues{"h_BN_OrStyOnThsSdOfTrck_3", "h_BN_IfThsLttrsMtch2_3", "h_BN_GotIt_4",
                               "h_BN_PressHntTRptThsInstrctns_3", "h_BN_PressAToStartRacingAgain_3"}));
}

// Without a race scene the overlay still runs its script and closes.
TEST_F(TutorialWordBuilderSceneTest, WithoutARaceSceneTheScriptStillRuns) {
    gScene = nullptr;
    open(1);
    runTo(TutorialWordBuilderScene::kLastStep);
    EXPECT_EQ(newCues().front(), "h_BN_YouPckdUpLwrcsLttr_1");
    key(BUTTON_A);
    frame();
    EXPECT_EQ(owner.GetCurrentScene(), &raceScene);
    EXPECT_TRUE(played());
}

}  // namespace
}  // namespace overlay_test
