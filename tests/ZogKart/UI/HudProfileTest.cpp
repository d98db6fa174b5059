// What the heads-up display takes from the player's profile: the coin count
// (a dark copy in font 12 under a bright one in font 21, then the time) and
// the in-race power-up hint, made only until it is recorded as played, its
// prompt every 30 s of unpaused racing and its end when the power-up button
// is held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "General/RenderSystem/AnimatedSprite/AnimatedModel2D.h"
#include "Platform/OpenGLConfig.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameObjects/PlayerProfile/TutorialRecord.h"
#include "ZogKart/GameObjects/PowerUp/PowerupTutorial.h"
#include "ZogKart/UI/HudManager.h"
#include "tests/ZogKart/GameObjects/PlayerProfile/ProfileTestEnv.h"
#include "tests/ZogKart/UI/HudTestKit.h"

namespace hud_profile_test {

using InGameTutorial::PowerupTutorial;

// A profile, and a GL context for the display's buffers.
class HudProfileTest : public profile_test::ProfileEnv {
protected:
    void SetUp() override {
        ProfileEnv::SetUp();
        ASSERT_TRUE(gl.IsValid());
        newProfile();
        recorder.install();
    }
    void TearDown() override {
        recorder.uninstall();
        ProfileEnv::TearDown();
    }
    bool played() { return rec<TutorialRecord>().isPlayed(TutorialRecord::tiPowerUp); }
    // n updates of 0.1 s.
    static void tenths(HudManager& hud, int n) {
        for (int i = 0; i < n; ++i) hud.update(410);
    }

    VeskOpenGLConfig gl{4, 12};
    hudkit::Recorder recorder;
    AnimatedModel2D button;
};

// The count includes the coins of the race under way.
TEST_F(HudProfileTest, CoinsTwiceThenTheTime) {
    rec<CoinMan>().collect(1200);
    rec<CoinMan>().raceStart();
    rec<CoinMan>().raceCollect(34);
    HudManager hud;  // not initialised: the texts need nothing else
    hud.mCoinPos = {216, 6};
    hud.mTimePos = {262, 6};
    hud.drawGeneralString(true);
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"font 12 at 216,6 (199,129,7,255): 1234",
                                                        "font 21 at 216,6 (255,255,16,255): 1234",
                                                        "font 0 at 262,6 (255,255,16,255): 0:00"}));
}

TEST_F(HudProfileTest, TheHintIsMadeOnlyUntilPlayed) {
    PowerupTutorial* hint = PowerupTutorial::CreateConditional(&button, nullptr);
    ASSERT_NE(hint, nullptr);
    PowerupTutorial::SafeActive(hint, false);
    EXPECT_FALSE(played()) << "switching off records nothing";
    PowerupTutorial::SafeActive(hint, true);
    EXPECT_TRUE(hint->isActive());
    EXPECT_TRUE(played());
    // Once played, switching on switches off.
    PowerupTutorial::SafeActive(hint, true);
    EXPECT_FALSE(hint->isActive());
    PowerupTutorial::SafeDestroy(hint);
    EXPECT_EQ(hint, nullptr);
    EXPECT_EQ(PowerupTutorial::CreateConditional(&button, nullptr), nullptr);
}

// Switched on, the hint records itself and keeps the button shown; holding
// the power-up button switches it off and hides the button; the next race's
// display makes no hint.
TEST_F(HudProfileTest, TheDisplaysHintEndsWhenThePowerUpButtonIsHeld) {
    HudManager hud;
    qzk_test::captureStdout([&] { hud.init(nullptr); });
    ASSERT_NE(hud.powerupHint(), nullptr);
    EXPECT_FALSE(hud.isHintActive());
    hud.ActiveSecondaryPowerupTutorial();
    EXPECT_TRUE(played());
    EXPECT_TRUE(hud.isButtonShown());
    EXPECT_TRUE(hud.powerupHint()->isActive());
    hudkit::holdButtons(0x20);
    hud.update(410);
    hudkit::holdButtons(0);
    EXPECT_FALSE(hud.isButtonShown());
    EXPECT_FALSE(hud.powerupHint()->isActive());
    EXPECT_TRUE(hud.isHintActive());
    hud.unInit();
    HudManager next;
    qzk_test::captureStdout([&] { next.init(nullptr); });
    EXPECT_EQ(next.powerupHint(), nullptr);
    next.unInit();
}

// The first prompt comes after 30 s of unpaused racing (20 s paused do not
// count) and shows the power-up button; the countdown starts again at
// exactly 30 s, also after a step longer than the time left.
TEST_F(HudProfileTest, TheHintPromptsEveryThirtySecondsOfUnpausedRacing) {
    HudManager hud;
    qzk_test::captureStdout([&] { hud.init(nullptr); });
    hud.ActiveSecondaryPowerupTutorial();
    hud.hideTutorialButton();
    tenths(hud, 100);  // 10 s
    hud.PauseSecondaryPowerupTutorial();
    tenths(hud, 200);  // 20 s paused
    hud.ResumeSecondaryPowerupTutorial();
    EXPECT_EQ(hud.powerupHint()->countdown(), 122880 - 100 * 410);
    tenths(hud, 199);  // 29.9 s unpaused: 290 left
    EXPECT_FALSE(hud.isButtonShown());
    tenths(hud, 1);
    EXPECT_TRUE(hud.isButtonShown()) << "the prompt shows the power-up button";
    EXPECT_EQ(hud.powerupHint()->countdown(), 122880);
    hud.hideTutorialButton();
    hud.update(122880 + 4096);  // a step past the whole countdown
    EXPECT_TRUE(hud.isButtonShown());
    EXPECT_EQ(hud.powerupHint()->countdown(), 122880);
    hud.unInit();
}

TEST_F(HudProfileTest, SetTutorialPlayedRecordsTheHint) {
    EXPECT_FALSE(PowerupTutorial::IsTutorialPlayed());
    PowerupTutorial::SetTutorialPlayed();
    EXPECT_TRUE(played());
}

// Every operation on no hint does nothing.
TEST_F(HudProfileTest, NoHintIsSafe) {
    PowerupTutorial* none = nullptr;
    PowerupTutorial::SafeActive(none, true);
    PowerupTutorial::SafePause(none);
    PowerupTutorial::SafeResume(none);
    PowerupTutorial::SafeUpdate(none, 4096);
    PowerupTutorial::SafeRender(none);
    PowerupTutorial::SafeDestroy(none);
    EXPECT_EQ(none, nullptr);
    EXPECT_FALSE(played());
}

}  // namespace hud_profile_test
