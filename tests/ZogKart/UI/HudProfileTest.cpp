// What the heads-up display takes from the player's profile: the coin count
// (a dark copy in font 12 under a bright one in font 21, then the time) and
// the in-race power-up hint, made only until it is recorded as played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "General/RenderSystem/AnimatedModel2D.h"
#include "ZogKart/GameObjects/PlayerProfile/CoinMan.h"
#include "ZogKart/GameObjects/PlayerProfile/TutorialRecord.h"
#include "ZogKart/GameObjects/PowerUp/PowerupTutorial.h"
#include "ZogKart/UI/HudManager.h"
#include "tests/ZogKart/GameObjects/PlayerProfile/ProfileTestEnv.h"
#include "tests/ZogKart/UI/HudTestKit.h"

namespace hud_profile_test {

using InGameTutorial::PowerupTutorial;

class HudProfileTest : public profile_test::ProfileEnv {
protected:
    void SetUp() override {
        ProfileEnv::SetUp();
        newProfile();
        recorder.install();
    }
    void TearDown() override {
        recorder.uninstall();
        ProfileEnv::TearDown();
    }
    bool played() { return rec<TutorialRecord>().isPlayed(TutorialRecord::TUTORIAL_POWERUP_HINT); }

    hudkit::Recorder recorder;
};

// The count includes the coins of the race under way.
TEST_F(HudProfileTest, CoinsTwiceThenTheTime) {
    rec<CoinMan>().collect(1200);
    rec<CoinMan>().raceStart();
    rec<CoinMan>().raceCollect(34);
    HudManager hud;
    hud.mCoinPos = {216, 6};
    hud.mTimePos = {262, 6};
    hud.drawGeneralString(true);
    EXPECT_EQ(recorder.lines, (std::vector<std::string>{"font 12 at 216,6 (199,129,7,255): 1234",
                                                        "font 21 at 216,6 (255,255,16,255): 1234",
                                                        "font 0 at 262,6 (255,255,16,255): 0:00"}));
}

TEST_F(HudProfileTest, TheHintIsMadeOnlyUntilPlayed) {
    PowerupTutorial* hint = PowerupTutorial::CreateConditional(nullptr, nullptr);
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
    EXPECT_EQ(PowerupTutorial::CreateConditional(nullptr, nullptr), nullptr);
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
