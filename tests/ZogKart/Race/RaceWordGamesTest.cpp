// The race modes meet the word games through registration: a race mode is
// the word games' race while it lives, hands out its display only when that
// is a word-game display, and the game's hooks make the target-word race's
// word game of the race's type (the previous hooks back after withdrawal).
#include <gtest/gtest.h>

#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetHud.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/GadgetRace.h"
#include "ZogKart/GameObjects/GamePlay/WordGame/TargetWordManager.h"
#include "ZogKart/Race/RaceWordGames.h"
#include "ZogKart/Race/SilentHud.h"
#include "ZogKart/Race/TargetWordRace.h"

namespace {

class WordGameDisplay : public RaceHud, public GadgetHud {
public:
    void unInit() override {}
    void update(fx32) override {}
    void render() override {}
    void showPowerUp(EWeaponType) override {}
    void OnPowerupAcquired(PowerupAcquiredEventArgs&) override {}
    void showRainbow() override {}
};

TEST(RaceWordGames, ARaceModeIsTheWordGamesRaceWhileItLives) {
    ASSERT_EQ(GadgetRace::current(), nullptr);
    {
        TargetWordRace first;
        EXPECT_EQ(GadgetRace::current(), &first);
        {
            TargetWordRace second;
            EXPECT_EQ(GadgetRace::current(), &second);
        }
        EXPECT_EQ(GadgetRace::current(), nullptr);  // the last one made left
        GadgetRace::setCurrent(&first);
        EXPECT_EQ(first.getRaceType(), RT_TARGET_WORD);
        WordGameDisplay display;
        first.mHudManager = &display;
        EXPECT_EQ(first.getGadgetHud(), static_cast<GadgetHud*>(&display));
        SilentHud plain;
        first.mHudManager = &plain;
        EXPECT_EQ(first.getGadgetHud(), nullptr);
        first.mHudManager = nullptr;
    }
    EXPECT_EQ(GadgetRace::current(), nullptr);
}

TEST(RaceWordGames, TheHooksMakeTheTargetWordGameAndWithdrawalRestoresThem) {
    const TargetWordRace::ManagerMaker before = TargetWordRace::sMakeManager;
    RaceWordGames::Register();
    RaceWordGames::Register();  // once is enough
    TargetWordRace race;
    GadgetManager* game = TargetWordRace::sMakeManager(race);
    EXPECT_NE(dynamic_cast<TargetWordManager*>(game), nullptr);
    delete game;
    RaceWordGames::Withdraw();
    EXPECT_EQ(TargetWordRace::sMakeManager, before);
    // A word game of another kind is left alone by the steps.
    GadgetManager other;
    RaceWordGames::StartTargetWordGame(other);
    RaceWordGames::SetUpTargetWordBubbles(other);
    other.allowedShowHint(true);
    EXPECT_TRUE(other.isHintAllowed());
}

}  // namespace
