// The word-builder race: it makes its word-builder game and a display once,
// sets the game up on every set-up, registers itself with the word games,
// hooks the game's objects up at the ready stage, keeps the first tutorial
// a word part asks for, and installs the race facts while it exists.
#include <gtest/gtest.h>

#include <string>

#include "General/Base/Singleton.h"
#include "RacingEngine/Race/Scene/Scene.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/CurriculumManager.h"
#include "ZogKart/GameObjects/GamePlay/Cirriculum/RaceFacts.h"
#include "ZogKart/GameObjects/GamePlay/Gadget/WordBuilderGadgetManager.h"
#include "ZogKart/Race/WordBuilderRace.h"
#include "tests/ZogKart/Race/RaceModeEnv.h"

namespace {

class WordBuilderRaceTest : public racemode_test::RaceModeEnv {
protected:
    void SetUp() override {
        RaceModeEnv::SetUp();
        qzk_test::captureStdout([] { Singleton<CurriculumManager, Tag_Singleton_Manual>::create(); });
    }
    void TearDown() override {
        gScene = nullptr;
        Singleton<CurriculumManager, Tag_Singleton_Manual>::destroy();
        RaceModeEnv::TearDown();
    }
    Scene scene;
};

TEST_F(WordBuilderRaceTest, TheRaceMakesItsWordBuilderGameOnceAndRegistersItself) {
    WordBuilderRace race;
    EXPECT_EQ(race.getRaceType(), RT_WORD_BUILDER);
    EXPECT_EQ(GadgetRace::current(), &race);
    scene.mRace = &race;
    gScene = &scene;
    qzk_test::captureStdout([&] { EXPECT_TRUE(race.init(&scene, nullptr)); });
    auto* game = dynamic_cast<WordBuilderGadgetManager*>(race.getGadgetManager());
    ASSERT_NE(game, nullptr);
    ASSERT_NE(race.mHudManager, nullptr);
    EXPECT_EQ(game->getGateAward(), WordBuilderGadgetManager::kDefaultGateAward);
    // A second set-up keeps the game and the display.
    RaceHud* hud = race.mHudManager;
    delete race.mCarRenderInfoMgr;
    race.mCarRenderInfoMgr = nullptr;
    qzk_test::captureStdout([&] { race.init(&scene, nullptr); });
    EXPECT_EQ(race.getGadgetManager(), game);
    EXPECT_EQ(race.mHudManager, hud);
    // The ready stage hooks up the race's (here no) objects; the frames run.
    seatPlayer(race);
    race.NotifyRaceReadyStageBegin();
    EXPECT_TRUE(game->testers().empty());
    race.UpdateRaceGoStage(68);
    race.render();
    // The race facts read the game's reward kind.
    ASSERT_NE(GetRaceFacts(), nullptr);
    EXPECT_EQ(GetRaceFacts()->wordBuilderRewardKind(), game->getCurrentRewardKind());
    race.mPlayerCar = nullptr;
    race.release();
    EXPECT_EQ(race.getGadgetManager(), nullptr);
}

TEST_F(WordBuilderRaceTest, TheFirstWordPartTutorialWaitsAndLaterOnesAreIgnored) {
    WordBuilderRace race;
    EXPECT_FALSE(race.hasPendingTutorial());
    race.startTutorial("at", true);
    race.startTutorial("og", false);
    ASSERT_TRUE(race.hasPendingTutorial());
    EXPECT_EQ(race.getTutorialWord(), "at");
    EXPECT_TRUE(race.getTutorialFlag());
}

TEST_F(WordBuilderRaceTest, TheRaceFactsAreInstalledWhileTheRaceExists) {
    EXPECT_EQ(GetRaceFacts(), nullptr);
    {
        WordBuilderRace race;
        EXPECT_NE(GetRaceFacts(), nullptr);
    }
    EXPECT_EQ(GetRaceFacts(), nullptr);
    EXPECT_EQ(GadgetRace::current(), nullptr);
}

}  // namespace
